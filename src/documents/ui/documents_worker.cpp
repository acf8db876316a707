/*
 * Runs one request from dialog to opened document. factsOf(model) decides between the locality
 * path, which selects households and writes them in bulk, and the taxpayer path, which writes one.
 * Both find the template, pick an output name, write, and end in open(). A cancelled dialog ends
 * the request silently.
 */
#include "documents/ui/documents_worker.h"

#include "core/messages.h"
#include "core/working_year.h"
#include "documents/bulk_documents.h"
#include "documents/rtf_filler.h"
#include "documents/single_documents.h"
#include "documents/ui/period_select.h"
#include "documents/ui/roll_choice.h"
#include "platform/shell.h"

#include <QDir>

namespace ardeva {

using documents::factsOf;
using documents::Model;

TFInstiintari::TFInstiintari(store::Database& db, SettingsFile& settings, const SettingValues& townHall,
                             Messages& messages, Progress& progress, TPerSelect& localityChoice,
                             TAlegeROLF& taxpayerChoice, Directories directories, QObject* parent)
    : QObject(parent),
      db_(db),
      settings_(settings),
      townHall_(townHall),
      messages_(messages),
      progress_(progress),
      localityChoice_(localityChoice),
      taxpayerChoice_(taxpayerChoice),
      directories_(std::move(directories)) {
  setObjectName("TFInstiintari");
}

// MissingTemplate alone becomes a message here. Other exceptions, such as the one chooseOutput()
// throws when no name is free, pass on to the caller.
void TFInstiintari::make(Model model) {
  try {
    factsOf(model).forLocality ? makeForLocality(model) : makeForTaxpayer(model);
  } catch (const documents::MissingTemplate& e) {
    messages_.show(e.title(), e.message(), MessageKind::Error, button::Ok);
  }
}

void TFInstiintari::makeForLocality(Model model) {
  const std::optional<documents::BulkRequest> request = localityChoice_.choose(factsOf(model).title);
  if (!request) return;
  // The template is looked up and the selection checked before chooseOutput(), which may delete an
  // old document to free its name: a failure up to there leaves the earlier documents alone.
  const QString templatePath = documents::templateIn(directories_.data, model);
  const std::vector<households::Household> chosen = documents::selectHouseholds(db_, *request);
  if (chosen.empty())
    return messages_.inform(documents::kListingTitle, documents::kNoRoll, MessageKind::Error);
  const QString output =
      documents::chooseOutput(QDir(directories_.program).filePath(factsOf(model).outputPrefix));
  std::vector<documents::Page> pages;
  {
    // The inner block destroys the shown progress before a message or the word processor comes up.
    ShownProgress shown(progress_);
    pages = documents::writeBulk(db_, townHall_, WorkingYear::of(settings_), *request, chosen, templatePath,
                                 output, progress_);
  }
  // Households were selected, but no page came out of them, so there is no document to open.
  if (pages.empty())
    return messages_.inform(documents::kListingTitle, documents::kNobodyOwes, MessageKind::Warning);
  open(output, factsOf(model).title);
}

void TFInstiintari::makeForTaxpayer(Model model) {
  const std::optional<households::Household> household = taxpayerChoice_.choose(factsOf(model).title);
  if (!household) return;
  // As for a locality, an exception from templateIn() leaves before an old document can be
  // deleted.
  const QString templatePath = documents::templateIn(directories_.data, model);
  const QString output =
      documents::chooseOutput(QDir(directories_.program).filePath(factsOf(model).outputPrefix));
  documents::writeSingle(townHall_, *household, templatePath, output);
  open(output, factsOf(model).title);
}

void TFInstiintari::editTemplate(Model model) {
  try {
    open(documents::templateIn(directories_.data, model), factsOf(model).title);
  } catch (const documents::MissingTemplate& e) {
    messages_.show(e.title(), e.message(), MessageKind::Error, button::Ok);
  }
}

void TFInstiintari::open(const QString& path, const QString& title) {
  // The document is already on the disk at this point, so a failure to open it only calls for
  // telling the user its path, written with the platform's own separators.
  if (!platform::openDocument(path))
    messages_.inform(title,
                     QStringLiteral("Nu pot deschide editorul de texte.\r\nDocumentul este in %1")
                         .arg(QDir::toNativeSeparators(path)),
                     MessageKind::Warning);
}

}  // namespace ardeva
