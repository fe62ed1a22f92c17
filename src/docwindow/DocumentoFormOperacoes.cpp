// The entry window's operations on a whole document: the header footer's
// change of customer, copies, deletion, cancellation and order cycle, and
// the finalisation page's scheduling, commission split and history panels.
#include "docwindow/DocumentoFormOperacoes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QItemSelectionModel>
#include <QStyledItemDelegate>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/LookupForm.h"
#include "app/WindowRegistry.h"
#include "documents/DocumentTables.h"
#include "docwindow/Acoes.h"
#include "docwindow/DocumentoForm.h"
#include "docwindow/DocumentoFormPartes.h"
#include "docwindow/Finaliza.h"
#include "docwindow/Itens.h"
#include "docwindow/Operacoes.h"
#include "docwindow/PorCor.h"
#include "registry/catalogue/Catalogo.h"
#include "docwindow/Ranking.h"
#include "platform/core/Format.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Make.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/Swipe.h"
#include "platform/ui/Widgets.h"

namespace docwindow {

using namespace partes;

namespace {

// The best sellers' QtdImp cell takes a whole quantity, as the user types it.
class QuantidadeImportar : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Builds the standard editor first and only adds a limit to it: a line editor accepts whole
  // numbers from 0 to 999999, and an editor of another type is returned unchanged.
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
    QWidget* w = QStyledItemDelegate::createEditor(parent, o, i);
    // The validator is a child of the editor, so it is freed with it when the cell closes.
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->setValidator(new QIntValidator(0, 999999, e));
    return w;
  }
};


// An invalid date becomes an empty string, so a record without a date shows a blank cell in the
// grids.
QString br(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

// Creates a hidden panel with a bold title and hands its layout back through v, so the caller adds
// the rest of the content below the title. The title label gets the object name Titulo in every
// panel, which is how two of the callers find it again to rename it. Nothing appears until
// mostraPainel is called.
QFrame* painel(QWidget* pai, const char* nome, const QString& titulo, QVBoxLayout*& v) {
  auto* p = new ui::Panel(pai, QString::fromLatin1(nome));
  p->setFrameShape(QFrame::Box);
  p->setAutoFillBackground(true);
  v = new QVBoxLayout(p);
  auto* t = ui::label(p, "Titulo", titulo);
  QFont f = t->font();
  f.setBold(true);
  t->setFont(f);
  v->addWidget(t);
  p->hide();
  return p;
}

// Sizes the panel to its content before placing it, then raises it, because the panels are
// children of the form and would otherwise open behind the widgets that share their space. The
// position is in the coordinates of the panel's parent.
void mostraPainel(QFrame* p, int x = 0, int y = 0) {
  p->adjustSize();
  p->move(x, y);
  p->show();
  p->raise();
}

}  // namespace

// ---------------------------------------------------------------- building

