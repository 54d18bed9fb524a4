#pragma once
// Whether a page setup leaves room to print on. The toolkit's HTML printer
// never finishes counting the pages of a document whose printable height
// is zero or less, so Preview and Print refuse such a setup first.

#include "app/core_host.h"

// The least width and height, in millimetres, left between the margins.
constexpr double kLeastPrintableMM = 10.0;

bool LeavesRoomToPrint(const PageSetupMM& page);
