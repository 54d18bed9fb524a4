// Every alphabet the program ships must be one its own alphabet editor
// accepts: a user who bases a new alphabet on a shipped one and presses OK
// under a new name gets no message.

#include "alphabet/alphabet_file.h"
#include "alphabet/alphabet_model.h"
#include "scanner/scanner_harness.h"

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

}  // namespace
