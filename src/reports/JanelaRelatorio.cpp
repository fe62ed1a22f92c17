#include "reports/JanelaRelatorio.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QGridLayout>
#include <QVBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <cmath>
#include <new>
#include <utility>

#include "app/FormBuilder.h"
#include "platform/core/Memoria.h"
#include "app/WindowRegistry.h"
#include "data/Consultas.h"
#include "data/DataModule.h"
#include "data/Session.h"
#include "mail/Arquivos.h"
#include "platform/db/Db.h"
#include "platform/excel/NovaPlanilha.h"
#include "platform/report/Report.h"
#include "platform/shell/Shell.h"
#include "platform/ui/BusyBar.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Make.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/ReportPreview.h"
#include "reports/Saidas.h"

namespace reports {

namespace {

// Rows that take this much make a large report: before its grid and its
// pages are made, the windows the program keeps hidden for their next
// opening are given back (an order window held 28 MB through the 196,000
// orders of a situation report).
constexpr qsizetype kBytesGrandes = 16 * 1024 * 1024;
// A list this long has its grid drawn before its other outputs are made.
constexpr qsizetype kLinhasLongas = 20000;

// Each column of the grid as wide as its heading and the widest of what it
// shows: the rows on the screen and the values the run found widest (the
// largest and smallest figures, the widest texts). A text that tells the
// rows apart (Coluna::chave) keeps its width, the grid scrolling beside it;
// another text takes at most half the grid, and then whatever room the
// other columns leave, so a name is cut only where the grid has no room
// for it. The rows are not walked here: over 196,000 orders the grid's own
// sizing to its contents held the window 40 ms.
void ajustaColunas(QTableView& g, const Tabela& t) {
  QHeaderView* h = g.horizontalHeader();
  // the cell elides a text a fraction of a pixel wider than its room: the
  // widths are measured unrounded and rounded up
  const QFontMetricsF fm(g.font());
  const auto largura = [&fm](const QString& s) { return int(std::ceil(fm.horizontalAdvance(s))); };
  // what the cell's drawing leaves each side of its text, and the grid line
  const int folga = 2 * (g.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &g) + 1) + (g.showGrid() ? 1 : 0);
  const int tela = g.viewport()->width();
  const int teto = tela / 2;
  const int naTela = std::min(int(t.linhas.size()),
                              g.viewport()->height() / std::max(1, g.verticalHeader()->defaultSectionSize()) + 1);
  const int n = int(t.colunas.size());
  QVector<int> inteira(n), dada(n);  // what a column needs, what it gets
  for (int c = 0; c < n; ++c) {
    const Coluna& col = t.colunas[c];
    int w = 0;
    for (int l = 0; l < naTela; ++l) w = std::max(w, largura(t.texto(l, c)));
    for (const Valor& v : t.maisLargos.value(c)) w = std::max(w, largura(Tabela::formata(v, col)));
    inteira[c] = std::max(w + folga, h->sectionSizeHint(c));
    dada[c] = col.tipo == Tipo::Texto && !col.chave ? std::min(inteira[c], std::max(teto, h->sectionSizeHint(c)))
                                                     : inteira[c];
  }
  // the room left goes to the texts cut, the narrowest first, so that as
  // many as can be are whole
  int livre = tela;
  for (const int w : std::as_const(dada)) livre -= w;
  QVector<int> cortadas;
  for (int c = 0; c < n; ++c)
    if (dada[c] < inteira[c]) cortadas << c;
  std::sort(cortadas.begin(), cortadas.end(),
            [&](int a, int b) { return inteira[a] - dada[a] < inteira[b] - dada[b]; });
  for (int k = 0; k < cortadas.size() && livre > 0; ++k) {
    // the rest shared alike among those still cut
    const int c = cortadas[k];
    const int parte = livre / int(cortadas.size() - k);
    const int mais = std::min(inteira[c] - dada[c], parte);
    dada[c] += mais;
    livre -= mais;
  }
  for (int c = 0; c < n; ++c) h->resizeSection(c, dada[c]);
}

// A cell whose text, too wide for it, gives way in its middle.
class CortaNoMeio : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& i) const override {
    QStyledItemDelegate::initStyleOption(o, i);
    o->textElideMode = Qt::ElideMiddle;
  }
};

void abreEspaco(const QVector<Linha>& linhas, qsizetype colunas) {
  if (linhas.size() * std::max<qsizetype>(colunas, 1) * qsizetype(sizeof(Valor)) < kBytesGrandes) return;
  app::WindowRegistry::instance().freeHiddenKept();
}

}  // namespace

// The workbook of a run being written on a worker.
struct JanelaRelatorio::Escrita {
  QFutureWatcher<QString> watcher;  // the write's error, empty when none
  std::atomic<bool> cancelada{false};
  // whether the desktop has a program for the workbook, asked on the worker
  // too (its scripts held the window most of a tenth of a second)
  std::atomic<bool> haPrograma{true};
  bool ativa = false;
  bool daJanela = false;  // the window's own rows (not a button's report)
  QString arquivo;
  std::function<void()> depois;
};

