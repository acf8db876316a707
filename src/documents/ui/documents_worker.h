#pragma once

#include "documents/models.h"

#include <QObject>
#include <QString>

namespace ardeva {

class Messages;
class Progress;
class SettingValues;
class SettingsFile;
class TAlegeROLF;
class TPerSelect;
namespace store {
class Database;
}

// Makes the documents of the menus: asks for whom with the dialog of the kind, fills the data
// directory's template into a numbered file of the program directory and opens it in the word
// processor; and hands a template itself to the word processor for the town hall to edit.
class TFInstiintari : public QObject {
  Q_OBJECT
 public:
  struct Directories {
    QString data;     // the templates
    QString program;  // the documents written
  };
  TFInstiintari(store::Database& db, SettingsFile& settings, const SettingValues& townHall,
                Messages& messages, Progress& progress, TPerSelect& localityChoice,
                TAlegeROLF& taxpayerChoice, Directories directories, QObject* parent = nullptr);

  // The document of the kind, for a locality or one taxpayer as the kind is made.
  void make(documents::Model model);
  // Opens the data directory's template of the kind for editing (the program's own first, when the
  // directory has none).
  void editTemplate(documents::Model model);

 private:
  void makeForLocality(documents::Model model);
  void makeForTaxpayer(documents::Model model);
  // Opens a document written, or says where it is when no program opens it.
  void open(const QString& path, const QString& title);

  store::Database& db_;
  SettingsFile& settings_;
  const SettingValues& townHall_;
  Messages& messages_;
  Progress& progress_;
  TPerSelect& localityChoice_;
  TAlegeROLF& taxpayerChoice_;
  Directories directories_;
};

}  // namespace ardeva
