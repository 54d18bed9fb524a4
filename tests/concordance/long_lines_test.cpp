// A line longer than the scanner holds at once is read in pieces, yet every
// reader sees it as the one line it is: the pieces are cut between words, so
// the words, the counts and the line numbers are those of the same text on
// short lines.

#include "concordance_harness.h"

#include "output/concordance_writers.h"
#include "project/project_limits.h"
#include "scanner/kpm.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using conctest::Harness;
using conctest::U;

// The hits of a line concordance: the line number and the cited line.
struct Citation {
    long line;
    std::string text;
};

std::vector<Citation> Citations(const wxString& doc)
{
    const std::string d = U(doc);
    std::vector<Citation> out;
    for (size_t p = d.find("<theRef>"); p != std::string::npos; p = d.find("<theRef>", p + 1)) {
        const size_t v = d.find("<v>", p) + 3;
        std::string number = d.substr(v, d.find("</v>", v) - v);
        for (size_t k; (k = number.find("&nbsp;")) != std::string::npos;)
            number.erase(k, 6);
        const size_t l = d.find("<line>", p) + 6;
        out.push_back({std::stol(number), d.substr(l, d.find("</line>", l) - l)});
    }
    return out;
}

// The characters of an escaped citation (a character reference is one).
size_t CharacterCount(const std::string& escaped)
{
    size_t count = 0;
    for (size_t k = 0; k < escaped.size(); ++k, ++count)
        if (escaped[k] == '&')
            k = escaped.find(';', k);
    return count;
}

// How often `word` stands between blanks in `text`.
int WordCount(const std::string& text, const std::string& word)
{
    int count = 0;
    for (size_t p = 0; p < text.size();) {
        const size_t q = std::min(text.find(' ', p), text.size());
        count += text.compare(p, q - p, word) == 0;
        p = q + 1;
    }
    return count;
}

// Repeats a word with a blank after it, starting a new line every `perLine`
// words when `perLine` is not 0.
std::string Words(const std::string& word, int count, int perLine)
{
    std::string out;
    for (int i = 0; i < count; ++i)
        out += (perLine != 0 && i % perLine == perLine - 1) ? word + "\n" : word + " ";
    return out;
}

class LongLines : public ::testing::Test {
protected:
    Harness h;
    conctest::Rules rules;

    void SetUp() override
    {
        h.Alphabet(wxString::FromUTF8("ABCDEFGHIJKLMNOPQRSTUVWXYZ\xC3\x89"),
                   wxString::FromUTF8("abcdefghijklmnopqrstuvwxyz\xC3\xA9"), wxString('1', 27));
        rules.eol = "/";
        rules.endhyphen = "-";
        rules.begincomment = "[";
        rules.endcomment = "]";
        h.frame.m_referenceCodes = "L";
        h.app.m_options.repeated = 1;
    }

    // The code points of a line the scanner holds at once.
    int Room()
    {
        h.Project({""}, rules);
        h.frame.KPMload();
        return MSIZE + 1 - h.frame.m_kpm.m_inputStart;
    }

    // A vocabulary of the project's one text: its words with their
    // frequencies, then the two line counts.
    std::vector<std::string> Vocabulary(const std::string& text)
    {
        h.Project({text}, rules);
        project& p = h.frame.m_project;
        EXPECT_TRUE(h.frame.GetVocabulary(p));
        std::vector<std::string> out;
        for (size_t i = 0; i < p.vocabWords.size(); ++i)
            out.push_back(U(p.vocabWords[i]) + " " + std::to_string(p.vocabFreqs[i]));
        out.push_back("lines " + std::to_string(p.totallinecount) + " " + std::to_string(p.totalline));
        return out;
    }
};

