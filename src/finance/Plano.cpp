/*
 * Ties account codes to the level counts, and reads and writes both. The six counts in the
 * GRAUPLACON row with ID 1 set the layout that desenho draws, and a new PLACONFIN code is checked
 * against its length. An account to be saved passes through normalizada and confereConta before
 * the insert or update, with codRed 0 marking a new one. Levels exist only in the code text:
 * trailing zero segments mark a higher account, so superior and buscaCodEmp climb the tree by
 * editing the string. No state is kept here between calls.
 */
#include "finance/Plano.h"

#include <algorithm>

#include "data/DataModule.h"
#include "app/Registros.h"
#include "data/Records.h"
#include "data/Usos.h"

namespace finance::plano {

const QString kSemGraus = QStringLiteral("VOCÊ DEVE CADASTRAR OS GRAUS PARA O PLANO DE CONTAS");
const QString kContaNaoEncontrada = QStringLiteral(
    "PLANO DE CONTA NÃO ENCONTRADO - CADASTRE O PLANO DE CONTAS EM 132 (Cadastros › Contas a pagar/rec. › "
    "Plano de contas financeiro) E ESCOLHA UMA CONTA DO TIPO DO LANÇAMENTO (F2)");

namespace {

QString nomeDoTipo(int tipo) { return tipo == 2 ? QStringLiteral("A PAGAR") : QStringLiteral("A RECEBER"); }

}  // namespace

QString contaDeOutroTipo(const Conta& c, int tipo) {
  // The three values go into one arg call, so a percent sign inside the account code is not taken
  // for a placeholder.
  return QStringLiteral("A CONTA %1 É %2 - O PRIMEIRO DÍGITO DA CONTA DIZ O SEU TIPO (1 A RECEBER, 2 A PAGAR): "
                        "ESCOLHA UMA CONTA %3 (F2)")
      .arg(c.codigoExpandido.trimmed(), nomeDoTipo(c.tipo), nomeDoTipo(tipo));
}

QString semContasDoTipo(int tipo) {
  return QStringLiteral("NÃO HÁ CONTA %1 NO PLANO DE CONTAS: AS CONTAS %1 COMEÇAM POR %2 - CADASTRE-AS EM 132 "
                        "(Cadastros › Contas a pagar/rec. › Plano de contas financeiro)")
      .arg(nomeDoTipo(tipo))
      .arg(tipo == 2 ? 2 : 1);
}

namespace {

constexpr int kLargura = 20;  // the width of PLACONFIN.CODIGOEXPANDIDO

Conta contaDe(const data::Row& r) {
  Conta c;
  c.codRed = r.toInt("CODRED");
  c.codigoExpandido = r.toText("CODIGOEXPANDIDO").trimmed();
  c.descricao = r.toText("DESCRICAO").trimmed();
  c.tipo = r.toInt("TIPO");
  c.codEmp = r.toInt("CODEMP");
  c.contrapartida = r.toInt("CONTRAPARTIDA");
  return c;
}

// The layout with a character per digit.
QString desenho(const Graus& g, QChar digito) {
  QString s(qMax(g[0], 0), digito);
  // A count of 0 adds neither digits nor a dot, so 1, 2, 0, 3 draws the same layout as 1, 2, 3.
  for (int k = 1; k < 6; ++k)
    if (g[k] > 0) s += QLatin1Char('.') + QString(g[k], digito);
  return s;
}

}  // namespace

std::optional<Graus> leGraus(db::Connection& main) {
  const auto r = data::Records(main).read("GRAUPLACON", data::Where::eq("ID", 1));
  if (!r) return std::nullopt;
  Graus g{};
  for (int k = 0; k < 6; ++k) g[k] = r->toInt(QStringLiteral("GRAU%1").arg(k + 1));
  return g;
}

// Measures the uncut layout, unlike mascara and comoFica, which stop at kLargura; that is how
// recusaGraus can see an excess. Counts 1, 2, 3 give 1 + 3 + 4 = 8.
int comprimento(const Graus& g) { return int(desenho(g, QLatin1Char('#')).size()); }

QString mascara(const Graus& g) { return desenho(g, QLatin1Char('#')).leftJustified(kLargura, QLatin1Char(' '), true); }

QString comoFica(const Graus& g) { return desenho(g, QLatin1Char('0')).left(kLargura); }

QString recusaGraus(db::Connection& main, const Graus& g) {
  // Must come before the length test: desenho draws a negative count as nothing, so comprimento
  // would not show it.
  for (int n : g)
    if (n < 0) return QStringLiteral("GRAU INVÁLIDO");
  if (g[0] == 0) return QStringLiteral("O GRAU 1 NÃO PODE SER ZERO - É O DÍGITO DO TIPO DA CONTA");
  if (comprimento(g) > kLargura)
    return QStringLiteral("A CONTA PASSA DE %1 CARACTERES - DIMINUA OS GRAUS").arg(kLargura);
  const auto atuais = leGraus(main);
  // Saving the same counts again passes even with accounts present, and so does a first save, when
  // there is no row to differ from.
  if (atuais && *atuais != g && data::Records(main).count("PLACONFIN") > 0)
    return QStringLiteral("JÁ HÁ CONTAS CADASTRADAS - OS GRAUS NÃO PODEM SER ALTERADOS");
  return QString();
}

// Does not run recusaGraus on g; the caller does that first. What is checked here is only the row
// that results from joining g with another save.
data::SaveOutcome gravaGraus(db::Connection& main, const Graus& g, const std::optional<Graus>& lidos) {
  const auto valores = [](const Graus& k) {
    data::Values v;
    for (int n = 0; n < 6; ++n) v.set(QStringLiteral("GRAU%1").arg(n + 1), k[n]);
    return v;
  };
  const data::Where chave = data::Where::eq("ID", 1);
  data::AsLoaded carregados;
  if (lidos) {
    // Rebuilds the row as the window read it, key included, so that the save can tell the counts
    // the user changed from those changed elsewhere.
    QVariantMap linha{{QStringLiteral("ID"), 1}};
    const data::Values comoLidos = valores(*lidos);
    for (const auto& [coluna, valor] : comoLidos.items()) linha.insert(coluna, valor);
    carregados = {data::Row::fromMap(linha), {}};
  }
  // The whole transaction is the unit that is repeated on a conflict, so each attempt saves and
  // reads the joined row afresh.
  return data::againOnConflict([&] {
    db::Transaction t(main);
    data::SaveOutcome o = app::registros::salvaOuInclui(main, QStringLiteral("GRAUPLACON"), chave, carregados,
                                                        valores(g));
    // joined to another workstation's counts, these may no longer hold an
    // account: refused, as their user saw them apart
    if (o == data::SaveOutcome::Saved) {
      // Read inside the transaction, after the save, to see the joined counts. From 1, 2, 3
      // (length 8), one user adds a fourth level of 5 (14) and another a fifth of 6 (15): each
      // fits alone, but together they take 21 characters and the commit is skipped.
      const auto juntos = leGraus(main);
      if (juntos && *juntos != g && ((*juntos)[0] == 0 || comprimento(*juntos) > kLargura))
        o = data::SaveOutcome::ChangedMeanwhile;
    }
    if (o == data::SaveOutcome::Saved) t.commit();
    return o;
  });
}

QString superior(const QString& codigo) {
  QString s = codigo;
  bool mudou = false;
  // Walks from the right and stops before index 0, so the type digit stays. Dots are passed over
  // until a digit has been zeroed; the next dot then ends the segment. 1.01.001 gives 1.01.000,
  // that gives 1.00.000, and that gives an empty string.
  for (qsizetype i = s.size() - 1; i >= 1; --i) {
    const QChar c = s.at(i);
    if (c == QLatin1Char('.')) {
      if (mudou) break;
      continue;
    }
    if (c != QLatin1Char('0')) {
      s[i] = QLatin1Char('0');
      mudou = true;
    }
  }
  return mudou ? s : QString();
}

int tipoDaConta(const QString& codigo) {
  if (codigo.isEmpty()) return 0;
  // digitValue is -1 for a character that is not a digit, which falls to 0 along with digits
  // outside 1 to 3.
  const int t = codigo.at(0).digitValue();
  return (t >= 1 && t <= 3) ? t : 0;
}

Lancavel lancavel(const QString& codigo) {
  const qsizetype ponto = codigo.lastIndexOf(QLatin1Char('.'));
  if (ponto < 0) return Lancavel::Invalido;
  bool ok = false;
  // 1.01.001 reads as 1 and can be posted to; 1.01.000 reads as 0 and is a level account. An empty
  // last segment fails the conversion and is Invalido.
  const int n = codigo.mid(ponto + 1).toInt(&ok);
  if (!ok) return Lancavel::Invalido;
  return n != 0 ? Lancavel::Sim : Lancavel::NivelZero;
}

Verificacao validaContaExpandida(db::Connection& main, const QString& codigo) {
  Verificacao v;
  const auto g = leGraus(main);
  if (!g) {
    v.semGraus = true;
    v.mensagens << kSemGraus;
    return v;
  }
  bool erro = false;
  // A wrong length does not return at once, so its message comes first and the level messages
  // follow it.
  if (codigo.size() != comprimento(*g)) {
    v.mensagens << QStringLiteral("CONTA CADATRADA ERRADA - DEVE SER PREENCHIDO TODO O CAMPOS");
    erro = true;
  }
  // a zero segment before a used one breaks the levels
  const QStringList segmentos = codigo.split(QLatin1Char('.'));
  bool vazioAntes = false;
  // Starts after the type segment. In 1.00.001 the middle segment is zero and the last is used,
  // which is an error; 1.01.000 passes because nothing used follows the zeros.
  for (int i = 1; i < segmentos.size(); ++i) {
    const bool usado = std::any_of(segmentos[i].cbegin(), segmentos[i].cend(), [](QChar ch) { return ch != QLatin1Char('0'); });
    if (usado && vazioAntes) erro = true;
    if (!usado) vazioAntes = true;
  }
  if (erro) {
    v.mensagens << QStringLiteral("ERRO NO NIVEL DA CONTA") << QStringLiteral("NÃO HÁ NÍVEL SUPERIO PARA ESTA CONTA");
    return v;
  }
  const QString sup = superior(codigo);
  // A level 1 account has nothing above it, so it passes without a lookup.
  if (sup.isEmpty()) return v;
  if (!data::Records(main).exists("PLACONFIN", data::Where::eq("CODIGOEXPANDIDO", sup)))
    v.mensagens << QStringLiteral("NÃO HÁ NÍVEL SUPERIO PARA ESTA CONTA");
  return v;
}

std::optional<Conta> conta(db::Connection& main, int codRed) {
  const auto r = data::Records(main).read("PLACONFIN", data::Where::eq("CODRED", codRed));
  if (!r) return std::nullopt;
  return contaDe(*r);
}

QVector<Conta> contas(db::Connection& main, int tipo, bool porExpandido) {
  data::Where w;
  if (tipo != 0) w.andEq("TIPO", tipo);
  QVector<Conta> out;
  for (const data::Row& r : data::Records(main).list(
           "PLACONFIN", w, {porExpandido ? QStringLiteral("CODIGOEXPANDIDO") : QStringLiteral("CODRED")}))
    out << contaDe(r);
  return out;
}

int buscaCodEmp(db::Connection& main, const QString& codigo) {
  if (codigo.isEmpty()) return 0;
  data::Records r(main);
  // Gives 0 both for a code not in the chart and for an account without a supplier, so the climb
  // continues past either.
  auto codEmp = [&](const QString& c) {
    const auto row = r.read("PLACONFIN", data::Where::eq("CODIGOEXPANDIDO", c));
    return row ? row->toInt("CODEMP") : 0;
  };
  QString c = codigo;
  int emp = codEmp(c);
  qsizetype p = c.size();
  while (emp == 0) {
    // p is the position last zeroed; a dot just before it is jumped by stepping 2. For 1.01.001
    // the positions are 7, 6, 5, 3, 2 and then 0, which ends the search with the first digit
    // untouched.
    p -= (c.at(p - 1) == QLatin1Char('.')) ? 2 : 1;
    if (p <= 0) return 0;
    c[p] = QLatin1Char('0');
    emp = codEmp(c);
  }
  return emp;
}

Conta normalizada(Conta c) {
  // Blanks go before the type is taken, since a leading blank would otherwise make the type 0.
  c.codigoExpandido.remove(QLatin1Char(' '));
  c.descricao = c.descricao.trimmed().toUpper();
  c.tipo = tipoDaConta(c.codigoExpandido);
  return c;
}

namespace {
const QString kCodigoExistente = QStringLiteral("CÓDIGO EXPANDIDO JÁ EXISTENTE");
bool codigoExiste(db::Connection& main, const QString& codigo) {
  return data::Records(main).exists("PLACONFIN", data::Where::eq("CODIGOEXPANDIDO", codigo));
}
}  // namespace

Verificacao confereCodigo(db::Connection& main, const QString& codigo) {
  if (!codigoExiste(main, codigo)) return validaContaExpandida(main, codigo);
  Verificacao v;
  v.mensagens << kCodigoExistente;
  return v;
}

bool descricaoExiste(db::Connection& main, const QString& descricao) {
  // Searches in the form normalizada gives a description, so the typed case does not matter.
  return data::Records(main).exists("PLACONFIN", data::Where::eq("DESCRICAO", descricao.trimmed().toUpper()));
}

QStringList confereConta(db::Connection& main, const Conta& conta) {
  const Conta c = normalizada(conta);
  if (c.descricao.isEmpty() || c.descricao == QLatin1String("..")) return {QStringLiteral("DESCRIÇÃO INVÁLIDA")};
  if (c.tipo == 0) return {QStringLiteral("CODIGO DA CONTA EXPANDIDA INVÁLIDA ")};
  // An existing account stops here: its own row would make the duplicate checks refuse it.
  if (c.codRed != 0) return {};
  if (codigoExiste(main, c.codigoExpandido)) return {kCodigoExistente};
  if (descricaoExiste(main, c.descricao)) return {QStringLiteral("DESCRIÇÃO JÁ EXISTENTE")};
  // Passing on only the messages loses no refusal, because missing level counts also put kSemGraus
  // among them.
  return validaContaExpandida(main, c.codigoExpandido).mensagens;
}

Gravacao gravaConta(db::Connection& main, Conta conta) {
  Gravacao g;
  g.recusa = confereConta(main, conta);
  if (!g.ok()) return g;
  // confereConta normalizes a copy of its own, so the values to be written have to be normalized
  // again here.
  const Conta c = normalizada(conta);
  data::Records r(main);
  data::Values v{{"CODIGOEXPANDIDO", c.codigoExpandido}, {"DESCRICAO", c.descricao}, {"TIPO", c.tipo},
                 {"CODEMP", c.codEmp}, {"CONTRAPARTIDA", c.contrapartida}};
  if (c.codRed == 0) {
    g.codRed = r.insertNextKey("PLACONFIN", "CODRED", v);
  } else {
    r.update("PLACONFIN", data::Where::eq("CODRED", c.codRed), v);
    g.codRed = c.codRed;
  }
  return g;
}

std::optional<QString> eliminaConta(data::DataModule& dm, int codRed) {
  data::Usos usos(dm);
  // The use check must precede the removal; a returned text means the account is still there, and
  // nullopt that the removal was carried out.
  if (auto recusa = usos.recusa("PLACONFIN", data::Where::eq("CODRED", codRed))) return recusa;
  data::Records(dm.main()).remove("PLACONFIN", data::Where::eq("CODRED", codRed));
  return std::nullopt;
}

}  // namespace finance::plano
