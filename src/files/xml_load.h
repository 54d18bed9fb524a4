#pragma once
// Reading an XML file a user gives (a project, an alphabet file, a script,
// a previous-format project) into the toolkit's tree. The toolkit builds its
// tree element by element but frees it recursively, one call per level: a
// file nested a million deep ends the program when the tree goes. Every such
// file is loaded here, where its nesting is measured before the tree is made.

#include <wx/string.h>

#include <string>

class wxXmlDocument;

// Elements nested deeper than this (the root counts 1) are refused in a
// data file: the program's own files nest a few levels, and the tree frees
// this many levels in a small part of any thread's stack.
constexpr int kXmlFileMaxDepth = 1000;

// The deepest element nesting of an XML text (the root counts 1), found by a
// lexical scan that skips comments, CDATA sections, processing instructions,
// declarations (with their quoted literals and a document type's internal
// subset) and quoted attribute values. `line` gets the line where the depth
// first went past `limit` (0 when it never did). A text in UTF-16 is
// measured as the parser reads it.
int ScanNestingDepth(const std::string& bytes, int limit, int& line);

enum class XmlLoad {
    Loaded,
    TooDeep,    // nested deeper than the limit: no tree was made
    NotLoaded,  // the parser refused the text (it logs why)
};

// Loads `bytes` into `doc` (`flags` as wxXmlDocument::Load takes them),
// unless its elements nest deeper than `maxDepth`; `deepLine` gets the line
// where they went past it.
XmlLoad LoadXmlDocument(const std::string& bytes, int maxDepth, int flags, wxXmlDocument& doc, int& deepLine);

// The whole file at `path` in `bytes`; false when it cannot be opened or
// read to its end.
bool ReadWholeFile(const wxString& path, std::string& bytes);