// The printed report of a long list being made on a worker.
struct JanelaRelatorio::Montagem {
  struct Feito {
    std::shared_ptr<report::Report> relatorio;
    QString erro;
  };
  QFutureWatcher<Feito> watcher;
  std::atomic<bool> cancelada{false};
  bool ativa = false;
  bool daJanela = false;
  std::function<void(std::shared_ptr<report::Report>)> pronto;
};

JanelaRelatorio::JanelaRelatorio(Declaracao d, QWidget* parent)
    : app::Form(d.numero, d.titulo, parent), m_decl(std::move(d)), m_escrita(std::make_unique<Escrita>()),
      m_montagem(std::make_unique<Montagem>()) {
  m_exec = std::make_unique<Execucao>(data::DMTab());
  connect(&m_escrita->watcher, &QFutureWatcher<QString>::finished, this, &JanelaRelatorio::fimDaEscrita);
  connect(&m_montagem->watcher, &QFutureWatcher<Montagem::Feito>::finished, this, &JanelaRelatorio::fimDaMontagem);
  app::FormBuilder b(this, body(), 2);
  montaFiltros(this, b, m_decl.periodo, m_decl.filtros);
  // Esc in the start date closes the window, unless the window has no Esc
  if (!m_decl.escFecha && DatPedIni) setEscTarget(DatPedIni, DatPedIni);
  for (const Opcao& o : m_decl.opcoes) {
    const QByteArray nome = o.nome.toLatin1();
    if (o.largura > 0) {
      QLineEdit* e = b.text(nome.constData(), o.legenda, nullptr, o.largura);
      e->setText(o.padrao.toString());
      if (!o.botao.isEmpty()) {
        const QByteArray botao = o.botao.toLatin1();
        QPushButton* p = ui::pushButton(nullptr, botao.constData(), QStringLiteral("F2"));
        p->setAutoDefault(false);
        b.beside();
        b.field(QString(), p, false);
        Botoes.insert(o.botao, p);
      }
      if (!o.nota.isEmpty() || !o.nomeNota.isEmpty()) {
        const QByteArray nota = o.nomeNota.toLatin1();
        b.beside();
        b.field(QString(), ui::label(nullptr, o.nomeNota.isEmpty() ? nullptr : nota.constData(), o.nota), false);
      }
      Opcoes.insert(o.nome, e);
    } else if (o.itens.isEmpty()) {
      QCheckBox* c = b.check(nome.constData(), o.legenda);
      c->setChecked(o.padrao.toBool());
      Opcoes.insert(o.nome, c);
    } else {
      ui::RadioGroup* r = b.radio(nome.constData(), o.legenda, o.itens, !o.vertical);
      r->setItemIndex(o.padrao.toInt());
      Opcoes.insert(o.nome, r);
    }
  }
  if (m_decl.painel) b.wide(m_decl.painel());
  if (m_decl.campos) {
    b.newRow();
    m_decl.campos(b);
  }
  const int s = m_decl.saidas;
  QHBoxLayout* botoes = b.buttonRow();
  for (qsizetype i = 0; i < m_decl.botoes.size(); ++i) {
    const Botao& d = std::as_const(m_decl.botoes)[i];
    QPushButton* p = b.button(botoes, d.nome.toLatin1().constData(), d.legenda);
    Botoes.insert(d.nome, p);
    connect(p, &QPushButton::clicked, this, [this, i] {
      const Botao& d = std::as_const(m_decl.botoes)[i];
      if (d.acao) {
        if (!rodando()) d.acao(*this);
        return;
      }
      m_opcoesBotao = d.opcoes;
      m_botao = &d;
      executa(d.saidas);
      m_botao = nullptr;
      m_opcoesBotao.clear();
    });
  }
  if (m_decl.marcas) {
    const Marcas& m = *m_decl.marcas;
    for (const auto& [nome, legenda, marca] : {std::tuple{m.nomeTodos, m.legendaTodos, true},
                                               std::tuple{m.nomeNenhuma, m.legendaNenhuma, false}}) {
      if (nome.isEmpty()) continue;
      QPushButton* p = b.button(botoes, nome.toLatin1().constData(), legenda);
      Botoes.insert(nome, p);
      connect(p, &QPushButton::clicked, this, [this, marca = marca] { marcaTodas(marca); });
    }
  }
  if (s & Grade) ExecutaPesquisa = b.button(botoes, "ExecutaPesquisa", QStringLiteral("Executa pesquisa"));
  if (s & (Imprimir | Email)) Executa = b.button(botoes, "Executa", QStringLiteral("IMPRIMIR"));
  if (s & Excel) Executa2 = b.button(botoes, "Executa2", QStringLiteral("PARA O EXCEL"));
  if (s & Pdf) GeraPdf = b.button(botoes, "GeraPdf", QStringLiteral("GERAR PDF"));
  if (s & Csv) GeraCsv = b.button(botoes, "GeraCsv", QStringLiteral("GERAR CSV"));
  Cancela = b.button(botoes, "CancelaProcesso", m_decl.textoCancela);
  if (s & Email) {
    PorEmail = ui::checkBox(b.container(), "PorEmail", QStringLiteral("Enviar por e-mail"));
    botoes->insertWidget(botoes->indexOf(Executa) + 1, PorEmail);
  }
  for (QPushButton* p : findChildren<QPushButton*>()) p->setAutoDefault(false);

  PainelEspera = new QWidget;
  PainelEspera->setObjectName(QStringLiteral("PainelEspera"));
  PainelEspera->setFixedHeight(8);
  b.wide(PainelEspera);
  m_barra = new ui::BusyBar(PainelEspera);
  m_barra->hide();

  m_modelo = new ModeloTabela(this);
  DBGrid1 = ui::tableView(nullptr, "DBGrid1", m_modelo);
  DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  if (m_decl.graficos) {
    // the charts and the grid share one place, whichever is shown filling it
    auto* lugar = new QWidget;
    lugar->setObjectName(QStringLiteral("LugarGraficos"));
    auto* pilha = new QVBoxLayout(lugar);
    pilha->setContentsMargins(0, 0, 0, 0);
    AreaGraficos = new QWidget;
    AreaGraficos->setObjectName(QStringLiteral("AreaGraficos"));
    m_grade = new QGridLayout(AreaGraficos);
    m_grade->setContentsMargins(0, 0, 0, 0);
    pilha->addWidget(AreaGraficos, 1);
    pilha->addWidget(DBGrid1, 1);
    b.stretch(lugar);
  } else {
    b.stretch(DBGrid1);
  }
  Totais = b.note("Totais", QString());
  if (AreaGraficos) {
    DBGrid1->hide();
    Totais->hide();
  }
  b.finish();
  if (m_decl.marcas) {
    connect(DBGrid1, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { alternaMarca(i.row()); });
    const Marcas& m = *m_decl.marcas;
    const int coluna = Tabela{m_decl.colunas, {}}.indice(m.coluna);
    if (!m.bloqueada.isEmpty() && coluna >= 0)
      m_modelo->setRealce([coluna, b = m.bloqueada](const Linha& l) {
        const auto* t = coluna < l.size() ? std::get_if<QString>(&l[coluna]) : nullptr;
        return t && *t == b;
      }, coluna);
  }
  mostraGrade();

  auto liga = [this](QPushButton* botao, Saida saida) {
    if (botao) connect(botao, &QPushButton::clicked, this, [this, saida] { executa(saida); });
  };
  liga(ExecutaPesquisa, Grade);
  liga(Executa2, Excel);
  liga(GeraPdf, Pdf);
  liga(GeraCsv, Csv);
  if (Executa)
    connect(Executa, &QPushButton::clicked, this, [this] {
      const bool email = (m_decl.saidas & Email) && (!(m_decl.saidas & Imprimir) || (PorEmail && PorEmail->isChecked()));
      executa(email ? Email : Imprimir);
    });
  connect(Cancela, &QPushButton::clicked, this, [this] {
    m_exec->cancela();
    m_escrita->cancelada = true;
    m_montagem->cancelada = true;
  });
  habilita(true);
  finishCreation();
}

