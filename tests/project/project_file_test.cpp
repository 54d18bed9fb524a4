/*
 * Project records are written to memory or to temporary files and read back, and fixture files are
 * read, to pin down the format in both directions. The sample record, census and write information
 * are shared: the writer must turn them into the fixture's exact bytes, and the reader must get
 * them back from that fixture. Other tests damage or alter a small project and check that it is
 * refused with a reason, or that odd values are replaced or bounded. A FontHost stands in for the
 * program's fonts and message boxes, recording the requests for both. The record is cleared before
 * each read whose result is examined field by field, as the reader leaves fields alone when their
 * elements are absent.
 */
#include "output/escapers.h"
#include "project/project_file.h"
#include "project/font_host.h"
#include "project/project_limits.h"
#include "support/array_literals.h"
#include "support/test_env.h"
#include "support/thread_time.h"

#include <gtest/gtest.h>
#include <wx/mstream.h>
#include <wx/txtstrm.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

namespace {

// Returns the bytes the writer would put in a file, as UTF-8 with CR LF line ends whatever the
// platform. The record is not const because the writer completes it: a reference length that was
// left at zero is filled in and stays there.
std::string Write(project& record, const std::vector<CensusEntry>& census, const ProjectFileWriteInfo& info)
{
    // The text stream lives only in the inner block, so it has finished with the memory stream
    // before the bytes are copied out.
    wxMemoryOutputStream mem;
    {
        wxTextOutputStream text(mem, wxEOL_DOS, wxConvUTF8);
        WriteProjectFile(text, record, census, info);
    }
    std::string bytes(mem.GetSize(), '\0');
    mem.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

// A fixed moment and system name, as both are written into the file and the clock would make the
// bytes differ from run to run.
ProjectFileWriteInfo SampleInfo()
{
    ProjectFileWriteInfo info;
    info.when = wxDateTime(13, wxDateTime::Dec, 2025, 14, 5, 9);
    info.os = "TestOS 1.0";
    info.font.face = "Courier New";
    info.font.points = 10;
    return info;
}

// The record behind sample_project.kiv. Any change here must be made in that fixture too, since
// one test compares the written bytes with it and another compares the fields read from it.
project SampleRecord()
{
    project p;
    p.title = "Sample";
    p.urllist.Add("/home/user/texts/a.txt");
    p.enc.Add("UTF8");
    p.urlcount = 7;  // the writer counts the items itself
    p.totallinecount = 2;
    p.totalline = 3;
    p.wordcount = 4;
    p.vocabcount = 2;
    p.maxwordwidth = 2;
    p.maxdigits = 1;
    p.facename = "Courier New";
    p.buildvocabcheck = true;
    p.capitaloption = true;
    p.alphabet = "Roman";
    p.capital = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    p.smaller = "abcdefghijklmnopqrstuvwxyz";
    // A string of 26 ones, one for each letter: capital, smaller and codings go together by
    // position and must be equally long.
    p.codings = wxString('1', 26);
    p.notes = "Latin letters";
    p.referoption = false;
    p.begin = "<";
    p.end = ">";
    p.eol = "/";
    p.rmcontext = "1";
    p.begincomment = "((";
    p.endcomment = "))";
    p.refInUse['B'] = 1;
    p.refMaxLength['B'] = 2;
    p.refValue['B'] = "1";
    p.refMeaning['B'] = "Book";
    // L is in use but has no maximum length, which leaves the writer to take it from maxdigits,
    // here 1.
    p.refInUse['L'] = 1;
    p.others = " ,";
    // Words and frequencies are parallel lists: "ab" has 3 and "ba" has 1. Each word needs its
    // frequency added at the same position.
    p.requiredWords.Add("ab");
    p.requiredFreqs.Add(3);
    p.requiredWords.Add("ba");
    p.requiredFreqs.Add(1);
    return p;
}

// Each entry holds symbol, group, rank and frequency. The rank of a letter is ten times its place
// in the alphabet, plus one for a small letter: A is 10, a is 11 and b is 21. Symbols outside the
// alphabet have 0.
std::vector<CensusEntry> SampleCensus()
{
    // In no particular order: the file lists them sorted.
    std::vector<CensusEntry> census = {
        {",", kCensusOther, 0, 1}, {"b", kCensusSmall, 21, 2}, {"A", kCensusCapital, 10, 1},
        {" ", kCensusOther, 0, 3}, {"a", kCensusSmall, 11, 5},
    };
    // Sorted here because the entries are handed to the writer in this order, and the reading test
    // compares them one by one with what the file gives.
    SortCensusForFile(census);
    return census;
}

TEST(ProjectFileWriter, WritesTheSampleProjectByteForByte)
{
    project p = SampleRecord();
    const std::string written = Write(p, SampleCensus(), SampleInfo());
    EXPECT_EQ(written, testenv::ReadFile(testenv::Fixture("project/fixtures/sample_project.kiv")));
    EXPECT_EQ(p.refMaxLength['L'], 1);  // filled from maxdigits, kept in the record
}

// Besides the empty notes and hint, which are left out altogether, this covers empty lists:
// urllist and symbols are still written, as an opening and a closing tag with nothing between
// them.
TEST(ProjectFileWriter, PadsEarlyDaysAndLeavesEmptyHintOut)
{
    project p = SampleRecord();
    p.notes.clear();
    p.urllist.clear();
    p.enc.clear();
    ProjectFileWriteInfo info = SampleInfo();
    info.when = wxDateTime(5, wxDateTime::Mar, 2024, 8, 0, 0);
    const std::string text = Write(p, {}, info);
    // A day below ten is padded with a space to two places, and spaces are written as &#32;, so
    // the 5th starts with one. The hour is padded with a zero.
    EXPECT_NE(text.find("<date>&#32;5&#32;March&#32;2024</date>\r\n<time>08:00:00</time>"), std::string::npos);
    EXPECT_NE(text.find("<urlcount>0</urlcount>\r\n<urllist>\r\n</urllist>\r\n"), std::string::npos);
    EXPECT_EQ(text.find("<notes>"), std::string::npos);
    EXPECT_EQ(text.find("<hint>"), std::string::npos);
    EXPECT_NE(text.find("<symbols>\r\n</symbols>"), std::string::npos);
}

// The defaults differ from what the sample holds, "Default Face" and 11 points against "Courier
// New" and 10, so a test can tell which were used. The context keeps a pointer to host, so host
// must outlive the context.
ProjectFileReadContext Context(FontHost& host)
{
    ProjectFileReadContext context;
    context.host = &host;
    context.defaultEncoding = 1;
    context.defaultFont.face = "Default Face";
    context.defaultFont.points = 11;
    context.defaultFont.family = FontSpec::FamilyTeletype;
    return context;
}

// Clears the record before reading, so whatever a test put there beforehand is gone. On failure
// the return value is false and out.failure gives the reason.
bool Read(const wxString& fixture, FontHost& host, ProjectFileContents& out)
{
    ClearProjectRecord(out.record);
    return ReadProjectFile(testenv::Fixture("project/fixtures/" + fixture), Context(host), out);
}

TEST(ProjectFileReader, ReadsTheSampleProjectFieldByField)
{
    FontHost host;
    ProjectFileContents in;
    ASSERT_TRUE(Read("sample_project.kiv", host, in)) << in.failure;
    const project& r = in.record;
    project expected = SampleRecord();
    EXPECT_EQ(r.title, expected.title);
    EXPECT_EQ(r.date, "13 December 2025");
    EXPECT_EQ(r.time, "14:05:09");
    EXPECT_EQ(r.os, "TestOS 1.0");
    // The sample record claimed 7. The writer counted its one item and wrote 1.
    EXPECT_EQ(r.urlcount, 1);
    EXPECT_EQ(r.urllist, expected.urllist);
    EXPECT_EQ(r.enc, expected.enc);
    EXPECT_EQ(r.totallinecount, 2);
    EXPECT_EQ(r.totalline, 3);
    EXPECT_EQ(r.wordcount, 4);
    EXPECT_EQ(r.vocabcount, 2);
    EXPECT_EQ(r.maxwordwidth, 2);
    EXPECT_EQ(r.maxdigits, 1);
    EXPECT_EQ(r.facename, "Courier New");
    EXPECT_EQ(r.charset, 0);
    EXPECT_EQ(r.fontEncoding, 1);  // charset 0: the default encoding
    // One font is made for the whole project. The ASSERT protects made[0] from an empty list.
    ASSERT_EQ(host.made.size(), 1u);
    EXPECT_EQ(host.made[0].points, 10);
    EXPECT_EQ(host.made[0].family, FontSpec::FamilyTeletype);
    // The pointer is a bare number to compare with, not a font: it must never be dereferenced.
    EXPECT_EQ(r.font, reinterpret_cast<wxFont*>(1));
    EXPECT_TRUE(r.buildvocabcheck);
    EXPECT_TRUE(r.capitaloption);
    EXPECT_EQ(r.map, "0123456");
    // Pointers to members let one loop compare all the text fields. A field with no value in the
    // sample, such as join, must come back empty.
    for (const auto field : {&project::alphabet, &project::capital, &project::smaller, &project::codings,
                             &project::hint, &project::notes, &project::begin, &project::end, &project::eol,
                             &project::join, &project::endhyphen, &project::sentence, &project::rmkey,
                             &project::rmcontext, &project::begincomment, &project::endcomment, &project::others})
        EXPECT_EQ(r.*field, expected.*field);
    EXPECT_FALSE(r.referoption);
    EXPECT_TRUE(r.commentsOn);
    EXPECT_EQ(r.refInUse['B'], 1);
    EXPECT_EQ(r.refMaxLength['B'], 2);
    EXPECT_EQ(r.refValue['B'], "1");
    EXPECT_EQ(r.refMeaning['B'], "Book");
    EXPECT_EQ(r.refInUse['L'], 1);
    // The sample record has no length for L; the 1 was written from maxdigits and is read as an
    // ordinary value.
    EXPECT_EQ(r.refMaxLength['L'], 1);
    EXPECT_EQ(r.refInUse['A'], 0);

    ASSERT_EQ(in.census.size(), 5u);
    const std::vector<CensusEntry> census = SampleCensus();
    for (size_t i = 0; i < census.size(); ++i) {
        EXPECT_EQ(in.census[i].symbol, census[i].symbol);
        EXPECT_EQ(in.census[i].group, census[i].group);
        EXPECT_EQ(in.census[i].rank, census[i].rank);
        EXPECT_EQ(in.census[i].frequency, census[i].frequency);
    }
    // The sample sets only the required words, yet the vocabulary lists are filled from the same
    // entries. Each word is marked as required, and the indices link its place in one pair of
    // lists to its place in the other, here 0 and 1 in both.
    EXPECT_EQ(r.vocabWords, expected.requiredWords);
    EXPECT_EQ(r.requiredWords, expected.requiredWords);
    EXPECT_EQ(r.vocabFreqs, expected.requiredFreqs);
    EXPECT_EQ(r.requiredFreqs, expected.requiredFreqs);
    EXPECT_EQ(r.vocabRequired, Longs({1, 1}));
    EXPECT_EQ(r.vocabIndex, Longs({0, 1}));
    EXPECT_EQ(r.requiredIndex, Longs({0, 1}));
    EXPECT_TRUE(host.messages.empty());
}

// Values with markup characters, spaces only, characters beyond the basic
// plane and controls XML cannot carry: whatever is written reads back, and
// what XML cannot carry is left out.
TEST(ProjectFileReader, ReadsBackWhatTheWriterWrote)
{
    project p = SampleRecord();
    // A value of spaces only is easily lost as blank text between tags. All three must come back.
    p.title = "   ";
    p.notes = "a&b <c> \"d\" 'e' \xC3\xA9 \xD0\x96 \U0001F600 tab\there";
    // An XML parser turns a bare CR LF into a single LF, so the CR survives only if it is written
    // as a character reference.
    p.hint = wxString::FromUTF8("line\r\nbreak");
    // XML 1.0 allows neither the form feed nor 0x1A nor 0xFFFE, not even as a reference. They are
    // dropped and the text around them closes up to "formfeed!".
    p.alphabet = wxString("form\ffeed") + wxUniChar(0x1A) + wxUniChar(0xFFFE) + "!";
    p.others = wxString(" \r,") + wxUniChar(0x0C) + wxUniChar(0x1F600);
    p.requiredWords[0] = wxString::FromUTF8("\xC3\xA9t\xC3\xA9");
    std::vector<CensusEntry> census = SampleCensus();
    // "]]>" may not stand bare in XML text, as it is the end mark of a CDATA section.
    census.push_back({"]]> x", kCensusOther, 0, 4});
    census.push_back({wxString(wxUniChar(0x0C)), kCensusOther, 0, 6});
    census.push_back({"\t", kCensusOther, 0, 8});
    SortCensusForFile(census);

    const wxString dir = testenv::MakeTempDir("roundtrip");
    const wxString path = dir + "/p.kiv";
    testenv::WriteFile(path, Write(p, census, SampleInfo()));

    FontHost host;
    ProjectFileContents in;
    ClearProjectRecord(in.record);
    ASSERT_TRUE(ReadProjectFile(path, Context(host), in)) << in.failure;
    EXPECT_EQ(in.record.title, "   ");
    EXPECT_EQ(in.record.notes, p.notes);
    EXPECT_EQ(in.record.hint, p.hint);
    EXPECT_EQ(in.record.alphabet, "formfeed!");
    EXPECT_EQ(in.record.others, wxString(" \r,") + wxUniChar(0x1F600));
    EXPECT_EQ(in.record.requiredWords[0], p.requiredWords[0]);
    bool sawMarkup = false, sawFormFeed = false, sawTab = false;
    // The entries are known by their frequencies 4, 6 and 8, which the sample census does not use.
    // The form feed has to be looked for by its 6, since its symbol could not be in the file.
    for (const CensusEntry& e : in.census) {
        sawMarkup |= e.symbol == "]]> x" && e.frequency == 4;
        sawFormFeed |= e.frequency == 6;
        sawTab |= e.symbol == "\t" && e.frequency == 8;
    }
    EXPECT_TRUE(sawMarkup);
    EXPECT_FALSE(sawFormFeed);
    EXPECT_TRUE(sawTab);
    // Five sample entries and three added make eight. The form feed's entry is left out whole
    // rather than kept with an empty symbol, which leaves seven.
    EXPECT_EQ(in.census.size(), 7u);
}

struct Failure {
    const char* fixture;
    const char* message;  // a message box the reader shows, or empty
};

class ProjectFileFailure : public ::testing::TestWithParam<Failure> {};

// Every refusal leaves a reason in failure. A message box is shown besides only where the fixture
// names one, and then exactly one; elsewhere none may appear.
TEST_P(ProjectFileFailure, RefusesTheFile)
{
    FontHost host;
    ProjectFileContents in;
    EXPECT_FALSE(Read(GetParam().fixture, host, in));
    EXPECT_FALSE(in.failure.empty());
    if (*GetParam().message) {
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_TRUE(host.messages[0].Contains(GetParam().message)) << host.messages[0];
    } else {
        EXPECT_TRUE(host.messages.empty());
    }
}

// The first two fixtures have a root other than the one the reader wants and are the ones that
// bring up a message. The rest fail later in the reading, or have no file at all, and give only
// the reason.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, ProjectFileFailure,
    ::testing::Values(Failure{"root_previous_version.kiv", "Should be opened with KIV version 4"},
                      Failure{"root_unknown.kiv", "Not an KIV doctype notes"}, Failure{"malformed.kiv", ""},
                      Failure{"element_missing.kiv", ""}, Failure{"font_incomplete.kiv", ""},
                      Failure{"alphabet_unequal.kiv", ""}, Failure{"vocabulary_stray_child.kiv", ""},
                      Failure{"no_such_file.kiv", ""}));

// A file of no bytes exists and can be opened, unlike the missing one among the fixtures, but it
// has no root element to read.
TEST(ProjectFileReader, RefusesAnEmptyFile)
{
    const wxString path = testenv::MakeTempDir("empty") + "/empty.kiv";
    testenv::WriteFile(path, "");
    FontHost host;
    ProjectFileContents in;
    EXPECT_FALSE(ReadProjectFile(path, Context(host), in));
}

// A file nested a million deep (here inside the sample's parameters) is
// refused before the toolkit builds a tree it could not free, closed or not.
TEST(ProjectFileReader, RefusesAFileNestedTooDeeply)
{
    const std::string sample = testenv::ReadFile(testenv::Fixture("project/fixtures/small_project.kiv"));
    const size_t at = sample.find("<parameters>");
    ASSERT_NE(at, std::string::npos);
    const int line = 2 + static_cast<int>(std::count(sample.begin(), sample.begin() + at, '\n'));
    std::string deep, closed;
    for (int i = 0; i < 1000000; ++i) {
        deep += "<x>";
        closed += "</x>";
    }
    const std::string head = sample.substr(0, at) + "<parameters>\n";
    // The first text breaks off inside the nesting, the second closes every element and goes on
    // with the rest of the sample. Both must give the same reason at the same line, so the refusal
    // has to come from the depth, not from the missing end tags.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"unclosed", head + deep},
        {"whole", head + deep + closed + sample.substr(at + std::strlen("<parameters>"))},
    };
    const wxString dir = testenv::MakeTempDir("deep_project");
    for (const auto& c : cases) {
        const wxString path = dir + "/" + c.name + ".kiv";
        testenv::WriteFile(path, c.text);
        FontHost host;
        ProjectFileContents in;
        EXPECT_FALSE(ReadProjectFile(path, Context(host), in)) << c.name;
        EXPECT_EQ(in.failure, wxString::Format("line %d: elements nested too deeply", line)) << c.name;
        EXPECT_TRUE(host.messages.empty()) << c.name;
    }
}