TEST_F(LongLines, ACutWordIsReadWholeAndTheLineStaysOneLine)
{
    // The room ends inside `target`, before its code point `offset`; "zeta"
    // follows it, "next" stands on the line after the long one.
    struct Case {
        const char* what;
        std::string target;
        int offset;
        long zetaLine, nextLine;
    };
    const std::vector<Case> cases = {
        {"inside a word", "alpha", 2, 2, 3},
        {"at a blank", "omega", 0, 2, 3},
        {"inside a two-byte letter", "caf\xC3\xA9s", 3, 2, 3},
        {"right after an end hyphen", "co-op", 3, 2, 3},
        {"inside a comment", "[al pha]", 4, 2, 3},
        {"inside a reference code", "<L 40>", 4, 40, 41},
    };
    const int room = Room();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int filler = (room - c.offset) / 6;
        const std::string blanks(room - c.offset - 6 * filler, ' ');
        const std::string tail = " zeta " + Words("omega", 200, 0);
        const std::string longText =
            "first line\n" + Words("alpha", filler, 0) + blanks + c.target + tail + "\nnext line\n";
        const std::string shortText = "first line\n" + Words("alpha", filler, 100) + blanks + c.target + " zeta\n" +
                                      Words("omega", 200, 100) + "\nnext line\n";
        // A middle line that fits gives the line counts.
        std::vector<std::string> expected = Vocabulary(shortText);
        expected.back() = Vocabulary("first line\n" + c.target + " zeta\nnext line\n").back();

        h.host.messages.clear();
        EXPECT_EQ(Vocabulary(longText), expected);
        ASSERT_EQ(h.host.messages.size(), 1u);
        EXPECT_TRUE(h.host.messages[0].Contains("cut between words")) << U(h.host.messages[0]);

        const std::vector<Citation> zeta = Citations(h.Line("Keys", "word", "zeta"));
        ASSERT_EQ(zeta.size(), 1u);
        EXPECT_EQ(zeta[0].line, c.zetaLine);
        // The citation holds the line on both sides of the cut.
        EXPECT_NE(zeta[0].text.find("alpha"), std::string::npos);
        EXPECT_NE(zeta[0].text.find("omega"), std::string::npos);
        EXPECT_LE(CharacterCount(zeta[0].text), static_cast<size_t>(MSIZE));
        const std::vector<Citation> next = Citations(h.Line("Keys", "word", "next"));
        ASSERT_EQ(next.size(), 1u);
        EXPECT_EQ(next[0].line, c.nextLine);
        EXPECT_EQ(next[0].text, "next line");
    }
}

// A reference code left open on a long line ends at the line's end, as on a
// short one; its value keeps no more than a reference value may hold, in the
// word reader and in the concordance stream alike.
TEST_F(LongLines, AReferenceLeftOpenOnALongLineKeepsAValueALineHolds)
{
    const size_t room = static_cast<size_t>(Room());
    const size_t kept = static_cast<size_t>(kLongestReferenceValue);
    const std::string words = Words("alpha", static_cast<int>(room / 3), 0);
    const std::string text = "first <L x " + words + "\nsecond <B y " + words + "\nnext line\n";
    const auto bounded = [&](const wxString& value, const char* start) {
        EXPECT_LE(value.length(), kept);
        EXPECT_GT(value.length() + 6, kept);
        EXPECT_TRUE(value.StartsWith(start)) << U(value.Left(20));
    };
    EXPECT_EQ(Vocabulary(text), (std::vector<std::string>{"first 1", "line 1", "next 1", "second 1", "lines 3 3"}));
    {
        SCOPED_TRACE("word reader");
        bounded(h.frame.m_lineNumberSuffix, "x alpha alpha");
        EXPECT_LE(h.frame.m_project.refMaxLength['B'], static_cast<int>(kept));
        EXPECT_GT(h.frame.m_project.refMaxLength['B'], static_cast<int>(kept / 2));
    }
    // The long line and the open reference, in the build's one message.
    ASSERT_EQ(h.host.messages.size(), 1u);
    EXPECT_TRUE(h.host.messages[0].Contains(": Line exceeds MSIZE=")) << U(h.host.messages[0]);
    EXPECT_TRUE(h.host.messages[0].EndsWith(": Missing End Reference > found near line 1")) << U(h.host.messages[0]);

    h.frame.m_lineNumberSuffix.clear();
    h.host.messages.clear();
    const std::vector<Citation> next = Citations(h.Line("Keys", "word", "next"));
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0].text, "next line");
    {
        SCOPED_TRACE("concordance stream");
        bounded(h.frame.m_lineNumberSuffix, "x alpha alpha");
        bounded(h.frame.m_referenceValues['B'], "y alpha alpha");
    }
    EXPECT_EQ(h.host.messages.size(), 1u);
}

