/*
 * Turns a script's XML into a list of ScriptNode values that no longer depend on the XML document.
 * ReadScriptFile checks the path, reads the bytes and hands them to ParseScript, which loads the
 * document, checks its root and has MakeNode copy each child. Both clear `commands` before
 * anything can fail, so a failed read leaves no commands of an earlier script behind.
 */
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

ScriptNode MakeNode(const wxXmlNode* xml, int depth)
{
    ScriptNode node;
    node.name = xml->GetName();
    node.line = xml->GetLineNumber();
    if (xml->GetType() == wxXML_ELEMENT_NODE) {
        // GetNodeContent gives the first text or CDATA child alone, so text that follows a child
        // element is left out.
        node.text = xml->GetNodeContent();
        for (const wxXmlAttribute* a = xml->GetAttributes(); a; a = a->GetNext())
            node.attributes.emplace_back(a->GetName(), a->GetValue());
        // Below a command only elements are kept; comments and loose text among them are skipped.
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
    XmlLoadFailure failed;
    XmlLoad loaded;
    {
        // Logging is off only until this block closes, so later messages reach the log again.
        wxLogNull quiet;  // the reason goes in the script's own message
        loaded = LoadXmlDocument(bytes, kScriptMaxDepth + 1, wxXMLDOC_NONE, doc, failed);
    }
    if (loaded == XmlLoad::TooDeep) {
        error = wxString::Format(_("Script %s, line %d: elements nested too deeply"), name, failed.line);
        return false;
    }
    if (loaded != XmlLoad::Loaded || !doc.GetRoot()) {
        error = wxString::Format(_("Script %s, line %d: %s"), name, failed.line, failed.reason);
        return false;
    }
    const wxXmlNode* root = doc.GetRoot();
    if (root->GetName() != "kvx") {
        error = wxString::Format(_("Script %s is not a script: its root element is \"%s\", not \"kvx\""), name,
                                 root->GetName());
        return false;
    }
    // Nodes of every kind directly under the root are taken, comments and text included, so
    // whoever runs the list must tell them apart by name.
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
    const auto read = [&] {
        std::string bytes;
        if (!ReadWholeFile(path, bytes)) {
            error = wxString::Format(_("Script %s cannot be read"), name);
            return false;
        }
        return ParseScript(bytes, name, commands, error);
    };
    return ReadWithinMemory(read, [&] {
        // clear() would keep the vector's storage; the swap gives it back before the message is
        // built.
        std::vector<ScriptNode>().swap(commands);
        error = wxString::Format(_("Script %s: %s"), name, FileTooLargeToRead());
        return false;
    });
}
