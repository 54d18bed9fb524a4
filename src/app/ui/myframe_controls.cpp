// The main window's frame-level controls: menus, tool bar, status bar, the
// main panel with its top bar, the notebook, the picture lookup and the
// run-time bindings made once all pages exist.

#include "app/ui/app_bitmaps.h"
#include "app/ui/fitting_status_bar.h"
#include "app/ui/ids.h"
#include "app/ui/kiv5.h"
#include "app/ui/myframe.h"

#include <wx/artprov.h>
#include <wx/bmpbndl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/grid.h>
#include <wx/html/htmlwin.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/statline.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

// Builds the frame in one pass: menu bar, tool bar and status bar, then a scroller holding a
// single panel with the top bar above a notebook of five pages. FinishControls comes last because
// it binds handlers to controls that must already exist and swaps one tool's picture. Menu items
// and tools share ids, by which the event table and ApplyCommandStates reach them. Tool pictures
// are asked for by fixed names, which GetBitmapResource turns into stock art or the program's own
// bitmaps. The control pointers are members because the enabling code reads and switches the same
// controls later.
void MyFrame::CreateControls()
{
    CreateMenus();
    CreateToolBarAndStatusBar();

    // The pages scroll, with the top bar, when the window is smaller than
    // they need: the window never has to outgrow the display.
    auto* scroller = new wxScrolledWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                          wxHSCROLL | wxVSCROLL | wxTAB_TRAVERSAL);
    // A scrolled window does not scroll until it has a nonzero rate; one scroll step here is 10
    // pixels in each direction.
    scroller->SetScrollRate(10, 10);
    auto* scrollerSizer = new wxBoxSizer(wxVERTICAL);
    scroller->SetSizer(scrollerSizer);
    m_mainScroller = scroller;
    // ApplyCommandStates takes a non-null m_mainPanel as the sign that the controls exist, and
    // then reads radio buttons and check boxes. It must therefore not be called between this line
    // and the end of the page building.
    m_mainPanel = new wxPanel(scroller, ID_MAIN_PANEL, wxDefaultPosition, wxDefaultSize,
                              wxSUNKEN_BORDER | wxTAB_TRAVERSAL);
    // Proportion 1 with wxGROW stretches the panel over a scroller that is larger than it; in a
    // smaller one the panel keeps its minimum size and the scroll bars appear.
    scrollerSizer->Add(m_mainPanel, 1, wxGROW);
    auto* mainSizer = new wxBoxSizer(wxVERTICAL);
    m_mainPanel->SetSizer(mainSizer);
    mainSizer->Add(CreateTopBar(m_mainPanel), 0, wxGROW | wxALL, 5);

    m_mainNotebook = new wxNotebook(m_mainPanel, ID_MAIN_NOTEBOOK, wxDefaultPosition, wxDefaultSize,
                                    wxNB_FIXEDWIDTH);
    // MyEnable goes back to page 0 whenever a project is loaded or unloaded, so the page added
    // first is the one it shows.
    m_mainNotebook->AddPage(CreateConcordancePage(m_mainNotebook), _("Concordance"), false);
    m_mainNotebook->AddPage(CreateWordListPage(m_mainNotebook), _("Word List"), false);
    m_mainNotebook->AddPage(CreateStatisticsPage(m_mainNotebook), _("Statistics"), false);
    m_mainNotebook->AddPage(CreateCollocationsPage(m_mainNotebook), _("Collocations"), false);
    m_mainNotebook->AddPage(CreateCooccurrencePage(m_mainNotebook), _("Cooccurrence"), false);
    mainSizer->Add(m_mainNotebook, 1, wxGROW | wxALL, 5);

    FinishControls();
}

