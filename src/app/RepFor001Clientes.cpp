// The main window's customer list (tab 0): the list of QCliLoc, its
// incremental search, sort by title click, footer, keys, cell viewer, and
// the relocation of the current customer after other windows were used.
#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStyle>
#include <QTabWidget>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/RepFor001.h"
#include "app/ListaClientes.h"
#include "app/Principal.h"
#include "app/WindowRegistry.h"
#include "data/Avisos.h"
#include "platform/core/CpfCnpj.h"
#include "platform/core/Text.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fields.h"
#include "platform/ui/IncrementalSearch.h"
#include "platform/ui/Style.h"
#include "platform/ui/Widgets.h"

namespace {

// The ten columns: field, titles, width, the column searched and how.
struct ListColumn {
  const char* field;
  const char* title;
  const char* sortTitle;
  int width;
  const char* searchColumn;
};
const ListColumn kListColumns[10] = {
    {"CODIGO", "Cód. *", "CÓD.", 37, "Codigo"},
    {"NOME", "Nome *", "NOME", 255, "Nome"},
    {"NOMEFAN", "NomeFan *", "NOMEFAN", 157, "NOMEFAN"},
    {"CODVEN", "CodVen *", "CODVEN", 46, "CodVen"},
    {"CIDADE", "Cidade *", "CIDADE", 101, "Cidade"},
    {"TELEFONE", "Telefone *", "TELEFONE", 101, "Telefone"},
    {"FAX", "Telefone2*", "TELEFONE2", 83, "FAX"},
    {"CONTATO", "Contato*", "CONTATO", 55, "CONTATO"},
    {"CGC", "Cnpj *", "CNPJ", 107, "CGC"},
    {"EMAIL", "Email *", "EMAIL", 378, "EMAIL"},
};
constexpr int kEmail = 9;


const QColor kNavy = ui::tcolor(0x800000);
const QColor kBtnFace = ui::tcolor(0xF0F0F0);
const QColor kSilver = ui::tcolor(0xC0C0C0);

int clampTipo(int t) { return std::clamp(t, 0, 9); }

// The list column of a field or search column name, or -1.
int colunaDe(const QString& nome) {
  for (int i = 0; i < 10; ++i)
    if (nome.compare(QString::fromLatin1(kListColumns[i].field), Qt::CaseInsensitive) == 0 ||
        nome.compare(QString::fromLatin1(kListColumns[i].searchColumn), Qt::CaseInsensitive) == 0)
      return i;
  return -1;
}

// How often other workstations' changes to customers are looked for.
constexpr int kVigiaMs = 2000;

}  // namespace

ui::QueryModel* TRepFor001::QCliLoc() { return DBGridCli->rows(); }