// Notes of many lines are read in a time that grows as their length: each
// line is a piece of the parser's text, and the toolkit's loader appended
// each to all before it (4 MB took minutes).
TEST(ProjectFileReader, LongNotesAreReadInTimeThatGrowsAsTheirLength)
{
    const std::string sample = testenv::ReadFile(testenv::Fixture("project/fixtures/small_project.kiv"));
    const size_t at = sample.find("<referoption>");
    ASSERT_NE(at, std::string::npos);
    // The &amp; takes five characters in the file and one in the record, so each line read is four
    // characters shorter than the line written. The length check further down relies on this being
    // the only reference in the line.
    const std::string line = "Notes on the texts, line after line, as a scholar keeps them &amp; more.\n";
    const wxString dir = testenv::MakeTempDir("long_notes");
    // Writes a project with about the given size of notes and returns the best time for reading
    // it. Writing the file is outside the measured part. Whole lines are used, so the size is
    // rounded down to a multiple of the line's length.
    const auto seconds = [&](int kilobytes) {
        std::string notes;
        const int lines = kilobytes * 1024 / static_cast<int>(line.size());
        for (int i = 0; i < lines; ++i)
            notes += line;
        const wxString path = dir + wxString::Format("/notes%d.kiv", kilobytes);
        testenv::WriteFile(path, sample.substr(0, at) + "<notes>" + notes + "</notes>\n" + sample.substr(at));
        // Each measured run has its own host and contents, so none starts with what an earlier run
        // left behind.
        return BestThreadSeconds([&](int) {
            FontHost host;
            ProjectFileContents in;
            EXPECT_TRUE(ReadProjectFile(path, Context(host), in)) << in.failure;
            EXPECT_EQ(in.record.notes.size(), static_cast<size_t>(lines) * (line.size() - 4));
        });
    };
    // The two times are compared with each other and not with a fixed number of seconds, so the
    // speed of the machine matters little. If each line cost a copy of all before it, the larger
    // file would take about kGrowthStep squared times as long, not kGrowthStep times.
    const double small = seconds(256), large = seconds(256 * kGrowthStep);
    EXPECT_LT(large, kGrowthLimit * small) << small << " s, " << large << " s";
}

