/*
 * Gathers the e-mail addresses of customers with orders in a period, ready to be copied into a
 * mail. The filter, the dates, the limit of days and the customers picked by hand are put into one
 * Filtro; "PROCESSA" runs the query with it, previews the result as a report, writes it to a
 * spreadsheet and lists the addresses in a panel. The picked customers live in the m_escolhidos
 * model alone, whose column 0 holds the code. A failed query or spreadsheet ends the run before
 * the panel appears.
 */
#include "mail/RepIteDet143.h"

#include <QDateTime>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/FormBuilder.h"
#include "app/LookupForm.h"
#include "app/WindowRegistry.h"
#include "data/DataModule.h"
#include "data/Session.h"
#include "platform/paths/Paths.h"
#include "platform/report/Report.h"
#include "platform/shell/Shell.h"
#include "platform/ui/Calendar.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Make.h"
#include "platform/ui/ReportPreview.h"
#include "platform/ui/Widgets.h"

TRepForDet143::TRepForDet143(QWidget* parent)
    : app::Form(143, QStringLiteral("Prepara email para enviar para os clientes - 143"), parent) {
  auto* layout = new QVBoxLayout(body());
  auto* filtros = new QWidget(body());
  layout->addWidget(filtros);
  app::FormBuilder b(this, filtros, 1);
  const app::FilterRow rep = b.filter("FilRep", QStringLiteral("FILTRAR POR REPRESENTADA"), "FRep", "Desfazer");
  FilRep = rep.button;
  Desfazer = rep.undo;
  FRep = rep.label;
  const app::PeriodRow periodo = b.period("DatPedIni", QStringLiteral("Data inicial (data do pedido)"), "DatPedFin",
                                          QStringLiteral("Data final (data do pedido)"), "BotIni", "BotFin");
  DatPedIni = periodo.start;
  DatPedFin = periodo.end;
  Cal = periodo.calendar;
  Edit2 = b.text("Edit2", QStringLiteral("Ignorar os clientes que não fazem pedidos há mais de (dias)"), nullptr, 6);
  Edit2->setText(QStringLiteral("0"));
  b.beside();
  b.field(QString(), ui::label(nullptr, nullptr, QStringLiteral(" Zero pega todos")), false);
  b.finish();

  layout->addWidget(ui::label(body(), nullptr, QStringLiteral("Clientes selecionados (fazer análise somente neste(s)   )")));
  // Starts with no rows and four columns; SelCliClick must append its cells in this same order,
  // and clientesEscolhidos relies on the code being first.
  m_escolhidos = new QStandardItemModel(0, 4, this);
  m_escolhidos->setHorizontalHeaderLabels(
      {QStringLiteral("CodCli"), QStringLiteral("Nome"), QStringLiteral("NomeFantasia"), QStringLiteral("Cidade")});
  DBGridCliSel = ui::tableView(body(), "DBGridCliSel", m_escolhidos);
  DBGridCliSel->horizontalHeader()->setStretchLastSection(true);
  layout->addWidget(DBGridCliSel, 1);
  auto* botoes = new QHBoxLayout;
  layout->addLayout(botoes);
  SelCli = ui::pushButton(body(), "SelCli", QStringLiteral("Seleciona cliente"));
  LimSel = ui::pushButton(body(), "LimSel", QStringLiteral("Limpa seleção"));
  DelPos = ui::pushButton(body(), "DelPos", QStringLiteral("Deleta poscionado"));
  Processa = ui::pushButton(body(), "Processa", QStringLiteral("PROCESSA"));
  for (QPushButton* b : {SelCli, LimSel, DelPos}) botoes->addWidget(b);
  botoes->addStretch(1);
  botoes->addWidget(Processa);

  TelCon = new ui::Panel(body(), QStringLiteral("TelCon"));
  auto* contato = new QVBoxLayout(TelCon);
  contato->addWidget(ui::label(TelCon, nullptr, QStringLiteral("Copiar para o email")));
  MemoContato = new QPlainTextEdit(TelCon);
  MemoContato->setObjectName(QStringLiteral("MemoContato"));
  contato->addWidget(MemoContato, 1);
  Retorna = ui::pushButton(TelCon, "Retorna", QStringLiteral("Retorna"));
  contato->addWidget(Retorna, 0, Qt::AlignRight);
  // Out of sight until ProcessaClick has addresses to show. "Retorna" hides it again without
  // emptying it.
  TelCon->hide();
  layout->addWidget(TelCon, 1);
  for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);

  connect(FilRep, &QPushButton::clicked, this, &TRepForDet143::FilRepClick);
  connect(Desfazer, &QPushButton::clicked, this, &TRepForDet143::DesfazerClick);
  connect(SelCli, &QPushButton::clicked, this, &TRepForDet143::SelCliClick);
  connect(LimSel, &QPushButton::clicked, this, &TRepForDet143::LimSelClick);
  connect(DelPos, &QPushButton::clicked, this, &TRepForDet143::DelPosClick);
  connect(Processa, &QPushButton::clicked, this, &TRepForDet143::ProcessaClick);
  connect(Retorna, &QPushButton::clicked, this, [this] {
    TelCon->hide();
    DatPedIni->setFocus(Qt::OtherFocusReason);
  });
  encadeia({DatPedIni, DatPedFin, Edit2});
  finishCreation();
}

