#include "registry/parties/RepIteDet013.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "data/Session.h"
#include "app/WindowRegistry.h"
#include "data/DataModule.h"
#include "platform/core/CpfCnpj.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fields.h"
#include "platform/ui/QueryModel.h"
#include "platform/ui/Widgets.h"

namespace {

app::RegistryForm::Table transportadora() {
  app::RegistryForm::Table t;
  t.name = QStringLiteral("TRANSP");
  t.lookup = 10;
  t.grid = false;
  return t;
}

}  // namespace

const QStringList& TRepForDet013::estados() {
  static const QStringList e{
      QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AP"), QStringLiteral("AM"), QStringLiteral("BA"),
      QStringLiteral("CE"), QStringLiteral("DF"), QStringLiteral("ES"), QStringLiteral("GO"), QStringLiteral("MA"),
      QStringLiteral("MT"), QStringLiteral("MS"), QStringLiteral("MG"), QStringLiteral("PA"), QStringLiteral("PB"),
      QStringLiteral("PR"), QStringLiteral("PE"), QStringLiteral("PI"), QStringLiteral("RJ"), QStringLiteral("RN"),
      QStringLiteral("RS"), QStringLiteral("RO"), QStringLiteral("RR"), QStringLiteral("SC"), QStringLiteral("SP"),
      QStringLiteral("SE"), QStringLiteral("TO")};
  return e;
}

TRepForDet013::TRepForDet013(QWidget* parent)
    : RegistryForm(13, QStringLiteral("Cadastra transportadoras - 013"), transportadora(), parent) {
  // entry order, along which Esc goes back
  Descricao = addText("DESCRICAO", "Nome da Transportadora", "Descricao", 40);
  Cnpj = addMasked("CNPJ", "Cnpj", "Cnpj", core::kMascaraCnpj);
  IE = addText("IE", "i.E.", "IE", 18);
  Contato = addText("CONTATO", "Contato", "Contato", 30);
  Fone = addText("FONE", "Telefone", "Fone", 40);
  Fax = addText("FAX", "Fax", "Fax", 40);
  Email = addText("EMAIL", "Email", "Email", 100, false);
  ui::setLowerCase(Email);
  Endereco = addText("ENDERECO", "Endereço (F10 - pesquisa cep)", "Endereco", 80);
  Numero = addText("NUMERO", "Número", "Numero", 30);
  Complemento = addText("COMPLEMENTO", "Complemento", "Complemento", 30);
  Bairro = addText("BAIRRO", "Bairro", "Bairro", 30);
  Cidade = addText("CIDADE", "Cidade ", "Cidade", 90);
  Uf = addText("UF", "U.f.", "Uf", 2);
  Cep = addMasked("CEP", "C.e.p.", "Cep", core::kMascaraCep);
  Obs = addMemo("OBS", "Observações", "Obs");

  SpeedButton12 = new QToolButton;
  SpeedButton12->setObjectName(QStringLiteral("SpeedButton12"));
  SpeedButton12->setText(QStringLiteral("ELIMINA REGISTRO POSICIONADO"));
  addExtra(nullptr, SpeedButton12, false);
  connect(SpeedButton12, &QToolButton::clicked, this, &TRepForDet013::SpeedButton12Click);
  EliminaTodas = addFooterButton("SpeedButton1", QStringLiteral("Elimina todas as transportadoras"));
  connect(EliminaTodas, &QToolButton::clicked, this, &TRepForDet013::SpeedButton1Click);

  // a blank or invalid company number is pointed out, not refused here
  setExitCheck(Cnpj, [this] {
    if (!core::ValidaCnpj(Cnpj->storedText())) Mensagem(QStringLiteral("Cnpj inválido"));
    return true;
  });

  // the postal-code panel, over the body when shown
  TelaCep = new ui::Panel(body(), QStringLiteral("TelaCep"));
  auto* pl = new QVBoxLayout(TelaCep);
  auto* linha = new QHBoxLayout;
  UFPelm = new QComboBox(TelaCep);
  UFPelm->setObjectName(QStringLiteral("UFPelm"));
  UFPelm->addItems(estados());
  EditCep = new ui::MaskedEdit(core::kMascaraCep, TelaCep);
  EditCep->setObjectName(QStringLiteral("EditCep"));
  EditLogradouro = new QLineEdit(TelaCep);
  EditLogradouro->setObjectName(QStringLiteral("EditLogradouro"));
  EditLogradouro->setMaxLength(80);
  ui::setUpperCase(EditLogradouro);
  linha->addWidget(new QLabel(QStringLiteral("Escolha a U.F."), TelaCep));
  linha->addWidget(UFPelm);
  linha->addWidget(new QLabel(QStringLiteral("C.e.p."), TelaCep));
  linha->addWidget(EditCep);
  linha->addWidget(new QLabel(QStringLiteral("Endereço"), TelaCep));
  linha->addWidget(EditLogradouro, 1);
  pl->addLayout(linha);
  m_ceps = new ui::QueryModel(this);
  m_ceps->setBackgroundFetch(false);
  QVector<ui::QueryModel::Column> colunas;
  for (const auto& [campo, largura] : {std::pair{"CEP", 90}, {"LOGRADOURO", 280}, {"BAIRRO", 160},
                                       {"CIDADE", 160}, {"UF", 40}}) {
    ui::QueryModel::Column c;
    c.field = c.title = QString::fromLatin1(campo);
    c.width = largura;
    colunas << c;
  }
  m_ceps->setColumns(colunas);
  m_filtro = new QSortFilterProxyModel(this);
  m_filtro->setSourceModel(m_ceps);
  m_filtro->setFilterCaseSensitivity(Qt::CaseInsensitive);
  DBGridCep = new QTableView(TelaCep);
  DBGridCep->setObjectName(QStringLiteral("DBGridCep"));
  DBGridCep->setModel(m_filtro);
  DBGridCep->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBGridCep->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGridCep->setSelectionMode(QAbstractItemView::SingleSelection);
  DBGridCep->verticalHeader()->hide();
  pl->addWidget(DBGridCep, 1);
  auto* botoes = new QHBoxLayout;
  SpeedButton19 = new QToolButton(TelaCep);
  SpeedButton19->setObjectName(QStringLiteral("SpeedButton19"));
  SpeedButton19->setText(QStringLiteral("TRANSFERE"));
  SpeedButton23 = new QToolButton(TelaCep);
  SpeedButton23->setObjectName(QStringLiteral("SpeedButton23"));
  SpeedButton23->setText(QStringLiteral("FECHA"));
  botoes->addStretch();
  botoes->addWidget(SpeedButton19);
  botoes->addWidget(SpeedButton23);
  pl->addLayout(botoes);
  TelaCep->hide();

  connect(EditCep, &QLineEdit::textChanged, this,
          [this] { FiltraCep(QStringLiteral("CEP"), core::soDigitos(EditCep->text())); });
  connect(EditLogradouro, &QLineEdit::textChanged, this,
          [this] { FiltraCep(QStringLiteral("LOGRADOURO"), EditLogradouro->text().trimmed()); });
  connect(SpeedButton19, &QToolButton::clicked, this, &TRepForDet013::TransfereCep);
  connect(SpeedButton23, &QToolButton::clicked, this, &TRepForDet013::FechaTelaCep);
  connect(DBGridCep, &QAbstractItemView::doubleClicked, this, &TRepForDet013::TransfereCep);

  finishCreation();
  setEscTarget(EditCep, UFPelm);
  setEscTarget(EditLogradouro, EditCep);
  setEscTarget(DBGridCep, EditCep);
}