void TRepFor001::montaListaClientes(QWidget* page0) {
  auto* p0 = new QVBoxLayout(page0);
  CamPes = new QLineEdit(page0);
  CamPes->setObjectName(QStringLiteral("CamPes"));
  ui::setUpperCase(CamPes);
  QPalette pc = CamPes->palette();
  pc.setColor(QPalette::Base, ui::tcolor(15325897));
  pc.setColor(QPalette::Text, kNavy);
  CamPes->setPalette(pc);
  Edit1 = new QLineEdit(page0);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->hide();
  DBGridCli = new ui::DataGrid(page0, QStringLiteral("DBGridCli"));
  DBGridCli->setSelectionMode(QAbstractItemView::ExtendedSelection);
  DBGridCli->setToolTip(
      QStringLiteral("F5 - Email para o cliente  /  Clique duas vezes no campo para visualiza - copiar / "
                     "<ENTER> Faz pedido para o cliente posicionado"));
  QFont f = DBGridCli->font();
  f.setFamily(QStringLiteral("Segoe UI Light"));
  DBGridCli->setFont(f);
  QPalette pg = DBGridCli->palette();
  pg.setColor(QPalette::Text, kNavy);
  DBGridCli->setPalette(pg);
  QVector<ui::QueryModel::Column> cols;
  for (const auto& c : kListColumns)
    cols.push_back({QString::fromLatin1(c.field), QString::fromUtf8(c.title), c.width});
  cols[0].align = Qt::AlignRight | Qt::AlignVCenter;
  DBGridCli->setColumns(cols);
  // codes of an office with tens of thousands of customers are read whole
  const int margem = 2 * (DBGridCli->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, DBGridCli) + 1) + 4;
  DBGridCli->setColumnWidth(
      0, std::max(DBGridCli->columnWidth(0), QFontMetrics(DBGridCli->font()).horizontalAdvance(QStringLiteral("999999")) + margem));
  // a list read from the table reads only what is shown or looked for
  DBGridCli->rows()->setBackgroundFetch(false);
  p0->addWidget(CamPes);
  p0->addWidget(DBGridCli);

  // the cell viewer, over the list
  TelIma = new ui::Panel(page0, QStringLiteral("TelIma"));
  TelIma->resize(620, 150);
  auto* ti = new QVBoxLayout(TelIma);
  MostraCampo = new QLineEdit(TelIma);
  MostraCampo->setObjectName(QStringLiteral("MostraCampo"));
  MostraCampo->setReadOnly(true);
  EditVolta = new QLineEdit(TelIma);
  EditVolta->setObjectName(QStringLiteral("EditVolta"));
  EditVolta->setMaximumWidth(20);
  auto* tb = new QHBoxLayout;
  Retorna = new QToolButton(TelIma);
  Retorna->setObjectName(QStringLiteral("Retorna"));
  Retorna->setText(QStringLiteral("Retorna"));
  Copia = new QToolButton(TelIma);
  Copia->setObjectName(QStringLiteral("Copia"));
  Copia->setText(QStringLiteral("Copia"));
  tb->addWidget(EditVolta);
  tb->addStretch();
  tb->addWidget(Retorna);
  tb->addWidget(Copia);
  ti->addWidget(MostraCampo);
  ti->addLayout(tb);
  TelIma->hide();

  connect(CamPes, &QLineEdit::textChanged, Edit1, &QLineEdit::setText);
  connect(Edit1, &QLineEdit::textChanged, this, &TRepFor001::edit1Change);
  connect(DBGridCli, &ui::DataGrid::titleClicked, this, &TRepFor001::DBGridCliTitleClick);
  // moving through the list refreshes the footer once the moves are over
  // (a search or a relocation refreshes it at once and cancels this)
  connect(DBGridCli, &ui::DataGrid::currentRowChanged, this, [this] {
    if (m_rodapePendente) return;
    m_rodapePendente = true;
    QTimer::singleShot(0, this, [this] {
      if (m_rodapePendente) AtualizaRodapeCliente();
    });
  });
  connect(DBGridCli, &QAbstractItemView::doubleClicked, this, &TRepFor001::MostraCampoSelecionado);
  connect(Retorna, &QToolButton::clicked, this, &TRepFor001::RetornaClick);
  // customers changed here or at another workstation: their entries changed
  // in place from the change log
  m_vigiaClientes = new QTimer(this);
  m_vigiaClientes->setInterval(kVigiaMs);
  connect(m_vigiaClientes, &QTimer::timeout, this, &TRepFor001::vigiaClientes);
  // a save here is shown at once; the watch is for the other workstations'
  m_ouveClientes = data::avisos::ouve([this](const QString& tabela) {
    if (tabela != QLatin1String("CLIENTE")) return;
    QMetaObject::invokeMethod(
        this,
        [this] {
          if (!m_closing && m_vigiaClientes->isActive()) vigiaClientes();
        },
        Qt::QueuedConnection);
  });
  connect(Copia, &QToolButton::clicked, this, &TRepFor001::CopiaClick);

  for (QWidget* w : {static_cast<QWidget*>(Tela1), static_cast<QWidget*>(page0), static_cast<QWidget*>(CamPes),
                     static_cast<QWidget*>(TelIma)})
    ui::ArredondaComponente(w);
}

// ---------------------------------------------------------------- loading

bool TRepFor001::mesmaAbertura() {
  if (m_dm->main().generation() == m_aberturaDoIndice) return true;
  // the new file may not keep the change log yet, and a count of changes
  // equal to the old file's would pass the old index for current
  m_aberturaDoIndice = m_dm->main().generation();
  m_indice.reset();
  m_contadorPronto = false;
  preparaContador();
  leIndice();
  return false;
}

void TRepFor001::preparaContador() {
  if (m_contadorPronto || !m_dm->main().isOpen()) return;
  try {
    app::lista::preparaContador(m_dm->main());
    m_contadorPronto = true;
  } catch (const db::Error&) {
    // without the counter the list reads from the table
  }
}