JanelaRelatorio::~JanelaRelatorio() {
  cancela();
  // the grid outlives the rows: QDialog hides it (and it asks its headers)
  // after this class's members are gone
  m_modelo->setTabela(nullptr);
  soltaLinhas();
  // what the last run left with the declaration's routines (116's orders in
  // parts, 104's invoices) goes with them off the window's thread: freed
  // here, 196,000 orders' lines held the Esc most of a second. They hold
  // plain data only: the gathering and the workbook already run them on
  // workers.
  struct Rotinas {
    decltype(m_decl.coleta) coleta;
    decltype(m_decl.impresso) impresso;
    decltype(m_decl.planilha) planilha;
  };
  core::soltaAParte(Rotinas{std::move(m_decl.coleta), std::move(m_decl.impresso), std::move(m_decl.planilha)});
}

void JanelaRelatorio::soltaLinhas() {
  // a long list's rows go back to the system freed off the window's thread
  // (200,000 orders held it a quarter of a second)
  if (m_tabela.linhas.size() > 10000) core::soltaAParte(std::exchange(m_tabela.linhas, {}));
  m_tabela.linhas.clear();
  m_tabela.maisLargos.clear();
  m_tabela.guardaSomas({});
}

void JanelaRelatorio::FormActivate() { periodoInicial(); }

void JanelaRelatorio::closeEvent(QCloseEvent* e) {
  // the routine's rows would arrive in a window that is going away
  m_fechando = true;
  cancela();
  app::Form::closeEvent(e);
}