// A reference value far longer than a line (a code left open on a line of
// 100,000 characters, a closed one of 300,000) is read as its first
// kLongestReferenceValue code points, with no mark: the vocabulary, the
// project's longest value, the citations of the 300 lines after it, the
// reference column and every saved file are those of the same text with
// the value cut there, and stay small.
TEST_F(LongLines, ALongReferenceValueReadsAsItsFirstCodePoints)
{
    struct Case {
        const char* what;
        std::string open;   // the code up to its value
        size_t length;      // of the value
        std::string close;  // the rest of the first line
    };
    const std::vector<Case> cases = {
        {"an L code left open", "<L ", 100000, "\n"},
        {"a closed L code", "<L ", 300000, "> opening\n"},
        {"a closed B code", "<B ", 300000, "> opening\n"},
    };
    const size_t kept = static_cast<size_t>(kLongestReferenceValue);
    h.frame.m_referenceCodes = "LB";
    std::string lines;
    for (int i = 0; i < 300; ++i)
        lines += "the lord said so\n";
    struct Result {
        std::vector<std::string> vocabulary;
        int longestB = 0;
        wxString document;
        int width = 0;
        std::vector<std::string> saved;
    };
    const auto run = [&](const std::string& text) {
        Result r;
        h.frame.m_project.refMaxLength['B'] = 0;
        r.vocabulary = Vocabulary(text);
        r.longestB = h.frame.m_project.refMaxLength['B'];
        r.document = h.Line("Keys", "word", "lord");
        r.width = h.frame.m_maxReferenceWidth;
        // The engine's document first: a value kept whole makes it tens of
        // megabytes, not worth saving four times.
        if (r.document.length() > 1000000)
            return r;
        const WriterSettings s = h.frame.MakeWriterSettings();
        const wxString out = h.dir + "/saved";
        for (auto save :
             {DoConcordanceXmlSaveHtml, DoConcordanceXmlSaveRtf, DoConcordanceXmlSaveText, DoConcordanceXmlSaveXml})
            r.saved.push_back(save(h.frame.m_concordanceDoc, s, h.host, false, out) ? testenv::ReadFile(out)
                                                                                    : "(not saved)");
        return r;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string value = Words("alpha", static_cast<int>(c.length / 6) + 1, 0);
        value.resize(c.length);
        const Result cut = run(c.open + value.substr(0, kept) + c.close + lines);
        const Result read = run(c.open + value + c.close + lines);
        EXPECT_EQ(read.vocabulary, cut.vocabulary);
        EXPECT_LE(read.longestB, static_cast<int>(kept));
        EXPECT_EQ(read.longestB, cut.longestB);
        EXPECT_LE(read.document.length(), 300u * (kept * 2 + 200));
        EXPECT_TRUE(read.document == cut.document) << U(read.document.Left(300));
        EXPECT_LE(read.width, static_cast<int>(kept) + 30);
        EXPECT_EQ(read.width, cut.width);
        ASSERT_EQ(read.saved.size(), 4u);
        for (size_t k = 0; k < read.saved.size(); ++k) {
            SCOPED_TRACE(k);
            EXPECT_LE(read.saved[k].size(), 1000000u);
            EXPECT_TRUE(read.saved[k] == cut.saved[k]);
        }
    }
}

// A value that fits is kept whole, byte for byte, up to the bound itself;
// one code point more is cut there. The same value in an L code sets the
// line number and its suffix as before.
TEST_F(LongLines, AReferenceValueThatFitsIsKeptWhole)
{
    const std::string fits = Words("alpha", kLongestReferenceValue / 6 + 1, 0).substr(0, kLongestReferenceValue);
    struct Case {
        std::string code;  // the first line's code, before " word"
        std::string b, l;  // the values cited for the second line, escaped but for blanks
        int longestB;
    };
    const std::vector<Case> cases = {
        {"<B Intro>", "Intro", "2", 5},
        {"<B Ps 23, v. 4>", "Ps 23, v. 4", "2", 11},
        {"<B \xC3\xA9t\xC3\xA9 & co>", "&#233;t&#233; &amp; co", "2", 8},
        {"<L 120a>", " ", "121a", 0},
        {"<L x>", " ", "2x", 0},
        {"<B " + fits + ">", fits, "2", kLongestReferenceValue},
        {"<B " + fits + "z>", fits, "2", kLongestReferenceValue},
        {"<L " + fits + "z>", " ", "2" + fits, 0},
    };
    h.frame.m_referenceCodes = "BL";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code.substr(0, 20));
        h.frame.m_project.refMaxLength['B'] = 0;
        Vocabulary(c.code + " word\nthe lord\n");
        EXPECT_EQ(h.frame.m_project.refMaxLength['B'], c.longestB);
        std::string reference = "<r><s>B</s><v>" + c.b + "</v></r><r><s>L</s><v>" + c.l + "</v></r>";
        for (size_t k; (k = reference.find(' ')) != std::string::npos;)
            reference.replace(k, 1, "&nbsp;");
        EXPECT_EQ(U(h.Line("Keys", "word", "lord")), "<LineConcordance><word f=\"0\" w=\"lord\"><theRef>" + reference +
                                                         "</theRef><line>the lord</line></word></LineConcordance>");
    }
}

