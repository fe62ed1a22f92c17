/*
 * Keeps a registry from document kind to window descriptor and builds the column and payment lists
 * descriptors use. The registry holds pointers, so a registered Descritor must outlive its
 * lookups, and registering a kind again replaces the earlier entry.
 */
#include "docwindow/Descritor.h"

#include <QHash>
#include <algorithm>
#include <map>

namespace docwindow {

namespace {

QHash<int, const Descritor*>& registro() {
  // Built on first call, so registrations made during static initialisation work in whatever order
  // the source files are initialised.
  static QHash<int, const Descritor*> r;
  return r;
}

}  // namespace

QVector<ColunaItens> colunasItens(std::initializer_list<ColunaItens> antes, std::initializer_list<ColunaItens> depois) {
  QVector<ColunaItens> c(antes);
  for (int n = 1; n <= 15; ++n) c.push_back({QStringLiteral("T%1").arg(n), QString()});
  c.append(QVector<ColunaItens>(depois));
  return c;
}

bool JanelaItens::temColuna(const QString& campo) const {
  return std::any_of(colunas.begin(), colunas.end(),
                     [&](const ColunaItens& c) { return c.campo.compare(campo, Qt::CaseInsensitive) == 0; });
}

QStringList formasPagamentoBoleto() {
  return {QStringLiteral("BOLETO"),           QStringLiteral("CHEQUE"),
          QStringLiteral("DEPÓSITO"),         QStringLiteral("DESCONTO EM COMISSÃO"),
          QStringLiteral("VL PARCIAL 50/50"), QStringLiteral("VL PARCIAL 75/25"),
          QStringLiteral("VL TOTAL"),         QStringLiteral("VL PARCIAL")};
}

bool registraDescritor(const Descritor& d) {
  registro().insert(int(d.kind->kind), &d);
  return true;
}

const Descritor& descritorDe(const documents::DocumentKind& kind) {
  if (const Descritor* d = registro().value(int(kind.kind))) return *d;
  // one per kind, kept: callers hold references to it
  static std::map<int, Descritor> semJanela;
  // Adding map entries does not move existing ones, so references returned earlier stay valid.
  auto [it, novo] = semJanela.try_emplace(int(kind.kind));
  if (novo) it->second.kind = &kind;
  return it->second;
}

}  // namespace docwindow
