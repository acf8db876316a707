#pragma once

#include <QTranslator>

class QCoreApplication;

namespace ardeva {

// Qt's own texts in the standard dialogs and buttons the program shows (file dialogs, the buttons
// of a button box, an edit's menu), in Romanian: Qt's translations hold no Romanian of their own.
class RomanianStandardTexts : public QTranslator {
 public:
  using QTranslator::QTranslator;
  bool isEmpty() const override { return false; }
  QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                    int n = -1) const override;
};

// Makes Qt's texts Romanian for the whole program: Qt's own Romanian translations (qtbase_ro)
// when the installed Qt has them, and the program's for the texts they leave out.
void installRomanianTexts(QCoreApplication& app);

}  // namespace ardeva