void DocumentoForm::montaOperacoes() {
  // This has to exist before anything else here: the button handlers capture the form and reach
  // the widgets through m_ops when they run, not through the local reference o.
  m_ops = std::make_unique<PaineisOperacoes>();
  PaineisOperacoes& o = *m_ops;

  // A kind without these operations gets none of the footer buttons, but the panels below are
  // built for it all the same.
  if (m_d.operacoes.operacoesDoPedido) {
    // the header footer, after "AJUSTAR"
    auto* rodape = TabSheet1->findChild<QWidget*>(QStringLiteral("RodaPeTela1"));
    // The cast is unchecked, so the footer must keep a horizontal box layout.
    auto* h = static_cast<QHBoxLayout*>(rodape->layout());
    // The new buttons follow AjustarCapa in the order they are created, because botao advances pos
    // after each insertion. With AjustarCapa at index 4 the first goes to 5 and the second to 6.
    int pos = h->indexOf(AjustarCapa) + 1;
    const auto botao = [&](const char* nome, const QString& texto) {
      auto* b = ui::toolButton(rodape, nome, texto);
      h->insertWidget(pos++, b);
      return b;
    };
    o.SpeedButton32 = botao("SpeedButton32", QStringLiteral("TROCAR CLIENTE"));
    o.SpeedButton94 = botao("SpeedButton94", QStringLiteral("ACESSA CAD.CLIENTE"));
    o.SpeedButton33 = botao("SpeedButton33", QStringLiteral("COPIA DO PEDIDO"));
    o.SpeedButton29 = botao("SpeedButton29", QStringLiteral("ELIMINAR O PEDIDO"));
    o.SpeedButton52 = botao("SpeedButton52", QStringLiteral("CANCELAR PEDIDO"));
    o.CicloPed = botao("CicloPed", QStringLiteral("CICLO DO PEDIDO"));
    connect(o.SpeedButton32, &QToolButton::clicked, this, &DocumentoForm::TrocaClienteClick);
    connect(o.SpeedButton94, &QToolButton::clicked, this, &DocumentoForm::AcessaClienteClick);
    connect(o.SpeedButton33, &QToolButton::clicked, this, &DocumentoForm::CopiaPedidoClick);
    connect(o.SpeedButton29, &QToolButton::clicked, this, &DocumentoForm::EliminaPedidoClick);
    connect(o.SpeedButton52, &QToolButton::clicked, this, &DocumentoForm::AbrePainelCancelamento);
    connect(o.CicloPed, &QToolButton::clicked, this, &DocumentoForm::CicloPedidoClick);
  }

  // Each call to painel points v at the new panel's layout, so the widgets of one panel must all
  // be added before the next panel is created.
  QVBoxLayout* v = nullptr;
  // cancellation
  o.TelCan = painel(this, "TelCan", QStringLiteral("CANCELAMENTO ") + m_d.nomeAcoes.toUpper(), v);
  // The position in this list is the value given to cancelaPedido, and the one
  // AbrePainelCancelamento selects again from the stored cancellation. Reordering the options
  // would change the meaning of what is already recorded.
  o.QUEM = new ui::RadioGroup(QStringLiteral("Quem cancelou:"),
                              {QStringLiteral("O Cliente"), QStringLiteral("O Representante"),
                               QStringLiteral("A Representada")},
                              o.TelCan, QStringLiteral("QUEM"));
  v->addWidget(o.QUEM);
  v->addWidget(ui::label(o.TelCan, "LCanObs", QStringLiteral("Motivo do cancelamento")));
  o.CanObs = ui::lineEdit(o.TelCan, "CanObs", 80);
  ui::setWidthInChars(o.CanObs, 60);
  v->addWidget(o.CanObs);
  v->addWidget(ui::label(o.TelCan, "LDataCanPed", QStringLiteral("Data do cancelamento")));
  o.DataCanPed = new ui::DateEdit(o.TelCan);
  o.DataCanPed->setObjectName(QStringLiteral("DataCanPed"));
  ui::setWidthInChars(o.DataCanPed, 10);
  v->addWidget(o.DataCanPed);
  auto* bc = new QHBoxLayout;
  o.SpeedButton53 = ui::pushButton(o.TelCan, "SpeedButton53", QStringLiteral("GRAVA"));
  o.SpeedButton54 = ui::pushButton(o.TelCan, "SpeedButton54", QStringLiteral("Desfazer"));
  o.SpeedButton56 = ui::pushButton(o.TelCan, "SpeedButton56", QStringLiteral("SAIR"));
  for (QPushButton* b : {o.SpeedButton53, o.SpeedButton54, o.SpeedButton56}) bc->addWidget(b);
  v->addLayout(bc);
  connect(o.QUEM, &ui::RadioGroup::clicked, this, [this] { m_ops->DataCanPed->setFocus(); });
  // Saves the cancellation. The panel closes only after cancelaPedido returns; an invalid date or
  // a refusal leaves it open with what was typed.
  connect(o.SpeedButton53, &QPushButton::clicked, this, [this] {
    PaineisOperacoes& o = *m_ops;
    // An invalid date is replaced by today's but not saved at once: the user sees the proposed
    // date and has to press the button again.
    if (!o.DataCanPed->date().isValid()) {
      Mensagem(QStringLiteral("DATA DE CANCELAMENTO INVÁLIDA!!!!"));
      o.DataCanPed->setDate(QDate::currentDate());
      o.DataCanPed->setFocus();
      return;
    }
    try {
      operacoes::cancelaPedido(dm(), kind(), numero(), o.QUEM->itemIndex(), o.CanObs->text(),
                               o.DataCanPed->date());
    } catch (const documents::Error& e) {
      Mensagem(e.text());
      return;
    }
    o.TelCan->hide();
    // The number is the StatusPed item to select, used only by kinds with the sent-status choice.
    // The other kinds ignore it and reload the document. Undoing a cancellation passes 1 in the
    // same way.
    mostraCancelamento(3);
  });
  connect(o.SpeedButton54, &QPushButton::clicked, this, [this] {
    try {
      operacoes::desfazCancelamento(dm(), kind(), numero());
    } catch (const documents::Error& e) {
      Mensagem(e.text());
      return;
    }
    m_ops->TelCan->hide();
    mostraCancelamento(1);
  });
  connect(o.SpeedButton56, &QPushButton::clicked, this, [this] { m_ops->TelCan->hide(); });
  setEscTarget(o.CanObs, o.DataCanPed);

  // scheduling
  o.TelaPro = painel(this, "TelaPro", QStringLiteral("PROGRAMAÇÃO DO PEDIDO"), v);
  v->addWidget(ui::label(o.TelaPro, "LDatPro", QStringLiteral("Dt.do pedido")));
  o.DatPro = new ui::DateEdit(o.TelaPro);
  o.DatPro->setObjectName(QStringLiteral("DatPro"));
  ui::setWidthInChars(o.DatPro, 10);
  v->addWidget(o.DatPro);
  v->addWidget(ui::label(o.TelaPro, "LObsPedPro", QStringLiteral("Esta observação irá para os novos pedidos")));
  o.ObsPedPro = new QPlainTextEdit(o.TelaPro);
  o.ObsPedPro->setObjectName(QStringLiteral("ObsPedPro"));
  o.ObsPedPro->setMaximumHeight(80);
  v->addWidget(o.ObsPedPro);
  // Filled by listaProgramados. Column 0 holds the order number as text, and the undo button reads
  // it back from there.
  o.programados = new QStandardItemModel(0, 2, this);
  o.programados->setHorizontalHeaderLabels({QStringLiteral("PEDIDO"), QStringLiteral("DATAPROGRAMACAO")});
  o.DBGrid5 = ui::tableView(o.TelaPro, "DBGrid5", o.programados);
  o.DBGrid5->setEditTriggers(QAbstractItemView::NoEditTriggers);
  o.DBGrid5->setSelectionBehavior(QAbstractItemView::SelectRows);
  o.DBGrid5->setMinimumHeight(120);
  v->addWidget(o.DBGrid5);
  o.SpeedButton57 = ui::pushButton(o.TelaPro, "SpeedButton57", QStringLiteral("Programar um novo pedido com itens"));
  o.SpeedButton58 = ui::pushButton(o.TelaPro, "SpeedButton58", QStringLiteral("Programar um novo pedido sem itens"));
  o.SpeedButton66 = ui::pushButton(o.TelaPro, "SpeedButton66", QStringLiteral("Programar  este ped."));
  o.SpeedButton67 = ui::pushButton(o.TelaPro, "SpeedButton67", QStringLiteral("Desfazer program."));
  o.SpeedButton61 = ui::pushButton(o.TelaPro, "SpeedButton61", QStringLiteral("Sair"));
  for (QPushButton* b : {o.SpeedButton57, o.SpeedButton58, o.SpeedButton66, o.SpeedButton67, o.SpeedButton61})
    v->addWidget(b);
  connect(o.SpeedButton57, &QPushButton::clicked, this, [this] { programaNovo(true); });
  connect(o.SpeedButton58, &QPushButton::clicked, this, [this] { programaNovo(false); });
  // Schedules the open order itself, unlike the two buttons above, which create a new one.
  // recusaDataProgramacao returns a text only when the date is refused, and in that case nothing
  // is written.
  connect(o.SpeedButton66, &QPushButton::clicked, this, [this] {
    if (auto r = operacoes::recusaDataProgramacao(m_ops->DatPro->date())) {
      Mensagem(*r);
      m_ops->DatPro->setFocus();
      return;
    }
    try {
      operacoes::programaPedido(dm(), kind(), numero(), m_ops->DatPro->date());
    } catch (const documents::Error& e) {
      Mensagem(e.text());
    }
    // Read again after a failure too, so the grid shows what is stored and not what was attempted.
    listaProgramados();
    m_ops->DatPro->setFocus();
  });
  // Undoes the scheduling of the row under the cursor, which need not be the order open on the
  // page: its number goes along as a separate argument. Without a current row nothing happens.
  connect(o.SpeedButton67, &QPushButton::clicked, this, [this] {
    const QModelIndex i = m_ops->DBGrid5->currentIndex();
    if (!i.isValid()) return;
    const int linha = m_ops->programados->item(i.row(), 0)->text().toInt();
    try {
      if (operacoes::desfazProgramacao(dm(), kind(), numero(), linha))
        Mensagem(QStringLiteral("Programação foi desfeita"));
    } catch (const documents::Error& e) {
      Mensagem(e.text());
    } catch (const db::Error& e) {
      Mensagem(e.text());
    }
    listaProgramados();
  });
  connect(o.SpeedButton61, &QPushButton::clicked, this, [this] {
    m_ops->TelaPro->hide();
    ObsPed->setFocus();
  });

  // commission split
  o.TelRatCom = painel(this, "TelRatCom", QStringLiteral("RATEIO DE COMISSÃO"), v);
  // Column 0 shows the seller and carries the seller's code in its data role; column 1 is the
  // percentage the user edits.
  o.rateio = new QStandardItemModel(0, 2, this);
  o.rateio->setHorizontalHeaderLabels({QStringLiteral("Vendedor"), QStringLiteral("Percentual")});
  o.GridRatCom = ui::tableView(o.TelRatCom, "DBGrid1", o.rateio);
  o.GridRatCom->setMinimumSize(420, 180);
  v->addWidget(o.GridRatCom);
  o.SpeedButton35 = ui::pushButton(o.TelRatCom, "SpeedButton35", QStringLiteral("Sair"));
  o.SpeedButton35->setToolTip(QStringLiteral("Retorna à tela final"));
  v->addWidget(o.SpeedButton35);
  // Leaving this panel is what saves it: the button runs FechaRateioComissao, which can refuse and
  // keep the panel open.
  connect(o.SpeedButton35, &QPushButton::clicked, this, &DocumentoForm::FechaRateioComissao);

  // the status of a customer who is not active
  o.TelCliBlo = painel(this, "TelCliBlo", QStringLiteral("ESTE CLIENTE NÃO ESTÁ ATIVO"), v);
  // After the renaming, a search for Titulo inside this panel no longer finds the label.
  o.TelCliBlo->findChild<QLabel*>(QStringLiteral("Titulo"))->setObjectName(QStringLiteral("LTelCliBlo"));
  // The index of each option is the customer's status value itself: MostraSituacaoCliente selects
  // by it and GravaSituacaoCliente stores it. TrocaClienteClick tests for 1 and 3, so the order
  // must not change.
  o.SitCli = new ui::RadioGroup(QStringLiteral("Situação do cliente"),
                                {QStringLiteral("ATIVADO"), QStringLiteral("DESATIVADO"), QStringLiteral("BLOQUEADO"),
                                 QStringLiteral("EM PONTENCIAL")},
                                o.TelCliBlo, QStringLiteral("SitCli"));
  o.SitCli->setToolTip(QStringLiteral("ESCOLHA A SITUAÇÃO DO  CLIENTE\nDESATIVADO: não aparece na lista de "
                                      "clientes\nBLOQUEADO: avisa ao fazer um pedido ou orçamento"));
  v->addWidget(o.SitCli);
  auto* hs = new QHBoxLayout;
  o.BitBtn3 = ui::pushButton(o.TelCliBlo, "BitBtn3", QStringLiteral("GRAVA"));
  o.SpeedButton81 = ui::pushButton(o.TelCliBlo, "SpeedButton81", QStringLiteral("Cancela"));
  o.SpeedButton81->setToolTip(QStringLiteral("Retorna à tela final"));
  hs->addWidget(o.BitBtn3);
  hs->addWidget(o.SpeedButton81);
  v->addLayout(hs);
  connect(o.BitBtn3, &QPushButton::clicked, this, &DocumentoForm::GravaSituacaoCliente);
  // Leaves the stored status as it is and sends the user back to the number field.
  connect(o.SpeedButton81, &QPushButton::clicked, this, [this] {
    m_ops->TelCliBlo->hide();
    Pedido->setFocus();
  });

  // the customer's history
  o.TelHis = painel(this, "TelHis", QStringLiteral("HISTÓRICO DO CLIENTE"), v);
  o.TelHis->findChild<QLabel*>(QStringLiteral("Titulo"))->setObjectName(QStringLiteral("LTelHis"));
  // The handlers below read these columns by position: 2 is the payment condition, 4 the carrier,
  // 5 the freight and 8 the form of payment. Columns 0 and 4 also carry hidden data, the order's
  // note and the carrier's code. Moving a column means changing those handlers and buscaHistorico
  // together.
  o.historico = new QStandardItemModel(0, 9, this);
  o.historico->setHorizontalHeaderLabels({QStringLiteral("PEDIDO"), QStringLiteral("DATA PEDIDO"),
                                          QStringLiteral("Cond.pgto."), QStringLiteral("ValPed"),
                                          QStringLiteral("TRANSP."), QStringLiteral("FRETE"),
                                          QStringLiteral("DATA ENTREGA"), QStringLiteral("DESCONTO MULT."),
                                          QStringLiteral("FormaPagamento")});
  o.DBGrid4 = ui::tableView(o.TelHis, "DBGrid4", o.historico);
  o.DBGrid4->setEditTriggers(QAbstractItemView::NoEditTriggers);
  o.DBGrid4->setSelectionBehavior(QAbstractItemView::SelectRows);
  o.DBGrid4->setMinimumSize(760, 160);
  v->addWidget(o.DBGrid4);
  o.DBMemo1 = new QPlainTextEdit(o.TelHis);
  o.DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
  o.DBMemo1->setReadOnly(true);
  o.DBMemo1->setMaximumHeight(70);
  v->addWidget(o.DBMemo1);
  auto* ha = new QHBoxLayout;
  ha->addWidget(ui::label(o.TelHis, "LAPes", QStringLiteral("Num.de anos que vc deseja a pesquisa")));
  o.APes = ui::digitsEdit(o.TelHis, "APes", 8);
  ui::setWidthInChars(o.APes, 8);
  ha->addWidget(o.APes);
  o.SpeedButton89 = ui::pushButton(o.TelHis, "SpeedButton89", QStringLiteral("Faz"));
  ha->addWidget(o.SpeedButton89);
  ha->addStretch();
  v->addLayout(ha);
  auto* hb = new QHBoxLayout;
  o.SpeedButton47 = ui::pushButton(o.TelHis, "SpeedButton47", QStringLiteral("Transfere condição de pagamento"));
  o.SpeedButton48 = ui::pushButton(o.TelHis, "SpeedButton48", QStringLiteral("Transfere observação"));
  o.SpeedButton68 = ui::pushButton(o.TelHis, "SpeedButton68", QStringLiteral("Transfere transportadora e frete"));
  o.SpeedButton50 = ui::pushButton(o.TelHis, "SpeedButton50", QStringLiteral("Visualiza o pedido do histórico"));
  o.SpeedButton49 = ui::pushButton(o.TelHis, "SpeedButton49", QStringLiteral("RETORNA"));
  for (QPushButton* b : {o.SpeedButton47, o.SpeedButton48, o.SpeedButton68, o.SpeedButton50, o.SpeedButton49})
    hb->addWidget(b);
  v->addLayout(hb);
  setEscTarget(o.APes, o.DBGrid4);
  o.DBGrid4->installEventFilter(this);  // Esc is "RETORNA"
  // The connection belongs to the selection model that came with this model, so it must be made
  // after the model is set. buscaHistorico only removes and adds rows in the same model, which
  // keeps it valid. The note comes from the data role of column 0, and an empty list clears the
  // memo.
  connect(o.DBGrid4->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& i) {
            m_ops->DBMemo1->setPlainText(
                i.isValid() ? m_ops->historico->item(i.row(), 0)->data(Qt::UserRole + 1).toString() : QString());
          });
  // An empty or unreadable number of years becomes 1, and buscaHistorico writes the value used
  // back into the field. Typing 3 searches with 3; a blank field searches with 1 and then shows 1.
  connect(o.SpeedButton89, &QPushButton::clicked, this, [this] {
    bool ok = false;
    const int n = m_ops->APes->text().trimmed().toInt(&ok);
    m_ops->AnosAtras = ok ? n : 1;
    buscaHistorico();
  });
  // Gives -1 when no row is current, which the transfer buttons take as nothing to do. It is
  // captured by value because the handlers run long after this method has returned.
  const auto linhaHistorico = [this]() -> int {
    const QModelIndex i = m_ops->DBGrid4->currentIndex();
    return i.isValid() ? i.row() : -1;
  };
  // Takes the payment condition and the form of payment together. The condition is shown in two
  // fields, so both are set, and then each value goes to gravaFinal.
  connect(o.SpeedButton47, &QPushButton::clicked, this, [this, linhaHistorico] {
    const int r = linhaHistorico();
    if (r < 0) return;
    const QString cond = m_ops->historico->item(r, 2)->text();
    const QString forma = m_ops->historico->item(r, 8)->text();
    CondicaoPagamento->setEditText(cond);
    CondicaoPagamentoFinal->setEditText(cond);
    ForPag->setEditText(forma);
    gravaFinal(int(CampoFinal::Condicao), cond);
    gravaFinal(int(CampoFinal::FormaPagamento), forma);
  });
  // The text comes from the memo, which follows the current row, so the row is only checked for
  // existence.
  connect(o.SpeedButton48, &QPushButton::clicked, this, [this, linhaHistorico] {
    if (linhaHistorico() < 0) return;
    ObsPed->setPlainText(m_ops->DBMemo1->toPlainText());
    gravaFinal(int(CampoFinal::Observacao), m_ops->DBMemo1->toPlainText());
  });
  // The carrier travels as code and name: the code, kept in the data role of column 4, goes to
  // CodTra and gravaFinal, and the visible name only to the label.
  connect(o.SpeedButton68, &QPushButton::clicked, this, [this, linhaHistorico] {
    const int r = linhaHistorico();
    if (r < 0) return;
    const int tra = m_ops->historico->item(r, 4)->data(Qt::UserRole + 1).toInt();
    const QString frete = m_ops->historico->item(r, 5)->text();
    CodTra->setText(QString::number(tra));
    Frete->setEditText(frete);
    LTra->setText(m_ops->historico->item(r, 4)->text());
    gravaFinal(int(CampoFinal::Transportadora), tra);
    // An empty freight is handed over as a single dot, while the field on the page stays empty.
    gravaFinal(int(CampoFinal::Frete), frete.isEmpty() ? QStringLiteral(".") : frete);
  });
  // The number in the row belongs to the kind whose history was searched, so the kind is chosen
  // here by the same test as in buscaHistorico. With the wrong kind the same number would mean
  // another document.
  connect(o.SpeedButton50, &QPushButton::clicked, this, [this, linhaHistorico] {
    const int r = linhaHistorico();
    if (r < 0) return;
    visualiza(m_d.operacoes.historico ? *m_d.operacoes.historico : kind(), m_ops->historico->item(r, 0)->text().toInt(),
              TipRel->currentIndex(), QStringLiteral("do pedido"));
  });
  // buscaHistorico hid the three pages when it opened the panel, so closing it must show them
  // again, or the form would stay empty.
  connect(o.SpeedButton49, &QPushButton::clicked, this, [this] {
    m_ops->TelHis->hide();
    m_ops->DBMemo1->clear();
    for (QWidget* w : {static_cast<QWidget*>(Pag1), static_cast<QWidget*>(Pag2), static_cast<QWidget*>(Pag3)})
      w->setVisible(true);
    ObsPed->setFocus();
  });

  // Must run before the swipes are connected: it creates DBGrid6, which is one of the grids they
  // attach to.
  montaRanking();

  // swipes on the grids of a touch screen
  ui::ligaSwipe(DbGridMosraProximo, [this](const QString& g) {
    TipCon = tipcon::Nenhuma;
    LerDbGrid004(g);
  });
  ui::ligaSwipe(o.DBGrid6, [this](const QString& g) { LerDbGridRanking(g); });
  ui::ligaSwipe(GridCon, [this](const QString& g) { LerDbGridConsulta(g, GridCon); });
  ui::ligaSwipe(o.GridRatCom, [this](const QString& g) { LerDbGridConsulta(g, m_ops->GridRatCom); });
  ui::ligaSwipe(o.DBGrid4, [this](const QString& g) {
    // Set before the move, so that TipCon does not keep the value of an earlier lookup while the
    // history list is being moved.
    TipCon = tipcon::FormaPagamento;
    LerDbGridConsulta(g, m_ops->DBGrid4);
  });
}

