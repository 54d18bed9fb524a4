// The website generator: the site tree of a concordance document, HTML5 or
// a NodeJS/React source tree, and the bodies of the text pages.

#include "app/myframe_core.h"
#include "output/doc_nodes.h"
#include "output/escapers.h"
#include "files/output_file.h"
#include "output/references.h"
#include "output/writer_settings.h"
#include "scanner/symbol_types.h"
#include "website/site_pages.h"
#include "website/site_build_hook.h"
#include "website/site_paths.h"

#include <wx/ffile.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/stdpaths.h>
#include <wx/xml/xml.h>

#include <cerrno>
#include <functional>
#include <map>
#include <memory>
#include <utility>

#include <unistd.h>

namespace {

bool IsKnownKind(const wxString& kind)
{
    return kind == "LineConcordance" || kind == "LineIndex" || kind == "KwicConcordance" || kind == "KwicIndex";
}

// Whether a site can be made of the document `root` in `technology`; false
// with the reason in `error` (none where there is no document).
bool CanBuild(const wxXmlNode* root, int technology, wxString& error)
{
    if (!root)
        return false;
    if (technology != 0 && technology != 1) {
        error = _("Website Technology is not supported");
        return false;
    }
    if (!IsKnownKind(root->GetName())) {
        error = "unknown typeofconcordance " + root->GetName();
        return false;
    }
    return true;
}

std::function<void(const wxString& relative)>& BuildHook()
{
    static std::function<void(const wxString& relative)> hook;
    return hook;
}

void At(const wxString& relative)
{
    if (BuildHook())
        BuildHook()(relative);
}

// The steps the two technologies share; the first failure is kept and
// stops the build. Everything is written through the descriptor of the
// site's folder and those of its subfolders, one each, opened as they are
// made: never by a path, so nothing goes through a link that another user
// puts in place of a folder meanwhile. `target` names the folder in
// messages.
class SiteBuild {
public:
    SiteBuild(MyFrameCore& frame, int folder, const wxString& target, wxString& error)
        : m_frame(frame), m_target(target), m_error(error)
    {
        m_folders[wxString()] = folder;
    }
    ~SiteBuild()
    {
        for (const auto& [relative, fd] : m_folders)
            if (!relative.empty())
                ::close(fd);
    }
    SiteBuild(const SiteBuild&) = delete;
    SiteBuild& operator=(const SiteBuild&) = delete;

    wxString Path(const wxString& relative) const { return m_target + "/" + relative; }

    bool Fail(const wxString& path, const wxString& reason)
    {
        m_error = CouldNotWrite(path, reason);
        return false;
    }

    // The folder and those above it within the site, each made through the
    // one above it. Made here, not by the toolkit, which would log a
    // failure under the build's own hidden name: the user hears of it once,
    // by the site's name, with the reason.
    bool MakeDir(const wxString& relative)
    {
        wxString above;
        for (const wxString& part : wxSplit(relative, '/', '\0')) {
            const wxString here = above.empty() ? part : above + "/" + part;
            if (!m_folders.count(here)) {
                int made = 0;
                const int fd = MakeFoldersAt(m_folders.at(above), part, 0777, &made);
                if (fd < 0)
                    return Fail(Path(here), wxSysErrorMsgStr(errno));
                m_folders[here] = fd;
                if (made > 0)
                    At(here);
            }
            above = here;
        }
        return true;
    }

    // The page `relative` in a folder made before, as a name the program
    // chose: a link there is replaced, never followed.
    std::unique_ptr<OutputFile> Open(const wxString& relative, bool xmlSafe = true)
    {
        At(relative);
        const wxString folder = relative.Contains("/") ? relative.BeforeLast('/') : wxString();
        auto file =
            std::make_unique<OutputFile>(m_folders.at(folder), relative.AfterLast('/'), Path(relative), xmlSafe);
        if (!file->IsOpen()) {
            Fail(Path(relative), file->FailureReason());
            return nullptr;
        }
        return file;
    }

    bool Close(OutputFile& file, const wxString& relative)
    {
        return file.Commit() || Fail(Path(relative), file.FailureReason());
    }

    // Lets the window run after a page; false once a stop was requested:
    // the build ends unfinished, so the old site stays.
    bool YieldAndGoOn()
    {
        if (!m_frame.YieldAndCheckStop())
            return true;
        m_error = _("Stopped by request");
        return false;
    }

    // One page per project item, in item order, into `folder`.
    bool WriteTextPages(const wxString& folder, bool scanned, const std::vector<wxString>& names)
    {
        const wxArrayString& items = m_frame.m_project.urllist;
        for (size_t i = 0; i < items.size(); ++i) {
            const wxString relative = folder + "/" + names[i] + ".html";
            auto page = Open(relative);
            if (!page)
                return false;
            site::WriteTextPageStart(*page);
            const int item = static_cast<int>(i);
            const bool read = scanned ? m_frame.fillviewtextOne(item, *page, m_frame.m_websiteReferenceLayout)
                                      : m_frame.WritePlainTextBody(item, *page);
            if (!read) {
                site::WriteUnreadableText(*page, items[i]);
                // Told with the build's other notes; a web address that
                // failed has been noted by its opening.
                if (!m_frame.m_kpm.OpenFailureNoted())
                    m_frame.m_kpm.Note(ReadingNotes::Kind::Unopened, items[i],
                                       _(" cannot be opened; its page says so"));
            }
            site::WriteTextPageEnd(*page);
            if (!Close(*page, relative) || !YieldAndGoOn())
                return false;
        }
        return true;
    }

