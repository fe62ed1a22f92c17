#include "exchange/Atualizacao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <functional>
#include <memory>

#include "data/Origem.h"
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
  // the office's documents stored before it kept the origin are its own:
  // marked so before they go to the salespeople, who then never take one
  // for theirs
  const QString aqui = data::origem::identidade();
  for (const DbKind k : {DbKind::Main, DbKind::Trans, DbKind::Local}) data::origem::marcaSemOrigem(dm.connection(k), k, aqui);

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
  // the general update's copies in the folder (named by its set, or left
  // there by a copy of an earlier version that named the transfer one alone)
  // are taken with the transfer one: one moment
  QVector<DbKind> quais = bancos;
  if (quais == QVector<DbKind>{DbKind::Trans}) {
    const auto conjunto = copia::arquivosDoConjunto(p.nuvem);
    bool geral = true;
    for (const DbKind k : {DbKind::Main, DbKind::Local})
      geral = geral && ((conjunto && conjunto->contains(copia::nomeNaCopia(k))) ||
                        QFileInfo::exists(QDir(p.nuvem).filePath(copia::nomeNaCopia(k))));
    if (geral) quais = {DbKind::Trans, DbKind::Main, DbKind::Local};
  }
  // copies of databases in use go through the backup routine, and take
  // their names in the cloud folder only once complete
  QVector<copia::Item> itens;
  for (const DbKind k : quais) itens.push_back({k, QDir(p.nuvem).filePath(copia::nomeNaCopia(k))});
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

// A connection of the replacement's own on one of the databases.
std::unique_ptr<db::Connection> abre(const QString& nome, const QString& banco, const QString& senha) {
  auto c = std::make_unique<db::Connection>(nome);
  c->open(banco, senha);
  return c;
}

}  // namespace

