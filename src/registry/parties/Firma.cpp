/*
 * Converts a firm's settings string to option boxes and back, and reads the firm's logo. Saving
 * starts from the string carregaParametros returns and overwrites ten positions, so characters
 * that no saved box owns go back as they were read.
 */
#include "registry/parties/Firma.h"

#include "data/Consultas.h"
#include "data/Parametro.h"
#include "platform/core/CpfCnpj.h"

namespace registry::firma {

namespace par = data::parametro;

Opcoes opcoesDe(const QString& p) {
  Opcoes o;
  o.preposto = par::isS(p, 38);
  o.cnpj = par::isS(p, 39);
  o.aviPed = par::isS(p, 42);
  // Only 'N' ticks this box. A fresh row holds '0' here, which leaves it unticked, and the first
  // save then writes 'S'.
  o.aviso = par::at(p, 43) == QLatin1Char('N');
  o.ani = par::isS(p, 52);
  o.venCli = par::isS(p, 57);
  o.lanQtd = par::isS(p, 63);
  o.aprPed = par::isS(p, 80);
  o.copAut = par::isS(p, 81);
  o.cpoBai = par::isS(p, 82);
  o.fecPed = par::isS(p, 44);
  o.orcPorPro = par::isS(p, 50);
  o.envPed = par::isS(p, 65);
  return o;
}

QString carregaParametros(db::Connection& local, int codigo) { return par::ensureRow(local, codigo, 100); }

void criaParametrosNovaFirma(db::Connection& local, int codigo) { par::ensureRow(local, codigo, 70); }

QString gravaParametros(db::Connection& local, int codigo, const Opcoes& o) {
  // A row begun by criaParametrosNovaFirma has 70 characters, so positions 80 to 82 exist only
  // after this padding.
  QString p = par::padForRegistry(carregaParametros(local, codigo));
  const auto sn = [](bool on) { return on ? QLatin1Char('S') : QLatin1Char('N'); };
  par::set(p, 38, sn(o.preposto));
  par::set(p, 39, sn(o.cnpj));
  par::set(p, 42, sn(o.aviPed));
  par::set(p, 43, sn(!o.aviso));
  par::set(p, 52, sn(o.ani));
  par::set(p, 57, sn(o.venCli));
  par::set(p, 63, sn(o.lanQtd));
  par::set(p, 80, sn(o.aprPed));
  par::set(p, 81, sn(o.copAut));
  par::set(p, 82, sn(o.cpoBai));
  par::store(local, codigo, p);
  return p;
}

QByteArray figura(db::Connection& trans, int codigo) {
  const auto row = data::consulta::firma(trans, codigo);
  return row ? row->toBlob("FIGURA") : QByteArray();
}

bool cnpjAceito(const QString& cgc) {
  return cgc == core::kCnpjVazio || core::ValidaCnpj(cgc);
}

}  // namespace registry::firma
