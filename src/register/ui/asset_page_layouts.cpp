/*
 * Builds the asset pages, one function per page, each creating an AssetPage with its fixed number
 * and binding the page's fields to named controls in grids. Field and control names are mostly put
 * together from a row number and a zone or column, so the order of the caption and tax lists
 * decides which stored field a line edits. The small helpers at the top place headings, captions
 * and controls, and buildAssetPages() gathers the results in tab order. Nothing is loaded here:
 * the controls get their values later, through AssetPage::showValues().
 */
#include "register/ui/asset_page_layouts.h"

#include "core/tax_groups.h"
#include "core/tax_lists.h"
#include "register/ui/asset_page.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace ardeva {

namespace {

// The object name stays empty unless one is given; named labels can be found by that name, the
// others serve as plain text.
QLabel* label(QWidget* parent, const QString& text, const QString& name = {}) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  return l;
}

QLabel* heading(QWidget* parent, const QString& text) {
  QLabel* l = label(parent, text);
  l->setStyleSheet("font-weight: bold; color: #365F9C;");
  return l;
}

// Keeps a grid's cells together at the left, or at the top left, however large the page is.
void packLeft(QGridLayout* grid) {
  // columnCount() is the index just past the last column: with columns 0 to 4 filled, the empty
  // column 5 takes the spare width. Call this once the cells are in place, or a column filled
  // later would be the one that stretches.
  grid->setColumnStretch(grid->columnCount(), 1);
}
void packTopLeft(QGridLayout* grid) {
  packLeft(grid);
  // Works like the column stretch: the empty row below the last one takes the spare height, so
  // this too comes after the cells.
  grid->setRowStretch(grid->rowCount(), 1);
}

// A column of a grid: its title in the first row, then one control per row.
void addColumn(QGridLayout* grid, int column, const QString& title, const QList<QWidget*>& controls) {
  // The heading's parent comes from the grid, so the grid must already be set on a widget, as it
  // is when built with its frame.
  grid->addWidget(heading(grid->parentWidget(), title), 0, column, Qt::AlignHCenter);
  // Control r goes to row r + 1, the same row addCaptions() gives caption r. The two lists must
  // therefore be in the same order and are not checked against each other.
  for (int r = 0; r < controls.size(); ++r) grid->addWidget(controls[r], r + 1, column);
}

void addCaptions(QGridLayout* grid, const QStringList& captions) {
  // Row 0 is left free for the column titles that addColumn() writes.
  for (int r = 0; r < captions.size(); ++r)
    grid->addWidget(label(grid->parentWidget(), captions[r]), r + 1, 0);
}

// A bordered panel named as the form names it.
QFrame* panel(QWidget* parent, const QString& name) {
  auto* frame = new QFrame(parent);
  frame->setObjectName(name);
  frame->setFrameShape(QFrame::StyledPanel);
  return frame;
}

// Makes a table of land categories by zones, with two header rows above it. Category i sits in row
// i + 1: the third one, in a zone called A, is field L3A in control EC3ZA, at row 4.
AssetPage* outsideLand() {
  auto* page = new AssetPage(1);
  QWidget* body = page->body();
  auto* grid = new QGridLayout(body);
  const QStringList& zones = tax_lists::zones();
  grid->addWidget(heading(body, QStringLiteral("Suprafata detinuta - ha")), 0, 1, 1, int(zones.size()),
                  Qt::AlignHCenter);
  grid->addWidget(label(body, QStringLiteral("in ZONA")), 1, 0, Qt::AlignRight);
  for (int z = 0; z < zones.size(); ++z) grid->addWidget(heading(body, zones[z]), 1, z + 1, Qt::AlignHCenter);
  const std::vector<tax_lists::LandCategory>& rows = tax_lists::outsideLand();
  // i counts from 1 because it is part of the field names; the list itself is indexed from 0,
  // hence the i - 1.
  for (int i = 1; i <= int(rows.size()); ++i) {
    grid->addWidget(label(body, caption(rows[size_t(i - 1)], u'\n'), QStringLiteral("C1L%1Lab").arg(i)),
                    i + 1, 0);
    for (int z = 0; z < zones.size(); ++z)
      grid->addWidget(page->bind(QStringLiteral("L%1%2").arg(i).arg(zones[z]),
                                 QStringLiteral("EC%1Z%2").arg(i).arg(zones[z]), 8),
                      i + 1, z + 1);
  }
  packTopLeft(grid);
  return page;
}

