#include "reports/cotas/RepIteDet152.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include "app/WindowRegistry.h"
#include "data/Consultas.h"
#include "data/DataModule.h"
#include "platform/core/Money.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Make.h"
#include "reports/cotas/Metas.h"

using namespace reports::cotas;

namespace {

const QString kBusca = QStringLiteral("BUSCA/ATUALIZA META REALIZADA");

QDate dataDe(const QLineEdit* e) { return QDate::fromString(e->text().trimmed(), QStringLiteral("dd/MM/yyyy")); }

// "1.234,5" as typed or shown: thousands dots out, the comma as decimal point
double numero(const QLineEdit* e) {
  QString t = e->text().trimmed();
  t.remove(QLatin1Char('.'));
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  return t.isEmpty() ? 0 : t.toDouble();
}

int inteiro(const QLineEdit* e) { return e->text().trimmed().toInt(); }

const char* const kColunas[] = {"ID",     "CODREP",     "CODCLA",    "CODCLI", "CODGRU",     "DATAINICIAL", "DATAFINAL",
                                "QTDMET", "QTDMETREAL", "PERQTDMET", "VALMET", "VALMETREAL", "PERVALMET"};

QString celula(const data::Row& r, const QString& c) {
  const QLocale br(QLocale::Portuguese, QLocale::Brazil);
  if (c.startsWith(QLatin1String("DATA"))) return r.toDate(c).toString(QStringLiteral("dd/MM/yyyy"));
  if (c.startsWith(QLatin1String("VAL"))) return br.toString(r.toDouble(c), 'f', 2);
  if (c.startsWith(QLatin1String("QTD"))) return br.toString(r.toDouble(c), 'f', 0);
  if (c.startsWith(QLatin1String("PER"))) return br.toString(r.toDouble(c), 'f', 2);
  return QString::number(r.toInt(c));
}

}  // namespace

