#include "registry/customers/numbers/RepIteDet114.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/WindowRegistry.h"
#include "data/DataModule.h"
#include "platform/ui/Dialogs.h"
#include "registry/customers/Cliente.h"
#include "registry/customers/ListaClientes.h"

namespace {

using Column = app::LookupForm::Column;

const char* const kOrdem[] = {"CODIGO", "NOME", "NOMEFAN", "CIDADE", "TELEFONE", "CGC"};

app::LookupForm::Config clientes() {
  app::LookupForm::Config s;
  s.table = QStringLiteral("CLIENTE");
  s.gridName = QStringLiteral("DBGridCli");
  s.columns = {
      Column::of("CODIGO", 47, "Código *", "CÓDIGO").searches("Codigo", ui::SearchMatch::Contains, Column::Case::AsTyped),
      Column::of("NOME", 322, "Nome *", "NOME").searches("Nome"),
      Column::of("NOMEFAN", 203, "NomeFan *", "NOMEFAN").searches("NOMEFAN"),
      Column::of("CIDADE", 135, "Cidade *", "CIDADE").searches("Cidade"),
      Column::of("TELEFONE", 162, "Telefone *", "TELEFONE").searches("Telefone"),
      Column::of("CGC", 127, "Cnpj *", "CNPJ").searches("CGC"),
  };
  s.searchColumn = 1;
  s.style = app::LookupForm::Style::SearchLabel;
  s.titleClickChoosesColumn = true;
  s.markSearchColumnAtStart = true;
  return s;
}

}  // namespace

TRepForDet114::TRepForDet114(QWidget* parent)
    : LookupForm(114, QStringLiteral("Associa clientes ao código das empresas - 114"), clientes(), parent) {
  PodeMinimizar = 1;
  SpeedButton1->hide();
  QVBoxLayout* lado = registry::cliente::painelLateral(this, QStringLiteral("PainelNumeros"));
  QWidget* p = lado->parentWidget();
  DBGridRep = new ui::DataGrid(p, QStringLiteral("DBGridRep"));
  DBGridRep->setColumns({{QStringLiteral("CODIGO"), QStringLiteral("CODIGO"), 60},
                         {QStringLiteral("NOME"), QStringLiteral("NOME"), 269},
                         {QStringLiteral("NOMEFANTASIA"), QStringLiteral("NOMEFANTASIA"), 284}});
  DBGridRep->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  NomCli = new QLabel(QStringLiteral("Sem Assoc."), p);
  NomCli->setObjectName(QStringLiteral("NomCli"));
  NomRep = new QLabel(QStringLiteral("Sem assoc."), p);
  NomRep->setObjectName(QStringLiteral("NomRep"));
  DBGridNumCli = new ui::DataGrid(p, QStringLiteral("DBGridNumCli"));
  DBGridNumCli->setColumns({{QStringLiteral("CODIGOREPRES"), QStringLiteral("Cod.Rep."), 70},
                            {QStringLiteral("CLIENTE"), QStringLiteral("Cliente na repres."), 151}});
  NumCliRep = new QLineEdit(p);
  NumCliRep->setObjectName(QStringLiteral("NumCliRep"));
  NumCliRep->setMaxLength(30);
  GraCapItem = new QToolButton(p);
  GraCapItem->setObjectName(QStringLiteral("GraCapItem"));
  GraCapItem->setText(QStringLiteral("Grava num."));
  SpeedButton10 = new QToolButton(p);
  SpeedButton10->setObjectName(QStringLiteral("SpeedButton10"));
  SpeedButton10->setText(QStringLiteral("Deleta"));
  lado->addWidget(DBGridRep, 2);
  lado->addWidget(NomCli);
  lado->addWidget(NomRep);
  lado->addWidget(DBGridNumCli, 1);
  lado->addWidget(new QLabel(QStringLiteral("Cód.da Repres."), p));
  lado->addWidget(NumCliRep);
  auto* botoes = new QHBoxLayout;
  botoes->addWidget(GraCapItem);
  botoes->addWidget(SpeedButton10);
  lado->addLayout(botoes);
  connect(DBGridRep, &QAbstractItemView::doubleClicked, this, &TRepForDet114::DBGridRepDblClick);
  connect(GraCapItem, &QToolButton::clicked, this, &TRepForDet114::GraCapItemClick);
  connect(SpeedButton10, &QToolButton::clicked, this, &TRepForDet114::SpeedButton10Click);
  resize(1400, 680);
  finishCreation();
  setEscTarget(NumCliRep, DBGridRep);
  setEscTarget(DBGridRep, grid());
}

data::Where TRepForDet114::filtroFixo() const { return registry::cliente::listasDiarias(); }

