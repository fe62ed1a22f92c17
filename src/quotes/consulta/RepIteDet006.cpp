#include "quotes/consulta/RepIteDet006.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/FormBuilder.h"
#include "app/LookupForm.h"
#include "app/RepFor001.h"
#include "app/WindowRegistry.h"
#include "data/DataModule.h"
#include "data/Session.h"
#include "mail/Arquivos.h"
#include "platform/core/Format.h"
#include "platform/ui/Calendar.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Make.h"
#include "printing/Impressao.h"

using quotes::consulta::Linha;

namespace {

enum Coluna { cSel, cPedido, cData, cRepresentada, cCliente, cCondicao, cEntrega, cDesMul, nColunas };

int codUsu() { return data::Session::installed() ? data::Session::current().CodUsu : 0; }

}  // namespace

TRepForDet006::TRepForDet006(QWidget* parent)
    : app::Form(6, QStringLiteral("Cons.orçamento/envia por email-006"), parent) {
  PodeMinimizar = 0;
  app::FormBuilder b(this, body(), 2);
  reports::Periodo periodo;
  periodo.rotuloInicio = QStringLiteral("Data inicial (data do pedido)");
  periodo.rotuloFim = QStringLiteral("Data final (data do pedido)");
  periodo.aoEntrar = reports::Periodo::AoEntrar::Hoje;
  reports::FiltroDecl rep{reports::Filtro::Representada, QStringLiteral("Filtrar por representada")};
  rep.nomeBotao = QStringLiteral("SpeedButton22");
  rep.nomeDesfazer = QStringLiteral("SpeedButton5");
  reports::FiltroDecl cli{reports::Filtro::Cliente, QStringLiteral("Filtrar por cliente")};
  cli.nomeBotao = QStringLiteral("SpeedButton6");
  cli.nomeDesfazer = QStringLiteral("SpeedButton7");
  montaFiltros(this, b, periodo, {rep, cli});
  SpeedButton22 = FilRep;
  SpeedButton5 = DesRep;
  SpeedButton6 = FilCli;
  SpeedButton7 = DesCli;
  SpeedButton23 = findChild<QToolButton*>(QStringLiteral("SpeedButton23"));
  SpeedButton8 = findChild<QToolButton*>(QStringLiteral("SpeedButton8"));
  for (QLabel* l : {FRep, FCli}) {
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
  }
  NumPed = b.digits("NumPed", QStringLiteral("Acessao o orçamento direto"), 9);
  auto* pesquisa = b.buttonRow();
  Executa = b.button(pesquisa, "Executa", QStringLiteral("Executa pesquisa"));

  TOrcCap = new QStandardItemModel(0, nColunas, this);
  TOrcCap->setHorizontalHeaderLabels({QStringLiteral("SEL"), QStringLiteral("ORÇAMENTO"), QStringLiteral("Data"),
                                      QStringLiteral("REPRESENTADA"), QStringLiteral("CLIENTE"),
                                      QStringLiteral("CondicaoPagamento"), QStringLiteral("DataEntrega"),
                                      QStringLiteral("DesMul")});
  DBGrid1 = ui::tableView(body(), "DBGrid1", TOrcCap);
  DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBGrid1->setToolTip(QStringLiteral("PARA ENVIAR O EMAIL VOCÊ DEVE SELECIONAR  O(S) ORÇAMETNOS (S)   (DOIS CLIQUES)"));
  DBGrid1->installEventFilter(this);
  for (auto [c, w] : {std::pair{cSel, 34}, {cPedido, 90}, {cData, 85}, {cRepresentada, 200}, {cCliente, 220},
                      {cCondicao, 130}, {cEntrega, 90}, {cDesMul, 120}})
    DBGrid1->setColumnWidth(c, w);
  b.stretch(DBGrid1);

  auto* botoes = b.buttonRow();
  SpeedButton4 = b.button(botoes, "SpeedButton4", QStringLiteral("Seleciona todos"));
  SpeedButton9 = b.button(botoes, "SpeedButton9", QStringLiteral("Tira Seleção"));
  VerPed = b.button(botoes, "VerPed", QStringLiteral("Ver orçamento"));
  CadGruCli = b.button(botoes, "CadGruCli", QStringLiteral("Enviar por email"));
  SElParPed = b.button(botoes, "SElParPed", QStringLiteral("Capa do orçamento - TAB"));
  b.finish();
  for (QPushButton* p : findChildren<QPushButton*>()) p->setAutoDefault(false);

  connect(Executa, &QPushButton::clicked, this, &TRepForDet006::ExecutaClick);
  connect(NumPed, &QLineEdit::textChanged, this, &TRepForDet006::NumPedChange);
  connect(DBGrid1, &QTableView::doubleClicked, this, &TRepForDet006::DBGrid1DblClick);
  connect(SpeedButton4, &QPushButton::clicked, this, &TRepForDet006::SpeedButton4Click);
  connect(SpeedButton9, &QPushButton::clicked, this, &TRepForDet006::SpeedButton9Click);
  connect(VerPed, &QPushButton::clicked, this, &TRepForDet006::VerPedClick);
  connect(CadGruCli, &QPushButton::clicked, this, &TRepForDet006::CadGruCliClick);
  connect(SElParPed, &QPushButton::clicked, this, &TRepForDet006::SElParPedClick);

  setEscTarget(DatPedFin, DatPedIni);
  setEscTarget(Executa, DatPedFin);
  setEscTarget(NumPed, DatPedFin);
  setEnterAction(NumPed, [this] { DBGrid1->setFocus(Qt::OtherFocusReason); });
  for (ui::DateEdit* d : {DatPedIni, DatPedFin}) {
    setFocusColours(d);
    setExitCheck(d, [d] {
      if (d->date().isValid()) return true;
      Mensagem(QStringLiteral("Data Inválida"));
      return false;
    });
  }
  setFocusColours(NumPed);
  finishCreation();
}

