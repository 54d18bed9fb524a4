// The one-line summaries of the result views, and the guard on translated
// formats.

#include "output/print_area.h"
#include "output/view_summary.h"

#include <gtest/gtest.h>

namespace {

// One row of the table: the state of a view, whether a summary is expected, and its text. The text
// matters when shown is true; otherwise the caller's string must stay as it was.
struct SummaryCase {
    const char* name;
    ViewSummaryInput in;
    bool shown;
    const char* text;
};

// Fills in a state with the two counts fixed at 7 and 40. They differ from the key counts passed
// in, so the number in a summary tells which of the three was used.
ViewSummaryInput Input(ResultView view, const char* group, int hits, size_t keys = 0)
{
    ViewSummaryInput in;
    in.view = view;
    in.keyGroup = group;
    in.hits = hits;
    in.keyCount = keys;
    in.keyWordCount = 7;
    in.vocabularyCount = 40;
    return in;
}

std::vector<SummaryCase> Cases()
{
    std::vector<SummaryCase> cases;
    // The same variable is changed between rows and copied into the list by each push_back. Flags
    // set for one row stay set for the next until the variable is assigned anew, so rows cannot be
    // moved freely.
    ViewSummaryInput in = Input(ResultView::Concordance, "Keys", 5);
    in.useKeysTable = true;
    in.entries = 1;
    cases.push_back({"keys table, one entry", in, true, " 1 Entry, 5 citations"});
    in.entries = 3;
    cases.push_back({"keys table, entries", in, true, " 3 Entries, 5 citations"});
    in = Input(ResultView::Concordance, "Keys", 1, 3);
    // The index flag turns the counted noun from citations to references.
    in.index = true;
    cases.push_back({"typed keys, one reference", in, true, " 3 keys, 1 reference"});
    in.hits = 2;
    cases.push_back({"typed keys, references", in, true, " 3 keys, 2 referencies"});
    in = Input(ResultView::Concordance, "Keys", 9, 1);
    cases.push_back({"one key", in, true, " 1 key, 9 citations"});
    in.keyWordsScope = true;
    cases.push_back({"KeyWords counts the required words", in, true, " 7 keys, 9 citations"});
    // Cleared before the other scope is set, so that the next row tests that scope alone.
    in.keyWordsScope = false;
    in.allScope = true;
    cases.push_back({"All counts the vocabulary", in, true, " 40 keys, 9 citations"});
    cases.push_back({"any key", Input(ResultView::Concordance, "anyKey", 12), true, " anyKey, 12 citations"});
    cases.push_back({"phrase, one citation", Input(ResultView::Concordance, "Phrase", 1), true, " Phrase, 1 citation"});
    cases.push_back({"series", Input(ResultView::Concordance, "Series", 0), true, " Series, 0 citations"});
    cases.push_back({"all keys", Input(ResultView::Concordance, "allKeys", 4), true, " allKeys, 4 citations"});
    cases.push_back({"collocate has none on the Concordance page", Input(ResultView::Concordance, "collocate", 4),
                     false, ""});
    cases.push_back({"co-occurrence, equality", Input(ResultView::Cooccurrence, "collocateequality", 7), true,
                     " 7 citations"});
    cases.push_back({"collocations, collocate", Input(ResultView::Collocations, "collocate", 1), true, " 1 citation"});
    in = Input(ResultView::Collocations, "Keys", 2, 1);
    // Set on purpose along with 9 entries: on the Concordance page this state would give entries,
    // here the text must still count the one key.
    in.useKeysTable = true;
    in.entries = 9;
    cases.push_back({"collocations count keys, never entries", in, true, " 1 key, 2 citations"});
    cases.push_back({"empty group keeps the label", Input(ResultView::Collocations, "", 3), false, ""});
    cases.push_back({"unknown group keeps the label", Input(ResultView::Cooccurrence, "wordnumber", 3), false, ""});
    // A group name that looks like a format is shown as it is.
    cases.push_back({"no format in a group", Input(ResultView::Concordance, "Keys", 1, 2), true, " 2 keys, 1 citation"});
    return cases;
}

}  // namespace

TEST(ViewSummary, TextPerViewAndKeyGroup)
{
    for (const SummaryCase& c : Cases()) {
        // A marker that shows whether the function wrote to its output when it returned false.
        wxString text = "before";
        EXPECT_EQ(ViewSummaryText(c.in, text), c.shown) << c.name;
        EXPECT_EQ(text, c.shown ? wxString(c.text) : wxString("before")) << c.name;
    }
}

TEST(ViewSummary, TranslatedFormatKeepsItsConversions)
{
    // Without a catalog the format is its own translation.
    EXPECT_EQ(TranslatedFormat("%d/%d words Filtered"), "%d/%d words Filtered");
    // A translation is taken if its conversions match those of the original in number and type; %%
    // is not a conversion and may be added. Otherwise the original format comes back, so that the
    // arguments passed with it still fit: "%s/%d mots" would read a number as a string pointer.
    struct {
        const char* translated;
        bool taken;
    } cases[] = {
        {"%d/%d mots filtr\u00e9s", true},
        {"%d/%d Wörter (%% gefiltert)", true},
        {"%d mots", false},          // one argument fewer
        {"%s/%d mots", false},       // another type
        {"%d/%d/%d mots", false},    // one more
        {"%d/%d mots 100%", false},  // a dangling percent sign
    };
    for (const auto& c : cases) {
        const wxString translated = wxString::FromUTF8(c.translated);
        EXPECT_EQ(SafeFormat("%d/%d words Filtered", translated),
                  c.taken ? translated : wxString("%d/%d words Filtered"))
            << c.translated;
    }
}

TEST(PrintArea, RoomLeftBetweenTheMargins)
{
    // The margins are in millimetres, in the order left, top, right, bottom; orientation 1 is
    // portrait and 2 landscape. The least room is 10 mm each way: on a width of 210, margins of
    // 100 and 100 leave 10 and pass, 101 and 100 leave 9 and do not.
    struct {
        int orientation, left, top, right, bottom;
        bool room;
    } cases[] = {
        {1, 25, 25, 25, 25, true},
        {1, 20, 150, 20, 150, false},   // no height left on A4
        {1, 100, 20, 100, 20, true},    // 10 mm wide
        {1, 101, 20, 100, 20, false},
        {2, 20, 100, 20, 100, true},    // landscape: 210 mm high, 10 left
        {2, 150, 20, 150, 20, false},   // landscape: 297 mm wide, none left
    };
    for (const auto& c : cases) {
        // The paper size is not set, so the cases rest on the default being A4.
        PageSetupMM page;
        page.orientation = c.orientation;
        page.marginLeft = c.left;
        page.marginTop = c.top;
        page.marginRight = c.right;
        page.marginBottom = c.bottom;
        EXPECT_EQ(LeavesRoomToPrint(page), c.room) << c.left << " " << c.top;
    }
}
