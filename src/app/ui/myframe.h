#pragma once
// MyFrame: the main window. It adds the controls, menus and handlers to the
// window-free MyFrameCore and is the core's CoreHost. Its operations are
// defined in the folders of the subsystems that own them; the declaration
// and the construction live here.

#include "app/command_states.h"
#include "app/myframe_core.h"
#include "app/ui/zoom_layout.h"
#include "commands/run_progress.h"
#include "commands/run_stack.h"

#include <wx/colour.h>
#include <wx/filename.h>
#include <wx/font.h>
#include <wx/frame.h>
#include <wx/stopwatch.h>

#include <exception>
#include <functional>
#include <memory>
#include <set>
#include <utility>
#include <vector>

class wxBitmapButton;
class wxButton;
class wxCheckBox;
class wxComboBox;
class wxContextMenuEvent;
class wxFileHistory;
class wxGauge;
class wxGrid;
class ResultPrinter;
class wxHtmlWindow;
class wxMenu;
class wxMenuEvent;
class wxNotebook;
class wxPanel;
class wxRadioBox;
class wxRadioButton;
class wxSlider;
class wxSpinCtrl;
class wxStaticBitmap;
class wxStaticBox;
class wxStaticLine;
class wxStaticText;
class wxTextCtrl;
class wxToolBar;
class wxWindowCreateEvent;
class wxEventLoopBase;
struct ScriptProjectSpec;
class wxXmlDocument;
class wxHtmlCellEvent;
class wxSpinEvent;
class wxLog;
class TextViewDialog;
namespace keywords {
struct Summary;
}