// Lays out both views of the four buildings, one frame for natural persons and one for legal
// persons. Both are bound, so values() returns the fields of the hidden frame as well;
// showPersonPanels() changes just what is seen.
AssetPage* buildings() {
  auto* page = new AssetPage(2);
  QWidget* body = page->body();
  QFrame* natural = panel(body, QStringLiteral("CladFizice"));
  auto* naturalGrid = new QGridLayout(natural);
  addCaptions(naturalGrid, {"Suprafata construita (mp)", "Anul darii in folosinta",
                            "Cod material constructie", "Zona", "Rangul", "A cata casa este"});
  QFrame* legal = panel(body, QStringLiteral("CladJuridice"));
  auto* legalGrid = new QGridLayout(legal);
  addCaptions(legalGrid, {"Valoare inventar"});
  for (int k = 1; k <= 4; ++k) {
    // Puts the building number into a name pattern: for building 2, C%1S becomes C2S.
    auto field = [k](const char* pattern) { return QString::fromLatin1(pattern).arg(k); };
    QString title = QStringLiteral("Cladirea %1").arg(k);
    // The numbers in the control names run on from building to building. Building 1 has
    // NumericEdit2 and 3 with ComboBox3 to 5, building 4 has NumericEdit8 and 9 with ComboBox12 to
    // 14. The controls must follow the order of the captions above. bind() makes them children of
    // the page body, and adding them to the grid moves them into its frame, so they hide along
    // with it.
    addColumn(naturalGrid, k, title,
              {page->bind(field("C%1S"), QStringLiteral("NumericEdit%1").arg(2 * k), 8),
               page->bind(field("C%1A"), QStringLiteral("NumericEdit%1").arg(2 * k + 1), 4),
               page->bind(field("C%1C"), QStringLiteral("ComboBox%1").arg(3 * k)),
               page->bind(field("C%1Z"), QStringLiteral("ComboBox%1").arg(3 * k + 1)),
               page->bind(field("C%1R"), QStringLiteral("ComboBox%1").arg(3 * k + 2)),
               page->bind(field("NR%1"), field("Nr%1C"))});
    addColumn(legalGrid, k, title,
              {page->bind(field("V%1"), field("CladJur%1"), 8),
               page->bind(field("AM%1"), field("CheckBox%1"), 0, QStringLiteral("Amortizata")),
               page->bind(field("INV%1"), field("Neeval%1"), 0, QStringLiteral("Neevaluata"))});
  }
  packLeft(naturalGrid);
  packLeft(legalGrid);
  page->setPersonPanels({natural}, {legal});
  auto* layout = new QVBoxLayout(body);
  layout->addWidget(natural);
  layout->addWidget(legal);
  layout->addStretch();
  return page;
}

