#include "commands/script_file.h"

#include <wx/file.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/xml/xml.h>

#include <cstring>

bool ScriptNode::HasAttribute(const wxString& key) const
{
    for (const auto& [k, v] : attributes)
        if (k == key)
            return true;
    return false;
}

wxString ScriptNode::Attribute(const wxString& key, const wxString& fallback) const
{
    for (const auto& [k, v] : attributes)
        if (k == key)
            return v;
    return fallback;
}

namespace {

// Collects what the XML parser logs while it reads, instead of letting it
// reach the user's log.
class ParserLog : public wxLog {
public:
    wxString first;

protected:
    void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo&) override
    {
        if (level <= wxLOG_Warning && first.empty())
            first = msg;
    }
};

// "XML parsing error: 'mismatched tag' at line 7" gives the reason and the
// line; a message of another form is kept whole.
wxString ParserReason(const wxString& logged, const wxString& name)
{
    const int open = logged.Find('\'');
    const int close = logged.Find('\'', true);
    long line = 0;
    if (open != wxNOT_FOUND && close > open && logged.AfterLast(' ').ToLong(&line))
        return wxString::Format(_("Script %s, line %ld: %s"), name, line, logged.Mid(open + 1, close - open - 1));
    if (logged.empty())
        return wxString::Format(_("Script %s: not a readable XML file"), name);
    return wxString::Format(_("Script %s: %s"), name, logged);
}

size_t SkipPast(const std::string& s, size_t from, const char* end, int& line)
{
    const size_t at = s.find(end, from);
    const size_t stop = at == std::string::npos ? s.size() : at + std::strlen(end);
    for (size_t i = from; i < stop; ++i)
        if (s[i] == '\n')
            ++line;
    return stop;
}

ScriptNode MakeNode(const wxXmlNode* xml, int depth)
{
    ScriptNode node;
    node.name = xml->GetName();
    node.line = xml->GetLineNumber();
    if (xml->GetType() == wxXML_ELEMENT_NODE) {
        node.text = xml->GetNodeContent();
        for (const wxXmlAttribute* a = xml->GetAttributes(); a; a = a->GetNext())
            node.attributes.emplace_back(a->GetName(), a->GetValue());
        if (depth < kScriptMaxDepth)
            for (const wxXmlNode* c = xml->GetChildren(); c; c = c->GetNext())
                if (c->GetType() == wxXML_ELEMENT_NODE)
                    node.children.push_back(MakeNode(c, depth + 1));
    } else {
        node.text = xml->GetContent();
    }
    return node;
}

}  // namespace

int ScanNestingDepth(const std::string& s, int limit, int& line)
{
    int depth = 0, deepest = 0, current = 1;
    line = 0;
    size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        if (c == '\n') {
            ++current;
            ++i;
        } else if (c != '<') {
            ++i;
        } else if (s.compare(i, 4, "<!--") == 0) {
            i = SkipPast(s, i + 4, "-->", current);
        } else if (s.compare(i, 9, "<![CDATA[") == 0) {
            i = SkipPast(s, i + 9, "]]>", current);
        } else if (s.compare(i, 2, "<?") == 0) {
            i = SkipPast(s, i + 2, "?>", current);
        } else if (s.compare(i, 2, "<!") == 0) {
            i = SkipPast(s, i + 2, ">", current);
        } else if (s.compare(i, 2, "</") == 0) {
            if (depth > 0)
                --depth;
            i = SkipPast(s, i + 2, ">", current);
        } else {
            // A start tag: find its end outside quoted values.
            char quote = 0;
            size_t j = i + 1;
            for (; j < s.size(); ++j) {
                if (s[j] == '\n')
                    ++current;
                if (quote) {
                    if (s[j] == quote)
                        quote = 0;
                } else if (s[j] == '"' || s[j] == '\'') {
                    quote = s[j];
                } else if (s[j] == '>') {
                    break;
                }
            }
            const bool empty = j < s.size() && s[j - 1] == '/';
            if (!empty && ++depth > deepest) {
                deepest = depth;
                if (deepest > limit && line == 0)
                    line = current;
            }
            i = j + 1;
        }
    }
    return deepest;
}

bool ParseScript(const std::string& bytes, const wxString& name, std::vector<ScriptNode>& commands,
                 wxString& error)
{
    commands.clear();
    error.clear();
    if (bytes.empty()) {
        error = wxString::Format(_("Script %s is empty"), name);
        return false;
    }
    // The toolkit builds and frees its tree recursively: refuse absurd
    // nesting before it is parsed.
    int deepLine = 0;
    if (ScanNestingDepth(bytes, kScriptMaxDepth + 1, deepLine) > kScriptMaxDepth + 1) {
        error = wxString::Format(_("Script %s, line %d: elements nested too deeply"), name, deepLine);
        return false;
    }
    wxXmlDocument doc;
    {
        ParserLog capture;
        wxLog* previous = wxLog::SetActiveTarget(&capture);
        const bool wasLogging = wxLog::EnableLogging(true);
        wxMemoryInputStream stream(bytes.data(), bytes.size());
        const bool loaded = doc.Load(stream, "UTF-8");
        wxLog::EnableLogging(wasLogging);
        wxLog::SetActiveTarget(previous);
        if (!loaded || !doc.GetRoot()) {
            error = ParserReason(capture.first, name);
            return false;
        }
    }
    const wxXmlNode* root = doc.GetRoot();
    if (root->GetName() != "kvx") {
        error = wxString::Format(_("Script %s is not a script: its root element is \"%s\", not \"kvx\""), name,
                                 root->GetName());
        return false;
    }
    for (const wxXmlNode* child = root->GetChildren(); child; child = child->GetNext())
        commands.push_back(MakeNode(child, 1));
    return true;
}

bool ReadScriptFile(const wxString& path, std::vector<ScriptNode>& commands, wxString& error)
{
    commands.clear();
    const wxString name = wxFileName(path).GetFullName();
    if (path.empty() || !wxFileName::FileExists(path)) {
        error = wxString::Format(_("Script %s not found"), path.empty() ? wxString("\"\"") : name);
        return false;
    }
    std::string bytes;
    wxFileOffset length = -1;
    {
        wxLogNull quiet;
        wxFile file;
        if (file.Open(path) && (length = file.Length()) >= 0) {
            bytes.resize(static_cast<size_t>(length));
            if (length > 0 && file.Read(bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
                length = -1;
        }
    }
    if (length < 0) {
        error = wxString::Format(_("Script %s cannot be read"), name);
        return false;
    }
    return ParseScript(bytes, name, commands, error);
}
