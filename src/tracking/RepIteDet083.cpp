#include "tracking/RepIteDet083.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include "app/WindowRegistry.h"
#include "data/DataModule.h"
#include "platform/core/Format.h"
#include "platform/core/Money.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Make.h"
#include "printing/Impressao.h"

namespace ciclo = tracking::ciclo;

namespace {
constexpr int kChave = Qt::UserRole + 1;
const QString kDinheiro = QStringLiteral("##,###,##0.00");
}  // namespace

TRepForDet083::TRepForDet083(QWidget* parent) : app::Form(83, QStringLiteral("Ciclo do pedido - 083"), parent) {
  auto* layout = new QVBoxLayout(body());
  auto* topo = new QGridLayout;
  layout->addLayout(topo);
  PedNom = ui::label(body(), "PedNom", QStringLiteral("Ped.: "));
  NomRep = ui::label(body(), "NomRep", QString());
  NomCli = ui::label(body(), "NomCli", QString());
  NomVen = ui::label(body(), "NomVen", QString());
  NomTra = ui::label(body(), "NomTra", QString());
  Label5 = ui::label(body(), "Label5", QStringLiteral("Sit. ped.(clique para mudar)"));
  BitBtnStatus = ui::pushButton(body(), "BitBtnStatus", QStringLiteral("ABERTO"));
  topo->addWidget(PedNom, 0, 0);
  topo->addWidget(NomRep, 0, 1);
  topo->addWidget(NomCli, 1, 0, 1, 2);
  topo->addWidget(NomVen, 2, 0);
  topo->addWidget(NomTra, 2, 1);
  topo->addWidget(Label5, 0, 2);
  topo->addWidget(BitBtnStatus, 1, 2);
  topo->setColumnStretch(1, 1);

  m_colCapa = {{"VALORPEDIDO", QStringLiteral("Valor pedido"), kDinheiro},
               {"VALORENTREGUE", QStringLiteral("Valor entregue"), kDinheiro},
               {"VALORCOMISSAO", QStringLiteral("Valor comissão"), kDinheiro},
               {"SALDOPEDIDO", QStringLiteral("Saldo pedido"), kDinheiro},
               {"PERCOMREP", QStringLiteral("Perc. com. rep."), QString()},
               {"PERCOMVEN", QStringLiteral("Per. com. ven."), QString()},
               {"CONDICAOPAGAMENTO", QStringLiteral("Cond. pgto."), QString()},
               {"QTDTOTAL", QStringLiteral("Qtd. tot."), QString()}};
  m_colTitulos = {{"TITULO", QStringLiteral("Título"), QString()},
                  {"DATAVENCIMENTO", QStringLiteral("Dt. vcto."), QString()},
                  {"VALOR", QStringLiteral("Valor"), kDinheiro},
                  {"NF", QStringLiteral("N.f."), QString()},
                  {"DATAPAGAMENTO", QStringLiteral("Data pgto."), QString()},
                  {"DOCUMENTO", QStringLiteral("Documento"), QString()},
                  {"SITUACAO", QStringLiteral("0 = aberto"), QString()}};
  m_colNotas = {{"NF", QStringLiteral("N.f."), QString(), false},
                {"PEDIDO", QStringLiteral("Pedido"), QString(), false},
                {"DATAPEDIDO", QStringLiteral("Dt. pedido"), QString()},
                {"DATAFATURAMENTO", QStringLiteral("Dt. faturamento"), QString()},
                {"VALOR", QStringLiteral("Valor"), kDinheiro},
                {"QTDFAT", QStringLiteral("Qtd. fatur."), QStringLiteral("##,##0.00")},
                {"CODTRA", QStringLiteral("Cod. transp."), QString()}};
  m_colComissoes = {{"PEDIDO", QStringLiteral("Pedido"), QString(), false},
                    {"NF", QStringLiteral("Titulo"), QString()},
                    {"DATAMOVIMENTO", QStringLiteral("Data movim."), QString()},
                    {"COMISSAOVENDEDOR", QStringLiteral("Comis. vend."), kDinheiro},
                    {"CODIGOVENDEDOR", QStringLiteral("Cod. vend."), QString()}};
  auto grade = [&](const char* nome, QStandardItemModel*& m, const QString& tabela) {
    m = new QStandardItemModel(this);
    QTableView* v = ui::tableView(body(), nome, m);
    v->setSelectionBehavior(QAbstractItemView::SelectItems);
    connect(m, &QStandardItemModel::itemChanged, this, [this, m, tabela](QStandardItem* i) { editado(m, tabela, i); });
    return v;
  };
  DBGrid1 = grade("DBGrid1", m_capa, QStringLiteral("CAPPED"));
  DBGrid1->setMaximumHeight(70);
  layout->addWidget(DBGrid1);
  layout->addWidget(ui::label(body(), nullptr, QStringLiteral("Débito do cliente - (ordem: Nf/Data vcto./Título)")));
  DBGridDebCli = grade("DBGridDebCli", m_titulos, QStringLiteral("DEBCLI"));
  layout->addWidget(DBGridDebCli, 1);
  auto* meio = new QHBoxLayout;
  layout->addLayout(meio);
  auto* esquerda = new QVBoxLayout;
  auto* direita = new QVBoxLayout;
  meio->addLayout(esquerda, 3);
  meio->addLayout(direita, 2);
  esquerda->addWidget(ui::label(body(), nullptr, QStringLiteral("Notas lançadas ")));
  DBGrid3 = grade("DBGrid3", m_notas, QStringLiteral("NFPED"));
  esquerda->addWidget(DBGrid3, 1);
  TotQtd = ui::label(body(), "TotQtd", QString());
  SaldoQtd = ui::label(body(), "SaldoQtd", QString());
  auto* totais = new QHBoxLayout;
  totais->addWidget(TotQtd);
  totais->addWidget(SaldoQtd);
  esquerda->addLayout(totais);
  direita->addWidget(ui::label(body(), nullptr, QStringLiteral("Comissão do vendedor")));
  DBGrid2 = grade("DBGrid2", m_comissoes, QStringLiteral("COMVEN"));
  direita->addWidget(DBGrid2, 1);

  auto* botoes = new QHBoxLayout;
  layout->addLayout(botoes);
  AbreTitulo = ui::pushButton(body(), "AbreTitulo", QStringLiteral("Abre mais um titulo"));
  Ordena = ui::pushButton(body(), "Ordena", QStringLiteral("Ordena"));
  DelDebito = ui::pushButton(body(), "DelDebito", QStringLiteral("Del. debito cliente"));
  Estorna = ui::pushButton(body(), "BitBtn2", QStringLiteral("E S T O R N A   N O T  A"));
  DelComissao = ui::pushButton(body(), "DelComissao", QStringLiteral("Deleta comissão"));
  VisualizaNota = ui::pushButton(body(), "BitBtn4", QStringLiteral("Visualiza nota fiscal do xml"));
  for (QPushButton* b : {AbreTitulo, Ordena, DelDebito, Estorna, DelComissao, VisualizaNota}) botoes->addWidget(b);
  botoes->addStretch(1);
  for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);

  connect(BitBtnStatus, &QPushButton::clicked, this, &TRepForDet083::AlternaStatus);
  connect(AbreTitulo, &QPushButton::clicked, this, &TRepForDet083::IncluiTitulo);
  connect(Ordena, &QPushButton::clicked, this, &TRepForDet083::AtualizaCiclo);
  connect(DelDebito, &QPushButton::clicked, this, &TRepForDet083::ApagaTitulo);
  connect(DelComissao, &QPushButton::clicked, this, &TRepForDet083::ApagaComissao);
  connect(Estorna, &QPushButton::clicked, this, &TRepForDet083::EstornaNota);
  connect(VisualizaNota, &QPushButton::clicked, this, &TRepForDet083::VisualizaNotaXml);
  connect(DBGrid3->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          &TRepForDet083::mostraTransportadora);
  finishCreation();
}

