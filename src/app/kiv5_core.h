#pragma once
// Kiv5AppCore: the window-free half of the application object. It holds the
// options record and the configuration store, the encoding name lists, the
// default font settings and the program's temporary files.

#include "app/encodings.h"
#include "app/options.h"
#include "files/temp_folder.h"

#include <wx/arrstr.h>
#include <wx/string.h>

class wxConfigBase;

class Kiv5AppCore {
public:
    Kiv5AppCore();
    virtual ~Kiv5AppCore();
    Kiv5AppCore(const Kiv5AppCore&) = delete;
    Kiv5AppCore& operator=(const Kiv5AppCore&) = delete;

    // Construction-time settings: encoding lists, default fonts, the title,
    // and the configuration store (`config`, or the toolkit's global store,
    // created when there is none). The store is not owned when given.
    void InitCore(wxConfigBase* config = nullptr);

    // Options (configuration keys under "/options").
    void getConfig();
    void setConfig();
    static wxString DefaultProjectsDir();
    wxArrayString showConfig();

    // Encoding table lookups.
    int GetCharsetNumber(int encoding) const { return ::GetCharsetNumber(encoding); }
    int charsetnum(int index) const { return ::charsetnum(index); }
    static wxString Code2SYMB(long long code) { return ::Code2SYMB(code); }

    // Temporary files live in one private folder (mode 0700, see
    // files/temp_folder.h), made on first use and removed with everything in
    // it by RemoveTempFiles; a killed process's folder is removed by the next
    // one that makes its own. The names are
    // empty when no file can be made there; callers refuse to go on then.
    wxString CreateTempFileWithExtension(const wxString& prefix, const wxString& extension);
    // A new unique path in the folder beginning with `prefix`; the file is
    // created when `keep`, else only the name is reserved.
    wxString MakeTempName(const wxString& prefix, bool keep);
    // The nine working names "0kiv".."8kiv" (the main window's second stage).
    void MakeTempPaths();
    void RemoveTempFiles();
    const wxString& TempDir();

    // Options held in memory (a script run under the defaults): while they
    // are held every getConfig gives them and setConfig stores nothing, so
    // the store keeps the user's options whatever happens meanwhile.
    void HoldOptions(const kivCONFIG& options);
    void ReleaseOptions();
    bool OptionsHeld() const { return m_optionsHeld; }

    // Flush and release the store (the last step of the exit).
    void CloseConfig();

    wxConfigBase* m_config = nullptr;
    kivCONFIG m_options;
    wxString m_projectsDir;
    wxArrayString m_encodingNames;
    wxArrayString m_encodingDescriptions;

    int m_defaultProjectEncoding = 1;
    wxString m_defaultProjectFaceName = "Courier New";
    int m_defaultSecondEncoding = 1;
    wxString m_defaultSecondFaceName = "Courier New";
    int m_defaultPointSize = 10;
    wxString m_frameTitle = "Tarvelo";
    int m_language = 0;
    bool m_followDarkMode = true;

    wxString m_tempPath0, m_tempPath1, m_tempPath2, m_tempPath3, m_tempPath4,
        m_tempPath5, m_tempPath6, m_tempPath7, m_tempPath8;

private:
    bool m_optionsHeld = false;
    kivCONFIG m_heldOptions;
    bool m_ownsConfig = false;
    TempFolder m_tempFolder;
};
