/*
 * Runs the dialog in which the user picks a folder, a web root, a title and a technology, and
 * builds a web site there from the main window's concordance. Edits of the folder or web root end
 * in updatePage, which evaluates the target anew and sets the message, m_removeTarget and the OK
 * button. OnOkClick does not rely on that result: it evaluates again, notes what stands at the
 * target, asks if something must go, builds into a staged folder and commits it. While that runs,
 * m_building keeps OK off and makes OnClose ask for a stop instead of closing.
 */
#include "website/ui/website_builder.h"

#include "app/ui/myframe.h"
#include "files/output_file.h"
#include "website/site_paths.h"
#include "website/staged_folder.h"

#include <wx/button.h>
#include <wx/filename.h>
#include <wx/filepicker.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <utility>

// Creation by class name needs the default constructor, so a dialog made that way is only
// initialised and still needs a call of Create.
wxIMPLEMENT_DYNAMIC_CLASS(WebsiteBuilder, wxDialog);

// The close event is missing here because Create binds it.
wxBEGIN_EVENT_TABLE(WebsiteBuilder, wxDialog)
    EVT_INIT_DIALOG(WebsiteBuilder::OnInitDialog)
    EVT_DIRPICKER_CHANGED(ID_WB_DIRPICKER, WebsiteBuilder::OnWbDirpickerctrlDirPickerChanged)
    EVT_TEXT(ID_WB_WEBROOT, WebsiteBuilder::OnWbTextctrl1TextUpdated)
    EVT_BUTTON(wxID_OK, WebsiteBuilder::OnOkClick)
wxEND_EVENT_TABLE()

WebsiteBuilder::WebsiteBuilder()
{
    Init();
}

WebsiteBuilder::WebsiteBuilder(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                               const wxSize& size, long style)
{
    // Init has to come first: run after Create it would set the control pointers that
    // CreateControls has just filled back to null.
    Init();
    Create(parent, id, caption, pos, size, style);
}

bool WebsiteBuilder::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                            const wxSize& size, long style)
{
    // Keeps command events of the dialog's controls from travelling up to the parent window's
    // handlers.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, caption, pos, size, style, "dialog");
    CreateControls();
    Bind(wxEVT_CLOSE_WINDOW, &WebsiteBuilder::OnClose, this);
    Centre(wxBOTH);
    return true;
}

void WebsiteBuilder::Init()
{
    m_removeTarget = true;
    m_websiteDirPicker = nullptr;
    m_webRootText = nullptr;
    m_targetMessageText = nullptr;
    m_siteTitleText = nullptr;
    m_technologyRadio = nullptr;
    m_textReferencesRadio = nullptr;
    m_okButton = nullptr;
}

