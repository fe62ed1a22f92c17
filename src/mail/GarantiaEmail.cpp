/*
 * Prints a warranty claim to PDF, composes the message to its customer and opens the e-mail window
 * on it. The print comes first, since its path becomes the attachment, and a failed print ends the
 * work before any message is built. The hand-off file is removed last, whether or not the mail
 * went.
 */
#include "mail/GarantiaEmail.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "data/DataModule.h"
#include "data/Session.h"
#include "documents/DocumentKind.h"
#include "mail/Arquivos.h"
#include "mail/OrcamentoEmail.h"
#include "platform/ui/Dialogs.h"
#include "printing/Impressao.h"

namespace mail::garantia {

bool enviaGarantia(int garantia, int layout) {
  const int codUsu = data::Session::installed() ? data::Session::current().CodUsu : 0;
  const QString passagem = QDir(printing::pastaEmail()).filePath(printing::arquivoPassagem(codUsu));
  printing::Opcoes o;
  o.layout = layout;
  const printing::Resultado r =
      printing::imprimeDocumento(documents::Kind::Warranty, garantia, printing::Destino::Pdf, o);
  if (!r.ok) {
    // A failed print without an error text returns false with no message box.
    if (!r.erro.isEmpty()) ui::Dialogs::mensagem(r.erro);
    return false;
  }
  bool foi = false;
  try {
    const orcamento::Email e =
        orcamento::paraCliente(data::DMTab(), documents::warrantyKind(), garantia, QStringLiteral(" Pedido nr: "));
    foi = emailComPdf({{QStringLiteral("edtTo"), e.para},
                       {QStringLiteral("edtSubject"), e.assunto},
                       {QStringLiteral("Memo1"), e.corpo},
                       {QStringLiteral("CliRep"), 1},
                       {QStringLiteral("RetornaImediato"), 9}},
                      r.pdf, codUsu, QStringLiteral("O PDF DA GARANTIA NÃO FOI GERADO - EMAIL NÃO ENVIADO"));
  } catch (const db::Error& x) {
    // foi is still false here, and catching the error instead of returning lets the removal below
    // run.
    ui::Dialogs::mensagem(x.text());
  }
  // a hand-off file left behind only costs this send its tidy end
  if (QFileInfo::exists(passagem) && !QFile::remove(passagem))
    ui::Dialogs::mensagem(QStringLiteral("HOUVE UM PROBLEMA COM O ARQUIVO ARQTRA..  NÃO FOI POSSÍVEL APAGAR ") +
                          passagem);
  return foi;
}

}  // namespace mail::garantia