// The ids tie each item to its handler in the event table and to its command in kMenuItems.
// ApplyCommandStates enables every id of that table without first looking it up, and
// wxMenuBar::Enable expects the item to exist, so an item removed here must leave kMenuItems too.
// In a label, the text after the tab is the keyboard shortcut.
void MyFrame::CreateMenus()
{
    auto* menuBar = new wxMenuBar;

    m_fileMenu = new wxMenu;
    m_fileMenu->Append(wxID_NEW, _("&New\tCtrl-N"), wxEmptyString, wxITEM_NORMAL);
    m_fileMenu->Append(wxID_OPEN, _("&Open\tCtrl-O"), wxEmptyString, wxITEM_NORMAL);
    m_fileMenu->AppendSeparator();
    m_fileMenu->Append(wxID_SAVE, _("&Save\tCtrl-S"), wxEmptyString, wxITEM_NORMAL);
    m_fileMenu->AppendSeparator();
    m_fileMenu->Append(wxID_PRINT_SETUP, _("Print_Set&up\tCtrl-U"), wxEmptyString, wxITEM_NORMAL);
    m_fileMenu->Append(wxID_PREVIEW, _("&Preview\tCtrl-P"), wxEmptyString, wxITEM_NORMAL);
    m_fileMenu->Append(wxID_PRINT, _("P&rint\tCtrl-R"), wxEmptyString, wxITEM_NORMAL);
    m_fileMenu->AppendSeparator();
    m_fileMenu->Append(wxID_EXIT, _("E&xit\tCtrl-X"), wxEmptyString, wxITEM_NORMAL);
    menuBar->Append(m_fileMenu, _("&File"));

    m_viewMenu = new wxMenu;
    m_viewMenu->Append(ID_VIEW_PROJECT, _("Project"), _("Project"), wxITEM_NORMAL);
    m_viewMenu->Append(ID_VIEW_KEYWORDS, _("&KeyWords"), _("Keywords"), wxITEM_NORMAL);
    m_viewMenu->Append(ID_VIEW_KEYPAD, _("KeyPad"), wxEmptyString, wxITEM_NORMAL);
    m_viewMenu->Append(ID_VIEW_TEXT, _("Text"), wxEmptyString, wxITEM_NORMAL);
    // Log has no entry in kMenuItems, so ApplyCommandStates never greys it and CommandIsOff never
    // reports it as off. Exit and the whole Help menu are treated the same way.
    m_viewMenu->Append(ID_VIEW_LOG, _("Log"), wxEmptyString, wxITEM_NORMAL);
    menuBar->Append(m_viewMenu, _("&View"));

    m_toolsMenu = new wxMenu;
    m_toolsMenu->Append(ID_TOOLS_STOPLIST, _("Apply a Stop List"), wxEmptyString, wxITEM_NORMAL);
    m_toolsMenu->AppendSeparator();
    m_toolsMenu->Append(ID_TOOLS_IMPORT_KEYS, _("Import Keys Table"), wxEmptyString, wxITEM_NORMAL);
    m_toolsMenu->Append(ID_TOOLS_EXPORT_KEYS, _("Export Keys Table"), wxEmptyString, wxITEM_NORMAL);
    m_toolsMenu->Append(ID_TOOLS_CLEAR_KEYS, _("Clear Keys Table"), wxEmptyString, wxITEM_NORMAL);
    m_toolsMenu->AppendSeparator();
    m_toolsMenu->Append(ID_TOOLS_OPTIONS, _("Options"), wxEmptyString, wxITEM_NORMAL);
    m_toolsMenu->Append(ID_TOOLS_COPY_EXAMPLES, _("Copy Examples"), wxEmptyString, wxITEM_NORMAL);
    m_toolsMenu->Append(ID_TOOLS_BUILD_WEBSITE, _("Build Website"), wxEmptyString, wxITEM_NORMAL);
    m_toolsMenu->Append(ID_TOOLS_EDIT_PROJECT, _("Edit Project"), wxEmptyString, wxITEM_NORMAL);
    m_toolsMenu->Append(ID_TOOLS_IMPORT_KIV4, _("Import KIV4project"), wxEmptyString, wxITEM_NORMAL);
    m_toolsMenu->Append(ID_TOOLS_RUN, _("Run"), wxEmptyString, wxITEM_NORMAL);
    menuBar->Append(m_toolsMenu, _("&Tools"));

    m_helpMenu = new wxMenu;
    m_helpMenu->Append(ID_HELP_CONTENTS, _("Contents"), wxEmptyString, wxITEM_NORMAL);
    m_helpMenu->Append(ID_HELP_SEARCH, _("Search For Help On..."), wxEmptyString, wxITEM_NORMAL);
    m_helpMenu->Append(ID_HELP_COPYRIGHT, _("Copyright and Legals"), wxEmptyString, wxITEM_NORMAL);
    m_helpMenu->AppendSeparator();
    m_helpMenu->Append(ID_HELP_WEBSITE, _("KIV Web Site"), wxEmptyString, wxITEM_NORMAL);
    m_helpMenu->Append(ID_HELP_UPDATES, _("Check for updates"), wxEmptyString, wxITEM_NORMAL);
    m_helpMenu->AppendSeparator();
    // The product name stays untranslated between the two translated pieces.
    m_helpMenu->Append(wxID_ABOUT, _("&About") + " Tarvelo..." + _("\tCtrl-A"), wxEmptyString,
                       wxITEM_NORMAL);
    menuBar->Append(m_helpMenu, _("&Help"));

    // The frame owns the menu bar from here on, and ApplyCommandStates finds it again through
    // GetMenuBar.
    SetMenuBar(menuBar);
}