Preparo preparaDaNuvem(const Pastas& p, const QVector<DbKind>& bancos, const QString& senha) {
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
  // the databases taken together come from the office's last sending of
  // them all: one its later sending left behind is of another moment
  if (const auto doConjunto = copia::arquivosDoConjunto(p.nuvem)) {
    QStringList anteriores;
    for (DbKind k : bancos)
      if (!doConjunto->contains(copia::nomeNaCopia(k))) anteriores << copia::nomeNaCopia(k);
    if (!anteriores.isEmpty())
      throw copia::Falha((anteriores.size() == 1
                              ? QStringLiteral("O ARQUIVO %1 DA PASTA DAS NUVENS É DE UM ENVIO ANTERIOR DA CENTRAL (O "
                                               "ÚLTIMO ENVIO NÃO O SUBSTITUIU)")
                              : QStringLiteral("OS ARQUIVOS %1 DA PASTA DAS NUVENS SÃO DE UM ENVIO ANTERIOR DA CENTRAL (O "
                                               "ÚLTIMO ENVIO NÃO OS SUBSTITUIU)"))
                             .arg(anteriores.join(QStringLiteral(", "))) +
                         QStringLiteral(": OS BANCOS DE DADOS DA ATUALIZAÇÃO SÃO TOMADOS JUNTOS, DE UM MESMO MOMENTO - "
                                        "PEÇA PARA A CENTRAL REENVIAR A ATUALIZAÇÃO") +
                         kNenhumAlterado);
  }
  Preparo pr;
  copia::Restauracao& r = pr.restauracao;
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
  // the identity first: without it nothing here could be told as this
  // installation's
  QString identidade;
  try {
    identidade = data::origem::identidade();
  } catch (const db::Error& e) {
    throw copia::Falha(e.text() + kNenhumAlterado);
  }
  copia::preparaRestauracao(r, senha);
  // what this installation keeps of its own goes into the prepared copies
  // before these replace the live databases: the swap brings it along, and
  // a cut before it leaves the old databases whole
  QString passo;
  try {
    std::unique_ptr<db::Connection> vivos[3], novos[3];
    const char* nomes[3] = {"Principal", "Transferencia", "Local"};
    for (DbKind k : {DbKind::Main, DbKind::Trans, DbKind::Local})
      vivos[int(k)] = abre(QStringLiteral("AtualizacaoVivo") + QLatin1String(nomes[int(k)]), p.bancos.de(k), senha);
    for (const auto& a : r.arquivos) {
      novos[int(a.banco)] = abre(QStringLiteral("AtualizacaoNovo") + QLatin1String(nomes[int(a.banco)]), a.preparado, senha);
      // a copy of an earlier version's office gets the origin's columns
      data::origem::garanteColunas(*novos[int(a.banco)], a.banco);
    }
    // the settings whose passwords are protected with this installation's
    // own key, which the office's copies cannot carry
    if (novos[int(DbKind::Trans)]) {
      passo = QStringLiteral("AS CONFIGURAÇÕES DO FTP DESTE COMPUTADOR NÃO PUDERAM SER LEVADAS PARA A CÓPIA DA NUVEM");
      if (const auto conrem = servidor::linhaGuardada(*vivos[int(DbKind::Trans)])) {
        db::Transaction t(*novos[int(DbKind::Trans)]);
        servidor::poeLinhaGuardada(*novos[int(DbKind::Trans)], *conrem);
        t.commit();
      }
    }
    if (novos[int(DbKind::Main)]) {
      passo = QStringLiteral("AS CONFIGURAÇÕES DO EMAIL DESTE COMPUTADOR NÃO PUDERAM SER LEVADAS PARA A CÓPIA DA NUVEM");
      if (const QVector<data::Row> confEmail = mail::configuracoesGuardadas(*vivos[int(DbKind::Main)]);
          !confEmail.isEmpty()) {
        db::Transaction t(*novos[int(DbKind::Main)]);
        mail::poeConfiguracoesGuardadas(*novos[int(DbKind::Main)], confEmail);
        t.commit();
      }
    }
    passo = QStringLiteral("OS DOCUMENTOS E OS CLIENTES FEITOS NESTE COMPUTADOR NÃO PUDERAM SER LEVADOS PARA A CÓPIA DA NUVEM");
    proprios::Bancos b;
    for (int k = 0; k < 3; ++k) {
      b.vivo[size_t(k)] = vivos[k].get();
      b.novo[size_t(k)] = novos[k].get();
    }
    const proprios::Resultado res = proprios::levaParaOsNovos(b, identidade);
    pr.levados = res.levados;
    pr.semOrigem = res.semOrigem;
  } catch (const db::Error& e) {
    copia::descartaPreparados(r);
    throw copia::Falha(QStringLiteral("%1 (%2)").arg(passo.isEmpty() ? QStringLiteral("OS BANCOS DE DADOS NÃO PUDERAM SER LIDOS") : passo, e.text()) +
                       kNenhumAlterado);
  }
  return pr;
}

void trocaDaNuvem(data::DataModule& dm, const Preparo& preparo) {
  const QString senha = dm.password();
  // the indexes' measuring holds connections of its own: over first
  dm.esperaSegundoPlano();
  QVector<db::Connection*> conexoes;
  for (const auto& a : preparo.restauracao.arquivos) conexoes << &dm.connection(a.banco);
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
    copia::substituiBancos(preparo.restauracao, senha);
  } catch (...) {
    reabre();
    throw;
  }
  reabre();
}

void desisteDaNuvem(const Preparo& preparo) { copia::descartaPreparados(preparo.restauracao); }

std::optional<proprios::Levados> substituiDaNuvem(data::DataModule& dm, const Pastas& p, const QVector<DbKind>& bancos,
                                                  const AceitaPerda& aceitaPerda) {
  const Preparo pr = preparaDaNuvem(p, bancos, dm.password());
  if (!pr.semOrigem.isEmpty() && !(aceitaPerda && aceitaPerda(pr.semOrigem))) {
    desisteDaNuvem(pr);
    return std::nullopt;
  }
  trocaDaNuvem(dm, pr);
  return pr.levados;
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