bool JanelaRelatorio::escrevendo() const { return m_escrita->ativa; }

bool JanelaRelatorio::montando() const { return m_montagem->ativa; }

void JanelaRelatorio::cancela() {
  if (m_montagem->ativa) {
    // a layout has no cancel of its own: it is let finish, and dropped
    m_montagem->cancelada = true;
    m_montagem->watcher.waitForFinished();
    m_montagem->ativa = false;
    m_montagem->pronto = nullptr;
    m_barra->stop();
    m_barra->hide();
    habilita(true);
  }
  if (m_escrita->ativa) {
    m_escrita->cancelada = true;
    m_escrita->watcher.waitForFinished();
    m_escrita->ativa = false;
    m_escrita->depois = nullptr;
    QFile::remove(m_escrita->arquivo);
    m_barra->stop();
    m_barra->hide();
    habilita(true);
  }
  if (!m_exec->rodando()) return;
  m_exec->cancela();
  m_exec->espera();
  m_barra->stop();
  m_barra->hide();
  habilita(true);
}

Filtros JanelaRelatorio::pergunta() const {
  Filtros f = filtros();
  for (auto it = Opcoes.begin(); it != Opcoes.end(); ++it) {
    if (auto* c = qobject_cast<QCheckBox*>(it.value())) f.opcoes.insert(it.key(), c->isChecked());
    else if (auto* r = qobject_cast<ui::RadioGroup*>(it.value())) f.opcoes.insert(it.key(), r->itemIndex());
    else if (auto* e = qobject_cast<QLineEdit*>(it.value())) f.opcoes.insert(it.key(), e->text());
  }
  for (auto it = m_opcoesBotao.begin(); it != m_opcoesBotao.end(); ++it) f.opcoes.insert(it.key(), it.value());
  if (m_decl.marcas) {
    const int marca = m_tabela.indice(m_decl.marcas->coluna), chave = m_tabela.indice(m_decl.marcas->chave);
    if (marca >= 0 && chave >= 0)
      for (const Linha& l : m_tabela.linhas)
        if (const auto* t = std::get_if<QString>(&l[marca]); t && *t == m_decl.marcas->marca)
          if (const auto* k = std::get_if<qint64>(&l[chave])) f.marcados << *k;
  }
  completa(f);
  return f;
}

const Linha* JanelaRelatorio::linhaAtual() const {
  const QModelIndex i = DBGrid1->currentIndex();
  return i.isValid() && i.row() < m_tabela.linhas.size() ? &m_tabela.linhas[i.row()] : nullptr;
}

void JanelaRelatorio::alternaMarca(int linha) {
  if (!m_decl.marcas || rodando() || linha < 0 || linha >= m_tabela.linhas.size()) return;
  const Marcas& m = *m_decl.marcas;
  const int coluna = m_tabela.indice(m.coluna);
  if (coluna < 0) return;
  Valor& v = m_tabela.linhas[linha][coluna];
  const QString atual = std::holds_alternative<QString>(v) ? std::get<QString>(v) : QString();
  if (!m.bloqueada.isEmpty() && atual == m.bloqueada) {
    Mensagem(m.mensagemBloqueada);
    return;
  }
  v = atual == m.marca ? QString() : m.marca;
  m_tabela.somadas = nullptr;
  // the mark may now be the column's widest text
  if (coluna < m_tabela.maisLargos.size()) m_tabela.maisLargos[coluna] << Valor(m.marca);
  m_modelo->mudou();
}

void JanelaRelatorio::marcaTodas(bool marca) {
  if (!m_decl.marcas || rodando()) return;
  const Marcas& m = *m_decl.marcas;
  const int coluna = m_tabela.indice(m.coluna);
  if (coluna < 0) return;
  m_tabela.somadas = nullptr;
  for (Linha& l : m_tabela.linhas) {
    const auto* t = std::get_if<QString>(&l[coluna]);
    if (m.bloqueada.isEmpty() || !t || *t != m.bloqueada) l[coluna] = marca ? m.marca : QString();
  }
  if (coluna < m_tabela.maisLargos.size()) m_tabela.maisLargos[coluna] << Valor(m.marca);
  m_modelo->mudou();
  if (!m_tabela.vazia()) DBGrid1->setCurrentIndex(m_modelo->index(int(m_tabela.linhas.size()) - 1, 0));
}

Cabecalho JanelaRelatorio::cabecalho(const Filtros& f) const {
  Cabecalho c;
  try {
    if (auto firma = data::consulta::firma(data::DMTab().trans(), data::Session::current().CodUS))
    {
      c.firma = firma->toText("NOME");
      c.emailFirma = firma->toText("EMAIL");
    }
  } catch (const db::Error&) {
    // the title goes without the firm's name
  }
  c.titulo = m_decl.tituloRelatorio.isEmpty() ? m_decl.titulo : m_decl.tituloRelatorio;
  if (m_decl.periodo.presente) c.periodo = f.periodoTexto();
  c.opcoes = f.opcoes;
  c.resumo = m_resumo;
  for (const FiltroDecl& d : m_decl.filtros) {
    c.filtros << f.legendas.value(d.tipo, app::kSemFiltro);
    c.tipos << d.tipo;
  }
  return c;
}