// Lays out two annex buildings: a frame for each one for natural persons, and a single shared
// frame with a column for each one for legal persons.
AssetPage* annexes() {
  auto* page = new AssetPage(3);
  QWidget* body = page->body();
  // The names that differ between the annexes without a usable pattern: the frame, the suffix of
  // the natural persons' fields, and the controls. They are listed here so that one loop can build
  // both.
  struct Annex {
    const char* panel;
    const char* suffix;
    const char *area, *year, *material, *zone, *rank;
    const char *value, *depreciated, *unrevalued;
  };
  // The first annex has no suffix and the second has 2, giving the fields CAS and CAS2. The legal
  // persons' fields are numbered for both, VA1 and VA2, and so do not use the suffix.
  const Annex annexes[] = {
      {"CLAnx1", "", "NumericEdit11", "NumericEdit10", "ComboBox16", "ComboBox15", "ComboBox17",
       "NumericEdit27", "CheckBox7", "NeevalA1"},
      {"CLAnx2", "2", "NumericEdit1", "NumericEdit16", "ComboBox1", "ComboBox2", "ComboBox18",
       "NumericEdit28", "CheckBox8", "NeevalA2"},
  };
  QFrame* legal = panel(body, QStringLiteral("Panel10"));
  auto* legalGrid = new QGridLayout(legal);
  addCaptions(legalGrid, {"Valoare inventar"});
  auto* naturalRow = new QHBoxLayout;
  QList<QWidget*> naturalPanels;
  for (int j = 1; j <= 2; ++j) {
    const Annex& a = annexes[j - 1];
    QString suffix = QString::fromLatin1(a.suffix), title = QStringLiteral("Cladirea anexa %1").arg(j);
    QFrame* natural = panel(body, QString::fromLatin1(a.panel));
    auto* grid = new QGridLayout(natural);
    addCaptions(grid, {"Suprafata construita (mp)", "Anul darii in folosinta", "Cod material contructie",
                       "Zona", "Rangul"});
    // The grid of each frame holds a single annex, so its controls always go in column 1, beside
    // the captions in column 0.
    addColumn(grid, 1, title,
              {page->bind("CAS" + suffix, QString::fromLatin1(a.area), 8),
               page->bind("CAA" + suffix, QString::fromLatin1(a.year), 4),
               page->bind("CAC" + suffix, QString::fromLatin1(a.material)),
               page->bind("CAZ" + suffix, QString::fromLatin1(a.zone)),
               page->bind("CAR" + suffix, QString::fromLatin1(a.rank))});
    packLeft(grid);
    naturalRow->addWidget(natural);
    naturalPanels << natural;
    // In the shared frame the annex number is the column, so the second annex stands to the right
    // of the first.
    addColumn(legalGrid, j, title,
              {page->bind(QStringLiteral("VA%1").arg(j), QString::fromLatin1(a.value), 8),
               page->bind(QStringLiteral("AMA%1").arg(j), QString::fromLatin1(a.depreciated), 0,
                          QStringLiteral("Amortizata")),
               page->bind(QStringLiteral("INVA%1").arg(j), QString::fromLatin1(a.unrevalued), 0,
                          QStringLiteral("Neevaluata"))});
  }
  naturalRow->addStretch();
  packLeft(legalGrid);
  // Each natural persons' frame is listed by itself because the row that holds them is a layout,
  // which has no visibility of its own to switch.
  page->setPersonPanels(naturalPanels, {legal});
  auto* layout = new QVBoxLayout(body);
  layout->addLayout(naturalRow);
  layout->addWidget(legal);
  layout->addStretch();
  return page;
}

// Stacks two tables in one grid so that their zone columns line up: rows 0 to 2 hold the yards in
// square metres, and the rows from 3 on hold the other land uses in hectares.
AssetPage* insideLand() {
  auto* page = new AssetPage(4);
  QWidget* body = page->body();
  auto* grid = new QGridLayout(body);
  const QStringList& zones = tax_lists::insideLandZones();
  // Writes the line of zone names at the given row; each of the two tables needs its own.
  auto zoneHeader = [&](int row) {
    grid->addWidget(label(body, QStringLiteral("in ZONA")), row, 0, Qt::AlignRight);
    for (int z = 0; z < zones.size(); ++z)
      grid->addWidget(heading(body, zones[z]), row, z + 1, Qt::AlignHCenter);
  };
  grid->addWidget(heading(body, QStringLiteral("Curti - constructii - suprafata in mp")), 0, 0, 1, 6);
  zoneHeader(1);
  grid->addWidget(label(body, QStringLiteral("Curti - constructii")), 2, 0);
  for (int z = 0; z < zones.size(); ++z)
    grid->addWidget(page->bind(QStringLiteral("CC") + zones[z], QStringLiteral("ICC") + zones[z], 9), 2,
                    z + 1);
  grid->addWidget(heading(body, QStringLiteral("Alte categorii de folosinta - suprafata in ha")), 3, 0, 1, 6);
  zoneHeader(4);
  const QStringList& rows = tax_lists::insideLand();
  // Land use i sits in row i + 4, below the second table's heading and zone line. The field name
  // ends in the zone's name but the control name in its position: for use 2 in a second zone
  // called B, field AL2B has control IA22.
  for (int i = 1; i <= rows.size(); ++i) {
    grid->addWidget(label(body, rows[i - 1], QStringLiteral("IntraLab%1").arg(i)), i + 4, 0);
    for (int z = 0; z < zones.size(); ++z)
      grid->addWidget(page->bind(QStringLiteral("AL%1%2").arg(i).arg(zones[z]),
                                 QStringLiteral("IA%1%2").arg(i).arg(z + 1), 9),
                      i + 4, z + 1);
  }
  packTopLeft(grid);
  return page;
}

