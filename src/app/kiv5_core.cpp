/*
 * Manages the application's settings store, the options record read from it and the private folder
 * for temporary files. InitCore has to run first, because getConfig and setConfig do nothing with
 * the store until it has set one. Held options replace the stored ones in between, and the
 * destructor removes the folder before it releases the store.
 */
#include "app/kiv5_core.h"

#include <wx/confbase.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/fontmap.h>
#include <wx/stdpaths.h>

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

Kiv5AppCore::Kiv5AppCore() = default;

Kiv5AppCore::~Kiv5AppCore()
{
    RemoveTempFiles();
    CloseConfig();
}

void Kiv5AppCore::InitCore(wxConfigBase* config)
{
    m_encodingNames.clear();
    m_encodingDescriptions.clear();
    for (int value : arrayenc) {
        auto enc = static_cast<wxFontEncoding>(value);
        m_encodingNames.push_back(wxFontMapperBase::GetEncodingName(enc));
        m_encodingDescriptions.push_back(wxFontMapperBase::GetEncodingDescription(enc));
    }
    m_defaultProjectEncoding = 1;
    m_defaultProjectFaceName = "Courier New";
    m_defaultSecondEncoding = 1;
    m_defaultSecondFaceName = "Courier New";
    m_frameTitle = "Tarvelo";
    m_defaultPointSize = 10;
    if (config) {
        m_config = config;
        m_ownsConfig = false;
    } else {
        // The global store is adopted here even if it existed before: CloseConfig will delete it,
        // unlike a store passed in.
        m_config = wxConfigBase::Get(true);
        m_ownsConfig = true;
    }
    m_language = 0;
    m_followDarkMode = true;
    // The title was assigned afresh above, so a repeated call does not append the number twice.
    m_frameTitle += " 5.0";
}

void Kiv5AppCore::getConfig()
{
    if (m_optionsHeld) {
        m_options = m_heldOptions;
        m_projectsDir = m_options.projectsDir;
        return;
    }
    if (!m_config)
        return;
    ReadOptions(*m_config, m_options, DefaultProjectsDir());
    m_projectsDir = m_options.projectsDir;
}

void Kiv5AppCore::setConfig()
{
    if (m_config && !m_optionsHeld)
        WriteOptions(*m_config, m_options);
}

void Kiv5AppCore::HoldOptions(const kivCONFIG& options)
{
    m_heldOptions = options;
    m_optionsHeld = true;
    getConfig();
}

void Kiv5AppCore::ReleaseOptions()
{
    // m_options still has the held values after this; getConfig must run before the next
    // setConfig, or they would be written to the store.
    m_optionsHeld = false;
}

wxString Kiv5AppCore::DefaultProjectsDir()
{
    return wxStandardPaths::Get().GetDocumentsDir() + wxFileName::GetPathSeparator() + "KIV5Projects";
}

wxArrayString Kiv5AppCore::showConfig()
{
    // Lists one level only, at the store's current path: entries first, then groups.
    wxArrayString names;
    wxConfigBase* config = m_config ? m_config : wxConfigBase::Get(true);
    wxString name;
    long cookie = 0;
    for (bool more = config->GetFirstEntry(name, cookie); more; more = config->GetNextEntry(name, cookie))
        names.push_back(name);
    for (bool more = config->GetFirstGroup(name, cookie); more; more = config->GetNextGroup(name, cookie))
        names.push_back(name);
    return names;
}

const wxString& Kiv5AppCore::TempDir()
{
    // Only where no one else can put the folder aside (temp_folder.h), in
    // the folder that was judged so.
    if (m_tempFolder.Path().empty()) {
        wxString parentPath;
        const int parent = OpenTempParent(wxFileName::GetTempDir(), parentPath);
        // When no parent folder is accepted the path stays empty, and the next call tries again.
        if (parent >= 0) {
            m_tempFolder.MakeIn(parent, parentPath);
            ::close(parent);
        }
    }
    return m_tempFolder.Path();
}

wxString Kiv5AppCore::MakeTempName(const wxString& prefix, bool keep)
{
    const wxString& dir = TempDir();
    if (dir.empty())
        return wxString();
    // The toolkit creates the file to find a unique name, so without `keep` it has to be deleted
    // again.
    wxString path = wxFileName::CreateTempFileName(dir + "/" + prefix);
    if (!path.empty() && !keep)
        wxRemoveFile(path);
    return path;
}

wxString Kiv5AppCore::CreateTempFileWithExtension(const wxString& prefix, const wxString& extension)
{
    wxString path = MakeTempName(prefix, true);
    if (path.empty() || extension.empty())
        return path;
    wxString ext = extension.StartsWith(".") ? extension : "." + extension;
    wxFileName name(path);
    wxString target = name.GetPathWithSep() + name.GetName() + ext;
    // The unique file is renamed to carry the extension; if that fails it is removed, so no stray
    // file stays behind.
    if (!wxRenameFile(path, target, true)) {
        wxRemoveFile(path);
        return wxString();
    }
    return target;
}

void Kiv5AppCore::MakeTempPaths()
{
    m_tempPath0 = MakeTempName("0kiv", true);
    wxString* paths[] = {&m_tempPath1, &m_tempPath2, &m_tempPath3, &m_tempPath4,
                         &m_tempPath5, &m_tempPath6, &m_tempPath7, &m_tempPath8};
    for (int i = 0; i < 8; ++i) {
        wxString prefix = wxString::Format("%dkiv", i + 1);
        wxString name = MakeTempName(prefix, false);
        // Only paths 1 to 4 get the ending. An empty name is left empty, since ".htm" alone would
        // hide the failure from callers.
        if (!name.empty() && i < 4)
            name += ".htm";
        *paths[i] = name;
    }
}

void Kiv5AppCore::RemoveTempFiles()
{
    m_tempFolder.Remove();
}

void Kiv5AppCore::CloseConfig()
{
    if (!m_config)
        return;
    m_config->Flush();
    if (m_ownsConfig) {
        // The global pointer is cleared only if it still refers to this store, which would
        // otherwise dangle after the delete.
        if (wxConfigBase::Get(false) == m_config)
            wxConfigBase::Set(nullptr);
        delete m_config;
    }
    // Makes a second call return at once, as when the destructor follows an explicit CloseConfig.
    m_config = nullptr;
    m_ownsConfig = false;
}