const app::lista::Indice* TRepFor001::indiceAtual() {
  if (!m_indice || !mesmaAbertura()) return nullptr;
  const auto c = app::lista::contador(m_dm->main());
  if (!c) return nullptr;
  using Estado = app::lista::Indice::Estado;
  Estado e = Estado::Incompleto;
  const int versao = m_indice->versao();
  try {
    e = m_indice->acompanha(m_dm->main(), *c);
  } catch (const db::Error&) {
  }
  if (m_indice->versao() != versao) m_lidas->esquece(m_indice->mudados());
  if (e == Estado::Atual) return m_indice.get();
  if (e == Estado::Ocupado) {
    // a sort or a confirmation is reading it: the table answers for a
    // moment and the change is applied as soon as it is free
    if (!m_retentaIndice) {
      m_retentaIndice = true;
      QTimer::singleShot(100, this, [this] {
        m_retentaIndice = false;
        if (!m_closing) vigiaClientes();
      });
    }
    return nullptr;
  }
  // changes the log cannot account for: the table answers until a new
  // index is read
  m_indice.reset();
  leIndice();
  return nullptr;
}

void TRepFor001::vigiaClientes() {
  // a server found gone is reached again by the user's next action, not
  // by the watch: each look would wait the whole bound again
  if (m_dm->main().lost()) return;
  if (!mesmaAbertura()) {
    // the list on the screen came from the file replaced: the table
    // answers until the new file's index is read
    reapresentaLista();
    return;
  }
  if (!m_indice) {
    leIndice();
    return;
  }
  const int versao = m_indice->versao();
  if (indiceAtual() && m_indice->versao() != versao) reapresentaLista();
}

void TRepFor001::leIndice() {
  if (m_leitor || !m_contadorPronto || !m_dm->main().isOpen() || m_dm->main().lost()) return;
  const auto c = app::lista::contador(m_dm->main());
  if (!c) return;
  const QString banco = m_dm->main().database();
  const QString senha = m_dm->password();
  const qint64 contador = *c;
  m_aberturaDaLeitura = m_dm->main().generation();
  // its own connection: the window's stays free while it reads
  m_leitor = QThread::create([this, banco, senha, contador] {
    std::shared_ptr<app::lista::Indice> ix;
    try {
      db::Connection conexao(QStringLiteral("ListaClientes"));
      conexao.open(banco, senha);
      ix = app::lista::Indice::le(conexao, contador);
      ix->ordem(app::lista::Nome);
    } catch (const db::Error&) {
      ix.reset();
    }
    QMetaObject::invokeMethod(this, [this, ix] { indiceLido(ix); }, Qt::QueuedConnection);
  });
  m_leitor->start(QThread::LowPriority);
}

void TRepFor001::indiceLido(std::shared_ptr<app::lista::Indice> indice) {
  if (m_leitor) {
    m_leitor->wait();
    delete m_leitor;
    m_leitor = nullptr;
  }
  if (!indice || m_closing) return;
  // read from the file an update or a restore has since replaced
  if (m_dm->main().generation() != m_aberturaDaLeitura) {
    // read again, by mesmaAbertura when this is the first to see it
    if (mesmaAbertura()) leIndice();
    return;
  }
  m_aberturaDoIndice = m_aberturaDaLeitura;
  const auto c = app::lista::contador(m_dm->main());
  if (!c) return;
  // changes made while it was read are taken from the log on its first use
  if (*c < indice->contador()) {
    leIndice();
    return;
  }
  m_indice = std::move(indice);
  m_lidas = std::make_shared<app::lista::LinhasLidas>();
  // the other sorts are made now, away from the window's thread, so that a
  // title click finds its order made
  QThreadPool::globalInstance()->start([ix = std::shared_ptr<const app::lista::Indice>(m_indice)] {
    for (int c = 0; c < app::lista::kColunas; ++c) ix->ordem(c);
  });
  reapresentaLista();
}

void TRepFor001::reapresentaLista() {
  // the same list from the index, on the same customer; a list another
  // routine put in the grid is left alone
  const ui::QueryModel* m = DBGridCli->rows();
  if (!m->source() && m->fields() != app::lista::colunasLista()) return;
  const bool tinha = DBGridCli->hasCurrent();
  const int codigo = currentCustomerCode();
  const int linha = DBGridCli->currentRow();
  const int naTela = DBGridCli->lineOf(linha);
  const EstadoLista e = m_estadoLista;
  if (e.busca) ExecutaPesquisaCliente(QString::fromLatin1(kListColumns[clampTipo(e.coluna)].searchColumn), e.texto);
  else listaCompleta(QString::fromLatin1(kListColumns[clampTipo(e.coluna)].field));
  if (tinha && !DBGridCli->locate(QStringLiteral("CODIGO"), codigo)) DBGridCli->setCurrentRow(std::min(linha, m->rowCount() - 1));
  if (tinha) DBGridCli->scrollToLine(DBGridCli->currentRow(), naTela);
}

