#pragma once
// The HTML window of a page the program builds from a user's data (a result
// view, a text's view): one that memory running out during a page's build
// leaves usable.

#include <wx/html/htmlwin.h>

// The toolkit's parser links each tag of a page into its tree before the
// tag is whole: an allocation that fails there leaves the tree pointing at
// freed memory, which the next page or the window's end would destroy. And
// a parse that an exception ended leaves its cells in the parser, where the
// next page would be added to them. This window's parser lets such a page go
// (its memory is not given back) and starts the next page afresh, so the
// window can be emptied, shown and given new pages after the failure, and
// destroyed.
class PageWindow : public wxHtmlWindow {
public:
    PageWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
               const wxString& name = "htmlWindow");
};
