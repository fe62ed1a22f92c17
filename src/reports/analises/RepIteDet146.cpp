/*
 * Compares the customers' movement across up to four collections, side by side, and sends it to
 * Excel. The user picks a collection for each column, and the label beside the button is where
 * that choice is kept. completa() gathers the four labels into the filters under "Colecoes", the
 * query reads them from there, and the sheet takes its titles from the table that comes back.
 * completa() must therefore have run before the query does.
 */
#include "reports/analises/RepIteDet146.h"

#include <QLabel>
#include <QPushButton>

#include "app/FormBuilder.h"
#include "app/LookupForm.h"
#include "app/WindowRegistry.h"
#include "platform/excel/NovaPlanilha.h"
#include "reports/Saidas.h"
#include "reports/analises/Comum.h"
#include "reports/analises/MovimentoColecao.h"

using namespace reports;
using namespace reports::analises;

namespace {

const QString kOpcaoGrupo = QStringLiteral("Grupo");
const QString kSitBlo = QStringLiteral("SitBlo");

}  // namespace

// Needs a table of at least six columns: code and name first, then the four collection columns.
// The declaration lists only the first two, so the query's table has to bring the others.
void TRepForDet146::planilha(excel::NovaPlanilha& p, const Tabela& t, const Cabecalho& c) {
  p.texto(1, 1, QStringLiteral("MOV.CLIENTES POR COLEÇÃO"));
  p.texto(3, 1, QStringLiteral("REPRESENTADA: ") + legenda(c, Filtro::Representada));
  p.texto(4, 1, QStringLiteral("CLIENTE: ") + legenda(c, Filtro::Cliente));
  p.texto(5, 1, QStringLiteral("VENDEDOR: ") + legenda(c, Filtro::Vendedor));
  p.texto(6, 1, QStringLiteral("Regiâo: ") + legenda(c, Filtro::Regiao));
  // The titles come from the table, as the collections differ from run to run; a column with an
  // empty title keeps its place and leaves the cell blank.
  for (int i = 0; i < t.colunas.size(); ++i)
    if (!t.colunas[i].titulo.isEmpty()) p.texto(7, i + 1, t.colunas[i].titulo);
  for (int r = 0; r < t.linhas.size(); ++r) {
    p.texto(9 + r, 1, t.texto(r, 0));
    p.texto(9 + r, 2, t.texto(r, 1));
    // Indexes 2 to 5 are the collection columns and go to sheet columns 3 to 6 as whole numbers.
    for (int i = 2; i < 6; ++i)
      celulaPlanilha(p, 9 + r, i + 1, t.linhas[r][i], t.colunas[i], {{}, QStringLiteral("#######0"), false, {}});
  }
}

Declaracao TRepForDet146::declara() {
  Declaracao d;
  d.numero = 146;
  d.titulo = QStringLiteral("Relatório movimento do cliente por coleção - EXCEL - 146");
  d.tituloRelatorio = QStringLiteral("MOV.CLIENTES POR COLEÇÃO");
  d.periodo.presente = false;
  d.filtros = {{Filtro::Representada}, {Filtro::Cliente}, {Filtro::Vendedor}, filtroRegiao()};
  d.opcoes = {{kOpcaoGrupo, QStringLiteral("Considerar o grupo do cliente")},
              {kSitBlo, QStringLiteral("Não onsiderar os clientes BLOQUEADOS")}};
  d.campos = [](app::FormBuilder& b) {
    for (int i = 1; i <= 4; ++i) {
      const QByteArray n = QByteArray::number(i);
      // The three names are kept in variables so that the constData() pointers stay valid during
      // the call below. Column 2 gives FilCol2, FCol2 and DesCol2, the names the constructor
      // searches for.
      const QByteArray botao = "FilCol" + n, rotulo = "FCol" + n, desfaz = "DesCol" + n;
      const app::FilterRow f =
          b.filter(botao.constData(), QStringLiteral("FILTRAR COLEÇÃO (coluna %1)").arg(i), rotulo.constData(), desfaz.constData());
      // a column no one chose is empty (every collection); "SEM FILTRO" is an undone one
      f.label->clear();
    }
  };
  d.colunas = {{QStringLiteral("CODCLI"), QStringLiteral("CLIENTE"), Tipo::Inteiro, 18},
               {QStringLiteral("NOMCLI"), QStringLiteral("NOME CLIENTE"), Tipo::Texto, 70}};
  d.coleta = [](const Filtros& f, Contexto& c) {
    PerguntaMovimentoColecao p;
    p.representada = f.codRep;
    p.cliente = f.codCli;
    p.vendedor = f.codVen;
    p.regiao = f.codReg;
    // No option in the declaration has this name: completa() puts the list there, and both must
    // use the same key.
    p.colecoes = f.opcao(QStringLiteral("Colecoes")).toStringList();
    p.porGrupo = f.opcao(kOpcaoGrupo).toBool();
    p.semBloqueados = f.opcao(kSitBlo).toBool();
    return movimentoPorColecao(c, p);
  };
  d.planilha = planilha;
  d.saidas = 0;
  d.botoes = {{QStringLiteral("ParaExc"), QStringLiteral("PARA O EXCEL"), Excel}};
  d.textoCancela = QStringLiteral("Cancela impressão");
  d.mensagemCancelado = QStringLiteral("PROCESSO Cancelado");
  d.nomeArquivo = QStringLiteral("MovimentoPorColecao");
  return d;
}

TRepForDet146::TRepForDet146(QWidget* parent) : JanelaRelatorio(declara(), parent) {
  for (int i = 0; i < 4; ++i) {
    // The array counts from 0 and the widget names from 1, so FilCol[0] is the button "FilCol1".
    FilCol[i] = findChild<QPushButton*>(QStringLiteral("FilCol%1").arg(i + 1));
    FCol[i] = findChild<QLabel*>(QStringLiteral("FCol%1").arg(i + 1));
    DesCol[i] = findChild<QPushButton*>(QStringLiteral("DesCol%1").arg(i + 1));
    // i is captured by value because the click comes long after the loop has ended; a reference
    // would no longer be valid.
    connect(FilCol[i], &QPushButton::clicked, this, [this, i] {
      // the manufacturer's collections and the common ones; a failed read clears the column
      QVariantMap preset;
      // With no manufacturer chosen CodRep is 0, and the lookup then opens without that preset.
      if (CodRep) preset.insert(QStringLiteral("CodRep"), CodRep);
      const auto escolha = app::abreConsulta(29, preset);
      // The label is the only record of the choice, so the text set here is what reaches the
      // query; closing the lookup without a result empties it.
      FCol[i]->setText(escolha ? escolha->value(QStringLiteral("DESCRICAO")).toString() : QString());
    });
    connect(DesCol[i], &QPushButton::clicked, this, [this, i] { FCol[i]->setText(app::kSemFiltro); });
  }
}

// Adds the four label texts to the filters in column order. Empty ones are kept as well, so index
// 2 always belongs to column 3.
void TRepForDet146::completa(Filtros& f) const {
  QStringList colecoes;
  // an undone column reads "SEM FILTRO": chosen, and matching no order
  for (QLabel* l : FCol) colecoes << l->text();
  f.opcoes.insert(QStringLiteral("Colecoes"), colecoes);
}

REPPELM_REGISTER_WINDOW(146, TRepForDet146)