// One line of a list of captioned fields.
struct Entry {
  QString field;
  QString control;
  QString caption;
};

// A titled list of captioned fields under one column title, `characters` wide.
QGridLayout* entryList(AssetPage* page, QWidget* parent, const QString& title, const QString& column,
                       const std::vector<Entry>& entries, int characters) {
  // The grid has no parent yet, so the caller must add it to a layout of the page, which then owns
  // it. The labels take their parent from the argument instead, since the grid has none to give.
  auto* grid = new QGridLayout;
  grid->addWidget(heading(parent, title), 0, 0);
  grid->addWidget(heading(parent, column), 0, 1, Qt::AlignHCenter);
  int row = 1;
  for (const Entry& e : entries) {
    grid->addWidget(label(parent, e.caption), row, 0);
    // The row moves on here, after the caption above has used it, so both land on the same line.
    grid->addWidget(page->bind(e.field, e.control, characters), row++, 1);
  }
  return grid;
}

// Lines of capacity and count (tractors, buses).
QGridLayout* capacityLines(AssetPage* page, QWidget* parent, const QString& title, const char* capacityField,
                           const char* countField, const char* capacityControl, const char* countControl,
                           int lines) {
  auto* grid = new QGridLayout;
  grid->addWidget(heading(parent, title), 0, 0);
  grid->addWidget(heading(parent, QStringLiteral("Capacitatea (cmc)")), 0, 1, Qt::AlignHCenter);
  grid->addWidget(heading(parent, QStringLiteral("Bucati")), 0, 2, Qt::AlignHCenter);
  auto name = [](const char* pattern, int k) { return QString::fromLatin1(pattern).arg(k); };
  for (int k = 1; k <= lines; ++k) {
    grid->addWidget(label(parent, QString::number(k) + '.'), k, 0, Qt::AlignRight);
    grid->addWidget(page->bind(name(capacityField, k), name(capacityControl, k), 6), k, 1);
    grid->addWidget(page->bind(name(countField, k), name(countControl, k), 3), k, 2);
  }
  return grid;
}