void JanelaRelatorio::habilita(bool ocioso) {
  for (QPushButton* p : {ExecutaPesquisa, Executa, Executa2, GeraPdf, GeraCsv})
    if (p) p->setEnabled(ocioso);
  for (QPushButton* p : std::as_const(Botoes)) p->setEnabled(ocioso);
  Cancela->setEnabled(!ocioso);
}

bool JanelaRelatorio::executa(int saidas) {
  if (rodando()) return false;
  Filtros f = pergunta();
  if (m_botao && m_botao->exigeMarcas && f.marcados.isEmpty()) {
    Mensagem(m_decl.marcas ? m_decl.marcas->mensagemNenhuma : QString());
    return false;
  }
  QString recusa = confere(m_decl.periodo, f);
  if (recusa.isEmpty() && m_decl.antes) recusa = m_decl.antes(f, saidas);
  if (!recusa.isEmpty()) {
    Mensagem(recusa);
    if (DatPedIni) DatPedIni->setFocus(Qt::OtherFocusReason);
    return false;
  }
  f.saidas = saidas;
  std::shared_ptr<const Declaracao> proprio = m_botao ? m_botao->relatorio : nullptr;
  auto coleta = [c = proprio ? proprio->coleta : m_decl.coleta](const Filtros& filtros, Contexto& ctx) {
    const QString falta = confereCodigos(ctx.main, ctx.trans, filtros);
    if (!falta.isEmpty()) throw db::Error(falta);
    return c(filtros, ctx);
  };
  habilita(false);
  m_barra->setGeometry(PainelEspera->rect());
  m_barra->show();
  m_barra->start();
  m_exec->inicia(
      coleta, f, [this, saidas, f, proprio](Execucao::Resultado r) { fim(std::move(r), saidas, f, proprio); },
      proprio ? proprio->colunas : m_decl.colunas);
  return true;
}

void JanelaRelatorio::fim(Execucao::Resultado r, int saidas, const Filtros& f,
                          std::shared_ptr<const Declaracao> proprio) {
  m_barra->stop();
  m_barra->hide();
  habilita(true);
  if (m_fechando) return;
  // a run that did not finish leaves no rows of an earlier one under the
  // filters it was asked with (a button's own report never showed its rows)
  if (r.estado != Execucao::Estado::Pronto && !proprio) {
    m_modelo->setTabela(nullptr);
    soltaLinhas();
    m_resumo.clear();
    mostraGrade();
  }
  switch (r.estado) {
    case Execucao::Estado::Cancelado:
      Mensagem(m_decl.mensagemCancelado);
      break;
    case Execucao::Estado::Erro:
      ui::Dialogs::messageBox(r.erro, ui::Icon::Error);
      break;
    case Execucao::Estado::Pronto: {
      abreEspaco(r.linhas, r.colunas.isEmpty() ? (proprio ? proprio->colunas : m_decl.colunas).size() : r.colunas.size());
      const QString avisos = r.avisos.join(QLatin1Char('\n'));
      auto termina = [this, avisos] {
        if (!avisos.isEmpty()) Mensagem(avisos);
        Q_EMIT terminou();
      };
      if (proprio) {
        // the button's own report: the grid keeps the window's list
        Tabela doBotao{r.colunas.isEmpty() ? proprio->colunas : r.colunas, std::move(r.linhas), std::move(r.maisLargos)};
        doBotao.guardaSomas(std::move(r.totais));
        auto t = std::make_shared<const Tabela>(std::move(doBotao));
        if (t->vazia() && !proprio->saidaSemLinhas) {
          Mensagem(proprio->mensagemVazio);
          termina();
        } else {
          produz(saidas & ~Grade, f, *proprio, *t, [termina, proprio, t] { termina(); });
        }
        return;
      }
      m_modelo->setTabela(nullptr);
      soltaLinhas();
      m_tabela = {r.colunas.isEmpty() ? m_decl.colunas : r.colunas, std::move(r.linhas)};
      m_tabela.maisLargos = std::move(r.maisLargos);
      m_tabela.guardaSomas(std::move(r.totais));
      m_resumo = std::move(r.resumo);
      mostraGrade();
      const auto resto = [this, saidas, f, termina] {
        produz(saidas, f, m_decl, m_tabela, [this, termina] {
          concluido();
          termina();
        });
      };
      if (m_tabela.vazia() && !m_decl.saidaSemLinhas) {
        Mensagem(m_decl.mensagemVazio);
        termina();
      } else if (m_tabela.linhas.size() > kLinhasLongas && (saidas & ~Grade)) {
        // a long list's grid is drawn in a turn of the event loop of its
        // own, and its printed report made in a later one (a timer's: a
        // call posted now ran in the same turn, before a key or a click
        // that came meanwhile)
        QTimer::singleShot(1, this, [this, resto] {
          if (m_fechando || rodando()) Q_EMIT terminou();
          else resto();
        });
      } else {
        resto();
      }
      return;
    }
  }
  Q_EMIT terminou();
}

