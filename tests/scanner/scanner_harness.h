#pragma once
// A main-window core with a recording host, and helpers to compile an
// alphabet and read texts through the scanner.

#include "app/myframe_core.h"
#include "support/recording_host.h"

#include <ostream>
#include <vector>

namespace scantest {

struct Sym {
    wxString text;
    long type;
    long value;
    bool operator==(const Sym& o) const { return text == o.text && type == o.type && value == o.value; }
};

inline std::ostream& operator<<(std::ostream& out, const Sym& s)
{
    return out << "{\"" << s.text.utf8_str() << "\", " << s.type << ", " << s.value << "}";
}

// The scanning rules of a project: empty texts add no symbol.
struct Rules {
    wxString begin, end;                // reference start and end
    wxString begincomment, endcomment;  // comment start and end
    wxString eol, join, endhyphen;
    bool capitalsMerged = false;
};

// References < >, comments (( )), end of line /, join +, end hyphen -.
Rules FullRules();

struct Word {
    wxString text;
    wxString key;
};

class Harness {
public:
    Harness() : frame(app, host) {}

    // Sets the project's alphabet and rules and compiles them.
    bool Compile(const wxString& capitals, const wxString& smalls, const wxString& codes,
                 const Rules& rules = Rules());
    // The symbols of one line given as string input, up to the line end.
    std::vector<Sym> CutLine(const wxString& line);
    // The lines of a location as the machine reads them.
    std::vector<wxString> ReadLines(const wxString& location, const wxString& encoding = "UTF8");
    // Every word of a location (kivGetWord until the end of the input); the
    // last type met is left in `endType`.
    std::vector<Word> ReadWords(const wxString& location, bool count = false, long* endType = nullptr,
                                const wxString& encoding = "UTF8");
    // The texts only.
    std::vector<wxString> WordTexts(const wxString& location, bool count = false);

    Kiv5AppCore app;
    RecordingHost host;
    MyFrameCore frame;
};

// Writes bytes to a new file in a scratch folder and returns its path.
wxString WriteTemp(const wxString& name, const std::string& bytes);

}  // namespace scantest
