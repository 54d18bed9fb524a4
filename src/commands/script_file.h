#pragma once
// Reading a script file (root "kvx"): the file becomes a list of commands,
// each with its name, text, attributes, line number and child elements.
// Nothing of the file is acted upon here.

#include <wx/string.h>

#include <string>
#include <utility>
#include <vector>

struct ScriptNode {
    wxString name;   // element name; "comment" for a comment, "text" for text
    wxString text;   // the element's text content (a comment's own text)
    std::vector<std::pair<wxString, wxString>> attributes;
    int line = 0;    // line of the start tag in the file (1 for the first)
    std::vector<ScriptNode> children;  // child elements, in document order

    bool HasAttribute(const wxString& key) const;
    // The attribute's value, or `fallback` when the element has none.
    wxString Attribute(const wxString& key, const wxString& fallback = wxString()) const;
};

// Elements nested deeper than this below the root are refused: no command
// has more than two levels of children.
constexpr int kScriptMaxDepth = 64;

// Reads the script at `path` into `commands` (the root's children). On any
// failure `commands` is left empty and `error` holds one message naming the
// file: missing, unreadable or empty file, XML error (with its line and the
// parser's reason), elements nested too deeply, or a root other than "kvx".
bool ReadScriptFile(const wxString& path, std::vector<ScriptNode>& commands, wxString& error);

// The same for a script held in memory; `name` is the file name used in
// messages.
bool ParseScript(const std::string& bytes, const wxString& name, std::vector<ScriptNode>& commands, wxString& error);
