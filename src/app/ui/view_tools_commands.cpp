// The View and Tools commands that open the keywords dialog, the text view
// and the log, apply a stop list and exchange the keys table; the top bar's
// KeyWords and Filtered References buttons and the Concordance page's keys
// table button; and the collection of the log that View > Log shows.

#include "app/log_text.h"
#include "app/ui/file_choice.h"
#include "app/ui/kiv5.h"
#include "app/ui/message_box.h"
#include "app/ui/myframe.h"
#include "concordance/key_labels.h"
#include "concordance/keys_table_rows.h"
#include "concordance/ui/keys_table_dialog.h"
#include "concordance/ui/references_dialog.h"
#include "output/ui/text_view_dialog.h"
#include "vocabulary/keywords.h"
#include "vocabulary/ui/keywords_dialog.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/grid.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>


// ---------------------------------------------------------------- the log

namespace {

// Passes every message on to the previous target and keeps the errors,
// warnings and messages in the main window's log text.
class LogCollector : public wxLogChain {
public:
    // The wxLogChain constructor makes this the active target at once and remembers the previous
    // one; the null argument means no second new target is chained.
    explicit LogCollector(MyFrame& frame) : wxLogChain(nullptr), m_frame(frame) {}

protected:
    void DoLogRecord(wxLogLevel level, const wxString& message, const wxLogRecordInfo& info) override
    {
        // Lower levels are graver, so this keeps fatal errors, errors, warnings and plain
        // messages; status, info and debug records are not kept.
        if (level <= wxLOG_Message) {
            wxString line = wxDateTime(static_cast<time_t>(info.timestamp)).Format("%H:%M:%S ");
            if (level == wxLOG_Error || level == wxLOG_FatalError)
                line << _("Error: ");
            else if (level == wxLOG_Warning)
                line << _("Warning: ");
            line << message;
            AppendLogText(m_frame.m_logText, m_frame.m_logLineCount, line);
        }
        // Stands outside the condition so that records of the levels not kept still reach the
        // previous target.
        wxLogChain::DoLogRecord(level, message, info);
    }

private:
    MyFrame& m_frame;
};

}  // namespace

void MyFrame::InstallLogCollector()
{
    // A second collector chained on the first would put each message into the log text twice.
    if (!m_logCollector)
        m_logCollector = new LogCollector(*this);
}

// Deletes the collector only while it is the active target, because its destructor sets the old
// target and would displace one installed later. The collector refers to the frame, so it has to
// be gone before the frame is. The pointer is cleared in either case, which lets
// InstallLogCollector make a new one.
void MyFrame::RemoveLogCollector()
{
    // The chain puts the previous target back when it goes.
    if (m_logCollector && wxLog::GetActiveTarget() == m_logCollector)
        delete m_logCollector;
    m_logCollector = nullptr;
}

void MyFrame::AppendToLog(const wxString& text)
{
    AppendLogText(m_logText, m_logLineCount, wxDateTime::Now().Format("%H:%M:%S ") + text);
}

void MyFrame::TellInstallationFault(const wxString& fault)
{
    if (fault.empty())
        return;
    // The insertion succeeds only for a fault not met before, so a repeated fault is logged once
    // while the box below appears each time. The fault goes in as an argument to "%s" because a
    // percent sign in it would otherwise be read as a format.
    if (m_loggedFaults.insert(fault).second)
        wxLogError("%s", fault);
    ShowMessageBox(fault, "Message", wxOK | wxICON_ERROR | wxCENTRE, this);
}