void TRepFor001::listaCompleta(const QString& orderBy) {
  if (!m_dm->main().isOpen()) return;
  const int coluna = std::max(0, colunaDe(orderBy));
  try {
    if (const auto* ix = indiceAtual()) {
      DBGridCli->open(std::make_shared<app::lista::Linhas>(m_dm->main(), m_indice, ix->ordem(coluna), m_lidas));
    } else {
      DBGridCli->open(app::principal::listaClientes(m_dm->main(), orderBy));
    }
    m_estadoLista = {false, coluna, QString(), false};
  } catch (const db::Error&) {
  }
}

void TRepFor001::abreListaInicial() {
  Tipo = 1;
  CampoT = QStringLiteral("Nome");
  m_aberturaDoIndice = m_dm->main().generation();
  preparaContador();
  listaCompleta(QStringLiteral("nome"));
  marcaColunaOrdem();
  leIndice();
  if (m_contadorPronto) m_vigiaClientes->start();
}

bool TRepFor001::ExecutaPesquisaCliente(const QString& coluna, const QString& texto) {
  if (!m_dm->main().isOpen()) return false;
  // code and salesperson match whole; the other columns anywhere
  const bool inteiro = Tipo == 0 || Tipo == 3;
  const int c = colunaDe(coluna);
  try {
    bool ok = true;
    if (const auto* ix = c >= 0 ? indiceAtual() : nullptr) {
      auto achadas = std::make_shared<std::vector<int>>(ix->busca(c, texto, inteiro));
      DBGridCli->open(std::make_shared<app::lista::Linhas>(m_dm->main(), m_indice, std::move(achadas), m_lidas));
    } else {
      ok = DBGridCli->open(app::principal::pesquisaClientes(m_dm->main(), coluna, texto, inteiro));
    }
    if (ok && c >= 0) m_estadoLista = {true, c, texto, inteiro};
    return ok;
  } catch (const db::Error&) {
    return false;
  }
}

void TRepFor001::PesquisaCliente(const QString& texto) {
  if (texto.isEmpty()) return;
  const int t = clampTipo(Tipo);
  QString prepared = texto;
  if (t == kEmail) prepared = ui::asciiLower(texto);
  else if (t != 0) prepared = ui::asciiUpper(texto);
  ExecutaPesquisaCliente(QString::fromLatin1(kListColumns[t].searchColumn), prepared);
  AtualizaRodapeCliente();
}

void TRepFor001::OrdenaListaClientes() { listaCompleta(QString::fromLatin1(kListColumns[clampTipo(Tipo)].field)); }

void TRepFor001::AjustaTituloGradeCli() {
  for (int i = 0; i < 10; ++i) {
    DBGridCli->setTitle(i, QString::fromUtf8(kListColumns[i].title));
    DBGridCli->setTitleColors(i, kNavy, kBtnFace);
  }
  for (int i = 0; i < 10; ++i) {
    if (CampoT.compare(QString::fromLatin1(kListColumns[i].field), Qt::CaseInsensitive) == 0) {
      DBGridCli->setTitle(i, QString::fromUtf8(kListColumns[i].sortTitle));
      DBGridCli->setTitleColors(i, kNavy, kSilver);
      Tipo = i;
      return;
    }
  }
}

// Every title and cell navy, the sort column's in red under its sort title.
void TRepFor001::marcaColunaOrdem() {
  const int t = clampTipo(Tipo);
  for (int i = 0; i < 10; ++i) {
    DBGridCli->setTitle(i, QString::fromUtf8(kListColumns[i].title));
    DBGridCli->setTitleColors(i, kNavy, kBtnFace);
    DBGridCli->setColumnForeground(i, kNavy);
  }
  DBGridCli->setTitle(t, QString::fromUtf8(kListColumns[t].sortTitle));
  DBGridCli->setTitleColors(t, QColor(Qt::red), kBtnFace);
  DBGridCli->setColumnForeground(t, QColor(Qt::red));
}