// ---------------------------------------------------------------- swipes

namespace {
// sgiUp means forward, to later rows. Callers first filter with ehSwipe, so a false result there
// means sgiDown.
bool paraFrente(const QString& gesto) { return gesto == QLatin1String("sgiUp"); }
bool ehSwipe(const QString& gesto) { return paraFrente(gesto) || gesto == QLatin1String("sgiDown"); }
}  // namespace

// Moves the grid by 16 for a forward swipe and by 21 for a backward one; other gestures do
// nothing.
void DocumentoForm::LerDbGrid004(const QString& gesto) {
  if (!ehSwipe(gesto)) return;
  ui::andaLinhas(DbGridMosraProximo, paraFrente(gesto), paraFrente(gesto) ? 16 : 21);
}

void DocumentoForm::LerDbGridRanking(const QString& gesto) {
  if (!ehSwipe(gesto)) return;
  // forward it slows down after the eighth row
  const bool frente = paraFrente(gesto);
  // The function gives a value per step: forward, step 8 still gives 10 and step 9 gives 30;
  // backward it is 10 throughout.
  ui::andaLinhas(m_ops->DBGrid6, frente, 16, [frente](int passo) { return frente && passo > 8 ? 30 : 10; });
}

// Shared by three grids, so the grid arrives as an argument. The last argument to andaLinhas is
// passed here only, not in the other two swipe methods.
void DocumentoForm::LerDbGridConsulta(const QString& gesto, QTableView* grade) {
  if (!ehSwipe(gesto)) return;
  // the grid swiped moves its own list, whatever list the pick panel last showed
  ui::andaLinhas(grade, paraFrente(gesto), paraFrente(gesto) ? 13 : 21, [](int) { return 10; }, true);
}

// ---------------------------------------------------------------- the header footer

bool DocumentoForm::pedidoCarregado() const {
  // A document counts as loaded when Cond has left Nova and both the number and the supplier are
  // filled in. The operations on a whole document use this as their gate before calling numero().
  return Cond != cond::Nova && !Pedido->text().trimmed().isEmpty() && !CodigoFornecedor->text().trimmed().isEmpty();
}

// Has two outcomes after a customer is chosen: a document not yet loaded is restarted for that
// customer with nothing written, and a loaded one is changed in the database after a question. The
// early exits leave the document as it was.
void DocumentoForm::TrocaClienteClick() {
  const OperacoesDoTipo& op = m_d.operacoes;
  // The lookup opens positioned on the present customer, and 0 means that none was chosen.
  const int codigo = app::codigoEscolhido(app::abreConsulta(31, {{QStringLiteral("CliPos"), CodCli}}));
  if (codigo == 0) {
    Pedido->setFocus();
    return;
  }
  std::optional<ClienteDoc> c;
  try {
    c = leCliente(dm().main(), codigo);
  } catch (const db::Error& e) {
    Mensagem(e.text());
    return;
  }
  // A code that finds no customer ends the operation silently, with the document unchanged.
  if (!c) return;
  // Where the kind accepts only active customers, status 1 and 3 are refused, DESATIVADO and EM
  // PONTENCIAL in the order of the SitCli options. BLOQUEADO, 2, passes this test.
  if (op.trocaSoAtivos && (c->situacao == 1 || c->situacao == 3)) {
    Mensagem(QStringLiteral("ESTE CLIENTE NÃO ESTÁ ATIVO!!!!"));
    Pedido->setFocus();
    return;
  }
  if (!pedidoCarregado()) {
    // a document begun and not saved is another customer's now: its
    // header starts again from nothing (what was typed for the first
    // customer does not stay half beside the second's proposals)
    novoDocumento();
    Pedido->clear();
    Cond = cond::Nova;
    SenCapa = 0;
    // Assigned after novoDocumento, so the chosen customer is the one that stands once the page
    // has been reset.
    CodCli = codigo;
    setTextoLabel12(rotuloCliente(m_d.rotuloCliente, *c));
    Pedido->setFocus();
    return;
  }
  if (SitPed == sitped::Alterado) {
    // the document on the page is not calculated: it is neither left so
    // nor moved half done
    Mensagem(m_d.textos.naoCalculado);
    Pedido->setFocus();
    return;
  }
  const ui::Answer r = ui::Dialogs::question(op.perguntaTroca, ui::Buttons::YesNoCancel);
  // Cancel and Esc change nothing, however the question is worded
  const bool troca = op.perguntaTrocaInvertida ? r == ui::Answer::No : r == ui::Answer::Yes;
  if (troca) {
    try {
      // One flag decides both whether the stored buyer is replaced and whether the page shows the
      // new contact, so the two cannot disagree.
      const bool comprador = op.compradorDoCliente && !op.trocaMantemComprador;
      operacoes::trocaCliente(dm(), kind(), numero(), codigo, comprador);
      // The page changes only after trocaCliente has returned. If it throws, CodCli and the label
      // still describe the customer on record.
      CodCli = codigo;
      // A kind may have a separate label for documents already read; when that is empty the
      // general one serves.
      setTextoLabel12(rotuloCliente(
          m_d.rotuloClienteLido.isEmpty() ? m_d.rotuloCliente : m_d.rotuloClienteLido, *c));
      if (comprador) Comprador->setText(c->contato);
      Mensagem(op.trocaEfetivada);
    } catch (const documents::Error& e) {
      Mensagem(e.text());
    }
  }
  Pedido->setFocus();
}

