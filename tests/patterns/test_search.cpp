/*
 * Checks how typed search text becomes a database condition, without opening a database.
 * searchChar accepts or refuses one key at a time and may capitalise it, while pesquisa turns the
 * whole text into a single condition whose operator and value depend on the SearchMatch. The case
 * and empty-text helpers are checked on their own.
 */
#include <gtest/gtest.h>

#include "app/Registros.h"
#include "platform/ui/IncrementalSearch.h"

using ui::SearchKeys;

TEST(SearchChar, AcceptedKeysAndTheirCapitals) {
  // Capitals are not given evenly: á becomes Á, but ç stays small, and ã is refused although Ã is
  // accepted. Cidades takes Õ but refuses á, & and _.
  struct Case {
    const char* typed;
    SearchKeys keys;
    const char* added;  // nullptr: not accepted
  } cases[] = {
      {"a", SearchKeys::Padrao, "A"},   {"Z", SearchKeys::Padrao, "Z"},   {"7", SearchKeys::Padrao, "7"},
      {" ", SearchKeys::Padrao, " "},   {"%", SearchKeys::Padrao, "%"},   {"_", SearchKeys::Padrao, "_"},
      {"&", SearchKeys::Padrao, "&"},   {"á", SearchKeys::Padrao, "Á"},   {"é", SearchKeys::Padrao, "É"},
      {"ó", SearchKeys::Padrao, "Ó"},   {"ç", SearchKeys::Padrao, "ç"},   {"Ã", SearchKeys::Padrao, "Ã"},
      {"ã", SearchKeys::Padrao, nullptr}, {"ú", SearchKeys::Padrao, nullptr}, {"'", SearchKeys::Padrao, nullptr},
      {"!", SearchKeys::Padrao, nullptr}, {"", SearchKeys::Padrao, nullptr},
      {"ç", SearchKeys::Cidades, "ç"},  {"Õ", SearchKeys::Cidades, "Õ"},  {"b", SearchKeys::Cidades, "B"},
      {"&", SearchKeys::Cidades, nullptr}, {"_", SearchKeys::Cidades, nullptr}, {"á", SearchKeys::Cidades, nullptr},
  };
  for (const auto& c : cases) {
    const auto got = ui::searchChar(QString::fromUtf8(c.typed), c.keys);
    if (!c.added) {
      EXPECT_FALSE(got.has_value()) << c.typed;
    } else {
      ASSERT_TRUE(got.has_value()) << c.typed;
      EXPECT_EQ(QString(*got), QString::fromUtf8(c.added)) << c.typed;
    }
  }
}

TEST(SearchCondition, TheTextIsAValueAndTypedWildcardsStay) {
  using ui::SearchMatch;
  using Op = data::Where::Op;
  // gtest's ASSERT macros work only in functions returning void, so this helper, which returns the
  // condition, uses EXPECT.
  const auto only = [](const std::optional<data::Where>& w) {
    EXPECT_TRUE(w.has_value());
    EXPECT_EQ(w->conditions().size(), 1);
    return w->conditions().first();
  };
  auto c = only(app::registros::pesquisa(QStringLiteral("Nome"), QStringLiteral("X' or '1'='1"), SearchMatch::Contains));
  EXPECT_EQ(c.op, Op::Like);
  EXPECT_EQ(c.value.toString(), QStringLiteral("%X' or '1'='1%"));  // bound as it is, never spliced
  // % and _ typed by the user stay wildcards
  c = only(app::registros::pesquisa(QStringLiteral("Codigo"), QStringLiteral("1%"), SearchMatch::AsTyped));
  // AsTyped adds no wildcards of its own, so 1% finds the values that begin with 1.
  EXPECT_EQ(c.op, Op::Like);
  EXPECT_EQ(c.value.toString(), QStringLiteral("1%"));
  c = only(app::registros::pesquisa(QStringLiteral("Codigo"), QStringLiteral("12"), SearchMatch::WholeNumber));
  EXPECT_EQ(c.op, Op::Eq);
  EXPECT_EQ(c.value.toInt(), 12);
  // A text that is not wholly a number gives no condition at all, so the caller must handle an
  // empty result.
  EXPECT_FALSE(app::registros::pesquisa(QStringLiteral("Codigo"), QStringLiteral("1A"), SearchMatch::WholeNumber));
  EXPECT_FALSE(app::registros::pesquisa(QStringLiteral("Codigo"), QStringLiteral("1'"), SearchMatch::WholeNumber));
}

TEST(SearchCase, OnlyAsciiLettersChange) {
  EXPECT_EQ(ui::asciiUpper(QStringLiteral("joão ç")), QStringLiteral("JOãO ç"));
  EXPECT_EQ(ui::asciiLower(QStringLiteral("ANA@X.COM Á")), QStringLiteral("ana@x.com Á"));
  // A single blank counts as an empty search, but two blanks do not.
  EXPECT_TRUE(ui::isEmptySearch(QStringLiteral(" ")));
  EXPECT_FALSE(ui::isEmptySearch(QStringLiteral("  ")));
}