void JanelaRelatorio::produz(int saidas, const Filtros& f, const Declaracao& d, const Tabela& t,
                             std::function<void()> depois) {
  for (int s = Grade; s <= Graficos; s <<= 1) {
    if (!(saidas & s)) continue;
    if (s == Excel) {
      const int resto = saidas & ~((s << 1) - 1);
      escreveExcel(f, d, t, [this, resto, f, &d, &t, depois = std::move(depois)] { produz(resto, f, d, t, depois); });
      return;
    }
    if (s == Imprimir) {
      const int resto = saidas & ~((s << 1) - 1);
      auto mostra = [this, resto, f, &d, &t, depois](std::shared_ptr<report::Report> r) {
        if (m_fechando) return;
        if (r) {
          QString erro;
          try {
            if (!ui::showPreview(*r, this, &erro)) ui::Dialogs::messageBox(erro, ui::Icon::Error);
          } catch (const std::overflow_error&) {
            ui::Dialogs::messageBox(kValoresForaDoLimite, ui::Icon::Warning);
          }
        }
        produz(resto, f, d, t, depois);
      };
      // a long list's printed report made on a worker (its group sums and
      // measures over 196,000 rows held the window a tenth of a second)
      if (t.linhas.size() > kLinhasLongas && (!d.impresso || d.impressoAParte)) {
        montaAParte(f, d, t, std::move(mostra));
        return;
      }
      // the printed report made in this turn of the event loop and its
      // preview shown in a later one, after what waits meanwhile
      std::shared_ptr<report::Report> r;
      try {
        r = relatorioImpresso(f, d, t);
      } catch (const std::overflow_error&) {
        ui::Dialogs::messageBox(kValoresForaDoLimite, ui::Icon::Warning);
      }
      if (!r) {
        produz(resto, f, d, t, std::move(depois));
        return;
      }
      QTimer::singleShot(1, this, [r, mostra = std::move(mostra)] { mostra(r); });
      return;
    }
    try {
      saida(Saida(s), f, d, t);
    } catch (const std::overflow_error&) {
      ui::Dialogs::messageBox(kValoresForaDoLimite, ui::Icon::Warning);
    }
  }
  depois();
}

void JanelaRelatorio::escreveExcel(const Filtros& f, const Declaracao& d, const Tabela& t,
                                   std::function<void()> depois) {
  Cabecalho cab = cabecalho(f);
  if (&d != &m_decl && !d.tituloRelatorio.isEmpty()) cab.titulo = d.tituloRelatorio;
  Escrita& e = *m_escrita;
  e.cancelada = false;
  e.haPrograma = true;
  e.ativa = true;
  e.daJanela = &d == &m_decl;
  e.arquivo = excel::destinoMostrado(d.nomeArquivo);
  e.depois = std::move(depois);
  // the run goes on until the file is there: Cancela stays the way out
  habilita(false);
  m_barra->setGeometry(PainelEspera->rect());
  m_barra->show();
  m_barra->start();
  e.watcher.setFuture(QtConcurrent::run(
      [planilha = d.planilha, &t, cab = std::move(cab), arquivo = e.arquivo, cancelada = &e.cancelada,
       haPrograma = &e.haPrograma]() -> QString {
        try {
          excel::NovaPlanilha p;
          if (planilha) planilha(p, t, cab);
          else planilhaPadrao(p, t, cab);
          if (!*cancelada) p.grava(arquivo, cancelada);
          if (!*cancelada) *haPrograma = shell::desktopHasProgramFor(arquivo);
          return {};
        } catch (const excel::Cancelada&) {
          return {};
        } catch (const excel::Erro& erro) {
          return erro.texto();
        } catch (const std::overflow_error&) {
          return kValoresForaDoLimite;
        } catch (const std::bad_alloc&) {
          return QStringLiteral("Falta memória para gravar a planilha: feche outros programas ou escolha um período "
                                "menor.");
        }
      }));
}

