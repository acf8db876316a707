/*
 * Builds the administrator's pages of tax levels and connects their fields with the stored values.
 * Pages lays out each page and asks SettingControls for its inputs by the names of their values;
 * SettingControls creates the control from its definition and remembers it under that name. The
 * pages therefore have to be built before show(), store() or unlockLevels() can reach their
 * fields. show() copies values into the controls and store() copies them back, both walking the
 * same name tables, so a name must belong to one control only.
 */
#include "admin/ui/rate_pages.h"

#include "core/messages.h"
#include "core/setting_values.h"
#include "core/tax_lists.h"
#include "core/ui/combo_helpers.h"
#include "core/ui/dialog_parts.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>
#include <functional>

namespace ardeva {

namespace {

using namespace tax_lists;

// A page that scrolls when the screen is small.
QWidget* scrolled(QWidget* content) {
  // The area takes ownership of the content but has no parent itself, so it belongs to whoever
  // receives the page.
  auto* area = new QScrollArea;
  area->setWidget(content);
  area->setWidgetResizable(true);
  area->setFrameShape(QFrame::NoFrame);
  return area;
}

QStringList captions(const QStringList& items, QString (*format)(const QString&)) {
  QStringList texts;
  for (const QString& item : items) texts << format(item);
  return texts;
}

// A table of edits under its caption: a row per category, a column per zone or rank.
QWidget* levelGrid(const QString& title, const QStringList& rows, const QStringList& columns,
                   const std::function<QLineEdit*(int, int)>& editAt) {
  // editAt is called with row and column counted from 0, and only while this function runs, so
  // callers may capture their locals by reference.
  auto* box = new QWidget;
  auto* outer = new QVBoxLayout(box);
  outer->setContentsMargins(0, 6, 0, 6);
  if (!title.isEmpty()) {
    auto* caption = new QLabel(title);
    caption->setWordWrap(true);
    caption->setStyleSheet("font-weight: bold;");
    outer->addWidget(caption);
  }
  auto* frame = new QFrame;
  frame->setFrameShape(QFrame::StyledPanel);
  outer->addWidget(frame);
  auto* grid = new QGridLayout(frame);
  // Row 0 and column 0 hold the headings, so the edit for (r, c) sits one cell further each way:
  // (0, 0) is placed at row 1, column 1.
  for (int c = 0; c < columns.size(); ++c) grid->addWidget(new QLabel(columns[c]), 0, c + 1, Qt::AlignCenter);
  for (int r = 0; r < rows.size(); ++r) {
    grid->addWidget(new QLabel(rows[r]), r + 1, 0);
    for (int c = 0; c < columns.size(); ++c) grid->addWidget(editAt(r, c), r + 1, c + 1);
  }
  grid->setColumnStretch(0, 1);
  return box;
}

QHBoxLayout* labelled(const QString& caption, QWidget* field) {
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(caption), 1);
  row->addWidget(field);
  return row;
}

const QString kAdvanceReduction = QStringLiteral("Reducere la plata integrala in avans %");

class Pages {
 public:
  Pages(SettingControls& controls, Messages& messages) : c_(controls), messages_(messages) {}

  QWidget* explanationButton() {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // The button outlives this Pages object, which ratePages() makes as a temporary, so the
    // handler captures the Messages itself and not `this`.
    Messages& messages = messages_;
    addButton(layout, row, QStringLiteral("Explicatii"), "ExplicatiiButton", [&messages] {
      messages.inform(QStringLiteral("Explicatii"),
                      QStringLiteral("Nivelul impozitelor se calculeaza inmultind valoarea din lege\r\n"
                                     "cu coeficientul stabilit de consiliul local si cu\r\n"
                                     "coeficientii de zona si rang."));
    });
    layout->addStretch();
    return row;
  }

  // The end of a page of levels: its reduction for paying in advance, the explanation.
  QWidget* finished(QWidget* page, QVBoxLayout* layout, const QString& reduction) {
    layout->addLayout(labelled(kAdvanceReduction, c_.edit(reduction)));
    layout->addWidget(explanationButton(), 0, Qt::AlignLeft);
    layout->addStretch();
    return scrolled(page);
  }

  QWidget* landOutside() {
    auto* page = new QWidget;
    QStringList categories;
    for (const LandCategory& category : outsideLand()) categories << caption(category, u' ');
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(pageHeading(QStringLiteral("Teren extravilan"), page));
    // The names use the row's position from 1 and the zone's own text: the third category gives
    // EC3Z followed by the zone. Reordering outsideLand() would tie the values to other
    // categories.
    layout->addWidget(levelGrid(
        QStringLiteral("Nivel impozit pe zone - lei / ha"), categories, captions(zones(), zoneCaption),
        [&](int r, int c) { return c_.edit(QStringLiteral("EC%1Z%2").arg(r + 1).arg(zones()[c])); }));
    return finished(page, layout, "ERED");
  }

