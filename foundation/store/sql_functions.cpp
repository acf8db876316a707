/*
 * Gives a SQLite connection case conversion, LIKE and a sort order that know the Romanian letters,
 * and a strict reading of texts as numbers. rewriteNumericCasts turns casts in a statement into
 * calls of AS_NUMBER, so registerSqlFunctions must have run on the connection that gets the
 * rewritten text. The collation and compareRomanian both rank characters with romanianWeight,
 * which keeps lists sorted by the engine and in memory in the same order.
 */
#include "store/sql_functions.h"

#include "base/fixed_point.h"
#include "store/code_page.h"

#include <sqlite3.h>
#include <QRegularExpression>
#include <cstdlib>
#include <cstring>
#include <string>

namespace ardeva::store {

namespace {

QString textArgument(sqlite3_value* value) {
  // The text is asked for before the byte count, so the count is that of the UTF-8 form; a NULL
  // gives a null pointer, read as an empty text.
  const char* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
  return QString::fromUtf8(text ? text : "", sqlite3_value_bytes(value));
}

void resultText(sqlite3_context* context, const QString& text) {
  QByteArray utf8 = text.toUtf8();
  // SQLITE_TRANSIENT makes SQLite copy the bytes, since utf8 is gone when this returns.
  sqlite3_result_text(context, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

template <QString (QString::*Convert)() const&>
void caseFunction(sqlite3_context* context, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(context);
  resultText(context, (textArgument(argv[0]).*Convert)());
}

// SQL LIKE with % and _, an optional escape character, letters compared without regard to case.
bool likeMatch(const std::u32string& pattern, const std::u32string& text, char32_t escape) {
  // starP is the place after the last % met and starT the text position where its run ends. On a
  // mismatch the run grows by one character and matching resumes at starP: "%ab" against "aab"
  // fails at the second a, restarts there and succeeds. Going back to an earlier % is not needed,
  // as its part has already matched at the first place possible.
  size_t p = 0, t = 0, starP = std::u32string::npos, starT = 0;
  while (t < text.size()) {
    bool matched = false;
    if (p < pattern.size()) {
      char32_t c = pattern[p];
      // Tested before the wildcards, so an escaped % or _ stands for itself. An escape that ends
      // the pattern has nothing to escape and goes on to the tests below.
      if (escape && c == escape && p + 1 < pattern.size()) {
        if (pattern[p + 1] == text[t]) p += 2, ++t, matched = true;
      } else if (c == U'%') {
        starP = ++p;
        starT = t;
        continue;
      } else if (c == U'_' || c == text[t]) {
        ++p, ++t, matched = true;
      }
    }
    if (matched) continue;
    if (starP == std::u32string::npos) return false;
    p = starP;
    t = ++starT;
  }
  while (p < pattern.size() && pattern[p] == U'%') ++p;
  return p == pattern.size();
}

std::u32string folded(const QString& s) {
  // In UTF-32 one element is one code point, so _ takes a whole character even where UTF-16 needs
  // two units.
  return s.toCaseFolded().toStdU32String();
}

void likeFunction(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL)
    return sqlite3_result_null(context);
  char32_t escape = 0;
  if (argc == 3) {
    // The escape is folded like the pattern; otherwise an upper-case escape letter would no longer
    // be found in it.
    std::u32string e = folded(textArgument(argv[2]));
    if (e.size() != 1) return sqlite3_result_error(context, "ESCAPE trebuie sa fie un singur caracter", -1);
    escape = e[0];
  }
  // SQLite calls like(Y, X) for X LIKE Y, hence the pattern comes first.
  sqlite3_result_int(context,
                     likeMatch(folded(textArgument(argv[0])), folded(textArgument(argv[1])), escape));
}

// The place of a letter in Romanian order, letter case ignored: ă and â follow a, î follows i, ș
// follows s and ț follows t; another accented letter follows its base letter's Romanian forms, and
// what is not a letter keeps its code, before the letters when it is ASCII, after them otherwise.
char32_t romanianWeight(char32_t c) {
  // Each letter has four places: a is 128, ă 129, â 130, any other accented a 131, and b 132.
  // Characters that are neither ASCII nor based on a letter start at 232, after z.
  constexpr char32_t kLetters = 0x80, kSlot = 4, kOthers = kLetters + 26 * kSlot;
  auto letter = [](char32_t base, char32_t variant) { return kLetters + (base - U'a') * kSlot + variant; };
  c = char32_t(commaBelowForm(QChar::toCaseFolded(c)));
  if (c >= U'a' && c <= U'z') return letter(c, 0);
  switch (c) {
    case U'ă':
      return letter(U'a', 1);
    case U'â':
      return letter(U'a', 2);
    case U'î':
      return letter(U'i', 1);
    case U'ș':
      return letter(U's', 1);
    case U'ț':
      return letter(U't', 1);
  }
  if (c < 0x80) return c;
  QString parts = QChar::decomposition(c);
  if (!parts.isEmpty() && parts.at(0) >= u'a' && parts.at(0) <= u'z') return letter(parts.at(0).unicode(), 3);
  return kOthers + c;
}

// The next character of UTF-8 text (the store's own, hence well formed), moving past it.
char32_t nextCharacter(const unsigned char*& at) {
  // The first byte tells how many follow, and the mask strips its length bits: for ă, C4 83, 4
  // shifted by six bits plus 3 gives 0x103.
  char32_t c = *at++;
  int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
  if (more) c &= 0x3F >> more;
  while (more-- > 0) c = (c << 6) | (*at++ & 0x3F);
  return c;
}

int romanianCompare(void*, int lengthA, const void* a, int lengthB, const void* b) {
  auto* p = static_cast<const unsigned char*>(a);
  auto* q = static_cast<const unsigned char*>(b);
  const unsigned char *endP = p + lengthA, *endQ = q + lengthB;
  while (p < endP && q < endQ) {
    char32_t x = romanianWeight(nextCharacter(p)), y = romanianWeight(nextCharacter(q));
    if (x != y) return x < y ? -1 : 1;
  }
  // When one text is the beginning of the other, the shorter comes first.
  return p < endP ? 1 : q < endQ ? -1 : 0;
}

void asNumber(sqlite3_context* context, int, sqlite3_value** argv) {
  switch (sqlite3_value_type(argv[0])) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
      return sqlite3_result_double(context, sqlite3_value_double(argv[0]));
    case SQLITE_TEXT: {
      std::string text(reinterpret_cast<const char*>(sqlite3_value_text(argv[0])),
                       size_t(sqlite3_value_bytes(argv[0])));
      qint64 ignored;
      // parseDecimal serves only as the test for a number; its value is dropped and strtod gives
      // the result.
      if (parseDecimal(text, 0, ignored) == DecimalParse::NotANumber) return sqlite3_result_null(context);
      return sqlite3_result_double(context, std::strtod(text.c_str(), nullptr));
    }
    default:
      return sqlite3_result_null(context);
  }
}

}  // namespace

int compareRomanian(const QString& a, const QString& b) {
  // UCS-4 joins surrogate pairs, so characters are weighed whole, as nextCharacter does for UTF-8.
  const QList<uint> p = a.toUcs4(), q = b.toUcs4();
  for (qsizetype i = 0; i < p.size() && i < q.size(); ++i) {
    char32_t x = romanianWeight(p[i]), y = romanianWeight(q[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  return p.size() > q.size() ? 1 : p.size() < q.size() ? -1 : 0;
}

void registerSqlFunctions(sqlite3* db) {
  const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
  sqlite3_create_function(db, "upper", 1, flags, nullptr, caseFunction<&QString::toUpper>, nullptr, nullptr);
  sqlite3_create_function(db, "lower", 1, flags, nullptr, caseFunction<&QString::toLower>, nullptr, nullptr);
  // The LIKE operator calls these two in place of the built-in ones; the form with three arguments
  // serves LIKE with ESCAPE.
  sqlite3_create_function(db, "like", 2, flags, nullptr, likeFunction, nullptr, nullptr);
  sqlite3_create_function(db, "like", 3, flags, nullptr, likeFunction, nullptr, nullptr);
  sqlite3_create_function(db, "AS_NUMBER", 1, flags, nullptr, asNumber, nullptr, nullptr);
  sqlite3_create_collation(db, "ROMANIAN", SQLITE_UTF8, nullptr, romanianCompare);
}

QString rewriteNumericCasts(const QString& sql) {
  // Only a column name is taken, quoted or not, with an optional qualifier: CAST(t.NR AS REAL)
  // becomes AS_NUMBER(t.NR), while a cast of an expression such as a + b stays as it is.
  static const QRegularExpression cast(
      QStringLiteral(
          R"(\bCAST\s*\(\s*((?:"[^"]+"|\w+)(?:\s*\.\s*(?:"[^"]+"|\w+))?)\s+AS\s+(?:FLOAT|REAL)\s*\))"),
      QRegularExpression::CaseInsensitiveOption);
  // Only outside string literals.
  QString result;
  qsizetype start = 0;
  while (start < sql.size()) {
    qsizetype quote = sql.indexOf(u'\'', start);
    qsizetype codeEnd = quote < 0 ? sql.size() : quote;
    result += sql.mid(start, codeEnd - start).replace(cast, QStringLiteral("AS_NUMBER(\\1)"));
    if (quote < 0) break;
    qsizetype close = quote + 1;
    while (close < sql.size()) {
      // A doubled quote belongs to the literal and is skipped as a pair, so 'a''b' ends at its
      // last quote. Without a closing quote the rest of the statement is copied unchanged and the
      // loop ends.
      if (sql.at(close) == u'\'' && !(close + 1 < sql.size() && sql.at(close + 1) == u'\'')) break;
      close += sql.at(close) == u'\'' ? 2 : 1;
    }
    result += sql.mid(quote, close + 1 - quote);
    start = close + 1;
  }
  return result;
}

int sqliteTextLength(const char* terminated, size_t size) {
  // The size leaves out the terminator: "ab" with 2 gives -1, while a, a zero byte and b with 3
  // gives 3.
  return std::memchr(terminated, 0, size) ? int(size) : -1;
}

QString normalizedText(const QString& text) {
  QString s = text;  // shared until a letter changes
  for (qsizetype i = 0; i < s.size(); ++i)
    if (char16_t c = s.at(i).unicode(), comma = char16_t(commaBelowForm(c)); comma != c) s[i] = QChar(comma);
  return s;
}

}  // namespace ardeva::store
