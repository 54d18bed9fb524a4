/*
 * Builds bitmaps and icons from XPM pictures compiled into the program, so no image file is read
 * at run time. Each call makes a new object from the static picture data, and nothing is cached
 * here. wxWidgets must be initialised before these functions are called.
 */
#include "app/ui/app_bitmaps.h"

#include <wx/icon.h>

// The pictures, kept apart from the index names of the same spelling.
namespace xpm {
#include "../../../resources/bitmaps/kiv50splash998x616.xpm"
#include "../../../resources/bitmaps/lockD_16x16.xpm"
#include "../../../resources/bitmaps/lock_16x16.xpm"
#include "../../../resources/bitmaps/ohatqueryD_16x16.xpm"
#include "../../../resources/bitmaps/ohatqueryD_32x32.xpm"
#include "../../../resources/bitmaps/ohatqueryD_48x48.xpm"
#include "../../../resources/bitmaps/ohatqueryD_64x64.xpm"
#include "../../../resources/bitmaps/ohatquery_16x16.xpm"
#include "../../../resources/bitmaps/ohatquery_32x32.xpm"
#include "../../../resources/bitmaps/ohatquery_48x48.xpm"
#include "../../../resources/bitmaps/ohatquery_64x64.xpm"
#include "../../../resources/bitmaps/page_16x16.xpm"
#include "../../../resources/bitmaps/tarvelo_32x32.xpm"
#include "../../../resources/bitmaps/triangleD_16x16.xpm"
#include "../../../resources/bitmaps/triangleD_32x32.xpm"
#include "../../../resources/bitmaps/triangleD_48x48.xpm"
#include "../../../resources/bitmaps/triangleD_64x64.xpm"
#include "../../../resources/bitmaps/triangle_16x16.xpm"
#include "../../../resources/bitmaps/triangle_32x32.xpm"
#include "../../../resources/bitmaps/triangle_48x48.xpm"
#include "../../../resources/bitmaps/triangle_64x64.xpm"
}  // namespace xpm

// The index goes straight into the table, four sizes to a row: 5 is the second picture of the
// second row, ohatqueryD_32x32. A new enum value needs its picture at the same position, or later
// entries shift and the last one is null.
wxBitmap MakeAppBitmap(AppBitmapIndex index)
{
    // In the order of AppBitmapIndex.
    static const char* const* const pictures[APP_BITMAP_COUNT] = {
        xpm::ohatquery_16x16,  xpm::ohatquery_32x32,  xpm::ohatquery_48x48,  xpm::ohatquery_64x64,
        xpm::ohatqueryD_16x16, xpm::ohatqueryD_32x32, xpm::ohatqueryD_48x48, xpm::ohatqueryD_64x64,
        xpm::triangle_16x16,   xpm::triangle_32x32,   xpm::triangle_48x48,   xpm::triangle_64x64,
        xpm::triangleD_16x16,  xpm::triangleD_32x32,  xpm::triangleD_48x48,  xpm::triangleD_64x64,
    };
    // An index outside the table gives an invalid bitmap, which callers can detect with IsOk.
    if (index < 0 || index >= APP_BITMAP_COUNT)
        return wxNullBitmap;
    return wxBitmap(pictures[index]);
}

wxBitmap MakeLockBitmap(bool dark)
{
    return wxBitmap(dark ? xpm::lockD_16x16 : xpm::lock_16x16);
}

wxBitmap MakePageBitmap()
{
    return wxBitmap(xpm::page_16x16);
}

wxIconBundle MakeWindowIcons()
{
    wxIconBundle icons;
    wxIcon icon(xpm::tarvelo_32x32);
    // If the picture cannot be turned into an icon, the bundle is returned empty.
    if (icon.IsOk())
        icons.AddIcon(icon);
    return icons;
}

wxBitmap MakeSplashBitmap()
{
    wxBitmap bitmap(xpm::kiv50splash998x616);
    // Only a valid bitmap can take a scale factor. With 2.0, the 998 pixels of width take up 499
    // logical units.
    if (bitmap.IsOk())
        bitmap.SetScaleFactor(2.0);
    return bitmap;
}
