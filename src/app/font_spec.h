#pragma once
// A toolkit-free description of a font. The core speaks of fonts through it;
// the window side turns it into a real font (CoreHost::MakeFont) or describes
// an existing one (CoreHost::DescribeFont).

#include <wx/string.h>

struct FontSpec {
    // The values of the toolkit's font families, styles and weights, so the
    // window side converts them with a cast.
    enum Family { FamilyDefault = 70, FamilyDecorative, FamilyRoman, FamilyScript,
                  FamilySwiss, FamilyModern, FamilyTeletype };
    enum Style { StyleNormal = 90, StyleItalic = 93, StyleSlant = 94 };
    enum Weight { WeightNormal = 400, WeightLight = 300, WeightBold = 700 };

    wxString face;
    int points = 10;
    int family = FamilyDefault;
    int style = StyleNormal;
    int weight = WeightNormal;
    bool underline = false;
    int encoding = 0;  // a wxFontEncoding value

    bool operator==(const FontSpec&) const = default;
};
