/*
 * Makes character buttons on demand for four notebook pages and reports mouse actions on them as
 * code points through the owner's callbacks. Show sets the range, font and key size for all pages
 * but fills only the first. Turning to another page goes through OnPageChanged to EnsurePage,
 * which makes, relabels or keeps that page's keys. A page is up to date when its entry in
 * m_pageRange equals m_range and its first key has the current font. The notebook must outlive
 * this object, because the destructor still uses it and its pages.
 */
#include "alphabet/ui/key_pages.h"

#include "alphabet/alphabet_model.h"

#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/wupdlock.h>

KeyPages::KeyPages(wxNotebook* notebook) : m_notebook(notebook)
{
    for (int p = 0; p < 4; ++p) {
        m_pages[p] = new ScrolledButtonWindow(notebook, 10000, wxDefaultPosition, wxSize(100, 100),
                                              wxSUNKEN_BORDER | wxHSCROLL | wxVSCROLL);
        notebook->AddPage(m_pages[p], PageTitle(0, p), false);
    }
    // Bound after the pages are added, so a page change raised by adding them cannot make keys
    // before Show has supplied a font and size.
    notebook->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &KeyPages::OnPageChanged, this);
}

KeyPages::~KeyPages()
{
    m_notebook->Unbind(wxEVT_NOTEBOOK_PAGE_CHANGED, &KeyPages::OnPageChanged, this);
    DestroyKeys();
}

void KeyPages::OnPageChanged(wxBookCtrlEvent& event)
{
    // Page-change events travel up from child windows, so one from a notebook nested in a page is
    // ignored here.
    if (event.GetEventObject() == m_notebook && event.GetSelection() >= 0 && event.GetSelection() < 4)
        EnsurePage(event.GetSelection());
    event.Skip();
}

void KeyPages::DestroyKeys()
{
    // Clear(false) only empties the sizers; the buttons themselves are destroyed in the loop
    // below.
    for (int p = 0; p < 4; ++p)
        m_pages[p]->GetSizer()->Clear(false);
    for (GridButton*& key : m_keys) {
        if (key)
            key->Destroy();
        key = nullptr;
    }
}

void KeyPages::Show(int range, const wxFont& font, int keySize)
{
    wxWindowUpdateLocker noRedraw(m_notebook);
    if (!(font == m_font) || keySize != m_keySize) {
        DestroyKeys();
        m_font = font;
        m_keySize = keySize;
    }
    m_range = range;
    for (int p = 0; p < 4; ++p)
        m_notebook->SetPageText(p, PageTitle(range, p));
    // ChangeSelection sends no page-changed event, hence the direct EnsurePage call.
    m_notebook->ChangeSelection(0);
    EnsurePage(0);
}

void KeyPages::Label(int index)
{
    m_keys[index]->SetLabelText(KeyLabel(m_range * kRangeSize + index));
}

void KeyPages::EnsurePage(int page)
{
    // With 256 keys a page, page 2 starts at index 512. Pages are filled and emptied whole, so the
    // first key answers for all of them.
    const int first = page * kPageSize;
    ScrolledButtonWindow* window = m_pages[page];
    if (m_keys[first]) {
        // Made for another range or font: relabelled now that it is needed.
        if (m_pageRange[page] == m_range && m_keys[first]->GetFont() == m_font)
            return;
        wxWindowUpdateLocker noRedraw(window);
        for (int index = first; index < first + kPageSize; ++index) {
            if (!(m_keys[index]->GetFont() == m_font))  // the main window's zoom walks every window
                m_keys[index]->SetFont(m_font);
            Label(index);
        }
        m_pageRange[page] = m_range;
        return;
    }
    wxWindowUpdateLocker noRedraw(window);
    window->GetSizer()->Clear(false);
    for (int k = 0; k < kPageSize; ++k) {
        const int index = first + k;
        auto* key = new GridButton(window, wxID_ANY, "x", wxDefaultPosition, wxSize(m_keySize, m_keySize), 0);
        key->SetFont(m_font);
        m_keys[index] = key;
        Label(index);
        window->GetSizer()->Add(key, 1, wxEXPAND, 0);
        // The code is worked out at click time from the current m_range, so a relabelled key needs
        // no new binding: index 5 gives 5 in range 0 and 2053 in range 2.
        key->Bind(wxEVT_BUTTON, [this, index](wxCommandEvent&) {
            if (onClick)
                onClick(m_range * kRangeSize + index);
        });
        key->Bind(wxEVT_ENTER_WINDOW, [this, index](wxMouseEvent&) {
            if (onEnter)
                onEnter(m_range * kRangeSize + index);
        });
        key->Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent& event) {
            if (onLeave)
                onLeave();
            event.Skip();
        });
    }
    m_pageRange[page] = m_range;
    window->FitInside();
    window->Layout();
}
