/*
 * Turns the text of a structure statement into a DdlStatement, or gives nothing when the statement
 * belongs to the SQL engine. Tokens cuts the text into words, quoted names, numbers and symbols;
 * Parser keeps one of them in hand and offers accept, expect and read steps over it; parseDdl
 * follows the grammar by calling these steps in order. Each step that succeeds moves on by one
 * token and none goes back, so the order of the calls is the grammar itself. A mismatch ends in a
 * StoreError, and nothing is carried out here.
 */
#include "store/ddl.h"

#include "store/store_error.h"

namespace ardeva::store {

namespace {

// Word and Quoted are kept apart so that a quoted "TABLE" is only ever a name, while name() takes
// either kind.
struct Token {
  enum class Kind { Word, Quoted, Number, Symbol, End } kind = Kind::End;
  QString text;
  qsizetype start = 0;  // in the statement
};

// Reads on demand, from at_ onwards: a statement given up after its first words is never cut
// further.
class Tokens {
 public:
  explicit Tokens(const QString& sql) : sql_(sql) {}

  Token next() {
    skipBlanks();
    Token t;
    t.start = at_;
    if (at_ >= sql_.size()) return t;
    QChar c = sql_.at(at_);
    qsizetype start = at_;
    if (c.isLetter() || c == u'_') {
      while (at_ < sql_.size() && (sql_.at(at_).isLetterOrNumber() || sql_.at(at_) == u'_')) ++at_;
      return {Token::Kind::Word, sql_.mid(start, at_ - start), start};
    }
    // Only digits make a number: 12.5 comes out as 12, a point and 5, and a minus is a symbol of
    // its own.
    if (c.isDigit()) {
      while (at_ < sql_.size() && sql_.at(at_).isDigit()) ++at_;
      return {Token::Kind::Number, sql_.mid(start, at_ - start), start};
    }
    if (c == u'"' || c == u'[' || c == u'`') {
      QChar close = c == u'[' ? u']' : c;
      QString text;
      for (++at_; at_ < sql_.size(); ++at_) {
        if (sql_.at(at_) == close) {
          // A doubled closing quote stands for one in the name: "a""b" reads as a"b. Brackets have
          // no such form, so the first ] ends the name.
          if (close != u']' && at_ + 1 < sql_.size() && sql_.at(at_ + 1) == close) {
            text += close;
            ++at_;
            continue;
          }
          ++at_;
          return {Token::Kind::Quoted, text, start};
        }
        text += sql_.at(at_);
      }
      throw StoreError(QStringLiteral("Comanda SQL nu este valida: un nume intre ghilimele nu este inchis."));
    }
    ++at_;
    return {Token::Kind::Symbol, QString(c), start};
  }

  // The text from `start` to the first comma outside parentheses and quotes (or to the end of the
  // statement), which is then passed over.
  QString expression(qsizetype start) {
    int depth = 0;
    QChar quote;
    for (at_ = start; at_ < sql_.size(); ++at_) {
      QChar c = sql_.at(at_);
      if (!quote.isNull()) {
        if (c == quote) quote = QChar();  // a doubled quote closes and opens again
      } else if (c == u'\'' || c == u'"') {
        quote = c;
      } else if (c == u'(') {
        ++depth;
      } else if (c == u')') {
        // A parenthesis that was not opened here ends the value and stays unread, so that the
        // parser then reports it.
        if (--depth < 0) break;
      } else if (depth == 0 && (c == u',' || c == u';')) {
        break;
      }
    }
    return sql_.mid(start, at_ - start).trimmed();
  }

 private:
  void skipBlanks() {
    while (at_ < sql_.size()) {
      if (sql_.at(at_).isSpace()) {
        ++at_;
      } else if (sql_.mid(at_, 2) == u"--") {
        while (at_ < sql_.size() && sql_.at(at_) != u'\n') ++at_;
      } else if (sql_.mid(at_, 2) == u"/*") {
        qsizetype end = sql_.indexOf(QStringLiteral("*/"), at_ + 2);
        // A block comment that is not closed runs to the end of the statement.
        at_ = end < 0 ? sql_.size() : end + 2;
      } else {
        return;
      }
    }
  }

