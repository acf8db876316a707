#pragma once

#include "transfer/ra_import.h"

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace ardeva {

class FileChooser;
class TGospodarii;

// The menu's "Preluare date din Reg.Agricol": the RA backup chosen, then imported into the household
// register with the progress window and the message dialog, and the register's locality list
// filled anew from the village list the import saved.
class RaImportMenu {
 public:
  RaImportMenu(ra_import::Context context, FileChooser& chooser, TGospodarii& households)
      : context_(context), chooser_(chooser), households_(households) {}

  // The chooser opens in `directory`; a cancelled choice does nothing. Once households were
  // written, returns the village list the household register now shows, for the other windows.
  std::optional<QStringList> run(QWidget* parent, const QString& directory);

 private:
  ra_import::Context context_;
  FileChooser& chooser_;
  TGospodarii& households_;
};

}  // namespace ardeva
