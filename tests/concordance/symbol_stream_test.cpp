// The concordance symbol stream: line ends, item ends, comments, reference
// codes, joins, end hyphens and filtered lines, read through the ring.

#include "concordance_harness.h"

#include "concordance/reference_filters.h"
#include "scanner/symbol_types.h"

#include <gtest/gtest.h>

namespace {

using conctest::Harness;
using conctest::Rules;
using conctest::Symbol;

std::string Types(const std::vector<Symbol>& symbols)
{
    wxString out;
    for (const Symbol& s : symbols)
        out << s.type << (s.type == CODE_FINAL_EOF ? "" : ",");
    return out.ToStdString();
}

std::string Texts(const std::vector<Symbol>& symbols)
{
    wxString out;
    for (const Symbol& s : symbols)
        out << s.text << "|";
    return out.utf8_string();
}

std::string Ref(const Symbol& s)
{
    return s.reference.utf8_string();
}

TEST(SymbolStream, LinesAndItemEnds)
{
    Harness h;
    h.Project({"ab c\n\n", "d\n"});
    std::vector<Symbol> s = h.StreamSymbols();
    // a b ' ' c, end-of-line entry, line end; an empty line; item end; d ...
    EXPECT_EQ(Types(s), "2,2,0,2,3,19,3,19,20,2,3,19,20,21");
    EXPECT_EQ(Texts(s), "a|b| |c|/||/|||d|/||| |");
    EXPECT_EQ(h.frame.RingFileIndex(h.frame.m_ringStart - 4), 1);
}

TEST(SymbolStream, LineReferencesCountLinesWithinItems)
{
    Harness h;
    h.Project({"a\nb\nc\n", "d\ne\n"});
    h.frame.m_referenceCodes = "~#=:";
    std::vector<Symbol> s = h.StreamSymbols();
    auto ref = [](int file, int inItem, int overall, int content) {
        return wxString::Format("<r><s>~</s><v>%s</v></r><r><s>#</s><v>%s</v></r><r><s>=</s><v>%s</v></r>"
                                "<r><s>:</s><v>%s</v></r>",
                                wxString::Format("%3d", file), wxString::Format("%6d", inItem),
                                wxString::Format("%6d", overall), wxString::Format("%6d", content))
            .Clone();
    };
    auto nbsp = [](wxString text) {
        text.Replace(" ", "&nbsp;");
        return text.utf8_string();
    };
    ASSERT_GE(s.size(), 13u);
    EXPECT_EQ(s[0].text, "a");
    EXPECT_EQ(Ref(s[0]), nbsp(ref(1, 1, 1, 1)));
    EXPECT_EQ(s[3].text, "b");
    EXPECT_EQ(Ref(s[3]), nbsp(ref(1, 2, 2, 2)));
    EXPECT_EQ(s[6].text, "c");
    EXPECT_EQ(Ref(s[6]), nbsp(ref(1, 3, 3, 3)));
    EXPECT_EQ(s[10].text, "d");
    EXPECT_EQ(Ref(s[10]), nbsp(ref(2, 1, 4, 4)));
    EXPECT_EQ(s[13].text, "e");
    EXPECT_EQ(Ref(s[13]), nbsp(ref(2, 2, 5, 5)));
}

TEST(SymbolStream, CommentsBecomeSeparators)
{
    Harness h;
    Rules r;
    r.begincomment = "(";
    r.endcomment = ")";
    h.Project({"a (b\nc) d\n"}, r);
    h.frame.m_referenceCodes = "/";
    std::vector<Symbol> s = h.StreamSymbols();
    // a ' ' ( b [eol as 1] [19] c ) ' ' d ...
    EXPECT_EQ(Types(s), "2,0,1,1,1,19,1,1,0,2,3,19,20,21");
    EXPECT_EQ(s[9].text, "d");
    // The end-of-line mark inside the comment does not count as a line end.
    EXPECT_EQ(Ref(s[9]), "<r><s>/</s><v>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;1</v></r>");
    EXPECT_TRUE(h.host.messages.empty());
}

TEST(SymbolStream, StrayEndCommentIsReportedOnceAndReadingGoesOn)
{
    Harness h;
    Rules r;
    r.begincomment = "(";
    r.endcomment = ")";
    h.Project({"a) b)\nc\n", "d\n"}, r);
    std::vector<Symbol> s = h.StreamSymbols();
    EXPECT_EQ(Texts(s), "a|)| |b|)|/||c|/|||d|/||| |");
    ASSERT_EQ(h.host.messages.size(), 1u);
    EXPECT_TRUE(h.host.messages[0].StartsWith("An End Comment Symbol has been found before a Start Comment"));
}

TEST(SymbolStream, ReferenceCodesSetValuesAndLineNumbers)
{
    Harness h;
    h.Project({"<B Intro> a\n<L 120a>b\nc\n<Bx> d\n"});
    h.frame.m_referenceCodes = "BL";
    std::vector<Symbol> s = h.StreamSymbols();
    EXPECT_EQ(Texts(s), " |a|/||b|/||c|/|| |d|/||| |");
    EXPECT_EQ(Ref(s[1]), "<r><s>B</s><v>Intro</v></r><r><s>L</s><v>1</v></r>");
    EXPECT_EQ(Ref(s[4]), "<r><s>B</s><v>Intro</v></r><r><s>L</s><v>120a</v></r>");
    EXPECT_EQ(Ref(s[7]), "<r><s>B</s><v>Intro</v></r><r><s>L</s><v>121a</v></r>");
    // Without a blank after the letter the code is swallowed, nothing stored.
    EXPECT_EQ(Ref(s[11]), "<r><s>B</s><v>Intro</v></r><r><s>L</s><v>122a</v></r>");
}

TEST(SymbolStream, JoinsAndEndHyphensContinueTheLine)
{
    Harness h;
    Rules r;
    r.join = "+";
    r.endhyphen = "=";
    r.eol = "/";
    h.Project({"ab=\ncd e+ skipped\nf\n"}, r);
    h.frame.m_referenceCodes = ":";
    std::vector<Symbol> s = h.StreamSymbols();
    // The line end the join took reads as a blank: "e" and "f" stay two words.
    EXPECT_EQ(Texts(s), "a|b|c|d| |e| |f|/||| |");
    EXPECT_EQ(Ref(s[2]), "<r><s>:</s><v>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;2</v></r>");
}

TEST(SymbolStream, FailingLinesHaveTheirWordsBlanked)
{
    Harness h;
    h.Project({"a\nb\nc\n"});
    h.frame.m_referenceCodes = "L";
    h.frame.m_filteredReferences = true;
    h.frame.m_filterRowCount = 1;
    h.frame.m_filterPatterns[0]['L'] = "2";
    std::vector<Symbol> s = h.StreamSymbols();
    EXPECT_EQ(Texts(s), " |/||b|/|| |/||| |");
    EXPECT_EQ(s[0].type, CODE_BREAKWORD);
    EXPECT_EQ(s[3].type, CODE_ALPHA);
}

TEST(SymbolStream, ItemsThatCannotBeOpenedAreSkipped)
{
    Harness h;
    h.Project({"a\n"});
    h.AddMissingItem("missing.txt");
    h.frame.m_project.urllist.Add("item1.txt");
    h.frame.m_project.enc.Add("UTF8");
    h.frame.m_referenceCodes = "~";
    std::vector<Symbol> s = h.StreamSymbols();
    EXPECT_EQ(Texts(s), "a|/|||a|/||| |");
    ASSERT_EQ(h.host.messages.size(), 1u);
    EXPECT_EQ(h.host.messages[0], h.dir + "/missing.txt cannot be opened, it will be ignored");
    EXPECT_EQ(Ref(s[4]), "<r><s>~</s><v>&nbsp;&nbsp;3</v></r>");
}

TEST(SymbolStream, NoItemCanBeOpened)
{
    Harness h;
    h.Project({});
    h.AddMissingItem("gone.txt");
    EXPECT_TRUE(h.StreamSymbols().empty());
    ASSERT_EQ(h.host.messages.size(), 2u);
    EXPECT_EQ(h.host.messages[0], h.dir + "/gone.txt cannot be opened, trying the next file");
    EXPECT_EQ(h.host.messages[1], "no more files to process");
}

}  // namespace

namespace {

TEST(SymbolStream, WordsWithTheirSortKeys)
{
    Harness h;
    h.Alphabet("AB", "ab", "11");
    h.Project({"aB\n"});
    ASSERT_TRUE(h.frame.BeginSymbolScan());
    long pos = h.frame.m_ringStart;
    wxString word, key;
    h.frame.PickoutWordSortkey(pos, word, key);
    EXPECT_EQ(word, "aB");
    EXPECT_EQ(key, "00020000300000000000000110002000000");
    EXPECT_EQ(pos, h.frame.m_ringStart);
    h.frame.EndSymbolScan();
    // Merged capitals: the small forms, and the entries without their form.
    h.frame.m_project.capitaloption = true;
    ASSERT_TRUE(h.frame.BeginSymbolScan());
    pos = h.frame.m_ringStart;
    h.frame.PickoutWordSortkey(pos, word, key);
    EXPECT_EQ(word, "ab");
    EXPECT_EQ(key, "00020000300000000000000100002000000");
    h.frame.EndSymbolScan();
}

}  // namespace
