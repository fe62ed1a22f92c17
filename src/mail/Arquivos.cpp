/*
 * Gives the paths of the e-mail work folder's files and hands attachments to the e-mail window
 * through them. The message fields travel as a map, while the attachment travels as a path in the
 * user's list file. emailComPdf therefore writes the list, opens the window modally and removes
 * the list again, in that order. Paths are kept in Windows form where they are recorded and turned
 * into local ones where a file is opened or read.
 */
#include "mail/Arquivos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/WindowRegistry.h"
#include "platform/core/Text.h"
#include "platform/paths/Paths.h"
#include "platform/shell/Shell.h"
#include "platform/ui/Dialogs.h"

namespace mail {

namespace {
const QString kPastaWindows = QStringLiteral("C:\\RepPelm\\Email");
}

QString pastaEmail() { return paths::toLocal(kPastaWindows); }

bool garantePastaEmail(QString* erro) {
  if (QDir().mkpath(pastaEmail())) return true;
  if (erro) *erro = QStringLiteral("Não Pude Criar o diretório ") + kPastaWindows;
  return false;
}

// Three digits is a minimum width, not a limit: 12 gives "012", 1234 stays "1234".
QString codigoUsuario(int codUsu) { return QStringLiteral("%1").arg(codUsu, 3, 10, QLatin1Char('0')); }

QString arquivoListaAnexos(int codUsu) {
  return QDir(pastaEmail()).filePath(QStringLiteral("Anexo") + codigoUsuario(codUsu) + QStringLiteral(".TXT"));
}

QString arquivoPedEnv(int codUsu) {
  return QDir(pastaEmail()).filePath(QStringLiteral("PedEnv") + codigoUsuario(codUsu) + QStringLiteral(".TXT"));
}

QStringList leListaAnexos(int codUsu) {
  QStringList out;
  for (const QString& linha : core::readWin1252Lines(arquivoListaAnexos(codUsu))) {
    const QString t = linha.trimmed();
    if (t.isEmpty()) continue;
    const QString local = paths::toLocal(t);
    // isFile also drops a line that names a directory.
    if (QFileInfo(local).isFile()) out << local;
  }
  return out;
}

bool escreveListaAnexos(int codUsu, const QStringList& caminhos, QString* erro) {
  if (!garantePastaEmail(erro)) return false;
  // The old list goes first, so a failed write cannot leave the previous message's attachments in
  // place.
  if (!apagaListaAnexos(codUsu)) {
    if (erro) *erro = QStringLiteral("Não foi possível apagar a lista de anexos ") + arquivoListaAnexos(codUsu);
    return false;
  }
  QString motivo;
  if (core::writeWin1252Lines(arquivoListaAnexos(codUsu), caminhos, &motivo)) return true;
  QFile::remove(arquivoListaAnexos(codUsu));
  if (erro) *erro = QStringLiteral("Não foi possível gravar a lista de anexos: ") + motivo;
  return false;
}

bool apagaListaAnexos(int codUsu) {
  const QString f = arquivoListaAnexos(codUsu);
  QFile::remove(f);
  // Judged by whether the file is there, not by what remove returned: a list that never existed
  // counts as removed.
  return !QFileInfo::exists(f);
}

bool emailComPdf(const QVariantMap& campos, const QString& pdf, int codUsu, const QString& semPdf) {
  if (!QFileInfo(pdf).isFile()) {
    ui::Dialogs::mensagem(semPdf + QLatin1Char('\n') + pdf);
    return false;
  }
  QString erro;
  if (!escreveListaAnexos(codUsu, {pdf}, &erro)) {
    ui::Dialogs::mensagem(erro);
    return false;
  }
  // The window hands back the field "Enviado"; no result, or a value of 0, counts as not sent. A
  // list that cannot be removed afterwards is reported without changing that answer.
  const auto lido = app::WindowRegistry::instance().showModal(2, campos, {QStringLiteral("Enviado")});
  if (!apagaListaAnexos(codUsu))
    ui::Dialogs::mensagem(QStringLiteral("Não foi possível apagar a lista de anexos ") + arquivoListaAnexos(codUsu));
  return lido && lido->value(QStringLiteral("Enviado")).toInt() > 0;
}

QString copiaParaPasta(const QString& origem, QString* erro) {
  if (!garantePastaEmail(erro)) return {};
  const QFileInfo info(origem);
  const QString destino = QDir(pastaEmail()).filePath(info.fileName());
  // Must come before the remove below, which would otherwise delete the source itself when it is
  // already in the folder.
  if (QFileInfo(destino) == info) return destino;  // already there
  // QFile::copy refuses to overwrite, so an older copy has to go first.
  QFile::remove(destino);
  if (!QFile::copy(origem, destino)) {
    if (erro) *erro = QStringLiteral("Não foi possível copiar o arquivo ") + origem;
    return {};
  }
  return destino;
}

QString caminhoRegistrado(const QString& caminhoLocal) {
  const QFileInfo f(caminhoLocal);
  // Only the direct parent is compared: a file in a subfolder keeps its own path.
  if (QFileInfo(f.absolutePath()) == QFileInfo(pastaEmail())) return kPastaWindows + QLatin1Char('\\') + f.fileName();
  return caminhoLocal;
}

void abreAnexo(const QString& caminho) {
  const QString local = paths::toLocal(caminho);
  if (shell::openWithDesktop(local)) return;
  ui::Dialogs::mensagem(QStringLiteral("Não há programa neste computador para abrir o arquivo - ele está em %1")
                            .arg(QDir::toNativeSeparators(local)));
}

}  // namespace mail
