// A cited line of another script is written as references from end to end,
// however long it is, with its keys marked.

#include "concordance_harness.h"

#include "output/escapers.h"

#include <gtest/gtest.h>

namespace {

using conctest::Harness;
using conctest::R;
using conctest::U;

TEST(LineCitationText, ALongLineOfAnotherScriptIsWrittenWhole)
{
    Harness h;
    h.frame.m_referenceCodes = "L";
    h.Alphabet(wxString::FromUTF8("ΑΒΓΔ"), wxString::FromUTF8("αβγδ"), "1111");
    const wxString words[] = {wxString::FromUTF8("αβ"), wxString::FromUTF8("Γδ"), wxString::FromUTF8("δα&")};
    const wxString key = wxString::FromUTF8("βγ");
    for (bool bold : {true, false}) {
        wxString line, cited;
        for (int i = 0; i < 600; ++i) {
            const bool hit = i == 300 || i == 599;
            const wxString word = hit ? wxString::FromUTF8("ΒΓ") : words[i % 3];
            line += (i ? " " : "") + word;
            const wxString escaped = StringToXMLwithSpace(word);
            cited += (i ? " " : "") + (hit && bold ? "<B>" + escaped + "</B>" : escaped);
        }
        h.Project({U(line) + "\n"});
        h.app.m_options.bold = bold;
        EXPECT_EQ(U(h.Line("Keys", "word", key)),
                  U("<LineConcordance><word f=\"0\" w=\"" + key + "\">" + R(1) + "<line>" + cited
                    + "</line></word></LineConcordance>"))
            << (bold ? "bold" : "plain");
    }
}

}  // namespace