void TRepFor001::edit1Change() {
  if (!ui::isEmptySearch(Edit1->text()) || m_resetSuspenso) return;
  // the search text emptied (or a lone blank): the whole list again, in the
  // sort order, and the next key starts a new text
  m_resetSuspenso = true;
  CamPes->clear();
  Edit1->clear();
  m_resetSuspenso = false;
  AjustaTituloGradeCli();
  listaCompleta(QString::fromLatin1(kListColumns[clampTipo(Tipo)].field));
  marcaColunaOrdem();
}

void TRepFor001::DBGridCliTitleClick(int column) {
  if (column < 0 || column > 9) return;
  // clearing the box would reload the list in the old order first
  m_resetSuspenso = true;
  CamPes->clear();
  Edit1->clear();
  m_resetSuspenso = false;
  AjustaTituloGradeCli();
  CampoT = QString::fromLatin1(kListColumns[column].field);
  Tipo = column;
  marcaColunaOrdem();
  OrdenaListaClientes();
}

void TRepFor001::RelocalizaCliente(int codigo) {
  if (!m_dm->main().isOpen()) return;
  // a list read from the table is read up to the customer: not at all for
  // one it cannot hold (no code, removed, deactivated)
  auto localiza = [&] {
    try {
      if (!DBGridCli->rows()->source() && !app::lista::listado(m_dm->main(), codigo)) return;
    } catch (const db::Error&) {
      return;
    }
    DBGridCli->locate(QStringLiteral("CODIGO"), codigo);
  };
  if (!CamPes->text().isEmpty()) {
    PesquisaCliente(Edit1->text());
    localiza();
    return;
  }
  listaCompleta(QStringLiteral("NOME"));
  localiza();
  QPalette p = SituacaoCliente->palette();
  p.setColor(QPalette::WindowText, kNavy);
  SituacaoCliente->setPalette(p);
  QPalette f = RodaPeTela1->palette();
  f.setColor(QPalette::Window, Qt::white);
  RodaPeTela1->setPalette(f);
  AtualizaRodapeCliente();
}

// ---------------------------------------------------------------- footer

void TRepFor001::AtualizaRodapeCliente() {
  m_rodapePendente = false;
  if (!DBGridCli->hasCurrent() || !m_dm->main().isOpen()) return;
  try {
    const auto grupo =
        app::principal::descricaoGrupo(m_dm->main(), DBGridCli->currentValue(QStringLiteral("CODGRU")).toInt());
    GruCli->setText(grupo ? QStringLiteral("Grupo: ") + *grupo + QStringLiteral("      ")
                          : QStringLiteral("SEM GRUPO       "));
  } catch (const db::Error&) {
  }
  SitCli = DBGridCli->currentValue(QStringLiteral("SITUACAO")).toInt();
  static const char* const texts[4] = {"ATIVADO", "DESATIVADO", "BLOQUEADO", "EM POTENCIAL"};
  if (SitCli < 0 || SitCli > 3) return;
  SituacaoCliente->setText(QString::fromLatin1(texts[SitCli]));
  QPalette p = SituacaoCliente->palette();
  p.setColor(QPalette::WindowText, SitCli == 0 ? kNavy : QColor(Qt::red));
  SituacaoCliente->setPalette(p);
  QPalette f = RodaPeTela1->palette();
  f.setColor(QPalette::Window, SitCli == 0 ? QColor(Qt::white) : ui::tcolor(0xEAEAFF));
  RodaPeTela1->setPalette(f);
  RodaPeTela1->setAutoFillBackground(true);
}

// ---------------------------------------------------------------- keys

bool TRepFor001::ProcessaTeclaPesquisa(int key, const QString& text) {
  Key2 = key;
  if (key == Qt::Key_Escape) {
    if (PorDBG == 1) {
      CamPes->setFocus();
      CamPes->selectAll();
      Key2 = 0;
    } else {
      DBGridCli->setFocus();
    }
    return true;
  }
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    if (!DBGridCli->hasCurrent()) {
      ui::Dialogs::mensagem(QStringLiteral("Cliente não estabelecido!!!"));
      return true;
    }
    m_sessao.CodCliGuarda = currentCustomerCode();
    IniciaPedido();
    return true;
  }
  if (key == Qt::Key_Backspace) {
    if (PorDBG == 1) {
      QString t = Edit1->text();
      t.chop(1);
      Edit1->setText(t);
      CamPes->setText(Edit1->text());
    } else {
      CamPes->backspace();
    }
    PesquisaCliente(Edit1->text());
    return true;
  }
  const auto c = ui::searchChar(text);
  if (!c) return false;
  if (PorDBG == 1) {
    // e-mail addresses are searched in lower case, the others in capitals
    const QChar add = clampTipo(Tipo) == kEmail ? QChar(ui::asciiUpper(text).at(0)) : *c;
    Edit1->setText(Edit1->text() + add);
    CamPes->setText(Edit1->text());
  } else {
    // typed in the box, the search text is what the box shows
    CamPes->insert(text.toUpper());
  }
  Edit1->end(false);
  PesquisaCliente(Edit1->text());
  return true;
}

