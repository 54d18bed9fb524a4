#pragma once
// A main-window core with a recording host and a small project of text
// items in a scratch folder, compiled with the Roman alphabet, for driving
// the concordance engines as the page drivers do.

#include "app/myframe_core.h"
#include "support/recording_host.h"

#include <string>
#include <vector>

class wxXmlDocument;

namespace conctest {

struct Rules {
    wxString begin = "<", end = ">";
    wxString begincomment, endcomment;
    wxString eol, join, endhyphen;
};

struct Symbol {
    wxString text;
    long type;
    wxString reference;
};

class Harness {
public:
    Harness();

    // A project whose items are these texts (written as UTF-8 files), with
    // the Roman alphabet (or the one given) and the rules.
    void Project(const std::vector<std::string>& texts, const Rules& rules = Rules());
    void Alphabet(const wxString& capitals, const wxString& smalls, const wxString& codes);
    // Adds an item that does not exist.
    void AddMissingItem(const wxString& name);

    // The stream's symbols from the start to the final end (stops after
    // `limit` symbols), with each symbol's line reference.
    std::vector<Symbol> StreamSymbols(size_t limit = 100000);

    // The driver's set-up, then one builder call with the typed keys split
    // into words (numbered 0, 1, ...). Returns the document as text.
    wxString Line(const wxString& group, const wxString& mode, const wxString& keyText, bool index = false);
    wxString Kwic(const wxString& group, const wxString& mode, const wxString& keyText, bool index = false);
    wxString Cooccurrence(const wxString& first, int gap, const wxString& second, bool equals);
    // The driver's common set-up before a builder call.
    void SetUpRun();
    wxArrayString SplitKeys(const wxString& text);

    Kiv5AppCore app;
    RecordingHost host;
    MyFrameCore frame;
    wxString dir;
    int count = 0;
    Rules rules;
    wxString capitals, smalls, codes;
};

// A result document as one line of text: elements with their attributes and
// the text nodes as stored.
wxString DocumentText(const wxXmlDocument* doc);

// Text as UTF-8, for readable test failures.
inline std::string U(const wxString& s)
{
    return s.utf8_string();
}

// The citation reference of a line under the layout "L".
inline wxString R(int line)
{
    return wxString::Format("<theRef><r><s>L</s><v>%d</v></r></theRef>", line);
}

}  // namespace conctest
