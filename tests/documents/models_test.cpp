// The program's own templates: each uses every placeholder of its kind, and goes into a data
// directory only where the directory has none.

#include "documents/models.h"

#include "admin/administrator_settings.h"
#include "core/settings_file.h"
#include "support/data_directory.h"
#include "support/helpers.h"
#include "support/power_cuts.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

namespace ardeva::documents {
namespace {

// The placeholders of a document for a locality: the town hall's, the household's and those of
// its four yearly taxes.
QSet<QString> localityPlaceholders() {
  // These 13 names and 7 for each of the 4 taxes make 41. "TOTAL" for the whole document and
  // "TOTAL1" to "TOTAL4" for the taxes are different placeholders.
  QSet<QString> names{"JUDET",  "PRIMARIA", "NR",         "DATA",  "CUI",  "NUMEP", "CNP",
                      "TIPCNP", "ROL",      "LOCALITATE", "TOTAL", "TAXE", "DEBITE"};
  for (int p = 1; p <= 4; ++p)
    for (const char* name : {"GRUPA", "SOLD", "REST", "CURENT", "PENAL", "TOTAL", "DETALII"})
      names.insert(QLatin1String(name) + QString::number(p));
  return names;
}

TEST(ModelsTest, EachShippedTemplateUsesEveryPlaceholderOfItsKind) {
  const QSet<QString> single{"JUDET", "PRIMARIA", "PRIMAR", "CUI", "ROL", "DL", "NUMEP", "ADRESA", "CNP"};
  // Letters and at most one digit between brackets, so "[GRUPA1]" gives "GRUPA1" and other
  // bracketed text is passed over.
  static const QRegularExpression placeholder(QStringLiteral("\\[([A-Za-z]+[0-9]?)\\]"));
  for (Model model : kModels) {
    SCOPED_TRACE(factsOf(model).templateName.toStdString());
    const QString text = QString::fromLatin1(shippedTemplate(model));
    QSet<QString> used;
    // Letter case is levelled because a template may write "[Detalii1]" or "[DETALII1]" to choose
    // the case of the printed value.
    for (const QRegularExpressionMatch& m : placeholder.globalMatch(text))
      used.insert(m.captured(1).toUpper());
    // The sets must be equal, so a placeholder left out fails and so does a misspelt one, which
    // would otherwise be printed as it stands.
    EXPECT_EQ(used, factsOf(model).forLocality ? localityPlaceholders() : single);
    EXPECT_TRUE(text.startsWith("{\\rtf1\\ansi\\ansicpg1250")) << "Romanian letters need their code page";
  }
}

TEST(ModelsTest, AMissingTemplateIsTheProgramsOwnAndAnEditedOneStaysAsItIs) {
  QTemporaryDir dir;
  const QDir data(dir.path());
  // The call does more than find a path: with no such file in the directory it first writes the
  // program's own there.
  const QString notice = templateIn(dir.path(), Model::Notice);
  EXPECT_EQ(notice, data.filePath("Instiintare.rtf"));
  EXPECT_EQ(test::readFile(notice), shippedTemplate(Model::Notice));

  // The town hall's own, whatever the letter case of its name, is used as it is.
  test::writeFile(notice, "{\\rtf1 edited}");
  // The program's name for this one is "CFisc.rtf"; the file differs from it only in letter case.
  test::writeFile(data.filePath("cfisc.RTF"), "{\\rtf1 ours}");
  EXPECT_EQ(templateIn(dir.path(), Model::Notice), notice);
  EXPECT_EQ(test::readFile(notice), "{\\rtf1 edited}");
  EXPECT_EQ(test::readFile(templateIn(dir.path(), Model::Certificate)), "{\\rtf1 ours}");
  // Two files and no more: a second certificate template beside "cfisc.RTF" would mean that the
  // town hall's own was not recognised.
  EXPECT_EQ(data.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase),
            QStringList({"cfisc.RTF", "Instiintare.rtf"}));
}

TEST(ModelsTest, ATemplateThatCannotBePutInPlaceSaysWhereToGetIt) {
  QTemporaryDir dir;
  const QDir data(dir.path());
  // A folder under the template's name can neither be read as the template nor be replaced by it,
  // so both cases are sure to fail.
  ASSERT_TRUE(data.mkdir("Somatie.rtf"));
  ASSERT_TRUE(data.mkdir("AIP.rtf"));
  const QString summons = QDir::toNativeSeparators(data.filePath("Somatie.rtf"));
  struct Case {
    Model model;
    QString address, title, message;
  };
  // The middle of both messages is the same: the reason, then what to do. The beginning differs,
  // and the end names the update address when there is one.
  const QString why =
      "\r\nModelul programului nu a putut fi pus in locul lui: in locul lui este altceva decat un "
      "fisier.\r\nDupa ce directorul de date poate fi scris, programul il pune la urmatoarea "
      "listare; ";
  for (const Case& c :
       {Case{Model::Summons, "", "Listare",
             "Va lipseste fisierul " + summons + " !" + why + "altfel actualizati programul!"},
        Case{Model::Garnishment, "https://actualizari.example.ro", "Fisier lipsa",
             "Modelul " + QDir::toNativeSeparators(data.filePath("AIP.rtf")) + " nu exista!" + why +
                 "altfel actualizati programul de la https://actualizari.example.ro !"}}) {
    // The address is stored in the data directory before the call, because templateIn receives
    // nothing but that directory and the model.
    SettingsFile(dir.path()).write(kUpdateSection, kUpdateAddressKey, c.address);
    try {
      templateIn(dir.path(), c.model);
      ADD_FAILURE() << "no template, and no refusal";
    } catch (const MissingTemplate& e) {
      EXPECT_EQ(e.title(), c.title);
      EXPECT_EQ(e.message(), c.message);
    }
  }
}

TEST(ModelsTest, APowerCutLeavesTheProgramsTemplateWholeOrAbsent) {
  QTemporaryDir dir;
  // The recording has to begin before the template is written and stop before the replay, or the
  // replay would lack the writes it is to cut short.
  test::PowerCuts cuts(dir.path());
  templateIn(dir.path(), Model::Notice);
  cuts.reported(QStringLiteral("Instiintare.rtf"));
  cuts.stop();
  const QByteArray shipped = shippedTemplate(Model::Notice);
  const test::PowerCuts::Outcome outcome = cuts.replay(
      100, 2009, [&](const QString& folder, const QStringList& reported, QMap<QString, qint64>&) -> QString {
        const QString path = QDir(folder).filePath("Instiintare.rtf");
        // No file is a good outcome only while nothing was reported: the cut then came before the
        // template was in place. Once it was reported, its absence is a loss.
        if (!QFile::exists(path))
          return reported.isEmpty() ? QString() : QStringLiteral("the template put in place is gone");
        // A file that exists must equal the shipped one byte for byte; an empty or shortened one
        // would later be taken for the town hall's own and kept.
        return test::readFile(path) == shipped ? QString() : QStringLiteral("a part of the template");
      });
  // Without this count, a replay that tried nothing would pass with 0 failures.
  EXPECT_EQ(outcome.tried, 100);
  EXPECT_EQ(outcome.failed, 0) << outcome.failures.join(u'\n').toStdString();
}

TEST(ModelsTest, TwoWorkstationsThatBothLackTheTemplateEachGetItWhole) {
  test::DataDirectory data;
  // The command needs saved settings and a household to print before it gets as far as the
  // template.
  admin::AdministratorSettings().save(data.db, data.settings);
  data.db.exec("INSERT INTO Gospodar (IDGOS, SATUL, ROL, NUMEP) VALUES (1, 'Deleni', '1', 'POP ANA')");
  const QDir dir(data.dir.path());
  std::unique_ptr<QProcess> both[2];
  // Both processes are started before either is waited for, so that they can meet while the
  // template is still missing. Each has its own output file, which leaves the template as the file
  // they share.
  for (int i = 0; i < 2; ++i)
    both[i] = test::start(ARDEVA_CLI, {"document", dir.path(), "--kind", "certificat", "--idgos", "1",
                                       "--out", dir.filePath(QStringLiteral("cert%1.rtf").arg(i))});
  for (auto& process : both) test::finish(*process);
  EXPECT_EQ(test::readFile(dir.filePath("CFisc.rtf")), shippedTemplate(Model::Certificate));
  // Each document must hold the household's name: a process that read a half-written template
  // could fail or print without it.
  for (int i = 0; i < 2; ++i)
    EXPECT_TRUE(test::readFile(dir.filePath(QStringLiteral("cert%1.rtf").arg(i))).contains("POP ANA"));
}

}  // namespace
}  // namespace ardeva::documents
