/*
 * Prepares a run over a spreadsheet and builds the panel it is started from. prepara goes through
 * its checks in order, stopping at the first that fails with a message and nullopt, so a Corrida
 * returned has its column map and a first row that holds a manufacturer. painel creates the
 * overlay and ocupado then completes it with the busy bar.
 */
#include "billing/CorridaPlanilha.h"

#include <QHBoxLayout>
#include <QLineEdit>

#include "app/Form.h"
#include "data/DataModule.h"
#include "platform/ui/BusyBar.h"
#include "platform/ui/Dialogs.h"

namespace billing::corrida {

std::optional<Corrida> prepara(QLineEdit* inicio, const app::planilha::Mapa& mapa, int campoRepresentada,
                               bool mostrada, const std::function<bool()>& carrega,
                               const std::function<const excel::Folha&()>& folha) {
  const auto linha = app::planilha::linhaInicial(inicio->text());
  if (!linha) {
    app::Form::Mensagem(app::planilha::mensagemLinhaInicial());
    inicio->setFocus(Qt::OtherFocusReason);
    return std::nullopt;
  }
  // carrega is called only when the sheet is not on show yet, and folha is asked for later, so
  // that it gives the sheet just loaded.
  if (!mostrada && !carrega()) {
    app::Form::Mensagem(app::planilha::mensagemTabela());
    inicio->setFocus(Qt::OtherFocusReason);
    return std::nullopt;
  }
  Corrida c;
  try {
    c.colunas = app::planilha::colunas(app::planilha::conexao(data::DMTab(), mapa), mapa);
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return std::nullopt;
  }
  c.primeira = *linha - 1;
  if (folha().campo(c.primeira, app::planilha::coluna(c.colunas, campoRepresentada)).isEmpty()) {
    app::Form::Mensagem(app::planilha::mensagemTabela());
    inicio->setFocus(Qt::OtherFocusReason);
    return std::nullopt;
  }
  return c;
}

QString fimDaCorrida(int linhasComErro, const QString& tituloDosErros) {
  const QString feito = QStringLiteral("Processao Efetivado");
  // A count of 0 or below gives the plain message with no second line.
  if (linhasComErro <= 0) return feito;
  // The title is filled in last, so a "%1" inside it would not be replaced by the count.
  return feito + QStringLiteral("\n%1 LINHA(S) NÃO FORAM FEITAS: VEJA O MOTIVO DE CADA UMA NA PLANILHA \"%2\".")
                     .arg(linhasComErro)
                     .arg(tituloDosErros.trimmed());
}

app::planilha::PainelPlanilha* painel(app::Form* form, QWidget* host, const app::planilha::Mapa& mapa,
                                      const QStringList& campos, const char* nomeMapa, const char* nomeFecha) {
  app::planilha::PainelPlanilha::Nomes n;
  n.painel = "TelaExcel";
  n.titulo = "Label40";
  n.mapa = nomeMapa;
  n.fecha = nomeFecha;
  n.rotuloInicio = "Label41";
  // The map and close buttons take their object names from the caller; the other names are fixed
  // here.
  auto* p = new app::planilha::PainelPlanilha(form, n, {mapa, campos, QStringLiteral("Campos do pedido")});
  app::FormBuilder::addOverlay(host, p);
  return p;
}

ui::BusyBar* ocupado(app::planilha::PainelPlanilha* painel, QHBoxLayout* botoes) {
  auto* b = new ui::BusyBar(painel);
  b->setObjectName(QStringLiteral("ActivityIndicator1"));
  // Stretch 1 gives the bar the row's spare width; termina is called once the bar is in the row.
  botoes->addWidget(b, 1);
  painel->termina();
  return b;
}

}  // namespace billing::corrida