void TRepForDet083::FormActivate() {
  AtualizaCiclo();
  DBGridDebCli->setFocus(Qt::OtherFocusReason);
}

void TRepForDet083::preenche(QStandardItemModel* m, const QVector<data::Row>& linhas, const QVector<Coluna>& colunas) {
  m->clear();
  QStringList titulos;
  for (const Coluna& c : colunas) titulos << c.titulo;
  m->setColumnCount(int(colunas.size()));
  m->setHorizontalHeaderLabels(titulos);
  m->setRowCount(int(linhas.size()));
  for (int r = 0; r < linhas.size(); ++r) {
    const data::Row& row = linhas[r];
    for (int c = 0; c < colunas.size(); ++c) {
      const QString campo = QString::fromLatin1(colunas[c].campo);
      const QVariant v = row.value(campo);
      QString texto;
      if (v.metaType().id() == QMetaType::QDate)
        texto = v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
      else if (!colunas[c].formato.isEmpty() && v.isValid() && !v.isNull())
        texto = core::formatFloat(colunas[c].formato, v.toDouble());
      else
        texto = v.toString();
      auto* item = new QStandardItem(texto);
      item->setData(campo, kChave);
      item->setEditable(colunas[c].editavel);
      m->setItem(r, c, item);
    }
  }
}