void DocumentoForm::AcessaClienteClick() {
  if (CodCli == 0) {
    Mensagem(QStringLiteral("Cliente não existe!! - Voce deve cadastrar pelo menos um cliente"));
    return;
  }
  // The customer goes under two parameter names with the same value.
  app::WindowRegistry::instance().showModal(8, {{QStringLiteral("CodCliTra"), CodCli}, {QStringLiteral("Cod"), CodCli}});
}

// Copies the open document once or several times, asking for a customer before each copy, and ends
// with the last copy on the pages. It needs a loaded and calculated document, because copiaPedido
// works from the stored one by its number.
void DocumentoForm::CopiaPedidoClick() {
  if (!pedidoCarregado()) {
    Mensagem(m_d.textos.nadaParaVisualizar);
    return;
  }
  if (SitPed == sitped::Alterado) {
    Mensagem(m_d.textos.naoCalculado);
    return;
  }
  // Kept once for all the copies: each is made from the document that was open at the start, not
  // from the copy before it.
  const int origem = numero();
  const bool varias = m_d.operacoes.copiaVarias;
  if (varias) {
    // Closing the dialog without a result gives 0 copies, and the test that follows ends the
    // operation.
    const auto lido = app::WindowRegistry::instance().showModal(164, {}, {QStringLiteral("NumCopia")});
    m_ops->NC = lido ? lido->value(QStringLiteral("NumCopia")).toInt() : 0;
  } else {
    m_ops->NC = 1;
  }
  if (m_ops->NC < 1) return;
  int clienteOrigem = CodCli;
  // The customer of the header as it was read takes precedence over CodCli when positioning the
  // lookup.
  if (m_capaLida) clienteOrigem = m_capaLida->cliente;
  // The note comes from the page and is the same for every copy.
  const QString observacao = ObsPed->toPlainText();
  int ultima = 0;
  // Runs once per copy and counts down only after a success. With 3 asked for and the second
  // lookup cancelled, the first copy stays, the loop ends and ultima holds its number.
  while (m_ops->NC >= 1) {
    const auto escolha = app::abreConsulta(31, {{QStringLiteral("CliPos"), clienteOrigem}});
    // no customer chosen (Esc in the lookup): no copy, for one copy as for many
    const int cliente = app::codigoEscolhido(escolha, 0);
    if (cliente == 0) break;
    try {
      // A refused customer ends the whole run, not just this copy; copies already made are kept.
      if (auto r = operacoes::recusaClienteCopia(dm().main(), cliente)) {
        Mensagem(*r);
        break;
      }
      operacoes::OpcoesCopia o;
      o.cliente = cliente;
      o.observacao = observacao;
      o.compradorDoCliente = m_d.operacoes.compradorDoCliente;
      const auto c = operacoes::copiaPedido(dm(), kind(), origem, o);
      ultima = c.pedido;
      PedidoRep->setText(QString::number(c.pedSeqRep));
    } catch (const documents::Error& e) {
      Mensagem(e.text());
      break;
    } catch (const db::Error& e) {
      Mensagem(e.text());
      break;
    }
    --m_ops->NC;
  }
  m_ops->NC = 0;
  // No copy was completed, so the source document stays on the page and no success message
  // appears.
  if (ultima == 0) {
    Pedido->setFocus();
    return;
  }
  // the last copy on the pages, not its number over the source's header
  mostraCopia(ultima);
  Mensagem(QStringLiteral("COPIA DO PEDIDO EFETIVADA!!"));
  Pedido->setFocus();
}

// Shows a finished copy by clearing the pages, putting its number in the field and loading it as
// if it had been asked for. The number goes in after novoDocumento, so the reset cannot wipe it.
// m_naTela is updated only when the load succeeds.
void DocumentoForm::mostraCopia(int copia) {
  Pedido->setFocus();
  novoDocumento();
  Pedido->setText(QString::number(copia));
  botoesDoDocumento();
  if (carregaNumero()) m_naTela = numero();
}

// Deletes in a fixed order: refuse if there is billing, ask, delete, and only then clear the
// pages. A failure before the end leaves the document both stored and on screen.
void DocumentoForm::EliminaPedidoClick() {
  if (!pedidoCarregado()) {
    Mensagem(m_d.textos.nadaParaEliminar);
    return;
  }
  const int pedido = numero();
  QString pergunta;
  try {
    // A document with billing is never offered for deletion; the user must first reverse that
    // cycle.
    if (operacoes::temFaturamento(dm(), kind(), pedido)) {
      Mensagem(QStringLiteral("Pedido com faturamento - Estorne o ciclo - depois elimine"));
      return;
    }
    // The question is built from the stored document, so that it can say what will be lost.
    pergunta = operacoes::perguntaEliminacao(dm(), kind(), pedido);
  } catch (const db::Error& e) {
    // nothing is deleted without knowing what goes with it
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return;
  }
  // No, Cancel and Esc all keep the document.
  if (ui::Dialogs::question(pergunta, ui::Buttons::YesNoCancel) != ui::Answer::Yes) return;
  try {
    operacoes::eliminaPedido(dm(), kind(), pedido);
  } catch (const documents::Error& e) {
    Mensagem(e.text());
    return;
  }
  // The marked number must not go on pointing to a document that no longer exists.
  if (m_marcado == pedido) m_marcado = 0;
  Mensagem(m_d.textos.eliminado);
  VaiParaCapa();
  // Any pending calculation went with the document, so the state is reset before the focus moves
  // and other handlers test it.
  SitPed = sitped::EmDia;
  Pedido->setFocus();
  // nothing of the deleted document stays on the pages (the fields left as
  // they were while the focus moved): the number field starts a new one,
  // also when the focus reaches it only as the window is active again
  Pedido->clear();
  Cond = cond::Nova;
  SenCapa = 0;
  novoDocumento();
  // Called directly, because the number field may already have the focus and then no new enter
  // event would arrive.
  PedidoEnter();
}

// Has its own check instead of pedidoCarregado: the supplier code must be a number other than 0,
// so text that is not a number also fails, and Cond is not considered.
void DocumentoForm::CicloPedidoClick() {
  if (CodigoFornecedor->text().trimmed().toInt() == 0 || Pedido->text().trimmed().isEmpty()) {
    Mensagem(1, QStringLiteral(" VC DEVE BUSACAR O PEDIDO PARA A CONSULTA"));
    Pedido->setFocus();
    return;
  }
  app::WindowRegistry::instance().showModal(83, {{QStringLiteral("Pedido"), numero()}});
}

// A kind with the sent-status choice shows the change there; the others
// reload the document, whose status label then says it.
void DocumentoForm::mostraCancelamento(int bordero) {
  if (m_d.operacoes.statusEnvio) {
    StatusPed->setItemIndex(bordero);
  } else {
    Cond = cond::Lida;
    CarregaPedido();
  }
  Pedido->setFocus();
}

// Opens the panel with the recorded cancellation, so it serves both to cancel and to view or undo.
// Nothing is shown if the reading fails.
void DocumentoForm::AbrePainelCancelamento() {
  if (!pedidoCarregado()) {
    Mensagem(m_d.textos.nadaParaVisualizar);
    return;
  }
  PaineisOperacoes& o = *m_ops;
  operacoes::Cancelamento c;
  try {
    c = operacoes::leCancelamento(dm(), kind(), numero());
  } catch (const db::Error& e) {
    Mensagem(e.text());
    return;
  }
  // -1 leaves no option selected for a document that is not cancelled. The date comes from
  // leCancelamento in both cases.
  o.QUEM->setItemIndex(c.cancelado ? c.quem : -1);
  o.CanObs->setText(c.cancelado ? c.motivo : QString());
  o.DataCanPed->setDate(c.data);
  mostraPainel(o.TelCan);
  o.DataCanPed->setFocus();
}

// ---------------------------------------------------------------- scheduling

void DocumentoForm::AbreProgramacao() {
  PaineisOperacoes& o = *m_ops;
  // Starts from the order's present note each time the panel opens, replacing what was typed there
  // before. Edits made here go only to the new orders.
  o.ObsPedPro->setPlainText(ObsPed->toPlainText());
  // A valid date from an earlier opening is kept, which helps when several orders are scheduled in
  // a row.
  if (!o.DatPro->date().isValid()) o.DatPro->setDate(QDate::currentDate());
  listaProgramados();
  // Opens slightly above Tela1 but not beyond the top edge: with Tela1 at y 3 the result would be
  // -2, and it becomes 0.
  mostraPainel(o.TelaPro, Tela1->x(), std::max(0, Tela1->y() - 5));
  o.ObsPedPro->setFocus();
}

