// What a result view shows of a large result: the first citations, entries
// whole while they fit, a citation never cut from its line or contexts.

#include "output/view_excerpt.h"

#include <gtest/gtest.h>
#include <wx/sstream.h>
#include <wx/xml/xml.h>

#include <memory>
#include <string>

namespace {

// Reports malformed XML as a test failure but still returns the document, so the calling test goes
// on to its own checks.
std::unique_ptr<wxXmlDocument> Parse(const char* xml)
{
    auto doc = std::make_unique<wxXmlDocument>();
    wxStringInputStream in(wxString::FromUTF8(xml));
    EXPECT_TRUE(doc->Load(in));
    return doc;
}

// Turns an excerpt into a string that can be compared. A null document stands for "nothing was
// cut", since ViewExcerpt returns null when the source fits and can be shown itself; the word
// "whole" marks that case in the tables below.
wxString Text(const wxXmlDocument* doc)
{
    if (!doc)
        return "whole";
    wxStringOutputStream out;
    // Saved without indentation, so that the expected strings can be written as one run of tags.
    doc->Save(out, wxXML_NO_INDENTATION);
    wxString text = out.GetString();
    return text.AfterFirst('\n').Trim();  // without the declaration and the last line end
}

// Six citations in entries of two, three and one. Each has a reference of one character and a line
// of two, so the text of the whole document counts 18. Both tests below rely on these numbers.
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
    // Here limit is the number of citations asked for, count the number in the source, and shown
    // the expected excerpt. An entry that is cut keeps its f attribute: with limit 3 the word "b"
    // shows one line of its three and still says f="3". An entry with no citation left, such as
    // "c", is dropped altogether.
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
        // The text bound is passed at its full size, far above these short documents, so the
        // citation limit alone decides the cut.
        EXPECT_EQ(Text(ViewExcerpt(doc.get(), c.limit, kViewTextLimit).get()).utf8_string(), std::string(c.shown))
            << c.name;
    }
    // No document counts as no citations and gives no excerpt, so a caller may pass null to either
    // function.
    EXPECT_EQ(CountCitations(nullptr), 0);
    EXPECT_EQ(ViewExcerpt(nullptr, 1, 1), nullptr);
}

namespace {

// A line concordance of `citations` citations of "w", each of a reference
// "1" and a line of `length` characters.
std::unique_ptr<wxXmlDocument> LongLines(int citations, long length)
{
    // A citation made here counts length + 1 characters, the one being its reference. The sizes
    // table below divides by that sum.
    std::string xml = "<LineConcordance><word w=\"w\" f=\"" + std::to_string(citations) + "\">";
    for (int i = 0; i < citations; ++i)
        xml += "<theRef>1</theRef><line>" + std::string(static_cast<size_t>(length), 'x') + "</line>";
    return Parse((xml + "</word></LineConcordance>").c_str());
}

}  // namespace