TEST(ProjectFileReader, CountsTheItemsWhateverUrlcountSays)
{
    FontHost host;
    ProjectFileContents in;
    ASSERT_TRUE(Read("urlcount_off.kiv", host, in)) << in.failure;
    // The count is taken from the items found, and each of the two has its own encoding, so the
    // lists stay equally long.
    EXPECT_EQ(in.record.urlcount, 2);
    EXPECT_EQ(in.record.enc, Strings({"UTF8", "UTF8"}));
}

TEST(ProjectFileReader, FileWithoutFontTakesTheDefaultFont)
{
    FontHost host;
    ProjectFileContents in;
    // A value that must not survive: neither clearing the record nor falling back on the context's
    // default encoding, 1, may leave the 33 in place.
    in.record.fontEncoding = 33;
    ASSERT_TRUE(Read("font_missing.kiv", host, in)) << in.failure;
    EXPECT_EQ(in.record.facename, "Default Face");
    EXPECT_EQ(in.record.fontEncoding, 1);
    ASSERT_EQ(host.made.size(), 1u);
    EXPECT_EQ(host.made[0].points, 11);
    EXPECT_NE(in.record.font, nullptr);
}

// Charset 204 leads to encoding 32, which must reach both the record and the font asked for. The
// same small file also covers the switches the sample has the other way round: no comments,
// referoption on and capitaloption off.
TEST(ProjectFileReader, CharsetSelectsTheEncodingAndSizeDropsItsFraction)
{
    FontHost host;
    ProjectFileContents in;
    ASSERT_TRUE(Read("small_project.kiv", host, in)) << in.failure;
    EXPECT_EQ(in.record.charset, 204);
    EXPECT_EQ(in.record.fontEncoding, 32);  // CP1251, the first entry with 204
    ASSERT_EQ(host.made.size(), 1u);
    EXPECT_EQ(host.made[0].points, 12);
    EXPECT_EQ(host.made[0].encoding, 32);
    EXPECT_FALSE(in.record.commentsOn);
    EXPECT_TRUE(in.record.referoption);
    EXPECT_FALSE(in.record.capitaloption);
}