// Rebuilds the grid from the database. It is emptied first, so after a reading error it shows no
// rows rather than old ones that could be undone by mistake.
void DocumentoForm::listaProgramados() {
  QStandardItemModel* m = m_ops->programados;
  m->removeRows(0, m->rowCount());
  try {
    for (const auto& p : operacoes::listaProgramados(dm(), kind(), numero()))
      m->appendRow({new QStandardItem(QString::number(p.pedido)), new QStandardItem(br(p.data))});
  } catch (const db::Error& e) {
    Mensagem(e.text());
  }
  // The cursor goes to the last row, so the undo button acts on that one unless the user picks
  // another.
  if (m->rowCount() > 0) m_ops->DBGrid5->setCurrentIndex(m->index(m->rowCount() - 1, 0));
}

// Creates a new scheduled order as a copy of the open one, with or without its items. It goes
// through copiaPedido like CopiaPedidoClick, but marks the copy as scheduled and sets no customer
// in the options. The open order stays on the page.
void DocumentoForm::programaNovo(bool comItens) {
  PaineisOperacoes& o = *m_ops;
  if (!pedidoCarregado()) {
    Mensagem(m_d.textos.nadaParaVisualizar);
    return;
  }
  if (SitPed == sitped::Alterado) {
    Mensagem(m_d.textos.naoCalculado);
    return;
  }
  // Checked before copying, so a refused date does not leave a new order behind.
  if (auto r = operacoes::recusaDataProgramacao(o.DatPro->date())) {
    Mensagem(*r);
    o.DatPro->setFocus();
    return;
  }
  try {
    operacoes::OpcoesCopia c;
    c.observacao = o.ObsPedPro->toPlainText();
    c.comItens = comItens;
    c.programada = true;
    c.dataProgramacao = o.DatPro->date();
    operacoes::copiaPedido(dm(), kind(), numero(), c);
  } catch (const documents::Error& e) {
    Mensagem(e.text());
  } catch (const db::Error& e) {
    Mensagem(e.text());
  }
  listaProgramados();
  o.DatPro->setFocus();
}

// ---------------------------------------------------------------- commission split

void DocumentoForm::AbreRateioComissao() {
  PaineisOperacoes& o = *m_ops;
  if (numero() == 0 || Cond == cond::Nova) {
    Mensagem(m_d.textos.nadaParaVisualizar);
    return;
  }
  // Read into a local list first: if it fails, the panel does not open and its model is untouched.
  QVector<operacoes::Rateio> linhas;
  try {
    linhas = operacoes::leRateio(dm(), numero());
  } catch (const db::Error& e) {
    Mensagem(e.text());
    return;
  }
  o.rateio->removeRows(0, o.rateio->rowCount());
  for (const auto& l : linhas) {
    auto* nome = new QStandardItem(l.rotulo);
    nome->setEditable(false);
    // The seller's code is kept out of sight here, because FechaRateioComissao has to send it back
    // and the visible label is only text.
    nome->setData(l.vendedor, Qt::UserRole + 1);
    auto* p = new QStandardItem(core::formatFloat(QStringLiteral("##0.000"), core::Money::fromDouble(l.percentual)));
    o.rateio->appendRow({nome, p});
  }
  o.GridRatCom->resizeColumnsToContents();
  // The panel opens 20 pixels to the right of the PerComRep field, level with its top. The
  // position is converted to the form's coordinates because the field lies inside other widgets.
  mostraPainel(o.TelRatCom, PerComRep->mapTo(this, QPoint(0, 0)).x() + 20, PerComRep->mapTo(this, QPoint(0, 0)).y());
  o.GridRatCom->setFocus();
  if (o.rateio->rowCount() > 0) o.GridRatCom->setCurrentIndex(o.rateio->index(0, 1));
}

// Validates every row before writing, then saves the split in one call. One percentage that cannot
// be read stops everything, so the stored split is never replaced by part of what is on screen.
void DocumentoForm::FechaRateioComissao() {
  PaineisOperacoes& o = *m_ops;
  QVector<operacoes::Rateio> linhas;
  for (int r = 0; r < o.rateio->rowCount(); ++r) {
    operacoes::Rateio l;
    l.vendedor = o.rateio->item(r, 0)->data(Qt::UserRole + 1).toInt();
    l.rotulo = o.rateio->item(r, 0)->text();
    // The cell is free text, so it may hold something that is not a number; the message names the
    // seller of that row.
    const auto p = core::parseBrMoney(o.rateio->item(r, 1)->text(), false);
    if (!p) {
      Mensagem(QStringLiteral("Percentual inválido para ") + l.rotulo);
      return;
    }
    l.percentual = p->toDouble();
    linhas << l;
  }
  try {
    operacoes::gravaRateio(dm(), numero(), linhas);
  } catch (const documents::Error& e) {
    // the panel stays open for the shares to be corrected
    Mensagem(e.text());
    return;
  }
  o.TelRatCom->hide();
  ObsPed->setFocus();
}

// ---------------------------------------------------------------- customer status

void DocumentoForm::MostraSituacaoCliente() {
  PaineisOperacoes& o = *m_ops;
  std::optional<ClienteDoc> c;
  try {
    // A reading error is not reported: c stays empty, no status is selected, and
    // GravaSituacaoCliente then insists on a choice before it writes.
    c = leCliente(dm().main(), CodCli);
  } catch (const db::Error&) {
  }
  o.SitCli->setItemIndex(c ? c->situacao : -1);
  mostraPainel(o.TelCliBlo, 1, 1);
  // shown while the number field is being left: the focus goes there after
  QTimer::singleShot(0, o.BitBtn3, [b = o.BitBtn3] { b->setFocus(); });
}

// Stores the chosen status and uses it to decide where the user goes next.
void DocumentoForm::GravaSituacaoCliente() {
  PaineisOperacoes& o = *m_ops;
  const int situacao = o.SitCli->itemIndex();
  if (situacao < 0) {
    Mensagem(QStringLiteral("ESCOLHA A SITUAÇÃO DO  CLIENTE"));
    return;
  }
  try {
    operacoes::gravaSituacaoCliente(dm().main(), CodCli, situacao);
  } catch (const documents::Error& e) {
    Mensagem(e.text());
    return;
  }
  // Only status 0, ATIVADO, lets the entry go on to the order date. With the others the user
  // returns to the number field.
  if (situacao != 0) {
    Pedido->setFocus();
    return;
  }
  o.TelCliBlo->hide();
  DataPedido->setFocus();
}

// ---------------------------------------------------------------- history

void DocumentoForm::AbreHistorico() {
  // The search is made for the customer together with the representative, so a document number
  // alone is not enough.
  if (numero() == 0 || CodRep == 0) {
    Mensagem(m_d.textos.nadaParaVisualizar);
    return;
  }
  buscaHistorico();
}

// Does the search for both AbreHistorico and the button that changes the number of years, so it
// can run with the panel already open. It hides the pages and fills the grid; the panel's RETORNA
// button shows the pages again.
void DocumentoForm::buscaHistorico() {
  PaineisOperacoes& o = *m_ops;
  o.APes->setText(QString::number(o.AnosAtras));
  // From here the document counts as changed, so TrocaClienteClick, CopiaPedidoClick and
  // programaNovo refuse to work until SitPed leaves this state.
  SitPed = sitped::Alterado;
  for (QWidget* w : {static_cast<QWidget*>(Pag1), static_cast<QWidget*>(Pag2), static_cast<QWidget*>(Pag3)})
    w->setVisible(false);
  o.historico->removeRows(0, o.historico->rowCount());
  try {
    // another kind's documents: the number of this one is not theirs to leave out
    const documents::DocumentKind& k = m_d.operacoes.historico ? *m_d.operacoes.historico : kind();
    // Compares the objects themselves, not their contents. When the kind has no separate history,
    // k is kind() and the open document's number is passed.
    const int proprio = &k == &kind() ? numero() : 0;
    for (const auto& h : operacoes::historico(dm(), k, proprio, CodCli, CodRep, o.AnosAtras)) {
      auto* pedido = new QStandardItem(QString::number(h.pedido));
      // Hidden data for the handlers made in montaOperacoes: the note feeds the memo, and the
      // carrier's code below is what the transfer button sends.
      pedido->setData(h.observacao, Qt::UserRole + 1);
      auto* tra = new QStandardItem(h.transportadora);
      tra->setData(h.codTra, Qt::UserRole + 1);
      o.historico->appendRow(
          {pedido, new QStandardItem(br(h.dataPedido)), new QStandardItem(h.condicao),
           new QStandardItem(h.valor ? core::formatFloat(QStringLiteral("#,###,##0.00"), *h.valor) : QString()), tra,
           new QStandardItem(h.frete), new QStandardItem(h.dataEntrega), new QStandardItem(h.desMul),
           new QStandardItem(h.formaPagamento)});
    }
  } catch (const db::Error& e) {
    Mensagem(e.text());
  }
  // Shown even when the search failed or found nothing: the pages are hidden by now, and the panel
  // holds the button that brings them back.
  mostraPainel(o.TelHis);
  o.DBGrid4->setFocus();
  // Making the first row current also fills the memo, through the row-change connection.
  if (o.historico->rowCount() > 0) o.DBGrid4->setCurrentIndex(o.historico->index(0, 0));
}

// ---------------------------------------------------------------- best sellers and launches

