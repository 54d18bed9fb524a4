// The concordance symbol stream: line ends, item ends, comments, reference
// codes, joins, end hyphens and filtered lines, read through the ring.

#include "concordance_harness.h"

#include "concordance/reference_filters.h"
#include "scanner/symbol_types.h"

#include <gtest/gtest.h>
#include <wx/regex.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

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
    EXPECT_EQ(h.host.messages[0],
              h.dir + "/item1.txt: An End Comment Symbol has been found before a Start Comment near line 1");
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

namespace {

// The words of the project as the vocabulary reads them, in text order.
std::vector<std::string> VocabularyWords(Harness& h)
{
    std::vector<std::string> words;
    MyFrameCore& f = h.frame;
    for (size_t item = 0; item < f.m_project.urllist.size(); ++item) {
        EXPECT_TRUE(f.KPMload());
        if (f.m_kpm.KPMopen(f.ResolveLocation(f.m_project.urllist[item]), static_cast<int>(item), "UTF8")) {
            ADD_FAILURE() << "cannot open item " << item;
            continue;
        }
        f.codetype = 1;
        f.m_kpm.KPMlinein();
        wxString word, key;
        for (long type = 0; type != CODE_ACTUAL_EOF && type != CODE_FINAL_EOF && words.size() < 1000;) {
            f.kivGetWord(word, type, key, false);
            if (type == CODE_ALPHA && !word.empty())
                words.push_back(word.utf8_string());
        }
        f.m_kpm.KPMclose();
    }
    return words;
}

// The words of the concordance stream, read through the ring as the
// concordance builders read them.
std::vector<std::string> StreamWords(Harness& h)
{
    std::vector<std::string> words;
    MyFrameCore& f = h.frame;
    if (!f.BeginSymbolScan())
        return words;
    long pos = f.m_ringStart;
    wxString word, key;
    for (;;) {
        f.IgnoreSeparators(pos);
        if (f.RingType(pos) == CODE_FINAL_EOF || words.size() >= 1000)
            break;
        f.PickoutWordSortkey(pos, word, key);
        words.push_back(word.utf8_string());
    }
    f.EndSymbolScan();
    return words;
}

// How many citations of the document each word heads.
std::map<std::string, int> CitationsPerWord(const wxString& doc)
{
    std::map<std::string, int> cited;
    wxRegEx heading("<word f=\"[0-9]*\" w=\"([^\"]*)\">", wxRE_ADVANCED);
    wxString rest = doc;
    while (heading.Matches(rest)) {
        const std::string word = heading.GetMatch(rest, 1).Trim().utf8_string();
        size_t start = 0, length = 0;
        heading.GetMatch(&start, &length);
        rest = rest.Mid(start + length);
        const wxString citations = rest.Left(rest.find("</word>"));
        for (size_t at = citations.find("<theRef>"); at != wxString::npos; at = citations.find("<theRef>", at + 1))
            ++cited[word];
    }
    return cited;
}

// Wherever the word reader carries a word on (an end hyphen at a line end,
// with or without an end-of-line mark after it, and with what it reads
// through there; comments, reference codes and stray end symbols inside a
// word; junk symbols), the stream does too, and only there: every word of the vocabulary is in
// the stream, word for word; the line and KWIC concordances cite each as
// often as it occurs, the filtered vocabulary counts each so, and so does the
// co-occurrence of a word and its neighbour.
TEST(SymbolStream, WordsAreTheVocabularysWordsWhereverLinesEnd)
{
    Rules rules;
    rules.eol = "/";
    rules.endhyphen = "-";
    rules.join = "+";
    rules.begincomment = "((";
    rules.endcomment = "))";
    const struct {
        const char* name;
        const char* text;
    } cases[] = {
        {"hyphen, mark, line end", "the exam-/\nple word\nnext\n"},
        {"hyphen, line end", "the exam-\nple word\n"},
        {"hyphen, line end, comment", "the exam-\n((note))ple word\n"},
        {"hyphen, mark, comment, line end", "the exam-/((note))\nple word\n"},
        {"hyphen, mark, comment over a line end", "the exam-/((a\nb))\nple word\n"},
        {"hyphen, mark, line end, comment", "the exam-/\n((note))ple word\n"},
        {"hyphen, mark, line end, comment, blank", "the exam-/\n((note)) ple word\n"},
        {"hyphen, mark, blank, comment", "the exam-/ ((note))\nple word\n"},
        {"hyphen, mark, join", "the exam-/+ tail\nple word\n"},
        {"hyphen, join", "the exam-+\nple word\n"},
        {"hyphen, mark, line end, join", "the exam-/\n+ tail\nple word\n"},
        {"hyphen, mark, reference", "the exam-/<A 1>\nple word\n"},
        {"hyphen, mark, line end, reference", "the exam-/\n<A 1>ple word\n"},
        {"hyphen, mark, line end, stray comment end", "the exam-/\n))ple word\n"},
        {"hyphen, two marks, line end", "the exam-//\nple word\n"},
        {"hyphen, mark within a line", "the exam-/ple word\n"},
        {"hyphen twice", "the ex-/\nam-/\nple word\n"},
        {"hyphen, mark at the item end", "the exam-/"},
        {"hyphen, mark, empty line", "the exam-/\n\nword\n"},
        {"hyphen inside a comment", "x ((b-/\nc)) d\n"},
        {"marks alone", "a/b/\nc d/\ne\n"},
        {"join at a line end", "a join+ skipped\nthe fine\n"},
        {"comment inside a word", "the exa((c))mple word\n"},
        {"two comments inside a word", "the ex((a))a((b))mple word\n"},
        {"comment holding a mark inside a word", "the exa((c/d))mple word\n"},
        {"comment after a word", "the exa((c)) mple word\n"},
        {"comment before a word", "the exa ((c))mple word\n"},
        {"comment at a line end after a word", "the exa((c))\nmple word\n"},
        {"stray comment end inside a word", "the exa))mple word\n"},
        {"stray reference end inside a word", "the exa>mple word\n"},
        {"reference inside a word", "the exa<A 1>mple word\n"},
        {"comment and reference inside a word", "the exa((c))<A 1>mple word\n"},
        {"comment, hyphen, mark, line end", "the exam((c))-/\nple word\n"},
        {"comment, hyphen, blank", "the exam((c))- ple word\n"},
        {"hyphen, mark, stray reference end, line end", "the exam-/>\nple word\n"},
        {"reference left open at a line end", "in the beginning a < b\nthe lord said\nlord of all\n"},
        {"reference left open inside a word", "the exa<A 1\nmple word\n"},
        {"reference opener at a line end", "a word <\nnext word\n"},
        {"hyphen, mark, reference left open", "the exam-/<A 1\nple word\n"},
        {"hyphen, line end, reference left open", "the exam-\n<A 1\nple word\n"},
        {"junk inside a word", "the exa*mple word\n"},
        {"junk at a word's edges", "the *exa* *mple* word\n"},
        {"junk alone between words", "the * word *\n"},
    };
    Harness h;
    // "*" is junk: the readers drop it wherever it stands.
    h.Alphabet("ABCDEFGHIJKLMNOPQRSTUVWXYZ*", "abcdefghijklmnopqrstuvwxyz*", wxString('1', 26) + ":");
    h.app.m_options.context = 30;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        h.host.messages.clear();
        h.Project({c.text}, rules);
        const std::vector<std::string> vocabulary = VocabularyWords(h);
        EXPECT_EQ(StreamWords(h), vocabulary);
        std::map<std::string, int> frequencies;
        wxString keys;
        for (const std::string& w : vocabulary)
            if (frequencies[w]++ == 0)
                keys << wxString::FromUTF8(w) << " ";
        EXPECT_EQ(CitationsPerWord(h.Line("Keys", "word", keys)), frequencies);
        EXPECT_EQ(CitationsPerWord(h.Kwic("Keys", "word", keys)), frequencies);
        // The filtered vocabulary counts the stream's words (no filter set).
        wxArrayString filteredWords;
        wxArrayLong filteredFrequencies, indices;
        EXPECT_TRUE(h.frame.VocabFiltered(filteredWords, filteredFrequencies, indices));
        std::map<std::string, int> filtered;
        for (size_t k = 0; k < filteredWords.size() && k < filteredFrequencies.size(); ++k)
            filtered[filteredWords[k].utf8_string()] = static_cast<int>(filteredFrequencies[k]);
        EXPECT_EQ(filtered, frequencies);
        // The second word and its neighbour: in most texts the word carried
        // over the line end, or the one after it.
        ASSERT_GE(vocabulary.size(), 2u);
        const size_t i = std::min<size_t>(1, vocabulary.size() - 2);
        int pairs = 0;
        for (size_t j = 0; j + 1 < vocabulary.size(); ++j)
            pairs += vocabulary[j] == vocabulary[i] && vocabulary[j + 1] == vocabulary[i + 1];
        h.Cooccurrence(wxString::FromUTF8(vocabulary[i]), 0, wxString::FromUTF8(vocabulary[i + 1]), true);
        EXPECT_EQ(h.count, pairs) << vocabulary[i] << " " << vocabulary[i + 1];
    }
}