TRepForDet152::TRepForDet152(QWidget* parent)
    : Form(152, QStringLiteral("Programação de vendas nas classes para clientes/grupo - 152"), parent) {
  auto* layout = new QVBoxLayout(body());
  auto* g = new QGridLayout;
  int l = 0;
  auto campo = [&](const QString& rotulo, QLineEdit* e, QLabel* nome = nullptr) {
    g->addWidget(ui::label(nullptr, nullptr, rotulo), l, 0);
    g->addWidget(e, l, 1);
    if (nome) g->addWidget(nome, l, 2);
    ++l;
  };
  CodigoRep = ui::digitsEdit(nullptr, "CodigoRep", 6);
  CodigoRep->setToolTip(QStringLiteral("Digite a representada para a qual vc quer cdastrar os produtos"));
  LR = ui::label(nullptr, "LR", QString());
  campo(QStringLiteral("Codigo representada"), CodigoRep, LR);
  CodCla = ui::digitsEdit(nullptr, "CodCla", 6);
  CodCla->setToolTip(QStringLiteral("Digite o código da classe"));
  LC = ui::label(nullptr, "LC", QString());
  campo(QStringLiteral("Código classe (0 = todas as classes)"), CodCla, LC);
  CodCli = ui::digitsEdit(nullptr, "CodCli", 6);
  campo(QStringLiteral("Cod. Cliente"), CodCli);
  CodGru = ui::digitsEdit(nullptr, "CodGru", 6);
  campo(QStringLiteral("Cod. Grupo "), CodGru);
  DatIni = ui::lineEdit(nullptr, "DatIni", 10);
  DatIni->setInputMask(QStringLiteral("99/99/9999"));
  campo(QStringLiteral("Data inicial"), DatIni);
  DatFin = ui::lineEdit(nullptr, "DatFin", 10);
  DatFin->setInputMask(QStringLiteral("99/99/9999"));
  campo(QStringLiteral("Data final"), DatFin);
  CotaVal = ui::lineEdit(nullptr, "CotaVal", 20);
  campo(QStringLiteral("Cota em valor"), CotaVal);
  CotaQtd = ui::lineEdit(nullptr, "CotaQtd", 20);
  campo(QStringLiteral("Cota em quantidade"), CotaQtd);
  Obs = new QPlainTextEdit;
  Obs->setObjectName(QStringLiteral("Obs"));
  g->addWidget(ui::label(nullptr, nullptr, QStringLiteral("Observação  (ESC - Retorna Items / TAB - Sai da observação)")), l, 0);
  g->addWidget(Obs, l++, 1, 1, 2);
  g->setColumnStretch(2, 1);
  layout->addLayout(g);

  auto* botoes = new QHBoxLayout;
  GraCapItem = ui::pushButton(nullptr, "GraCapItem", QStringLiteral("GRAVA"));
  Filtrar = ui::pushButton(nullptr, "Filtrar", QStringLiteral("Filtra por data inicial"));
  Status = ui::label(nullptr, "Status", QStringLiteral("INCLUINDO"));
  botoes->addWidget(GraCapItem);
  botoes->addWidget(Filtrar);
  botoes->addWidget(Status);
  botoes->addStretch();
  layout->addLayout(botoes);

  layout->addWidget(ui::label(nullptr, nullptr, QStringLiteral("Clique duas vezes para alterar ")));
  m_modelo = new QStandardItemModel(this);
  QStringList titulos;
  for (const char* c : kColunas) titulos << QString::fromLatin1(c);
  m_modelo->setHorizontalHeaderLabels(titulos);
  DBGrid1 = ui::tableView(nullptr, "DBGrid1", m_modelo);
  DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  layout->addWidget(DBGrid1, 1);

  auto* rodape = new QHBoxLayout;
  Busca = ui::pushButton(nullptr, "Busca", kBusca);
  SpeedButton2 = ui::pushButton(nullptr, "SpeedButton2", QStringLiteral("COLOCA EM MODO DE INLUSÃO"));
  SpeedButton1 = ui::pushButton(nullptr, "SpeedButton1", QStringLiteral("Deleta posicionado"));
  rodape->addWidget(Busca);
  rodape->addWidget(SpeedButton2);
  rodape->addWidget(SpeedButton1);
  rodape->addStretch();
  layout->addLayout(rodape);
  resize(900, 640);

  setEscTarget(CodCla, CodigoRep);
  setEscTarget(CodCli, CodCla);
  setEscTarget(CodGru, CodCli);
  setEscTarget(DatIni, CodGru);
  setEscTarget(DatFin, DatIni);
  setEscTarget(CotaVal, DatFin);
  setEscTarget(CotaQtd, CotaVal);

  connect(GraCapItem, &QPushButton::clicked, this, &TRepForDet152::GraCapItemClick);
  connect(Filtrar, &QPushButton::clicked, this, &TRepForDet152::FiltrarClick);
  connect(Busca, &QPushButton::clicked, this, &TRepForDet152::BuscaClick);
  connect(SpeedButton1, &QPushButton::clicked, this, &TRepForDet152::SpeedButton1Click);
  connect(SpeedButton2, &QPushButton::clicked, this, [this] { incluindo(); });
  connect(DBGrid1, &QTableView::doubleClicked, this, &TRepForDet152::DBGrid1DblClick);
  connect(CodigoRep, &QLineEdit::editingFinished, this, [this] {
    if (!CodigoRep->text().trimmed().isEmpty() && VerificaRepresentada()) carrega();
  });
  connect(CodCla, &QLineEdit::editingFinished, this, [this] {
    if (inteiro(CodCla) == 0) return;
    const auto d = data::consulta::descricaoClasse(data::DMTab().trans(), inteiro(CodCla));
    LC->setText(d.value_or(QString()));
    if (!d) ui::Dialogs::messageBox(QStringLiteral("Registro Inexiste!"));
    else carrega();
  });
  incluindo();
}

bool TRepForDet152::VerificaRepresentada() {
  const int rep = inteiro(CodigoRep);
  if (rep == 0) return false;
  const auto nome = data::consulta::nomeRepresentada(data::DMTab().trans(), rep);
  LR->setText(nome.value_or(QString()));
  if (!nome) ui::Dialogs::messageBox(QStringLiteral("Registro Inexiste!"));
  return nome.has_value();
}

void TRepForDet152::incluindo() {
  Altera = 0;
  Status->setText(QStringLiteral("incluindo"));
}

void TRepForDet152::mostra(const QVector<data::Row>& rows, bool noUltimo) {
  m_lista = rows;
  m_modelo->removeRows(0, m_modelo->rowCount());
  for (const data::Row& r : rows) {
    QList<QStandardItem*> linha;
    for (const char* c : kColunas) linha << new QStandardItem(celula(r, QString::fromLatin1(c)));
    m_modelo->appendRow(linha);
  }
  if (!rows.isEmpty()) DBGrid1->setCurrentIndex(m_modelo->index(noUltimo ? int(rows.size()) - 1 : 0, 0));
}

void TRepForDet152::carrega() {
  FiltroMetas f;
  f.rep = inteiro(CodigoRep);
  f.cla = inteiro(CodCla);
  mostra(metas(data::DMTab().trans(), f), true);
}

int TRepForDet152::linhaAtual() const {
  const int l = DBGrid1->currentIndex().row();
  return l >= 0 && l < m_lista.size() ? l : -1;
}