class MyFrame : public wxFrame, public CoreHost, public MyFrameCore {
    wxDECLARE_CLASS(MyFrame);
    wxDECLARE_EVENT_TABLE();

public:
    MyFrame();
    MyFrame(wxWindow* parent, wxWindowID id, const wxString& caption,
            const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(930, 540),
            long style = wxDEFAULT_FRAME_STYLE);
    ~MyFrame() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                const wxSize& size, long style);
    // Member defaults (before any control exists).
    void Init();
    // Second stage: options, printer, recent files, fonts, temporary names,
    // zoom, alphabet list, disabled project commands.
    void Init2();

    // ---- construction of the controls
    void CreateControls();
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);
    static bool ShowToolTips() { return true; }

    // ---- operations
    // Whether a project is loaded (true) or not yet: the commands that need
    // one follow, and the Concordance page is selected.
    void MyEnable(bool enable);
    bool ProjectLoaded() const { return m_projectLoaded; }
    // Enables and disables every command and page control by the program's
    // state; called after each change of that state.
    void ApplyCommandStates();
    ProgramState CurrentProgramState() const;
    // Gives `window` and all its children the application font's size
    // scaled by the zoom factor; `flag` has no effect.
    void SetFontInclChildren2(wxWindow* window, bool flag);
    // Steps 2 to 5 of the zoom slider's rule for `step`.
    void myslider(int step);
    // The project's font, or the text font while the project has none.
    wxFont* ProjectFont() const;
    int ProjectFontEncoding() const;
    // The text of the About box.
    wxString AboutText() const;
    // The notebook's tab size for a window width and the height of a line.
    static wxSize NotebookTabSize(int windowWidth, int textHeight);
    // Each character of `text` as "decimal HEX", joined by ", ".
    static wxString CodePointsText(const wxString& text);

    // ---- shut-down
    void CloseDown();
    // Recent files and geometry in the configuration store
    void LoadFileHistory();
    void SaveFileHistory();
    void WriteGeometry();

    // ---- project commands (src/project/ui)
    void OnOpenClick(wxCommandEvent& event);
    // A recent-file item: opens the entry the menu shows.
    void OnMRUClick(wxCommandEvent& event);
    // Opens a location by its extension: ".kiv" loads a project file (false
    // when it fails; the previous project then stays whole, on screen too);
    // ".txt", ".ans", ".asc" and ".zip" become a new project in the project
    // dialog (OpenFileAsNewProject).
    bool OpenKivProject(const wxString& path, const wxString& encoding);
    void OpenFileAsNewProject(const wxString& path, const wxString& encoding);
    // Loads a project file and shows it (status bar, keyword summary, zoom,
    // reference codes, fonts); false after telling the user.
    bool GetKivFile(const wxString& path);
    void SetProjectTitle(const wxString& path);
    // The result pages and analysis state back to their start.
    void CleanUp();
    void CleanUpConcordancePage();
    void CleanUpWordListPage();
    void CleanUpCollocationPages();
    // The Collocations page's result goes: its document, view and texts.
    void ClearCollocationsResult();
    void CleanUpStatisticsPage();
    // "Exact" on the Concordance page. A list run (All, KeyWords) compares the
    // vocabulary's forms as the project merges capitals, whatever the box
    // held: the box shows that while the choice for typed keys waits in
    // m_exactMatch, and gets it back when typed keys are chosen again.
    void ShowListRunExact();
    void ShowTypedRunExact();
    bool m_exactShowsListRun = false;
    // The project font (scaled by the zoom) on the fields showing project text.
    void Setfont1();
    wxFont ScaledProjectFont() const;
    void ShowConcordanceTitle();

    // ---- project dialogs (src/projectdialogs/ui)
    void OnNewClick(wxCommandEvent& event);
    void OnViewProjectClick(wxCommandEvent& event);
    void OnProjecteditClick(wxCommandEvent& event);
    // The current project in the project dialog, for viewing or editing.
    void ViewEditProject(const wxString& title, bool editable);
    // The font of a project made with New (the record points to it).
    wxFont m_projectFont;

    // ---- script interpreter (src/commands/ui)
    // Tools > Run: a script chosen in a file dialog, run by RunScriptFile.
    void OnToolsRunClick(wxCommandEvent& event);
    // What Tools > Run does once a script is chosen (window tests call it
    // directly): the options snapshot, the defaults held for the run, the
    // stop watch, the script, the user's options back; then, when the script
    // ended with `exit` or the window was closed meanwhile, the window closes.
    void RunScriptFile(const wxString& path);
    // Runs one script (a script's `run` nests a call).
    void Evaluate(wxString path, bool changeDirectory, bool checkFileCount);
    // Makes the project a script describes the current project and writes
    // its file (after keeping an existing one as NAME.kiv.bak). After a
    // message: NotApplied when it cannot be applied, NotKept when its file
    // (or the backup) cannot be written, which ends the script; either way
    // the old project stays.
    enum class ScriptProject { Applied, NotApplied, NotKept };
    ScriptProject ApplyScriptProject(const ScriptProjectSpec& spec);
    // `open` of a text file: a project of the items, made and applied as
    // ApplyScriptProject does.
    ScriptProject EvaluateNew(wxFileName file, wxArrayString items, wxArrayString encodings);
    // Keeps the project file `path` as PATH.bak unless a backup (a file, not
    // a link) is there already; false after a message when the copy could
    // not be made (the file must then not be replaced). `chosenName`: the
    // program named `path`, so a link there is no project file to keep.
    bool BackUpProjectFile(const wxString& path, bool chosenName);
    // `new` with `mode` "show": the project shown for the user to finish;
    // false when the user does not confirm it (the script then ends).
    bool ShowScriptProject(const ScriptProjectSpec& spec);
    // Waits `seconds` with the window responsive; a close ends the wait.
    void ScriptDelay(int seconds);
    // Called at `exit` in place of closing the window (tests set it).
    std::function<void()> m_scriptExitHook;
    // The event loop of a running `delay` (a close ends it).
    wxEventLoopBase* m_scriptDelayLoop = nullptr;
    // The window was closed during a run: a script ends after its command.
    bool ClosePending() const { return m_runs.closePending; }

    // ---- CoreHost
    void Yield() override;
    void BeginBusy() override;
    void EndBusy() override;
    void SetStatusText(const wxString& text, int field) override;
    void Message(const wxString& text) override;
    void MessageWithLog(const wxString& text, const wxString& logText) override;
    bool AskYesNo(const wxString& question) override;
    int TextWidth(const wxString& text, const FontSpec& font) override;
    void PaperSizeMM(int& width, int& height) override;
    void PageSetup(PageSetupMM& page) override;
    wxFont* MakeFont(const FontSpec& spec) override;
    bool DescribeFont(const wxFont* font, FontSpec& spec) override;
    wxFont* MakeNativeFont(const wxString& info) override;
    wxString NativeFontInfo(const wxFont* font) override;
    void ShowKeyWordsSummary(const wxString& text) override;
    void ShowReferenceCodes(const wxString& letters) override;

    // ---- result views, Save, Preview and Print (src/output/ui)
    // Shows a result document in the page's view: the page written to a
    // temporary file and loaded, the summary label, the zoom re-applied.
    void DoConcordanceXmlView(wxXmlDocument* document, wxString title, long entries, int hits,
                              wxArrayString keys, wxString keyGroup, float scale);
    void DoCollocationsXmlView(wxXmlDocument* document, wxString title, long entries, int hits,
                               wxArrayString keys, wxString keyGroup, float scale);
    void DoCooccurrenceXmlView(wxXmlDocument* document, wxString title, long entries, int hits,
                               wxArrayString keys, wxString keyGroup, float scale);
    // Writes the selected page's result to `path` in the format its
    // extension names; false when nothing (or not all) was written.
    bool DoOnFileSave1(bool forPrint, wxString path, bool unused, float scale, bool forFile);
    // What every writer of a page reads, the views as Save, Preview and
    // Print: the core's settings with the Collocations page's Lowest Pair
    // Frequency as the spin control shows it.
    WriterSettings PageWriterSettings();
    void OnSaveClick(wxCommandEvent& event);
    void OnPrintSetupClick(wxCommandEvent& event);
    void OnPreviewClick(wxCommandEvent& event);
    void OnPrintClick(wxCommandEvent& event);

    // The result document of a main-notebook page (null for none), whether
    // it holds a result, and the key-group label its page writer takes.
    wxXmlDocument* PageResultDocument(int page) const;
    bool PageHasResult(int page) const;
    wxString PageKeyGroup(int page) const;
    // Save's file types for a page, and a typed name without extension given
    // the chosen type's.
    static wxString SaveWildcard(int page);
    static wxString WithFilterExtension(const wxString& path, int filterIndex);
    // Save's final write, of the name the dialog gave with its type.
    bool SaveChosenFile(const wxString& path, int filterIndex);
    // Preview (true) or Print the selected page; false when nothing printed.
    bool PrintSelectedPage(bool preview);
    // Test mode: the toolkit's PostScript printer, printing into a file.
    void PrintToFileInTestMode();

    // ---- word list view, statistics texts and letter grids (src/vocabulary/ui)
    // Shows m_wordListDoc on the Word List page with its count label.
    void DoWordListXmlView2(wxXmlDocument* document);
    // Shows m_statisticsDoc on the Statistics page: titles, the profile and
    // project texts and the letter grids. A document without sections (no
    // words) leaves the page as it was.
    void DoStatisticsView();
    // Fills the letter and non-letter grids from the census.
    void DoStatisticsLetterGridLoad();

    // ---- analysis runs and page controls (src/commands/ui)
    // The drivers behind the page buttons and the script commands.
    // True when the run was stopped by request.
    bool DoOnLine();
    bool DoOnKwic();
    void DoOnWordList();
    void DoOnStatistics();
    void DoCollocations();
    void DoOnColl(wxString word1, int gap, bool equals, wxString word2);
    // The English key-group word of a translated label, and back; any other
    // text is returned unchanged.
    wxString ForeignToEnglish(wxString label);
    wxString EnglishToForeign(wxString word);
    // The colour of the five KeyWords controls.
    void SetKeyWordsColour(wxColour colour);
    // The run guard. A run is not re-entrant: while one goes on, what could
    // start another or change the project, its keywords or keys is off (and
    // its events, even posted ones, are dropped); Stop and Escape stay live.
    // Closing the window during a run asks it to stop and closes once it has
    // unwound. Runs may nest (a script runs drivers); the outermost counts.
    using RunPage = ::RunPage;
    bool IsRunning() const { return m_runs.Running(); }
    // Outermost runs ended so far.
    long RunsEnded() const { return m_runs.Ended(); }
    void BeginRun(RunPage page);
    // The run's result is about to be shown: `text` in `label` (none: what
    // shows says so already), a last yield for Stop, then Stop greyed (the
    // view cannot yield).
    void BeginShowingResult(wxStaticText* label = nullptr, const wxString& text = wxString());
    void EndRun();
    // A run left by an exception (memory ran out) notes its page: its
    // unfinished result is dropped by RanOutOfMemory.
    class RunScope {
    public:
        RunScope(MyFrame& frame, RunPage page) : m_frame(frame), m_page(page), m_exceptions(std::uncaught_exceptions())
        {
            m_frame.BeginRun(page);
        }
        ~RunScope()
        {
            if (std::uncaught_exceptions() > m_exceptions)
                m_frame.m_unfinishedRuns |= 1u << static_cast<unsigned>(m_page);
            m_frame.EndRun();
        }
        RunScope(const RunScope&) = delete;
        RunScope& operator=(const RunScope&) = delete;

    private:
        MyFrame& m_frame;
        RunPage m_page;
        int m_exceptions;
    };
    // After a command was ended by a failed allocation (the toolkit's event
    // loop caught it, every scope of the command unwound): the unfinished
    // results of its runs are dropped, their pages cleared, and the user is
    // told in one message, with what its readings noted meanwhile; the
    // project and the other results stay (a change of project ended so has
    // put the old project back).
    void RanOutOfMemory();
    unsigned m_unfinishedRuns = 0;  // bits of RunPage
    // A change of project (a script's `new` or `open`, the project dialog's
    // OK, File > Open, New, Edit Project ...) runs in a ProjectChangeScope:
    // one that an exception ends leaves the old project whole, the core's
    // part put back by its ProjectKeeper at once, what the window showed of
    // it (kept here) shown again by RanOutOfMemory, which says so.
    class ProjectChangeScope;
    struct ShownProject {
        wxString name;  // the project's file name, else its title; empty: none open
        wxString title;
        wxString status[3];  // status fields 1 to 3
        wxString keyWords;
        wxString referenceCodes;
        bool resultsCleared = false;  // the change had cleared result pages
    };
    std::unique_ptr<ShownProject> m_restoredProject;
    // Counts the clearings of result pages (CleanUp, Setfont1,
    // ClearCollocationsResult), so a change knows it cleared some.
    long m_resultPagesCleared = 0;
    // What status field 3 shows beside a running script's command.
    wxString StatusBesideScript() const;
    // Shows the project a change put back as it showed before; the message
    // that says so.
    wxString ShowRestoredProject(const ShownProject& old);
    // The window's part of it: title, status fields, key words, reference
    // letters, and the result pages cleared when the change had begun to.
    void ShowProjectAsBefore(const ShownProject& old);
    // Progress of the running analysis, on its page (the status bar for the
    // Word List and Statistics pages).
    void SetProgressText(const wxString& text) override;
    void SetProgressRange(int range) override;
    void SetProgressValue(int value) override;
    void HideProgress() override;
    void SetResultText(const wxString& text) override;
    void ShowCollocations() override;
    // Page control handlers.
    void OnCheckbox11Click(wxCommandEvent& event);
    void OnCheckbox2Click(wxCommandEvent& event);
    void OnRadiobutton0Selected(wxCommandEvent& event);
    void OnRadiobutton3Selected(wxCommandEvent& event);
    void OnCheckbox3Click(wxCommandEvent& event);
    void OnRadiobutton4Selected(wxCommandEvent& event);
    void OnRadiobutton5Selected(wxCommandEvent& event);
    void OnRadiobutton6Selected(wxCommandEvent& event);
    void OnRadiobutton11Selected(wxCommandEvent& event);
    void OnButtonClick(wxCommandEvent& event);
    void OnButton4Click(wxCommandEvent& event);
    void OnButton2Click(wxCommandEvent& event);
    void OnRadiobutton1Selected(wxCommandEvent& event);
    void OnRadiobutton2Selected(wxCommandEvent& event);
    void OnHtmlwindow1CellClicked(wxHtmlCellEvent& event);
    void OnButton3Click(wxCommandEvent& event);
    void OnRichtextctrl1CellClicked(wxHtmlCellEvent& event);
    void OnButton5Click(wxCommandEvent& event);
    void OnSpinctrl2Updated(wxSpinEvent& event);
    void OnSpinctrl1Updated(wxSpinEvent& event);
    void OnCollAllRadiobuttonSelected(wxCommandEvent& event);
    void OnCollKeywordsRadiobuttonSelected(wxCommandEvent& event);
    void OnButton9Click(wxCommandEvent& event);
    void OnCollStopButton1Click(wxCommandEvent& event);
    void OnHtmlwindowCellClicked(wxHtmlCellEvent& event);
    void OnButton10Click(wxCommandEvent& event);
    void OnCoocStopButtonClick(wxCommandEvent& event);
    void OnHtmlwindow2CellClicked(wxHtmlCellEvent& event);
    // Escape during a run asks it to stop, unless a menu is open: then the
    // Escape is the menu's, which it closes.
    void OnRunCharHook(wxKeyEvent& event);
    // The menus open now (of the menu bar, and pop-ups), for Escape.
    void OnRunMenuOpen(wxMenuEvent& event);
    void OnRunMenuClose(wxMenuEvent& event);
    // The rest of the construction of the run guard (Escape).
    void BindRunControls();

    // ---- members of the main window (window side)
    wxFileHistory* m_fileHistory = nullptr;
    ResultPrinter* m_htmlPrinter = nullptr;
    // Fonts of the toolkit's font list, never null after construction.
    wxFont* m_textFont = nullptr;
    wxFont* m_referencesFont = nullptr;
    wxFont* m_fixedFont = nullptr;
    // Unscaled label font of the two letter-frequency grids.
    wxFont m_defaultFont;
    wxColour m_highlightBackground;

    // ---- menus, tool bar, top bar, notebook
    wxMenu* m_fileMenu = nullptr;
    wxMenu* m_viewMenu = nullptr;
    wxMenu* m_toolsMenu = nullptr;
    wxMenu* m_helpMenu = nullptr;
    wxToolBar* m_toolBar = nullptr;
    wxSlider* m_zoomSlider = nullptr;
    wxPanel* m_mainPanel = nullptr;
    // Holds the main panel: it scrolls when the window is smaller than the
    // panel needs (a high zoom on a small display).
    wxWindow* m_mainScroller = nullptr;
    // Called at each served yield of work outside a guarded run (the project
    // dialog's vocabulary build shows its share read so).
    std::function<void()> m_onUnguardedYield;
    // Called at each served yield of a guarded run (tests make a run fail
    // there as an allocation would).
    std::function<void()> m_onRunYield;
    // The least time between two served yields (40 ms; tests that watch a
    // short run shorten it).
    void SetYieldInterval(long milliseconds) { m_runProgress.yield.SetInterval(milliseconds); }
    long YieldInterval() const { return m_runProgress.yield.Interval(); }
    wxButton* m_keyWordsButton = nullptr;
    wxTextCtrl* m_keyWordsText = nullptr;
    wxComboBox* m_wordOrderCombo = nullptr;
    wxCheckBox* m_invertCheck = nullptr;
    wxStaticLine* m_filterSeparatorLine = nullptr;
    wxCheckBox* m_filteredReferencesCheck = nullptr;
    wxButton* m_filteredReferencesButton = nullptr;
    wxNotebook* m_mainNotebook = nullptr;

    // ---- Concordance page
    wxCheckBox* m_exactCheck = nullptr;
    wxComboBox* m_keyChoiceCombo = nullptr;
    wxRadioButton* m_concordanceAllRadio = nullptr;
    wxRadioButton* m_concordanceKeyWordsRadio = nullptr;
    wxTextCtrl* m_keyText = nullptr;
    wxBitmapButton* m_keysTableButton = nullptr;
    wxBitmapButton* m_keysTableLockButton = nullptr;
    wxStaticText* m_keysCountLabel = nullptr;
    wxCheckBox* m_useKeysTableCheck = nullptr;
    wxRadioButton* m_matchPrefixRadio = nullptr;
    wxRadioButton* m_matchSuffixRadio = nullptr;
    wxRadioButton* m_matchWordRadio = nullptr;
    wxRadioButton* m_matchAnywhereRadio = nullptr;
    wxStaticText* m_concordanceTitleLabel = nullptr;
    wxStaticText* m_concordanceResultLabel = nullptr;
    wxTextCtrl* m_referenceCodesText = nullptr;
    wxComboBox* m_kwicSortCombo = nullptr;
    wxButton* m_kwicButton = nullptr;
    wxComboBox* m_lineSortCombo = nullptr;
    wxButton* m_lineButton = nullptr;
    wxButton* m_concordanceStopButton = nullptr;
    wxStaticText* m_concordanceProgressLabel = nullptr;
    wxGauge* m_concordanceGauge = nullptr;
    wxRadioButton* m_indexRadio = nullptr;
    wxRadioButton* m_concordanceRadio = nullptr;
    wxHtmlWindow* m_concordanceHtml = nullptr;

    // ---- Word List page
    wxComboBox* m_wordListLayoutCombo = nullptr;
    wxCheckBox* m_wordListFrequenciesCheck = nullptr;
    wxRadioButton* m_wordListAllRadio = nullptr;
    wxRadioButton* m_wordListKeyWordsRadio = nullptr;
    wxStaticText* m_wordListTitleLabel = nullptr;
    wxStaticText* m_wordListCountLabel = nullptr;
    wxHtmlWindow* m_wordListHtml = nullptr;

    // ---- Statistics page
    wxRadioButton* m_statisticsAllRadio = nullptr;
    wxRadioButton* m_statisticsKeyWordsRadio = nullptr;
    wxNotebook* m_statisticsNotebook = nullptr;
    wxStaticText* m_wordProfileLabel = nullptr;
    wxTextCtrl* m_wordProfileText = nullptr;
    wxStaticText* m_projectStatisticsLabel = nullptr;
    wxTextCtrl* m_projectStatisticsText = nullptr;
    wxButton* m_letterSampleButton = nullptr;
    wxTextCtrl* m_letterInfoText = nullptr;
    wxStaticBitmap* m_letterBitmap = nullptr;
    wxGrid* m_letterGrid = nullptr;
    wxButton* m_nonLetterSampleButton = nullptr;
    wxTextCtrl* m_nonLetterInfoText = nullptr;
    wxStaticBitmap* m_nonLetterBitmap = nullptr;
    wxGrid* m_nonLetterGrid = nullptr;

    // ---- Collocations page
    wxStaticBox* m_collocationContextBox = nullptr;
    wxSpinCtrl* m_leftContextSpin = nullptr;
    wxSpinCtrl* m_rightContextSpin = nullptr;
    wxRadioButton* m_collocationAllRadio = nullptr;
    wxRadioButton* m_collocationKeyWordsRadio = nullptr;
    wxSpinCtrl* m_lowestPairFrequencySpin = nullptr;
    wxRadioBox* m_presentationStyleRadioBox = nullptr;
    wxCheckBox* m_withRepetitionsCheck = nullptr;
    wxButton* m_collocationsStopButton = nullptr;
    wxStaticText* m_collocationsProgressLabel = nullptr;
    wxGauge* m_collocationsGauge = nullptr;
    wxStaticText* m_collocationsTitleLabel = nullptr;
    wxStaticText* m_collocationsStatusLabel = nullptr;
    wxHtmlWindow* m_collocationsHtml = nullptr;

    // ---- Cooccurrence page
    wxStaticBox* m_cooccurrencePairBox = nullptr;
    wxTextCtrl* m_firstWordText = nullptr;
    wxRadioButton* m_gapUptoRadio = nullptr;
    wxRadioButton* m_gapEqualsRadio = nullptr;
    wxSpinCtrl* m_wordGapSpin = nullptr;
    wxTextCtrl* m_secondWordText = nullptr;
    wxButton* m_cooccurrenceStopButton = nullptr;
    wxStaticText* m_cooccurrenceProgressLabel = nullptr;
    wxGauge* m_cooccurrenceGauge = nullptr;
    wxStaticText* m_cooccurrenceTitleLabel = nullptr;
    wxStaticText* m_cooccurrenceStatusLabel = nullptr;
    wxHtmlWindow* m_cooccurrenceHtml = nullptr;

    // ---- event handlers
    // Window events.
    void OnCloseWindow(wxCloseEvent& event);
    void OnCreate(wxWindowCreateEvent& event);
    void OnSize(wxSizeEvent& event);
    // File menu.
    void OnExitClick(wxCommandEvent& event);
    // Help menu.
    void OnHelpAboutClick(wxCommandEvent& event);
    // Options, examples, help book, web site, update check and the import
    // of previous-format projects (src/app/ui/myframe_tools_help.cpp).
    void OnToolsOptionsClick(wxCommandEvent& event);
    void OnExamplesClick(wxCommandEvent& event);
    void OnHelpContentsClick(wxCommandEvent& event);
    void OnHelpSearchClick(wxCommandEvent& event);
    void OnHelpCopyrightClick(wxCommandEvent& event);
    void OnHelpWebSiteClick(wxCommandEvent& event);
    void OnHelpUpdatesMENUITEMClick(wxCommandEvent& event);
    void OnImportkiv4Click(wxCommandEvent& event);
    // Converts a previous-format project file, opens the result and shows it
    // for review; false when nothing was opened.
    bool ImportKiv4(const wxString& path);
    // The project dialog over the imported project, editing enabled.
    void ReviewImportedProject();
    // Writes `p` as a script that recreates it (`flag` false, `number` not
    // read); false when the file could not be written.
    bool Data2XMLscript(project& p, wxString path, bool flag, int number);
    // Tool bar.
    void OnSliderUpdated(wxCommandEvent& event);
    // Keypad target fields (bound when the controls are made).
    void OnSetFocusCombo(wxFocusEvent& event);
    void OnSetFocus4(wxFocusEvent& event);
    void OnSetFocusctrl6(wxFocusEvent& event);
    void OnSetFocusctrl7(wxFocusEvent& event);
    // Result views and letter grids (bound when the controls are made).
    void OnContextMenu(wxContextMenuEvent& event);
    void CopyToClipBoard(wxCommandEvent& event);
    void OnMouseA(wxMouseEvent& event);
    void OnMouse1A(wxMouseEvent& event);
    // On-screen keypad (View > KeyPad and the KeyPad tool): shows the one
    // keypad, made on first use (src/alphabet/ui).
    void OnViewKeyPadClick(wxCommandEvent& event);
    // Tools > Build Website: a line concordance first when there is none,
    // then the Website Builder (src/website/ui).
    void OnMakewebsiteClick(wxCommandEvent& event);

    // ---- keywords, keys table, references, text view and log
    // (View and Tools commands; src/app/ui/view_tools_commands.cpp)
    void OnViewKeyWordsClick(wxCommandEvent& event);
    void OnViewtextClick(wxCommandEvent& event);
    void OnViewlogClick(wxCommandEvent& event);
    void OnToolsStoplistClick(wxCommandEvent& event);
    void OnToolsImportClick(wxCommandEvent& event);
    void OnToolsExportClick(wxCommandEvent& event);
    void OnToolsClearClick(wxCommandEvent& event);
    // The top bar's KeyWords and Filtered References buttons, the
    // Concordance page's keys table button.
    void OnButton8Click(wxCommandEvent& event);
    void OnButton20Click(wxCommandEvent& event);
    void OnBitmapbuttonClick(wxCommandEvent& event);
    // The keyword summary in the top bar, with the KeyWords controls in red,
    // in `normal` or left as they are.
    void ShowKeywordSelection(const keywords::Summary& summary, const wxColour& normal);
    // The keys file with the typed key of the Concordance page.
    using MyFrameCore::ExportKeys;
    void ExportKeys(const wxString& path);
    void ShowKeysCount();
    // Whether an analysis runs now: the commands here then do nothing.
    bool AnalysisRunGoing() const;
    // The text view's reading counts as a run.
    void BeginTextViewRun();
    void EndTextViewRun();
    // The text view's fillers.
    void fillviewtext(TextViewDialog* dialog);
    void fillvocabulary(TextViewDialog* dialog);
    void fillconfig(TextViewDialog* dialog);
    void fontencodings(TextViewDialog* dialog);
    // What the program logs is also kept in m_logText (its last lines).
    void InstallLogCollector();
    void RemoveLogCollector();
    void AppendToLog(const wxString& text);
    wxLog* m_logCollector = nullptr;
    // Tells the user in a message box that a file of the installation is
    // missing or damaged (`fault` names it; nothing when empty), and writes
    // it to the log the first time.
    void TellInstallationFault(const wxString& fault);
    std::set<wxString> m_loggedFaults;
    // True when the help book can be shown; else says why.
    bool HelpBookReady();

    // ---- layout at the zoom (src/app/ui/zoom_layout.cpp)
    // Sizes every control from its best size at the current fonts (created
    // pixel sizes are minimums), fits the status bar and, with `resize`,
    // gives the window the size the pages need, within the display.
    void FitLayoutToFont(bool resize = true);
    void WaitForNewFonts();
    void FitMinSizes(wxWindow* window);
    void FitFrameToPages(bool resize);
    // Scrolls the pages as little as needed to show `control` whole (a
    // run's Stop when the run begins).
    void ScrollIntoView(wxWindow* control);
    // The largest size of the window on its display (the display's work area).
    wxSize LargestFrameSize() const;
    void GrowForZoom(wxWindow* window, float newFactor);
    // The statistics texts keep the project's font at the zoom.
    void ScaleStatisticsTexts();
    ZoomLayoutState m_zoomLayout;

