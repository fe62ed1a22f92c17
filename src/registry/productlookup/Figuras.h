#pragma once
#include <QDateTime>
#include <QHash>
#include <QString>

// Product pictures: JPEG files named after the factory code in the
// manufacturer's picture folder (REPRES.DIRFIG), in any case.
namespace registry::productlookup {

// The picture file of a product: DIRFIG + "\" + code + ".jpg", matched
// case-insensitively and only inside that folder (a code that would name
// another folder, or a link that leads out of it, finds nothing). Empty
// when there is none.
QString arquivoFigura(const QString& dirFig, const QString& codDaFabrica);

// The same for printed layouts: C:\RepPelm\IMAIND.JPG stands in for a
// missing picture (empty when that is missing too).
QString arquivoFiguraOuIndisponivel(const QString& dirFig, const QString& codDaFabrica);

// Finds pictures while the cursor walks a list: the names of a folder are
// read once and read again only when the folder changes.
class Figuras {
 public:
  QString arquivo(const QString& dirFig, const QString& codDaFabrica);

 private:
  struct Pasta {
    QDateTime modificada;
    QHash<QString, QString> nomes;  // lower case -> as stored
  };
  QHash<QString, Pasta> m_pastas;
};

}  // namespace registry::productlookup