void DocumentoForm::montaRanking() {
  PaineisOperacoes& o = *m_ops;
  QVBoxLayout* v = nullptr;
  // Both lists come from the same builder and differ in titles, object names and the members they
  // are stored in.
  montaListaVendas(false);
  montaListaVendas(true);
  // the rows an import still has to bring, beside the all-items discount button
  o.TelaLanTam = painel(this, "TelaLanTam", QStringLiteral("A IMPORTAR"), v);
  o.aImportar = new QStandardItemModel(0, 2, this);
  o.aImportar->setHorizontalHeaderLabels({QStringLiteral("Produto"), QStringLiteral("QtdImp")});
  o.DBGrid7 = ui::tableView(o.TelaLanTam, "DBGrid7", o.aImportar);
  o.DBGrid7->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Only a reminder of what is left: it never takes the focus, so typing on the page goes on
  // undisturbed.
  o.DBGrid7->setFocusPolicy(Qt::NoFocus);
  o.DBGrid7->setMinimumSize(220, 120);
  v->addWidget(o.DBGrid7);

  // group prices
  o.TelPreGru = painel(this, "TelPreGru", QStringLiteral("PREÇO GRUPO"), v);
  o.Label75 = ui::label(o.TelPreGru, "Label75", QString());
  v->addWidget(o.Label75);
  // UsaPrecoGrupo reads the exact price from the data role of column 3, so that column must stay
  // where it is.
  o.precosGrupo = new QStandardItemModel(0, 6, this);
  o.precosGrupo->setHorizontalHeaderLabels({QStringLiteral("CodCli"), QStringLiteral("NomCli"),
                                            QStringLiteral("PreUni (s/ipi)"), QStringLiteral("Preço"),
                                            QStringLiteral("Pedido"), QStringLiteral("DataPedido")});
  o.GridPreGru = ui::tableView(o.TelPreGru, "DBGrid9", o.precosGrupo);
  o.GridPreGru->setEditTriggers(QAbstractItemView::NoEditTriggers);
  o.GridPreGru->setSelectionBehavior(QAbstractItemView::SelectRows);
  o.GridPreGru->setMinimumSize(640, 180);
  v->addWidget(o.GridPreGru);
  auto* hp = new QHBoxLayout;
  o.UsaPreGru = ui::pushButton(o.TelPreGru, "UsaPreGru", QStringLiteral("Usa este preço"));
  o.SaiPreGru = ui::pushButton(o.TelPreGru, "SaiPreGru", QStringLiteral("Sair"));
  hp->addWidget(o.UsaPreGru);
  hp->addWidget(o.SaiPreGru);
  v->addLayout(hp);
  connect(o.UsaPreGru, &QPushButton::clicked, this, &DocumentoForm::UsaPrecoGrupo);
  // Activating a row, by Enter or a double click depending on the platform, does the same as the
  // button.
  connect(o.GridPreGru, &QTableView::activated, this, &DocumentoForm::UsaPrecoGrupo);
  connect(o.SaiPreGru, &QPushButton::clicked, this, [this] { m_ops->TelPreGru->hide(); });

  // entry by colour and by reference
  o.TelLanCor = painel(this, "TelLanCor", QStringLiteral("QUANTIDADE POR CÔR"), v);
  // The first two columns are filled as read-only by MontaLancamentoPorCor; the quantity is the
  // only one the user types.
  o.lanCor = new QStandardItemModel(0, 3, this);
  o.lanCor->setHorizontalHeaderLabels({QStringLiteral("It."), QStringLiteral("REFERENCIA"), QStringLiteral("QTD")});
  o.DBGrid2 = ui::tableView(o.TelLanCor, "DBGrid2", o.lanCor);
  o.DBGrid2->setMinimumSize(360, 200);
  v->addWidget(o.DBGrid2);
  o.SpeedButton36 = ui::pushButton(o.TelLanCor, "SpeedButton36", QStringLiteral("Sair"));
  v->addWidget(o.SpeedButton36);
  connect(o.SpeedButton36, &QPushButton::clicked, this, &DocumentoForm::SaiLancamentoPorCor);
}

// The panel of one of the two lists: best sellers (TelRan) or launches
// (TelLan), each with its own grid, filter box and buttons.
void DocumentoForm::montaListaVendas(bool lancamentos) {
  PaineisOperacoes& o = *m_ops;
  QVBoxLayout* v = nullptr;
  QFrame* p = lancamentos ? painel(this, "TelLan", QStringLiteral("LANÇAMENTOS"), v)
                          : painel(this, "TelRan", QStringLiteral("Produtos mais vendidos nos últimos 6 meses"), v);
  v->addWidget(ui::label(p, lancamentos ? "LLan1" : "LRan1",
                         QStringLiteral("Coloque a  quantidade  no campo QTDIMP  para importar para os pedidos")));
  // The columns are used by position throughout the import: 0 is the product code and carries the
  // row's state in its data role, 2 is the quantity typed, and 4 is the date, where "." and "*"
  // are marks instead of dates.
  auto* modelo = new QStandardItemModel(0, 6, this);
  modelo->setHorizontalHeaderLabels({QStringLiteral("Produto"), QStringLiteral("Qtd"), QStringLiteral("QtdImp"),
                                     QStringLiteral("Descricao"), QStringLiteral("Data"), QStringLiteral("Preco")});
  QTableView* grade = ui::tableView(p, lancamentos ? "DBGrid10" : "DBGrid6", modelo);
  grade->setMinimumSize(700, 260);
  // the quantity to import is typed in its cell: a key, a double click or
  // F2 opens it, wherever on the row the cursor was put
  grade->setSelectionBehavior(QAbstractItemView::SelectItems);
  grade->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                         QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
  grade->setItemDelegateForColumn(2, new QuantidadeImportar(grade));
  // Wherever the user clicks, the cursor ends up in the quantity of that row. The move waits for
  // the event loop, so that the current cell is not changed while the view is still handling the
  // first change. The position is read again then, because it may have moved in the meantime.
  connect(grade->selectionModel(), &QItemSelectionModel::currentChanged, grade,
          [grade, modelo](const QModelIndex& agora) {
            if (agora.isValid() && agora.column() != 2)
              QTimer::singleShot(0, grade, [grade, modelo] {
                const QModelIndex i = grade->currentIndex();
                if (i.isValid() && i.column() != 2) grade->setCurrentIndex(modelo->index(i.row(), 2));
              });
          });
  v->addWidget(grade);
  v->addWidget(ui::label(p, lancamentos ? "LLan2" : "LRan2",
                         QStringLiteral("Em verde indica que o item ja foi lançado no pedido")));
  if (!lancamentos)
    v->addWidget(ui::label(p, "LRan3",
                           QStringLiteral("Em vermlho sigifica que o produto não existe no cadastro de produtos e nao "
                                          "serão importados")));
  v->addWidget(ui::label(p, lancamentos ? "LLan4" : "LRan4",
                         QStringLiteral("Clique em IMPORTAR PARA O PEDIDO - Serão importados os QTDIMP diferente de zero")));
  QCheckBox* mostra = ui::checkBox(p, lancamentos ? "CheckBox1" : "Mostra",
                                   QStringLiteral("Mostrar sómente os protudos que comprou"));
  v->addWidget(mostra);
  auto* h = new QHBoxLayout;
  QPushButton* importa = ui::pushButton(p, lancamentos ? "SpeedButton85" : "SpeedButton70",
                                        QStringLiteral("IMPORTAR PARA O PEDIDO"));
  QPushButton* cancela = ui::pushButton(p, lancamentos ? "SpeedButton84" : "SpeedButton72", QStringLiteral("CANCELA"));
  QPushButton* cima = ui::pushButton(p, lancamentos ? "SpeedButton86" : "ParaCima", QStringLiteral("▲"));
  QPushButton* baixo = ui::pushButton(p, lancamentos ? "SpeedButton87" : "ParaBaixo", QStringLiteral("▼"));
  for (QPushButton* b : {importa, cancela, cima, baixo}) h->addWidget(b);
  v->addLayout(h);
  connect(importa, &QPushButton::clicked, this, [this, lancamentos] { ImportaRanking(lancamentos); });
  // Only hides the panel. The quantities stay in the model, and MontaRanking offers to keep them
  // when the list is opened again for the same document.
  connect(cancela, &QPushButton::clicked, this, [this, p] {
    p->hide();
    COD_DA_FABRICA->setFocus();
  });
  // Moves one row up or down, skipping the rows hidden by the filter. From row 5 going up with 4
  // and 3 hidden it lands on 2. If no visible row is left in that direction the cursor stays where
  // it was.
  const auto anda = [grade, modelo](int passo) {
    int r = grade->currentIndex().row() + passo;
    while (r >= 0 && r < modelo->rowCount() && grade->isRowHidden(r)) r += passo;
    if (r >= 0 && r < modelo->rowCount()) grade->setCurrentIndex(modelo->index(r, 2));
    grade->setFocus();  // what is typed next goes into the row's quantity
  };
  // The arrows must not take the focus, or a click would pull it away from the grid in mid-entry.
  for (QPushButton* b : {cima, baixo}) b->setFocusPolicy(Qt::NoFocus);
  connect(cima, &QPushButton::clicked, this, [anda] { anda(-1); });
  connect(baixo, &QPushButton::clicked, this, [anda] { anda(1); });
  connect(mostra, &QCheckBox::toggled, this, [this, lancamentos] { filtraRanking(lancamentos); });
  // The widgets are kept under separate members for each list; listaVendas later picks the
  // matching set by the same flag.
  if (lancamentos) {
    o.TelLan = p;
    o.DBGrid10 = grade;
    o.lancamentos = modelo;
    o.CheckBox1 = mostra;
    o.SpeedButton85 = importa;
    o.SpeedButton84 = cancela;
    o.SpeedButton86 = cima;
    o.SpeedButton87 = baixo;
  } else {
    o.TelRan = p;
    o.DBGrid6 = grade;
    o.ranking = modelo;
    o.Mostra = mostra;
    o.SpeedButton70 = importa;
    o.SpeedButton72 = cancela;
    o.ParaCima = cima;
    o.ParaBaixo = baixo;
  }
}

// Turns the grid into plain rows of item, reference and quantity. A blank or unreadable quantity
// counts as 0 and the row is still included.
QVector<porcor::LinhaCor> linhasLanCor(QStandardItemModel* m) {
  QVector<porcor::LinhaCor> out;
  for (int r = 0; r < m->rowCount(); ++r)
    out.push_back({m->item(r, 0)->text().toInt(), m->item(r, 1)->text(), m->item(r, 2)->text().trimmed().toInt()});
  return out;
}