TEST_F(LongLines, ALineWhoseFirstPieceIsBlankCountsAsALineWithContent)
{
    EXPECT_EQ(Vocabulary(std::string(250000, ' ') + "word\nnext\n"),
              (std::vector<std::string>{"next 1", "word 1", "lines 2 2"}));
}

// Two lines of some 300,000 characters (50,000 words each): their words and
// lines are counted as on short lines, the line after them is line 3, and
// the hits of one are cited in parts that make up the whole line.
TEST_F(LongLines, LinesOfFiftyThousandWordsCountAsShortLinesAndAreCitedWhole)
{
    const std::string text = Words("alpha", 50000, 0) + "\n" + Words("omega", 50001, 0) + "\nnext line";
    EXPECT_EQ(Vocabulary(text),
              (std::vector<std::string>{"alpha 50000", "line 1", "next 1", "omega 50001", "lines 3 3"}));
    const std::vector<Citation> next = Citations(h.Line("Keys", "word", "next"));
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0].line, 3);
    // Without repeats the hits of the long line cite its parts, the first
    // from its start, each once and within the limit: they join up into the
    // line, and each occurrence is cited once.
    h.app.m_options.repeated = 0;
    const std::vector<Citation> omega = Citations(h.Line("Keys", "word", "omega"));
    ASSERT_EQ(omega.size(), 2u);
    std::string joined;
    for (const Citation& c : omega) {
        EXPECT_EQ(c.line, 2);
        EXPECT_LE(c.text.size(), static_cast<size_t>(MSIZE));
        joined += c.text;
    }
    EXPECT_EQ(joined, Words("omega", 50001, 0).substr(0, joined.size()));
    EXPECT_EQ(WordCount(joined, "omega"), 50001);
}

TEST_F(LongLines, ThePartsOfALongLineFollowEachOtherAndEachIsCitedOnce)
{
    // One line of 540,000 characters whose hits begin 180,000 characters in:
    // the first hit is cited amid the limit's worth of text around it, the
    // later ones by the parts that follow, up to the line's end.
    std::string line;
    int ks = 0, qs = 0;
    for (int i = 0; i < 90000; ++i) {
        const bool k = i >= 30000 && i % 150 == 0, q = i >= 30000 && i % 70 == 35;
        ks += k;
        qs += q;
        line += k ? "k     " : q ? "q     " : "omega ";
    }
    h.Project({"first\n" + line + "\nlast\n"}, rules);
    h.app.m_options.repeated = 0;
    const std::vector<Citation> parts = Citations(h.Line("Keys", "word", "k q"));
    // The entry of each key cites the same three parts.
    ASSERT_EQ(parts.size(), 6u);
    for (size_t key = 0; key < 2; ++key) {
        std::string joined;
        for (size_t i = 0; i < 3; ++i) {
            const Citation& c = parts[key * 3 + i];
            EXPECT_EQ(c.line, 2);
            EXPECT_LE(c.text.size(), static_cast<size_t>(MSIZE));
            EXPECT_EQ(c.text, parts[i].text);
            joined += c.text;
        }
        EXPECT_EQ(joined, line.substr(line.size() - joined.size()));
        EXPECT_GT(joined.size(), line.size() - 180000);
        EXPECT_EQ(WordCount(joined, key == 0 ? "k" : "q"), key == 0 ? ks : qs);
    }
    // The run kept no more of the line than its citations needed.
    EXPECT_LT(h.frame.m_ringMask + 1, static_cast<long>(line.size()));
    // With repeats every hit is cited, by its part.
    h.app.m_options.repeated = 1;
    const std::vector<Citation> hits = Citations(h.Line("Keys", "word", "k"));
    ASSERT_EQ(hits.size(), static_cast<size_t>(ks));
    for (const Citation& c : hits)
        EXPECT_TRUE(c.text == parts[0].text || c.text == parts[1].text || c.text == parts[2].text);
}

}  // namespace
