#pragma once
#include <QString>
#include <optional>

namespace db {
class Connection;
}

// Each program user's e-mail signature (ASSINATURA, main database, one row
// per user code; the text in Windows-1252 with CR LF lines) and the step
// that puts it into a message body.
namespace mail {

// The signature of a user code; nullopt when there is none. guardada,
// when given, gets the text as stored (CR LF lines). Throws db::Error.
std::optional<QString> leAssinatura(db::Connection& main, int codUsu, QString* guardada = nullptr);

enum class GravacaoAssinatura {
  Incluida,
  Alterada,
  // nothing written: another workstation changed the signature since it
  // was read (lida), or deleted it
  AlteradaPorOutro,
  ExcluidaPorOutro,
};
// Saves the text (inserting the row, with the user's name or "..", or
// updating it) when it is not the one read (lida: the signature as stored
// when the window read it, nullopt for none), never over another workstation's
// save since (app::registros::salvaOuInclui). Throws db::Error.
GravacaoAssinatura gravaAssinatura(db::Connection& main, int codUsu, const QString& nome, const QString& texto,
                                   const std::optional<QString>& lida);
inline const QString kAssinaturaAlterada = QStringLiteral("OUTRO USUÁRIO ALTEROU ESTA ASSINATURA - ELA FOI RECARREGADA");
inline const QString kAssinaturaExcluida = QStringLiteral("OUTRO USUÁRIO EXCLUIU ESTA ASSINATURA - NADA FOI GRAVADO");
void eliminaAssinatura(db::Connection& main, int codUsu);

// The body with the signature put in: with one, the body, a line break and
// the signature; without one, the firm's name and telephone in three lines
// after the last filled line among the first 11 (at the top when those are
// empty).
QString aplicaAssinatura(const QString& corpo, const std::optional<QString>& assinatura, const QString& firma,
                         const QString& telefone);

}  // namespace mail