// Sets two columns side by side: the cars at the left, and at the right the other vehicles,
// trailers, tractors and buses. The car and trailer lines come from tax_lists, so a band added
// there gets its line here, provided its field exists on page 5.
AssetPage* transport() {
  auto* page = new AssetPage(5);
  QWidget* body = page->body();
  // The controls are named for the rates, AUTO<band>.
  auto control = [](int band) { return QStringLiteral("AUTO%1").arg(band); };
  std::vector<Entry> carEntries, trailerEntries;
  for (const tax_lists::CarBand& car : tax_lists::cars())
    carEntries.push_back({car.field, control(car.band), pageCaption(car)});
  for (const tax_lists::TrailerBand& t : tax_lists::trailers())
    trailerEntries.push_back({t.field, control(t.band), t.pageRange});
  QGridLayout* cars =
      // On two lines, so that both columns fit the smallest screen.
      entryList(page, body, QStringLiteral("Autoturisme, motociclete -\ncapacitatea cilindrica"),
                QStringLiteral("Bucati"), carEntries, 3);
  // A list with a single line. Its value is a capacity in cmc and not a number of vehicles, which
  // is why the column title differs from the neighbouring lists.
  QGridLayout* other =
      entryList(page, body, QStringLiteral("Alte autovehicule"), QStringLiteral("cmc"),
                {{"ALTE", control(tax_lists::kOtherVehiclesBand),
                  "Alte autovehicule cu masa totala maxima\nautorizata de pana la 12 tone inclusiv,\n"
                  "precum si autoturisme de teren din\nproductia interna:  CAPACITATEA"}},
                6);
  QGridLayout* trailers = entryList(page, body, QStringLiteral("Remorci, semiremorci, rulote"),
                                    QStringLiteral("Bucati"), trailerEntries, 3);
  QGridLayout* tractors = capacityLines(page, body, QStringLiteral("Tractoare inmatriculate"), "TRAC%1",
                                        "TBUC%1", "TRACCAP%1", "TRACBUC%1", 4);
  QGridLayout* buses = capacityLines(page, body, QStringLiteral("Autobuze, autocare,microbuze"), "ATB%1",
                                     "ATBNR%1", "ATBCAP%1", "ATBCANT%1", 2);
  auto* left = new QVBoxLayout;
  left->addLayout(cars);
  left->addStretch();
  auto* right = new QVBoxLayout;
  // The order here is the order from top to bottom, with a gap of 8 pixels after each part.
  for (QGridLayout* part : {other, trailers, tractors, buses}) {
    right->addLayout(part);
    right->addSpacing(8);
  }
  // Both columns end in a stretch, so the shorter one stays at the top instead of spreading its
  // parts over the full height.
  right->addStretch();
  auto* layout = new QHBoxLayout(body);
  layout->addLayout(left);
  layout->addSpacing(20);
  layout->addLayout(right);
  layout->addStretch();
  return page;
}

// Binds four lines of animal counts. The fields are called LIN1 to LIN4, names that pages 7 and 11
// use too; the page number given to AssetPage is what picks the right column for them.
AssetPage* pasture() {
  auto* page = new AssetPage(6);
  QWidget* body = page->body();
  QGridLayout* grid = entryList(page, body, QStringLiteral("Animale la pasune"), QStringLiteral("Capete"),
                                {{"LIN1", "PAS1", "Bovine si cabaline adulte"},
                                 {"LIN2", "PAS2", "Bovine si cabaline tineret"},
                                 {"LIN3", "PAS3", "Ovine si caprine adulte"},
                                 {"LIN4", "PAS4", "Ovine si caprine tineret"}},
                                4);
  auto* layout = new QVBoxLayout(body);
  layout->addLayout(grid);
  layout->addStretch();
  // Columns 0 and 1 are filled, so the empty column 2 takes the spare width and keeps the edits
  // next to their captions.
  grid->setColumnStretch(2, 1);
  return page;
}

AssetPage* otherTaxes() {
  auto* page = new AssetPage(7);
  QWidget* body = page->body();
  auto* grid = new QGridLayout(body);
  grid->addWidget(heading(body, QStringLiteral("Denumire")), 0, 0);
  grid->addWidget(heading(body, QStringLiteral("Cantitate")), 0, 1, Qt::AlignHCenter);
  using namespace tax_group;
  // The position in this list is the number in the field name: kGuarding is fifth and so edits
  // LIN5. Moving an entry would show stored quantities under another tax. The second value is the
  // width of the edit in characters; how many digits it takes comes from the column.
  const std::pair<QString, int> taxes[] = {{kConcessions, 9},    {kLighting, 9}, {kDrinkingWater, 9},
                                           {kFireProtection, 5}, {kGuarding, 5}, {kSlowVehicles, 5}};
  for (int i = 1; i <= int(std::size(taxes)); ++i) {
    grid->addWidget(label(body, taxes[i - 1].first, QStringLiteral("AlteLab%1").arg(i)), i, 0);
    grid->addWidget(
        page->bind(QStringLiteral("LIN%1").arg(i), QStringLiteral("Alte%1").arg(i), taxes[i - 1].second), i,
        1, Qt::AlignLeft);
  }
  packTopLeft(grid);
  return page;
}

