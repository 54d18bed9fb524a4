// What a result view shows of a large result: the first citations, entries
// whole while they fit, a citation never cut from its line or contexts.

#include "output/view_excerpt.h"

#include <gtest/gtest.h>
#include <wx/sstream.h>
#include <wx/xml/xml.h>

#include <memory>

namespace {

std::unique_ptr<wxXmlDocument> Parse(const char* xml)
{
    auto doc = std::make_unique<wxXmlDocument>();
    wxStringInputStream in(wxString::FromUTF8(xml));
    EXPECT_TRUE(doc->Load(in));
    return doc;
}

wxString Text(const wxXmlDocument* doc)
{
    if (!doc)
        return "whole";
    wxStringOutputStream out;
    doc->Save(out, wxXML_NO_INDENTATION);
    wxString text = out.GetString();
    return text.AfterFirst('\n').Trim();  // without the declaration and the last line end
}

const char* const kLines =
    "<LineConcordance>"
    "<word w=\"a\" f=\"2\"><theRef>1</theRef><line>a1</line><theRef>2</theRef><line>a2</line></word>"
    "<word w=\"b\" f=\"3\"><theRef>3</theRef><line>b1</line><theRef>4</theRef><line>b2</line>"
    "<theRef>5</theRef><line>b3</line></word>"
    "<word w=\"c\" f=\"1\"><theRef>6</theRef><line>c1</line></word>"
    "</LineConcordance>";

}  // namespace

TEST(ViewExcerpt, FirstCitationsOfEachKind)
{
    const struct {
        const char* name;
        const char* xml;
        long limit;
        long count;
        const char* shown;
    } cases[] = {
        {"fits", kLines, 6, 6, "whole"},
        {"cut inside an entry", kLines, 3, 6,
         "<LineConcordance><word w=\"a\" f=\"2\"><theRef>1</theRef><line>a1</line><theRef>2</theRef><line>a2</line>"
         "</word><word w=\"b\" f=\"3\"><theRef>3</theRef><line>b1</line></word></LineConcordance>"},
        {"cut after an entry", kLines, 5, 6,
         "<LineConcordance><word w=\"a\" f=\"2\"><theRef>1</theRef><line>a1</line><theRef>2</theRef><line>a2</line>"
         "</word><word w=\"b\" f=\"3\"><theRef>3</theRef><line>b1</line><theRef>4</theRef><line>b2</line>"
         "<theRef>5</theRef><line>b3</line></word></LineConcordance>"},
        {"contexts stay with their reference",
         "<KwicConcordance><word w=\"x\" f=\"2\"><theRef>1</theRef><leftc>l1</leftc><rightc>r1</rightc>"
         "<theRef>2</theRef><leftc>l2</leftc><rightc>r2</rightc></word></KwicConcordance>",
         1, 2,
         "<KwicConcordance><word w=\"x\" f=\"2\"><theRef>1</theRef><leftc>l1</leftc><rightc>r1</rightc></word>"
         "</KwicConcordance>"},
        {"index references",
         "<LineIndex><word w=\"x\" f=\"3\"><theRef>1</theRef><theRef>2</theRef><theRef>3</theRef></word></LineIndex>",
         2, 3, "<LineIndex><word w=\"x\" f=\"3\"><theRef>1</theRef><theRef>2</theRef></word></LineIndex>"},
        {"collocation rows",
         "<KwicCollocationsCondensed><row><pairfreq>9</pairfreq></row><row><pairfreq>8</pairfreq></row>"
         "<row><pairfreq>7</pairfreq></row></KwicCollocationsCondensed>",
         2, 3,
         "<KwicCollocationsCondensed><row><pairfreq>9</pairfreq></row><row><pairfreq>8</pairfreq></row>"
         "</KwicCollocationsCondensed>"},
        {"no citations", "<LineConcordance/>", 1, 0, "whole"},
    };
    for (const auto& c : cases) {
        auto doc = Parse(c.xml);
        EXPECT_EQ(CountCitations(doc.get()), c.count) << c.name;
        EXPECT_EQ(Text(ViewExcerpt(doc.get(), c.limit).get()).utf8_string(), std::string(c.shown)) << c.name;
    }
    EXPECT_EQ(CountCitations(nullptr), 0);
    EXPECT_EQ(ViewExcerpt(nullptr, 1), nullptr);
}