TEST(ProjectFileReader, ReadsAlphabetGroupsReferenceRowsAndTheLastVocabulary)
{
    FontHost host;
    ProjectFileContents in;
    ASSERT_TRUE(Read("variants_read.kiv", host, in)) << in.failure;
    const project& r = in.record;
    // The three strings match by position: each capital has its small letter and its coding, and
    // the sign "-" stands at the same place in both letter lists.
    EXPECT_EQ(r.capital, "ABC-");
    EXPECT_EQ(r.smaller, "abc-");
    EXPECT_EQ(r.codings, "112.");
    EXPECT_EQ(r.refInUse['L'], 1);
    EXPECT_EQ(r.refMaxLength['L'], 3);
    EXPECT_EQ(r.refInUse[0], 0);
    EXPECT_EQ(r.enc, Strings({"UTF8"}));
    // The words of the last vocabulary alone are kept, and the indices count from 0 within it.
    EXPECT_EQ(r.vocabWords, Strings({"second", "third"}));
    EXPECT_EQ(r.vocabFreqs, Longs({4, 5}));
    EXPECT_EQ(r.vocabIndex, Longs({0, 1}));
    ASSERT_EQ(in.census.size(), 2u);
    EXPECT_EQ(in.census[1].symbol, " ");
    EXPECT_EQ(in.census[1].group, kCensusOther);
    EXPECT_EQ(in.census[1].rank, 40);
}

