/*
 * Answers Qt's requests for standard texts from a table built into the program. Each request comes
 * with a context and an English source text, and the two together form the key of a hash filled
 * from the table. installRomanianTexts() puts this translator behind Qt's own Romanian file when
 * that can be loaded, so the table is asked just for what the file lacks. A text found in neither
 * stays in English.
 */
#include "core/ui/romanian_texts.h"

#include <QCoreApplication>
#include <QHash>
#include <QLibraryInfo>

namespace ardeva {

namespace {

// One text of the table. The context and source must match what Qt passes character for character,
// with the ampersands, line breaks and punctuation, or the entry is never found. Placeholders such
// as %1 have to stay in the translation, since Qt fills them in afterwards.
struct Text {
  const char* context;
  const char* source;
  // Read as Latin-1, so letters outside that set, such as those with a comma below, would come out
  // garbled. An ampersand marks the shortcut letter.
  const char* romanian;
};

// In the program's own way of writing its captions.
constexpr Text kTexts[] = {
    {"QPlatformTheme", "OK", "OK"},
    {"QPlatformTheme", "Save", "Salveaza"},
    {"QPlatformTheme", "Save All", "Salveaza tot"},
    {"QPlatformTheme", "Open", "Deschide"},
    {"QPlatformTheme", "&Yes", "&Da"},
    {"QPlatformTheme", "Yes to &All", "Da la &toate"},
    {"QPlatformTheme", "&No", "&Nu"},
    {"QPlatformTheme", "N&o to All", "N&u la toate"},
    {"QPlatformTheme", "Abort", "Abandoneaza"},
    {"QPlatformTheme", "Retry", "Reincearca"},
    {"QPlatformTheme", "Ignore", "Ignora"},
    {"QPlatformTheme", "Close", "Inchide"},
    {"QPlatformTheme", "Cancel", "Renunt"},
    {"QPlatformTheme", "Discard", "Nu salva"},
    {"QPlatformTheme", "Help", "Ajutor"},
    {"QPlatformTheme", "Apply", "Aplica"},
    {"QPlatformTheme", "Reset", "Reface"},
    {"QPlatformTheme", "Restore Defaults", "Valorile initiale"},
    {"QFileDialog", "Look in:", "Cauta in:"},
    {"QFileDialog", "File &name:", "&Nume fisier:"},
    {"QFileDialog", "Files of type:", "Fisiere de tipul:"},
    {"QFileDialog", "Directory:", "Dosar:"},
    {"QFileDialog", "&Open", "&Deschide"},
    {"QFileDialog", "&Save", "&Salveaza"},
    {"QFileDialog", "&Choose", "&Alege"},
    {"QFileDialog", "Open", "Deschidere"},
    {"QFileDialog", "Save As", "Salvare ca"},
    {"QFileDialog", "Find Directory", "Alegere dosar"},
    {"QFileDialog", "Back", "Inapoi"},
    {"QFileDialog", "Forward", "Inainte"},
    {"QFileDialog", "Parent Directory", "Dosarul parinte"},
    {"QFileDialog", "Create New Folder", "Dosar nou"},
    {"QFileDialog", "List View", "Lista"},
    {"QFileDialog", "Detail View", "Detalii"},
    {"QFileDialog", "Sidebar", "Locuri"},
    {"QFileDialog", "Recent Places", "Locuri recente"},
    {"QFileDialog", "All Files (*)", "Toate fisierele (*)"},
    {"QFileDialog", "Directories", "Dosare"},
    {"QFileDialog", "%1\nFile not found.\nPlease verify the correct file name was given.",
     "%1\nFisierul nu exista.\nVerificati numele fisierului."},
    {"QFileDialog", "%1\nDirectory not found.\nPlease verify the correct directory name was given.",
     "%1\nDosarul nu exista.\nVerificati numele dosarului."},
    {"QFileDialog", "New Folder", "Dosar nou"},
    {"QFileDialog", "&New Folder", "Dosar &nou"},
    {"QFileDialog", "&Rename", "&Redenumeste"},
    {"QFileDialog", "&Delete", "&Sterge"},
    {"QFileDialog", "Show &hidden files", "Arata fisierele &ascunse"},
    {"QFileDialog", "Are you sure you want to delete '%1'?", "Sigur stergeti '%1'?"},
    {"QFileSystemModel", "Name", "Nume"},
    {"QFileSystemModel", "Size", "Marime"},
    {"QFileSystemModel", "Type", "Tip"},
    {"QFileSystemModel", "Date Modified", "Data modificarii"},
    {"QFileSystemModel", "Computer", "Calculator"},
    {"QFileSystemModel", "My Computer", "Calculatorul meu"},
    {"QLineEdit", "&Undo", "&Anuleaza"},
    {"QLineEdit", "&Redo", "&Refa"},
    {"QLineEdit", "Cu&t", "&Taie"},
    {"QLineEdit", "&Copy", "&Copiaza"},
    {"QLineEdit", "&Paste", "&Lipeste"},
    {"QLineEdit", "Delete", "Sterge"},
    {"QLineEdit", "Select All", "Selecteaza tot"},
};

}  // namespace

// The disambiguation and the plural count are ignored: a context and source have one translation.
// A miss returns a null string, which tells Qt to go on to the next translator and at last to the
// source text.
QString RomanianStandardTexts::translate(const char* context, const char* sourceText, const char*,
                                         int) const {
  // Filled at the first request and kept for the rest of the run.
  static const QHash<QString, QString> texts = [] {
    QHash<QString, QString> all;
    // The context is part of the key because the same English word differs by place:
    // "QPlatformTheme|Open" gives "Deschide", "QFileDialog|Open" gives "Deschidere". If a pair
    // were listed twice, the later entry would win.
    for (const Text& t : kTexts)
      all.insert(QLatin1String(t.context) + u'|' + QLatin1String(t.source), QString::fromLatin1(t.romanian));
    return all;
  }();
  return texts.value(QLatin1String(context) + u'|' + QString::fromUtf8(sourceText));
}

void installRomanianTexts(QCoreApplication& app) {
  // The application is the parent of both translators, so they live as long as it does and are
  // deleted with it.
  app.installTranslator(new RomanianStandardTexts(&app));
  // Installed last, so searched first.
  auto* qt = new QTranslator(&app);
  // When the file is missing the unused translator is deleted at once and the table serves alone.
  // When it loads, its wording wins for texts that both hold.
  if (qt->load(QStringLiteral("qtbase_ro"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    app.installTranslator(qt);
  else
    delete qt;
}

}  // namespace ardeva
