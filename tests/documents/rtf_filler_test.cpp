#include "documents/rtf_filler.h"

#include "support/helpers.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <utility>
#include <vector>

namespace ardeva::documents {
namespace {

using Fields = std::vector<std::pair<QString, QString>>;

const QByteArray kHeader =
    "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0 Arial;}}\r\n"
    "{\\info{\\title [NumeP]}}\r\n";

class RtfFillerTest : public ::testing::Test {
 protected:
  QString write(const QByteArray& bytes) {
    const QString path = dir_.filePath(QStringLiteral("Model.rtf"));
    test::writeFile(path, bytes);
    return path;
  }
  // The document of one page per entry of `pages`, from a template of these bytes.
  QByteArray fill(const QByteArray& templateBytes, const std::vector<Fields>& pages) {
    RtfFiller filler(write(templateBytes));
    for (size_t i = 0; i < pages.size(); ++i) {
      if (i > 0) filler.appendPageBreak();
      filler.clearFields();
      for (const auto& [placeholder, value] : pages[i]) filler.addField(placeholder, value);
      filler.appendBody();
    }
    const QString out = dir_.filePath(QStringLiteral("Doc0.rtf"));
    filler.save(out);
    return test::readFile(out);
  }
  // The body lines of a one-page document from a template whose body is `body` (CR LF lines).
  QByteArray bodyOf(const QByteArray& body, const Fields& fields) {
    const QByteArray start = kHeader + "\\pard\r\n";
    const QByteArray document = fill(start + body + "}\r\n", {fields});
    EXPECT_TRUE(document.startsWith(start));
    EXPECT_TRUE(document.endsWith("}\r\n"));
    return document.mid(start.size(), document.size() - start.size() - 3);
  }
  QTemporaryDir dir_;
};

TEST_F(RtfFillerTest, CopiesTheHeaderOnceAndTheBodyOncePerPage) {
  const QByteArray body =
      "\\viewkind4\\pard\\f0 Nume: [NumeP]\\par\r\n"
      "\r\n"
      "{\\b Rol} [ROL]\\par\r\n"
      "}\r\n";
  const QByteArray document =
      fill(kHeader + body, {{{"[NumeP]", "Ion"}, {"[ROL]", "12"}}, {{"[NumeP]", "Ana"}, {"[ROL]", "7"}}});
  // The placeholder of the header stays; empty lines of the body are left out.
  EXPECT_EQ(document, kHeader +
                          "\\viewkind4\r\n"
                          "\\pard\\f0 Nume: Ion\\par\r\n"
                          "{\\b Rol} 12\\par\r\n"
                          "\\par \\page\r\n"
                          "\\pard\\f0 Nume: Ana\\par\r\n"
                          "{\\b Rol} 7\\par\r\n"
                          "}\r\n");
}

TEST_F(RtfFillerTest, KeepsTheTemplatesBytesAndLineEnds) {
  // A template with LF line ends and raw Windows-1250 bytes ("ă" as E3) outside the values.
  const QByteArray templateBytes = "{\\rtf1\\ansi\\ansicpg1250 \xe3\n\\pard Tax\xe3 [ROL]\\par\n}";
  EXPECT_EQ(fill(templateBytes, {{{"[ROL]", "5"}}}),
            "{\\rtf1\\ansi\\ansicpg1250 \xe3\n\\pard Tax\xe3 5\\par\n}\n");
}

TEST_F(RtfFillerTest, HeaderEndsBeforeAPardThatStartsItsLine) {
  const QByteArray document = fill("{\\rtf1\\ansi\r\n\\pard [ROL]\\par}\r\n", {{{"[ROL]", "3"}}});
  EXPECT_EQ(document, "{\\rtf1\\ansi\r\n\\pard 3\\par\r\n}\r\n");
}

TEST_F(RtfFillerTest, SeveralCopiesAreSeparatedByPage) {
  RtfFiller filler(write("{\\rtf1\r\n\\pard [ROL]\\par\r\n}\r\n"));
  filler.addField("[ROL]", "8");
  filler.appendBody(2);
  const QString out = dir_.filePath("Doc0.rtf");
  filler.save(out);
  EXPECT_EQ(test::readFile(out), "{\\rtf1\r\n\\pard 8\\par\r\n\\page\r\n\\pard 8\\par\r\n}\r\n");
}

TEST_F(RtfFillerTest, TheBodyEndsAtTheBraceThatClosesTheDocumentNotAtAnEscapedOne) {
  // "\}" is text; the group opened on the second line closes on the third.
  const QByteArray document = fill(
      "{\\rtf1\r\n\\pard a \\} [ROL]\\par\r\n{\\i b\r\n}\\par\r\nc}\r\n{\\after}\r\n", {{{"[ROL]", "1"}}});
  EXPECT_EQ(document, "{\\rtf1\r\n\\pard a \\} 1\\par\r\n{\\i b\r\n}\\par\r\nc\r\n}\r\n");
}

TEST_F(RtfFillerTest, RepeatsTheLineOfAPlaceholderOfSeveralValues) {
  const Fields fields = {{"[Judet]", "Olt"},  {"[ROL]", "4"},      {"[Detalii1]", "A"},
                         {"[Detalii1]", "B"}, {"[Detalii1]", "C"}, {"[Judet]", "Dolj"}};
  // Other placeholders of the line give the same value on every line; a placeholder added again,
  // not next to its first value, is ignored.
  EXPECT_EQ(bodyOf("X [Detalii1] Y [ROL]\\par\r\n[Judet] [Judet]\\par\r\n", fields),
            "X A Y 4\\par\r\nX B Y 4\\par\r\nX C Y 4\\par\r\nOlt Olt\\par\r\n");
}

TEST_F(RtfFillerTest, TwoGroupsOnOneLineGoSideBySide) {
  const Fields fields = {
      {"[Taxe]", "t1"}, {"[Taxe]", "t2"}, {"[Taxe]", "t3"}, {"[DEBITE]", "d1"}, {"[DEBITE]", "d2"}};
  EXPECT_EQ(bodyOf("[Taxe] | [debite]\\par\r\n", fields), "t1 | d1\\par\r\nt2 | d2\\par\r\nt3 | \\par\r\n");
}

TEST_F(RtfFillerTest, TheTemplatesLetterCaseDecidesTheValuesCase) {
  struct Case {
    QByteArray written;
    QString value;
    QByteArray printed;
  };
  const Case cases[] = {
      {"[NumeP]", "Ion Pop", "Ion Pop"},
      {"[NUMEP]", "Ion Pop", "ION POP"},
      {"[numep]", "Ion Pop", "ion pop"},
      {"[numep]", QStringLiteral("ȘTEFĂN"), "\\u537?tef\\u259\\'e3n"},
      {"[rol]", "A7", "a7"},
      {"[NUMEP]", "", ".........."},  // an empty value prints ten dots
      {"[NUMEP]", QStringLiteral("ștefăn"), "\\u536?TEF\\u258\\'c3N"},
  };
  for (const Case& c : cases) {
    const QString placeholder = c.written.startsWith("[rol") ? "[ROL]" : "[NumeP]";
    EXPECT_EQ(bodyOf(c.written + "\\par\r\n", {{placeholder, c.value}}), c.printed + "\\par\r\n")
        << c.written.constData();
  }
  // A placeholder of 3 characters keeps the value as stored.
  EXPECT_EQ(bodyOf("[x]\\par\r\n", {{"[X]", "Ab"}}), "Ab\\par\r\n");
}

TEST_F(RtfFillerTest, APlaceholderBrokenByTheWordProcessorStays) {
  EXPECT_EQ(bodyOf("[Num{\\b eP]}\\par\r\n[NumeP\r\n]\\par\r\n", {{"[NumeP]", "Ion"}}),
            "[Num{\\b eP]}\\par\r\n[NumeP\r\n]\\par\r\n");
}

TEST_F(RtfFillerTest, ValuesNeverChangeTheDocumentsStructure) {
  struct Case {
    QByteArray line;
    QString value;
    QByteArray printed;
  };
  const Case cases[] = {
      {"[NumeP]", "a{b}c\\d", "a\\{b\\}c\\\\d"},
      {"[NumeP]", "Taxa  :\t120 lei.", "Taxa  :\\tab 120 lei."},  // the tab of the taxes' lines
      {"[NumeP]", "linia 1\nlinia 2", "linia 1 linia 2"},
      {"[NumeP] [ROL]", "[ROL]", "\\'5bROL] 9"},  // a value holding a placeholder is not filled again
      {"\\b[NumeP]", "Ion", "\\b Ion"},           // not read as the control word "\bIon"
      {"\\\\b[NumeP]", "Ion", "\\\\bIon"},        // a backslash, then the letter b
  };
  for (const Case& c : cases)
    EXPECT_EQ(bodyOf(c.line + "\\par\r\n", {{"[NumeP]", c.value}, {"[ROL]", "9"}}), c.printed + "\\par\r\n")
        << c.line.constData();
}

TEST_F(RtfFillerTest, RomanianLettersInTheTemplatesCodePageOrInUnicode) {
  const QString letters = QStringLiteral("ăâîșțĂÂÎȘȚşţ");
  struct Case {
    QByteArray header;
    QByteArray printed;
  };
  // Each letter in Unicode, which Word and Writer read whatever the font around the placeholder;
  // the fallback for older readers is the page's byte when the page has the letter. A byte alone
  // would be read in the font's code page: "\\'e3" in a Western font of a Windows-1250 template
  // is "ã".
  const Case cases[] = {
      {"{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fcharset0 Arial;}}\r\n",
       "\\u259\\'e3\\u226\\'e2\\u238\\'ee\\u537?\\u539?\\u258\\'c3\\u194\\'c2\\u206\\'ce\\u536?\\u538?"
       "\\u351\\'ba\\u355\\'fe"},
      {"{\\rtf1\\ansi\\ansicpg1252\\deff0\r\n",
       "\\u259?\\u226\\'e2\\u238\\'ee\\u537?\\u539?\\u258?\\u194\\'c2\\u206\\'ce\\u536?\\u538?\\u351?"
       "\\u355?"},
      {"{\\rtf1\\ansi\\deff0\r\n",  // no code page named: Windows-1252
       "\\u259?\\u226\\'e2\\u238\\'ee\\u537?\\u539?\\u258?\\u194\\'c2\\u206\\'ce\\u536?\\u538?\\u351?"
       "\\u355?"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(fill(c.header + "\\pard [NumeP]\\par\r\n}\r\n", {{{"[NumeP]", letters}}}),
              c.header + "\\pard " + c.printed + "\\par\r\n}\r\n")
        << c.header.constData();
}

TEST_F(RtfFillerTest, ATemplateThatCannotBeFilledStopsNamingTheFile) {
  struct Case {
    QByteArray bytes;
    QString message;
  };
  const Case cases[] = {
      {"", "Modelul %1 este gol."},
      {" \r\n", "Modelul %1 este gol."},
      {"{\\rtf1\\ansi\r\n{\\b text}\\par\r\n}\r\n",
       "Modelul %1 nu are niciun paragraf (\\pard): nu are ce completa."},
  };
  for (const Case& c : cases) {
    const QString path = write(c.bytes);
    EXPECT_EQ(test::errorOf([&] { RtfFiller filler(path); }), c.message.arg(path)) << c.bytes.constData();
  }
  const QString missing = dir_.filePath("Lipsa.rtf");
  EXPECT_EQ(test::errorOf([&] { RtfFiller filler(missing); }),
            QStringLiteral("Modelul %1 nu poate fi citit: fisierul nu exista.").arg(missing));
  const QString folder = dir_.filePath("Dosar.rtf");
  ASSERT_TRUE(QDir().mkdir(folder));
  EXPECT_TRUE(test::errorOf([&] {
                RtfFiller filler(folder);
              }).startsWith(QStringLiteral("Modelul %1 nu poate fi citit: ").arg(folder)));
}

TEST_F(RtfFillerTest, AnOutputThatCannotBeWrittenIsNamedAndNothingIsWrittenThroughALink) {
  RtfFiller filler(write("{\\rtf1\r\n\\pard x\\par\r\n}\r\n"));
  filler.appendBody();
  const QString nowhere = dir_.filePath("lipsa/Doc0.rtf");
  EXPECT_TRUE(test::errorOf([&] {
                filler.save(nowhere);
              }).startsWith(QStringLiteral("Documentul %1 nu poate fi scris: ").arg(nowhere)));

  const QString target = dir_.filePath("altceva.txt");
  test::writeFile(target, "pastrat");
  const QString link = dir_.filePath("Doc1.rtf");
  ASSERT_TRUE(QFile::link(target, link));
  EXPECT_TRUE(test::errorOf([&] { filler.save(link); }).contains(link));
  EXPECT_EQ(test::readFile(target), "pastrat");
}

TEST_F(RtfFillerTest, ChoosesTheFirstNameThatIsOrCanBeMadeFree) {
  const QString prefix = dir_.filePath("Instiintare");
  EXPECT_EQ(chooseOutput(prefix), prefix + "0.rtf");
  // An old document is deleted for the new one; a name taken by a folder is passed over.
  test::writeFile(prefix + "0.rtf", "vechi");
  EXPECT_EQ(chooseOutput(prefix), prefix + "0.rtf");
  EXPECT_FALSE(QFile::exists(prefix + "0.rtf"));
  ASSERT_TRUE(QDir().mkdir(prefix + "0.rtf"));
  EXPECT_EQ(chooseOutput(prefix), prefix + "1.rtf");
}

TEST_F(RtfFillerTest, NoFreeNameAmongTheThousandStops) {
  const QString prefix = dir_.filePath("Cert");
  for (int n = 0; n < 1000; ++n) ASSERT_TRUE(QDir().mkdir(prefix + QString::number(n) + ".rtf"));
  EXPECT_EQ(test::errorOf([&] { chooseOutput(prefix); }),
            QStringLiteral("Nu mai este niciun nume liber pentru document: %1 ... %2 sunt toate ocupate. "
                           "Inchideti documentele deschise in editor si reluati.")
                .arg(prefix + "0.rtf", prefix + "999.rtf"));
}

}  // namespace
}  // namespace ardeva::documents