// Each tool reuses the id of a menu item. A tool click arrives as a menu event, so the one
// EVT_MENU entry serves both, and the kMenuItems loop in ApplyCommandStates switches both. A tool
// with an id of its own would need its own entries there.
void MyFrame::CreateToolBarAndStatusBar()
{
    m_toolBar = CreateToolBar(wxTB_FLAT | wxTB_HORIZONTAL, ID_TOOLBAR);
    auto addTool = [this](int id, const char* picture) {
        m_toolBar->AddTool(id, wxEmptyString, GetBitmapResource(picture), wxNullBitmap, wxITEM_NORMAL,
                           wxEmptyString, wxEmptyString);
    };
    addTool(wxID_NEW, "bitmaps/new.xpm");
    addTool(wxID_OPEN, "bitmaps/open.xpm");
    addTool(wxID_SAVE, "bitmaps/save.xpm");
    m_toolBar->AddSeparator();
    addTool(wxID_PRINT, "bitmaps/print.xpm");
    m_toolBar->AddSeparator();
    // This picture is provisional: FinishControls deletes the tool and inserts it again with a
    // bundle of several sizes.
    addTool(ID_VIEW_KEYPAD, "bitmaps/ohatquery_16x16.xpm");
    m_toolBar->AddSeparator();
    // The slider has six positions, 0 to 5, and starts at 0. Its parent has to be the tool bar for
    // AddControl to accept it.
    m_zoomSlider = new wxSlider(m_toolBar, ID_ZOOM_SLIDER, 0, 0, 5, wxDefaultPosition, wxDefaultSize,
                                wxSL_HORIZONTAL | wxSL_AUTOTICKS);
    m_toolBar->AddControl(m_zoomSlider, wxEmptyString);
    // Tools and controls added so far are laid out only by Realize, so it must follow the last of
    // them.
    m_toolBar->Realize();
    SetToolBar(m_toolBar);

    // The fields grow to their texts (the widths given are their least).
    auto* statusBar = new FittingStatusBar(this, ID_STATUSBAR, wxST_SIZEGRIP | wxNO_BORDER, {20, -1, 60, -1});
    SetStatusBar(statusBar);
}

