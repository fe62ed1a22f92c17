#include "billing/CorridaPlanilha.h"

#include <QLineEdit>

#include "app/Form.h"
#include "data/DataModule.h"
#include "platform/excel/ModeloFolha.h"
#include "platform/ui/Dialogs.h"

namespace billing::corrida {

std::optional<Corrida> prepara(QLineEdit* inicio, const app::planilha::Mapa& mapa, int campoRepresentada,
                               bool carregada, const std::function<void()>& carrega,
                               const std::function<const excel::Folha&()>& folha) {
  const auto linha = app::planilha::linhaInicial(inicio->text());
  if (!linha) {
    app::Form::Mensagem(app::planilha::mensagemLinhaInicial());
    inicio->setFocus(Qt::OtherFocusReason);
    return std::nullopt;
  }
  if (!carregada) carrega();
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

bool carregaFolha(excel::ModeloFolha* grade, const QString& arquivo) {
  const QString a = arquivo.isEmpty() ? ui::Dialogs::openFileName(QStringLiteral("Planilha"), QString(),
                                                                  QStringLiteral("Planilhas (*.xls *.xlsx)"))
                                      : arquivo;
  if (a.isEmpty()) return false;
  try {
    grade->mostra(excel::leFolha(a));
  } catch (const excel::Erro& e) {
    ui::Dialogs::messageBox(e.texto(), ui::Icon::Error);
    return false;
  }
  return true;
}

}  // namespace billing::corrida