// The frame of lorries or combinations over 12 tonnes: a caption per axle group, a line per band.
QFrame* heavyVehicles(AssetPage* page, QWidget* parent, const QString& frameName,
                      const tax_lists::HeavyVehicles& vehicles, const QString& columnA,
                      const QString& columnB) {
  // Shared by pages 8 and 9, which differ in the vehicle list, the frame name and the two column
  // titles.
  QFrame* frame = panel(parent, frameName);
  auto* grid = new QGridLayout(frame);
  int column = 1;
  for (const QString& title : {columnA, columnB}) {
    QLabel* l = heading(frame, title);
    l->setAlignment(Qt::AlignCenter);
    grid->addWidget(l, 0, column++);
  }
  // Group headings take rows of their own, so the row is counted apart from the band number. With
  // three bands in the first group, its heading is in row 1, the bands in rows 2 to 4, and the
  // next group's heading in row 5.
  int row = 1;
  for (const tax_lists::HeavyBand& band : tax_lists::bands(vehicles)) {
    // The bands come as one flat list; position 1 marks the start of a new axle group.
    if (band.position == 1) grid->addWidget(heading(frame, band.group->title), row++, 0);
    grid->addWidget(label(frame, pageCaption(band)), row, 0);
    for (int c = 0; c < 2; ++c) {
      // The last argument is true for the first column and false for the second, so each band gets
      // two fields. The field name serves as the control name too.
      QString field = tax_lists::field(vehicles, band.number, c == 0);
      grid->addWidget(page->bind(field, field, 4), row, c + 1, Qt::AlignHCenter);
    }
    ++row;
  }
  packLeft(grid);
  return frame;
}

// The first column is for lorries with pneumatic suspension, the second for those without it,
// matching the order in which heavyVehicles() asks for the fields.
AssetPage* lorries() {
  auto* page = new AssetPage(8);
  QWidget* body = page->body();
  QFrame* frame = heavyVehicles(page, body, QStringLiteral("Mij12D1"), tax_lists::lorries(),
                                QStringLiteral("Cu sistem de\nde suspensie\npneumatic"),
                                QStringLiteral("Fara suspensie\npneumatica"));
  auto* layout = new QVBoxLayout(body);
  layout->addWidget(frame);
  layout->addStretch();
  return page;
}

// Here the two columns tell apart the suspension of the driving axle.
AssetPage* combinations() {
  auto* page = new AssetPage(9);
  QWidget* body = page->body();
  QFrame* frame = heavyVehicles(page, body, QStringLiteral("Mij12CD"), tax_lists::combinations(),
                                QStringLiteral("Axa motoare\ncu suspensie\npneumatica"),
                                QStringLiteral("Axa motoare\nfara suspensie\npneumatica"));
  auto* layout = new QVBoxLayout(body);
  layout->addWidget(frame);
  layout->addStretch();
  return page;
}

AssetPage* waterTransport() {
  auto* page = new AssetPage(10);
  QWidget* body = page->body();
  // Caption i belongs to field APA<i>, so new lines can't be put in between without shifting the
  // ones after them. The twelfth caption is two adjacent literals that join into one; a comma
  // between them would shift the thirteenth.
  const char* captions[] = {
      "Luntre, barci fara motor, scutere de apa, folosite pentru uz personal",
      "Barci fara motor, folosite in alte scopuri",
      "Barci cu motor",
      "Nave de sport si agrement",
      "Scutere de apa",
      "Remorchere si impingatoare: pana la 500 CP inclusiv",
      "Remorchere si impingatoare: peste 500 CP si pana la 2.000 CP inclusiv",
      "Remorchere si impingatoare: peste 2.000 CP si pana la 4.000 CP inclusiv",
      "Remorchere si impingatoare: peste 4.000 CP",
      "Vapoare - total tdw",
      "Ceamuri, slepuri si barje fluviale cu capacitatea de incarcare:\npana la 1.500 tone inclusiv",
      "Ceamuri, slepuri si barje fluviale cu capacitatea de incarcare:\npeste 1.500 tone si pana la 3.000 "
      "tone inclusiv",
      "Ceamuri, slepuri si barje fluviale cu capacitatea de incarcare:\npeste 3.000 tone",
  };
  auto* grid = new QGridLayout(body);
  grid->addWidget(heading(body, QStringLiteral("Bucati")), 0, 1, Qt::AlignHCenter);
  for (int i = 1; i <= int(std::size(captions)); ++i) {
    grid->addWidget(label(body, QStringLiteral("%1. ").arg(i) + QString::fromLatin1(captions[i - 1])), i, 0);
    QString field = QStringLiteral("APA%1").arg(i);
    grid->addWidget(page->bind(field, field, i == 10 ? 6 : 4), i, 1, Qt::AlignLeft);
  }
  packTopLeft(grid);
  return page;
}

