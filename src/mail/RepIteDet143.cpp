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

namespace {
const QString kSemFiltro = QStringLiteral("SEM FILTRO");
}

TRepForDet143::TRepForDet143(QWidget* parent)
    : app::Form(143, QStringLiteral("Prepara email para enviar para os clientes - 143"), parent) {
  auto* layout = new QVBoxLayout(body());
  auto* filtros = new QGridLayout;
  layout->addLayout(filtros);
  FilRep = ui::pushButton(body(), "FilRep", QStringLiteral("FILTRAR POR REPRESENTADA"));
  Desfazer = ui::pushButton(body(), "Desfazer", QStringLiteral("Desfazer"));
  FRep = ui::label(body(), "FRep", kSemFiltro);
  filtros->addWidget(FilRep, 0, 0);
  filtros->addWidget(Desfazer, 0, 1);
  filtros->addWidget(FRep, 0, 2, 1, 3);
  DatPedIni = new ui::DateEdit(body());
  DatPedIni->setObjectName(QStringLiteral("DatPedIni"));
  DatPedFin = new ui::DateEdit(body());
  DatPedFin->setObjectName(QStringLiteral("DatPedFin"));
  auto* botIni = ui::toolButton(body(), "BotIni", QStringLiteral("F2"));
  auto* botFin = ui::toolButton(body(), "BotFin", QStringLiteral("F2"));
  for (ui::DateEdit* d : {DatPedIni, DatPedFin}) ui::setWidthInChars(d, 12);
  filtros->addWidget(ui::label(body(), nullptr, QStringLiteral("Data inicial (data do pedido)")), 1, 0);
  filtros->addWidget(DatPedIni, 1, 1);
  filtros->addWidget(botIni, 1, 2);
  filtros->addWidget(ui::label(body(), nullptr, QStringLiteral("Data final (data do pedido)")), 2, 0);
  filtros->addWidget(DatPedFin, 2, 1);
  filtros->addWidget(botFin, 2, 2);
  Edit2 = ui::lineEdit(body(), "Edit2", 6, ui::TextCase::Upper);
  ui::setWidthInChars(Edit2, 6);
  Edit2->setText(QStringLiteral("0"));
  filtros->addWidget(ui::label(body(), nullptr, QStringLiteral("Ignorar os clientes que não fazem pedidos há mais de (dias)")),
                     3, 0, 1, 2);
  filtros->addWidget(Edit2, 3, 2);
  filtros->addWidget(ui::label(body(), nullptr, QStringLiteral(" Zero pega todos")), 3, 3);
  filtros->setColumnStretch(4, 1);

  layout->addWidget(ui::label(body(), nullptr, QStringLiteral("Clientes selecionados (fazer análise somente neste(s)   )")));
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
  TelCon->hide();
  layout->addWidget(TelCon, 1);
  for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);

  Cal = new ui::CalendarPanel(this, QStringLiteral("Cal"), QStringLiteral("Calendar1"), QStringLiteral("DatLabel"));
  Cal->liga(DatPedIni, botIni);
  Cal->liga(DatPedFin, botFin);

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
  for (ui::DateEdit* d : {DatPedIni, DatPedFin})
    setExitCheck(d, [d] {
      if (d->isValidOrBlank()) return true;
      app::Form::Mensagem(QStringLiteral("Data Inválida"));
      return false;
    });
  encadeia({DatPedIni, DatPedFin, Edit2});
  finishCreation();
}

void TRepForDet143::FormActivate() {
  const QDate hoje = QDate::currentDate();
  DatPedIni->setDate(hoje.addDays(-30));
  DatPedFin->setDate(hoje);
  DatPedIni->setFocus(Qt::OtherFocusReason);
}

void TRepForDet143::FilRepClick() {
  const auto escolha = app::abreConsulta(23);
  CodRepFil = app::codigoEscolhido(escolha);
  FRep->setText(CodRepFil == 0 ? kSemFiltro : escolha->value(QStringLiteral("NOME")).toString());
  DatPedIni->setFocus(Qt::OtherFocusReason);
}

void TRepForDet143::DesfazerClick() {
  CodRepFil = 0;
  FRep->setText(kSemFiltro);
}

QList<int> TRepForDet143::clientesEscolhidos() const {
  QList<int> out;
  for (int r = 0; r < m_escolhidos->rowCount(); ++r) out << m_escolhidos->item(r, 0)->text().toInt();
  return out;
}

void TRepForDet143::SelCliClick() {
  const auto escolha = app::abreConsulta(31);
  const int codigo = app::codigoEscolhido(escolha);
  if (codigo == 0) return;
  if (clientesEscolhidos().contains(codigo)) {
    Mensagem(QStringLiteral("CLIENTE JÁ SELECIONADO"));
    return;
  }
  QList<QStandardItem*> linha;
  for (const QString& v : {QString::number(codigo), escolha->value(QStringLiteral("NOME")).toString(),
                           escolha->value(QStringLiteral("NOMEFAN")).toString(),
                           escolha->value(QStringLiteral("CIDADE")).toString()})
    linha << new QStandardItem(v);
  m_escolhidos->appendRow(linha);
}

void TRepForDet143::LimSelClick() { m_escolhidos->removeRows(0, m_escolhidos->rowCount()); }

void TRepForDet143::DelPosClick() {
  const QModelIndex i = DBGridCliSel->currentIndex();
  if (!i.isValid()) {
    Mensagem(QStringLiteral("NÃO HÁ REGISTRO POSICIONADO PARA DELETAR"));
    return;
  }
  m_escolhidos->removeRow(i.row());
}

void TRepForDet143::ProcessaClick() {
  bool ok = false;
  int dias = Edit2->text().trimmed().toInt(&ok);
  if (!ok || dias < 0) {
    Edit2->setText(QStringLiteral("0"));
    dias = 0;
  }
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
  f.clientes = clientesEscolhidos();
  MemoContato->clear();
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
  auto relatorio = mail::mailing::relatorio(m_resultado, data::Session::current().firma.toText("NOME"),
                                            CodRepFil != 0 ? FRep->text() : QStringLiteral(" "), periodo);
  QString erro;
  if (!ui::showPreview(*relatorio, this, &erro)) ui::Dialogs::messageBox(erro, ui::Icon::Error);

  const QString pasta = paths::toLocal(QStringLiteral("C:\\RepPelm\\Planilhas"));
  QDir().mkpath(pasta);
  m_planilha = QDir(pasta).filePath(QStringLiteral("ClientesEmail_%1.xlsx")
                                        .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"))));
  if (!mail::mailing::gravaPlanilha(m_planilha, m_resultado, FRep->text(), periodo, &erro)) {
    m_planilha.clear();
    ui::Dialogs::messageBox(erro, ui::Icon::Warning, QStringLiteral("Erro"));
    return;
  }
  QStringList enderecos;
  for (const auto& c : m_resultado) enderecos << c.email;
  MemoContato->setPlainText(enderecos.join(QLatin1Char('\n')));
  Mensagem(QStringLiteral("PROCESSO EFETIVADO..SE NÃO ESTIVER VISUALIZANDO A PLANILHA CLIQUE NO LOGO DO WINDOWS A "
                          "ESQUERDA ABAIXO"));
  shell::openWithDesktop(m_planilha);
  TelCon->show();
  MemoContato->setFocus(Qt::OtherFocusReason);
}

REPPELM_REGISTER_WINDOW(143, TRepForDet143)