  // A reference, not a copy: the statement's text must outlive the reader.
  const QString& sql_;
  qsizetype at_ = 0;
};

// The grammar's steps over current_, the token read but not yet used. tokens_ stands just past it,
// so a choice is made by looking at one token only.
class Parser {
 public:
  explicit Parser(const QString& sql) : sql_(sql), tokens_(sql) { current_ = tokens_.next(); }

  bool isWord(const char* word) const {
    return current_.kind == Token::Kind::Word &&
           current_.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
  }
  bool isSymbol(char symbol) const {
    return current_.kind == Token::Kind::Symbol && current_.text == QChar(symbol);
  }
  bool acceptWord(const char* word) {
    if (!isWord(word)) return false;
    advance();
    return true;
  }
  bool acceptSymbol(char symbol) {
    if (!isSymbol(symbol)) return false;
    advance();
    return true;
  }
  void expectWord(const char* word) {
    if (!acceptWord(word)) fail(QStringLiteral("se astepta %1").arg(QLatin1String(word)));
  }
  void expectSymbol(char symbol) {
    if (!acceptSymbol(symbol)) fail(QStringLiteral("se astepta \"%1\"").arg(QChar(symbol)));
  }
  QString name() {
    if (current_.kind != Token::Kind::Word && current_.kind != Token::Kind::Quoted)
      fail(QStringLiteral("se astepta un nume"));
    QString text = current_.text;
    advance();
    return text;
  }
  int number() {
    if (current_.kind != Token::Kind::Number) fail(QStringLiteral("se astepta un numar"));
    int value = current_.text.toInt();
    advance();
    return value;
  }
  // The name is read first, then the type; ALTER COLUMN, which has words between the two, calls
  // type() on its own.
  Column column() { return type(name()); }
  Column type(const QString& columnName) {
    if (acceptWord("CHAR") || acceptWord("CHARACTER") || acceptWord("VARCHAR")) {
      expectSymbol('(');
      int length = number();
      expectSymbol(')');
      return Column::text(columnName, length);
    }
    if (acceptWord("DECIMAL") || acceptWord("NUMERIC")) {
      expectSymbol('(');
      int precision = number();
      // The scale may be left out: DECIMAL(8) gives precision 8 and scale 0, DECIMAL(8,2) gives 8
      // and 2.
      int scale = acceptSymbol(',') ? number() : 0;
      expectSymbol(')');
      return Column::decimal(columnName, precision, scale);
    }
    if (acceptWord("DATE")) return Column::date(columnName);
    fail(QStringLiteral("tipul coloanei %1 trebuie sa fie CHAR(n), DECIMAL(p,s) sau DATE").arg(columnName));
  }
  // The rest of one change of ALTER TABLE, as text for the SQL engine.
  QString expression() {
    // The value's first token is already in hand, so reading goes back to where it starts and
    // takes the raw text. For DEFAULT 'a,b', DROP c this gives 'a,b' with its quotes, and
    // advance() then puts the comma after it in hand.
    QString text = tokens_.expression(current_.start);
    if (text.isEmpty()) fail(QStringLiteral("se astepta o valoare"));
    advance();
    return text;
  }
  // One semicolon may close the statement, and nothing but blanks and comments may follow: a
  // second statement after it is an error.
  void end() {
    acceptSymbol(';');
    if (current_.kind != Token::Kind::End) fail(QStringLiteral("text neasteptat \"%1\"").arg(current_.text));
  }
  // Never returns, which is why type() can end in a call to it without giving a column.
  [[noreturn]] void fail(const QString& why) const {
    throw StoreError(QStringLiteral("Comanda SQL nu este valida: %1.\n%2").arg(why, sql_.trimmed()));
  }

 private:
  void advance() { current_ = tokens_.next(); }