void TRepForDet152::GraCapItemClick() {
  if (CodigoRep->text().trimmed().isEmpty()) {
    ui::Dialogs::messageBox(QStringLiteral("REPRESENTADA INVÁLIDA!!"));
    CodigoRep->setFocus();
    return;
  }
  DadosMeta d{inteiro(CodigoRep), inteiro(CodCla), inteiro(CodCli), inteiro(CodGru), dataDe(DatIni), dataDe(DatFin),
              numero(CotaQtd), numero(CotaVal), Obs->toPlainText()};
  if (!d.de.isValid() || !d.ate.isValid()) {
    ui::Dialogs::messageBox(QStringLiteral("Data inválida!!"));
    DatIni->setFocus();
    return;
  }
  const bool novo = Altera == 0;
  try {
    gravaMeta(data::DMTab().trans(), Altera, d);
  } catch (const std::exception& e) {
    ui::Dialogs::messageBox(QString::fromUtf8(e.what()), ui::Icon::Error);
    return;
  }
  ui::Dialogs::messageBox(novo ? QStringLiteral("INCLUSÃO EFETIVADA!!") : QStringLiteral("ALTERAÇÃO EFETIADA!!"));
  carrega();
  incluindo();
  for (QLineEdit* e : {CodCla, CodCli, CodGru}) e->setText(QStringLiteral("0"));
  for (QLineEdit* e : {DatIni, DatFin, CotaVal, CotaQtd}) e->clear();
  Obs->clear();
  CodigoRep->setFocus();
}

void TRepForDet152::FiltrarClick() {
  FiltroMetas f;
  f.rep = inteiro(CodigoRep);
  f.gru = inteiro(CodGru);
  f.cli = inteiro(CodCli);
  f.de = dataDe(DatIni);
  f.ate = dataDe(DatFin);
  f.porInicio = true;
  if (!f.de.isValid() || !f.ate.isValid()) return;
  mostra(metas(data::DMTab().trans(), f), false);
}

void TRepForDet152::DBGrid1DblClick() {
  const int l = linhaAtual();
  if (l < 0) return;
  const data::Row& r = m_lista[l];
  const QLocale br(QLocale::Portuguese, QLocale::Brazil);
  Altera = r.toInt("ID");
  Status->setText(QStringLiteral("ALTERANDO"));
  DatIni->setText(r.toDate("DATAINICIAL").toString(QStringLiteral("dd/MM/yyyy")));
  DatFin->setText(r.toDate("DATAFINAL").toString(QStringLiteral("dd/MM/yyyy")));
  CotaVal->setText(br.toString(r.toDouble("VALMET"), 'f', 2));
  CotaQtd->setText(br.toString(r.toDouble("QTDMET"), 'f', 0));
  CodCla->setText(QString::number(r.toInt("CODCLA")));
  CodCli->setText(QString::number(r.toInt("CODCLI")));
  CodGru->setText(QString::number(r.toInt("CODGRU")));
  Obs->setPlainText(r.toText("OBS"));
  DatIni->setFocus();
}

void TRepForDet152::BuscaClick() {
  if (Altera == 0) {
    ui::Dialogs::messageBox(QStringLiteral("COLOQUE EM MODO DE ALTGERAÇÃO PARA ATUALIZAR OS DADOS"));
    return;
  }
  const int l = linhaAtual();
  if (l < 0) {
    ui::Dialogs::messageBox(QStringLiteral("ERRO ID NÃO SELECIONADO!!!"));
    DBGrid1->setFocus();
    return;
  }
  const int id = m_lista[l].toInt("ID");
  try {
    recalculaMetas(data::DMTab().main(), data::DMTab().trans(), {id});
  } catch (const std::exception& e) {
    ui::Dialogs::messageBox(QString::fromUtf8(e.what()), ui::Icon::Error);
    return;
  }
  // the list again as the period filter gives it, or the manufacturer's goals
  if (dataDe(DatIni).isValid() && dataDe(DatFin).isValid()) FiltrarClick();
  else carrega();
  DBGrid1->setFocus();
}

void TRepForDet152::SpeedButton1Click() {
  const int l = linhaAtual();
  if (l < 0) {
    ui::Dialogs::messageBox(QStringLiteral("REGISTRO NÃO SELECIONADO!!!"));
    DBGrid1->setFocus();
    return;
  }
  eliminaMeta(data::DMTab().trans(), m_lista[l].toInt("ID"));
  ui::Dialogs::messageBox(QStringLiteral("Registro Excluído"));
  incluindo();
  carrega();  // the list of what is left rather than an empty one
  DBGrid1->setFocus();
}

REPPELM_REGISTER_WINDOW(152, TRepForDet152)