// Here the font stays null, while a project that has its parameters and lacks only the font gets
// the default one.
TEST(ProjectFileReader, CensusAndVocabularyAloneLeaveTheRestCleared)
{
    FontHost host;
    ProjectFileContents in;
    ASSERT_TRUE(Read("census_and_vocabulary_only.kiv", host, in)) << in.failure;
    EXPECT_TRUE(in.record.title.empty());
    EXPECT_EQ(in.record.font, nullptr);
    EXPECT_TRUE(in.hasCensus);
    EXPECT_EQ(in.record.vocabWords, Strings({"one"}));
}

// Leading spaces and a sign are accepted, then digits up to the first other character, so "
// -42abc" gives -42. Text with no number at the start gives 0. "nan" gives 0 as well, although
// strtod would take it for a number, and "-.5" needs no digit before the point.
TEST(ProjectFileReader, NumbersTakeTheirLeadingDigits)
{
    EXPECT_EQ(ParseLeadingLong("  -42abc"), -42);
    EXPECT_EQ(ParseLeadingLong("+7"), 7);
    EXPECT_EQ(ParseLeadingLong("x1"), 0);
    EXPECT_EQ(ParseLeadingLong(""), 0);
    EXPECT_DOUBLE_EQ(ParseLeadingDouble(" 10.500000pt"), 10.5);
    EXPECT_DOUBLE_EQ(ParseLeadingDouble("nan"), 0);
    EXPECT_DOUBLE_EQ(ParseLeadingDouble("-.5"), -0.5);
}

}  // namespace

