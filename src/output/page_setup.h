#pragma once
// The page setup in twips (1/1440 inch), the unit of RTF.

#include "app/core_host.h"

struct PageTwips {
    int orientation = 1;  // 1 portrait, 2 landscape
    int left = 0, top = 0, right = 0, bottom = 0;
    int paperWidth = 0, paperHeight = 0;
};

// Whole twips of a length in millimetres, truncated toward zero.
int MillimetresToTwips(double mm);
// The page setup in twips: margins truncated, the paper rounded to the
// nearest twip (A4 gives 11906 x 16838, Letter 12240 x 15840) and laid on
// its side for landscape. A paper without a size gives 0 x 0.
PageTwips PageSetupTwips(const PageSetupMM& page);
