#include "output/ui/page_window.h"

#include <wx/html/winpars.h>

namespace {

class PageParser : public wxHtmlWinParser {
public:
    explicit PageParser(wxHtmlWindow* window) : wxHtmlWinParser(window) {}
    ~PageParser() override { LetUnfinishedTreeGo(); }
    PageParser(const PageParser&) = delete;
    PageParser& operator=(const PageParser&) = delete;

    void InitParser(const wxString& source) override
    {
        if (m_parsing) {
            // The last page was ended by an exception: its cells, which the
            // toolkit would take as the parent of this page's, are let go,
            // and so is its tree if it was not whole.
            LetUnfinishedTreeGo();
            DoneParser();
        }
        m_parsing = true;
        m_makingTree = true;  // an exception here leaves the tree unfinished
        wxHtmlWinParser::InitParser(source);
        m_makingTree = false;
    }

    void DoneParser() override
    {
        wxHtmlWinParser::DoneParser();
        m_parsing = false;
    }

private:
    void LetUnfinishedTreeGo()
    {
        if (!m_makingTree)
            return;
        m_Tags = nullptr;  // never destroyed: it may hold a tag that was freed
        m_CurTag = nullptr;
        m_makingTree = false;
    }

    bool m_parsing = false;
    bool m_makingTree = false;
};

}  // namespace

PageWindow::PageWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                       const wxString& name)
{
    // Before the window is made: its first (empty) page goes through the new parser.
    delete m_Parser;
    m_Parser = new PageParser(this);
    m_Parser->SetFS(m_FS);
    Create(parent, id, pos, size, style, name);
}