// A reference code that its line ends before its end symbol ends there, as
// the word reader ends it: the words after it are cited as the word list
// counts them, its value is what its line holds, and each pass over an item
// says so once, as the word reader does.
TEST(SymbolStream, AReferenceLeftOpenEndsAtItsLineEnd)
{
    Harness h;
    h.Project({"In the beginning a < b\nthe lord said\nlord of all\n"});
    h.frame.m_referenceCodes = "L";
    const wxString notice = h.dir + "/item1.txt: Missing End Reference > found near line 1";
    const std::vector<std::string> words = VocabularyWords(h);
    EXPECT_EQ(std::count(words.begin(), words.end(), "lord"), 2);
    EXPECT_EQ(h.host.messages, std::vector<wxString>{notice});
    const std::map<std::string, int> lord = {{"lord", 2}};
    EXPECT_EQ(CitationsPerWord(h.Line("Keys", "word", "lord")), lord);
    EXPECT_EQ(h.host.messages, std::vector<wxString>(2, notice));
    EXPECT_EQ(CitationsPerWord(h.Kwic("Keys", "word", "lord")), lord);
    EXPECT_EQ(h.host.messages, std::vector<wxString>(3, notice));

    // Two codes left open in one item: one message for the pass.
    h.host.messages.clear();
    h.Project({"<B chapter\nthe lord\n<B two> lord <B three\nlast\n"});
    h.frame.m_referenceCodes = "B";
    const std::vector<Symbol> s = h.StreamSymbols();
    ASSERT_EQ(Texts(s), "/||t|h|e| |l|o|r|d|/|| |l|o|r|d| |/||l|a|s|t|/||| |");
    EXPECT_EQ(Ref(s[6]), "<r><s>B</s><v>chapter</v></r>");
    EXPECT_EQ(Ref(s[13]), "<r><s>B</s><v>two</v></r>");
    EXPECT_EQ(Ref(s[20]), "<r><s>B</s><v>three</v></r>");
    EXPECT_EQ(h.host.messages, std::vector<wxString>{h.dir + "/item1.txt: Missing End Reference > found near line 1"});
}

