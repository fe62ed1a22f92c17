/*
 * Previews one order in its manufacturer's layout, from the folder check to the preview window.
 * verTipRel042 drives it: it settles the e-mail folder, has montaVerPedido042 build the document
 * and then shows it. The build loads the order's data, finds the layout's member in a fixed table,
 * and lays that member's steps over a copy of the catalogue's model before installing the hooks.
 * The profile, the catalogue and the table are built on first use and shared read-only afterwards.
 * Failures come back as text in the result, not as exceptions, for the two error types caught.
 */
#include "printing/VerPedido042.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include "data/Parametro.h"
#include "data/Records.h"
#include "data/Session.h"
#include "documents/DocumentTables.h"
#include "platform/core/Text.h"
#include "platform/paths/Paths.h"
#include "platform/ui/ReportPreview.h"
#include "printing/Catalogo.h"
#include "printing/Familias.h"

namespace printing {

using namespace curto;

namespace {

// S1 to S4: every member's.
constexpr unsigned kComuns = pNotaFiscal | pCliente | pClienteComCodigo | pDescontoMultiplo | pFirma;
// S5 salesperson, S6 total caption, S7 numbers, S8 manufacturer heading.
constexpr unsigned kCabecalho = kComuns | pVendedor | pLegendaTotal | pNumeros | pRepresentada;
// S9 and S10: quantity and price formats.
constexpr unsigned kFormatos = pFormatoQtd | pFormatoValores;
constexpr unsigned kItemizado = pColunaItem | kFormatos | kCabecalho;

Membro042 membro(int layout, int variante, const char* relatorio, unsigned passos,
                 ColunaItem042 item = ColunaItem042::Nenhuma, char cabecalho = 0, int colunasGrade = 0) {
  Membro042 m;
  m.layout = layout;
  m.variante = variante;
  m.relatorio = QLatin1String(relatorio);
  m.passos = passos;
  m.item = item;
  // Zero becomes a null QChar, for which cabecalhoVerPedido042 finds no line and returns an empty
  // text.
  m.cabecalho = cabecalho ? QChar(QLatin1Char(cabecalho)) : QChar();
  m.colunasGrade = colunasGrade;
  return m;
}

// Layout 9 with separate addresses is the "Protocolo:" item list, with the
// number in the manufacturer's sequence over the order number.
const Perfil& perfil042() {
  // Built once, on the first call. The lambda changes its own copy of the order profile, so other
  // users of perfilPedido() do not see these settings.
  static const Perfil p = [] {
    Perfil p = perfilPedido();
    p.lista9 = {0};
    // The key is layout 9, variant 0. Only the first caption is replaced; the second stays the
    // profile's own date caption.
    p.legendasLayout.insert({9, 0}, {QStringLiteral("Protocolo:"), p.legendaData});
    p.notaFiscal = false;
    return p;
  }();
  return p;
}

// One catalogue serves every print, so its models are shared: a caller must copy a model before
// changing it, as modeloDoMembro does.
const Catalogo& catalogo042() {
  static const Catalogo c(perfil042());
  return c;
}

// The catalogue's model with the member's steps in place of its own.
Modelo modeloDoMembro(const Membro042& mb) {
  // A member for every variant (-1) has no variant of its own to look up, so the catalogue is
  // asked for variant 1.
  const Modelo* base = catalogo042().modelo(mb.layout, mb.variante < 0 ? 1 : mb.variante);
  // The member table and the catalogue each name the report of a layout. A disagreement stops here
  // with an error that verTipRel042 turns into its message, rather than applying one report's
  // steps to another.
  if (!base || base->relatorio != mb.relatorio)
    throw documents::Error(QStringLiteral("Layout de relatório %1 sem o relatório %2.").arg(mb.layout).arg(mb.relatorio));
  Modelo m = *base;
  // The member's bits replace the model's entirely; they are not merged. A step missing from the
  // member's row does not run even if the catalogue lists it.
  m.preparo = mb.passos;
  // A member with 0 leaves the catalogue's column count as it is.
  if (mb.colunasGrade) m.grade.colunas = mb.colunasGrade;
  switch (mb.item) {
    case ColunaItem042::Nenhuma:
      m.colunaItem = FormaColunaItem::Nenhuma;
      break;
    case ColunaItem042::Oculta:
      // The decision is already made here, so the form is cleared and the column is marked hidden
      // in the model itself, without regard to the manufacturer's setting.
      m.colunaItem = FormaColunaItem::Nenhuma;
      for (Coluna& c : m.itens.colunas)
        if (c.nome == QLatin1String("Item")) c.oculta = true;
      break;
    case ColunaItem042::PorRepresentada:
      // a report with one heading line takes the member's; the others
      // caption every column and hide "It." with the column
      if (m.colunaItem == FormaColunaItem::Texto) {
        // Both wordings are stored because the choice depends on the order's manufacturer, known
        // only when the steps run. The line starts out as the one with "It.".
        m.cabecalhoSemItem = cabecalhoVerPedido042(mb.cabecalho, false);
        m.cabecalhoComItem = cabecalhoVerPedido042(mb.cabecalho, true);
        m.itens.cabecalhoUnico = m.cabecalhoComItem;
      }
      break;
  }
  return m;
}


}  // namespace

const QVector<Membro042>& tabelaVerPedido042() {
  using enum ColunaItem042;
  // membroVerPedido042 hands out pointers into this vector, so it must stay constant for the life
  // of the program. Each layout has either one row with -1 or one row each for variants 1 and 0,
  // so the order of the rows does not affect the search.
  static const QVector<Membro042> t = {
      membro(0, 1, "frxReport2", kCabecalho | pGrade, Nenhuma, 0, 10),
      membro(0, 0, "frxReport1", pEntrega | kCabecalho | pGrade, Nenhuma, 0, 10),
      membro(1, 1, "frxReport22", pFormatoQtd | kCabecalho),
      membro(1, 0, "frxReport21", pFormatoQtd | kCabecalho),
      membro(2, 1, "frxReport4", kItemizado, PorRepresentada, 'A'),
      membro(2, 0, "frxReport5", kItemizado, PorRepresentada, 'A'),
      membro(3, -1, "frxReport3", kCabecalho | pGrade, Nenhuma, 0, 15),
      // its report has no heading line: the step hides the column and stops
      membro(4, -1, "frxReport8", kFormatos | (kCabecalho & ~pLegendaTotal), Oculta, 'C'),
      membro(5, 1, "frxReport6", kFormatos | kCabecalho, Nenhuma, 'B'),
      membro(5, 0, "frxReport7", kFormatos | kCabecalho, Oculta, 'B'),
      membro(6, -1, "frxReport9", kFormatos | (kCabecalho & ~(pLegendaTotal | pRepresentada)), Oculta, 'C'),
      membro(7, 1, "frxReport11", kFormatos | kCabecalho, Nenhuma, 'D'),
      membro(7, 0, "frxReport10", kFormatos | kCabecalho, Nenhuma, 'D'),
      membro(8, 1, "frxReport12", kItemizado & ~pRepresentada, PorRepresentada, 'D'),
      membro(8, 0, "frxReport13", kItemizado & ~pRepresentada, PorRepresentada, 'D'),
      // one address: filled as layout 0 fills its grid and heading
      membro(9, 1, "frxReport18", kCabecalho | pGrade, Nenhuma, 0, 10),
      membro(9, 0, "frxReport19", kFormatos | kComuns | pNumerosRep),
      membro(10, 1, "frxReport14", kCabecalho | pGrade, Nenhuma, 0, 10),
      membro(10, 0, "frxReport15", kCabecalho | pGrade, Nenhuma, 0, 10),
      membro(11, 1, "frxReport17", kCabecalho | pGrade, Nenhuma, 0, 8),
      membro(11, 0, "frxReport16", kCabecalho | pGrade, Nenhuma, 0, 8),
      membro(12, -1, "frxReport20", pFormatoQtd | kCabecalho | pGrade, Nenhuma, 0, 8),
  };
  return t;
}

const Membro042* membroVerPedido042(int layout, int variante) {
  // Layout 3 with variant 0 finds the row marked -1. Layout 2 with variant 0 passes over its
  // variant 1 row and takes the next; with variant 2 it matches neither and falls through to
  // nullptr.
  for (const Membro042& m : tabelaVerPedido042())
    if (m.layout == layout && (m.variante < 0 || m.variante == variante)) return &m;
  return nullptr;
}

QString cabecalhoVerPedido042(QChar letra, bool comItem) {
  static const QHash<QChar, QString> linhas = {
      {QLatin1Char('A'), QStringLiteral("      Código         Descrição                       Unid.  Qtd. Vl.Bruto  Des.   "
                                        "Desc.Mult.       Val.Liq.   Ipi   St.    Vl.Total")},
      {QLatin1Char('B'), QStringLiteral("      Código         Descrição                                  Unid.       Qtd.  "
                                        "Vl.Bruto   Des.     Val.Liq.   Ipi      St.      Vl.Total")},
      {QLatin1Char('C'), QStringLiteral("      Código         Descrição                                                 "
                                        "Unid.       Qtd.    Vl.Bruto     Des.      Val.Liq.    Vl.Total")},
      {QLatin1Char('D'), QStringLiteral("      Código         Descrição                                      Unid.       "
                                        "Qtd.     Vl.Bruto        Val.Liq.   Ipi      St.      Vl.Total")},
  };
  // A letter outside A to D, or the null one, gives an empty line, returned as it is so that "It."
  // never stands alone.
  const QString plano = linhas.value(letra);
  if (!comItem || plano.isEmpty()) return plano;
  // The plain lines must keep their six leading blanks: mid(6) cuts them off and five characters
  // take their place, so the rest of the line starts one character further left.
  return QStringLiteral("It.  ") + plano.mid(6);
}

// The codes are compared as texts. With number 77 and own code 12 the result is "77 / 12" when
// position 6 holds '1' and "77" otherwise; with no number, or an empty one, it is "12".
QString codigoClienteImpresso(const QVariant& numCli, int codCli, const QString& parEmp) {
  const QString proprio = QString::number(codCli);
  const QString numero = numCli.isNull() ? QString() : texto(numCli);
  if (numero.isEmpty()) return proprio;
  if (numero != proprio && documents::settingAt(parEmp, 6) == QLatin1Char('1'))
    return numero + QStringLiteral(" / ") + proprio;
  return numero;
}

Documento montaVerPedido042(data::DataModule& dm, int pedido, int firma, Campos042& campos) {
  Origem origem;
  origem.firma = firma;
  origem.itensPorItem = true;
  Documento d;
  d.dados = carregaDados(dm, perfil042(), pedido, -1, origem);
  const report::DataSet* cli = d.dados.conjunto(conjunto::cliente);
  const report::DataSet* capa = d.dados.conjunto(conjunto::capa);
  // The window's fields are filled before the layout is looked up, so they are set even when the
  // layout prints nothing.
  campos.ParEmp = d.dados.parEmp;
  // Without a settings row the field becomes empty rather than keeping the value of an earlier
  // print.
  campos.Par = data::parametro::load(dm.local(), 1).value_or(QString());
  // The customer's own row is preferred; when it was not found, the code written on the order
  // itself is used.
  campos.CodCli = cli && cli->rowCount() ? cli->value(0, QStringLiteral("CODIGO")).toInt()
                                         : capa->value(0, QStringLiteral("CODIGOCLIENTE")).toInt();
  campos.CodCliS = codigoClienteImpresso(d.dados.numCli, campos.CodCli, campos.ParEmp);
  d.layout = d.dados.layout;
  d.variante = d.dados.variante;

  const Membro042* mb = membroVerPedido042(d.layout, d.variante);
  // The document goes back with its data but no report, which is how verTipRel042 recognises a
  // layout that prints nothing.
  if (!mb) return d;
  const Modelo m = modeloDoMembro(*mb);
  d.relatorio = montaModelo(m, perfil042());
  d.relatorio->name = QStringLiteral("%1 %2").arg(perfil042().documento()).arg(pedido);
  d.dados.liga(*d.relatorio);
  // The state is shared by the document and the hooks, so what the hooks gather while the report
  // runs can still be reached through the document. codigoSeDiferente keeps its default of false.
  d.estado = std::make_shared<Estado>();
  d.estado->parEmp = d.dados.parEmp;
  // the line prints the code as the window keeps it, extended already
  d.estado->numCliImp = campos.CodCliS;
  instalaPreparo(*d.relatorio, m, d.estado);
  return d;
}

// A PASTA of "D:\Ana" gives "D:\Ana\Email". User 0, a user without a row and a user without a NOME
// all get the default folder; only a named user with a null PASTA is refused.
QString pastaEmail042(data::DataModule& dm, int codUsu, QString* erro) {
  QString pasta = QStringLiteral("C:\\RepPelm\\Email");
  if (codUsu != 0) {
    const auto u = data::Records(dm.main()).read("USUSEN", data::Where::eq("CODUSU", codUsu));
    if (u && !u->isNull("NOME")) {
      if (u->isNull("PASTA")) {
        if (erro) *erro = QStringLiteral("O usuário %1 não tem pasta cadastrada; nada foi impresso.").arg(codUsu);
        return {};
      }
      pasta = u->toText("PASTA") + QStringLiteral("\\Email");
    }
  }
  return pasta;
}

Resultado verTipRel042(data::DataModule& dm, int pedido, Campos042& campos, QWidget* janela) {
  Resultado res;
  // Without an installed session the print still works: it runs as user 0, which means the default
  // folder, and passes 1 as the firm.
  const data::Session* sessao = data::Session::installed() ? &data::Session::current() : nullptr;
  try {
    const QString pasta = pastaEmail042(dm, sessao ? sessao->CodUsu : 0, &res.erro);
    if (pasta.isEmpty()) return res;
    // only the last level: the user's folder must be there already
    const QString local = paths::toLocal(pasta);
    if (!QFileInfo(local).isDir() && !QDir().mkdir(local)) {
      res.erro = QStringLiteral("Não Pude Criar o diretório ") + pasta;
      return res;
    }
    Documento doc = montaVerPedido042(dm, pedido, sessao ? sessao->CodUS : 1, campos);
    // Set before the report is tested, so the caller has the customer's name even when nothing
    // prints.
    res.nomeCliente = doc.dados.nomeCliente;
    if (!doc.relatorio) return res;  // a layout this window does not print: no message
    if (!ui::showPreview(*doc.relatorio, janela, &res.erro)) return res;
    res.ok = true;
    // Asked for after the preview, because the state's lists fill only while the report runs.
    res.avisos = doc.avisos();
  } catch (const documents::Error& e) {
    res.erro = e.text();
  } catch (const db::Error& e) {
    res.erro = QStringLiteral("Não foi possível ler o pedido %1: %2").arg(pedido).arg(e.text());
  }
  return res;
}

Resultado verTipRel042(int pedido, Campos042& campos, QWidget* janela) {
  return verTipRel042(data::DMTab(), pedido, campos, janela);
}

}  // namespace printing
