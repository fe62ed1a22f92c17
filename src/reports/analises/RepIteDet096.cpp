/*
 * Compares product quantities over three periods, A, B and C. The first period comes from the base
 * window and the other two from date fields added here; completa copies all three into the options
 * as Ini0 to Ini2 and Fin0 to Fin2. From there the collection, the printed heading and the sheet
 * read them in the same way, so completa has to run before any of them. The sheet button also
 * switches on an option that the collection reads to ask for the manufacturers' columns.
 */
#include "reports/analises/RepIteDet096.h"

#include <QLabel>

#include "app/FormBuilder.h"
#include "app/WindowRegistry.h"
#include "platform/db/Db.h"
#include "platform/excel/NovaPlanilha.h"
#include "platform/report/Report.h"
#include "platform/ui/Fields.h"
#include "reports/Saidas.h"
#include "reports/analises/Abc.h"
#include "reports/analises/Comum.h"

using namespace reports;
using namespace reports::analises;

namespace {

// The names in kNomes are used to create the date fields and later to find them again, in the
// order start B, end B, start C, end C.
const QString kProduto = QStringLiteral("CodProFil");
const QString kPlanilha = QStringLiteral("Planilha");
const QStringList kNomes{QStringLiteral("DatPedIniB"), QStringLiteral("DatPedFinB"), QStringLiteral("DatPedIniC"),
                         QStringLiteral("DatPedFinC")};

// "01/01/2024 - 31/03/2024 ( B )"
QString curva(const QVariantMap& o, int i) {
  // The index serves both the option keys and the letter, so it must be 0, 1 or 2: with 1 it reads
  // Ini1 and Fin1 and ends in "( B )".
  static const char* letras[] = {"A", "B", "C"};
  return o.value(QStringLiteral("Ini%1").arg(i)).toDate().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" - ") +
         o.value(QStringLiteral("Fin%1").arg(i)).toDate().toString(QStringLiteral("dd/MM/yyyy")) +
         QStringLiteral(" ( %1 )").arg(QLatin1String(letras[i]));
}

}  // namespace

// The three periods take rows 2 to 4, the titles row 6 and the products start at row 8.
void TRepForDet096::planilha(excel::NovaPlanilha& p, const Tabela& t, const Cabecalho& c) {
  p.texto(1, 1, QStringLiteral("CURVA ABC - AUXILIAR DE COMPRA"));
  for (int i = 0; i < 3; ++i) p.texto(2 + i, 1, curva(c.opcoes, i));
  const QStringList titulos{QStringLiteral("PRODUTO"), QStringLiteral("DESC.PRO"), QStringLiteral("QTD A"),
                            QStringLiteral("QTD B"), QStringLiteral("QTD C"), QStringLiteral("Val.Tot"),
                            QStringLiteral("Qtd.Tot"), QStringLiteral("Perc."), QStringLiteral("CLASSE")};
  // Runs parallel to the titles: entry i of one belongs to entry i of the other, so a column is
  // added or moved in both.
  const QStringList campos{QStringLiteral("PRODUTO"), QStringLiteral("DESPRO"), QStringLiteral("QTDA"),
                           QStringLiteral("QTDB"), QStringLiteral("QTDC"), QStringLiteral("VALTOTAL"),
                           QStringLiteral("QTDTOTAL"), QStringLiteral("PERQTD"), QStringLiteral("NOMCLA")};
  for (int i = 0; i < titulos.size(); ++i) p.texto(6, i + 1, titulos[i]);
  // the manufacturers' columns follow the product columns, empty for the buyer's notes
  const int primeira = int(colunasAbc().size());
  // With nine product titles, the first extra column goes to 9 + 1 + 0 = 10. Just the titles are
  // written; a table without extra columns skips the loop.
  for (int i = primeira; i < t.colunas.size(); ++i) p.texto(6, titulos.size() + 1 + i - primeira, t.colunas[i].titulo);
  for (int r = 0; r < t.linhas.size(); ++r)
    for (int i = 0; i < campos.size(); ++i) {
      const int col = t.indice(campos[i]);
      const Coluna& c = t.colunas[col];
      // Text goes in as it is; the rest passes through celulaPlanilha, which receives the column's
      // description along with the value.
      if (c.tipo == Tipo::Texto) {
        p.texto(8 + r, i + 1, t.texto(r, col));
        continue;
      }
      ComoCelula como;
      if (i >= 2 && i <= 4) como.mascara = QStringLiteral("###,##0.00");  // the three periods' quantities
      if (c.tipo == Tipo::Dinheiro) como.prefixo = QStringLiteral("R$ ");
      celulaPlanilha(p, 8 + r, i + 1, t.linhas[r][col], c, como);
    }
}

