// Every alphabet the program ships must be one its own alphabet editor
// accepts: a user who bases a new alphabet on a shipped one and presses OK
// under a new name gets no message.

#include "alphabet/alphabet_file.h"
#include "alphabet/alphabet_model.h"
#include "scanner/scanner_harness.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

namespace {

TEST(ShippedSchemes, EachPassesTheEditorsChecksUnderANewName)
{
    SchemeLists lists;
    ASSERT_TRUE(ReadSchemesFile(wxString(TARVELO_SHARE_DIR) + "/kiv5.dat", false, lists));
    ASSERT_GT(lists.size(), 1u);
    scantest::Harness h;  // the program's ligature table
    for (size_t i = 0; i < lists.size(); ++i) {
        const AlphabetScheme s = lists.at(i);
        AlphabetToValidate a{s.capitals, s.smalls, s.codings, "My " + s.name, lists.names};
        EXPECT_EQ(ValidateAlphabet(a).utf8_string(), "") << s.name;

        wxArrayString capitals, smalls, codes;
        alphabet2symbols(s.capitals, s.smalls, s.codings, capitals, smalls, codes, nullptr);
        std::vector<wxString> messages;
        EXPECT_TRUE(CheckEntryCodes(capitals, smalls, codes, h.frame.m_ligatureSymbols, messages)) << s.name;
        EXPECT_EQ(messages, std::vector<wxString>()) << s.name;
    }
}

// A user edits one entry of a shipped alphabet (clears a form, types "^",
// "~" or a combining mark) and saves: whether the edit is taken or refused,
// the saved strings read back into every other entry as it was, and an
// alphabet file keeps them.
TEST(ShippedSchemes, AnEditOfOneEntryKeepsEveryOtherEntry)
{
    SchemeLists lists;
    ASSERT_TRUE(ReadSchemesFile(wxString(TARVELO_SHARE_DIR) + "/kiv5.dat", false, lists));
    const struct {
        EntryField field;
        const char* text;
        bool replace;  // the whole form, else typed after it
    } edits[] = {
        {EntryField::Capital, "", true},      {EntryField::Small, " ", true},  {EntryField::Capital, "^", false},
        {EntryField::Small, "^", false},      {EntryField::Small, "~", false}, {EntryField::Capital, "^", true},
        {EntryField::Small, "\u0301", false}, {EntryField::Small, "~", true},  // U+0301: a combining acute
    };
    std::vector<AlphabetScheme> saved;
    for (size_t i = 0; i < lists.size(); ++i) {
        const AlphabetScheme s = lists.at(i);
        AlphabetModel original;
        original.SetStrings(s.capitals, s.smalls, s.codings);
        AlphabetModel edited = original;  // every entry edited in turn, then saved
        for (size_t entry = 0; entry < original.EntryCount(); ++entry) {
            edited.SetEntryField(entry, EntryField::Small, edited.m_smallEntries[entry] + "~");
            edited.SetEntryField(entry, EntryField::Capital, edited.m_capitalEntries[entry] + "\u0301");
        }
        EXPECT_NE(edited.m_aeCapitals + edited.m_aeSmalls, s.capitals + s.smalls) << s.name;
        saved.push_back({s.name, edited.m_aeCapitals, edited.m_aeSmalls, edited.m_aeCodes, s.hint, s.notes});
        for (size_t entry = 0; entry < original.EntryCount(); ++entry) {
            for (const auto& e : edits) {
                AlphabetModel m = original;
                const wxArrayString& forms = e.field == EntryField::Capital ? original.m_capitalEntries
                                             : e.field == EntryField::Small ? original.m_smallEntries
                                                                            : original.m_codeEntries;
                const wxString typed = wxString::FromUTF8(e.text);
                const wxString text = e.replace ? typed : forms[entry] + typed;
                const bool taken = m.SetEntryField(entry, e.field, text);
                wxArrayString capitals, smalls, codes;
                alphabet2symbols(m.m_aeCapitals, m.m_aeSmalls, m.m_aeCodes, capitals, smalls, codes, nullptr);
                const std::string where =
                    s.name.utf8_string() + " entry " + std::to_string(entry) + " edit \"" + text.utf8_string() + "\"";
                ASSERT_EQ(capitals.size(), original.EntryCount()) << where;
                for (size_t k = 0; k < capitals.size(); ++k) {
                    if (k == entry && taken)
                        continue;
                    ASSERT_EQ(capitals[k], original.m_capitalEntries[k]) << where << " moved entry " << k;
                    ASSERT_EQ(smalls[k], original.m_smallEntries[k]) << where << " moved entry " << k;
                    ASSERT_EQ(codes[k], original.m_codeEntries[k]) << where << " moved entry " << k;
                }
                if (taken) {
                    ASSERT_EQ((e.field == EntryField::Capital ? capitals : smalls)[entry], text) << where;
                }
            }
        }
    }
    // The alphabet file gives back the strings as they were saved.
    const wxString path = testenv::MakeTempDir("edited_alphabets") + "/alphabets.dat";
    wxString error;
    ASSERT_TRUE(WriteSchemesFile(path, saved, &error)) << error;
    SchemeLists read;
    ASSERT_TRUE(ReadSchemesFile(path, false, read, &error)) << error;
    ASSERT_EQ(read.size(), saved.size());
    for (size_t i = 0; i < saved.size(); ++i) {
        EXPECT_EQ(read.at(i).capitals, saved[i].capitals) << saved[i].name;
        EXPECT_EQ(read.at(i).smalls, saved[i].smalls) << saved[i].name;
        EXPECT_EQ(read.at(i).codings, saved[i].codings) << saved[i].name;
    }
}

}  // namespace