private:
    // Pieces of DoOnFileSave1 by page; `refused` is set for an extension
    // the page does not write.
    bool SaveConcordancePage(int page, const wxString& ext, bool forPrint, const wxString& path, float scale,
                             const WriterSettings& s, bool& refused);
    bool SaveWordListPage(const wxString& ext, const wxString& path, bool forFile, const WriterSettings& s,
                          bool& refused);
    bool SaveStatisticsPage(const wxString& ext, const wxString& path, const WriterSettings& s, bool& refused);
    bool SelectedPageHasResult(const wxString& nothingText);
    wxString WordListCountText(long listed, long total) const;

    // Pieces of CreateControls, in the order they are made.
    void CreateMenus();
    void CreateToolBarAndStatusBar();
    wxPanel* CreateTopBar(wxWindow* parent);
    wxPanel* CreateConcordancePage(wxWindow* parent);
    wxPanel* CreateWordListPage(wxWindow* parent);
    wxPanel* CreateStatisticsPage(wxWindow* parent);
    wxPanel* CreateLetterHalf(wxWindow* parent, bool letters);
    wxPanel* CreateCollocationsPage(wxWindow* parent);
    wxPanel* CreateCooccurrencePage(wxWindow* parent);
    // Run-time bindings and the KeyPad tool's final picture.
    void FinishControls();
    // Construction steps after the second stage.
    void MakeFonts();
    void SetUpLetterGrids();
    // Shows the hovered cell's characters with their code points.
    void ShowCellDetails(wxMouseEvent& event, wxGrid* grid, bool letters);

    // ---- run guard (src/commands/ui)
    bool TryBefore(wxEvent& event) override;
    // Copies the page controls the engines read into their core members.
    void CopyPageSettings();
    // The run's page widgets.
    wxButton* RunStopButton() const;
    wxStaticText* RunProgressLabel() const;
    wxGauge* RunGauge() const;
    wxStaticText* RunResultLabel() const;
    // The cell text rule of the four result views.
    void TakeClickedCellText(wxHtmlCellEvent& event);
    // Line and KWIC share one run; `kwic` chooses the engine.
    bool RunConcordance(bool kwic);
    void SearchKeys(bool kwic, const wxString& group, const wxString& mode, const wxArrayString& keys,
                    const wxArrayLong& numbers, bool list, int& hits);
    // The enabling of the typed-key mode.
    void EnableTypedKeyControls();
    RunStack m_runs;
    std::set<const wxMenu*> m_openMenus;
    // Progress within an item: between the engine's steps (one item each),
    // the gauge and the "File n/N  p%" text follow the share of the item read.
    void ShowProgressWithinItem();
    static constexpr int kProgressSteps = 100;  // gauge steps per engine step
    RunProgress m_runProgress;
    void StartRunShare(int range);
    wxString WithRunShare(const wxString& text);
    // The controls whose enabling follows the program's state, and whether
    // an event belongs to a command that is off now.
    std::vector<std::pair<Command, wxWindow*>> CommandWindows();
    bool CommandIsOff(const wxEvent& event);
    bool m_projectLoaded = false;
};
