/*
 * Passes a window's print, PDF copy and e-mail requests to routines held in one table shared by
 * the whole program, and keeps the small text file that names the PDF folder. Each request tests
 * its entry first, because calling an empty std::function throws.
 */
#include "docwindow/Acoes.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

#include "app/WindowRegistry.h"
#include "platform/paths/Paths.h"

namespace docwindow {

AcoesDocumento& acoes() {
  // Built on the first call, so a routine can be installed at any point of startup.
  static AcoesDocumento a;
  return a;
}

void visualiza(const documents::DocumentKind& kind, int pedido, int layout, const QString& nome) {
  if (!acoes().imprime) {
    app::avisaIndisponivel(QStringLiteral("visualização ") + nome);
    return;
  }
  acoes().imprime(kind, pedido, layout);
}

void enviaPorEmail(const documents::DocumentKind& kind, int pedido, int layout, const QString& nome) {
  if (!acoes().enviaEmail) {
    app::avisaIndisponivel(QStringLiteral("envio por e-mail ") + nome);
    return;
  }
  acoes().enviaEmail(kind, pedido, layout);
}

void copiaPdf(const documents::DocumentKind& kind, int pedido, int layout, const QString& nome, bool aoCalcular) {
  if (!acoes().copiaPdf) {
    // Only a copy the user asked for reports the absent routine; one made by the calculation
    // returns silently.
    if (!aoCalcular) app::avisaIndisponivel(QStringLiteral("cópia em PDF ") + nome);
    return;
  }
  acoes().copiaPdf(kind, pedido, layout, aoCalcular);
}

QString pastaArquivoCopiaPdf(const QString& arquivo) {
  QFile f(paths::toLocal(arquivo));
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
  return QTextStream(&f).readLine().trimmed();
}

bool gravaPastaCopiaPdf(const QString& pasta, const QString& arquivo) {
  if (pasta.isEmpty()) {
    QFile::remove(paths::toLocal(arquivo));
    return true;
  }
  // The folder is made before the file is opened, because opening truncates it and would lose the
  // folder named before.
  if (!QDir().mkpath(paths::toLocal(pasta))) return false;
  QFile f(paths::toLocal(arquivo));
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) return false;
  // The temporary stream flushes into f when this statement ends, before the error is read.
  QTextStream(&f) << pasta << "\r\n";
  return f.error() == QFileDevice::NoError;
}

}  // namespace docwindow