// Opens the grid with one row per colour or reference of the product on the page. It needs a
// product already chosen, and does nothing without one.
void DocumentoForm::MontaLancamentoPorCor() {
  PaineisOperacoes& o = *m_ops;
  if (!m_produto) return;
  QStringList cores;
  try {
    cores = registry::catalogo::coresProduto(dm().trans(), m_produto->chave);
  } catch (const db::Error& e) {
    Mensagem(e.text());
    return;
  }
  o.lanCor->removeRows(0, o.lanCor->rowCount());
  // Position 34 of ParEmp, when it is 1, changes how porcor::linhas builds the rows from the
  // colours.
  for (const auto& l : porcor::linhas(cores, documents::settingAt(ParEmp, 34) == QLatin1Char('1'))) {
    auto* it = new QStandardItem(QString::number(l.item));
    auto* ref = new QStandardItem(l.referencia);
    it->setEditable(false);
    ref->setEditable(false);
    // Each quantity starts at 0, so only the rows the user fills in count.
    o.lanCor->appendRow({it, ref, new QStandardItem(QStringLiteral("0"))});
  }
  // Tells the rest of the entry that the quantities are in this grid. It stays set until
  // SaiLancamentoPorCor or GravaItensPorReferencia clears it, and SomaQuantidadesReferencias does
  // nothing without it.
  o.LanPorCor = true;
  const QPoint p = COD_DA_FABRICA->mapTo(this, QPoint(50, 0));
  mostraPainel(o.TelLanCor, p.x(), p.y());
  o.DBGrid2->setFocus();
  if (o.lanCor->rowCount() > 0) o.DBGrid2->setCurrentIndex(o.lanCor->index(0, 2));
}

// Closing the grid depends on lanPorRef. With 2 everything becomes a single item that is saved at
// once; otherwise the page receives the total and waits for the price.
void DocumentoForm::SaiLancamentoPorCor() {
  PaineisOperacoes& o = *m_ops;
  o.TelLanCor->hide();
  if (!m_produto) return;
  if (m_produto->lanPorRef != 2) {
    // LanPorCor remains set on this path, because the rows are still needed when the items are
    // written by GravaItensPorReferencia.
    SomaQuantidadesReferencias();
    ValDig->setFocus();
    return;
  }
  const auto p = porcor::lancamentoPorCor(m_produto->descricao, linhasLanCor(o.lanCor));
  o.LanPorCor = false;
  // No quantity was typed, so no item is created and the user is back at the product code.
  if (p.total == 0) {
    COD_DA_FABRICA->setFocus();
    return;
  }
  // The description and total go into the page's own fields, and GravaItemClick then saves them as
  // if they had been typed.
  DesP->setText(p.descricao);
  T[0]->setText(QString::number(p.total));
  GravaItemClick();
}

// Puts the sum of the grid in the first quantity field: rows with 3, 0 and 5 give 8. The tests at
// the start let it be called at any moment, even before the panels exist or for a product that is
// not entered this way.
void DocumentoForm::SomaQuantidadesReferencias() {
  if (!m_ops || !m_ops->LanPorCor || !m_produto || (m_produto->lanPorRef != 2 && m_produto->lanPorRef != 3)) return;
  int soma = 0;
  for (const auto& l : linhasLanCor(m_ops->lanCor)) soma += l.qtd;
  T[0]->setText(QString::number(soma));
}

// Writes the rows of the colour grid as items and returns whether it worked. On failure the flag
// and the grid stay as they were, so the user can correct and try again; on success the page is
// made ready for the next product.
bool DocumentoForm::GravaItensPorReferencia() {
  PaineisOperacoes& o = *m_ops;
  try {
    porcor::gravaItensPorReferencia(dm(), kind(), numero(), itemDaTela(), CorP->text(), linhasLanCor(o.lanCor),
                                    {IncItens->isChecked(), SI->isChecked(), SB->isChecked()});
  } catch (const documents::Error& e) {
    Mensagem(e.text());
    return false;
  }
  o.LanPorCor = false;
  // Items have changed, so the document counts as not calculated. This is set before the
  // recalculation below, which runs only when position 66 of Par is S.
  SitPed = sitped::Alterado;
  Cond = cond::CapaGravada;
  if (documents::settingAt(Par, 66) == QLatin1Char('S')) CalculaTotaisPedido(true);
  COD_DA_FABRICA->setFocus();
  MostraItensPedido();
  // When an import is under way, saving this product is what brings the next one to the page.
  // Otherwise the call returns at once.
  ContinuaImportacao();
  return true;
}

// Lists the prices practised with other customers of the same group for the product code on the
// page. Each obstacle, no code, a reading error or a customer without a group, gives its message
// or error and leaves the panel closed.
void DocumentoForm::MostraPrecosGrupo() {
  PaineisOperacoes& o = *m_ops;
  const QString codigo = COD_DA_FABRICA->text().trimmed();
  if (codigo.isEmpty()) {
    Mensagem(QStringLiteral("ESCOLHA O PRODUTO QUE DESEJA LANÇAR"));
    COD_DA_FABRICA->setFocus();
    return;
  }
  ranking::Grupo g;
  try {
    g = ranking::precosGrupo(dm(), kind(), numero(), CodCli, CodRep, codigo);
  } catch (const db::Error& e) {
    Mensagem(e.text());
    return;
  }
  if (!g.temGrupo) {
    Mensagem(QStringLiteral("CLIENTE NÃO POSSUI GRUPO"));
    return;
  }
  o.Label75->setText(QStringLiteral("Preço praticado com clientes do grupo: ") + g.descricao);
  o.precosGrupo->removeRows(0, o.precosGrupo->rowCount());
  for (const auto& l : g.linhas) {
    auto* valDig = new QStandardItem(core::formatFloat(QStringLiteral("###,##0.00"), l.valDig));
    // The raw amount goes with the cell, so UsaPrecoGrupo does not have to parse the formatted
    // text.
    valDig->setData(QVariant::fromValue(l.valDig.raw()), Qt::UserRole + 1);
    o.precosGrupo->appendRow({new QStandardItem(QString::number(l.cliente)), new QStandardItem(l.nome),
                              new QStandardItem(core::formatFloat(QStringLiteral("###,##0.00"), l.preUni)), valDig,
                              new QStandardItem(l.pedido ? QString::number(l.pedido) : QString()),
                              new QStandardItem(br(l.data))});
  }
  mostraPainel(o.TelPreGru, 30, 0);
  o.GridPreGru->setFocus();
  if (o.precosGrupo->rowCount() > 0) o.GridPreGru->setCurrentIndex(o.precosGrupo->index(0, 0));
}

// Copies the price of the current row to the page and leaves the focus in the price field, where
// the user can still change it. Nothing is saved here.
void DocumentoForm::UsaPrecoGrupo() {
  PaineisOperacoes& o = *m_ops;
  const QModelIndex i = o.GridPreGru->currentIndex();
  if (!i.isValid()) return;
  const auto v = core::Money::fromRaw(o.precosGrupo->item(i.row(), 3)->data(Qt::UserRole + 1).toLongLong());
  LPreco->setText(core::formatFloat(QStringLiteral("R$ ###,##0.00"), v));
  ValDig->setText(core::formatFloat(QStringLiteral("###,##0.00"), v));
  o.TelPreGru->hide();
  ValDig->setFocus();
}

namespace {

// One of the two lists with its panel, grid and filter box.
struct ListaVendas {
  QFrame* painel;
  QTableView* grade;
  QStandardItemModel* modelo;
  QCheckBox* mostra;
  // A reference to the member in PaineisOperacoes, so assigning it records the document number
  // there even through a const ListaVendas. The struct must not outlive that object.
  int& pedido;
};
ListaVendas listaVendas(PaineisOperacoes& o, bool lancamentos) {
  if (lancamentos) return {o.TelLan, o.DBGrid10, o.lancamentos, o.CheckBox1, o.lancamentosPedido};
  return {o.TelRan, o.DBGrid6, o.ranking, o.Mostra, o.rankingPedido};
}

// The row's state: "1" is a product that is not in the catalogue and "9" one already handled by
// the import.
QString selDaLinha(QStandardItemModel* m, int r) { return m->item(r, 0)->data(Qt::UserRole + 1).toString(); }
// A blank or unreadable cell gives 0, which the import treats as nothing to bring.
int qtdImpDaLinha(QStandardItemModel* m, int r) { return m->item(r, 2)->text().trimmed().toInt(); }
// A row the import has still to bring: a quantity typed, not imported yet,
// not in the document already.
bool aImportar(QStandardItemModel* m, int r) {
  return qtdImpDaLinha(m, r) != 0 && selDaLinha(m, r) != QLatin1String("9") &&
         m->item(r, 4)->text() != QLatin1String("*");
}
// The state "9" makes aImportar false for this row, so the import cannot pick it twice; the green
// tells the user the same.
void marcaImportada(QStandardItemModel* m, int r) {
  m->item(r, 0)->setData(QStringLiteral("9"), Qt::UserRole + 1);
  for (int c = 0; c < m->columnCount(); ++c) m->item(r, c)->setForeground(QColor(0, 128, 0));
}

}  // namespace

void DocumentoForm::filtraRanking(bool lancamentos) {
  const ListaVendas l = listaVendas(*m_ops, lancamentos);
  // checked: only what this customer bought in the period and is not in the document yet
  for (int r = 0; r < l.modelo->rowCount(); ++r) {
    const QString data = l.modelo->item(r, 4)->text();
    // Hiding is only a matter of display: the loops of the import go through the model and also
    // see rows the filter has hidden.
    l.grade->setRowHidden(r, l.mostra->isChecked() && (data == QLatin1String(".") || data == QLatin1String("*")));
  }
}