void TRepForDet013::CodigoEnter() {
  RegistryForm::CodigoEnter();
  // what was on screen is gone: nothing to delete, no confirmed code
  Cod = 0;
  CodIne = 0;
}

bool TRepForDet013::codigoInexistente(int codigo) {
  CodIne = 0;
  const auto r = ui::Dialogs::question(QStringLiteral("Código inexiste - Desjea cadastrar com este código?"),
                                       ui::Buttons::YesNoCancel);
  if (r != ui::Answer::Yes) {
    Cod = 0;
    return false;
  }
  Cod = 0;
  CodIne = codigo;
  return true;
}

std::optional<int> TRepForDet013::codigoProprio() {
  return CodIne != 0 ? std::optional<int>(CodIne) : std::nullopt;
}

bool TRepForDet013::completaCampos() {
  // a company number typed wrong is not stored; a blank one is
  if (!Cnpj->isBlank() && !core::ValidaCnpj(Cnpj->storedText())) {
    Mensagem(QStringLiteral("Cnpj inválido"));
    Cnpj->setFocus(Qt::OtherFocusReason);
    return false;
  }
  return RegistryForm::completaCampos();
}

void TRepForDet013::aposGravar() { CodIne = 0; }

void TRepForDet013::SpeedButton12Click() {
  // only the carrier on screen: with nothing loaded nothing is deleted
  if (Cod == 0) return;
  try {
    eliminaRegistro(Cod);
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return;
  }
  Cod = 0;
  Codigo->clear();
  limpaCampos();
  Mensagem(QStringLiteral("Registro Excluído"));
  focaCodigo();
}