void JanelaRelatorio::montaAParte(const Filtros& f, const Declaracao& d, const Tabela& t,
                                  std::function<void(std::shared_ptr<report::Report>)> pronto) {
  Cabecalho cab = cabecalho(f);
  if (&d != &m_decl && !d.tituloRelatorio.isEmpty()) cab.titulo = d.tituloRelatorio;
  Montagem& m = *m_montagem;
  m.cancelada = false;
  m.ativa = true;
  m.daJanela = &d == &m_decl;
  m.pronto = std::move(pronto);
  habilita(false);
  m_barra->setGeometry(PainelEspera->rect());
  m_barra->show();
  m_barra->start();
  m.watcher.setFuture(QtConcurrent::run([impresso = d.impresso, &t, cab = std::move(cab)]() -> Montagem::Feito {
    try {
      return {std::shared_ptr<report::Report>(impresso ? impresso(t, cab) : relatorioPadrao(t, cab)), {}};
    } catch (const std::overflow_error&) {
      return {nullptr, kValoresForaDoLimite};
    } catch (const std::bad_alloc&) {
      return {nullptr, QStringLiteral("Falta memória para montar o relatório: feche outros programas ou escolha um "
                                      "período menor.")};
    } catch (const std::exception& e) {
      return {nullptr, QString::fromUtf8(e.what())};
    }
  }));
}

void JanelaRelatorio::fimDaMontagem() {
  Montagem& m = *m_montagem;
  if (!m.ativa) return;
  m.ativa = false;
  Montagem::Feito feito = m.watcher.future().takeResult();
  const auto pronto = std::move(m.pronto);
  m.pronto = nullptr;
  m_barra->stop();
  m_barra->hide();
  habilita(true);
  if (m_fechando) return;
  // a cancel given meanwhile shows nothing, and leaves no rows of the run
  if (m.cancelada) {
    feito.relatorio.reset();
    cancelado(m.daJanela);
    return;
  }
  if (!feito.erro.isEmpty()) ui::Dialogs::messageBox(feito.erro, ui::Icon::Warning);
  pronto(std::move(feito.relatorio));
}

void JanelaRelatorio::cancelado(bool daJanela) {
  // the run's rows go with it when they were shown
  if (daJanela) {
    m_modelo->setTabela(nullptr);
    soltaLinhas();
    m_resumo.clear();
    mostraGrade();
  }
  Mensagem(m_decl.mensagemCancelado);
  Q_EMIT terminou();
}

void JanelaRelatorio::fimDaEscrita() {
  Escrita& e = *m_escrita;
  if (!e.ativa) return;
  e.ativa = false;
  const QString erro = e.watcher.result();
  const std::function<void()> depois = std::move(e.depois);
  e.depois = nullptr;
  m_barra->stop();
  m_barra->hide();
  habilita(true);
  if (m_fechando) return;
  // a cancel the user gave before the end was seen here leaves no file,
  // even one written whole meanwhile, and no rows of the run
  if (e.cancelada) {
    QFile::remove(e.arquivo);
    cancelado(e.daJanela);
    return;
  }
  if (!erro.isEmpty()) {
    ui::Dialogs::messageBox(erro, ui::Icon::Warning, QStringLiteral("Erro"));
  } else {
    const excel::Mostrada m = excel::abreNaJanela(e.arquivo, e.haPrograma);
    m_ultimoArquivo = m.arquivo;
    if (m.aberta) Mensagem(excel::avisoAberta(m, m_decl.mensagemExcel));
  }
  depois();
}

void JanelaRelatorio::mostraGrade() {
  if (m_tabela.colunas.isEmpty()) m_tabela.colunas = m_decl.colunas;
  const int colunasAntes = m_modelo->columnCount();
  m_modelo->setTabela(&m_tabela);
  // the columns cut in their middle share the frame's one such cell (a
  // window's own cells for a column are left alone)
  auto* noMeio = DBGrid1->findChild<QStyledItemDelegate*>(QStringLiteral("CortaNoMeio"), Qt::FindDirectChildrenOnly);
  for (int c = 0; c < std::max(colunasAntes, int(m_tabela.colunas.size())); ++c) {
    const bool corta = c < m_tabela.colunas.size() && m_tabela.colunas[c].cortaNoMeio;
    QAbstractItemDelegate* atual = DBGrid1->itemDelegateForColumn(c);
    if (corta && !atual) {
      if (!noMeio) {
        noMeio = new CortaNoMeio(DBGrid1);
        noMeio->setObjectName(QStringLiteral("CortaNoMeio"));
      }
      DBGrid1->setItemDelegateForColumn(c, noMeio);
    } else if (!corta && atual && atual == noMeio) {
      DBGrid1->setItemDelegateForColumn(c, nullptr);
    }
  }
  // a name is not cut while the grid has room beside it (a hidden grid
  // has no room to measure)
  if (DBGrid1->isVisible()) ajustaColunas(*DBGrid1, m_tabela);
  QStringList somas;
  if (!m_tabela.vazia() && m_tabela.temTotais()) {
    try {
      const Linha t = m_tabela.totais();
      for (int c = 0; c < m_tabela.colunas.size(); ++c)
        if (m_tabela.colunas[c].total) somas << m_tabela.colunas[c].titulo + QStringLiteral(": ") + Tabela::formata(t[c], m_tabela.colunas[c]);
    } catch (const std::overflow_error&) {
      somas = QStringList{QStringLiteral("valores gravados além do limite de 999.999.999,99")};
    }
  }
  Totais->setText(somas.isEmpty() ? QString() : QStringLiteral("TOTAL  ") + somas.join(QStringLiteral("   ")));
}