data::Where TRepForDet114::filtroLista() const {
  data::Where w = filtroFixo();
  if (CliTra != 0 && !m_pesquisou) w.andEq("CODIGO", CliTra);
  return w;
}

QStringList TRepForDet114::ordem() const {
  if (m_ordem >= 0) return {QString::fromLatin1(kOrdem[m_ordem])};
  return {};
}

void TRepForDet114::Pesquisa(const QString& text) {
  if (!text.isEmpty()) m_pesquisou = true;
  LookupForm::Pesquisa(text);
}

void TRepForDet114::aposAbrir() {
  DBGridRep->open(data::DMTab().trans(), QStringLiteral("SELECT *  FROM REPRES"));
  MostraNumeros();
}

void TRepForDet114::linhaAtualMudou() { MostraNumeros(); }

void TRepForDet114::aposEscolherColuna() {
  m_pesquisou = true;
  m_ordem = Tipo;
  listaTudo();
  MostraNumeros();
}

int TRepForDet114::clienteAtual() const {
  return grid()->hasCurrent() ? grid()->currentValue(QStringLiteral("CODIGO")).toInt() : 0;
}

void TRepForDet114::MostraNumeros() {
  const int codCli = clienteAtual();
  DBGridNumCli->open(data::DMTab().main(),
                     QStringLiteral("SELECT *  FROM NUMCLI where CODIGOCLIENTE  = ") + QString::number(codCli));
  NomCli->setText(grid()->hasCurrent() ? grid()->currentValue(QStringLiteral("NOME")).toString() : QString());
  NomRep->setText(QStringLiteral(" "));
}

void TRepForDet114::mostraPar(int codCli, int codRep) {
  DBGridNumCli->open(data::DMTab().main(), QStringLiteral("SELECT *  FROM NUMCLI where CODIGOCLIENTE  = ") +
                                               QString::number(codCli) + QStringLiteral(" AND CODIGOREPRES  = ") +
                                               QString::number(codRep));
}

void TRepForDet114::DBGridRepDblClick() {
  if (!DBGridRep->hasCurrent()) return;
  NomRep->setText(DBGridRep->currentValue(QStringLiteral("NOME")).toString());
  mostraPar(clienteAtual(), DBGridRep->currentValue(QStringLiteral("CODIGO")).toInt());
  NumCliRep->setFocus();
}

void TRepForDet114::GraCapItemClick() {
  const int codCli = clienteAtual();
  if (codCli == 0 || !DBGridRep->hasCurrent()) return;
  const int codRep = DBGridRep->currentValue(QStringLiteral("CODIGO")).toInt();
  db::Connection& main = data::DMTab().main();
  try {
    db::Transaction t(main);
    db::Query existe(main, QStringLiteral("select CLIENTE from NUMCLI where CODIGOREPRES = :R AND CODIGOCLIENTE = :C"));
    existe.bind(QStringLiteral("R"), codRep).bind(QStringLiteral("C"), codCli).exec();
    if (existe.next()) {
      // one number per customer and manufacturer: the one there stays
      const QString numero = existe.toText(QStringLiteral("CLIENTE"));
      t.rollback();
      Mensagem(QStringLiteral("CODIOG JÁ LANÇADO - ") + numero);
      mostraPar(codCli, codRep);
      return;
    }
    db::Query q(main, QStringLiteral("insert into NUMCLI values (:CODIGOREPRES, :CODIGOCLIENTE,  :CLIENTE, :LIMITECREDITO)"));
    q.bind(QStringLiteral("CODIGOREPRES"), codRep)
        .bind(QStringLiteral("CODIGOCLIENTE"), codCli)
        .bind(QStringLiteral("CLIENTE"), NumCliRep->text())
        .bind(QStringLiteral("LIMITECREDITO"), 0.0)
        .exec();
    t.commit();
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return;
  }
  mostraPar(codCli, codRep);
}

void TRepForDet114::SpeedButton10Click() {
  if (DBGridNumCli->hasCurrent()) {
    try {
      db::Query q(data::DMTab().main(), QStringLiteral("delete from NUMCLI WHERE CODIGOREPRES=:CODIGOREPRES  AND "
                                                       "CODIGOCLIENTE =:CODIGOCLIENTE"));
      q.bind(QStringLiteral("CODIGOREPRES"), DBGridNumCli->currentValue(QStringLiteral("CODIGOREPRES")).toInt())
          .bind(QStringLiteral("CODIGOCLIENTE"), DBGridNumCli->currentValue(QStringLiteral("CODIGOCLIENTE")).toInt())
          .exec();
    } catch (const db::Error& e) {
      ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
      return;
    }
  }
  MostraNumeros();
  grid()->setFocus();
}

REPPELM_REGISTER_WINDOW(114, TRepForDet114)
