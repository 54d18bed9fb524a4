// The line numbers a citation is quoted with: "#", "=", ";" and "$" name
// the physical line the hit stands on, L counts logical lines. End-of-line
// marks written inside a line, comments over line ends, joins and end
// hyphens each move one and not the other.

#include "concordance_harness.h"

#include <gtest/gtest.h>
#include <wx/regex.h>

#include <string>
#include <vector>

namespace {

using conctest::Harness;
using conctest::Rules;
using conctest::U;

// The values of each citation's reference, blanks dropped, one string per
// citation ("1,1,2" for three values), in document order.
std::vector<std::string> CitedReferences(const wxString& doc)
{
    std::vector<std::string> cited;
    wxRegEx ref("<theRef>(.*?)</theRef>", wxRE_ADVANCED);
    wxRegEx value("<v>([^<]*)</v>", wxRE_ADVANCED);
    wxString rest = doc;
    while (ref.Matches(rest)) {
        wxString refs = ref.GetMatch(rest, 1), values;
        while (value.Matches(refs)) {
            wxString v = value.GetMatch(refs, 1);
            v.Replace("&nbsp;", "");
            values << (values.empty() ? "" : ",") << v;
            size_t start = 0, length = 0;
            value.GetMatch(&start, &length);
            refs = refs.Mid(start + length);
        }
        cited.push_back(U(values));
        size_t start = 0, length = 0;
        ref.GetMatch(&start, &length);
        rest = rest.Mid(start + length);
    }
    return cited;
}

struct Case {
    const char* name;
    std::string text;
    Rules rules;
    wxString layout;
    wxString keys;  // one citation each, in alphabetical order
    std::vector<std::string> expected;
};

// "/" is every new project's end-of-line mark.
Rules WithMark()
{
    Rules r;
    r.eol = "/";
    return r;
}

Rules WithComments()
{
    Rules r = WithMark();
    r.begincomment = "((";
    r.endcomment = "))";
    return r;
}

Rules WithJoinAndHyphen()
{
    Rules r = WithMark();
    r.join = "+";
    r.endhyphen = "=";
    return r;
}

// The end hyphen "-", before the mark "/" or alone.
Rules WithEndHyphen()
{
    Rules r = WithMark();
    r.endhyphen = "-";
    return r;
}

TEST(LineNumbers, EachCitationNamesThePhysicalLineItStandsOn)
{
    const Case cases[] = {
        // "and/or" ends a logical line inside the first physical one.
        {"mark inside the first line",
         "He said and/or cat\nline two\nthird cat line\n",
         WithMark(),
         "~#;L",
         "cat",
         {"1,1,1,2", "1,3,3,4"}},
        {"marks inside later lines",
         "a/b/c\nd\ne/f\ng\n",
         WithMark(),
         "#L",
         "a b c d e f g",
         {"1,1", "1,2", "1,3", "2,4", "3,5", "3,6", "4,7"}},
        {"marks on a line without a hit", "x/y/z\ncat\n", WithMark(), "#L", "cat", {"2,4"}},
        {"file-wide counts", "x/a\ny/b\n", WithMark(), "=$", "a b", {"1,1", "2,2"}},
        // The line after a comment that ends a line is a new line, for L too.
        {"line end inside a comment", "x ((b\nc)) d\ne f\n", WithComments(), "#L", "d e x", {"2,2", "3,3", "1,1"}},
        {"comment over three lines", "a ((b\nc\nd)) e\nf\n", WithComments(), "#L", "a e f", {"1,1", "3,3", "4,4"}},
        // A join continues the logical line on the next physical one.
        {"join",
         "a join+ skipped\nthe fine\nlast\n",
         WithJoinAndHyphen(),
         "#L",
         "a fine last the",
         {"1,1", "2,1", "3,2", "2,1"}},
        // The joined line ends where the empty line after the join ends.
        {"join onto an empty line", "a+\n\nlast\n", WithJoinAndHyphen(), "#L", "a last", {"1,1", "3,2"}},
        {"end hyphen", "bro=\nken word\nlast\n", WithJoinAndHyphen(), "#L", "broken last word", {"1,1", "3,3", "2,2"}},
        // A mark between the end hyphen and the line end goes with them: the
        // word runs on, and "/" counts no mark there.
        {"end hyphen before a mark",
         "the exam-/\nple word\nnext\n",
         WithEndHyphen(),
         "#L/",
         "example next the word",
         {"1,1,1", "3,3,2", "1,1,1", "2,2,1"}},
        {"marks counted", "a/b-/\nc d/\ne\n", WithEndHyphen(), "#L/", "a bc d e", {"1,1,1", "1,2,2", "2,3,2", "3,4,4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        h.Project({c.text}, c.rules);
        h.frame.m_referenceCodes = c.layout;
        const wxString line = h.Line("Keys", "word", c.keys);
        EXPECT_EQ(CitedReferences(line), c.expected) << U(line);
        const wxString kwic = h.Kwic("Keys", "word", c.keys);
        EXPECT_EQ(CitedReferences(kwic), c.expected) << U(kwic);
    }
}

}  // namespace
