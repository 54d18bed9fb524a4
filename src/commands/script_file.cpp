#include "commands/script_file.h"

#include "files/xml_load.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/xml/xml.h>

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

bool ParseScript(const std::string& bytes, const wxString& name, std::vector<ScriptNode>& commands,
                 wxString& error)
{
    commands.clear();
    error.clear();
    if (bytes.empty()) {
        error = wxString::Format(_("Script %s is empty"), name);
        return false;
    }
    wxXmlDocument doc;
    {
        ParserLog capture;
        wxLog* previous = wxLog::SetActiveTarget(&capture);
        const bool wasLogging = wxLog::EnableLogging(true);
        int deepLine = 0;
        const XmlLoad loaded = LoadXmlDocument(bytes, kScriptMaxDepth + 1, wxXMLDOC_NONE, doc, deepLine);
        wxLog::EnableLogging(wasLogging);
        wxLog::SetActiveTarget(previous);
        if (loaded == XmlLoad::TooDeep) {
            error = wxString::Format(_("Script %s, line %d: elements nested too deeply"), name, deepLine);
            return false;
        }
        if (loaded != XmlLoad::Loaded || !doc.GetRoot()) {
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
    if (!ReadWholeFile(path, bytes)) {
        error = wxString::Format(_("Script %s cannot be read"), name);
        return false;
    }
    return ParseScript(bytes, name, commands, error);
}
