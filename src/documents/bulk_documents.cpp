/*
 * Turns the households of a locality into one RTF document. selectHouseholds() picks and orders
 * them; writeBulk() works out what each one owes, hands the figures to a shared RtfFiller through
 * addPlaceholders() and saves once at the end. The filler gathers the pages in memory, so an error
 * on the way leaves the output file untouched. Registration numbers follow the order of the list
 * passed in.
 */
#include "documents/bulk_documents.h"

#include "core/messages.h"
#include "core/setting_values.h"
#include "documents/household_situation.h"
#include "documents/rtf_filler.h"
#include "store/database.h"

#include <algorithm>
#include <optional>

namespace ardeva::documents {

namespace {

// An empty roll or one such as "12A" gives no number; "12.5" and " 7 " do.
std::optional<double> rollNumber(const QString& roll) {
  bool ok = false;
  const double n = roll.trimmed().toDouble(&ok);
  return ok ? std::optional<double>(n) : std::nullopt;
}

void addPlaceholders(RtfFiller& filler, const SettingValues& townHall, const BulkRequest& request,
                     const households::Household& h, qint64 number, const HouseholdSituation& s) {
  const QString county = townHall.text(QStringLiteral("JudetulLab"));
  filler.addField("[Judet]", county);
  filler.addField("[PRIMARIA]", townHall.text(QStringLiteral("PrimariaLab")));
  filler.addField("[Nr]", QString::number(number));
  filler.addField("[Data]", request.registrationDate.toString(QStringLiteral("dd.MM.yyyy")));
  filler.addField("[CUI]", townHall.text(QStringLiteral("CUILab")));
  filler.addField("[NumeP]", h.name);
  filler.addField("[CNP]", h.code);
  filler.addField("[TIPCNP]", h.type == u"FIZICA" ? QStringLiteral("C.N.P.") : QStringLiteral("C.F."));
  filler.addField("[ROL]", h.roll);
  filler.addField("[Localitate]", request.locality);
  filler.addField("[Judet]", county);  // the filler keeps the first value
  filler.addField("[Total]", QString::number(s.total()));
  for (size_t i = 0; i < s.taxes.size(); ++i) {
    const TaxOnNotice& t = s.taxes[i];
    const QString p = QString::number(i + 1) + u']';
    filler.addField("[GRUPA" + p, t.group);
    filler.addField("[SOLD" + p, QString::number(t.credit));
    filler.addField("[REST" + p, QString::number(t.arrears));
    filler.addField("[CURENT" + p, QString::number(t.current));
    filler.addField("[PENAL" + p, QString::number(t.increases));
    filler.addField("[TOTAL" + p, QString::number(t.total));
    // The filler gathers several values under one name only when they are added in a row, so
    // nothing may come between the details of a tax. The dashes are needed because a placeholder
    // that was never added stays in the printed text as it is.
    const QStringList details = t.details.isEmpty() ? QStringList{QStringLiteral("- - -")} : t.details;
    for (const QString& d : details) filler.addField("[Detalii" + p, d);
  }
  const QStringList none{QStringLiteral(" - ")};
  for (const QString& c : s.claims.isEmpty() ? none : s.claims) filler.addField("[Taxe]", c);
  for (const QString& d : s.debits.isEmpty() ? none : s.debits) filler.addField("[Debite]", d);
}

}  // namespace

QString rollBoundsRefusal(qint64 from, qint64 to) {
  if (from > to) return QStringLiteral("Interval incorect!");
  if (to == 0) return QStringLiteral("Nu ati ales intervalul!");
  return {};
}

std::vector<households::Household> selectHouseholds(store::Database& db, const BulkRequest& request) {
  // Bounds of 0 and 1 add up to 1 and leave the whole locality chosen; 1 and 1 add up to 2 and are
  // applied.
  const bool bounded = request.rollFrom + request.rollTo > 1;
  const QString lowest = QString::number(request.rollFrom);
  std::vector<households::Household> chosen;
  for (households::Household& h : households::list(db, request.locality)) {
    if (h.village != request.locality) continue;
    const std::optional<double> n = rollNumber(h.roll);
    // With bounds 10 to 20, "15" passes and "9" does not, but "9A" does: it is no number, and as a
    // text it comes after "10".
    if (bounded && !(n ? *n >= request.rollFrom && *n <= request.rollTo : h.roll >= lowest)) continue;
    chosen.push_back(std::move(h));
  }
  // As texts, "10" comes before "9"; households with equal rolls keep the order of
  // households::list().
  std::stable_sort(chosen.begin(), chosen.end(),
                   [](const households::Household& a, const households::Household& b) {
                     if (a.roll != b.roll) return a.roll < b.roll;
                     return rollNumber(a.roll) < rollNumber(b.roll);
                   });
  return chosen;
}

std::vector<Page> writeBulk(store::Database& db, const SettingValues& townHall, const WorkingYear& year,
                            const BulkRequest& request, const std::vector<households::Household>& households,
                            const QString& templatePath, const QString& output, Progress& progress) {
  RtfFiller filler(templatePath);
  std::vector<Page> pages;
  qint64 number = request.firstNumber;
  progress.setDescription(QStringLiteral("Generare Formulare..."));
  progress.setMaximum(int(households.size()));
  int done = 0;
  for (const households::Household& h : households) {
    // Counted before the check below, so that households without a page move the progress too.
    progress.setPosition(++done);
    const HouseholdSituation s = householdSituation(db, h, termsOf(h, request.date, townHall, year));
    if (s.total() <= 0) continue;
    // Put before a page and not after it, so that the document does not end in a break.
    if (!pages.empty()) filler.appendPageBreak();
    // addField() keeps the first value of a name, so without this the page would show an earlier
    // household's data.
    filler.clearFields();
    addPlaceholders(filler, townHall, request, h, number, s);
    filler.appendBody();
    pages.push_back({h.id, h.roll, number, s.total()});
    // Starting at 100, three households of which the second owes nothing get 100 and 101.
    ++number;
  }
  if (!pages.empty()) filler.save(output);
  return pages;
}

}  // namespace ardeva::documents