QString TRepForDet006::fCli() const { return FCli->text(); }
void TRepForDet006::setFCli(const QString& s) { FCli->setText(s); }
QString TRepForDet006::fRep() const { return FRep->text(); }
void TRepForDet006::setFRep(const QString& s) { FRep->setText(s); }

void TRepForDet006::FormActivate() {
  const QDate hoje = QDate::currentDate();
  DatPedIni->setDate(hoje.addDays(-30));
  DatPedFin->setDate(hoje);
  Executa->setEnabled(false);
  PesquisaOrcamentos();
  Executa->setText(QStringLiteral("Executa Pesquisa"));
  Executa->setEnabled(true);
  DBGrid1->setFocus(Qt::OtherFocusReason);
}

int TRepForDet006::linhaAtual() const {
  const QModelIndex i = DBGrid1->currentIndex();
  return i.isValid() ? i.row() : -1;
}

void TRepForDet006::setLinhaAtual(int row) {
  if (row < 0 || row >= TOrcCap->rowCount()) return;
  DBGrid1->setCurrentIndex(TOrcCap->index(row, cPedido));
}

void TRepForDet006::mostra(const QVector<Linha>& linhas) {
  m_lista = linhas;
  TOrcCap->removeRows(0, TOrcCap->rowCount());
  for (const Linha& l : m_lista) {
    QList<QStandardItem*> itens;
    itens << new QStandardItem(l.sel) << new QStandardItem(QString::number(l.pedido))
          << new QStandardItem(l.dataPedido.toString(QStringLiteral("dd/MM/yyyy"))) << new QStandardItem(l.representada)
          << new QStandardItem(l.cliente) << new QStandardItem(l.condicaoPagamento) << new QStandardItem(l.dataEntrega)
          << new QStandardItem(l.desMul);
    itens[cSel]->setTextAlignment(Qt::AlignCenter);
    // a quote that became an order
    if (l.virouPedido())
      for (QStandardItem* i : itens) i->setForeground(QColor(0, 128, 0));
    TOrcCap->appendRow(itens);
  }
  setLinhaAtual(0);
}

void TRepForDet006::PesquisaOrcamentos() {
  quotes::consulta::Filtro f;
  f.codCli = CodCliFil;
  f.codRep = CodRep;
  f.inicio = DatPedIni->date();
  f.fim = DatPedFin->date();
  if (!f.inicio.isValid() || !f.fim.isValid()) {
    Mensagem(QStringLiteral("Data Inválida"));
    return;
  }
  try {
    mostra(quotes::consulta::pesquisa(data::DMTab(), f));
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
  }
}

void TRepForDet006::ExecutaClick() {
  Executa->setEnabled(false);
  PesquisaOrcamentos();
  DBGrid1->setFocus(Qt::OtherFocusReason);
  Executa->setText(QStringLiteral("Executa Pesquisa"));
  Executa->setEnabled(true);
  setLinhaAtual(TOrcCap->rowCount() - 1);
}

void TRepForDet006::NumPedChange() {
  try {
    mostra(quotes::consulta::porNumero(data::DMTab(), NumPed->text()));
  } catch (const db::Error&) {
    // a number that finds nothing leaves the list empty, without a message
    mostra({});
  }
}

void TRepForDet006::marca(int row, const QString& sel) {
  m_lista[row].sel = sel;
  TOrcCap->item(row, cSel)->setText(sel);
}

void TRepForDet006::DBGrid1DblClick() {
  const int row = linhaAtual();
  if (row < 0) return;
  marca(row, m_lista[row].marcada() ? QString() : QStringLiteral("X"));
}