void TRepForDet143::FormActivate() {
  const QDate hoje = QDate::currentDate();
  // Both ends included, this makes 31 days: on 31 March the period starts on 1 March. Each
  // activation sets the dates anew, over what was typed.
  DatPedIni->setDate(hoje.addDays(-30));
  DatPedFin->setDate(hoje);
  DatPedIni->setFocus(Qt::OtherFocusReason);
}

void TRepForDet143::FilRepClick() {
  // The row object is put together on the spot from the three widgets the constructor kept. The
  // code it returns goes into the query, while the text of FRep serves the report and the
  // spreadsheet.
  CodRepFil = app::FilterRow{FilRep, Desfazer, FRep}.choose(23);
  DatPedIni->setFocus(Qt::OtherFocusReason);
}

void TRepForDet143::DesfazerClick() {
  // 0 is the value for no filter; code and label have to be reset together, or the printed name
  // would no longer match the query.
  CodRepFil = 0;
  app::FilterRow{FilRep, Desfazer, FRep}.clear();
}

QList<int> TRepForDet143::clientesEscolhidos() const {
  QList<int> out;
  // The code is turned back from the cell's text, as the model keeps no number of its own. With no
  // rows the list is empty.
  for (int r = 0; r < m_escolhidos->rowCount(); ++r) out << m_escolhidos->item(r, 0)->text().toInt();
  return out;
}

void TRepForDet143::SelCliClick() {
  const auto escolha = app::abreConsulta(31);
  const int codigo = app::codigoEscolhido(escolha);
  // A lookup left without a choice gives 0. Returning here also keeps the code below from reading
  // a row out of an empty escolha.
  if (codigo == 0) return;
  // Compared by code, so two customers of the same name can both be picked but one customer can't
  // be picked twice.
  if (clientesEscolhidos().contains(codigo)) {
    Mensagem(QStringLiteral("CLIENTE JÁ SELECIONADO"));
    return;
  }
  QList<QStandardItem*> linha;
  for (const QString& v : {QString::number(codigo), escolha->value(QStringLiteral("NOME")).toString(),
                           escolha->value(QStringLiteral("NOMEFAN")).toString(),
                           escolha->value(QStringLiteral("CIDADE")).toString()})
    linha << new QStandardItem(v);
  // The model takes ownership of the new items, so nothing has to delete them here.
  m_escolhidos->appendRow(linha);
}

// Removes the rows only: the model's clear() would take the column headings with them.
void TRepForDet143::LimSelClick() { m_escolhidos->removeRows(0, m_escolhidos->rowCount()); }