  const QString& sql_;
  Tokens tokens_;
  Token current_;
};

}  // namespace

// Compares with ASCII ranges, since QChar's own letter test would also let accented letters
// through. parseDdl does not call this: it takes a name as written.
bool isValidTableName(const QString& name) {
  if (name.isEmpty() || name.size() > 64) return false;
  for (QChar c : name)
    if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_'))
      return false;
  return true;
}

std::optional<DdlStatement> parseDdl(const QString& sql) {
  Parser p(sql);
  DdlStatement s;
  if (p.acceptWord("CREATE")) {
    if (p.acceptWord("UNIQUE") || p.isWord("INDEX")) {
      p.expectWord("INDEX");
      s.kind = DdlStatement::Kind::CreateIndex;
      // The commas keep all three steps under the one condition: after IF, both NOT and EXISTS
      // must follow.
      if (p.acceptWord("IF")) p.expectWord("NOT"), p.expectWord("EXISTS"), s.ifNotExists = true;
      p.name();  // the index is known by its column
      p.expectWord("ON");
      s.table = p.name();
      p.expectSymbol('(');
      s.indexColumn = p.name();
      if (!p.isSymbol(')')) p.fail(QStringLiteral("indexul are o singura coloana"));
      p.expectSymbol(')');
      p.end();
      return s;
    }
    s.temporary = p.acceptWord("TEMP") || p.acceptWord("TEMPORARY");
    if (!p.acceptWord("TABLE")) {
      // After TEMP only a table is taken; without it, another kind of object is left to the
      // engine.
      if (s.temporary) p.fail(QStringLiteral("se astepta TABLE"));
      return std::nullopt;  // CREATE VIEW, TRIGGER, VIRTUAL TABLE: the engine's own
    }
    s.kind = DdlStatement::Kind::CreateTable;
    if (p.acceptWord("IF")) p.expectWord("NOT"), p.expectWord("EXISTS"), s.ifNotExists = true;
    s.table = p.name();
    // Caught here for a message of its own, before the missing parenthesis would be reported.
    if (p.isWord("AS")) p.fail(QStringLiteral("CREATE TABLE ... AS SELECT nu este acceptat"));
    p.expectSymbol('(');
    do s.columns.push_back(p.column());
    while (p.acceptSymbol(','));
    p.expectSymbol(')');
    p.end();
    return s;
  }
  if (p.acceptWord("ALTER")) {
    p.expectWord("TABLE");
    s.kind = DdlStatement::Kind::AlterTable;
    s.table = p.name();
    // Each change after a comma repeats its verb, as in ADD a DATE, DROP b. The change is made
    // anew on every pass, so a DEFAULT does not carry over to the next one.
    do {
      ColumnChange change;
      if (p.acceptWord("ADD")) {
        // The word COLUMN is optional, so a column of that very name has to be quoted.
        p.acceptWord("COLUMN");
        change = {ColumnChange::Kind::Add, p.column()};
        if (p.acceptWord("DEFAULT")) change.value = p.expression();
      } else if (p.acceptWord("DROP")) {
        p.acceptWord("COLUMN");
        // Only the name counts here: the statement gives no type for a dropped column, and the
        // length 1 just fills the place.
        change = {ColumnChange::Kind::Drop, Column::text(p.name(), 1)};
      } else if (p.acceptWord("ALTER")) {
        p.acceptWord("COLUMN");
        QString column = p.name();
        // SET must be followed by DATA, but both may be left out; TYPE is required either way.
        if (p.acceptWord("SET")) p.expectWord("DATA");
        p.expectWord("TYPE");
        change = {ColumnChange::Kind::Retype, p.type(column)};
      } else {
        p.fail(QStringLiteral("se astepta ADD, DROP sau ALTER"));
      }
      s.changes.push_back(change);
    } while (p.acceptSymbol(','));
    p.end();
    return s;
  }
  if (p.acceptWord("DROP")) {
    // DROP of anything but a table goes to the engine.
    if (!p.acceptWord("TABLE")) return std::nullopt;
    s.kind = DdlStatement::Kind::DropTable;
    if (p.acceptWord("IF")) p.expectWord("EXISTS"), s.ifExists = true;
    s.table = p.name();
    p.end();
    return s;
  }
  return std::nullopt;
}

}  // namespace ardeva::store
