#pragma once
// The character keys of one range of 1024 code points, as four notebook
// pages of 16 x 16 keys, shared by the alphabet editor and the keypad.
// Only the page being looked at gets its keys made or relabelled: a range
// change relabels the first page at once and the others when they are
// shown; the keys are made anew only when their font or size changes. Each key is bound on
// itself and knows its place, so keys never depend on window ids.

#include "alphabet/ui/key_widgets.h"

#include <wx/font.h>

#include <array>
#include <functional>

class wxNotebook;
class wxBookCtrlEvent;

class KeyPages {
public:
    explicit KeyPages(wxNotebook* notebook);
    // Destroys the keys and unbinds from the notebook: the owner deletes
    // this before its windows go.
    ~KeyPages();
    KeyPages(const KeyPages&) = delete;
    KeyPages& operator=(const KeyPages&) = delete;

    // What the user does with a key, by code point.
    std::function<void(long code)> onClick;
    std::function<void(long code)> onEnter;
    std::function<void()> onLeave;

    // Shows range `range` (0..127) with keys of this font and size, on its
    // first page.
    void Show(int range, const wxFont& font, int keySize);
    int Range() const { return m_range; }
    const wxFont& KeyFont() const { return m_font; }
    int KeySide() const { return m_keySize; }
    // The key of index 0..1023 of the range shown, or null while its page
    // has not been looked at (call EnsurePage first).
    GridButton* Key(int index) const { return m_keys[index]; }
    // Makes or relabels the keys of page `page` now (otherwise done when
    // the page is shown).
    void EnsurePage(int page);

private:
    void OnPageChanged(wxBookCtrlEvent& event);
    void Label(int index);
    void DestroyKeys();

    wxNotebook* m_notebook;
    std::array<ScrolledButtonWindow*, 4> m_pages{};
    std::array<GridButton*, 1024> m_keys{};
    // The range each page's keys are labelled for.
    std::array<int, 4> m_pageRange{};
    int m_range = 0;
    wxFont m_font;
    int m_keySize = 0;
};