// Shows the balances the program starts from. The first four rows, the main taxes, have a balance,
// arrears and penalties; the seven after them have arrears alone.
AssetPage* arrears() {
  auto* page = new AssetPage(11);
  QWidget* body = page->body();
  auto* grid = new QGridLayout(body);
  grid->addWidget(
      heading(body,
              QStringLiteral("Valoare totala restante, majorari si solduri la initializarea programului")),
      0, 0, 1, 4);
  int column = 1;
  for (const char* title : {"Sold", "Restanta", "Majorari"})
    grid->addWidget(heading(body, QString::fromLatin1(title)), 1, column++, Qt::AlignHCenter);
  using namespace tax_group;
  // The position in this list gives the number of the LIN field, and the first four rows also have
  // SOLD and PEN fields. The order must therefore stay as stored.
  const QString rows[] = {QStringLiteral("Teren extravilan"),
                          QStringLiteral("Cladiri"),
                          QStringLiteral("Teren intravilan"),
                          QStringLiteral("Mijloace de transport"),
                          kSlowVehicles,
                          kPasture,
                          kConcessions,
                          kLighting,
                          kDrinkingWater,
                          kFireProtection,
                          kGuarding};
  int row = 2;
  for (int i = 1; i <= int(std::size(rows)); ++i) {
    // A heading goes before row 1 and before row 5 and takes a grid row itself. The first tax is
    // therefore in grid row 3, the fourth in 6, the fifth in 8 and the last in 14.
    if (i == 1 || i == 5)
      grid->addWidget(
          heading(body, i == 1 ? QStringLiteral("Restante impozite") : QStringLiteral("Restante taxe")),
          row++, 0);
    // The captions are Label111..Label114 and Label116..Label122; the arrears edits
    // NumericEdit12..NumericEdit15 and NumericEdit17..NumericEdit23.
    int number = i <= 4 ? i : i + 1;
    // From the fifth tax on, the control numbers skip one while the field numbers do not: for i =
    // 5, number is 6, giving Label116 and NumericEdit17 for field LIN5.
    grid->addWidget(label(body, rows[i - 1], QStringLiteral("Label%1").arg(110 + number)), row, 0);
    if (i <= 4) {
      grid->addWidget(page->bind(QStringLiteral("SOLD%1").arg(i), QStringLiteral("Sold%1").arg(i), 5), row,
                      1);
      grid->addWidget(
          page->bind(QStringLiteral("LIN%1").arg(i), QStringLiteral("NumericEdit%1").arg(11 + number), 5),
          row, 2);
      grid->addWidget(page->bind(QStringLiteral("PEN%1").arg(i), QStringLiteral("Pen%1").arg(11 + number), 5),
                      row, 3);
    } else {
      // The arrears stay in column 2 under their title, leaving the balance and penalty columns
      // empty on these rows.
      grid->addWidget(
          page->bind(QStringLiteral("LIN%1").arg(i), QStringLiteral("NumericEdit%1").arg(11 + number), 5),
          row, 2);
    }
    ++row;
  }
  packTopLeft(grid);
  return page;
}

}  // namespace

// The page at index n has number n + 1, which each function sets itself, so a function moved in
// this list would no longer match its tab. The pages are made without a parent; the caller has to
// place them in a window or delete them.
QList<AssetPage*> buildAssetPages() {
  return {outsideLand(), buildings(), annexes(),      insideLand(),     transport(), pasture(),
          otherTaxes(),  lorries(),   combinations(), waterTransport(), arrears()};
}

}  // namespace ardeva
