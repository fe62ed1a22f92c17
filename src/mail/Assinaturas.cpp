/*
 * Keeps one signature row per user code and puts the signature into message bodies. Text is stored
 * with CR LF and handed out with plain line feeds, and gravaAssinatura converts it back. A window
 * keeps the stored form from leAssinatura and passes it to gravaAssinatura as lida, which is how a
 * change made in between is noticed.
 */
#include "mail/Assinaturas.h"

#include <QStringList>

#include "app/Registros.h"
#include "data/Records.h"
#include "platform/core/Text.h"

namespace mail {

namespace {
const char kTabelaAssinatura[] = "ASSINATURA";
}

std::optional<QString> leAssinatura(db::Connection& main, int codUsu, QString* guardada) {
  const auto row = data::Records(main).read(kTabelaAssinatura, data::Where::eq("ID", codUsu));
  if (!row) return std::nullopt;
  // The unconverted text, because gravaAssinatura sets lida against the column as stored.
  if (guardada) *guardada = row->toText("ASSINATURA");
  return core::fromCrLf(row->toText("ASSINATURA"));
}

GravacaoAssinatura gravaAssinatura(db::Connection& main, int codUsu, const QString& nome, const QString& texto,
                                   const std::optional<QString>& lida) {
  const data::Where doUsuario = data::Where::eq("ID", codUsu);
  data::Values v{{"ASSINATURA", core::toCrLf(texto)}};
  data::AsLoaded carregada;
  if (lida) carregada = {data::Row::fromMap({{QStringLiteral("ASSINATURA"), *lida}}), {}};
  bool incluida = false;
  data::Values escritos;
  // Each attempt opens its own transaction and commits only on Saved, so a repeat starts afresh.
  const auto o = data::againOnConflict([&] {
    db::Transaction t(main);
    data::Records r(main);
    // The user's name is added only when no signature was read and no row exists; an update of an
    // existing row leaves USUARIO alone.
    if (!lida && !r.exists(kTabelaAssinatura, doUsuario))
      v.set("USUARIO", nome.trimmed().isEmpty() ? QStringLiteral("..") : nome);
    const data::SaveOutcome s = app::registros::salvaOuInclui(main, QString::fromLatin1(kTabelaAssinatura), doUsuario,
                                                              carregada, v, &escritos, &incluida);
    if (s == data::SaveOutcome::Saved) t.commit();
    return s;
  });
  switch (o) {
    case data::SaveOutcome::ChangedMeanwhile: return GravacaoAssinatura::AlteradaPorOutro;
    case data::SaveOutcome::Gone: return GravacaoAssinatura::ExcluidaPorOutro;
    case data::SaveOutcome::Saved: break;
  }
  return incluida ? GravacaoAssinatura::Incluida : GravacaoAssinatura::Alterada;
}

void eliminaAssinatura(db::Connection& main, int codUsu) {
  data::Records(main).remove(kTabelaAssinatura, data::Where::eq("ID", codUsu));
}

QString aplicaAssinatura(const QString& corpo, const std::optional<QString>& assinatura, const QString& firma,
                         const QString& telefone) {
  // A stored but empty signature still counts as one: the body gets just the line break, not the
  // firm's lines.
  if (assinatura) return corpo + QLatin1Char('\n') + *assinatura;
  QStringList linhas = corpo.isEmpty() ? QStringList() : corpo.split(QLatin1Char('\n'));
  int ultima = 0;
  for (int i = 0; i < std::min<int>(11, int(linhas.size())); ++i)
    if (!linhas[i].trimmed().isEmpty()) ultima = i + 1;
  const QStringList firmaLinhas{QStringLiteral(" "), QLatin1Char(' ') + firma, QLatin1Char(' ') + telefone};
  for (int i = 0; i < firmaLinhas.size(); ++i) linhas.insert(ultima + i, firmaLinhas[i]);
  return linhas.join(QLatin1Char('\n'));
}

}  // namespace mail