QString JanelaRelatorio::destino(const QString& legenda, const QString& extensao) {
  const QString sugestao = QDir::home().filePath(m_decl.nomeArquivo + extensao);
  return ui::Dialogs::saveFileName(legenda, sugestao);
}

std::unique_ptr<report::Report> JanelaRelatorio::relatorioImpresso(const Filtros& f, const Declaracao& d, const Tabela& t) const {
  Cabecalho cab = cabecalho(f);
  if (&d != &m_decl && !d.tituloRelatorio.isEmpty()) cab.titulo = d.tituloRelatorio;
  return d.impresso ? d.impresso(t, cab) : relatorioPadrao(t, cab);
}

void JanelaRelatorio::saida(Saida s, const Filtros& f, const Declaracao& d, const Tabela& t) {
  Cabecalho cab = cabecalho(f);
  if (&d != &m_decl && !d.tituloRelatorio.isEmpty()) cab.titulo = d.tituloRelatorio;
  auto impresso = [&] { return relatorioImpresso(f, d, t); };
  QString erro;
  switch (s) {
    case Grade:
      DBGrid1->setFocus(Qt::OtherFocusReason);
      return;
    case Imprimir: {
      auto r = impresso();
      if (!ui::showPreview(*r, this, &erro)) ui::Dialogs::messageBox(erro, ui::Icon::Error);
      return;
    }
    case Excel:
      // written by escreveExcel
      return;
    case Pdf:
    case Csv: {
      const QString arquivo = s == Pdf ? destino(QStringLiteral("Gravar PDF"), QStringLiteral(".pdf"))
                                       : destino(QStringLiteral("Gravar CSV"), QStringLiteral(".csv"));
      if (arquivo.isEmpty()) return;
      bool ok;
      if (s == Pdf) {
        auto r = impresso();
        ok = gravaPdf(*r, arquivo, &erro);
      } else {
        ok = gravaCsv(t, arquivo, &erro, d.csvWindows1252);
      }
      if (!ok) {
        ui::Dialogs::messageBox(erro, ui::Icon::Error);
        return;
      }
      m_ultimoArquivo = arquivo;
      // nothing opens it: the user is told it was written, and where
      Mensagem(QStringLiteral("ARQUIVO GRAVADO EM ") + QDir::toNativeSeparators(arquivo));
      return;
    }
    case Graficos: {
      if (!d.graficos) return;
      const QVector<Grafico> gs = d.graficos(t, cab);
      while (Vistas.size() < gs.size()) novaVista();
      for (int i = 0; i < gs.size(); ++i) Vistas[i]->mostra(gs[i]);
      return;
    }
    case Email: {
      if (!mail::garantePastaEmail(&erro)) {
        ui::Dialogs::messageBox(erro, ui::Icon::Error);
        return;
      }
      // two mails within a second would write over the first one's PDF
      const QString base =
          nomePdf(m_decl.prefixoEmail ? m_decl.prefixoEmail(cab) : m_decl.prefixoPdf, QDateTime::currentDateTime());
      QString arquivo = QDir(mail::pastaEmail()).filePath(base);
      for (int n = 2; QFileInfo::exists(arquivo); ++n)
        arquivo = QDir(mail::pastaEmail()).filePath(base.chopped(4) + QStringLiteral("_%1.pdf").arg(n));
      auto r = impresso();
      const int codUsu = data::Session::current().CodUsu;
      if (!gravaPdf(*r, arquivo, &erro)) {
        ui::Dialogs::messageBox(erro, ui::Icon::Error);
        return;
      }
      m_ultimoArquivo = arquivo;
      std::optional<QVariantMap> campos = camposEmail();
      if (!campos) return;
      if (!mail::escreveListaAnexos(codUsu, {arquivo}, &erro)) {
        ui::Dialogs::messageBox(erro, ui::Icon::Error);
        return;
      }
      campos->insert(QStringLiteral("edtSubject"), m_decl.assuntoEmail.isEmpty() ? cab.titulo : m_decl.assuntoEmail);
      if (m_decl.email) campos->insert(m_decl.email(cab));
      app::WindowRegistry::instance().showModal(2, *campos);
      mail::apagaListaAnexos(codUsu);
      return;
    }
  }
}

VistaGrafico* JanelaRelatorio::novaVista() {
  const int i = int(Vistas.size());
  auto* v = new VistaGrafico(QStringLiteral("DBChart%1").arg(i + 1), AreaGraficos);
  m_grade->addWidget(v, i / 2, i % 2);
  Vistas << v;
  return v;
}

}  // namespace reports
