/*
 * Filters typed keys into search characters and changes the case of ASCII letters alone, leaving
 * accented ones to explicit rules.
 */
#include "platform/ui/IncrementalSearch.h"

#include "platform/core/Text.h"

namespace ui {

std::optional<QChar> searchChar(const QString& typed, SearchKeys keys) {
  // A key without text, such as an arrow, or one giving several UTF-16 units adds nothing.
  if (typed.size() != 1) return std::nullopt;
  const char16_t c = typed.at(0).unicode();
  const bool ascii = (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') ||
                     c == u' ' || c == u'%' || c == u'-' || c == u'.' || c == u'/';
  bool accepted = ascii;
  if (keys == SearchKeys::Padrao) {
    accepted = accepted || c == u'&' || c == u'_' || QStringView(u"ÁÃÇÉÓÔÕáçéóô").contains(QChar(c));
  } else {
    accepted = accepted || QStringView(u"ÃÇÕç").contains(QChar(c));
  }
  if (!accepted) return std::nullopt;
  // Only these three accented letters are raised; an accepted ç stays lower-case in both sets.
  if (keys == SearchKeys::Padrao) {
    if (c == u'á') return QChar(u'Á');
    if (c == u'é') return QChar(u'É');
    if (c == u'ó') return QChar(u'Ó');
  }
  if (c >= u'a' && c <= u'z') return QChar(char16_t(c - u'a' + u'A'));
  return QChar(c);
}

// Works on a copy, letter by letter: "ação" becomes "AçãO".
QString asciiUpper(const QString& text) {
  QString out = text;
  for (QChar& ch : out)
    if (ch >= QLatin1Char('a') && ch <= QLatin1Char('z')) ch = QChar(ch.unicode() - 'a' + 'A');
  return out;
}

QString asciiLower(const QString& text) {
  QString out = text;
  for (QChar& ch : out)
    if (ch >= QLatin1Char('A') && ch <= QLatin1Char('Z')) ch = QChar(ch.unicode() - 'A' + 'a');
  return out;
}

}  // namespace ui
