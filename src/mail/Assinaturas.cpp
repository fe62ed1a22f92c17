#include "mail/Assinaturas.h"

#include <QStringList>

#include "data/Records.h"
#include "platform/core/Text.h"

namespace mail {

namespace {
const char kTabelaAssinatura[] = "ASSINATURA";
}

std::optional<QString> leAssinatura(db::Connection& main, int codUsu) {
  const auto row = data::Records(main).read(kTabelaAssinatura, data::Where::eq("ID", codUsu));
  if (!row) return std::nullopt;
  return core::fromCrLf(row->toText("ASSINATURA"));
}

GravacaoAssinatura gravaAssinatura(db::Connection& main, int codUsu, const QString& nome, const QString& texto) {
  data::Records r(main);
  const QString guardado = core::toCrLf(texto);
  if (r.update(kTabelaAssinatura, data::Where::eq("ID", codUsu), {{"ASSINATURA", guardado}}) > 0)
    return GravacaoAssinatura::Alterada;
  r.insert(kTabelaAssinatura, {{"ID", codUsu},
                     {"USUARIO", nome.trimmed().isEmpty() ? QStringLiteral("..") : nome},
                     {"ASSINATURA", guardado}});
  return GravacaoAssinatura::Incluida;
}

void eliminaAssinatura(db::Connection& main, int codUsu) {
  data::Records(main).remove(kTabelaAssinatura, data::Where::eq("ID", codUsu));
}

QString aplicaAssinatura(const QString& corpo, const std::optional<QString>& assinatura, const QString& firma,
                         const QString& telefone) {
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
