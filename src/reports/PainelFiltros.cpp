/*
 * Builds the filter area of a report window and turns what the user picked into one Filtros value.
 * montaFiltros() completes the declarations, lays out the controls and connects the buttons, so it
 * comes before the other instance methods. A lookup row's button leads to escolhe() and its undo
 * button to desfaz(); both keep the chosen codes in the panel's own fields. The state, segment and
 * city controls hold their choice themselves, and filtros() reads codes, dates and controls
 * together when a run asks. The city list fills later, from a worker thread.
 */
#include "reports/PainelFiltros.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

#include "app/Form.h"
#include "data/DataModule.h"
#include "data/Records.h"
#include "data/Tables.h"
#include "platform/db/Db.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Make.h"

namespace reports {

namespace {

const QString kSemSegmento = QStringLiteral("SEM SEGMENTO");

}  // namespace

// Fills only what the declaration left empty, so a window may override any single name. For
// Representada the suffix "Rep" gives FilRep for the button, FRep for the label and DesRep for the
// undo button.
FiltroDecl completa(FiltroDecl f) {
  auto nomes = [&](const char* sufixo, const QString& legenda) {
    const QString s = QString::fromLatin1(sufixo);
    if (f.legenda.isEmpty()) f.legenda = legenda;
    if (f.nomeBotao.isEmpty()) f.nomeBotao = QStringLiteral("Fil") + s;
    if (f.nomeRotulo.isEmpty()) f.nomeRotulo = QLatin1Char('F') + s;
    if (f.nomeDesfazer.isEmpty()) f.nomeDesfazer = QStringLiteral("Des") + s;
  };
  switch (f.tipo) {
    case Filtro::Representada: nomes("Rep", QStringLiteral("FILTRAR POR REPRESENTADA")); break;
    case Filtro::Cliente: nomes("Cli", QStringLiteral("FILTRAR POR CLIENTE")); break;
    case Filtro::Vendedor: nomes("Ven", QStringLiteral("FILTRAR POR VENDEDOR")); break;
    case Filtro::Regiao: nomes("Reg", QStringLiteral("FILTRAR POR REGIÃO")); break;
    case Filtro::Grupo: nomes("Gru", QStringLiteral("FILTRAR POR GRUPO DE CLIENTES")); break;
    case Filtro::Classe: nomes("Cla", QStringLiteral("FILTRAR POR CLASSE")); break;
    case Filtro::Colecao: nomes("Col", QStringLiteral("FILTRAR POR COLEÇÃO")); break;
    case Filtro::Produto: nomes("Pro", QStringLiteral("FILTRAR POR PRODUTO")); break;
    // the boxes and the list are one control each, named as the windows name them
    case Filtro::Segmento:
      // Must come before nomes(), which would otherwise fill the empty name with "FilSeg"; the
      // same order holds for the city list and the state box below.
      if (f.nomeBotao.isEmpty()) f.nomeBotao = QStringLiteral("Segmento");
      nomes("Seg", QStringLiteral("Segmento"));
      break;
    case Filtro::Cidade:
      if (f.nomeBotao.isEmpty()) f.nomeBotao = QStringLiteral("Cidades");
      nomes("Cid", QStringLiteral("Cidades"));
      break;
    case Filtro::Estado:
      if (f.nomeBotao.isEmpty()) f.nomeBotao = QStringLiteral("Uf");
      nomes("Uf", QStringLiteral("Estado"));
      break;
  }
  return f;
}

// The captions given here survive completa(), which then adds just the control names.
QVector<FiltroDecl> PainelFiltros::filtrosPedido() {
  return {{Filtro::Representada, QStringLiteral("Filtrar por representada")},
          {Filtro::Cliente, QStringLiteral("Filtrar por cliente")},
          {Filtro::Vendedor, QStringLiteral("Filtrar por vendedor")}};
}

// Gives the field that holds a filter's single code, or null for the kinds without one: classes
// keep a list, and state, segment and city live in their controls. Callers must test for null.
int* PainelFiltros::campo(Filtro f) {
  switch (f) {
    case Filtro::Representada: return &CodRep;
    case Filtro::Cliente: return &CodCliFil;
    case Filtro::Vendedor: return &CodVenFil;
    case Filtro::Regiao: return &CodRegFil;
    case Filtro::Grupo: return &CodGruFil;
    case Filtro::Colecao: return &CodColFil;
    case Filtro::Produto: return &CodProFil;
    default: break;
  }
  return nullptr;
}

// Null for a filter that was not declared and for the state, segment and city controls, which
// never enter m_linhas. The pointer refers into the map, so it should not be kept across a change
// to it.
const app::FilterRow* PainelFiltros::linha(Filtro f) const {
  auto it = m_linhas.find(f);
  return it == m_linhas.end() ? nullptr : &it.value();
}

// Runs one lookup: builds the preset that narrows it, opens it through the row, then stores the
// code returned. Code 0 stands for no choice and is stored as such, which removes an earlier
// filter of that kind.
void PainelFiltros::escolhe(const FiltroDecl& d) {
  const app::FilterRow& r = m_linhas[d.tipo];
  const Consulta c = consultaDe(d.tipo);
  QVariantMap preset;
  if (d.tipo == Filtro::Vendedor) preset.insert(QStringLiteral("Ativado"), d.inativos ? 1 : 0);
  if (!d.exigeRepresentada.isEmpty()) {
    // Refused before anything is touched, so the earlier choice and its label stay.
    if (CodRep == 0) {
      app::Form::Mensagem(d.exigeRepresentada);
      return;
    }
    preset.insert(QStringLiteral("CodRep"), CodRep);
  }
  // Read before choose(), because the class branch below needs the caption as it was before this
  // choice.
  const QString antes = r.label->text();
  // The softer form of the rule above: with CodRep 7 the lookup opens on that manufacturer, with
  // CodRep 0 it opens without that restriction.
  if (d.daRepresentada && CodRep != 0) preset.insert(QStringLiteral("CodRep"), CodRep);
  const int codigo = r.choose(c.janela, preset, c.campoNome);
  if (codigo == 0 && !d.mensagemFalha.isEmpty()) app::Form::Mensagem(d.mensagemFalha);
  if (d.tipo == Filtro::Classe) {
    // the class list grows by one class per choice
    if (codigo == 0) {
      Classes.clear();
    } else if (!Classes.contains(codigo)) {
      Classes << codigo;
      // Joins the old caption and the new one: with "A" shown and B chosen, Classes holds two
      // codes and the label reads "A, B".
      if (Classes.size() > 1) r.label->setText(antes + QStringLiteral(", ") + r.label->text());
    } else {
      // A class already in the list adds nothing, so the caption of the whole list is put back.
      r.label->setText(antes);
    }
  } else if (int* c2 = campo(d.tipo)) {
    *c2 = codigo;
  }
  if (DatPedIni) DatPedIni->setFocus(Qt::OtherFocusReason);
}

// Expects a filter that has a row, since the map's operator[] would insert an empty one for an
// unknown key.
void PainelFiltros::desfaz(Filtro f) {
  if (int* c = campo(f)) *c = 0;
  if (f == Filtro::Classe) Classes.clear();
  m_linhas[f].clear();
  if (DatPedIni) DatPedIni->setFocus(Qt::OtherFocusReason);
}

// Called once per panel, as the declarations are appended to m_decl. The handlers capture this, so
// the panel must stay at the same address for as long as the window can call them.
void PainelFiltros::montaFiltros(app::Form* janela, app::FormBuilder& b, const Periodo& periodo,
                                 const QVector<FiltroDecl>& filtros, bool periodoPrimeiro) {
  m_periodo = periodo;
  for (const FiltroDecl& f : filtros) m_decl << completa(f);

  auto fazPeriodo = [&] {
    if (!periodo.presente) return;
    b.newRow();
    // Named variables keep the bytes alive while period() reads the pointers taken from them.
    const QByteArray ini = periodo.nomeInicio.toLatin1(), fin = periodo.nomeFim.toLatin1(),
                     botIni = periodo.nomeBotaoInicio.toLatin1(), botFin = periodo.nomeBotaoFim.toLatin1();
    const app::PeriodRow p = b.period(ini.constData(), periodo.rotuloInicio, fin.constData(), periodo.rotuloFim,
                                      periodo.calendario ? botIni.constData() : nullptr,
                                      periodo.calendario ? botFin.constData() : nullptr, periodo.mensagemInvalida);
    DatPedIni = p.start;
    DatPedFin = p.end;
    Cal = p.calendar;
    // The proposed date is worked out on each entry, from that day's date, and never replaces one
    // already typed. It reads m_periodo because the parameter may be gone by then.
    janela->setFocusInAction(DatPedIni, [this] {
      const QDate d = m_periodo.aoEntrarInicio(QDate::currentDate());
      if (DatPedIni->isBlank() && d.isValid()) DatPedIni->setDate(d);
    });
    janela->setFocusInAction(DatPedFin, [this] {
      const QDate d = m_periodo.aoEntrarFim(QDate::currentDate());
      if (DatPedFin->isBlank() && d.isValid()) DatPedFin->setDate(d);
    });
    janela->encadeia({DatPedIni, DatPedFin});
    b.newRow();
  };

  if (periodoPrimeiro) fazPeriodo();
  for (const FiltroDecl& d : m_decl) {
    const QByteArray bot = d.nomeBotao.toLatin1(), rot = d.nomeRotulo.toLatin1(), des = d.nomeDesfazer.toLatin1();
    switch (d.tipo) {
      case Filtro::Estado: {
        // The empty first item means no state chosen; filtros() reports it as no filter.
        QStringList itens{QString()};
        itens += ufs();
        Uf = b.combo(bot.constData(), d.legenda, itens);
        continue;
      }
      case Filtro::Segmento: {
        Segmento = b.combo(bot.constData(), d.legenda, {kSemSegmento});
        // segmentos() returns the whole list before the first item is added, so a failed read adds
        // no segments at all.
        try {
          for (const auto& [codigo, nome] : segmentos(data::DMTab()))
            Segmento->addItem(nome + QStringLiteral(" - ") + QString::number(codigo), codigo);
        } catch (const db::Error&) {
          // the box stays on "SEM SEGMENTO"
        }
        // Gives the fixed first item the code 0, matching the codes the other items carry as data.
        Segmento->setItemData(0, 0);
        continue;
      }
      case Filtro::Cidade: {
        Cidades = new QListWidget;
        Cidades->setObjectName(d.nomeBotao);
        Cidades->setMaximumHeight(Cidades->fontMetrics().height() * 6);
        b.field(d.legenda, Cidades, false);
        // read on a worker of its own and listed when it arrives: over
        // 100,000 customers the statement held the window's opening 200 ms
        auto* leitura = new QFutureWatcher<QStringList>(Cidades);
        // Connected before setFuture(), so the end of a quick read is not missed. The list is both
        // the watcher's parent and the connection's context: if the window closes first, the
        // handler does not run on a destroyed list.
        QObject::connect(leitura, &QFutureWatcherBase::finished, Cidades, [lista = Cidades, leitura] {
          for (const QString& c : leitura->result()) {
            auto* item = new QListWidgetItem(c, lista);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
          }
          leitura->deleteLater();
        });
        data::DataModule& dm = data::DMTab();
        const db::Connection& clientes = dm.connection(data::tableDef(QStringLiteral("CLIENTE")).db);
        // The worker receives plain values taken on this thread and opens a connection of its own,
        // because a Qt database connection may be used only from the thread that created it.
        leitura->setFuture(QtConcurrent::run(
            [nome = clientes.name(), driver = clientes.driver(), banco = clientes.database(), senha = dm.password()] {
              try {
                db::Connection propria(nome, driver);
                propria.open(banco, senha);
                return cidadesDosClientes(propria);
              } catch (const db::Error&) {
                // Caught here because result() would otherwise rethrow the error inside the
                // finished handler; the list simply stays empty.
                return QStringList();
              }
            }));
        continue;
      }
      default: break;
    }
    // Reached only by the lookup kinds, since the three cases above continue the loop.
    const app::FilterRow r = b.filter(bot.constData(), d.legenda, rot.constData(), d.desfazer ? des.constData() : nullptr);
    m_linhas.insert(d.tipo, r);
    QObject::connect(r.button, &QPushButton::clicked, janela, [this, d] { escolhe(d); });
    if (r.undo) QObject::connect(r.undo, &QPushButton::clicked, janela, [this, t = d.tipo] { desfaz(t); });
    if (d.tipo == Filtro::Representada) FilRep = r.button, DesRep = r.undo, FRep = r.label;
    if (d.tipo == Filtro::Cliente) FilCli = r.button, DesCli = r.undo, FCli = r.label;
    if (d.tipo == Filtro::Vendedor) FilVen = r.button, DesVen = r.undo, FVen = r.label;
  }
  if (!periodoPrimeiro) fazPeriodo();
}

// Does nothing without a period; an invalid default leaves its date field untouched.
void PainelFiltros::periodoInicial(const QDate& hoje) {
  if (!DatPedIni) return;
  const QDate ini = m_periodo.padraoInicio(hoje), fim = m_periodo.padraoFim(hoje);
  if (ini.isValid()) DatPedIni->setDate(ini);
  if (fim.isValid()) DatPedFin->setDate(fim);
}

void PainelFiltros::limpa() {
  // desfaz() looks up keys that already exist, so the map does not grow during this walk.
  for (auto it = m_linhas.begin(); it != m_linhas.end(); ++it) desfaz(it.key());
  if (DatPedIni) DatPedIni->clear();
  if (DatPedFin) DatPedFin->clear();
}

Filtros PainelFiltros::filtros() const {
  Filtros f;
  if (DatPedIni) f.inicio = DatPedIni->date();
  if (DatPedFin) f.fim = DatPedFin->date();
  f.codRep = CodRep;
  f.codCli = CodCliFil;
  f.codVen = CodVenFil;
  f.codReg = CodRegFil;
  f.codGru = CodGruFil;
  f.codCol = CodColFil;
  f.codPro = CodProFil;
  f.classes = Classes;
  for (const FiltroDecl& d : m_decl) {
    if (d.tipo == Filtro::Vendedor) f.vendedoresInativos = d.inativos;
    // The state, segment and city declarations have no row here and get their captions from their
    // controls below.
    if (const app::FilterRow* r = linha(d.tipo)) f.legendas.insert(d.tipo, r->label->text());
  }
  if (Uf) {
    f.uf = Uf->currentText();
    f.legendas.insert(Filtro::Estado, f.uf.isEmpty() ? app::kSemFiltro : f.uf);
  }
  if (Segmento) {
    f.codSeg = Segmento->currentData().toInt();
    f.legendas.insert(Filtro::Segmento, Segmento->currentText());
  }
  if (Cidades) {
    // While the worker is still reading, the list has no items and the run goes out without a city
    // filter.
    for (int i = 0; i < Cidades->count(); ++i)
      if (Cidades->item(i)->checkState() == Qt::Checked) f.cidades << Cidades->item(i)->text();
    f.legendas.insert(Filtro::Cidade, f.cidades.isEmpty() ? app::kSemFiltro : f.cidades.join(QStringLiteral(", ")));
  }
  return f;
}

QVector<std::pair<int, QString>> segmentos(data::DataModule& dm) {
  QVector<std::pair<int, QString>> out;
  data::Records r(dm.connection(data::tableDef(QStringLiteral("SEGMENTO")).db));
  for (const data::Row& row : r.list("SEGMENTO", {}, {QStringLiteral("DESCRICAO")}))
    out.push_back({row.toInt("CODIGO"), row.toText("DESCRICAO")});
  return out;
}

QStringList cidadesDosClientes(db::Connection& clientes) {
  db::Query q(clientes);
  q.prepare(QStringLiteral("select distinct CIDADE from CLIENTE where SITUACAO = :SIT and CIDADE is not null "
                           "order by CIDADE"));
  q.bind(QStringLiteral("SIT"), 0).exec();
  QStringList out;
  while (q.next()) {
    // The statement excludes nulls but not blank names, so those are dropped after trimming.
    const QString c = q.qt().value(0).toString().trimmed();
    if (!c.isEmpty()) out << c;
  }
  return out;
}

}  // namespace reports
