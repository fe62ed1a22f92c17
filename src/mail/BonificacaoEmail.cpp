/*
 * Composes the bonus message, prints the bonus to PDF and passes both to the e-mail window. envia
 * clears what could block the send first: the folder, the old attachment list, then the message
 * itself through compoe. Only then does it print, and only a successful print reaches emailComPdf,
 * which writes the list anew. Failures are shown to the user, and the return value tells whether
 * the mail went.
 */
#include "mail/BonificacaoEmail.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "data/DataModule.h"
#include "data/Records.h"
#include "documents/DocumentKind.h"
#include "mail/Arquivos.h"
#include "platform/ui/Dialogs.h"
#include "printing/Impressao.h"

namespace mail::bonificacao {

Email compoe(data::DataModule& dm, int bonificacao, Destino destino) {
  const auto capa =
      data::Records(dm.main()).read(documents::bonusKind().headerTable, data::Where::eq("PEDIDO", bonificacao));
  if (!capa) throw db::Error(QStringLiteral("Bonificação %1 não encontrada").arg(bonificacao));
  // Read for either recipient, since the body names the manufacturer even when the mail goes to
  // the customer. A missing row leaves the name blank and does not stop the message; only a
  // missing bonus throws.
  const auto rep =
      data::Records(dm.trans()).read("REPRES", data::Where::eq("CODIGO", capa->toInt("CODIGOFORNECEDOR")));
  Email e;
  if (destino == Destino::Representada) {
    e.para = rep ? rep->toText("EMAIL").trimmed() : QString();
  } else if (const auto cli =
                 data::Records(dm.main()).read("CLIENTE", data::Where::eq("CODIGO", capa->toInt("CODIGOCLIENTE")))) {
    e.para = cli->toText("EMAIL").trimmed();
  }
  e.assunto = QStringLiteral("Bonificação");
  e.corpo = QStringLiteral("\n Bonificação nr: ") + QString::number(bonificacao) + QStringLiteral(" de:  ") +
            (rep ? rep->toText("NOME") : QString());
  return e;
}

bool envia(data::DataModule& dm, int bonificacao, int layout, Destino destino, int codUsu) {
  QString erro;
  if (!garantePastaEmail(&erro)) {
    ui::Dialogs::mensagem(erro);
    return false;
  }
  // a list that cannot be replaced stops the send before anything is printed
  if (!apagaListaAnexos(codUsu)) {
    ui::Dialogs::mensagem(QStringLiteral("Não foi possível apagar a lista de anexos ") + arquivoListaAnexos(codUsu));
    return false;
  }
  Email e;
  // Composed before printing, so a bonus that cannot be read ends here with no PDF made.
  try {
    e = compoe(dm, bonificacao, destino);
  } catch (const db::Error& x) {
    ui::Dialogs::mensagem(x.text());
    return false;
  }
  printing::Opcoes o;
  o.layout = layout;
  const printing::Resultado r = printing::imprimeDocumento(dm, documents::Kind::Bonus, bonificacao,
                                                           printing::Destino::Pdf, o);
  const QString passagem = QDir(printing::pastaEmail())
                               .filePath(printing::arquivoPassagem(*printing::perfil(documents::Kind::Bonus), codUsu));
  bool foi = false;
  if (!r.ok) {
    // A print that fails without an error text ends quietly, with false as the only sign.
    if (!r.erro.isEmpty()) ui::Dialogs::mensagem(r.erro);
  } else {
    // no close-after-sending: the message stays open until the user closes it
    foi = emailComPdf({{QStringLiteral("edtTo"), e.para},
                       {QStringLiteral("edtSubject"), e.assunto},
                       {QStringLiteral("Memo1"), e.corpo}},
                      r.pdf, codUsu, QStringLiteral("O PDF DA BONIFICAÇÃO NÃO FOI GERADO - EMAIL NÃO ENVIADO"));
    QApplication::processEvents();
  }
  // Reached whether or not the print succeeded, so a failed one leaves no hand-off file behind
  // either. Failing to remove it is reported but does not turn a sent mail into a false.
  if (QFileInfo::exists(passagem) && !QFile::remove(passagem))
    ui::Dialogs::mensagem(QStringLiteral("HOUVE UM PROBLEMA COM O ARQUIVO ARQTRA..  NÃO FOI POSSÍVEL APAGAR ") +
                          passagem);
  return foi;
}

}  // namespace mail::bonificacao
