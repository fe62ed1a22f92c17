#include "registry/customers/Cliente.h"

#include "platform/core/Text.h"

namespace registry::cliente {

const QVector<Coluna>& colunas() {
  using T = Tipo;
  static const QVector<Coluna> c = {
      {"CODIGO", T::Inteiro},          {"NOME", T::Texto},
      {"NOMEFAN", T::Texto},           {"DATACADASTRO", T::Data},
      {"IE", T::Texto},                {"CGC", T::Texto},
      {"CONTATO", T::Texto},           {"RUA", T::Texto},
      {"BAIRRO", T::Texto},            {"CIDADE", T::Texto},
      {"UF", T::Texto},                {"CEP", T::Texto},
      {"TELEFONE", T::Texto},          {"FAX", T::Texto},
      {"EMAIL", T::Texto},             {"RUACOB", T::Texto},
      {"BAIRROCOB", T::Texto},         {"CIDADECOB", T::Texto},
      {"UFCOB", T::Texto},             {"CEPCOB", T::Texto},
      {"TELEFONECOB", T::Texto},       {"FAXCOB", T::Texto},
      {"CGCCOB", T::Texto},            {"IECOB", T::Texto},
      {"RUAENT", T::Texto},            {"CIDADEENT", T::Texto},
      {"BAIRROENT", T::Texto},         {"UFENT", T::Texto},
      {"CEPENT", T::Texto},            {"CGCENT", T::Texto},
      {"IEENT", T::Texto},             {"OBSERVACAO", T::Blob},
      {"CODIGOTRANSPORTADORA", T::Inteiro}, {"CODIGOREGIAO", T::Inteiro},
      {"CONTATOCOMPRA", T::Texto},     {"TELEFONECONCOMPRA", T::Texto},
      {"FAXCONCOMPRA", T::Texto},      {"CONTATOFINANCEIRO", T::Texto},
      {"TELEFONECONFINANCEIRO", T::Texto}, {"FAXCONFINANCEIRO", T::Texto},
      {"REFERENCIACOMERCIAL", T::Blob}, {"REFERENCIAREPRESENTANTE", T::Blob},
      {"SITUACAO", T::Inteiro},        {"SELECIONADO", T::Inteiro},
      {"CODVEN", T::Inteiro},          {"CODGRU", T::Inteiro},
      {"EMAILCONFINANCEIRO", T::Texto}, {"EMAILCONCOMPRA", T::Texto},
      {"SUFRAMA", T::Texto},           {"SITE", T::Texto},
      {"SITIPI", T::Inteiro},          {"SITEMAIL", T::Inteiro},
      {"TIPPED", T::Inteiro},          {"NUMERO", T::Texto},
      {"NUMEROCOB", T::Texto},         {"NUMEROENT", T::Texto},
      {"COMPLEMENTO", T::Texto},       {"COMPLEMENTOCOB", T::Texto},
      {"COMPLEMENTOENT", T::Texto},
  };
  return c;
}

QStringList nomesColunas() {
  QStringList out;
  for (const Coluna& c : colunas()) out << QString::fromLatin1(c.nome);
  return out;
}

const QStringList& colunasSempreVazias() {
  static const QStringList c = {
      QStringLiteral("CONTATOCOMPRA"),      QStringLiteral("TELEFONECONCOMPRA"),
      QStringLiteral("FAXCONCOMPRA"),       QStringLiteral("CONTATOFINANCEIRO"),
      QStringLiteral("TELEFONECONFINANCEIRO"), QStringLiteral("FAXCONFINANCEIRO"),
      QStringLiteral("EMAILCONFINANCEIRO"), QStringLiteral("EMAILCONCOMPRA")};
  return c;
}

QString textoSituacao(int situacao) {
  switch (situacao) {
    case Ativado: return QStringLiteral("ATIVADO");
    case Desativado: return QStringLiteral("DESATIVADO");
    case Bloqueado: return QStringLiteral("BLOQUEADO");
    case EmPotencial: return QStringLiteral("EM POTENCIAL");
    default: return {};
  }
}

QString comandoInsere() {
  QStringList params;
  for (const Coluna& c : colunas()) params << QLatin1Char(':') + QString::fromLatin1(c.nome);
  return QStringLiteral("insert into CLIENTE values (") + params.join(QStringLiteral(", ")) + QLatin1Char(')');
}

void bindRegistro(db::Query& q, const QVariantMap& valores) {
  QVariantMap upper;
  for (auto it = valores.cbegin(); it != valores.cend(); ++it) upper.insert(it.key().toUpper(), it.value());
  for (const Coluna& c : colunas()) {
    const QString nome = QString::fromLatin1(c.nome);
    const QVariant v = upper.value(nome);
    switch (c.tipo) {
      case Tipo::Texto:
        q.bind(nome, colunasSempreVazias().contains(nome) ? QStringLiteral("..") : core::toStored(v.toString()));
        break;
      case Tipo::Inteiro:
        q.bind(nome, (nome == QLatin1String("SELECIONADO") || nome == QLatin1String("TIPPED")) ? 0 : v.toInt());
        break;
      case Tipo::Data:
        if (v.toDate().isValid()) q.bind(nome, v.toDate());
        else q.bindNull(nome, QMetaType::QDate);
        break;
      case Tipo::Blob:
        q.bindBlobText(nome, v.toString());
        break;
    }
  }
}

void insere(db::Connection& main, const QVariantMap& valores) {
  db::Query q(main, comandoInsere());
  bindRegistro(q, valores);
  q.exec();
}

QString comandoAltera() {
  QStringList sets;
  for (const Coluna& c : colunas()) {
    const QString nome = QString::fromLatin1(c.nome);
    if (nome == QLatin1String("CODIGO") || nome == QLatin1String("TIPPED")) continue;
    sets << nome + QStringLiteral("=:") + nome;
  }
  return QStringLiteral("update CLIENTE set ") + sets.join(QStringLiteral(", ")) +
         QStringLiteral(" Where CODIGO=:CODIGO");
}

bool altera(db::Connection& main, const QVariantMap& valores) {
  QVariantMap upper;
  for (auto it = valores.cbegin(); it != valores.cend(); ++it) upper.insert(it.key().toUpper(), it.value());
  {
    db::Query existe(main, QStringLiteral("select CODIGO from CLIENTE where CODIGO = :CODIGO"));
    existe.bind(QStringLiteral("CODIGO"), upper.value(QStringLiteral("CODIGO")).toInt()).exec();
    if (!existe.next()) return false;
  }
  db::Query q(main, comandoAltera());
  bindRegistro(q, upper);
  q.exec();
  return true;
}

int proximoCodigo(db::Connection& main) { return db::nextId(main, QStringLiteral("CLIENTE"), QStringLiteral("CODIGO")); }

const QStringList& colunasCliBan() {
  static const QStringList c = QStringLiteral("CODCLI SEQ BANCO CONTA AGENCIA TELEFONE").split(QLatin1Char(' '));
  return c;
}
const QStringList& colunasCliRefCom() {
  static const QStringList c =
      QStringLiteral("CODCLI SEQ NOME ENDERECO TELEFONE CIDADE BAIRRO UF CEP").split(QLatin1Char(' '));
  return c;
}
const QStringList& colunasCliSoc() {
  static const QStringList c =
      QStringLiteral("CODCLI SEQ ACIONISTA CNPF RG DATNASC CARGO PERCAP TELEFONE CELULAR").split(QLatin1Char(' '));
  return c;
}
const QStringList& colunasCliComFic() {
  static const QStringList c =
      QStringLiteral("CODCLI CAPITALINICIAL CAPITALGIRO ESTOQUEATUAL CREDITO JUNCOM DATFUN RAMATI OBSERVACAO")
          .split(QLatin1Char(' '));
  return c;
}
const QStringList& colunasCliNotFisEle() {
  static const QStringList c = QStringLiteral("CODCLI SITNOT EMAIL").split(QLatin1Char(' '));
  return c;
}
const QStringList& colunasCliObs() {
  static const QStringList c = QStringLiteral("CODIGO CODREP OBSERVACAO APRESENTA TRANS").split(QLatin1Char(' '));
  return c;
}

int proximaSequencia(db::Connection& main, const QString& tabela, int codCli) {
  // the table is one of the program's names, never typed text
  return db::nextId(main, tabela, QStringLiteral("SEQ"), QStringLiteral("CODCLI = ") + QString::number(codCli));
}

}  // namespace registry::cliente