void MyFrame::OnViewlogClick(wxCommandEvent& event)
{
    if (m_logText.empty()) {
        ShowMessageBox(_("The log is empty"), "Message", wxOK | wxCENTRE);
    } else {
        wxDialog dialog(this, wxID_ANY, _("Log"), wxDefaultPosition, wxSize(640, 400),
                        wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        auto* text = new wxTextCtrl(&dialog, wxID_ANY, WithLongLinesCut(m_logText), wxDefaultPosition, wxDefaultSize,
                                    wxTE_MULTILINE | wxTE_READONLY | wxHSCROLL | wxTE_DONTWRAP);
        text->ShowPosition(text->GetLastPosition());
        sizer->Add(text, 1, wxEXPAND | wxALL, 5);
        sizer->Add(dialog.CreateButtonSizer(wxOK), 0, wxEXPAND | wxALL, 5);
        dialog.SetSizer(sizer);
        dialog.Centre();
        dialog.ShowModal();
    }
    event.Skip();
}

// ---------------------------------------------------------------- runs

bool MyFrame::AnalysisRunGoing() const
{
    // The commands here that open the keywords, keys table, references and text view dialogs, or
    // that import or clear keys or apply a stop list, ask this first and do nothing during a run.
    // Showing the log and exporting keys do not ask.
    return IsRunning();
}

void MyFrame::BeginTextViewRun()
{
    BeginRun(RunPage::None);
}

void MyFrame::EndTextViewRun()
{
    EndRun();
}

// ---------------------------------------------------------------- keywords

void MyFrame::ShowKeywordSelection(const keywords::Summary& summary, const wxColour& normal)
{
    // Keep leaves the present colour alone, and a value other than Red gives `normal`; the text is
    // replaced in every case.
    if (summary.colour != keywords::SummaryColour::Keep)
        SetKeyWordsColour(summary.colour == keywords::SummaryColour::Red ? wxColour(255, 0, 0) : normal);
    ShowKeyWordsSummary(summary.text);
}

void MyFrame::OnButton8Click(wxCommandEvent& /*event*/)
{
    if (AnalysisRunGoing())
        return;
    KeyWordsRequiredDialog dialog(this, ID_KEYWORDS_DIALOG, _("KeyWords Required"));
    m_app.getConfig();
    SetZoomStep(m_zoomSlider->GetValue());
    // Fonts have to be set before ShowModal, which returns only when the dialog is closed.
    SetFontInclChildren2(dialog.m_vocabularyList, true);
    SetFontInclChildren2(dialog.m_keywordList, true);
    SetFontInclChildren2(&dialog, true);
    Refresh(true);
    Update();
    SendSizeEvent();
    dialog.ShowModal();
}

void MyFrame::OnViewKeyWordsClick(wxCommandEvent& event)
{
    // Goes through the button's handler, so the check for a run applies here too; the event is
    // skipped on even when no dialog opened.
    OnButton8Click(event);
    event.Skip();
}

void MyFrame::OnToolsStoplistClick(wxCommandEvent& /*event*/)
{
    if (AnalysisRunGoing())
        return;
    const wxString path = ChooseTextFile(this, false, "keywords.txt", _("Text files") + " (*.txt)|*.txt");
    if (path.empty())
        return;
    // Created after the file is chosen, so the busy cursor covers only the work; its destructor
    // restores the cursor on leaving the function.
    wxBusyCursor busy;
    if (ApplyStopList(path))
        ShowKeywordSelection(keywords::MakeSummary(m_project, _("words")), GetForegroundColour());
}

// ---------------------------------------------------------------- keys table

void MyFrame::ExportKeys(const wxString& path)
{
    // Prefix stands when none of the other three buttons is set. OnBitmapbuttonClick matches the
    // same four words when it sets the buttons from a chosen key.
    wxString mode = "prefix";
    if (m_matchSuffixRadio->GetValue())
        mode = "suffix";
    else if (m_matchWordRadio->GetValue())
        mode = "word";
    else if (m_matchAnywhereRadio->GetValue())
        mode = "anywhere";
    // The combo box holds a label, which is turned back into a group name here; a label that
    // yields no name falls back to "Keys".
    wxString group = keylabels::GroupNamed(m_keyChoiceCombo->GetValue());
    if (group.empty())
        group = "Keys";
    // This is the overload with four arguments, not a recursive call.
    ExportKeys(path, group, mode, m_keyText->GetValue());
}

void MyFrame::ShowKeysCount()
{
    // The count is the size of m_keysGroup, so whatever changes the table has to call this
    // afterwards, as import, clear and the keys table dialog do.
    m_keysCountLabel->SetLabel(KeyCountLabel(m_keysGroup.size()));
}

void MyFrame::OnToolsImportClick(wxCommandEvent& /*event*/)
{
    if (AnalysisRunGoing())
        return;
    const wxString path = ChooseTextFile(this, false, "KeysTable.txt", "Text files (*.txt)|*.txt");
    if (path.empty())
        return;
    GetKeys(path);
    ShowKeysCount();
}

void MyFrame::OnToolsExportClick(wxCommandEvent& /*event*/)
{
    const wxString path = ChooseTextFile(this, true, "KeysTable.txt", "Text files (*.txt)|*.txt");
    if (!path.empty())
        ExportKeys(path);
}

void MyFrame::OnToolsClearClick(wxCommandEvent& /*event*/)
{
    if (AnalysisRunGoing())
        return;
    ClearKeysTable();
    ShowKeysCount();
}

void MyFrame::OnBitmapbuttonClick(wxCommandEvent& /*event*/)
{
    if (AnalysisRunGoing())
        return;
    KeysTable dialog(this, wxID_ANY, _("KeysTable"), wxDefaultPosition, wxSize(400, 300),
                     wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    wxFont labels = dialog.m_grid->GetLabelFont();
    // Scales the label font of a newly made dialog, so the factor does not build up from one
    // opening to the next: 10 points at a factor of 1.5 gives 15 each time.
    labels.SetFractionalPointSize(labels.GetFractionalPointSize() * m_zoomFactor);
    dialog.m_grid->SetLabelFont(labels);
    dialog.SetUp(m_keyText->GetValue(), m_useKeysTableCheck->Get3StateValue(), m_keysMarks, m_keysGroup, m_keysMode,
                 m_keysText);
    // Any answer but OK leaves before the key controls are set and before extract is called.
    if (dialog.ShowModal() != wxID_OK)
        return;
    if (dialog.m_keyChosen) {
        m_keyChoiceCombo->SetStringSelection(keylabels::Label(dialog.m_chosenGroup));
        const std::pair<const char*, wxRadioButton*> radios[] = {{"prefix", m_matchPrefixRadio},
                                                                 {"suffix", m_matchSuffixRadio},
                                                                 {"word", m_matchWordRadio},
                                                                 {"anywhere", m_matchAnywhereRadio}};
        // Setting one radio button clears the others of its group, so one match is enough; a mode
        // that is not in the list leaves the buttons as they are.
        for (const auto& [mode, radio] : radios) {
            if (dialog.m_chosenMode == mode) {
                radio->SetValue(true);
                break;
            }
        }
        // SetValue, unlike ChangeValue, sends a text event, so handlers bound to the key text run
        // as they do for typing.
        m_keyText->SetValue(dialog.m_chosenText);
    }
    // Runs after every OK, whether or not a key was chosen, and has to come before the count is
    // shown.
    dialog.extract(m_keysMarks, m_keysGroup, m_keysMode, m_keysText);
    ShowKeysCount();
}

// ---------------------------------------------------------------- references and text view

void MyFrame::OnButton20Click(wxCommandEvent& event)
{
    if (!AnalysisRunGoing()) {
        ReferencesDialog dialog(this, ID_REFERENCES_DIALOG, _("ReferencesDialog"));
        dialog.ShowModal();
    }
    event.Skip();
}

void MyFrame::OnViewtextClick(wxCommandEvent& event)
{
    if (!AnalysisRunGoing()) {
        TextViewDialog dialog(this, wxID_ANY, _("TextViewDialog"));
        // The dialog gets the reference codes as they stand in the text control now, before it is
        // shown.
        dialog.initialize(m_referenceCodesText->GetValue());
        dialog.ShowModal();
    }
    event.Skip();
}
