#pragma once
// What the display shows, read back from the X server: the pixels a person
// sees, whatever the toolkit believes it has drawn.

#include <vector>

class wxWindow;

namespace uitest {

// The pixels of the screen area at (x, y), `width` x `height`, row by row,
// as the X server holds them now (every request the program sent before is
// taken into account only once the program has synchronised with the
// server). Empty when the display cannot be read.
std::vector<unsigned long> ScreenPixels(int x, int y, int width, int height);

// The pixels the display shows of `window` now, over its whole screen area,
// read without serving any event.
std::vector<unsigned long> ScreenPixels(const wxWindow* window);

}  // namespace uitest
