#include "registry/customers/Gravacao.h"

#include "platform/core/Text.h"
#include "registry/customers/Cliente.h"

namespace registry::cliente {

namespace {

const QStringList& colunasDe(const QString& tabela) {
  const QString t = tabela.toUpper();
  if (t == QLatin1String("CLIBAN")) return colunasCliBan();
  if (t == QLatin1String("CLIREFCOM")) return colunasCliRefCom();
  if (t == QLatin1String("CLISOC")) return colunasCliSoc();
  throw db::Error(QStringLiteral("Tabela sem sequência por cliente: ") + tabela);
}

bool existeNotaFiscal(db::Connection& main, int codCli) {
  db::Query q(main, QStringLiteral("select CODCLI from CLINOTFISELE where CODCLI = :CODCLI"));
  q.bind(QStringLiteral("CODCLI"), codCli).exec();
  return q.next();
}

void escreveNotaFiscal(db::Connection& main, int codCli, const NotaFiscal& nfe) {
  const bool existe = existeNotaFiscal(main, codCli);
  db::Query q(main, existe ? QStringLiteral("update  CLINOTFISELE set SitNot=:SitNot, Email=:Email Where CodCli=:CodCli")
                           : QStringLiteral("insert into CLINOTFISELE values (:CodCli, :SITNOT,  :EMAIL)"));
  q.bind(QStringLiteral("CodCli"), codCli)
      .bind(QStringLiteral("SitNot"), nfe.sitNot)
      .bind(QStringLiteral("Email"), core::toStored(nfe.email))
      .exec();
}

bool codigoExiste(db::Connection& main, int codigo) {
  db::Query q(main, QStringLiteral("select CODIGO from CLIENTE where CODIGO = :C"));
  q.bind(QStringLiteral("C"), codigo).exec();
  return q.next();
}

}  // namespace

std::optional<NotaFiscal> leNotaFiscal(db::Connection& main, int codCli) {
  db::Query q(main, QStringLiteral("select * from CLINOTFISELE where CodCli = :C"));
  q.bind(QStringLiteral("C"), codCli).exec();
  if (!q.next()) return std::nullopt;
  return NotaFiscal{q.toInt(QStringLiteral("SITNOT"), 0), q.toText(QStringLiteral("EMAIL"), QStringLiteral(".."))};
}

int gravaCliente(db::Connection& main, int codigo, bool novo, const QVariantMap& valores,
                 const std::optional<NotaFiscal>& nfe) {
  QVariantMap v = valores;
  for (const QString& k : v.keys())
    if (k.compare(QLatin1String("CODIGO"), Qt::CaseInsensitive) == 0) v.remove(k);
  int cod = codigo;
  if (novo && cod == 0) cod = proximoCodigo(main);
  // two workstations can take the same highest code at once: the key
  // refuses the second insert, which then takes the next free code
  for (int tentativa = 0;; ++tentativa) {
    db::Transaction t(main);
    try {
      v.insert(QStringLiteral("CODIGO"), cod);
      if (novo) {
        insere(main, v);
      } else if (!altera(main, v)) {
        return 0;
      }
      if (nfe) escreveNotaFiscal(main, cod, *nfe);
      t.commit();
      return cod;
    } catch (const db::Error&) {
      t.rollback();
      const bool outraEstacao = novo && codigo == 0 && tentativa < 5 && codigoExiste(main, cod);
      if (!outraEstacao) throw;
      cod = proximoCodigo(main);
    }
  }
}

void gravaNotaFiscal(db::Connection& main, int codCli, const NotaFiscal& nfe) {
  db::Transaction t(main);
  escreveNotaFiscal(main, codCli, nfe);
  t.commit();
}

void eliminaNotaFiscal(db::Connection& main, int codCli) {
  db::Transaction t(main);
  db::Query q(main, QStringLiteral("delete from CliNOTFISELE where  CodCli =:CodCli"));
  q.bind(QStringLiteral("CodCli"), codCli).exec();
  t.commit();
}

void tiraConfiguracaoNotaFiscal(db::Connection& main) {
  db::Transaction t(main);
  db::Query q(main, QStringLiteral("update  CLINOTFISELE set SitNot=:SitNot"));
  q.bind(QStringLiteral("SitNot"), int(SemConfiguracao)).exec();
  t.commit();
}

int gravaSatelite(db::Connection& main, const QString& tabela, int codCli, int seq, const QVariantMap& valores) {
  if (codCli <= 0) throw db::Error(QStringLiteral("Cliente sem código"));
  const QStringList& colunas = colunasDe(tabela);
  QVariantMap upper;
  for (auto it = valores.cbegin(); it != valores.cend(); ++it) upper.insert(it.key().toUpper(), it.value());
  const QStringList dados = colunas.mid(2);
  db::Transaction t(main);
  int s = seq;
  QString sql;
  if (s != 0) {
    QStringList sets;
    for (const QString& c : dados) sets << c + QStringLiteral("=:") + c;
    sql = QStringLiteral("update  ") + tabela + QStringLiteral(" set ") + sets.join(QStringLiteral(", ")) +
          QStringLiteral(" Where CodCli=:CODCLI  and Seq=:SEQ");
  } else {
    s = proximaSequencia(main, tabela.toUpper(), codCli);
    QStringList params;
    for (const QString& c : colunas) params << QLatin1Char(':') + c;
    sql = QStringLiteral("insert into ") + tabela + QStringLiteral(" values (") + params.join(QStringLiteral(", ")) +
          QLatin1Char(')');
  }
  db::Query q(main, sql);
  q.bind(QStringLiteral("CODCLI"), codCli).bind(QStringLiteral("SEQ"), s);
  for (const QString& c : dados) {
    if (c == QLatin1String("PERCAP")) q.bind(c, upper.value(c).toDouble());
    else q.bind(c, core::toStored(upper.value(c).toString()));
  }
  q.exec();
  t.commit();
  return s;
}

void eliminaSatelite(db::Connection& main, const QString& tabela, int codCli, int seq) {
  colunasDe(tabela);  // only the three satellite tables
  db::Transaction t(main);
  db::Query q(main, QStringLiteral("delete from ") + tabela + QStringLiteral(" where  CodCli =:CodCli  and Seq =:seq"));
  q.bind(QStringLiteral("CodCli"), codCli).bind(QStringLiteral("seq"), seq).exec();
  t.commit();
}

ResultadoComplemento gravaComplemento(db::Connection& main, int codCli, bool carregado, const Complemento& c) {
  if (codCli <= 0) throw db::Error(QStringLiteral("Cliente sem código"));
  db::Transaction t(main);
  bool existe = false;
  {
    db::Query q(main, QStringLiteral("select CODCLI from CLICOMFIC where CODCLI = :C"));
    q.bind(QStringLiteral("C"), codCli).exec();
    existe = q.next();
  }
  if (existe && !carregado) return ResultadoComplemento::JaIncluso;
  db::Query q(main,
              existe ? QStringLiteral("update  CLICOMFIC set CapitalInicial=:CapitalInicial, CapitalGiro=:CapitalGiro, "
                                      "EstoqueAtUal=:EstoqueAtual, Credito=:Credito, JunCom=:JunCom, DatFun=:DatFun, "
                                      "RamAti=:RamAti, Observacao=:Observacao Where CodCli=:CodCli")
                     : QStringLiteral("insert into CLICOMFIC values (:CodCli, :CapitalInicial,  :CapitalGiro,  "
                                      ":EstoqueAtual, :Credito, :JunCom, :DatFun,  :RamAti,  :Observacao)"));
  q.bind(QStringLiteral("CodCli"), codCli)
      .bindMoney(QStringLiteral("CapitalInicial"), c.capitalInicial)
      .bindMoney(QStringLiteral("CapitalGiro"), c.capitalGiro)
      .bindMoney(QStringLiteral("EstoqueAtual"), c.estoqueAtual)
      .bindMoney(QStringLiteral("Credito"), c.credito)
      .bind(QStringLiteral("JunCom"), core::toStored(c.junCom))
      .bind(QStringLiteral("RamAti"), core::toStored(c.ramAti))
      .bind(QStringLiteral("Observacao"), core::toStored(c.observacao));
  if (c.datFun.isValid()) q.bind(QStringLiteral("DatFun"), c.datFun);
  else q.bindNull(QStringLiteral("DatFun"), QMetaType::QDate);
  q.exec();
  t.commit();
  return ResultadoComplemento::Gravado;
}

void eliminaComplemento(db::Connection& main, int codCli) {
  db::Transaction t(main);
  db::Query q(main, QStringLiteral("delete from CliComFic where  CodCli =:CodCli"));
  q.bind(QStringLiteral("CodCli"), codCli).exec();
  t.commit();
}

bool associaSegmento(db::Connection& trans, int codCli, int codSeg, const QString& descricao) {
  db::Transaction t(trans);
  {
    db::Query q(trans, QStringLiteral("select CODCLI from SegCli Where CodCli = :C and CodSeg = :S"));
    q.bind(QStringLiteral("C"), codCli).bind(QStringLiteral("S"), codSeg).exec();
    if (q.next()) return false;
  }
  db::Query q(trans, QStringLiteral("insert into SEGCLI values (:CodCli, :CodSeq, :Descricao)"));
  q.bind(QStringLiteral("CodCli"), codCli)
      .bind(QStringLiteral("CodSeq"), codSeg)
      .bind(QStringLiteral("Descricao"), descricao)
      .exec();
  t.commit();
  return true;
}

void desfazSegmento(db::Connection& trans, int codCli, int codSeg) {
  db::Transaction t(trans);
  db::Query q(trans, QStringLiteral("delete from SEGCLI where CODcli =:CODCLI and CodSeg =:CodSeg"));
  q.bind(QStringLiteral("CODCLI"), codCli).bind(QStringLiteral("CodSeg"), codSeg).exec();
  t.commit();
}

}  // namespace registry::cliente