// Opens one of the two lists. A list already built for this same document can be kept with its
// typed quantities; otherwise it is read again and the rows are replaced.
void DocumentoForm::MontaRanking(bool lancamentos) {
  const ListaVendas l = listaVendas(*m_ops, lancamentos);
  if (numero() == 0 || CodRep == 0) {
    Mensagem(m_d.textos.gravarCapa);
    return;
  }
  const auto mostraLista = [&] {
    // Unchecking the box triggers the filter only if it was checked, so the filter is also applied
    // explicitly to show new rows correctly.
    l.mostra->setChecked(false);
    filtraRanking(lancamentos);
    mostraPainel(l.painel, Pedido->mapTo(this, QPoint(0, 0)).x(), 0);
    l.grade->setFocus();
    // The cursor starts at the end of the list, where the best sellers are, in the quantity
    // column.
    if (l.modelo->rowCount() > 0) l.grade->setCurrentIndex(l.modelo->index(l.modelo->rowCount() - 1, 2));
  };
  // l.pedido tells which document the rows were read for, so another document's list is never
  // offered.
  if (l.pedido == numero() && l.modelo->rowCount() > 0) {
    const auto r = ui::Dialogs::question(QStringLiteral("Ja Existe pesquisa - deseja manter?"), ui::Buttons::YesNoCancel);
    if (r == ui::Answer::Cancel) return;
    // Answering No goes on to the new search, and quantities typed in the old list are lost.
    if (r == ui::Answer::Yes) {
      mostraLista();
      return;
    }
  }
  QVector<ranking::Linha> linhas;
  try {
    linhas = ranking::monta(dm(), kind(), numero(), CodCli, CodRep, lancamentos, QDate::currentDate(),
                            m_d.preco.rankingSoAtivos);
  } catch (const db::Error& e) {
    Mensagem(e.text());
    return;
  }
  // Recorded only after the search has succeeded: a failed one leaves the old rows together with
  // the number they belong to.
  l.pedido = numero();
  l.modelo->removeRows(0, l.modelo->rowCount());
  for (const auto& x : linhas) {
    QList<QStandardItem*> c{new QStandardItem(x.produto),
                            new QStandardItem(QString::number(x.qtd)),
                            new QStandardItem(QString::number(x.qtdImp)),
                            new QStandardItem(x.descricao),
                            new QStandardItem(x.data),
                            new QStandardItem(core::formatFloat(QStringLiteral("##,###,##0.00"), x.preco))};
    for (int i = 0; i < c.size(); ++i) c[i]->setEditable(i == 2);
    c[0]->setData(x.sel, Qt::UserRole + 1);
    // Red has priority: a product missing from the catalogue stays red even if its date column has
    // the mark for items already in the document.
    const QColor cor = x.sel == QLatin1String("1") ? QColor(Qt::red)
                       : x.data == QLatin1String("*") ? QColor(0, 128, 0)
                                                      : QColor();
    if (cor.isValid())
      for (QStandardItem* i : c) i->setForeground(cor);
    l.modelo->appendRow(c);
  }
  mostraLista();
}

// Puts the product of a list row on the page. The code is looked up first, so an unknown one, or a
// reading error, returns false without touching the page; what to tell the user is left to the
// caller.
bool DocumentoForm::produtoDaLinhaNaPagina(QStandardItemModel* lista, int linha) {
  const QString codigo = lista->item(linha, 0)->text();
  try {
    if (produtosDoCodigo(dm().trans(), CodRep, Colecao->currentText(), codigo).isEmpty()) return false;
  } catch (const db::Error&) {
    return false;
  }
  COD_DA_FABRICA->setFocus();
  COD_DA_FABRICA->setText(codigo);
  Sai = sai::Livre;
  // as if the code were typed and left: the product shown, its quantities next
  if (COD_DA_FABRICAExit()) DesP->setFocus();
  // True says that the code was found, not that the page accepted it: the result of the exit
  // handler only decides where the focus goes.
  return true;
}

// Shows what the import still has to bring. It goes from the last row to the first, the order in
// which ContinuaImportacao takes them, so the next product is at the top.
void DocumentoForm::mostraAImportar() {
  PaineisOperacoes& o = *m_ops;
  QStandardItemModel* m = listaVendas(o, o.importaLancamentos).modelo;
  o.aImportar->removeRows(0, o.aImportar->rowCount());
  for (int r = m->rowCount() - 1; r >= 0; --r)
    if (aImportar(m, r))
      o.aImportar->appendRow({new QStandardItem(m->item(r, 0)->text()), new QStandardItem(m->item(r, 2)->text())});
  if (o.aImportar->rowCount() == 0) {
    o.TelaLanTam->hide();
    return;
  }
  const QPoint p = DesMulAll->mapTo(this, QPoint(0, 0));
  // Placed 240 pixels to the left of the discount button but never beyond the left edge: a button
  // at x 500 gives 260, one at x 100 gives 0.
  mostraPainel(o.TelaLanTam, qMax(0, p.x() - 240), 0);
}

// Brings the next row of a running import to the page, and is called after the items of the
// previous one are saved. FazImp is 1 only while ImportaRanking has handed an import over to the
// page, so in ordinary entry it does nothing.
void DocumentoForm::ContinuaImportacao() {
  PaineisOperacoes& o = *m_ops;
  if (o.FazImp != 1) return;
  QStandardItemModel* m = listaVendas(o, o.importaLancamentos).modelo;
  // the best seller still to import: the list runs least sold first
  int proxima = -1;
  for (int r = m->rowCount() - 1; r >= 0 && proxima < 0; --r)
    if (aImportar(m, r)) proxima = r;
  if (proxima < 0) {
    o.FazImp = 0;  // the import is over
    o.TelaLanTam->hide();
    return;
  }
  // Marked before the product is shown, so the reminder panel leaves it out, and a product that
  // cannot be shown is not chosen again by the next call.
  marcaImportada(m, proxima);
  mostraAImportar();
  if (!produtoDaLinhaNaPagina(m, proxima)) ui::Dialogs::messageBox(QStringLiteral("Produto Inválido - ") + m->item(proxima, 0)->text());
}

// Goes through the list and saves products without sizes directly. At the first that needs
// quantities per size or reference it stops and passes control to the page, and ContinuaImportacao
// takes the remaining rows from there.
void DocumentoForm::ImportaRanking(bool lancamentos) {
  PaineisOperacoes& o = *m_ops;
  const ListaVendas l = listaVendas(o, lancamentos);
  l.painel->hide();
  l.mostra->setChecked(false);
  filtraRanking(lancamentos);
  const QString colecao = Colecao->currentText();
  // Goes from the first row to the last, the opposite of ContinuaImportacao. A row that cannot be
  // imported gives a message and the loop moves on.
  for (int r = 0; r < l.modelo->rowCount(); ++r) {
    const int qtd = qtdImpDaLinha(l.modelo, r);
    if (qtd == 0) continue;
    const QString codigo = l.modelo->item(r, 0)->text();
    const QString sel = selDaLinha(l.modelo, r);
    if (sel == QLatin1String("1")) {
      Mensagem(QStringLiteral("ESTE PRODUTO NÃO EXISTE MAIS EM SUA BASE - ") + codigo);
      continue;
    }
    if (sel == QLatin1String("9") || l.modelo->item(r, 4)->text() == QLatin1String("*")) {
      Mensagem(QStringLiteral("ESTE PRODUTO JÁ FOI LANÇADO NO PEDIDO - ") + codigo);
      continue;
    }
    try {
      const auto produtos = produtosDoCodigo(dm().trans(), CodRep, colecao, codigo);
      if (produtos.isEmpty()) {
        Mensagem(QStringLiteral("Produto Inválido - ") + codigo);
        continue;
      }
      // A code may match several products; the first one is used.
      const auto& p = produtos.first();
      const auto tamanhos = registry::catalogo::tamanhosProduto(dm().trans(), p.chave);
      marcaImportada(l.modelo, r);
      if (!tamanhos.isEmpty() || p.lanPorRef == 2 || p.lanPorRef == 3) {
        // its quantities per size are typed on the page: each item saved
        // from now on brings the next row (ContinuaImportacao)
        o.FazImp = 1;
        // Remembers which list is being imported, because ContinuaImportacao and mostraAImportar
        // are called later without that argument.
        o.importaLancamentos = lancamentos;
        mostraAImportar();
        produtoDaLinhaNaPagina(l.modelo, r);
        return;
      }
      // A product without sizes needs nothing more from the user, so the item is built here from
      // the catalogue data and the list's quantity, not from the fields of the page.
      ItemDigitado it;
      it.chave = p.chave;
      it.seqTam = p.seqTam;
      it.produto = p.codFabrica;
      it.descricao = p.descricao;
      it.cor = QStringLiteral(".");
      it.unidade = p.unidade;
      it.valor = p.preco;
      it.ipi = core::Money::fromDouble(p.percIpi);
      it.st = core::Money::fromDouble(p.subTri);
      it.semGrade = true;
      // A single entry with an empty size carries the whole quantity.
      it.tela.push_back({QString(), QString::number(qtd)});
      const ItemGravado g =
          gravaItem(dm(), m_d, numero(), it, AcaoItem::Nova, {IncItens->isChecked(), SI->isChecked(), SB->isChecked()});
      // A refusal over the limit comes back in the result and not as an exception, so it needs its
      // own test. The document is then not marked as changed on account of this row.
      if (!g.recusaLimite.isEmpty()) {
        Mensagem(codigo + QStringLiteral(": ") + g.recusaLimite);
        continue;
      }
      SitPed = sitped::Alterado;
    } catch (const documents::Error& e) {
      Mensagem(QStringLiteral("Produto Inválido - ") + codigo + QStringLiteral(": ") + e.text());
    } catch (const db::Error& e) {
      Mensagem(QStringLiteral("Produto Inválido - ") + codigo + QStringLiteral(": ") + e.text());
    }
  }
  // Reached only when no row had to go to the page; the items saved in the loop are shown together
  // and the code field is ready for a new entry.
  MostraItensPedido();
  COD_DA_FABRICA->clear();
  COD_DA_FABRICA->setFocus();
  Sai = sai::Livre;
}

}  // namespace docwindow
