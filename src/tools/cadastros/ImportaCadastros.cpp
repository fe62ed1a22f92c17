/*
 * Turns sheet rows into contacts and postal codes through two import rules, each judging one row
 * at a time and answering with a Desfecho. Both skip blank rows and check column widths before
 * writing, but they meet duplicates differently. RegraContato loads the stored contacts into a set
 * in inicia and looks there before inserting, while RegraCep inserts and lets the table's key
 * refuse the row. For contacts, inicia must run before linha, which draws its codes from
 * m_codigos.
 */
#include "tools/cadastros/ImportaCadastros.h"

#include "platform/core/Format.h"

namespace tools::cadastros {

using importacao::Desfecho;

namespace {

// Fields count from 1, and n itself is included; callers pass the number of labels.
bool linhaVazia(const importacao::LinhaPlanilha& l, int n) {
  for (int k = 1; k <= n; ++k)
    if (!l.vazio(k)) return false;
  return true;
}

// A contact as the import tells contacts apart: its owner and its name,
// whatever the case and the blanks around it.
QString chaveDoContato(int associa, int codAss, const QString& nome) {
  // The name is trimmed, inner runs of blanks shrink to one and letters go to upper case: (1, 25,
  // "  Ana   Lima ") gives "1/25/ANA LIMA". It is filled in last, so a "%1" inside a name is not
  // taken for a placeholder.
  return QStringLiteral("%1/%2/%3").arg(associa).arg(codAss).arg(nome.simplified().toUpper());
}

}  // namespace

const QStringList& camposContato() {
  // The position in this list is the field number that linha passes to campo(): the third label,
  // Nome, is campo(3). Reordering the labels means renumbering there.
  static const QStringList c = {QStringLiteral("Associa (1 Rep / 2 Cli)"), QStringLiteral("Cod.do Associado"),
                                QStringLiteral("Nome"),        QStringLiteral("Cargo"),
                                QStringLiteral("Telefone"),    QStringLiteral("Ramal "),
                                QStringLiteral("Celular"),     QStringLiteral("Email"),
                                QStringLiteral("DiaMesAni(XX/XX)"), QStringLiteral("OBSERVACAO")};
  return c;
}

app::planilha::Mapa mapaContato() {
  app::planilha::Mapa m;
  m.tabela = QStringLiteral("IMPCON");
  return m;
}

QString diaMes(const QString& celula) {
  // Ten characters hold a full date, so a time after it is dropped. A cell read as 15 August 1990
  // becomes "15/08"; one that gives no valid date is returned untouched, blanks included.
  const QDate d = core::parseDate(celula.left(10).trimmed());
  return d.isValid() ? d.toString(QStringLiteral("dd/MM")) : celula;
}

std::optional<registry::contatos::Dono> donoDoContato(int associa) {
  // the sheet's codes are the label's, not the registry's
  switch (associa) {
    case 1:
      return registry::contatos::Representada;
    case 2:
      return registry::contatos::Cliente;
    default:
      return std::nullopt;
  }
}

QVector<data::DbKind> RegraContato::bancos() const { return {data::tableDef(QStringLiteral("CONTATOS")).db}; }

void RegraContato::inicia(data::DataModule&, data::Work& w) {
  m_codigos = std::make_unique<importacao::ProximaChave>(w.of("CONTATOS"), QStringLiteral("CONTATOS"),
                                                         QStringLiteral("CODIGO"), data::Where(), linhasDaFolha);
  // Only the three columns the key is made of are read. The keys must come from the same function
  // linha uses, or stored contacts would not be recognised.
  for (const data::Row& c : w.of("CONTATOS").list("CONTATOS", {}, data::Records::asStored(),
                                                  {QStringLiteral("ASSOCIA"), QStringLiteral("CODASS"), QStringLiteral("NOME")}))
    m_existentes.insert(chaveDoContato(c.toInt("ASSOCIA"), c.toInt("CODASS"), c.toText("NOME")));
}

void RegraContato::termina(data::Work&) {
  // The pointer is still null if inicia did not get as far as creating it.
  if (m_codigos) m_codigos->devolveSobras();
}

void RegraContato::abandona(data::Work&) {
  if (m_codigos) m_codigos->devolveTodas();
}

Desfecho RegraContato::linha(data::Work&, const importacao::LinhaPlanilha& l) {
  if (linhaVazia(l, camposContato().size())) return Desfecho::ignorada();
  const auto associa = importacao::inteiro(l.campo(1));
  if (!associa) return Desfecho::recusada(QStringLiteral("ASSOCIA (1 REP / 2 CLI) NÃO É UM NÚMERO: ") + l.campo(1));
  const auto dono = donoDoContato(*associa);
  if (!dono) return Desfecho::recusada(QStringLiteral("ASSOCIA DEVE SER 1 (REPRESENTADA) OU 2 (CLIENTE): ") + l.campo(1));
  const auto codAss = importacao::inteiro(l.campo(2));
  if (!codAss) return Desfecho::recusada(QStringLiteral("CÓDIGO DO ASSOCIADO NÃO É UM NÚMERO: ") + l.campo(2));
  data::Values v;
  // Stores the registry's owner code, not the number typed in the sheet; the duplicate key below
  // uses the same code, as the stored rows do.
  v.set("ASSOCIA", int(*dono))
      .set("CODASS", *codAss)
      .set("NOME", l.campo(3))
      .set("CARGO", l.campo(4))
      .set("TELEFONE", l.campo(5))
      .set("RAMAL", l.campo(6))
      .set("CELULAR", l.campo(7))
      .set("EMAIL", l.campo(8))
      .set("DIAMESANI", diaMes(l.campo(9)))
      .set("OBSERVACAO", l.campo(10));
  // Checked before the duplicate test, so an overlong row is refused even when its contact is
  // already stored.
  if (const auto longo = m_larguras.excede(v)) return Desfecho::recusada(*longo);
  // the same person of the same owner: stored by a run before (or by an
  // earlier row of this sheet)
  const QString chave = chaveDoContato(int(*dono), *codAss, l.campo(3));
  if (m_existentes.contains(chave)) return Desfecho::existente();
  m_codigos->insere(v);
  // Remembered only after the insert, so a row that fails to be written does not block a later
  // one.
  m_existentes.insert(chave);
  return Desfecho::gravada();
}

const QStringList& camposCep() {
  static const QStringList c = {QStringLiteral("CEP"),    QStringLiteral("TIPO LOGRADOURO"), QStringLiteral("LOGRADOURO"),
                                QStringLiteral("BAIRRO"), QStringLiteral("CIDADE"),          QStringLiteral("UF ")};
  return c;
}

app::planilha::Mapa mapaCep() {
  app::planilha::Mapa m;
  m.tabela = QStringLiteral("IMPCEP");
  return m;
}

QString codigoCep(const QString& celula) {
  QString t = celula.toUpper();
  // Each character is listed twice because a pass removes one occurrence: "01.310-100" becomes
  // "01310100", while a third dot would stay.
  for (QChar c : {QLatin1Char('.'), QLatin1Char('.'), QLatin1Char('-'), QLatin1Char('-')})
    if (const auto p = t.indexOf(c); p >= 0) t.remove(p, 1);
  // a field without a column reads "." and leaves no code
  return t;
}

std::optional<QString> ufDoCep(db::Connection& trans, const QString& cep) {
  const auto r = data::Records(trans).read("CEPPELM", data::Where::eq("CEP", cep));
  if (!r) return std::nullopt;
  return r->toText("UF");
}

int contaCeps(db::Connection& trans, const QString& uf) {
  return data::Records(trans).count("CEPPELM", uf.isEmpty() ? data::Where() : data::Where::eq("UF", uf));
}

void eliminaTodosCeps(db::Connection& trans) { data::Records(trans).remove("CEPPELM", {}); }

RegraCep::RegraCep(QString ufSubstituida) : m_uf(std::move(ufSubstituida)) {}

QVector<data::DbKind> RegraCep::bancos() const { return {data::tableDef(QStringLiteral("CEPPELM")).db}; }

void RegraCep::inicia(data::DataModule&, data::Work& w) {
  // Deleting first frees the keys, so the sheet can bring the same codes again without a key
  // violation. An empty state deletes nothing.
  if (!m_uf.isEmpty()) w.remove("CEPPELM", data::Where::eq("UF", m_uf));
}

Desfecho RegraCep::linha(data::Work& w, const importacao::LinhaPlanilha& l) {
  if (linhaVazia(l, camposCep().size())) return Desfecho::ignorada();
  const QString cep = codigoCep(l.campo(1));
  if (cep.isEmpty()) return Desfecho::recusada(QStringLiteral("CEP EM BRANCO"));
  const auto texto = [&](int k) { return l.campo(k).toUpper(); };
  data::Values v;
  v.set("CEP", cep)
      .set("TIPOLOGRADOURO", texto(2))
      .set("LOGRADOURO", texto(3))
      .set("BAIRRO", texto(4))
      .set("CIDADE", texto(5))
      .set("UF", texto(6));
  if (const auto longo = m_larguras.excede(v)) return Desfecho::recusada(*longo);
  // the table's key finds a code already there (or earlier in the sheet):
  // the failed insert is undone alone, the run goes on
  try {
    w.insert("CEPPELM", v);
  } catch (const db::Error& e) {
    // Only a key violation counts as a fault of the row; other database errors go on to the
    // caller.
    if (!e.isKeyViolation()) throw;
    return Desfecho::recusada(QStringLiteral("CEP JÁ CADASTRADO: ") + cep);
  }
  return Desfecho::gravada();
}

}  // namespace tools::cadastros
