// The entry windows' "Visualiza" and "Copia pdf" are this folder's print
// procedure; the windows reach it through the actions they call.
#include <QApplication>

#include "data/DataModule.h"
#include "docwindow/Acoes.h"
#include "platform/ui/Dialogs.h"
#include "printing/Impressao.h"

namespace printing {
namespace {

// An error takes the place of the warnings, which are shown one per line only when there is no
// error; with neither, no dialog opens.
void mostra(const QString& erro, const QStringList& avisos) {
  if (!erro.isEmpty()) ui::Dialogs::mensagem(erro);
  else if (!avisos.isEmpty()) ui::Dialogs::mensagem(avisos.join(QLatin1Char('\n')));
}

void visualiza(const documents::DocumentKind& kind, int pedido, int layout) {
  Opcoes o;
  o.layout = layout;
  o.janela = ui::Dialogs::janelaAtiva();
  const Resultado r = imprimeDocumento(kind.kind, pedido, Destino::Visualizacao, o);
  mostra(r.ok ? QString() : r.erro, r.avisos);
}

void copia(const documents::DocumentKind& kind, int pedido, int layout, bool aoCalcular) {
  // The callback puts the overwrite question to the user, and only a Yes lets it return true.
  const Copia c = copiaPdf(*data::DataModule::instance(), kind.kind, pedido, layout, [] {
    return ui::Dialogs::question(
               QStringLiteral("Foi encontrado um arquivo com o mesmo nome, deseja substituir o arquivo?")) ==
           ui::Answer::Yes;
  });
  if (c.mensagem.isEmpty()) return;
  // A copy made as part of calculating stays quiet about SemPasta, while one the user asked for
  // reports it.
  if (aoCalcular && c.situacao == Copia::Situacao::SemPasta) return;
  if (c.situacao == Copia::Situacao::Mantida || c.situacao == Copia::Situacao::Substituida)
    ui::Dialogs::messageBox(c.mensagem);
  else
    ui::Dialogs::mensagem(c.mensagem);
}

// The constant exists for its initialiser, which sets both actions during static initialisation;
// nothing has to call it, but this object file must be linked in.
const bool instalado = [] {
  docwindow::acoes().imprime = visualiza;
  docwindow::acoes().copiaPdf = copia;
  return true;
}();

}  // namespace
}  // namespace printing
