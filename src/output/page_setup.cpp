/*
 * Converts a page setup from millimetres to twips, keeping width and height consistent with the
 * chosen orientation.
 */
#include "output/page_setup.h"

#include <cmath>
#include <utility>

namespace {
constexpr double kTwipsPerMillimetre = 1440.0 / 25.4;

int RoundedTwips(double mm)
{
    // The negated test also catches NaN, which lround cannot turn into a number.
    if (!(mm > 0.0))
        return 0;
    return static_cast<int>(std::lround(mm * kTwipsPerMillimetre));
}
}  // namespace

int MillimetresToTwips(double mm)
{
    return static_cast<int>(mm * kTwipsPerMillimetre);
}

PageTwips PageSetupTwips(const PageSetupMM& page)
{
    PageTwips t;
    t.orientation = page.orientation == 2 ? 2 : 1;
    t.left = MillimetresToTwips(page.marginLeft);
    t.top = MillimetresToTwips(page.marginTop);
    t.right = MillimetresToTwips(page.marginRight);
    t.bottom = MillimetresToTwips(page.marginBottom);
    t.paperWidth = RoundedTwips(page.paperWidth);
    t.paperHeight = RoundedTwips(page.paperHeight);
    if (t.paperWidth == 0 || t.paperHeight == 0)
        t.paperWidth = t.paperHeight = 0;
    // Only a sheet still taller than wide is turned, so a paper already given in landscape form
    // keeps its sides.
    if (t.orientation == 2 && t.paperWidth < t.paperHeight)
        std::swap(t.paperWidth, t.paperHeight);
    return t;
}