namespace {

TEST(ProjectFileReader, FindsItsElementsByNameWhereverTheyStand)
{
    FontHost host;
    ProjectFileContents in;
    ASSERT_TRUE(Read("element_before_project.kiv", host, in)) << in.failure;
    EXPECT_EQ(in.record.title, "Small");
    EXPECT_EQ(in.record.urllist, Strings({"a.txt"}));
    EXPECT_EQ(in.record.capital, "AB");
    // Without its project element the items would be lost: refused.
    ProjectFileContents without;
    // A second, fresh contents object, so nothing read from the first file can hide what is
    // missing in this one.
    EXPECT_FALSE(Read("parameters_without_project.kiv", host, without));
    EXPECT_EQ(without.failure, "the element <parameters> holds no <project>");
}

TEST(ProjectFileReader, NumbersBeyondTheirRangeAreHeldAtTheLimits)
{
    FontHost host;
    ProjectFileContents in;
    ASSERT_TRUE(Read("numbers_beyond_range.kiv", host, in)) << in.failure;
    ASSERT_EQ(in.census.size(), 2u);
    // Ranks are ten times a position plus 0 or 1, so this is the largest position whose rank still
    // fits in a long: 10 * kPositions + 1 cannot exceed LONG_MAX. Holding the position at this
    // bound keeps the last digit, by which a small letter's rank differs from a capital's.
    constexpr long kPositions = (LONG_MAX - 1) / 10;
    for (const CensusEntry& e : in.census) {
        const bool small = e.group == kCensusSmall;
        // Frequencies are held at the limits of int although the file's number is larger. In this
        // fixture the small letter has the numbers that are too large, the other symbol those that
        // are too small.
        EXPECT_EQ(e.frequency, small ? INT_MAX : INT_MIN) << e.symbol;
        EXPECT_EQ(e.rank, small ? 10 * kPositions + 1 : -10 * kPositions) << e.symbol;
    }
    // The width of line numbers beyond a line number's digits: the project's.
    EXPECT_EQ(in.record.refMaxLength['L'], 1);
    EXPECT_EQ(in.record.charset, INT_MAX);
}

// Every stored number that sizes text, memory or a loop, through the reader:
// the small project with one element's text replaced. A value the program
// could have written stays; any other is replaced by what the file gives
// (the longest kept word "ab", the digits of its one line) or bounded.
TEST(ProjectFileReader, StoredSizesBeyondTheProgramsOwnAreReplaced)
{
    const std::string small = testenv::ReadFile(testenv::Fixture("project/fixtures/small_project.kiv"));
    using Field = long (*)(const project&);
    // Lambdas that capture nothing convert to plain function pointers, so each row of the table
    // can name the field it checks.
    const Field wordWidth = [](const project& r) { return r.maxwordwidth; };
    const Field digits = [](const project& r) { return r.maxdigits; };
    const Field lineWidth = [](const project& r) { return static_cast<long>(r.refMaxLength['L']); };
    const Field letterWidth = [](const project& r) { return static_cast<long>(r.refMaxLength['B']); };
    // One stored number fills both lists, so the sum checks the two at once and the expected
    // values are doubled: 2147483647 in each gives 4294967294.
    const Field frequency = [](const project& r) { return r.vocabFreqs[0] + r.requiredFreqs[0]; };
    // The rows stand close to each bound: a word width of 200000 is kept and 200001 becomes 2, the
    // length of "ab"; 20 digits are kept for line numbers and 21 give way to the project's 1. Zero
    // is a value of its own and stays, and so does the 0 read from text without digits. A letter's
    // length is treated in two steps: 501 and 200000 come down to kLongestReferenceValue, while
    // 2000000000 and -1 become 0.
    const struct {
        const char* element;  // as the small project has it, value between > and <
        Field field;
        const char* stored;
        long expected;
    } cases[] = {
        {"<maxwordwidth>3<", wordWidth, "2000000000", 2},
        {"<maxwordwidth>3<", wordWidth, "9223372036854775807", 2},
        {"<maxwordwidth>3<", wordWidth, "-1", 2},
        {"<maxwordwidth>3<", wordWidth, "200001", 2},
        {"<maxwordwidth>3<", wordWidth, "200000", 200000},
        {"<maxwordwidth>3<", wordWidth, "0", 0},
        {"<maxwordwidth>3<", wordWidth, "wide", 0},
        {"<maxdigits>1<", digits, "2000000000", 1},
        {"<maxdigits>1<", digits, "9223372036854775807", 1},
        {"<maxdigits>1<", digits, "-3", 1},
        {"<maxdigits>1<", digits, "20", 20},
        {"<maxdigits>1<", digits, "0", 0},
        {"<maxlength>1<", lineWidth, "2000000000", 1},
        {"<maxlength>1<", lineWidth, "9223372036854775807", 1},
        {"<maxlength>1<", lineWidth, "-2", 1},
        {"<maxlength>1<", lineWidth, "21", 1},
        {"<maxlength>1<", lineWidth, "20", 20},
        {"<maxlength>1<", lineWidth, "0", 0},
        {"<maxlength>1<", lineWidth, "x", 0},
        {"<symbol>L</symbol><maxlength>1<", letterWidth, "2000000000", 0},
        {"<symbol>L</symbol><maxlength>1<", letterWidth, "-1", 0},
        {"<symbol>L</symbol><maxlength>1<", letterWidth, "200000", kLongestReferenceValue},
        {"<symbol>L</symbol><maxlength>1<", letterWidth, "501", kLongestReferenceValue},
        {"<symbol>L</symbol><maxlength>1<", letterWidth, "500", 500},
        {"<f>1<", frequency, "9223372036854775807", 2 * 2147483647L},
        {"<f>1<", frequency, "2147483647", 2 * 2147483647L},
        {"<f>1<", frequency, "-7", 0},
        {"<f>1<", frequency, "many", 0},
    };
    FontHost host;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.element) + c.stored);
        std::string text = small;
        const std::string element = c.element;
        const size_t at = text.find(element);
        // Guards against a small project that has changed: if the element is no longer there as
        // written, the test stops here instead of replacing text at a wrong place.
        ASSERT_NE(at, std::string::npos);
        // The value sits between the element's '>' and the '<' that closes it.
        const size_t value = element.rfind('>') + 1;
        // For "<maxdigits>1<" the value starts at 11, so the first 11 characters are kept and "20"
        // gives "<maxdigits>20<". The final "<" belongs to the closing tag, whose remainder is
        // still in the text.
        std::string replaced = element.substr(0, value) + c.stored + "<";
        // The small project has a row for L, which holds line numbers and follows rules of its
        // own. Renaming it to B makes the same row a letter's, to which the other bound applies.
        // The first capital L in the string is the symbol itself, as the tags are in small
        // letters.
        if (element.rfind("<symbol>L", 0) == 0)
            replaced.replace(replaced.find('L'), 1, "B");
        text.replace(at, element.size(), replaced);
        const wxString path = testenv::MakeTempDir("sizes") + "/stored.kiv";
        testenv::WriteFile(path, text);
        ProjectFileContents in;
        ClearProjectRecord(in.record);
        // None of these values makes the file unreadable: each is replaced or bounded and the
        // project still opens.
        ASSERT_TRUE(ReadProjectFile(path, Context(host), in)) << in.failure;
        EXPECT_EQ(c.field(in.record), c.expected);
    }
}

}  // namespace
