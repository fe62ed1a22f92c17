/*
 * Finds the picture file of a product from the manufacturer's folder and the factory code. The
 * free functions look up one picture at a time, while Figuras keeps the names of each folder it
 * has listed, for callers that move quickly from product to product.
 */
#include "registry/productlookup/Figuras.h"

#include <QDir>
#include <QFileInfo>

#include "platform/paths/Paths.h"
#include "registry/catalogue/Catalogo.h"

namespace registry::productlookup {

namespace {

QString nomeFigura(const QString& codDaFabrica) { return codDaFabrica + QStringLiteral(".jpg"); }

// The real file inside the real folder, or empty.
QString dentroDa(const QString& pasta, const QString& arquivo) {
  return !arquivo.isEmpty() && paths::isInsideFolder(pasta, arquivo) ? arquivo : QString();
}

QString pastaLocal(const QString& dirFig) { return paths::storedFolder(dirFig); }

}  // namespace

QString arquivoFigura(const QString& dirFig, const QString& codDaFabrica) {
  if (pastaLocal(dirFig).isEmpty()) return {};
  return registry::catalogo::figuraProduto(dirFig.trimmed(), codDaFabrica);
}

QString arquivoFiguraOuIndisponivel(const QString& dirFig, const QString& codDaFabrica) {
  const QString f = arquivoFigura(dirFig, codDaFabrica);
  if (!f.isEmpty()) return f;
  const QString indisponivel = paths::toLocal(QStringLiteral("C:\\RepPelm\\IMAIND.JPG"));
  return QFileInfo(indisponivel).isFile() ? indisponivel : QString();
}

QString Figuras::arquivo(const QString& dirFig, const QString& codDaFabrica) {
  const QString pasta = pastaLocal(dirFig);
  const QString nome = nomeFigura(codDaFabrica);
  // The code becomes part of a path, so the name is checked before it is joined to the folder.
  if (pasta.isEmpty() || !paths::isSafeFileName(nome)) return {};
  const QFileInfo info(pasta);
  if (!info.isDir()) return {};
  const QString exato = QDir(pasta).filePath(nome);
  if (QFileInfo(exato).isFile()) return dentroDa(pasta, exato);
  Pasta& p = m_pastas[pasta];
  // The folder's time is taken before the listing, so a file added meanwhile makes the next call
  // list again.
  const QDateTime agora = info.lastModified();
  if (!p.modificada.isValid() || p.modificada != agora) {
    p.nomes.clear();
    // With "AB12.JPG" stored, code "ab12" looks up "ab12.jpg" and gets the stored spelling back.
    for (const QString& e : QDir(pasta).entryList(QDir::Files | QDir::Hidden)) p.nomes.insert(e.toLower(), e);
    p.modificada = agora;
  }
  const auto it = p.nomes.constFind(nome.toLower());
  if (it == p.nomes.constEnd()) return {};
  return dentroDa(pasta, QDir(pasta).filePath(*it));
}

}  // namespace registry::productlookup
