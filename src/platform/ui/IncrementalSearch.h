#pragma once
#include <QString>
#include <optional>

// Incremental search in lists: typed keys build a search text, which
// becomes a condition on the searched column. Shared by the main
// customer list and every lookup window.
namespace ui {

// The sets of keys a list accepts into its search text.
enum class SearchKeys {
  // blank % & - . / 0-9 A-Z _ a-z and Á Ã Ç É Ó Ô Õ á ç é ó ô; á, é and ó
  // are taken as Á, É and Ó
  Padrao,
  // blank % - . / 0-9 A-Z a-z and Ã Ç Õ ç (the city lookup)
  Cidades,
};

// The character a typed key adds to the search text, upper-cased (ASCII
// letters only), or nullopt when the key is not a search key.
std::optional<QChar> searchChar(const QString& typed, SearchKeys keys = SearchKeys::Padrao);

// Upper and lower case of ASCII letters only; other characters stay.
QString asciiUpper(const QString& text);
QString asciiLower(const QString& text);

// An empty text or a single blank: the list shows everything again.
inline bool isEmptySearch(const QString& text) { return text.isEmpty() || text == QLatin1String(" "); }

// How the text is compared with the column. "%" and "_" typed by the user
// stay wildcards; the text is always a bound value.
enum class SearchMatch {
  Contains,     // column like '%text%'
  AsTyped,      // column like 'text' (a code must match whole)
  WholeNumber,  // column = n; no condition when the text is not a number
};


}  // namespace ui