// Returns the bar without placing it; the caller adds it to a sizer. Only the key words text has a
// nonzero proportion, so it alone takes up spare width while the other controls keep their size.
wxPanel* MyFrame::CreateTopBar(wxWindow* parent)
{
    auto* bar = new wxPanel(parent, ID_TOP_BAR, wxDefaultPosition, wxDefaultSize,
                            wxSUNKEN_BORDER | wxTAB_TRAVERSAL);
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    bar->SetSizer(sizer);
    const int centred = wxALIGN_CENTER_VERTICAL | wxALL;

    m_keyWordsButton = new wxButton(bar, ID_KEYWORDS_BUTTON, _("KeyWords"));
    sizer->Add(m_keyWordsButton, 0, centred, 5);

    // 200 is the starting and least width, and -1 leaves the height to the platform.
    m_keyWordsText = new wxTextCtrl(bar, ID_KEYWORDS_TEXT, wxEmptyString, wxDefaultPosition,
                                    wxSize(200, -1), wxTE_READONLY | wxTE_RICH);
    if (ShowToolTips())
        m_keyWordsText->SetToolTip(_("Sample Vocabulary"));
    sizer->Add(m_keyWordsText, 1, wxALIGN_CENTER_VERTICAL, 0);

    // The combo box is given the count 6 as a literal, so it must change together with this array;
    // a count that is too large would read past the end.
    const wxString orders[] = {_("Ascending Alphabetic Order"), _("Descending Alphabetic Order"),
                               _("Increasing Frequency Order"), _("Decreasing Frequency Order"),
                               _("Increasing Length Order"),    _("Decreasing Length Order")};
    m_wordOrderCombo = new wxComboBox(bar, ID_WORD_ORDER_COMBO, orders[0], wxDefaultPosition,
                                      wxDefaultSize, 6, orders, wxCB_READONLY);
    m_wordOrderCombo->SetSelection(0);
    sizer->Add(m_wordOrderCombo, 0, centred, 5);

    m_invertCheck = new wxCheckBox(bar, ID_INVERT_CHECK, _("Invert"));
    m_invertCheck->SetValue(false);
    sizer->Add(m_invertCheck, 0, centred, 5);

    m_filterSeparatorLine = new wxStaticLine(bar, wxID_STATIC, wxDefaultPosition, wxSize(3, 25),
                                             wxLI_VERTICAL);
    sizer->Add(m_filterSeparatorLine, 0, centred, 5);

    // The check box has no label of its own, as the button after it carries the text.
    // CurrentProgramState reads its value. It is not in CommandWindows, so it is greyed only along
    // with the whole main panel.
    m_filteredReferencesCheck = new wxCheckBox(bar, ID_FILTERED_REFERENCES_CHECK, wxEmptyString);
    m_filteredReferencesCheck->SetValue(false);
    sizer->Add(m_filteredReferencesCheck, 0, centred, 5);

    m_filteredReferencesButton = new wxButton(bar, ID_FILTERED_REFERENCES_BUTTON, _("Filtered References"));
    sizer->Add(m_filteredReferencesButton, 0, centred, 5);
    return bar;
}

void MyFrame::FinishControls()
{
    m_toolBar->Bind(wxEVT_CREATE, &MyFrame::OnCreate, this, ID_TOOLBAR);
    // Focus events do not travel up to parent windows, so an entry in the frame's static table
    // would not see them; they have to be bound on the control itself.
    m_keyText->Bind(wxEVT_SET_FOCUS, &MyFrame::OnSetFocusCombo, this, ID_KEY_TEXT);
    m_referenceCodesText->Bind(wxEVT_SET_FOCUS, &MyFrame::OnSetFocus4, this, ID_REFERENCE_CODES_TEXT);
    m_concordanceHtml->Bind(wxEVT_CONTEXT_MENU, &MyFrame::OnContextMenu, this, ID_CONCORDANCE_HTML);
    m_wordListHtml->Bind(wxEVT_CONTEXT_MENU, &MyFrame::OnContextMenu, this, ID_WORDLIST_HTML);
    m_collocationsHtml->Bind(wxEVT_CONTEXT_MENU, &MyFrame::OnContextMenu, this, ID_COLLOCATIONS_HTML);
    m_firstWordText->Bind(wxEVT_SET_FOCUS, &MyFrame::OnSetFocusctrl6, this, ID_FIRST_WORD_TEXT);
    m_secondWordText->Bind(wxEVT_SET_FOCUS, &MyFrame::OnSetFocusctrl7, this, ID_SECOND_WORD_TEXT);
    m_cooccurrenceHtml->Bind(wxEVT_CONTEXT_MENU, &MyFrame::OnContextMenu, this, ID_COOCCURRENCE_HTML);

    // Every scroll of the concordance view repaints it whole.
    m_concordanceHtml->EnableScrolling(false, false);

    // The KeyPad tool's final picture: the four scales of the "o with a
    // question mark", light or dark.
    int position = m_toolBar->GetToolPos(ID_VIEW_KEYPAD);
    // The position had to be read before this, since a deleted tool can no longer be found.
    // Separators count: New, Open, Save, separator, Print, separator puts KeyPad at 6, and the new
    // tool goes back in at 6.
    m_toolBar->DeleteTool(ID_VIEW_KEYPAD);
    const Kiv5App& app = wxGetApp();
    // The loop below takes four consecutive indices from here, so the four scales of each variant
    // must stay adjacent in the enumeration, smallest index first.
    int first = app.UseDarkAppearance() ? ohatqueryD_16x16 : ohatquery_16x16;
    wxVector<wxBitmap> scales;
    for (int i = first; i < first + 4; ++i) {
        // A slot that is null or holds an invalid bitmap is skipped, so the bundle may end up with
        // fewer than four sizes.
        if (app.m_appBitmaps[i] && app.m_appBitmaps[i]->IsOk())
            scales.push_back(*app.m_appBitmaps[i]);
    }
    // With no usable scale, a bitmap made on the spot stands in, so that the tool does not go
    // without a picture.
    wxBitmapBundle picture = scales.empty() ? wxBitmapBundle(MakeAppBitmap(ohatquery_16x16))
                                            : wxBitmapBundle::FromBitmaps(scales);
    // Keeping the id keeps the menu handler working. The new tool starts out enabled whatever the
    // old one was; ApplyCommandStates compares the tool's actual state with the wanted one and so
    // corrects it on its next call.
    m_toolBar->InsertTool(position, ID_VIEW_KEYPAD, wxEmptyString, picture, wxNullBitmap, wxITEM_NORMAL,
                          wxEmptyString, wxEmptyString, nullptr);
    // Needed a second time because the set of tools has changed since the first Realize.
    m_toolBar->Realize();

    // The cells are drawn in a child window of the grid, which is the one that receives mouse
    // motion. Such events do not reach the wxGrid itself, and their positions are relative to this
    // child.
    m_letterGrid->GetGridWindow()->Bind(wxEVT_MOTION, &MyFrame::OnMouseA, this);
    m_nonLetterGrid->GetGridWindow()->Bind(wxEVT_MOTION, &MyFrame::OnMouse1A, this);
}