void TRepForDet013::SpeedButton1Click() {
  if (ui::Dialogs::question(QStringLiteral("Elimina TODOS?"), ui::Buttons::YesNoCancel) != ui::Answer::Yes) return;
  int anterior = -1;
  try {
    for (;;) {
      db::Query q(connection(), QStringLiteral("select CODIGO from Transp order by CODIGO"));
      q.exec();
      if (!q.next()) break;
      const int codigo = q.toInt(QStringLiteral("CODIGO"));
      if (codigo == anterior) break;  // a row that does not go away ends the loop
      anterior = codigo;
      eliminaRegistro(codigo);
    }
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return;
  }
  Mensagem(QStringLiteral("Processo efetivado!!! "));
  focaCodigo();
}

void TRepForDet013::AbreTelaCep() {
  QString uf;
  try {
    const int firma = data::Session::current().CodUS;
    db::Query q(data::DMTab().trans(), QStringLiteral("select UF from USUARIO WHERE CODIGO = :C"));
    q.bind(QStringLiteral("C"), firma).exec();
    if (q.next()) uf = q.toText(QStringLiteral("UF")).trimmed().toUpper();
  } catch (const db::Error&) {
  }
  const int i = UFPelm->findText(uf);
  if (i >= 0) UFPelm->setCurrentIndex(i);
  TelaCep->setGeometry(body()->rect());
  TelaCep->show();
  TelaCep->raise();
  EditCep->setFocus(Qt::OtherFocusReason);
}

void TRepForDet013::FiltraCep(const QString& coluna, const QString& texto) {
  const QString uf = UFPelm->currentText();
  if (UfFil.isEmpty() || UfFil != uf || JaFezCepPelm == 0) {
    UfFil = uf;
    try {
      db::Query q(data::DMTab().trans(), QStringLiteral("select * from CEPPELM  WHERE (UF = :UF) order by CEP"));
      q.bind(QStringLiteral("UF"), uf);
      m_ceps->load(q);
      JaFezCepPelm = 1;
    } catch (const db::Error& e) {
      ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
      return;
    }
  }
  int coluna_ = 0;
  for (int i = 0; i < m_ceps->columns().size(); ++i)
    if (m_ceps->columns().at(i).field.compare(coluna, Qt::CaseInsensitive) == 0) coluna_ = i;
  m_filtro->setFilterKeyColumn(coluna_);
  m_filtro->setFilterFixedString(texto);
  if (m_filtro->rowCount() > 0) DBGridCep->setCurrentIndex(m_filtro->index(0, 0));
}

int TRepForDet013::linhasCep() const { return m_filtro->rowCount(); }

void TRepForDet013::TransfereCep() {
  const QModelIndex atual = DBGridCep->currentIndex();
  if (!atual.isValid()) return;
  const int linha = m_filtro->mapToSource(atual).row();
  // the focus leaves the panel before it hides, so that it does not fall on
  // the code field (which would empty the record)
  Endereco->setFocus(Qt::OtherFocusReason);
  TelaCep->hide();
  const auto campo = [&](const char* nome) { return m_ceps->value(linha, QString::fromLatin1(nome)).toString().trimmed(); };
  const QString tipo = campo("TIPOLOGRADOURO");
  Endereco->setText(tipo.isEmpty() ? campo("LOGRADOURO") : tipo + QLatin1Char(' ') + campo("LOGRADOURO"));
  Bairro->setText(campo("BAIRRO"));
  Cidade->setText(campo("CIDADE"));
  Uf->setText(campo("UF"));
  Cep->setStoredText(core::mascaraCep(core::soDigitos(campo("CEP"))));
  // the rows are read again at the next search
  m_ceps->clear();
  JaFezCepPelm = 0;
}

void TRepForDet013::FechaTelaCep() {
  Endereco->setFocus(Qt::OtherFocusReason);
  TelaCep->hide();
}

bool TRepForDet013::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (o == Endereco && k->key() == Qt::Key_F10) {
      AbreTelaCep();
      return true;
    }
    if (o == UFPelm && k->key() == Qt::Key_Escape) {
      FechaTelaCep();
      return true;
    }
    if (o == UFPelm && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
      EditCep->setFocus(Qt::OtherFocusReason);
      return true;
    }
    if (o == EditLogradouro && k->key() == Qt::Key_Down) {
      DBGridCep->setFocus(Qt::OtherFocusReason);
      return true;
    }
    if (o == DBGridCep && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
      TransfereCep();
      Numero->setFocus(Qt::OtherFocusReason);
      return true;
    }
  }
  return RegistryForm::eventFilter(o, e);
}

REPPELM_REGISTER_WINDOW(13, TRepForDet013)
