#pragma once
// The program's own pictures, compiled in from the XPM files of
// resources/bitmaps: the application bitmaps, the padlock, the window icon,
// a plain page (when the desktop theme lacks a stock picture) and the splash.

#include "app/ui/kiv5.h"

#include <wx/bitmap.h>
#include <wx/iconbndl.h>

wxBitmap MakeAppBitmap(AppBitmapIndex index);
// The padlock, 13 x 16 pixels: black, or white for the dark appearance.
wxBitmap MakeLockBitmap(bool dark);
wxBitmap MakePageBitmap();
// The window icons (32 x 32).
wxIconBundle MakeWindowIcons();
// The splash picture, 998 x 561 pixels drawn at half size (scale factor 2).
wxBitmap MakeSplashBitmap();