// The names look like paths but are only keys compared exactly; no file is opened. The stock table
// is tried first, then the program's own pictures, which come in a light and a dark variant. The
// result is returned by value.
wxBitmap MyFrame::GetBitmapResource(const wxString& name)
{
    static const struct {
        const char* name;
        const char* art;
    } stock[] = {{"bitmaps/new.xpm", wxART_NEW},
                 {"bitmaps/open.xpm", wxART_FILE_OPEN},
                 {"bitmaps/save.xpm", wxART_FILE_SAVE_AS},
                 {"bitmaps/print.xpm", wxART_PRINT},
                 {"bitmaps/help2.xpm", wxART_HELP}};
    for (const auto& entry : stock) {
        if (name == entry.name) {
            wxBitmap bitmap = wxArtProvider::GetBitmap(entry.art, wxART_OTHER);
            // A desktop theme without the picture gets a plain page.
            return bitmap.IsOk() ? bitmap : MakePageBitmap();
        }
    }
    const Kiv5App& app = wxGetApp();
    bool dark = app.UseDarkAppearance();
    // Uses the ready bitmap of the current appearance if its slot is filled, and otherwise makes
    // one for the same index. In dark mode with an empty slot, the keypad name gives
    // MakeAppBitmap(ohatqueryD_16x16).
    auto appBitmap = [&](AppBitmapIndex light, AppBitmapIndex darkIndex) {
        const wxBitmap* bitmap = app.m_appBitmaps[dark ? darkIndex : light];
        return bitmap ? *bitmap : MakeAppBitmap(dark ? darkIndex : light);
    };
    if (name == "bitmaps/ohatquery_16x16.xpm")
        return appBitmap(ohatquery_16x16, ohatqueryD_16x16);
    if (name == "bitmaps/triangle_16x16.xpm")
        return appBitmap(triangle_16x16, triangleD_16x16);
    if (name == "bitmaps/lock_16x16.xpm")
        return MakeLockBitmap(dark);
    // An unknown name is not reported; the caller gets an invalid bitmap and can tell by IsOk.
    return wxNullBitmap;
}

// The name is ignored and the answer is the same for every request, so callers must cope with an
// icon whose IsOk is false.
wxIcon MyFrame::GetIconResource(const wxString& /*name*/)
{
    return wxNullIcon;
}
