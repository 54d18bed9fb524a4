// The project dialog's input locations: folder browsing, adding files and
// web addresses, the encoding of each new file, removing and reordering.

#include "projectdialogs/ui/kiv_project_dialog.h"

#include "app/ui/message_box.h"
#include "projectdialogs/ui/encoding_dialog.h"
#include "projectdialogs/web_address.h"

#include <wx/dataobj.h>
#include <wx/dirctrl.h>
#include <wx/dnd.h>
#include <wx/filepicker.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/textdlg.h>
#include <wx/wupdlock.h>

#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#ifdef __WXGTK__
#include <dlfcn.h>
#endif

namespace {

using Rows = std::vector<std::pair<wxString, wxString>>;  // each row's name and encoding

// Both columns as wide as their texts, the last one on to the list's edge,
// so the header shows no part of a column beyond it. The list lays out and
// repaints its header for new widths only in a later pass of its own; until
// then its header shows the old columns over the new rows. Done at once.
void FitColumns(wxListView* list)
{
    list->SetColumnWidth(0, wxLIST_AUTOSIZE_USEHEADER);
    list->SetColumnWidth(1, wxLIST_AUTOSIZE_USEHEADER);
    const int rest = list->GetClientSize().x - list->GetColumnWidth(0);
    if (rest > list->GetColumnWidth(1))
        list->SetColumnWidth(1, rest);
    list->Update();
}

void AppendRow(wxListView* list, const wxString& name, const wxString& encoding)
{
    const long row = list->GetItemCount();
    list->InsertItem(row, name);
    list->SetItem(row, 1, encoding);
    list->SetItemData(row, row);
}

// The rows appended in one step: the list repaints once, after the last.
void AppendRows(wxListView* list, const Rows& rows)
{
    wxWindowUpdateLocker frozen(list);
    for (const auto& row : rows)
        AppendRow(list, row.first, row.second);
}

// Selects or deselects every row of a list box that selects several. The
// toolkit's selection of one row looks at every row (the list remembers
// its selection), so a row at a time takes a time that grows with the
// square of the rows; GTK's list selects them all in one call, reached by
// name as the program is not built against its headers (elsewhere a row at
// a time). The list ends scrolled to its last row, as a row at a time left it.
void SelectEveryRow(wxListBox* list, bool select)
{
    const unsigned count = list->GetCount();
    if (count == 0)
        return;
    if (!select) {
        list->SetSelection(wxNOT_FOUND);  // one call: no row selected
    } else {
        bool done = false;
#ifdef __WXGTK__
        using SelectionOf = void* (*)(void* treeView);
        using SelectAll = void (*)(void* selection);
        static const auto selectionOf =
            reinterpret_cast<SelectionOf>(dlsym(RTLD_DEFAULT, "gtk_tree_view_get_selection"));
        static const auto selectAll = reinterpret_cast<SelectAll>(dlsym(RTLD_DEFAULT, "gtk_tree_selection_select_all"));
        void* selection = nullptr;
        if (selectionOf && selectAll && list->m_treeview)
            selection = selectionOf(list->m_treeview);
        if (selection) {
            list->GTKDisableEvents();  // as the toolkit's own selection: no selection event
            selectAll(selection);
            list->GTKEnableEvents();
            done = true;
        }
#endif
        for (unsigned i = 0; !done && i < count; ++i)
            list->SetSelection(static_cast<int>(i), true);
    }
    list->EnsureVisible(static_cast<int>(count - 1));
}

}  // namespace

// ---------------------------------------------------------------- rows

void KivProjectDialog::FitFilesColumns()
{
    ++m_filesListPasses.columnFits;
    FitColumns(m_filesList);
}

void KivProjectDialog::filesencAppendToList(wxString name, wxString encoding)
{
    filesencAppendAll(wxArrayString(1, &name), wxArrayString(1, &encoding));
}

void KivProjectDialog::filesencAppendAll(const wxArrayString& names, const wxArrayString& encodings)
{
    // Whatever the number of names: one look at the listed rows, one step
    // that appends the new ones, one fit of the columns.
    ++m_filesListPasses.listedSets;
    std::unordered_set<std::wstring> listed;
    const long before = m_filesList->GetItemCount();
    for (long row = 0; row < before; ++row)
        listed.insert(m_filesList->GetItemText(row, 0).ToStdWstring());
    Rows added;
    for (size_t i = 0; i < names.size(); ++i) {
        if (!listed.insert(names[i].ToStdWstring()).second)
            continue;
        const wxString given = i < encodings.size() ? encodings[i] : wxString();
        added.emplace_back(names[i], given.empty() ? ChooseEncodeing(names[i]) : given);
    }
    if (added.empty())
        return;
    AppendRows(m_filesList, added);
    FitFilesColumns();
}

