#pragma once

#include <QString>
#include <QStringList>

// The names of the tax groups, the key that joins obligations, balances, debits, receipts and
// classification codes (compared exactly).
namespace ardeva::tax_group {

inline const QString kBuildings = QStringLiteral("Impozit pe cladiri");
inline const QString kLandInside = QStringLiteral("Impozit pe teren intravilan");
inline const QString kLandOutside = QStringLiteral("Impozit pe teren extravilan");
inline const QString kTransport = QStringLiteral("Impozit pe mijloace de transport");
// The four yearly taxes in their fixed order, which orders them on every page and sheet.
inline const QStringList kYearlyTaxes = {kBuildings, kLandInside, kLandOutside, kTransport};

inline const QString kPasture = QStringLiteral("Taxa pe pasune");
inline const QString kConcessions = QStringLiteral("Concesionari");
inline const QString kLighting = QStringLiteral("Iluminat");
inline const QString kDrinkingWater = QStringLiteral("Apa potabila");
inline const QString kFireProtection = QStringLiteral("PSI");
inline const QString kGuarding = QStringLiteral("Paza");
inline const QString kSlowVehicles = QStringLiteral("Vehicule lente");

// The local taxes of page 7 ("Alte taxe"), in the order of their fields LIN1..LIN6.
inline const QStringList kPageSevenTaxes = {kConcessions,    kLighting, kDrinkingWater,
                                            kFireProtection, kGuarding, kSlowVehicles};

// The arrears page (Pag8): the yearly taxes' arrears LIN1..LIN4, increases PEN1..PEN4 and credits
// SOLD1..SOLD4 in this order, then the local taxes' arrears LIN5..LIN11 in this one.
inline const QStringList kArrearsPageYearly = {kLandOutside, kBuildings, kLandInside, kTransport};
inline const QStringList kArrearsPageLocal = {kSlowVehicles,  kPasture,        kConcessions, kLighting,
                                              kDrinkingWater, kFireProtection, kGuarding};

}  // namespace ardeva::tax_group
