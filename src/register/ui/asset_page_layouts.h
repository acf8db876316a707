#pragma once

#include <QList>

namespace ardeva {

class AssetPage;

// The eleven asset pages of the household window, laid out, in the order of their tabs (1..11).
QList<AssetPage*> buildAssetPages();

}  // namespace ardeva
