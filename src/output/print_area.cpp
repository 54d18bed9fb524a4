/*
 * Subtracts the margins from the sheet as it lies, with width and height exchanged for landscape,
 * and demands the least size both ways.
 */
#include "output/print_area.h"

bool LeavesRoomToPrint(const PageSetupMM& page)
{
    const bool landscape = page.orientation == 2;
    const double width = landscape ? page.paperHeight : page.paperWidth;
    const double height = landscape ? page.paperWidth : page.paperHeight;
    return width - page.marginLeft - page.marginRight >= kLeastPrintableMM &&
           height - page.marginTop - page.marginBottom >= kLeastPrintableMM;
}