// Twelve texts with a reference left open: each command that reads them
// tells it in one message naming ten of them and how many more, every pass
// of it over them together; the log's account names all twelve. The words
// outside the open references are cited as before.
TEST(SymbolStream, ReferencesLeftOpenInManyTextsAreToldOncePerCommand)
{
    Harness h;
    h.Project(std::vector<std::string>(12, "if a < b then the lord said so\nthe lord said so\n"));
    h.frame.m_referenceCodes = "L";
    const auto note = [&](int item) {
        return wxString::Format("\n%s/item%d.txt: Missing End Reference > found near line 1", h.dir, item);
    };
    const wxString heading = "Problems were met in these texts; each text was read on past them:";
    wxString told = heading, logged = heading;
    for (int item = 1; item <= 12; ++item) {
        (item <= 10 ? told : logged) << note(item);
        if (item == 10)
            logged = told;
    }
    told << "\nand 2 more";
    const std::map<std::string, int> cited = {{"if", 12}, {"lord", 12}};
    project& p = h.frame.m_project;
    const struct {
        const char* name;
        std::function<void()> run;
    } commands[] = {
        {"vocabulary", [&] { EXPECT_TRUE(h.frame.GetVocabulary(p)); }},
        {"Line", [&] { EXPECT_EQ(CitationsPerWord(h.Line("Keys", "word", "if lord")), cited); }},
        {"KWIC", [&] { EXPECT_EQ(CitationsPerWord(h.Kwic("Keys", "word", "if lord")), cited); }},
        {"co-occurrence", [&] { h.Cooccurrence("the", 1, "lord", false); }},
        {"collocations",
         [&] {
             long records = 0;
             h.frame.MakeCollocationsFile(p, h.dir + "/positions.bin", records);
             EXPECT_EQ(records, 12 * 6);  // "if a" and "the lord said so"
         }},
        {"text view",
         [&] {
             wxString html, text;
             EXPECT_TRUE(h.frame.fillviewtextOLD(html, text, 0, "L"));
         }},
    };
    for (const auto& command : commands) {
        SCOPED_TRACE(command.name);
        h.host.messages.clear();
        h.host.logged.clear();
        command.run();
        EXPECT_EQ(h.host.messages, std::vector<wxString>{told});
        EXPECT_EQ(h.host.logged, std::vector<wxString>{logged});
    }
}

}  // namespace
