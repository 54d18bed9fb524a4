// The window-free rules of the script commands: numbers, the font encoding
// of a hint, the names `save` writes, what `new` collects, and the options
// a script runs under.

#include "app/encodings.h"
#include "app/myframe_core.h"
#include "commands/script_new.h"
#include "commands/script_rules.h"
#include "commands/script_writer.h"
#include "support/array_literals.h"
#include "support/recording_host.h"
#include "support/test_env.h"

#include <gtest/gtest.h>
#include <wx/fileconf.h>
#include <wx/fontenc.h>

#include <memory>

namespace {

TEST(ScriptRules, HintGivesTheFontEncoding)
{
    // Hints are searched without regard to letter case, and ISO8859_15 and ISO8859_10 must not be
    // cut short to ISO8859_1. Where ISO8859_10 and 1251 both occur, the ISO name is taken. A
    // number without its CP can be enough, as 1361 gives CP1361.
    struct Case {
        const char* hint;
        const char* name;
    } cases[] = {
        {"Cyrillic CP1251", "CP1251"},  {"ISO8859_15 Latin", "ISO8859_15"}, {"ISO8859_1 Latin", "ISO8859_1"},
        {"iso8859_7 greek", "ISO8859_7"}, {"", "DEFAULT"},                  {"KOI8_U Ukrainian", "KOI8_U"},
        {"koi8-r", "KOI8"},             {"System", "SYSTEM"},              {"cp 437 dos", "CP437"},
        {"Windows 1361", "CP1361"},     {"ISO8859_10 then 1251", "ISO8859_10"}, {"nothing known", "DEFAULT"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HintEncodingName(c.hint), c.name) << c.hint;
        EXPECT_EQ(MyFrameCore::hint2fontencoding(c.hint), EncodingValueByName(c.name, -1)) << c.hint;
    }
    EXPECT_EQ(MyFrameCore::hint2fontencoding("x"), wxFONTENCODING_DEFAULT);
    EXPECT_EQ(MyFrameCore::hint2fontencoding("CP1251"), wxFONTENCODING_CP1251);
}

TEST(ScriptRules, NumbersOfAttributesAndDelay)
{
    // After the text come the fallback, the least and the greatest value. Text with no number
    // gives the fallback, 4 for abc. A number ends at its first other character, 12.5 giving 12,
    // and is then held to the range: 500 becomes 100, -3 becomes 0, and the long row of nines ends
    // at the upper bound instead of wrapping.
    EXPECT_EQ(LeadingNumber("7", 4, 0, 100), 7);
    EXPECT_EQ(LeadingNumber("12.5", 8, 1, 1000), 12);
    EXPECT_EQ(LeadingNumber("abc", 4, 0, 100), 4);
    EXPECT_EQ(LeadingNumber("", 1, 0, 10), 1);
    EXPECT_EQ(LeadingNumber("500", 4, 0, 100), 100);
    EXPECT_EQ(LeadingNumber("-3", 4, 0, 100), 0);
    EXPECT_EQ(LeadingNumber("99999999999999999999", 4, 0, 10000), 10000);
    long value = -1;
    // WholeNumber is the strict counterpart: a unit, blank, sign or fraction is refused instead of
    // being cut off. Ten nines are refused too, although they are digits alone, so there is an
    // upper limit as well.
    EXPECT_TRUE(WholeNumber("2", value));
    EXPECT_EQ(value, 2);
    for (const char* bad : {"2s", "", " 2", "-1", "1.5", "9999999999"})
        EXPECT_FALSE(WholeNumber(bad, value)) << bad;
}

TEST(ScriptRules, SaveFolderAndNames)
{
    // The folder a script gives is one level below the project's own. A name of more than one
    // level, or one made of dots, is passed over and the project's folder is used.
    EXPECT_EQ(SaveFolder("/data/p/myproj.kiv", "out", "/cwd"), "/data/p/out");
    EXPECT_EQ(SaveFolder("/data/p/myproj.kiv", "a/b", "/cwd"), "/data/p");
    EXPECT_EQ(SaveFolder("/data/p/myproj.kiv", "", "/cwd"), "/data/p");
    for (const char* notOneLevel : {".", "..", "../.."})
        EXPECT_EQ(SaveFolder("/data/p/myproj.kiv", notOneLevel, "/cwd"), "/data/p") << notOneLevel;
    // Without a project the working folder stands in for the project's; a relative project path is
    // completed from it too.
    EXPECT_EQ(SaveFolder("", "out", "/cwd"), "/cwd/out");
    EXPECT_EQ(SaveFolder("rel/p.kiv", "", "/cwd"), "/cwd/rel");

    // A name is the project's base name, a dot, the prefix, the page's word, the suffix, a dot and
    // the type: myproj, a_ and wordlist give myproj.a_wordlist.txt. The flag after the page turns
    // concordance into index.
    EXPECT_EQ(SaveFileNames("/data/p/myproj.kiv", SavePage::WordList, false, "a_", "", "txt")[0],
              "myproj.a_wordlist.txt");
    EXPECT_EQ(SaveFileNames("/p/x.kiv", SavePage::Concordance, true, "", "_2", "xml")[0], "x.index_2.xml");
    EXPECT_EQ(SaveFileNames("/p/x.kiv", SavePage::Concordance, false, "", "", "rtf")[0], "x.concordance.rtf");
    EXPECT_EQ(SaveFileNames("", SavePage::Collocations, false, "", "", "htm")[0], ".collocations.htm");
    EXPECT_EQ(SaveFileNames("/p/x.kiv", SavePage::Cooccurrence, false, "", "", "txt")[0], "x.cooccurrence.txt");
    // The statistics page takes three files, numbered after the page's word, so a caller has to go
    // through the whole list and not just its first name.
    const wxArrayString stats = SaveFileNames("/p/x.kiv", SavePage::Statistics, false, "", "", "txt");
    ASSERT_EQ(stats.size(), 3u);
    EXPECT_EQ(stats[2], "x.statistics3.txt");

    EXPECT_TRUE(IsSaveType("html"));
    EXPECT_FALSE(IsSaveType("RTF"));
}

// Gives each test two alphabets: English, which a script gets when it names none, and a greek one
// written small, so that lookups in other letter case can be tried. A test may replace schemes
// before it collects.
struct NewProject : ::testing::Test {
    SchemeLists schemes;
    NewProject()
    {
        AddScheme(AlphabetScheme{"English", "AB", "ab", "11", "ISO8859_1 Latin", "en"}, schemes);
        AddScheme(AlphabetScheme{"greek", wxString::FromUTF8("\xCE\x91"), wxString::FromUTF8("\xCE\xB1"), "1", "ISO8859_7 Greek", "el"}, schemes);
    }
    // Collects the script's first command with /work/here as the folder that relative paths start
    // from. The spec is returned even when collecting fails, so a test that expects a refusal has
    // to ask for the error. If the script held no command, at(0) throws.
    ScriptProjectSpec Collect(const std::string& script, wxString* error = nullptr)
    {
        std::vector<ScriptNode> commands;
        wxString message;
        EXPECT_TRUE(ParseScript(script, "t.kvx", commands, message)) << message.utf8_string();
        ScriptProjectSpec spec;
        const bool ok = CollectNewProject(commands.at(0), "/work/here", schemes, spec, message);
        EXPECT_EQ(ok, message.empty());
        if (error)
            *error = message;
        return spec;
    }
};

TEST_F(NewProject, DefaultsAndItems)
{
    // The five entries leave three items: the second a.txt repeats the first, the empty filepath
    // gives nothing, and ../b.txt resolves from /work/here to /work/b.txt. The element name in
    // capitals is read like the small one.
    ScriptProjectSpec s = Collect("<kvx><new><filepath>a.txt</filepath><FILEPATH enc=\"CP1252\">../b.txt</FILEPATH>"
                                  "<filepath>a.txt</filepath><filepath/><url>http://x.org/t</url></new></kvx>");
    EXPECT_EQ(s.projectFile, "/work/here/Project1.kiv");
    EXPECT_EQ(s.title, "Project1");
    EXPECT_EQ(s.items, Strings({"/work/here/a.txt", "/work/b.txt", "http://x.org/t"}));
    // The encodings run parallel to the items, so an entry dropped from one list must be dropped
    // from the other. An entry that names no encoding gets UTF8.
    EXPECT_EQ(s.encodings, Strings({"UTF8", "CP1252", "UTF8"}));
    EXPECT_EQ(s.alphabet, "English");
    EXPECT_EQ(s.capital, "AB");
    EXPECT_EQ(s.hint, "ISO8859_1 Latin");
    EXPECT_EQ(s.faceName, "Courier New");
    EXPECT_EQ(s.pointSize, 8);
    EXPECT_TRUE(s.buildVocabulary);
    EXPECT_TRUE(s.mergeCase);
    EXPECT_TRUE(s.referencesOff);
    EXPECT_FALSE(s.commentsOn);
    EXPECT_EQ(s.beginComment, "((");
    EXPECT_EQ(s.eol, "/");
}

TEST_F(NewProject, PathsNoneFullOrOther)
{
    EXPECT_EQ(Collect("<kvx><new paths=\"none\"><filepath>/x/a.txt</filepath></new></kvx>").items,
              Strings({"a.txt"}));
    EXPECT_EQ(Collect("<kvx><new paths=\"FULL\"><filepath>/x/./y/../a.txt</filepath></new></kvx>").items,
              Strings({"/x/a.txt"}));
    // None with a capital is not the value none, and then nothing is taken, not even the web
    // address.
    EXPECT_TRUE(Collect("<kvx><new paths=\"None\"><filepath>a.txt</filepath><url>http://u</url></new></kvx>")
                    .items.empty());
}

// A text listed again is taken once, where it was first listed, with the
// encoding given there; texts differing in letter case or in their folder
// are different texts, unless the paths kept are names alone.
TEST_F(NewProject, ATextListedAgainIsTakenOnceWhereItWasFirstListed)
{
    const struct {
        const char* items;
        std::vector<const char*> listed;
        std::vector<const char*> encodings;
    } cases[] = {
        {"<filepath enc=\"CP1252\">a.txt</filepath><filepath enc=\"UTF16\">a.txt</filepath>", {"/w/a.txt"}, {"CP1252"}},
        {"<filepath>a.txt</filepath><filepath>A.txt</filepath>", {"/w/a.txt", "/w/A.txt"}, {"UTF8", "UTF8"}},
        {"<filepath>b.txt</filepath><filepath>a.txt</filepath><filepath>b.txt</filepath><filepath>/w/a.txt</filepath>",
         {"/w/b.txt", "/w/a.txt"},
         {"UTF8", "UTF8"}},
        {"<filepath>x/a.txt</filepath><filepath>y/a.txt</filepath>", {"/w/x/a.txt", "/w/y/a.txt"}, {"UTF8", "UTF8"}},
        {"<url>http://x.org/t</url><filepath enc=\"CP1252\">http://x.org/t</filepath><url>http://x.org/T</url>",
         {"http://x.org/t", "http://x.org/T"},
         {"UTF8", "UTF8"}},
    };
    for (const auto& c : cases) {
        std::vector<ScriptNode> commands;
        wxString message;
        ASSERT_TRUE(ParseScript(std::string("<kvx><new>") + c.items + "</new></kvx>", "t.kvx", commands, message));
        ScriptProjectSpec s;
        ASSERT_TRUE(CollectNewProject(commands.at(0), "/w", schemes, s, message)) << message;
        const auto array = [](const std::vector<const char*>& texts) {
            wxArrayString out;
            for (const char* text : texts)
                out.Add(text);
            return out;
        };
        EXPECT_EQ(s.items, array(c.listed)) << c.items;
        EXPECT_EQ(s.encodings, array(c.encodings)) << c.items;
    }
    const ScriptProjectSpec none =
        Collect("<kvx><new paths=\"none\"><filepath>x/a.txt</filepath><filepath>y/a.txt</filepath></new></kvx>");
    EXPECT_EQ(none.items, Strings({"a.txt"}));
}

// A script may list a great many texts: each is taken, in order, once.
TEST_F(NewProject, AHundredThousandTextsAreListedInTheirOrder)
{
    constexpr int kTexts = 100000;
    std::string script = "<kvx><new>";
    for (int i = 0; i < kTexts; ++i)
        script += "<filepath>t" + std::to_string(i) + ".txt</filepath>";
    // This repeat must be found among the 100000 texts before it and leave t99999.txt the last
    // item. Comparing each text with each earlier one would take about five thousand million
    // comparisons, so a search for repeats has to be quicker than that.
    script += "<filepath>t7.txt</filepath></new></kvx>";
    const ScriptProjectSpec s = Collect(script);
    ASSERT_EQ(s.items.size(), static_cast<size_t>(kTexts));
    EXPECT_EQ(s.items[0], "/work/here/t0.txt");
    EXPECT_EQ(s.items[kTexts - 1], wxString::Format("/work/here/t%d.txt", kTexts - 1));
}

TEST_F(NewProject, ChildrenSetFontRulesAndRows)
{
    // The symbol, value and meaning directly under new make a row of their own, ahead of the
    // nested rows. TRUE in capitals is read as true, and 12.5 points become 12. The hint stays the
    // one of the alphabet, whatever the script gives, and an unknown element is passed over.
    ScriptProjectSpec s = Collect(
        "<kvx><new project=\"sub/My Proj.kiv\"><size>12.5</size><fontname>Serif</fontname><bold>TRUE</bold>"
        "<underline>no</underline><buildvocabcheck>0</buildvocabcheck><capitaloption>Separate</capitaloption>"
        "<referoption>type1</referoption><rmcontext>1</rmcontext><begin>[</begin><join>+</join>"
        "<symbol>A</symbol><maxlength>5</maxlength><value>Book</value><meaning>Title</meaning>"
        "<row><symbol>B</symbol><maxlength>2</maxlength><value>Ch</value><meaning>Chapter</meaning></row>"
        "<row><symbol>C</symbol></row><hint>ignored</hint><unknown/></new></kvx>");
    EXPECT_EQ(s.projectFile, "/work/here/sub/My Proj.kiv");
    EXPECT_EQ(s.title, "My Proj");
    EXPECT_EQ(s.pointSize, 12);
    EXPECT_EQ(s.faceName, "Serif");
    EXPECT_TRUE(s.bold);
    EXPECT_FALSE(s.underline);
    EXPECT_FALSE(s.buildVocabulary);
    EXPECT_FALSE(s.mergeCase);
    EXPECT_FALSE(s.referencesOff);
    EXPECT_TRUE(s.commentsOn);
    EXPECT_EQ(s.begin, "[");
    EXPECT_EQ(s.join, "+");
    EXPECT_EQ(s.hint, "ISO8859_1 Latin");
    // The three lists run parallel, one entry a row. The row for C gives just its symbol, so empty
    // strings have to fill its other places, or a later row would pair with the wrong texts.
    EXPECT_EQ(s.symbols, Strings({"A", "B", "C"}));
    EXPECT_EQ(s.values, Strings({"Book", "Ch", ""}));
    EXPECT_EQ(s.meanings, Strings({"Title", "Chapter", ""}));
    EXPECT_EQ(Collect("<kvx><new><size>big</size><buildvocabcheck>yes</buildvocabcheck></new></kvx>").pointSize, 8);
}

TEST_F(NewProject, AlphabetLookupAndMissingEnglish)
{
    // The lookup ignores letter case: Greek finds the scheme greek and takes over its letters and
    // hint.
    ScriptProjectSpec s = Collect("<kvx><new><alphabet>Greek</alphabet></new></kvx>");
    EXPECT_EQ(s.alphabet, "Greek");  // as written
    EXPECT_EQ(s.capital, wxString::FromUTF8("\xCE\x91"));
    EXPECT_EQ(s.hint, "ISO8859_7 Greek");

    // Later children override earlier ones.
    s = Collect("<kvx><new><alphabet>greek</alphabet><capital>XY</capital></new></kvx>");
    EXPECT_EQ(s.capital, "XY");
    // An unknown alphabet is no error while English is there: the English letters stand until
    // something replaces them, and the name is kept as given.
    s = Collect("<kvx><new><alphabet>Klingon</alphabet></new></kvx>");
    EXPECT_EQ(s.alphabet, "Klingon");
    EXPECT_EQ(s.capital, "AB");  // the English letters stay

    // With no English scheme, a script has to name an alphabet that is found. Otherwise the
    // message lists the ones available or, with none at all, says so.
    schemes = SchemeLists();
    AddScheme(AlphabetScheme{"Greek", wxString::FromUTF8("\xCE\x91"), wxString::FromUTF8("\xCE\xB1"), "1", "ISO8859_7 Greek", ""}, schemes);
    EXPECT_EQ(Collect("<kvx><new><alphabet>GREEK</alphabet></new></kvx>").hint, "ISO8859_7 Greek");
    wxString error;
    Collect("<kvx><new/></kvx>", &error);
    EXPECT_EQ(error, "Can't find alphabet named English Only alphabet Greek available - not running an installed "
                     "kiv5 !");
    schemes = SchemeLists();
    Collect("<kvx><new><alphabet>Welsh</alphabet></new></kvx>", &error);
    EXPECT_EQ(error, "Can't find alphabet named Welsh No alphabets found - no kiv5.dat file ?");
    // The schemes are still empty here, yet the message is about the project's name: a name that
    // cannot be used is reported ahead of the alphabet. The message starts with the name, here
    // empty, hence the leading blank.
    Collect("<kvx><new project=\"\"/></kvx>", &error);
    EXPECT_EQ(error, " is not OK");
}

// A script as the project dialog's script writer writes it recreates the
// project: the face name, the vocabulary switch and the nested rows are read.
TEST_F(NewProject, ScriptInTheWritersFormReadsBack)
{
    // The character reference 32 is a blank and must read back as one. A web address given as
    // filepath must not be completed with the folder, and the rows keep their written order, L
    // before A.
    ScriptProjectSpec s = Collect("<kvx>\r\n<new project=\"My&#32;Texts.kiv\">\r\n"
                                  "<filepath>/d/a&#32;b.txt</filepath>\r\n<filepath>http://x.org/p</filepath>\r\n"
                                  "<charset>161</charset>\r\n<fontname>Gentium</fontname>\r\n"
                                  "<strikethru>True</strikethru>\r\n<buildvocabcheck>0</buildvocabcheck>\r\n"
                                  "<capitaloption>separate</capitaloption>\r\n<alphabet>greek</alphabet>\r\n"
                                  "<referoption>type1</referoption>\r\n<rmcontext>1</rmcontext>\r\n"
                                  "<row><symbol>L</symbol><maxlength>2</maxlength><value></value><meaning></meaning>"
                                  "</row>\r\n<row><symbol>A</symbol><maxlength>4</maxlength><value>Book</value>"
                                  "<meaning>Title&#32;of&#32;the&#32;book</meaning></row>\r\n</new>\r\n</kvx>\r\n");
    EXPECT_EQ(s.title, "My Texts");
    EXPECT_EQ(s.items, Strings({"/d/a b.txt", "http://x.org/p"}));  // a web address stays one
    EXPECT_EQ(s.faceName, "Gentium");
    EXPECT_TRUE(s.strikethrough);
    EXPECT_FALSE(s.buildVocabulary);
    EXPECT_FALSE(s.mergeCase);
    EXPECT_FALSE(s.referencesOff);
    EXPECT_TRUE(s.commentsOn);
    EXPECT_EQ(s.hint, "ISO8859_7 Greek");
    EXPECT_EQ(s.symbols, Strings({"L", "A"}));
    EXPECT_EQ(s.values, Strings({"", "Book"}));
    EXPECT_EQ(s.meanings, Strings({"", "Title of the book"}));
}

// What the script writer writes, the reader takes back as the same project.
TEST_F(NewProject, WrittenScriptRecreatesTheProject)
{
    // The values are set away from the defaults, such as | for / and false for the switches, so
    // that a field lost on the way shows up as its default.
    project p;
    p.title = "Round Trip";
    p.urllist = Strings({"/d/a b.txt", "https://x.org/p"});
    p.enc = Strings({"UTF8", "CP1253"});
    p.buildvocabcheck = false;
    p.capitaloption = false;
    p.alphabet = "greek";
    p.capital = "XY";
    p.smaller = "xy";
    p.codings = "11";
    p.referoption = false;
    p.begin = "[";
    p.end = "]";
    p.eol = "|";
    p.join = "+";
    p.rmcontext = "1";
    p.begincomment = "{";
    p.endcomment = "}";
    // The reference tables are indexed by the symbol's character code. The ampersand in the value
    // has to be escaped in the script, or the parse in Collect fails.
    p.refInUse[static_cast<int>('A')] = 1;
    p.refValue[static_cast<int>('A')] = "Book & co";
    p.refMeaning[static_cast<int>('A')] = "Title";
    ScriptWriterFont font;
    font.face = "Gentium";
    font.underline = true;
    const ScriptProjectSpec s = Collect(std::string(ProjectScriptText(p, font).utf8_str()));
    EXPECT_EQ(s.title, "Round Trip");
    EXPECT_EQ(s.items, Strings({"/d/a b.txt", "https://x.org/p"}));
    EXPECT_EQ(s.faceName, "Gentium");
    EXPECT_TRUE(s.underline);
    EXPECT_FALSE(s.buildVocabulary);
    EXPECT_FALSE(s.mergeCase);
    EXPECT_EQ(s.alphabet, "greek");
    // The project's own letters have to win over those of the greek scheme. As later children
    // override earlier ones, the writer must put the alphabet ahead of the letters.
    EXPECT_EQ(s.capital, "XY");
    EXPECT_EQ(s.codings, "11");
    EXPECT_FALSE(s.referencesOff);
    EXPECT_EQ(s.begin, "[");
    EXPECT_EQ(s.end, "]");
    EXPECT_EQ(s.eol, "|");
    EXPECT_EQ(s.join, "+");
    EXPECT_TRUE(s.commentsOn);
    EXPECT_EQ(s.beginComment, "{");
    EXPECT_EQ(s.endComment, "}");
    ASSERT_EQ(s.symbols.size(), 1u);
    EXPECT_EQ(s.symbols[0], "A");
    EXPECT_EQ(s.values[0], "Book & co");
    EXPECT_EQ(s.meanings[0], "Title");
}

// The project font's character set comes back as written, whatever the
// alphabet's hint names; a script that gives none takes the hint's.
TEST_F(NewProject, TheWrittenCharacterSetComesBackWhateverTheHint)
{
    // Of the three, 161 agrees with the hint; 0 and 204 show that the script's number goes first,
    // and that 0 counts as a number given, not as one left out.
    for (const int charset : {0, 161, 204}) {
        project p;
        p.title = "T";
        p.alphabet = "greek";  // its hint names ISO8859_7, character set 161
        p.capital = "X";
        p.smaller = "x";
        p.codings = "1";
        p.charset = charset;
        const ScriptProjectSpec s = Collect(std::string(ProjectScriptText(p, ScriptWriterFont()).utf8_str()));
        EXPECT_EQ(GetCharsetNumber(ScriptFontEncoding(s)), charset);
    }
    const ScriptProjectSpec hinted = Collect("<kvx><new project=\"T.kiv\"><alphabet>greek</alphabet></new></kvx>");
    EXPECT_EQ(ScriptFontEncoding(hinted), wxFONTENCODING_ISO8859_7);
}

TEST_F(NewProject, TextFileOpenedAsProject)
{
    ScriptProjectSpec s;
    // The project file is placed beside the text, with the extension replaced. The second call
    // reuses the spec and still ends with one item, so items are set anew, not added to. Full with
    // a capital is not taken as full, unlike in a script's paths attribute, and leaves the bare
    // file name.
    TextFileProject("/d/story.TXT", "full", "CP1252", schemes, s);
    EXPECT_EQ(s.projectFile, "/d/story.kiv");
    EXPECT_EQ(s.title, "story");
    EXPECT_EQ(s.items, Strings({"/d/story.TXT"}));
    EXPECT_EQ(s.encodings, Strings({"CP1252"}));
    EXPECT_TRUE(s.useTextFont);
    TextFileProject("/d/story.TXT", "Full", "UTF8", schemes, s);
    EXPECT_EQ(s.items, Strings({"story.TXT"}));
}

// A project a script cannot make, its file or the backup of the file it
// would replace not written, ends the script; its message says so last.
TEST(ScriptRules, AProjectNotMadeSaysTheScriptStops)
{
    // With no current project there is none to stay, so the message leaves that part out. For a
    // backup the cause comes first, as it was handed in.
    const struct {
        wxString message, expected;
    } cases[] = {
        {ProjectNotMadeMessage("first.kiv"),
         "No new project is made: first.kiv stays the current project.\nterminating the script"},
        {ProjectNotMadeMessage(""), "No new project is made.\nterminating the script"},
        {BackupNotWrittenMessage("/d/p.kiv", "could not write /d/p.kiv.bak: No space left on device"),
         "could not write /d/p.kiv.bak: No space left on device\n/d/p.kiv is kept as it is: no new project is "
         "made.\nterminating the script"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.message, c.expected);
}

// The user's stored options stay in the store during and after a run, while
// the run sees the defaults.
TEST(ScriptOptions, DefaultsInForceWithoutTouchingTheStore)
{
    // The store is a file in a temporary folder. Its values 1, 20 and 3 differ from the defaults
    // false, 60 and 0, so each check below can tell which of the two is in force.
    const wxString path = testenv::MakeTempDir("options") + "/tarvelo.conf";
    wxFileConfig store("tarvelo", "", path, "", wxCONFIG_USE_LOCAL_FILE);
    store.Write("/options/OccFreq", 1L);
    store.Write("/options/Context", 20L);
    store.Write("/options/fontscalingexponent", 3L);
    Kiv5AppCore app;
    app.InitCore(&store);
    RecordingHost host;
    MyFrameCore frame(app, host);

    // Saving has to come before the defaults are put in force, since the restore at the end brings
    // back the user's options.
    frame.savecurrentoptions();
    EXPECT_TRUE(frame.m_savedOptions.occFreq);
    EXPECT_EQ(frame.m_savedOptions.context, 20);
    EXPECT_EQ(frame.m_savedOptions.fontscalingexponent, 3);

    // Until the restore, the frame's own fields and the app's options both hold the defaults, and
    // neither reading nor writing the configuration may let the stored values in or change them.
    frame.defaultthecurrentoptions();
    EXPECT_FALSE(app.m_options.occFreq);
    EXPECT_EQ(frame.m_optContext, 60);
    app.getConfig();  // every re-read during the run gives the defaults
    EXPECT_EQ(app.m_options.context, 60);
    EXPECT_EQ(app.m_options.fontscalingexponent, 0);
    app.setConfig();  // and writes nothing
    EXPECT_EQ(store.ReadLong("/options/Context", 0), 20);
    EXPECT_EQ(store.ReadLong("/options/OccFreq", 0), 1);

    // The restore also ends the hold on the configuration: the next getConfig gives the user's 20
    // and 3 again instead of the defaults.
    frame.restorecurrentoptions();
    EXPECT_EQ(frame.m_optContext, 20);
    EXPECT_TRUE(frame.m_optOccFreq);
    app.getConfig();
    EXPECT_EQ(app.m_options.context, 20);
    EXPECT_EQ(app.m_options.fontscalingexponent, 3);
    EXPECT_EQ(store.ReadLong("/options/fontscalingexponent", 0), 3);
}

}  // namespace
