#pragma once
#include <QString>
#include <QStringList>
#include <QVariantMap>

// The e-mail work folder "C:\RepPelm\Email" and the files the windows hand
// each other there: the attachment list Anexo<nnn>.TXT (one full path a
// line, Windows-1252, CR LF) and the dispatch window's PedEnv<nnn>.TXT.
namespace mail {

// The folder, as a local path.
QString pastaEmail();
// Creates it when missing; false with "Não Pude Criar o diretório ..." in erro.
bool garantePastaEmail(QString* erro = nullptr);

// "007" for user 7, "000" without login.
QString codigoUsuario(int codUsu);
// Anexo<nnn>.TXT, and PedEnv<nnn>.TXT, in the folder.
QString arquivoListaAnexos(int codUsu);
QString arquivoPedEnv(int codUsu);

// The files of the user's list that exist, in list order; empty lines and
// missing files are skipped. A line may name a Windows path (C:\RepPelm\...).
QStringList leListaAnexos(int codUsu);
// Replaces the user's list with these paths. False with the reason when the
// old list cannot be removed or the new one written (nothing then is left
// half-written for the e-mail window to read).
bool escreveListaAnexos(int codUsu, const QStringList& caminhos, QString* erro = nullptr);
// Removes the user's list; false when it is still there.
bool apagaListaAnexos(int codUsu);

// The e-mail window (002) opened modally with these fields on one PDF, as
// its only attachment through the user's list, which is removed afterwards.
// False when the PDF is missing (semPdf and the path are shown), the list
// cannot be written or removed (said), or the mail did not go.
bool emailComPdf(const QVariantMap& campos, const QString& pdf, int codUsu, const QString& semPdf);

// Copies a file into the folder under its own name (an older file of that
// name is replaced) and returns the copy's path; empty with the reason in
// erro when it cannot.
QString copiaParaPasta(const QString& origem, QString* erro = nullptr);

// The attachment as the log records it: "C:\RepPelm\Email\<name>" for a file
// of the folder, else its own path.
QString caminhoRegistrado(const QString& caminhoLocal);

// An attachment opened with the desktop's program for its type; when there
// is none, says so and where the file is.
void abreAnexo(const QString& caminho);

}  // namespace mail
