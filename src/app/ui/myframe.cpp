#include "app/ui/myframe.h"

#include "app/ui/kiv5.h"

#include <wx/msgdlg.h>
#include <wx/statusbr.h>
#include <wx/utils.h>

MyFrame::MyFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                 const wxSize& size, long style)
    : wxFrame(parent, id, title, pos, size, style), MyFrameCore(wxGetApp(), *this)
{
    wxGetApp().m_mainFrame = this;
}

MyFrame::~MyFrame()
{
    if (wxGetApp().m_mainFrame == this)
        wxGetApp().m_mainFrame = nullptr;
}

void MyFrame::Yield()
{
    // Dispatch events at most every 40 ms, so callers may yield per line.
    if (m_yieldClock.Time() < 40)
        return;
    m_yieldClock.Start();
    wxTheApp->SafeYieldFor(nullptr, wxEVT_CATEGORY_ALL);
}

void MyFrame::BeginBusy()
{
    wxBeginBusyCursor();
}

void MyFrame::EndBusy()
{
    if (wxIsBusy())
        wxEndBusyCursor();
}

void MyFrame::SetStatusText(const wxString& text, int field)
{
    if (GetStatusBar() && field < GetStatusBar()->GetFieldsCount())
        wxFrame::SetStatusText(text, field);
}

void MyFrame::Message(const wxString& text)
{
    wxMessageBox(text, "Message", wxOK, this);
}

bool MyFrame::AskYesNo(const wxString& question)
{
    return wxMessageBox(question, "Message", wxYES_NO, this) == wxYES;
}