  // One layout serves the main buildings and the annexes, told apart by the value names passed in.
  // `durable` and `other` are the name prefixes of the two grids, one for each group of building
  // materials.
  QWidget* buildings(const QString& title, const QString& durable, const QString& other,
                     const QString& valueQuota, const QString& reduction, bool withUnevaluated) {
    auto* page = new QWidget;
    auto grid = [&](const QString& caption, const QString& prefix) {
      return levelGrid(caption, captions(zones(), zoneCaption), captions(ranks(), rankCaption),
                       [&, prefix](int r, int c) {
                         // The zone enters by its text, the rank by its column position from 0:
                         // with prefix IC2, the third rank column gives IC2Z, the zone, then R2.
                         return c_.edit(prefix + QStringLiteral("Z%1R%2").arg(zones()[r]).arg(c));
                       });
    };
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(pageHeading(title, page));
    layout->addWidget(
        grid(QStringLiteral("Nivelul valorii impozabile la cladiri fara utilitati - lei / mp: beton armat, "
                            "caramida arsa sau materiale tratate termic si/sau chimic"),
             durable));
    layout->addWidget(
        grid(QStringLiteral("Nivelul valorii impozabile la cladiri fara utilitati - lei / mp: lemn, piatra "
                            "naturala, caramida nearsa sau alte materiale netratate"),
             other));
    layout->addLayout(labelled(QStringLiteral("Cota de impozitare pe valoare la Persoanele Juridice %"),
                               c_.edit(valueQuota)));
    // CoefPJ3 is a single value, so just one page shows it. A second edit of that name would take
    // the place of the first in SettingControls, and the first would then be neither filled nor
    // stored.
    if (withUnevaluated)
      layout->addLayout(
          labelled(QStringLiteral("Cota impozitare pers.juridice, cladiri neevaluate de 3 ani %"),
                   c_.edit("CoefPJ3")));
    return finished(page, layout, reduction);
  }

  QWidget* landInside() {
    auto* page = new QWidget;
    const QStringList zoneColumns = captions(insideLandZones(), zoneCaption);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(pageHeading(QStringLiteral("Teren intravilan"), page));
    layout->addWidget(
        levelGrid(QStringLiteral("Curti - constructii ( lei / mp )"), {"Curti - constructii"}, zoneColumns,
                  [&](int, int c) { return c_.edit(QStringLiteral("ICC") + insideLandZones()[c]); }));
    // Row and column both count from 1 here: the second category in the third zone is IA23. The
    // annex values also start with IA, but have a Z after the digit, as in IA1Z, so the names stay
    // distinct.
    layout->addWidget(
        levelGrid(QStringLiteral("Alte categorii de folosinta ( lei / ha )"), insideLand(), zoneColumns,
                  [&](int r, int c) { return c_.edit(QStringLiteral("IA%1%2").arg(r + 1).arg(c + 1)); }));
    return finished(page, layout, "IIRED");
  }

  // Pairs captions with value names by position; there must be a caption for each name, since the
  // loop runs over the names.
  QWidget* list(const QString& title, const QStringList& captions, const QStringList& names) {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(pageHeading(title, page));
    for (qsizetype i = 0; i < names.size(); ++i) layout->addLayout(labelled(captions[i], c_.edit(names[i])));
    layout->addStretch();
    return scrolled(page);
  }

  QWidget* transport() {
    QStringList captions, names;
    for (const VehicleRate& rate : vehicleRates()) {
      captions << rate.caption;
      names << QStringLiteral("AUTO%1").arg(rate.band);
    }
    // The reduction is one more line of the list, since this page is not closed by finished() and
    // has no explanation button.
    captions << kAdvanceReduction;
    names << "NumericEdit3";
    return list(QStringLiteral("Mijloace de transport"), captions, names);
  }

  QWidget* heavyVehicles(const HeavyVehicles& vehicles, const QString& title, const QString& driving) {
    auto* frame = new QWidget;
    frame->setObjectName(vehicles.owner);
    // The rows come from this vector and the value names from each band's own number, so a name
    // does not depend on the row's position. Column 0 is the pneumatic suspension.
    std::vector<HeavyBand> all = bands(vehicles);
    QStringList rows;
    for (const HeavyBand& band : all) rows << windowCaption(band);
    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(pageHeading(title, frame));
    layout->addWidget(levelGrid(
        QString(), rows, {driving + " cu suspensie pneumatica", driving + " cu alte sisteme de suspensie"},
        [&](int r, int c) { return c_.edit(field(vehicles, all[size_t(r)].number, c == 0)); }));
    layout->addStretch();
    return scrolled(frame);
  }

  // Counts from 1: numbered("PAS", 4) gives PAS1, PAS2, PAS3 and PAS4.
  static QStringList numbered(const QString& prefix, int count) {
    QStringList names;
    for (int i = 1; i <= count; ++i) names << prefix + QString::number(i);
    return names;
  }