void TRepForDet083::AtualizaCiclo() {
  m_preenchendo = true;
  try {
    m_ciclo = ciclo::le(data::DMTab(), Pedido);
  } catch (const db::Error& e) {
    m_preenchendo = false;
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return;
  }
  PedNom->setText(QStringLiteral("Ped.: %1").arg(Pedido));
  NomRep->setText(m_ciclo.nomeRepresentada);
  NomCli->setText(m_ciclo.nomeCliente);
  NomVen->setText(m_ciclo.nomeVendedor);
  NomTra->setText(m_ciclo.nomeTransportadora);
  QVector<data::Row> capa;
  if (m_ciclo.existe) capa << m_ciclo.capa;
  m_colNotas[5].formato = m_ciclo.casaDecimal ? QStringLiteral("###,##0") : QStringLiteral("##,##0.00");
  preenche(m_capa, capa, m_colCapa);
  preenche(m_titulos, m_ciclo.titulos, m_colTitulos);
  preenche(m_notas, m_ciclo.notas, m_colNotas);
  preenche(m_comissoes, m_ciclo.comissoes, m_colComissoes);
  if (m_titulos->rowCount() > 0) DBGridDebCli->setCurrentIndex(m_titulos->index(m_titulos->rowCount() - 1, 0));
  if (m_notas->rowCount() > 0) DBGrid3->setCurrentIndex(m_notas->index(m_notas->rowCount() - 1, 0));
  TotQtd->setText(ciclo::textoQtdFaturada(m_ciclo));
  SaldoQtd->setText(ciclo::textoSaldoQtd(m_ciclo));
  mostraStatus();
  m_preenchendo = false;
}

void TRepForDet083::mostraStatus() {
  const bool fechado = m_ciclo.fechado();
  BitBtnStatus->setText(fechado ? QStringLiteral("FECHADO") : QStringLiteral("ABERTO"));
  QPalette botao = BitBtnStatus->palette();
  botao.setColor(QPalette::ButtonText, fechado ? QColor(Qt::red) : QColor(0, 0, 128));
  BitBtnStatus->setPalette(botao);
  QPalette rotulo = Label5->palette();
  rotulo.setColor(QPalette::WindowText, fechado ? QColor(Qt::red) : palette().color(QPalette::WindowText));
  Label5->setPalette(rotulo);
}

void TRepForDet083::mostraTransportadora() {
  const int r = DBGrid3->currentIndex().row();
  if (r < 0 || r >= m_ciclo.notas.size()) return;
  const int codigo = m_ciclo.notas[r].toInt("CODTRA");
  if (codigo == 0) return;
  try {
    NomTra->setText(ciclo::nomeTransportadora(data::DMTab(), codigo));
  } catch (const db::Error&) {
  }
}

void TRepForDet083::editado(QStandardItemModel* m, const QString& tabela, QStandardItem* item) {
  if (m_preenchendo) return;
  const int r = item->row();
  const QString campo = item->data(kChave).toString();
  data::Where chave;
  const QVector<data::Row>* linhas = nullptr;
  if (m == m_capa) {
    chave = data::Where::eq("PEDIDO", Pedido);
  } else if (m == m_titulos) {
    linhas = &m_ciclo.titulos;
  } else if (m == m_notas) {
    linhas = &m_ciclo.notas;
  } else {
    linhas = &m_ciclo.comissoes;
  }
  if (linhas) {
    if (r >= linhas->size()) return;
    const data::Row& row = (*linhas)[r];
    if (m == m_titulos)
      chave = data::Where::eq("REPRESENTADA", row.toInt("REPRESENTADA")).andEq("SEQ", row.toInt("SEQ"));
    else if (m == m_notas)
      chave = data::Where::eq("REP", row.toInt("REP")).andEq("NF", row.toText("NF"));
    else
      chave = data::Where::eq("PEDIDO", row.toInt("PEDIDO")).andEq("SEQ", row.toInt("SEQ"));
  }
  const QString texto = item->text().trimmed();
  const data::TableDef& t = data::tableDef(tabela);
  const data::ColumnDef* col = t.column(campo);
  QVariant valor = texto;
  if (col) {
    if (col->type == data::ColumnType::Date) {
      const QDate d = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
      if (!d.isValid() && !texto.isEmpty()) {
        Mensagem(QStringLiteral("Data Inválida"));
        AtualizaCiclo();
        return;
      }
      valor = d;
    } else if (col->isWhole() || col->isDecimal()) {
      const auto n = core::Money::parse(texto, QLatin1Char(','), QLatin1Char('.'));
      if (!n) {
        Mensagem(QStringLiteral("Valor inválido: %1").arg(texto));
        AtualizaCiclo();
        return;
      }
      valor = col->isWhole() ? QVariant(qint64(n->roundToInt())) : QVariant(n->toDouble());
    }
  }
  try {
    ciclo::gravaCampo(data::DMTab(), tabela, chave, campo, valor);
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
  }
  AtualizaCiclo();
}

