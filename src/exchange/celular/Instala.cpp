// The main window's order poll and its tile "Se há pedidos(s)" come from
// here: the main window only offers the hooks.
#include "app/RepFor001.h"
#include "data/DataModule.h"
#include "data/Parametro.h"
#include "exchange/Intercambio.h"
#include "exchange/celular/Celular.h"
#include "exchange/celular/Carga.h"
#include "exchange/celular/Importacao.h"
#include "exchange/celular/Sondagem.h"
#include "platform/ui/Dialogs.h"

namespace exchange::celular {
namespace {

Sondagem& sondagemDe(TRepFor001& w) {
  auto* s = w.findChild<Sondagem*>(QString(), Qt::FindDirectChildrenOnly);
  if (!s) s = new Sondagem(&w);
  return *s;
}

Sondagem::Contexto contexto(TRepFor001& w) {
  Sondagem::Contexto c;
  c.timer = w.Timer1;
  c.qtdVer = &w.QtdVer;
  c.haPed = &w.HaPed;
  c.pastaNuvem = intercambio::pastaNuvem();
  // read for each look: the start's first activation comes before the
  // databases open, and left the poll without a folder until the next one
  if (data::DMTab().main().isOpen()) {
    const QString nome = pasta(data::DMTab().main());
    w.NomePasta = nome.trimmed().isEmpty() ? QString() : pastaPedidos(nome);
  }
  c.nomePasta = w.NomePasta;
  c.servidor = ftpDe(conta());
  c.ativo = data::parametro::isS(w.sessao().Par, 42) && w.sessao().SouPreposto != 1;
  return c;
}

[[maybe_unused]] const bool instalado = [] {
  auto& h = TRepFor001::hooks();
  h.timerTick = [](TRepFor001& w) { sondagemDe(w).tick(contexto(w)); };
  h.verificaPedidos = [](TRepFor001& w) {
    Sondagem::Contexto c = contexto(w);
    // the tile asks whatever position 42 says; never on a salesperson's installation
    c.ativo = w.sessao().SouPreposto != 1;
    sondagemDe(w).verifica(c);
  };
  h.importaCelular = [](TRepFor001& w) {
    try {
      db::Connection lite(QStringLiteral("FDConnLite"), db::Connection::Driver::Sqlite);
      carga::abre(lite);
      importaPendentesCelular(data::DMTab(), lite);
    } catch (const db::Error&) {
      ui::Dialogs::mensagem(QStringLiteral("Entre em contato com o suporte para configurar este processo"));
    }
  };
  return true;
}();

}  // namespace
}  // namespace exchange::celular