// The view also holds a bounded amount of text: long citations are shown
// while their characters fit, the first always.
TEST(ViewExcerpt, FirstCitationsWhileTheirTextFits)
{
    // Two citations whose nodes hold markup as character data. Each shows "L1" and two characters
    // of line, 4 in all, so both together need exactly 8: a bound of 7 shows one and a bound of 8
    // the whole.
    const char* const marked =
        "<LineConcordance><word w=\"x\" f=\"2\"><theRef><![CDATA[<r><s>L</s><v>1</v></r>]]></theRef>"
        "<line><![CDATA[<B>&#x3bb;</B>&amp;]]></line><theRef><![CDATA[<r><s>L</s><v>2</v></r>]]></theRef>"
        "<line><![CDATA[<B>&#x3bb;</B>&amp;]]></line></word></LineConcordance>";
    // A citation is taken while the running sum does not pass textLimit. With kLines and a bound
    // of 14, four citations make 12 and a fifth would make 15, so four are shown; a bound of 15
    // takes the fifth. A bound of 2 is below the first citation's 3, which is shown nevertheless.
    const struct {
        const char* name;
        const char* xml;
        long limit;
        long textLimit;
        long shown;
        const char* text;
    } cases[] = {
        // Each citation of kLines holds 3 characters: its reference and its line.
        {"count bound first", kLines, 3, 1000, 3,
         "<LineConcordance><word w=\"a\" f=\"2\"><theRef>1</theRef><line>a1</line><theRef>2</theRef><line>a2</line>"
         "</word><word w=\"b\" f=\"3\"><theRef>3</theRef><line>b1</line></word></LineConcordance>"},
        {"text bound inside an entry", kLines, 100, 14, 4,
         "<LineConcordance><word w=\"a\" f=\"2\"><theRef>1</theRef><line>a1</line><theRef>2</theRef><line>a2</line>"
         "</word><word w=\"b\" f=\"3\"><theRef>3</theRef><line>b1</line><theRef>4</theRef><line>b2</line></word>"
         "</LineConcordance>"},
        {"text bound after an entry", kLines, 100, 15, 5,
         "<LineConcordance><word w=\"a\" f=\"2\"><theRef>1</theRef><line>a1</line><theRef>2</theRef><line>a2</line>"
         "</word><word w=\"b\" f=\"3\"><theRef>3</theRef><line>b1</line><theRef>4</theRef><line>b2</line>"
         "<theRef>5</theRef><line>b3</line></word></LineConcordance>"},
        {"the first citation over the bound", kLines, 100, 2, 1,
         "<LineConcordance><word w=\"a\" f=\"2\"><theRef>1</theRef><line>a1</line></word></LineConcordance>"},
        {"both bounds met exactly", kLines, 6, 18, 6, "whole"},
        // An entity is one character as shown, a tag none: "L1" and "λ&" each.
        {"shown characters", marked, 100, 7, 1,
         "<LineConcordance><word w=\"x\" f=\"2\"><theRef><![CDATA[<r><s>L</s><v>1</v></r>]]></theRef>"
         "<line><![CDATA[<B>&#x3bb;</B>&amp;]]></line></word></LineConcordance>"},
        {"shown characters fit", marked, 100, 8, 2, "whole"},
        {"collocation rows",
         "<KwicCollocationsCondensed><row><pairfreq>19</pairfreq></row><row><pairfreq>18</pairfreq></row>"
         "<row><pairfreq>17</pairfreq></row></KwicCollocationsCondensed>",
         100, 5, 2,
         "<KwicCollocationsCondensed><row><pairfreq>19</pairfreq></row><row><pairfreq>18</pairfreq></row>"
         "</KwicCollocationsCondensed>"},
    };
    for (const auto& c : cases) {
        auto doc = Parse(c.xml);
        ViewExcerptCounts counts;
        // The counts are filled in even when the result is null: the "whole" rows expect their
        // full number in counts.shown.
        const auto excerpt = ViewExcerpt(doc.get(), c.limit, c.textLimit, &counts);
        EXPECT_EQ(Text(excerpt.get()).utf8_string(), std::string(c.text)) << c.name;
        EXPECT_EQ(counts.shown, c.shown) << c.name;
        // The total is that of the source, not of the excerpt, and must agree with CountCitations
        // whichever bound made the cut.
        EXPECT_EQ(counts.total, CountCitations(doc.get())) << c.name;
    }

    // With the window's bounds: short lines are held by the count, long ones
    // by their text, and a line longer than the whole bound is shown alone.
    const struct {
        // In each row the source must hold more citations than are expected to be shown. If it
        // fitted, ViewExcerpt would return null and the assertion in the loop would fail. The
        // expected numbers are computed from the constants with integer division, so a citation
        // that fits in part is not counted.
        int citations;
        long length;
        long shown;
    } sizes[] = {
        {6000, 20, kViewCitationLimit},
        {8, 200000, kViewTextLimit / 200001},
        {3, 450000, kViewTextLimit / 450001},
        {2, kViewTextLimit + 1, 1},
    };
    for (const auto& s : sizes) {
        auto doc = LongLines(s.citations, s.length);
        ViewExcerptCounts counts;
        // The excerpt itself is dropped at the end of this statement; with texts of this size the
        // counts are what is compared.
        ASSERT_NE(ViewExcerpt(doc.get(), kViewCitationLimit, kViewTextLimit, &counts), nullptr) << s.length;
        EXPECT_EQ(counts.shown, s.shown) << s.length;
        EXPECT_EQ(counts.total, s.citations) << s.length;
    }
}

// A word list view shows its first words while they fit the text bound,
// with the list's four counts as they were (its column widths).
TEST(ViewExcerpt, FirstWordsOfAWordList)
{
    // Each word holds its text, its frequency and a space: 5 + 2 + 1.
    const char* const list = "<wordlist><maxcount>3</maxcount><maxwidth>8</maxwidth><maxfreq>12</maxfreq>"
                             "<count>3</count><w f=\"12\">alpha</w><w f=\"10\">bravo</w><w f=\"10\">&#955;&#955;&#955;"
                             "&#955;&#955;</w></wordlist>";
    // The part of the list that stays in each cut result. Its count and maxcount still say 3 when
    // fewer words follow.
    const char* const head = "<wordlist><maxcount>3</maxcount><maxwidth>8</maxwidth><maxfreq>12</maxfreq>"
                             "<count>3</count><w f=\"12\">alpha</w>";
    // At 8 a word the three need 24. A bound of 23 or 16 holds two, and 15 holds one. A bound of 1
    // still shows the first word. The Greek word counts as 5 characters, not as its 10 bytes in
    // UTF-8, or 24 would not hold the list.
    const struct {
        long textLimit;
        long shown;
        std::string text;
    } cases[] = {
        {24, 3, "whole"},
        {23, 2, std::string(head) + "<w f=\"10\">bravo</w></wordlist>"},
        {16, 2, std::string(head) + "<w f=\"10\">bravo</w></wordlist>"},
        {15, 1, std::string(head) + "</wordlist>"},
        {1, 1, std::string(head) + "</wordlist>"},
    };
    // Parsed once for the whole table, so a later row also fails if an earlier call has changed
    // the source document.
    auto doc = Parse(list);
    for (const auto& c : cases) {
        ViewExcerptCounts counts;
        const auto excerpt = WordListViewExcerpt(doc.get(), c.textLimit, &counts);
        EXPECT_EQ(Text(excerpt.get()).utf8_string(), c.text) << c.textLimit;
        EXPECT_EQ(counts.shown, c.shown) << c.textLimit;
        EXPECT_EQ(counts.total, 3) << c.textLimit;
    }
    EXPECT_EQ(WordListViewExcerpt(nullptr, 1), nullptr);
}
