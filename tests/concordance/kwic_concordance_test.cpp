// The KWIC concordance and index, the contexts and their edges, the marking
// of keys, the KWIC orders and the co-occurrence of two words.

#include "concordance_harness.h"


#include <gtest/gtest.h>

namespace {

using conctest::Harness;
using conctest::R;
using conctest::U;

// Runs small texts through the KWIC concordance, the index and the co-occurrence and compares the
// XML, or the part in question, with citations built by hand. A test loads a text with Project,
// sets options on the app or the frame, and calls Kwic or Cooccurrence, which return the document
// and leave a total in count. Cite builds one expected citation: the reference, the left context,
// and the right context, which begins with the hit's word. Options stay set between calls within a
// test, so each step depends on those before it.
wxString Cite(int line, const wxString& left, const wxString& right)
{
    return R(line) + "<leftc>" + left + "</leftc><rightc>" + right + "</rightc>";
}

class Kwic : public ::testing::Test {
protected:
    Harness h;
    // Tests rely on these values unless they set their own. Trimming to whole words is not set
    // here, yet the first expectations already need it on.
    void SetUp() override
    {
        h.app.m_options.bold = true;
        h.app.m_options.context = 10;  // five characters each side
        h.frame.m_referenceCodes = "L";
    }
};

TEST_F(Kwic, ContextsAtTextStartAndEndAndAcrossLines)
{
    h.Project({"cat sat on\nthe mat\n"});
    // The five characters from the first hit are "cat s", and the cut word is trimmed away.
    // Nothing precedes that hit, so five blanks fill the left width.
    EXPECT_EQ(U(h.Kwic("Keys", "word", "cat mat")),
              U("<KwicConcordance><word f=\"0\" w=\"cat\">" + Cite(1, "     ", "<B>cat</B>")
                + "</word><word f=\"0\" w=\"mat\">" + Cite(2, "the ", "<B>mat</B>/") + "</word></KwicConcordance>"));
    // Across the line end: the end-of-line mark is part of the context.
    EXPECT_EQ(U(h.Kwic("Keys", "word", "the")),
              U("<KwicConcordance><word f=\"0\" w=\"the\">" + Cite(2, "on/", "<B>the</B>") + "</word></KwicConcordance>"));
}

TEST_F(Kwic, RightContextEndsWithTheInput)
{
    // A right width reaching past the last symbol takes only the text: the
    // ring's blank padding after the end of the input is no part of it.
    conctest::Rules joined;
    // The join takes the line end away, so neither a mark nor the rest of that line follows the
    // hit.
    joined.join = "+";
    struct Case {
        std::vector<std::string> texts;
        conctest::Rules rules;
        const char* right;
    };
    const Case cases[] = {
        {{"one cat\n"}, {}, "<B>cat</B>/"},
        {{"one cat"}, {}, "<B>cat</B>/"},
        {{"one cat", "two\n"}, {}, "<B>cat</B>/two/"},  // an item end is passed over
        {{"one cat+ rest\n"}, joined, "<B>cat</B>"},
        {{"one cat\n\n\n"}, {}, "<B>cat</B>///"},
    };
    h.app.m_options.context = 40;
    for (const Case& c : cases) {
        h.Project(c.texts, c.rules);
        const std::string doc = U(h.Kwic("Keys", "word", "cat"));
        EXPECT_NE(doc.find("<rightc>" + std::string(c.right) + "</rightc>"), std::string::npos)
            << c.texts[0] << "\n" << doc;
    }
}

TEST_F(Kwic, WholeWordsAtTheEdges)
{
    h.Project({"the cat sat\n"});
    EXPECT_EQ(U(h.Kwic("Keys", "word", "the")),
              U("<KwicConcordance><word f=\"0\" w=\"the\">" + Cite(1, "     ", "<B>the</B>")
                + "</word></KwicConcordance>"));
    EXPECT_EQ(U(h.Kwic("Keys", "word", "sat")),
              U("<KwicConcordance><word f=\"0\" w=\"sat\">" + Cite(1, "cat ", "<B>sat</B>/") + "</word></KwicConcordance>"));
    // Untrimmed contexts keep their full width of five: "the c" on the right, " cat " on the left.
    h.app.m_options.whole = false;
    EXPECT_EQ(U(h.Kwic("Keys", "word", "the")),
              U("<KwicConcordance><word f=\"0\" w=\"the\">" + Cite(1, "     ", "<B>the</B> c")
                + "</word></KwicConcordance>"));
    EXPECT_EQ(U(h.Kwic("Keys", "word", "sat")),
              U("<KwicConcordance><word f=\"0\" w=\"sat\">" + Cite(1, " cat ", "<B>sat</B>/") + "</word></KwicConcordance>"));
}

TEST_F(Kwic, EdgesNeverCrossTheHit)
{
    // The right width ends inside the hit's own word: no separator lies
    // between, so the character cut stays and the context begins with the hit
    // (cut, it no longer matches the key).
    h.Project({"x walking on\n"});
    // Three characters each side, so only "wal" of the hit fits.
    h.app.m_options.context = 6;
    EXPECT_EQ(U(h.Kwic("Keys", "word", "walking")),
              U("<KwicConcordance><word f=\"0\" w=\"walking\">" + Cite(1, " x ", "wal") + "</word></KwicConcordance>"));
    // A script without separators: the left cut falls inside the word
    // before the hit, and the trim may not carry it across the hit.
    h.Alphabet("AB", "ab", "66");
    h.Project({"abab\n"});
    // Two characters each side. The second b has "ba" on its left, where the earlier hit is marked
    // too, and "b/" on its right.
    h.app.m_options.context = 4;
    std::string doc = U(h.Kwic("Keys", "word", "b"));
    EXPECT_NE(doc.find("<leftc> a</leftc><rightc><B>b</B>a</rightc>"), std::string::npos) << doc;
    EXPECT_NE(doc.find("<leftc><B>b</B>a</leftc><rightc><B>b</B>/</rightc>"), std::string::npos) << doc;
}

TEST_F(Kwic, MarkingByMode)
{
    h.Project({"walking an\n"});
    h.app.m_options.context = 30;
    // In each mode the right context starts at the beginning of the hit's word, even where the key
    // matches further in; only the matched letters are marked.
    struct Case {
        const char* mode;
        const char* key;
        const char* right;
    } cases[] = {
        {"prefix", "walk", "<B>walk</B>ing an/"},
        {"suffix", "ing", "walk<B>ing</B> an/"},
        {"anywhere", "alk", "w<B>alk</B>ing an/"},
    };
    for (const Case& c : cases)
        EXPECT_NE(U(h.Kwic("Keys", c.mode, c.key)).find(std::string("<rightc>") + c.right),
                  std::string::npos)
            << c.mode;
    // kdot shortens the hit's word to its first letter and a dot, while the other key word in the
    // context is marked but written out.
    h.app.m_options.kdot = true;
    EXPECT_NE(U(h.Kwic("anyKey", "word", "walking an")).find("<rightc><B>w.</B> <B>an</B>/"), std::string::npos);
    h.app.m_options.bold = false;
    EXPECT_NE(U(h.Kwic("Keys", "word", "walking")).find("<rightc>w. an/"), std::string::npos);
}

TEST_F(Kwic, MarkupIsEscapedAndSpacesStay)
{
    conctest::Rules noReferences;
    // References otherwise stand between < and >, so both signs are cleared to make "<b>" plain
    // text.
    noReferences.begin = noReferences.end = "";
    h.Project({"a <b> & c\n"}, noReferences);
    h.app.m_options.bold = false;
    h.app.m_options.context = 30;
    // The left width is 15: the eight characters "a <b> & " and seven blanks. It is counted before
    // escaping lengthens the text.
    EXPECT_NE(U(h.Kwic("Keys", "word", "c")).find("<leftc>       a &lt;b&gt; &amp; </leftc>"), std::string::npos);
}

TEST_F(Kwic, OrdersByContext)
{
    h.Project({"b x\nc x\na x\n"});
    // Returns the line numbers in the order cited, taking one digit after each <v>, so it suits
    // only texts of fewer than ten lines.
    auto order = [&](int choice) {
        h.frame.m_kwicSortChoice = choice;
        wxString doc = h.Kwic("Keys", "word", "x");
        wxString lines;
        size_t at = 0;
        while ((at = doc.find("<v>", at)) != wxString::npos) {
            lines << doc[at + 3];
            ++at;
        }
        return U(lines);
    };
    EXPECT_EQ(order(0), "123");
    EXPECT_EQ(order(1), "312");  // a, b, c before the key
    h.Project({"x b\nx c\nx a\n"});
    EXPECT_EQ(order(2), "312");
}

TEST_F(Kwic, KeysFollowTheirNumbersAndAnyKeyHasOneEntry)
{
    h.Project({"a b a\n"});
    h.app.m_options.occFreq = true;
    // Entries follow the order in which the keys were given, although a comes first in the text.
    std::string doc = U(h.Kwic("Keys", "word", "b a"));
    EXPECT_LT(doc.find("w=\"b\""), doc.find("w=\"a\""));
    EXPECT_NE(doc.find("<word f=\"2\" w=\"a\">"), std::string::npos);
    doc = U(h.Kwic("anyKey", "word", "a b"));
    EXPECT_NE(doc.find("<word f=\"3\" w=\"a b \">"), std::string::npos);
    EXPECT_EQ(h.count, 3);
}

TEST_F(Kwic, IndexDropsRepeatedReferences)
{
    h.Project({"cat cat\ndog\ncat\n"});
    h.app.m_options.occFreq = true;
    EXPECT_EQ(U(h.Kwic("Keys", "word", "cat", true)),
              U("<KwicIndex><word f=\"2\" w=\"cat\">" + R(1) + R(3) + "</word></KwicIndex>"));
    EXPECT_EQ(h.count, 2);
    // Without reference codes there is nothing to cite: both totals fall to 0, but the entry
    // remains.
    h.frame.m_referenceCodes = "";
    EXPECT_EQ(U(h.Kwic("Keys", "word", "cat", true)), "<KwicIndex><word f=\"0\" w=\"cat\"></word></KwicIndex>");
    EXPECT_EQ(h.count, 0);
}

TEST_F(Kwic, OptionsOff)
{
    h.Project({"cat cat\n"});
    h.app.m_options.citRefs = false;
    EXPECT_EQ(U(h.Kwic("Keys", "word", "cat")), "<KwicConcordance><word f=\"0\" w=\"cat\"></word></KwicConcordance>");
    // Both hits count although no citation is written.
    EXPECT_EQ(h.count, 2);
}

TEST_F(Kwic, KeywordListsMatchWholeWords)
{
    h.Project({"cat catalogue\n"});
    h.Kwic("Keys", "word", "zzz");  // the driver's set-up and an empty document
    wxArrayString keys;
    keys.Add("cat");
    wxArrayLong numbers;
    numbers.Add(0);
    // By prefix "cat" would also take "catalogue" and give 2, so the count of 1 shows that the
    // mode gives way here.
    h.frame.kwicConcordance(h.frame.m_concordanceDoc, "anyKey", "prefix", keys, numbers, true, false, h.count, true);
    EXPECT_EQ(h.count, 1);
    EXPECT_NE(U(conctest::DocumentText(h.frame.m_concordanceDoc)).find("w=\"cat\""), std::string::npos);
}

TEST_F(Kwic, Cooccurrence)
{
    h.Project({"x y z\n"});
    h.app.m_options.context = 20;
    // The number is how many words stand between the two, and true asks for exactly that many. The
    // y between them is not marked.
    EXPECT_EQ(U(h.Cooccurrence("x", 1, "z", true)),
              U("<KwicConcordance><word f=\"0\" w=\"x 1 z \">" + Cite(1, "          ", "<B>x</B> y <B>z</B>/")
                + "</word></KwicConcordance>"));
    EXPECT_EQ(U(h.Cooccurrence("x", 0, "z", true)), "<KwicConcordance></KwicConcordance>");
    EXPECT_EQ(h.count, 0);
    // With false the number is an upper limit, so neighbours with no word between them count as
    // well.
    h.Cooccurrence("x", 1, "z", false);
    EXPECT_EQ(h.count, 1);
    h.Cooccurrence("x", 0, "y", false);
    EXPECT_EQ(h.count, 1);
}

TEST_F(Kwic, UptoCitesEachFirstWordOnce)
{
    h.Project({"x z z y x\n"});
    // Both z's lie within three words of the first x, which still counts once. The last x has only
    // earlier z's, and those do not count.
    h.Cooccurrence("x", 3, "z", false);
    EXPECT_EQ(h.count, 1);
    // Exactly three words after the first x comes the other x, not a z.
    h.Cooccurrence("x", 3, "z", true);
    EXPECT_EQ(h.count, 0);
    h.Cooccurrence("x", 1, "z", true);
    EXPECT_EQ(h.count, 1);
}

TEST_F(Kwic, FirstItemMissing)
{
    h.Project({"cat\n"});
    // The names, the encodings and the item count describe the same list and have to change
    // together.
    h.frame.m_project.urllist.Insert("gone.txt", 0);
    h.frame.m_project.enc.Insert("UTF8", 0);
    h.frame.m_project.urlcount = 2;
    h.frame.m_referenceCodes = "~";
    // The number is the item's place in the list, padded to three places, so a file that does not
    // open still uses up its number.
    EXPECT_EQ(U(h.Kwic("Keys", "word", "cat", true)),
              "<KwicIndex><word f=\"0\" w=\"cat\"><theRef><r><s>~</s><v>&nbsp;&nbsp;2</v></r></theRef></word>"
              "</KwicIndex>");
    ASSERT_EQ(h.host.messages.size(), 1u);
    EXPECT_EQ(h.host.messages[0], h.dir + "/gone.txt cannot be opened, trying the next file");
}

}  // namespace
