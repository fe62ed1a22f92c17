#include "exchange/Atualizacao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <functional>

#include "data/Parametro.h"
#include "data/Records.h"
#include "exchange/Falha.h"
#include "exchange/Servidor.h"
#include "mail/Configuracao.h"
#include "platform/core/Text.h"
#include "platform/paths/Paths.h"
#include "registry/parties/SenhaRemota.h"

namespace exchange::atualizacao {

namespace copia = data::copia;
using data::DbKind;

namespace {

constexpr int kPosicaoPreposto = 38;
const QDateTime kSemCarimbo(QDate(2000, 5, 25), QTime(0, 0, 0));

// The general file, whatever case the synchronisation left its name in.
QString arquivoGeral(const QString& nuvem) {
  const QDir d(QDir(nuvem).filePath(QStringLiteral("GERAL")));
  for (const QString& n : d.entryList(QDir::Files))
    if (n.compare(QStringLiteral("GERAL.Txt"), Qt::CaseInsensitive) == 0) return d.filePath(n);
  return {};
}

bool iguais(const QString& a, const QString& b) {
  const QByteArray x = a.toUtf8(), y = b.toUtf8();
  unsigned diferenca = unsigned(x.size() ^ y.size());
  for (qsizetype i = 0; i < qMax(x.size(), y.size()); ++i)
    diferenca |= unsigned(uchar(i < x.size() ? x[i] : 0) ^ uchar(i < y.size() ? y[i] : 0));
  return diferenca == 0;
}

}  // namespace

Pastas pastasDe(const data::ArqDir& a) {
  Pastas p;
  p.nuvem = paths::toLocal(a.cloudUpdateFolder());
  p.bancos = copia::bancosDe(a);
  p.pastaTransferencia = QFileInfo(copia::arquivoLocal(p.bancos.transferencia)).path();
  return p;
}

QStringList enviaAtualizacao(data::DataModule& dm, const Pastas& p, const remoto::Envio& e, const QDateTime& agora,
                             const QString& senha, const remoto::Progresso& progresso) {
  const QString pasta = QDir(p.nuvem).filePath(remoto::pastaDoVendedor(e.vendedor));
  if (!QDir().mkpath(pasta))
    throw Falha(QStringLiteral("Não Pude Criar o diretório no do app das nuvens pasta: ") + p.nuvem);

  // the data file replaces only its own name; written aside and renamed
  const QString arquivo = remoto::arquivoDeDados(p.nuvem, e.vendedor);
  QSaveFile f(arquivo);
  if (!f.open(QIODevice::WriteOnly))
    throw Falha(QStringLiteral("Não foi possível gravar ") + arquivo + QStringLiteral(": ") + f.errorString());
  if (e.vendedor == 0) remoto::escreveGeral(dm.trans(), agora, f);
  else remoto::escreveDadosVendedor(dm.main(), e, f, progresso);

  QVector<DbKind> bancos{DbKind::Trans};
  if (e.vendedor == 0) bancos << DbKind::Main << DbKind::Local;
  if (progresso) progresso(QStringLiteral("Copiando os bancos de dados"), {});
  const QStringList falhas = copiaParaNuvem(p, bancos, senha);
  // only a whole update is offered: without every copy neither the data
  // file (the general one's first line is a stamp the check reads too) nor
  // the stamps take their places, and the cloud folder offers what it
  // offered before
  if (!falhas.isEmpty()) {
    f.cancelWriting();
    return falhas;
  }
  if (!f.commit())
    throw Falha(QStringLiteral("Não foi possível gravar ") + arquivo + QStringLiteral(": ") + f.errorString());
  remoto::gravaCarimbo(QDir(p.nuvem).filePath(remoto::kDatAtu), agora);
  remoto::gravaCarimbo(QDir(p.pastaTransferencia).filePath(remoto::kDatAtuLoc), agora);
  return falhas;
}

QStringList copiaParaNuvem(const Pastas& p, const QVector<DbKind>& bancos, const QString& senha) {
  // copies of databases in use go through the backup routine, and take
  // their names in the cloud folder only once complete
  QVector<copia::Item> itens;
  for (const DbKind k : bancos) itens.push_back({k, QDir(p.nuvem).filePath(copia::nomeNaCopia(k))});
  QStringList falhas;
  for (const copia::Resultado& r : copia::copiaBancos(p.bancos, itens, senha))
    if (!r.ok())
      falhas << QStringLiteral("O ARQUIVO %1 NÃO FOI COPIADO: %2").arg(copia::nomeNaCopia(r.banco), r.erro);
  return falhas;
}

QStringList itensVendedores(db::Connection& transferencia) {
  QStringList r;
  for (const data::Row& v : data::Records(transferencia)
                                .list("VENDEDOR", data::Where().add("ATIVADO", data::Where::Op::NeOrNull, 1),
                                      {QStringLiteral("NOME")}))
    r << QStringLiteral("%1 - %2").arg(v.toInt("CODIGO"), 3, 10, QLatin1Char('0')).arg(v.toText("NOME"));
  return r;
}

int codigoDoItem(const QString& item) {
  bool ok = false;
  const int c = item.section(QStringLiteral(" - "), 0, 0).trimmed().toInt(&ok);
  return ok && c > 0 ? c : 0;
}

QString emailDoVendedor(db::Connection& transferencia, int codigo) {
  const auto v = data::Records(transferencia).read("VENDEDOR", data::Where::eq("CODIGO", codigo));
  return v ? v->toText("EMAIL") : QString();
}

QDateTime carimboLocal(const Pastas& p) {
  bool ok = false;
  const QStringList l = core::readWin1252Lines(QDir(p.pastaTransferencia).filePath(remoto::kDatAtuLoc), &ok);
  if (!ok || l.isEmpty()) return kSemCarimbo;
  return remoto::leCarimbo(l.first()).value_or(kSemCarimbo);
}

Verificacao verificaAtualizacao(const Pastas& p, bool souPreposto) {
  Verificacao v;
  if (!souPreposto) return v;
  const QDateTime local = carimboLocal(p);
  bool ok = false;
  const QStringList l = core::readWin1252Lines(QDir(p.nuvem).filePath(remoto::kDatAtu), &ok);
  std::optional<QDateTime> nuvem;
  if (ok && !l.isEmpty()) nuvem = remoto::leCarimbo(l.last());
  const bool mesmoDiaOutraHora = nuvem && local.date() == nuvem->date() && local.time() != nuvem->time();

  const QString geral = arquivoGeral(p.nuvem);
  if (!geral.isEmpty()) {
    const QStringList g = core::readWin1252Lines(geral, &ok);
    if (!ok) return v;
    QDate dataGeral = QDate::fromString(g.value(0).left(10), QStringLiteral("dd/MM/yyyy"));
    if (!dataGeral.isValid()) dataGeral = kSemCarimbo.date();
    v.senhaGeral = g.value(1);
    if (local.date() < dataGeral || mesmoDiaOutraHora) {
      v.oferta = Oferta::Geral;
      v.mesmoDia = mesmoDiaOutraHora;
      return v;
    }
  }
  if (!nuvem) return v;
  if (local.date() < nuvem->date() || mesmoDiaOutraHora) {
    v.oferta = Oferta::Vendedor;
    v.mesmoDia = mesmoDiaOutraHora;
  }
  return v;
}

namespace {

const QString kNenhumAlterado = QStringLiteral(" - NENHUM BANCO DE DADOS FOI ALTERADO");

// Reads what this installation keeps of its own from one of its databases:
// through the program's connection when it is open, else from the file.
void leDoVivo(data::DataModule& dm, DbKind k, const QString& vivo, const QString& senha,
              const std::function<void(db::Connection&)>& le) {
  if (dm.connection(k).isOpen()) {
    le(dm.connection(k));
    return;
  }
  if (!QFileInfo::exists(vivo)) return;
  db::Connection c(QStringLiteral("AtualizacaoProprios"));
  c.open(vivo, senha);
  le(c);
}

}  // namespace

bool substituiDaNuvem(data::DataModule& dm, const Pastas& p, const QVector<DbKind>& bancos,
                      const AceitaPerda& aceitaPerda) {
  // a copy the office's sending was cut in the middle of (or the cloud has
  // not finished bringing) is not one moment: refused as a restore refuses it
  if (const auto i = copia::conjuntoInterrompido(p.nuvem)) {
    if (i->marcaIlegivel)
      throw copia::Falha(QStringLiteral("O ARQUIVO %1 DA PASTA DAS NUVENS, QUE DIZ QUE A CÓPIA DOS BANCOS DE DADOS FOI "
                                        "CONCLUÍDA, NÃO PÔDE SER LIDO (%2) - PEÇA PARA A CENTRAL REENVIAR")
                             .arg(copia::nomeDaMarca(), i->motivo) +
                         kNenhumAlterado);
    throw copia::Falha(QStringLiteral("A CÓPIA DOS BANCOS DE DADOS NA PASTA DAS NUVENS NÃO ESTÁ COMPLETA (A CENTRAL "
                                      "FOI INTERROMPIDA AO GRAVÁ-LA, OU ELA AINDA ESTÁ SENDO SINCRONIZADA): SEUS "
                                      "ARQUIVOS NÃO SÃO DE UM MESMO MOMENTO - ESPERE A SINCRONIZAÇÃO OU PEÇA PARA A "
                                      "CENTRAL REENVIAR") +
                       kNenhumAlterado);
  }
  copia::Restauracao r;
  r.bancos = p.bancos;
  for (DbKind k : bancos) {
    const QString vivo = copia::arquivoLocal(p.bancos.de(k));
    if (vivo.isEmpty()) throw copia::Falha(QStringLiteral("O BANCO ") + copia::nomeNaCopia(k) +
                                           QStringLiteral(" ESTÁ EM UM SERVIDOR: ATUALIZE-O NO SERVIDOR"));
    const QString origem = QDir(p.nuvem).filePath(copia::nomeNaCopia(k));
    if (!QFile::exists(origem))
      throw copia::Falha(QStringLiteral("O ARQUIVO ") + copia::nomeNaCopia(k) +
                         QStringLiteral(" NÃO ESTÁ NA PASTA DAS NUVENS - PEÇA PARA A CENTRAL REENVIAR"));
    r.arquivos.push_back({k, origem, vivo, vivo + QStringLiteral(".nuvem"), vivo + QStringLiteral(".anterior")});
  }
  const QString senha = dm.password();
  // This installation's own settings whose passwords are protected with
  // its own key, which the office's copies cannot carry: the exchange
  // server's (CONREM, transfer database) and its users' mail settings
  // (CONFEMAIL, main database). They go into the prepared copies before
  // these replace the live databases: the swap brings them along, and a
  // cut before it leaves the old databases whole.
  std::optional<data::Row> conrem;
  QVector<data::Row> confEmail;
  for (const auto& a : r.arquivos) {
    if (a.banco == DbKind::Trans)
      leDoVivo(dm, a.banco, a.vivo, senha, [&](db::Connection& c) { conrem = servidor::linhaGuardada(c); });
    if (a.banco == DbKind::Main)
      leDoVivo(dm, a.banco, a.vivo, senha, [&](db::Connection& c) { confEmail = mail::configuracoesGuardadas(c); });
  }
  copia::preparaRestauracao(r, senha);
  // what the office's main database would take away from this computer:
  // its orders never sent, counted in the prepared copy
  for (const auto& a : r.arquivos) {
    if (a.banco != DbKind::Main) continue;
    int perdidos = 0;
    try {
      db::Connection preparada(QStringLiteral("AtualizacaoPerdas"));
      preparada.open(a.preparado, senha);
      leDoVivo(dm, a.banco, a.vivo, senha,
               [&](db::Connection& c) { perdidos = remoto::pedidosNaoEnviadosPerdidos(c, preparada); });
    } catch (const db::Error& e) {
      copia::descartaPreparados(r);
      throw copia::Falha(QStringLiteral("OS PEDIDOS DESTE COMPUTADOR NÃO ENVIADOS À CENTRAL NÃO PUDERAM SER "
                                        "CONFERIDOS (%1)")
                             .arg(e.text()) +
                         kNenhumAlterado);
    }
    if (perdidos > 0 && !(aceitaPerda && aceitaPerda(perdidos))) {
      copia::descartaPreparados(r);
      return false;
    }
  }
  for (const auto& a : r.arquivos) {
    const bool ftp = a.banco == DbKind::Trans && conrem;
    if (!ftp && !(a.banco == DbKind::Main && !confEmail.isEmpty())) continue;
    try {
      db::Connection preparada(QStringLiteral("AtualizacaoProprios"));
      preparada.open(a.preparado, senha);
      db::Transaction t(preparada);
      if (ftp) servidor::poeLinhaGuardada(preparada, *conrem);
      else mail::poeConfiguracoesGuardadas(preparada, confEmail);
      t.commit();
    } catch (const db::Error& e) {
      copia::descartaPreparados(r);
      throw copia::Falha(QStringLiteral("AS CONFIGURAÇÕES DO %1 DESTE COMPUTADOR NÃO PUDERAM SER LEVADAS PARA A "
                                        "CÓPIA DA NUVEM (%2)")
                             .arg(ftp ? QStringLiteral("FTP") : QStringLiteral("EMAIL"), e.text()) +
                         kNenhumAlterado);
    }
  }
  // the indexes' measuring holds connections of its own: over first
  dm.esperaSegundoPlano();
  QVector<db::Connection*> conexoes;
  for (DbKind k : bancos) conexoes << &dm.connection(k);
  QVector<bool> abertas;
  for (db::Connection* c : conexoes) {
    abertas << c->isOpen();
    c->close();
  }
  auto reabre = [&] {
    for (int i = 0; i < conexoes.size(); ++i)
      if (abertas.at(i)) conexoes.at(i)->open(conexoes.at(i)->database(), senha);
  };
  try {
    copia::substituiBancos(r, senha);
  } catch (...) {
    reabre();
    throw;
  }
  reabre();
  return true;
}

void tomaCarimbo(const Pastas& p) {
  const QString destino = QDir(p.pastaTransferencia).filePath(remoto::kDatAtuLoc);
  QFile::remove(destino + QStringLiteral(".novo"));
  if (!QFile::copy(QDir(p.nuvem).filePath(remoto::kDatAtu), destino + QStringLiteral(".novo")))
    throw Falha(QStringLiteral("Não foi possível copiar ") + remoto::kDatAtu);
  QFile::remove(destino);
  QFile::rename(destino + QStringLiteral(".novo"), destino);
}

void marcaPreposto(db::Connection& local) {
  QString par = data::parametro::ensureRow(local, 1, kPosicaoPreposto);
  data::parametro::set(par, kPosicaoPreposto, QLatin1Char('S'));
  data::parametro::store(local, 1, par);
}

bool senhaGeralConfere(const QString& senhaGeral, const QString& digitada) {
  return senhaGeral == QLatin1String("SEM SENHA") || iguais(senhaGeral, digitada);
}

bool senhaVendedorConfere(db::Connection& transferencia, int vendedor, const QString& digitada) {
  if (!registry::senharemota::temSenha(transferencia, vendedor)) return true;
  return registry::senharemota::confere(transferencia, vendedor, digitada);
}

}  // namespace exchange::atualizacao