void WebsiteBuilder::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    auto* dirBox = new wxStaticBoxSizer(new wxStaticBox(this, wxID_ANY, _("Website Directory")), wxHORIZONTAL);
    top->Add(dirBox, 0, wxGROW | wxALL, 5);
    // OnInitDialog relies on wxDIRP_USE_TEXTCTRL, without which the picker has no text field to
    // focus. wxDIRP_CHANGE_DIR makes a choice in the picker change the working directory of the
    // whole process.
    m_websiteDirPicker = new wxDirPickerCtrl(this, ID_WB_DIRPICKER, wxEmptyString, wxEmptyString,
                                             wxDefaultPosition, wxDefaultSize,
                                             wxDIRP_USE_TEXTCTRL | wxDIRP_DIR_MUST_EXIST | wxDIRP_CHANGE_DIR);
    dirBox->Add(m_websiteDirPicker, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* rootBox = new wxStaticBoxSizer(new wxStaticBox(this, wxID_ANY, _("Web Root")), wxVERTICAL);
    top->Add(rootBox, 0, wxGROW | wxALL, 5);
    m_webRootText = new wxTextCtrl(this, ID_WB_WEBROOT, _("web"));
    rootBox->Add(m_webRootText, 0, wxGROW | wxALL, 5);
    // Shares its id with the title field below. The event table does not list that id, so a change
    // in either one leaves the target unevaluated, as neither has a part in it.
    m_targetMessageText = new wxTextCtrl(this, ID_WB_TEXT, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                         wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH);
    rootBox->Add(m_targetMessageText, 1, wxGROW | wxALL, 5);

    auto* titleBox = new wxStaticBoxSizer(new wxStaticBox(this, wxID_ANY, _("Site Title")), wxVERTICAL);
    top->Add(titleBox, 0, wxGROW | wxALL, 5);
    m_siteTitleText = new wxTextCtrl(this, ID_WB_TEXT, wxEmptyString);
    titleBox->Add(m_siteTitleText, 0, wxGROW | wxALL, 5);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    top->Add(row, 0, wxGROW | wxALL, 5);
    // The order matters: the index goes to the build as the technology, and ReportBuilt takes 0 as
    // the site to open in the browser.
    const wxString technologies[] = {"&HTML5", "&NODEJS"};
    m_technologyRadio = new wxRadioBox(this, ID_WB_TECHNOLOGY, _("Website Technology"), wxDefaultPosition,
                                       wxDefaultSize, 2, technologies, 1, wxRA_SPECIFY_ROWS);
    m_technologyRadio->SetSelection(0);
    row->Add(m_technologyRadio, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // Index 0 means yes: OnOkClick compares the selection with 0. The slow choice is off at the
    // start.
    const wxString references[] = {_("&Yes(slow)"), _("&No")};
    m_textReferencesRadio = new wxRadioBox(this, ID_WB_TEXT_REFERENCES, _("Text File References"),
                                           wxDefaultPosition, wxDefaultSize, 2, references, 1, wxRA_SPECIFY_ROWS);
    m_textReferencesRadio->SetSelection(1);
    row->Add(m_textReferencesRadio, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    // The only item of the outer sizer with a proportion of 1, so it takes the spare height and
    // keeps the buttons at the bottom.
    top->Add(5, 5, 1, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    auto* buttons = new wxStdDialogButtonSizer;
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_okButton = new wxButton(this, wxID_OK, _("&OK"));
    buttons->AddButton(m_okButton);
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel")));
    // Needs to follow the last AddButton, as it puts the buttons added so far into the platform's
    // usual order.
    buttons->Realize();
}

MyFrame* WebsiteBuilder::Frame() const
{
    // Gives null when there is no parent or it is not a MyFrame. PrepareTarget and ReportBuilt use
    // the result unchecked, because OnOkClick, which calls them, has already returned in that
    // case.
    return dynamic_cast<MyFrame*>(GetParent());
}

std::function<bool(const wxString&)>& WebsiteBuilder::BrowserLauncher()
{
    // Made at the first call and shared by the whole process. The caller gets a reference, so a
    // launcher assigned through it stays until another one is assigned.
    static std::function<bool(const wxString&)> launcher = [](const wxString& address) {
        return wxLaunchDefaultBrowser(address);
    };
    return launcher;
}

void WebsiteBuilder::OnInitDialog(wxInitDialogEvent& event)
{
    if (wxTextCtrl* field = m_websiteDirPicker->GetTextCtrl()) {
        field->SetInsertionPoint(0);
        field->SetFocus();
        field->ShowPosition(0);
    }
    const wxString projectDir = Frame() ? Frame()->m_projectDirectory : wxString();
    m_websiteDirPicker->SetInitialDirectory(projectDir);
    m_websiteDirPicker->SetPath(projectDir);
    // Brings the message and the OK button in line with the folder just set, before the user has
    // edited anything.
    updatePage();
    m_siteTitleText->SetValue("Sample website");
    // Lets the dialog's default handling of the event run as well.
    event.Skip();
}

void WebsiteBuilder::OnWbDirpickerctrlDirPickerChanged(wxFileDirPickerEvent& event)
{
    updatePage();
    event.Skip();
}

void WebsiteBuilder::OnWbTextctrl1TextUpdated(wxCommandEvent& event)
{
    updatePage();
    event.Skip();
}

wxString WebsiteBuilder::WebRoot() const
{
    // Only the returned text is normalised, the field keeps what was typed. updatePage and
    // OnOkClick both go through here, so the message and the build work out the same target.
    return NormaliseWebRoot(m_webRootText->GetValue());
}

void WebsiteBuilder::updatePage()
{
    // A null pointer here means that CreateControls has not made the field yet.
    if (!m_websiteDirPicker || !m_webRootText)
        return;
    const wxString projectDir = Frame() ? Frame()->m_projectDirectory : wxString();
    const TargetState state = EvaluateTarget(m_websiteDirPicker->GetPath(), WebRoot(), projectDir, wxGetHomeDir());
    // ChangeValue sends no text event, which SetValue would do.
    m_targetMessageText->ChangeValue(state.message);
    m_removeTarget = state.removeFirst();
    m_okButton->Enable(state.okEnabled() && !m_building);
}

void WebsiteBuilder::SetBuilding(bool building)
{
    // Set before the controls change, so that an updatePage during the build finds it and leaves
    // OK off.
    m_building = building;
    // Cancel has no member and is looked up by its id. The casts give the list one element type,
    // and a control that was not made is passed over.
    for (wxWindow* w : {static_cast<wxWindow*>(m_okButton), FindWindow(wxID_CANCEL),
                        static_cast<wxWindow*>(m_websiteDirPicker), static_cast<wxWindow*>(m_webRootText),
                        static_cast<wxWindow*>(m_siteTitleText), static_cast<wxWindow*>(m_technologyRadio),
                        static_cast<wxWindow*>(m_textReferencesRadio)})
        if (w)
            w->Enable(!building);
}

void WebsiteBuilder::OnClose(wxCloseEvent& event)
{
    // OnOkClick is still on the stack during a build and uses the dialog afterwards, so the dialog
    // has to outlive it. A close that cannot be vetoed goes through to the default handling.
    if (m_building && event.CanVeto()) {
        // Closed during the build: the build stops and the old site stays.
        if (MyFrame* frame = Frame())
            frame->m_stopRequested = true;
        event.Veto();
        return;
    }
    event.Skip();
}

// Removes nothing itself. With nothing to replace it returns true without a question; otherwise
// the user's answer decides.
bool WebsiteBuilder::PrepareTarget(const TargetState& state)
{
    // The old site stays until the new one is whole (see StagedFolder).
    return !state.removeFirst() || Frame()->AskYesNo(state.question);
}

// A refusal before the build starts leaves the dialog open with the page evaluated again. Once the
// build has run the dialog ends, whether the build worked or not.
void WebsiteBuilder::OnOkClick(wxCommandEvent& WXUNUSED(event))
{
    MyFrame* frame = Frame();
    if (m_building || !frame)
        return;
    // The folder may have changed since the fields were last edited.
    const wxString projectDir = frame->m_projectDirectory;
    const TargetState state = EvaluateTarget(m_websiteDirPicker->GetPath(), WebRoot(), projectDir, wxGetHomeDir());
    if (!state.okEnabled()) {
        updatePage();
        return;
    }
    // The build replaces only what stands at the target now, noted through
    // its folder before the question that names it.
    NotedTarget noted(state.target);
    if (!noted.IsOk()) {
        frame->Message(CouldNotWrite(state.target, noted.FailureReason()));
        updatePage();
        return;
    }
    // EvaluateTarget ran before the target was noted. If the two entries differ, the question
    // would speak of something other than what the build would replace.
    if (noted.Entry() != state.entry) {
        frame->Message(wxString::Format(_("What stands at %s changed as the build was to begin: nothing was built "
                                          "or removed. Look at it again, then press OK."),
                                        state.target));
        updatePage();
        return;
    }
    if (!PrepareTarget(state)) {
        updatePage();
        return;
    }
    // The noted target moves into the staged folder here, so noted is not to be used below.
    StagedFolder staged(std::move(noted));
    if (!staged.IsOk()) {
        frame->Message(CouldNotWrite(state.target, staged.FailureReason()));
        updatePage();
        return;
    }
    const wxString stagedPath = staged.Path();
    // Read once, so that the build and the report afterwards go by the same choice.
    const int technology = m_technologyRadio->GetSelection();
    wxString error;
    bool built = false;
    SetBuilding(true);
    {
        // The braces end the run before the controls come back on and the result is reported.
        MyFrame::RunScope run(*frame, MyFrame::RunPage::None);
        const wxString codes = frame->m_referenceCodesText->GetValue();
        // "~#abc" gives the layout "abc", while "abc" is taken as it stands.
        frame->m_websiteReferenceLayout = codes.StartsWith("~#") ? codes.Mid(2) : codes;
        frame->m_concordanceProgressLabel->SetLabel(wxEmptyString);
        // Written through the hidden folder's own descriptor, never its path.
        built = frame->DoConcordanceXmlSaveHtmlWebSite(frame->m_concordanceDoc, frame->m_app.m_options.occFreq,
                                                       staged.Folder(), stagedPath, m_siteTitleText->GetValue(),
                                                       technology, m_textReferencesRadio->GetSelection() == 0, error) &&
                staged.Commit(error);
    }
    SetBuilding(false);
    // The user knows the site by its own name; once it has taken that
    // name, the hidden one is the old site's, which a message names as it is.
    if (!built)
        error.Replace(stagedPath, state.target);
    ReportBuilt(built, technology, state.target, error);
    // EndModal may only be called while the dialog is modal. The code is wxID_OK for a failed
    // build too, so it does not tell the caller whether a site was made.
    if (IsModal())
        EndModal(wxID_OK);
    else
        SetReturnCode(wxID_OK);
}

void WebsiteBuilder::ReportBuilt(bool built, int technology, const wxString& target, const wxString& error)
{
    MyFrame* frame = Frame();
    if (!built) {
        if (frame->ClosePending())
            return;  // the program closes: its stop needs no report
        // A failed build that gave no reason is reported as a missing concordance.
        frame->Message(error.empty() ? wxString(_("There is no concordance to publish.")) : error);
        return;
    }
    if (!error.empty())  // the new site is in place, but the old one is not all gone
        frame->Message(error);
    if (technology == 0) {
        const wxString page = target + "/index.html";
        // Goes through the replaceable launcher. For the target /home/me/web the address is
        // /home/me/web/index.html.
        if (!BrowserLauncher()(page))
            frame->Message(wxString::Format(_("The site is ready, but no browser could be started: %s"), page));
    } else {
        frame->Message(wxString::Format(_("The NodeJS/React project has been written to %s"), target));
    }
}

wxBitmap WebsiteBuilder::GetBitmapResource(const wxString& WXUNUSED(name))
{
    return wxNullBitmap;
}

wxIcon WebsiteBuilder::GetIconResource(const wxString& WXUNUSED(name))
{
    return wxNullIcon;
}