  // Building the list also creates all the pages and registers their edits. The counts given to
  // numbered() have to match the captions beside them (4, 6 and 13), and the order of the captions
  // decides which value each one shows.
  std::vector<RatePage> all() {
    return {
        {"   - teren extravilan", landOutside()},
        {"   - cladiri", buildings("Cladiri", "IC", "IC2", "NumericEdit1", "ICRED", true)},
        {"   - cladiri anexe", buildings("Cladiri anexe", "IA1", "IA2", "NumericEdit2", "IARED", false)},
        {"   - teren intravilan", landInside()},
        {"   - mijloace de transport", transport()},
        {"   - pasune", list("Taxa / cap animal",
                             {"Bovine si cabaline adulte", "Tineret bovine si cabaline",
                              "Ovine si caprine adulte", "Tineret ovine si caprine"},
                             numbered("PAS", 4))},
        {"   - alte taxe",
         list("Alte taxe",
              {"Taxa pentru concesionari ( lei / mp )", "Iluminat ( lei / u.m.)",
               "Apa potabila ( lei / u.m.)", "Taxa PSI", "Taxa pentru paza", "Taxa pe vehicule lente"},
              numbered("Alte", 6))},
        {"   - mijloace transp. peste 12 tone",
         heavyVehicles(lorries(), "Mijloace de transport marfa peste 12 tone - impozit lei / vehicul",
                       "Axe motoare")},
        {"   - combinatii auto peste 12 tone",
         heavyVehicles(combinations(), "Combinatii auto peste 12 tone - impozit lei / combinatie",
                       "Axa motoare")},
        {"   - mijloace de transport pe apa",
         list("Mijloace de transport pe apa - impozit lei",
              {"Barci fara motor, pentru uz personal, si scutere de apa",
               "Barci fara motor, pentru alte scopuri", "Barci cu motor", "Nave de sport si agrement",
               "Scutere de apa", "Remorchere si impingatoare pana la 500 CP",
               "Remorchere si impingatoare 500 - 2000 CP", "Remorchere si impingatoare 2000 - 4000 CP",
               "Remorchere si impingatoare peste 4000 CP", "Vapoare - pentru fiecare 1000 tdw sau fractiune",
               "Ceamuri, slepuri si barje pana la 1500 t", "Ceamuri, slepuri si barje 1500 - 3000 t",
               "Ceamuri, slepuri si barje peste 3000 t"},
              numbered("APA", 13))},
    };
  }

 private:
  SettingControls& c_;
  Messages& messages_;
};

}  // namespace

QLabel* pageHeading(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  label->setStyleSheet("font: bold 13px 'Arial'; color: #365F9C;");
  return label;
}

// The control is made without a parent and the page's layout adopts it later. The name table keeps
// a plain pointer, so the pages must stay alive as long as show() and store() are called. An edit
// starts writable even for a legal level, until unlockLevels() is called.
QLineEdit* SettingControls::edit(const QString& name) {
  const SettingDefinition& d = requireSetting(name);
  auto* e = new QLineEdit;
  e->setObjectName(name);
  e->setMaxLength(40);
  if (d.kind == SettingDefinition::Kind::Number) {
    acceptNumbersOnly(e);
    e->setMaximumWidth(110);
  }
  edits_.insert(name, e);
  return e;
}

QComboBox* SettingControls::choice(const QString& name) {
  auto* c = new QComboBox;
  c->setObjectName(name);
  c->addItems(requireSetting(name).choices);
  choices_.insert(name, c);
  return c;
}

void SettingControls::show(const SettingValues& values) const {
  for (auto it = edits_.constBegin(); it != edits_.constEnd(); ++it)
    it.value()->setText(values.text(it.key()));
  for (auto it = choices_.constBegin(); it != choices_.constEnd(); ++it)
    selectItem(it.value(), values.text(it.key()));
}

// Hands over the text as typed, with no check here; read-only edits are written like the others.
void SettingControls::store(SettingValues& values) const {
  for (auto it = edits_.constBegin(); it != edits_.constEnd(); ++it)
    values.setText(it.key(), it.value()->text());
  for (auto it = choices_.constBegin(); it != choices_.constEnd(); ++it)
    values.setText(it.key(), it.value()->currentText());
}

// Only an edit that is a legal level and not unlocked becomes read-only: with `unlocked` false a
// legal level is closed while a plain value stays open. Choices are left alone.
void SettingControls::unlockLevels(bool unlocked) const {
  for (auto it = edits_.constBegin(); it != edits_.constEnd(); ++it)
    it.value()->setReadOnly(requireSetting(it.key()).legalLevel && !unlocked);
}

std::vector<RatePage> ratePages(SettingControls& controls, Messages& messages) {
  return Pages(controls, messages).all();
}

}  // namespace ardeva