    // The citation pages into `folder`, each word's option line onto `list`.
    bool WriteCitationPages(const wxXmlNode* root, const wxString& folder, const site::CitationLook& look,
                            const std::vector<wxString>& names, TextSink& list, bool jsx)
    {
        const site::CitationLink link = [&names](long file, long line) -> wxString {
            if (file < 1 || static_cast<size_t>(file) > names.size())
                return wxString();
            return "../texts/" + PercentEncode(names[file - 1]) + wxString::Format(".html#%ld", line);
        };
        int n = 0;
        for (const wxXmlNode* word = FirstElement(root); word; word = NextElement(word)) {
            if (!IsElement(word, "word"))
                continue;
            ++n;
            const wxString escaped = StringToXML(word->GetAttribute("w", "junk"));
            if (jsx)
                site::WriteIndexJsOption(list, site::JsxText(escaped));
            else
                site::WriteIndexOption(list, escaped);
            const wxString relative = folder + wxString::Format("/%d.html", n);
            auto page = Open(relative);
            if (!page)
                return false;
            site::WriteCitationPage(*page, word, look, link);
            if (!Close(*page, relative) || !YieldAndGoOn())
                return false;
        }
        return true;
    }

    bool CopyStylesheet()
    {
        const wxString source = wxStandardPaths::Get().GetResourcesDir() + "/assets/kiv5.module.scss";
        std::string bytes;
        {
            const wxLogNull quiet;  // told below, in the program's own words
            wxFFile in;
            const wxFileOffset size = in.Open(source, "rb") ? in.Length() : -1;
            if (size >= 0)
                bytes.resize(static_cast<size_t>(size));
            if (size < 0 || in.Read(bytes.data(), bytes.size()) != bytes.size()) {
                m_error = wxString::Format(_("The stylesheet %s is missing."), source);
                return false;
            }
        }
        // Copied as it is, through the same safe write as every page.
        const wxString relative = "styles/kiv5.module.scss";
        auto copy = Open(relative, false);
        if (!copy)
            return false;
        copy->WriteBytes(bytes.data(), bytes.size());
        return Close(*copy, relative);
    }

private:
    MyFrameCore& m_frame;
    wxString m_target;
    wxString& m_error;
    std::map<wxString, int> m_folders;  // by their path within the site; "" the site's own (the caller's)
};

class BusyScope {
public:
    explicit BusyScope(CoreHost& host) : m_host(host) { m_host.BeginBusy(); }
    ~BusyScope() { m_host.EndBusy(); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    CoreHost& m_host;
};

void WriteAnchor(TextSink& out, long line, const wxString& reference)
{
    wxArrayString symbols, values;
    unpacknewreferences(reference, symbols, values);
    out << wxString::Format("<a name=\"%ld\">\n", line);
    for (const wxString& v : values)
        out << v << " ";
}

}  // namespace

void SetSiteBuildHookForTests(std::function<void(const wxString& relative)> hook)
{
    BuildHook() = std::move(hook);
}

bool MyFrameCore::DoConcordanceXmlSaveHtmlWebSite(wxXmlDocument* doc, bool occFreq, const wxString& targetDirectory,
                                                  const wxString& siteTitle, int technology,
                                                  bool textFileReferences, wxString& errorText)
{
    errorText.clear();
    if (!CanBuild(DocumentRoot(doc), technology, errorText))
        return false;
    const int folder = OpenUserFolder(targetDirectory);
    if (folder < 0) {
        errorText = CouldNotWrite(targetDirectory, wxSysErrorMsgStr(errno));
        return false;
    }
    const bool built = DoConcordanceXmlSaveHtmlWebSite(doc, occFreq, folder, targetDirectory, siteTitle, technology,
                                                       textFileReferences, errorText);
    ::close(folder);
    return built;
}

bool MyFrameCore::DoConcordanceXmlSaveHtmlWebSite(wxXmlDocument* doc, bool occFreq, int folder,
                                                  const wxString& folderPath, const wxString& siteTitle, int technology,
                                                  bool textFileReferences, wxString& errorText)
{
    errorText.clear();
    const wxXmlNode* root = DocumentRoot(doc);
    if (!CanBuild(root, technology, errorText))
        return false;
    ReadingNotesScope notes(m_kpm);  // told once, the busy cursor gone
    BusyScope busy(*m_host);
    RunStopScope stop(*this);

    const WriterSettings s = MakeWriterSettings();
    site::CitationLook look;
    look.kind = root->GetName();
    look.nodejs = technology == 1;
    look.referenceWidth = (s.maxReferenceWidth + 1) * m_host->TextWidth("M", s.referencesFont);
    look.referencesFace = s.referencesFont.face;
    look.textFace = s.projectFont.face;
    look.bold = s.bold;
    look.frequencies = occFreq;
    look.citRefs = s.citRefs;
    look.refSep = s.refSep;
    const wxString title = StringToXMLwithNBSP(siteTitle);
    const std::vector<wxString> names = TextPageNames(m_project.urllist);
    SiteBuild build(*this, folder, folderPath, errorText);

    if (technology == 1) {
        if (!build.MakeDir("public/citations") || !build.MakeDir("public/texts") || !build.MakeDir("pages") ||
            !build.MakeDir("styles") || !build.CopyStylesheet() ||
            !build.WriteTextPages("public/texts", false, names))
            return false;
        auto start = build.Open("pages/index.js");
        if (!start)
            return false;
        site::WriteIndexJsStart(*start, site::JsxText(title));
        if (!build.WriteCitationPages(root, "public/citations", look, names, *start, true))
            return false;
        site::WriteIndexJsEnd(*start);
        return build.Close(*start, "pages/index.js");
    }

    if (!build.MakeDir("citations") || !build.MakeDir("texts"))
        return false;
    auto index = build.Open("index.html");
    if (!index)
        return false;
    site::WriteIndexHead(*index);
    site::WriteIndexTitleAndStyle(*index, title);
    if (!build.WriteTextPages("texts", textFileReferences, names))
        return false;
    site::WriteIndexBodyStart(*index, title);
    if (!build.WriteCitationPages(root, "citations", look, names, *index, false))
        return false;
    site::WriteIndexEnd(*index);
    return build.Close(*index, "index.html");
}

bool MyFrameCore::WritePlainTextBody(int itemIndex, TextSink& out)
{
    if (itemIndex < 0 || static_cast<size_t>(itemIndex) >= m_project.urllist.size() || !KPMload())
        return false;
    const wxString location = ResolveLocation(m_project.urllist[itemIndex]);
    const wxString encoding =
        static_cast<size_t>(itemIndex) < m_project.enc.size() ? m_project.enc[itemIndex] : wxString();
    if (m_kpm.KPMopen(location, itemIndex, encoding))
        return false;
    for (long n = 1; !m_kpm.KPMlinein(); ++n) {
        wxString line = m_kpm.CurrentLine();
        while (m_kpm.LineContinues() && !m_kpm.KPMlinein())
            line += m_kpm.CurrentLine();
        site::WritePlainTextLine(out, n, line);
    }
    m_kpm.KPMclose();
    return true;
}

bool MyFrameCore::fillviewtextOne(int itemIndex, TextSink& out, const wxString& referenceLayout)
{
    if (itemIndex < 0 || static_cast<size_t>(itemIndex) >= m_project.urllist.size())
        return false;
    // The reader's state as at the start of a scan, for this item alone.
    ResetReaderState(referenceLayout);
    m_symbolFileIndex = itemIndex;
    m_scanFileIndex = itemIndex;
    if (!KPMload())
        return false;
    const wxString location = ResolveLocation(m_project.urllist[itemIndex]);
    const wxString encoding =
        static_cast<size_t>(itemIndex) < m_project.enc.size() ? m_project.enc[itemIndex] : wxString();
    if (m_kpm.KPMopen(location, itemIndex, encoding))
        return false;
    ReadLineIntoBuffer();
    wxString reference;
    MakeReference(1, m_lineNumberSuffix, reference, m_linePassesFilters, 0, itemIndex);

    wxString text;
    long type = 0, value = 0, lineNumber = 0;
    int fileIndex = itemIndex;
    bool anchorPending = true;
    long anchoredLine = -1;
    for (;;) {
        // The end of a line already carries the next line's reference.
        const wxString lineReference = reference;
        GetSymbolConc(text, type, value, fileIndex, lineNumber, reference);
        if (type == CODE_ACTUAL_EOF || type == CODE_FINAL_EOF)
            break;
        // The mark the scanner adds before a physical line end (a separator
        // inside a comment) is not in the text; a mark written in it is.
        const bool scannersMark = m_lineEndHeld;
        if (anchorPending) {
            WriteAnchor(out, lineNumber - m_fileLineOffset + 1,
                        type == CODE_EOL || scannersMark ? lineReference : reference);
            anchorPending = false;
        } else if (lineNumber != anchoredLine) {
            // A join or an end hyphen took the line end: the line runs on,
            // with an anchor for the links to the physical line.
            out << wxString::Format("<a name=\"%ld\"/>", lineNumber - m_fileLineOffset + 1);
        }
        anchoredLine = lineNumber;
        if (type == CODE_ACTUAL_EOL) {
            out << "<br/>\n";
            anchorPending = true;
        } else if (!scannersMark) {
            out << StringToXML(text);
        }
        if (YieldAndCheckStop())
            break;  // the build ends after this page
    }
    m_kpm.KPMclose();
    return true;
}