void TRepForDet006::SpeedButton4Click() {
  for (int r = 0; r < m_lista.size(); ++r) marca(r, QStringLiteral("X"));
  setLinhaAtual(TOrcCap->rowCount() - 1);
}

void TRepForDet006::SpeedButton9Click() {
  for (int r = 0; r < m_lista.size(); ++r) marca(r, QString());
  setLinhaAtual(TOrcCap->rowCount() - 1);
}

void TRepForDet006::VerPedClick() {
  const int row = linhaAtual();
  if (row < 0) return;
  printing::Opcoes o;   // the manufacturer's layout
  o.janela = this;
  const auto r =
      printing::imprimeDocumento(documents::Kind::Quote, m_lista[row].pedido, printing::Destino::Visualizacao, o);
  if (!r.ok && !r.erro.isEmpty()) Mensagem(r.erro);
  else if (!r.avisos.isEmpty()) Mensagem(r.avisos.join(QLatin1Char('\n')));
}

void TRepForDet006::CadGruCliClick() {
  const bool algum = std::any_of(m_lista.begin(), m_lista.end(), [](const Linha& l) { return l.marcada(); });
  if (!algum) {
    Mensagem(quotes::consulta::semMarcados());
    setLinhaAtual(0);
    return;
  }
  const int usuario = codUsu();
  if (!mail::apagaListaAnexos(usuario)) {
    Mensagem(QStringLiteral("HOUVE UM PROBLEMA COM O ARQUIVO A ANEXAR..  VOU TERMINAR APLICAÇÃO PARA CORRIGIR ESTE "
                            "PROBELAM DO WINDOWS"));
    return;
  }
  QString erro;
  if (!mail::garantePastaEmail(&erro)) {
    Mensagem(erro);
    return;
  }
  quotes::consulta::Email e;
  try {
    e = quotes::consulta::preparaEmail(data::DMTab(), m_lista,
                                       data::Session::installed() ? data::Session::current().CodUS : 1);
  } catch (const db::Error& x) {
    ui::Dialogs::messageBox(x.text(), ui::Icon::Error);
    return;
  }
  if (!e.erros.isEmpty()) Mensagem(e.erros.join(QLatin1Char('\n')));
  if (e.anexos.isEmpty()) return;
  if (!mail::escreveListaAnexos(usuario, e.anexos, &erro)) {
    Mensagem(erro);
    return;
  }
  // the e-mail window reads the list as it is shown
  app::WindowRegistry::instance().showModeless(2, {{QStringLiteral("edtTo"), e.para},
                                                   {QStringLiteral("edtSubject"), e.assunto},
                                                   {QStringLiteral("Memo1"), e.corpo}});
  QApplication::processEvents();
  mail::apagaListaAnexos(usuario);
  setLinhaAtual(TOrcCap->rowCount() - 1);
}

void TRepForDet006::SElParPedClick() {
  if (QDialog* w = app::WindowRegistry::instance().openInstance(4); w && !w->isMaximized()) {
    Mensagem(QStringLiteral("Está minimizado - vou restaruar"));
    w->showMaximized();
    return;
  }
  SelecionaOrcamento();
}

void TRepForDet006::SelecionaOrcamento() {
  const int row = linhaAtual();
  if (row < 0 || m_lista[row].codCli.isNull()) {
    Mensagem(QStringLiteral("PEDIDO NÃO SELECIONADO!!"));
    DBGrid1->setFocus(Qt::OtherFocusReason);
    return;
  }
  data::DMTab().setQCliCustomer(m_lista[row].codCli.toInt());
  PedTra = m_lista[row].pedido;
  // opened from the main window (modeless): it opens the quote window on
  // the quote; a modal opener reads PedTra itself
  if (testAttribute(Qt::WA_DeleteOnClose))
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* principal = qobject_cast<TRepFor001*>(w)) {
        principal->OrcTra = PedTra;
        principal->Volta004 = 1;
      }
  close();
}

void TRepForDet006::LerDbGrid006(const QString& gesto) {
  const int n = TOrcCap->rowCount();
  if (n == 0) return;
  const int atual = std::max(0, linhaAtual());
  if (gesto == QLatin1String("sgiUp")) setLinhaAtual(std::min(n - 1, atual + 12));
  else if (gesto == QLatin1String("sgiDown")) setLinhaAtual(std::max(0, atual - 23));
}

bool TRepForDet006::eventFilter(QObject* o, QEvent* e) {
  if (o == DBGrid1 && e->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (key == Qt::Key_Tab) {
      SElParPedClick();
      return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      VerPedClick();
      return true;
    }
    if (key == Qt::Key_Escape) {
      NumPed->setFocus(Qt::OtherFocusReason);
      return true;
    }
  }
  return app::Form::eventFilter(o, e);
}

REPPELM_REGISTER_WINDOW(6, TRepForDet006)