void TRepForDet083::AlternaStatus() {
  try {
    ciclo::alternaSituacao(data::DMTab(), Pedido);
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
  }
  AtualizaCiclo();
}

void TRepForDet083::IncluiTitulo() {
  int seq = 0;
  try {
    seq = ciclo::incluiTitulo(data::DMTab(), Pedido);
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return;
  }
  AtualizaCiclo();
  for (int r = 0; r < m_ciclo.titulos.size(); ++r)
    if (m_ciclo.titulos[r].toInt("SEQ") == seq) DBGridDebCli->setCurrentIndex(m_titulos->index(r, 0));
  DBGridDebCli->setFocus(Qt::OtherFocusReason);
}

void TRepForDet083::ApagaTitulo() {
  const int r = DBGridDebCli->currentIndex().row();
  if (r < 0 || r >= m_ciclo.titulos.size()) return;
  try {
    ciclo::apagaTitulo(data::DMTab(), m_ciclo.titulos[r].toInt("REPRESENTADA"), m_ciclo.titulos[r].toInt("SEQ"));
  } catch (const db::Error&) {
    return;
  }
  Mensagem(QStringLiteral("REGISTRO EXCLUÍDO"));
  AtualizaCiclo();
  DBGridDebCli->setFocus(Qt::OtherFocusReason);
}

void TRepForDet083::ApagaComissao() {
  const int r = DBGrid2->currentIndex().row();
  if (r < 0 || r >= m_ciclo.comissoes.size()) return;
  try {
    ciclo::apagaComissao(data::DMTab(), m_ciclo.comissoes[r].toInt("PEDIDO"), m_ciclo.comissoes[r].toInt("SEQ"));
  } catch (const db::Error&) {
    return;
  }
  AtualizaCiclo();
  Mensagem(QStringLiteral("REGISTRO EXCLUÍDO"));
  DBGrid2->setFocus(Qt::OtherFocusReason);
}

void TRepForDet083::EstornaNota() {
  const int r = DBGrid3->currentIndex().row();
  if (r < 0 || r >= m_ciclo.notas.size()) return;
  const data::Row& nota = m_ciclo.notas[r];
  try {
    ciclo::estornaNota(data::DMTab(), Pedido, nota.toInt("REP"), nota.toText("NF"));
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
  }
  AtualizaCiclo();
}

void TRepForDet083::VisualizaNotaXml() {
  const int r = DBGrid3->currentIndex().row();
  if (r < 0 || r >= m_ciclo.notas.size()) {
    Mensagem(ciclo::kNotaNaoSelecionada);
    return;
  }
  const QString nf = m_ciclo.notas[r].toText("NF");
  try {
    if (!ciclo::temNotaXml(data::DMTab(), nf)) {
      Mensagem(ciclo::kNaoBaixada);
      return;
    }
  } catch (const db::Error&) {
    Mensagem(ciclo::kNotaNaoSelecionada);
    return;
  }
  printing::Opcoes o;
  o.layout = 200;
  o.notaFiscal = nf;
  o.janela = this;
  const printing::Resultado res =
      printing::imprimeDocumento(documents::Kind::Order, Pedido, printing::Destino::Visualizacao, o);
  if (!res.ok && !res.erro.isEmpty()) Mensagem(res.erro);
}

REPPELM_REGISTER_WINDOW(83, TRepForDet083)