wxString KivProjectDialog::ChooseEncodeing(wxString path)
{
    const wxString marked = FileBomEncoding(path);
    if (!marked.empty())
        return marked;
    if (!m_defaultEncoding.empty())
        return m_defaultEncoding;
    EncodingDialog dialog(this, wxID_ANY, _("Select Encoding"), wxDefaultPosition, wxSize(500, 500),
                          wxCAPTION | wxTAB_TRAVERSAL | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER);
    dialog.ImportFile(path);
    dialog.ShowModal();
    const wxString chosen = dialog.m_chosenEncoding.empty() ? wxString("UTF8") : dialog.m_chosenEncoding;
    if (dialog.RepeatForAll())
        m_defaultEncoding = chosen;
    return chosen;
}

void KivProjectDialog::filesencDisplay(wxArrayString names, wxArrayString encodings)
{
    m_filesList->DeleteAllItems();
    Rows rows;
    for (size_t i = 0; i < names.size(); ++i)
        rows.emplace_back(names[i], i < encodings.size() ? encodings[i] : wxString());
    AppendRows(m_filesList, rows);
    FitFilesColumns();
}

void KivProjectDialog::OnSpdListbox2ItemActivated(wxListEvent& event)
{
    const long row = event.GetIndex();
    m_filesList->DeleteItem(row);
    for (long r = row; r < m_filesList->GetItemCount(); ++r)
        m_filesList->SetItemData(r, r);
}

void KivProjectDialog::OnSpdClearbuttonClick(wxCommandEvent& /*event*/)
{
    m_filesList->DeleteAllItems();
}

// ---------------------------------------------------------------- folders

void KivProjectDialog::TextChange(wxString folder)
{
    bool exists = false;
    const wxArrayString names = TextFilesInFolder(WithTrailingSlash(folder), exists);
    if (!exists)
        return;
    m_dirFilesList->Clear();
    if (!names.empty())
        m_dirFilesList->Append(names);
}

wxString KivProjectDialog::SelectedFolder() const
{
    return WithTrailingSlash(m_dirTree->GetPath());
}

void KivProjectDialog::OnSpdDirpickerctrlDirPickerChanged(wxFileDirPickerEvent& event)
{
    if (m_dirTree)
        m_dirTree->SetPath(event.GetPath());
}

void KivProjectDialog::OnGenericdirctrlSelChanged(wxTreeEvent& /*event*/)
{
    if (!m_dirTree || !m_dirFilesList)
        return;  // while the tree is being made
    const wxString folder = m_dirTree->GetPath();
    m_dirTree->ExpandPath(folder);
    TextChange(folder);
}

void KivProjectDialog::OnButton3aClick(wxCommandEvent& /*event*/)
{
    SelectEveryRow(m_dirFilesList, true);
}

void KivProjectDialog::OnButton4aClick(wxCommandEvent& /*event*/)
{
    SelectEveryRow(m_dirFilesList, false);
}

void KivProjectDialog::OnListboxDoubleClicked(wxCommandEvent& event)
{
    filesencAppendToList(SelectedFolder() + event.GetString(), wxEmptyString);
}

void KivProjectDialog::OnButton16Click(wxCommandEvent& /*event*/)
{
    wxArrayInt rows;
    m_dirFilesList->GetSelections(rows);
    if (rows.empty()) {
        ShowMessageBox("none selected", "Message", wxOK);
        return;
    }
    std::sort(rows.begin(), rows.end());
    AddFolderFiles(rows);
}

void KivProjectDialog::AddFolderFiles(const wxArrayInt& rows)
{
    const wxString folder = SelectedFolder();
    wxArrayString names;
    for (int row : rows)
        names.push_back(folder + m_dirFilesList->GetString(row));
    filesencAppendAll(names, wxArrayString());
}

// ---------------------------------------------------------------- web addresses

void KivProjectDialog::OnSpdUrlButtonClick(wxCommandEvent& /*event*/)
{
    const wxString text = wxGetTextFromUser("URL", "Input Text", wxEmptyString, nullptr);
    if (text.empty())
        return;
    wxString error;
    if (!CheckWebAddress(text, error)) {
        ShowMessageBox("error in URL " + error, "Message", wxOK);
        return;
    }
    filesencAppendToList(text, "UTF8");
}

// ---------------------------------------------------------------- reordering

void KivProjectDialog::OnSpdListbox2BeginDrag(wxListEvent& event)
{
    wxTextDataObject data(wxString::Format("%ld", event.GetIndex()));
    wxDropSource source(data, m_filesList);
    source.DoDragDrop(wxDrag_CopyOnly);
}

bool DnDText::OnDropText(wxCoord x, wxCoord y, const wxString& text)
{
    long dragged = -1;
    const int count = m_list->GetItemCount();
    if (!text.ToLong(&dragged) || dragged < 0 || dragged >= count)
        return true;
    int flags = 0;
    const long drop = m_list->HitTest(wxPoint(x, y), flags);
    const std::vector<int> order = ReorderedRows(count, static_cast<int>(dragged), static_cast<int>(drop));
    if (order.empty())
        return true;
    Rows rows;
    for (int row : order)
        rows.emplace_back(m_list->GetItemText(row, 0), m_list->GetItemText(row, 1));
    m_list->DeleteAllItems();
    AppendRows(m_list, rows);
    FitColumns(m_list);
    return true;
}