bool TRepFor001::teclaGradeCli(QKeyEvent* k) {
  const int key = k->key();
  if (key == Qt::Key_Tab || key == Qt::Key_Backtab) return true;
  if (key >= Qt::Key_F2 && key <= Qt::Key_F9) {
    AtualizaRodapeCliente();
    if (key == Qt::Key_F5) {
      abreEmailCliente();
    } else if (key == Qt::Key_F6) {
      IniciaOrcamento();
    } else if (key == Qt::Key_F9) {
      PedidosDoCliente();
    } else {
      abrePainel(key);
    }
    return true;
  }
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    if (QDialog* order = app::WindowRegistry::instance().openInstance(37)) {
      if (order->isMinimized() || !order->isMaximized()) {
        ui::Dialogs::mensagem(QStringLiteral("Está minimizado - vou restaruar"));
        order->setProperty("PedTra", PedTra);
        order->showMaximized();
        return true;
      }
    }
  }
  const bool handled = key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter ||
                       key == Qt::Key_Backspace || ui::searchChar(k->text()).has_value();
  // the firm's row is read again for every typed key, as the order starter needs it fresh
  if (handled || !k->text().isEmpty()) reopenQUsu();
  if (!handled) return false;  // moving through the list
  PorDBG = 1;
  return ProcessaTeclaPesquisa(key, k->text());
}

bool TRepFor001::teclaCamPes(QKeyEvent* k) {
  if (k->key() == Qt::Key_Down) {
    DBGridCli->setFocus();
    return true;
  }
  if (k->key() == Qt::Key_F2) {
    ui::Dialogs::mensagem(QStringLiteral("VC DEVE POSICONAR O CLIENTE PARA SELECIONAR"));
    DBGridCli->setFocus();
    return true;
  }
  PorDBG = 0;
  return ProcessaTeclaPesquisa(k->key(), k->text());
}

void TRepFor001::abreEmailCliente() {
  // e-mail to the current customer; an empty list gives an empty recipient
  app::WindowRegistry::instance().showModeless(
      2, {{QStringLiteral("edtTo"), DBGridCli->currentValue(QStringLiteral("EMAIL")).toString()}});
}

// ---------------------------------------------------------------- cell viewer

void TRepFor001::MostraCampoSelecionado() {
  const QModelIndex i = DBGridCli->currentIndex();
  MostraCampo->setText(i.isValid() ? i.data(Qt::DisplayRole).toString() : QString());
  ui::CentraPainel(Tela1->widget(0), TelIma);
  TelIma->show();
  TelIma->raise();
  EditVolta->setFocus();
}

void TRepFor001::RetornaClick() {
  TelIma->hide();
  Tela1->setCurrentIndex(0);
  DBGridCli->setFocus();
}

void TRepFor001::CopiaClick() {
  QGuiApplication::clipboard()->setText(MostraCampo->text());
  ui::Dialogs::mensagem(QStringLiteral("TEXTO COPIADO PARA ÁREA DE TRANSFERÊNCIA"));
  RetornaClick();
}

// ---------------------------------------------------------------- current customer

void TRepFor001::GuardaCliente() { m_sessao.CodCliGuarda = currentCustomerCode(); }

void TRepFor001::PreparaClienteAtual() {
  if (!firmaTemCnpj()) return;
  m_sessao.CodCliGuarda = DBGridCli->hasCurrent() ? currentCustomerCode() : 0;
  m_sessao.NomCliGuarda = DBGridCli->hasCurrent() ? currentCustomerName() : QStringLiteral("..");
  try {
    m_dm->setQCliCustomer(m_sessao.CodCliGuarda);
  } catch (const db::Error&) {
  }
}
