#include "registry/parties/Representada.h"

#include "platform/core/Text.h"

namespace registry::representada {

namespace {

using T = Tipo;

// Texts of one character hold 'S' or 'N'.
bool umCaractere(const char* nome) { return qstrcmp(nome, "IPIINCIDE") == 0 || qstrcmp(nome, "ITEM") == 0; }

QVariant valor(const QVariantMap& valores, const char* coluna) {
  const QString nome = QString::fromLatin1(coluna);
  for (auto it = valores.cbegin(); it != valores.cend(); ++it)
    if (it.key().compare(nome, Qt::CaseInsensitive) == 0) return it.value();
  return {};
}

}  // namespace

const QVector<Coluna>& colunas() {
  static const QVector<Coluna> c{
      {"CODIGO", T::Inteiro},         {"NOME", T::Texto},           {"NOMEFANTASIA", T::Texto},
      {"IE", T::Texto},               {"CNPJ", T::Texto},           {"ENDERECO", T::Texto},
      {"BAIRRO", T::Texto},           {"CIDADE", T::Texto},         {"UF", T::Texto},
      {"CEP", T::Texto},              {"SITE", T::Texto},           {"EMAIL", T::Texto},
      {"PERCENTUALCOMISSAO", T::Real}, {"REFERENCIABANCARIA", T::Texto}, {"OBSERVACAO", T::Blob},
      {"FIGURA", T::Figura},          {"PRIORIDADE", T::Inteiro},   {"IPI", T::Inteiro},
      {"PERCIPI", T::Real},           {"TIPORELATORIO", T::Inteiro}, {"TIPOLANCAMENTO", T::Inteiro},
      {"NRREPRESENTADA", T::Texto},   {"IPIINCIDE", T::Texto},      {"PEDSEQ", T::Inteiro},
      {"CONPRO", T::Inteiro},         {"CONREF", T::Inteiro},       {"COMIPI", T::Inteiro},
      {"PERCOMFAT", T::Real},         {"DIADOMES", T::Inteiro},     {"PAGCOM", T::Inteiro},
      {"DIREMAIL", T::Texto},         {"TIPEND", T::Inteiro},       {"RECPROFAT", T::Inteiro},
      {"CASADECIMAL", T::Inteiro},    {"PEDREP", T::Inteiro},       {"QTDFRA", T::Inteiro},
      {"CONCLI", T::Inteiro},         {"ITEM", T::Texto},           {"LANREF", T::Inteiro},
      {"ESTADO", T::Inteiro},         {"OBSPED", T::Inteiro},       {"NUMEMP", T::Texto},
      {"TABPREVIG", T::Texto},        {"TIPCAR", T::Inteiro},       {"DIRFIG", T::Texto},
      {"TABPREENVPED", T::Texto},     {"CODVEN", T::Inteiro},       {"OBSERVACAOORC", T::Blob},
      {"OBSORC", T::Inteiro},
  };
  return c;
}

QStringList nomesColunas() {
  QStringList out;
  for (const Coluna& c : colunas()) out << QString::fromLatin1(c.nome);
  return out;
}

QString comandoInsere() {
  QStringList params;
  for (const Coluna& c : colunas()) params << QLatin1Char(':') + QString::fromLatin1(c.nome);
  return QStringLiteral("insert into REPRES values (") + params.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QString comandoAltera(bool comFigura) {
  QStringList sets;
  for (const Coluna& c : colunas()) {
    const QString n = QString::fromLatin1(c.nome);
    if (n == QLatin1String("CODIGO") || (c.tipo == T::Figura && !comFigura)) continue;
    sets << n + QStringLiteral("= :") + n;
  }
  return QStringLiteral("update  REPRES set ") + sets.join(QStringLiteral(", ")) +
         QStringLiteral(" Where Codigo= :Codigo");
}

const QStringList& layouts() {
  static const QStringList l{
      QStringLiteral("Com grade tamanhos e cores"),
      QStringLiteral("3 Colunas (só código e quantidade"),
      QStringLiteral("Produtos sem cores, sem tamanhos (completo)"),
      QStringLiteral("Com grade tamanhos e cores na horizontal"),
      QStringLiteral("Com IPI sem ST"),
      QStringLiteral("Sem desconto multiplo no corpo"),
      QStringLiteral("Simples"),
      QStringLiteral("Oculta Descontos"),
      QStringLiteral("Simples Oculta Desconto"),
      QStringLiteral("Com grade taman. e cores com imagem 10 col.sem IPI sem ST"),
      QStringLiteral("Com grade taman. e cores 10 Col. sem desc.sem ipi"),
      QStringLiteral("Com grade taman. e cores 8 Colunas"),
      QStringLiteral("Padrão calçados com 8 col"),
      QStringLiteral("Produtos sem cores, sem tamanhos (completo - horizontal)"),
      QStringLiteral("Na horizontal com imagem"),
      QStringLiteral("Com grade taman. 12 COL SEM IMPOSTOS"),
      QStringLiteral("Com grade taman. 13 COL. com imag. (completo - horizontal)"),
      QStringLiteral("Com grade taman. 15 COL. com imag. (simples - sem imposto)"),
      QStringLiteral("Por classe completo (somando os totais das classes)"),
      QStringLiteral("Com IPI sem ST com imagem"),
      QStringLiteral("Com grade taman. 15 COL.  (simples - sem imposto)"),
  };
  return l;
}

void bindRegistro(db::Query& q, const QVariantMap& valores, bool comFigura) {
  for (const Coluna& c : colunas()) {
    const QString nome = QString::fromLatin1(c.nome);
    const QVariant v = valor(valores, c.nome);
    switch (c.tipo) {
      case T::Texto: {
        QString t = v.toString();
        if (nome == QLatin1String("REFERENCIABANCARIA")) t = QStringLiteral(" ");
        else if (umCaractere(c.nome)) t = t.trimmed().left(1).isEmpty() ? QStringLiteral("N") : t.trimmed().left(1);
        else t = core::toStored(t);
        q.bind(nome, t);
        break;
      }
      case T::Inteiro: {
        int n = v.toInt();
        if (nome == QLatin1String("QTDFRA") || nome == QLatin1String("LANREF")) n = 0;
        else if (nome == QLatin1String("PRIORIDADE") && !v.isValid()) n = SemEscolha;
        q.bind(nome, n);
        break;
      }
      case T::Real:
        q.bind(nome, v.toDouble());
        break;
      case T::Blob:
        q.bindBlobText(nome, core::toStored(v.toString()));
        break;
      case T::Figura:
        if (comFigura && !v.toByteArray().isEmpty()) q.bind(nome, v.toByteArray());
        else q.bindNull(nome, QMetaType::QByteArray);
        break;
    }
  }
}

int proximoCodigo(db::Connection& trans) {
  db::Query q(trans, QStringLiteral("select CODIGO from REPRES ORDER BY CODIGO desc"));
  q.exec();
  return q.next() ? q.toInt(QStringLiteral("CODIGO")) + 1 : 1;
}

void insere(db::Connection& trans, const QVariantMap& valores, bool comFigura) {
  db::Query q(trans, comandoInsere());
  bindRegistro(q, valores, comFigura);
  q.exec();
}

void altera(db::Connection& trans, const QVariantMap& valores, bool comFigura) {
  db::Query q(trans, comandoAltera(comFigura));
  bindRegistro(q, valores, comFigura);
  q.exec();
}

std::optional<QVariantMap> carrega(db::Connection& trans, int codigo) {
  db::Query q(trans, QStringLiteral("SELECT *  FROM REPRES where CODIGO = :C"));
  q.bind(QStringLiteral("C"), codigo).exec();
  if (!q.next()) return std::nullopt;
  QVariantMap row;
  for (const Coluna& c : colunas()) {
    const QString nome = QString::fromLatin1(c.nome);
    switch (c.tipo) {
      case T::Blob: row.insert(nome, q.toBlobText(nome)); break;
      case T::Figura: row.insert(nome, q.toBlob(nome)); break;
      default: row.insert(nome, q.raw(nome).value_or(QVariant())); break;
    }
  }
  return row;
}

QString texto(const QVariantMap& row, const char* coluna) {
  return core::fromStored(valor(row, coluna).toString());
}

int avancaPedSeq(db::Connection& trans, int codigo) {
  db::Query q(trans, QStringLiteral("select PEDSEQ from REPRES where CODIGO = :C"));
  q.bind(QStringLiteral("C"), codigo).exec();
  if (!q.next()) throw db::Error(QStringLiteral("Representada inexistente: ") + QString::number(codigo));
  const int seq = q.toInt(QStringLiteral("PEDSEQ")) + 1;
  db::Query up(trans, QStringLiteral("update  Repres set  PedSeq=:PedSeq Where CODIGO=:CODIGO"));
  up.bind(QStringLiteral("PedSeq"), seq).bind(QStringLiteral("CODIGO"), codigo).exec();
  return seq;
}

}  // namespace registry::representada