// Gathers the periods under one numbering, with 0 for the window's own dates, so that later steps
// need no access to the date fields.
void TRepForDet096::completa(Filtros& f) const {
  f.opcoes.insert(QStringLiteral("Ini0"), f.inicio);
  f.opcoes.insert(QStringLiteral("Fin0"), f.fim);
  const ui::DateEdit* e[] = {DatPedIniB, DatPedFinB, DatPedIniC, DatPedFinC};
  // The index splits into period and end: 0 gives Ini1, 1 gives Fin1, 2 gives Ini2 and 3 gives
  // Fin2. A field that was not found stores an invalid date, which the collection rejects.
  for (int i = 0; i < 4; ++i)
    f.opcoes.insert(QStringLiteral("%1%2").arg(i % 2 ? QStringLiteral("Fin") : QStringLiteral("Ini")).arg(1 + i / 2),
                    e[i] ? e[i]->date() : QDate());
}

Declaracao TRepForDet096::declara() {
  Declaracao d;
  d.numero = 96;
  d.titulo = QStringLiteral("Curva ABC dos produtos - 096");
  d.tituloRelatorio = QStringLiteral("CURVA ABC DO PRODUTO");
  d.periodo.padraoDias = -1;
  d.periodo.aoEntrar = Periodo::AoEntrar::MesesAtras;
  // Three months back for A goes with the two and one that the constructor sets for B and C, so
  // the starts are staggered.
  d.periodo.aoEntrarN = 3;
  d.periodo.rotuloInicio = QStringLiteral("1ª Coluna - inicial");
  d.periodo.rotuloFim = QStringLiteral("final");
  d.periodo.nomeInicio = QStringLiteral("DatPedIniA");
  d.periodo.nomeFim = QStringLiteral("DatPedFinA");
  d.filtros = {{Filtro::Representada}, {Filtro::Cliente}, {Filtro::Vendedor}};
  Opcao produto{kProduto, QStringLiteral("Seleciona o produto para análise")};
  produto.largura = 20;
  d.opcoes = {produto};
  d.campos = [](app::FormBuilder& b) {
    // the second and third columns' periods, each on a row of its own
    for (int i = 0; i < 4; i += 2) {
      b.newRow();
      // The temporary byte array lives until the end of this statement, so the pointer is valid
      // during the call but must not be kept after it.
      b.date(kNomes[i].toLatin1().constData(), i == 0 ? QStringLiteral("2ª Coluna - inicial") : QStringLiteral("3ª Coluna - inicial"));
      b.beside();
      b.date(kNomes[i + 1].toLatin1().constData(), QStringLiteral("final"));
    }
  };
  d.colunas = colunasAbc();
  d.coleta = [](const Filtros& f, Contexto& c) {
    PerguntaAbc p;
    // All three periods must be complete and in order before anything is queried; a single day,
    // with start equal to end, is accepted. One bad period stops the whole run.
    for (int i = 0; i < 3; ++i) {
      p.inicio[i] = f.opcao(QStringLiteral("Ini%1").arg(i)).toDate();
      p.fim[i] = f.opcao(QStringLiteral("Fin%1").arg(i)).toDate();
      if (!p.inicio[i].isValid() || !p.fim[i].isValid() || p.inicio[i] > p.fim[i]) throw db::Error(kDataInvalida);
    }
    p.representada = f.codRep;
    p.cliente = f.codCli;
    p.vendedor = f.codVen;
    p.produto = f.opcao(kProduto).toString().trimmed();
    // Not a declared option: the Excel button adds it to its run, and the print button does not.
    p.comRepresentadas = f.opcao(kPlanilha).toBool();
    return curvaAbc(c, p);
  };
  d.impresso = [](const Tabela& t, const Cabecalho& c) {
    // The heading arrives const, so a copy carries the three periods in place of the single one.
    Cabecalho cab = c;
    cab.periodo = curva(c.opcoes, 0) + QStringLiteral("   ") + curva(c.opcoes, 1) + QStringLiteral("   ") + curva(c.opcoes, 2);
    // the smallest share first
    Tabela o = t.so({QStringLiteral("PRODUTO"), QStringLiteral("DESPRO"), QStringLiteral("QTDA"), QStringLiteral("QTDB"),
                     QStringLiteral("QTDC"), QStringLiteral("PERQTD")});
    // PERQTD is the sixth field selected above, hence 5; changing that list means changing this
    // index. The result is used directly on the rows.
    const int perQtd = o.posicao(5);
    // Stable, so products with equal shares keep the order in which they were collected: shares 5,
    // 1, 5 become 1 and then the two fives as they came. The cells must hold doubles, or std::get
    // throws.
    std::stable_sort(o.linhas.begin(), o.linhas.end(), [perQtd](const Linha& a, const Linha& b) {
      return std::get<double>(a[perQtd]) < std::get<double>(b[perQtd]);
    });
    return relatorioPadrao(o, cab);
  };
  d.planilha = planilha;
  d.saidas = Grade;
  d.botoes = {{QStringLiteral("Executa2"), QStringLiteral("IMPRIMIR RELATÓRIO"), Imprimir},
              {QStringLiteral("ParaExcel"), QStringLiteral("PARA O EXCEL"), Excel, {{kPlanilha, true}}}};
  d.nomeArquivo = QStringLiteral("CurvaABC");
  return d;
}