void TRepForDet143::DelPosClick() {
  const QModelIndex i = DBGridCliSel->currentIndex();
  // The index is invalid when no cell is current, as in an empty list.
  if (!i.isValid()) {
    Mensagem(QStringLiteral("NÃO HÁ REGISTRO POSICIONADO PARA DELETAR"));
    return;
  }
  m_escolhidos->removeRow(i.row());
}

void TRepForDet143::ProcessaClick() {
  bool ok = false;
  int dias = Edit2->text().trimmed().toInt(&ok);
  // Empty, non-numeric and negative entries all become 0, which takes every customer: "abc" and
  // "-5" give 0, " 90 " gives 90. The 0 is written back so that the field shows the value in use.
  if (!ok || dias < 0) {
    Edit2->setText(QStringLiteral("0"));
    dias = 0;
  }
  // Checked before the filter is filled, so the query isn't run with a missing date.
  if (!DatPedIni->date().isValid() || !DatPedFin->date().isValid()) {
    Mensagem(QStringLiteral("Data Inválida"));
    DatPedIni->setFocus(Qt::OtherFocusReason);
    return;
  }
  mail::mailing::Filtro f;
  f.inicio = DatPedIni->date();
  f.fim = DatPedFin->date();
  f.codRep = CodRepFil;
  f.diasSemPedido = dias;
  // Empty when nobody was picked by hand; the grid's heading limits the analysis to the customers
  // listed.
  f.clientes = clientesEscolhidos();
  // Addresses of an earlier run go first, so a run that fails halfway can't leave them in the
  // panel as its own.
  MemoContato->clear();
  // Switched off for the query alone; the error path and the normal one each switch it on again.
  Processa->setEnabled(false);
  try {
    m_resultado = mail::mailing::clientesComPedidos(data::DMTab(), f);
  } catch (const db::Error& e) {
    Processa->setEnabled(true);
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return;
  }
  Processa->setEnabled(true);

  const QString periodo = DatPedIni->text() + QStringLiteral(" A ") + DatPedFin->text();
  // Without a filter the report gets a single blank in place of the label's text.
  auto relatorio = mail::mailing::relatorio(m_resultado, data::Session::current().firma.toText("NOME"),
                                            CodRepFil != 0 ? FRep->text() : QStringLiteral(" "), periodo);
  QString erro;
  // A preview that fails is reported, but the spreadsheet and the address list still follow.
  if (!ui::showPreview(*relatorio, this, &erro)) ui::Dialogs::messageBox(erro, ui::Icon::Error);

  const QString pasta = paths::toLocal(QStringLiteral("C:\\RepPelm\\Planilhas"));
  // Creates missing parent folders too, and does nothing when the folder exists.
  QDir().mkpath(pasta);
  // The time down to the second is part of the name, so runs in different seconds get separate
  // files: one at 14:07:09 ends in 140709.
  m_planilha = QDir(pasta).filePath(QStringLiteral("ClientesEmail_%1.xlsx")
                                        .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"))));
  if (!mail::mailing::gravaPlanilha(m_planilha, m_resultado, FRep->text(), periodo, &erro)) {
    // m_planilha must not name a file that could not be written. The return also skips the address
    // list and the panel.
    m_planilha.clear();
    ui::Dialogs::messageBox(erro, ui::Icon::Warning, QStringLiteral("Erro"));
    return;
  }
  QStringList enderecos;
  // One entry for each result row, in the order of the query; equal addresses are not merged here.
  for (const auto& c : m_resultado) enderecos << c.email;
  // One address to a line, unlike the semicolons used when addresses are handed to window 2.
  MemoContato->setPlainText(enderecos.join(QLatin1Char('\n')));
  Mensagem(QStringLiteral("PROCESSO EFETIVADO..SE NÃO ESTIVER VISUALIZANDO A PLANILHA CLIQUE NO LOGO DO WINDOWS A "
                          "ESQUERDA ABAIXO"));
  shell::openWithDesktop(m_planilha);
  // Shown last, when the memo is already filled, and focused so that the text can be copied at
  // once.
  TelCon->show();
  MemoContato->setFocus(Qt::OtherFocusReason);
}

REPPELM_REGISTER_WINDOW(143, TRepForDet143)