// The base constructor has to finish first, since the date fields looked up here come from the
// declaration passed to it.
TRepForDet096::TRepForDet096(QWidget* parent) : JanelaRelatorio(declara(), parent) {
  DatPedIniB = findChild<ui::DateEdit*>(kNomes[0]);
  DatPedFinB = findChild<ui::DateEdit*>(kNomes[1]);
  DatPedIniC = findChild<ui::DateEdit*>(kNomes[2]);
  DatPedFinC = findChild<ui::DateEdit*>(kNomes[3]);
  // an empty start gets two (B) or one (C) months back, an empty end today
  const std::pair<ui::DateEdit*, int> campos[] = {{DatPedIniB, -2}, {DatPedFinB, 0}, {DatPedIniC, -1}, {DatPedFinC, 0}};
  // The copies in the capture are needed because C++17 does not let a lambda capture structured
  // bindings directly; they also outlive the loop.
  for (const auto& [e, meses] : campos)
    setFocusInAction(e, [e = e, meses = meses] {
      // Acts just on a blank field, so a date already typed is kept. addMonths falls back to the
      // last day of a shorter month: 31 August less two months is 30 June.
      if (e->isBlank()) e->setDate(QDate::currentDate().addMonths(meses));
    });
  // Links the first period's end to the added fields in the order they appear in the window.
  encadeia({DatPedFin, DatPedIniB, DatPedFinB, DatPedIniC, DatPedFinC});
  // the product's Esc goes back to the last date, the way back to the first
  if (auto* produto = findChild<QWidget*>(kProduto)) setEscTarget(produto, DatPedFinC);
}

REPPELM_REGISTER_WINDOW(96, TRepForDet096)
