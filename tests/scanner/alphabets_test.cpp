// The alphabets shipped in kiv5.dat: each one's hint names an encoding that
// holds all its letters, and each compiles and reads a sample text, written
// in that encoding, into the expected words and collation keys.

#include "scanner_harness.h"

#include "alphabet/alphabet_file.h"
#include "app/encodings.h"
#include "support/test_env.h"

#include <gtest/gtest.h>
#include <wx/fontenc.h>
#include <wx/strconv.h>
#include <wx/tokenzr.h>

namespace {

using scantest::Harness;
using scantest::Word;

// Each string in sameKeys and otherKeys must also stand in words, spelled the same way, because
// its key is looked up among the words read from text. The order of words is the order in text,
// and a word that occurs twice is listed twice, as "e" is for Portuguese.
struct Sample {
    const char* alphabet;
    const char* text;                                           // UTF-8
    std::vector<const char*> words;                             // UTF-8
    std::vector<std::pair<const char*, const char*>> sameKeys;  // same letter part
    std::vector<std::pair<const char*, const char*>> otherKeys; // different letter parts
};

const std::vector<Sample>& Samples()
{
    // A hex escape takes in every hex digit that follows it, so a literal is split where the next
    // letter is one from a to f: "\xA9" "cole" keeps the c out of the escape. Joining the two
    // halves would change the character or fail to compile.
    static const std::vector<Sample> samples = {
        {"French", "\xC5\x92uvre, c\xC5\x93ur et coeur ; \xC3\xA0 l'\xC3\xA9" "cole, \xC3\x80 L'ECOLE. \xC3\x87" "a",
         {"\xC5\x92uvre", "c\xC5\x93ur", "et", "coeur", "\xC3\xA0", "l", "\xC3\xA9" "cole", "\xC3\x80", "L", "ECOLE",
          "\xC3\x87" "a"},
         {{"c\xC5\x93ur", "coeur"}, {"\xC3\xA9" "cole", "ECOLE"}},
         {}},
        {"German", "\xC3\x84pfel und Apfel, Stra\xC3\x9F" "e \xC3\x9C" "ber",
         {"\xC3\x84pfel", "und", "Apfel", "Stra\xC3\x9F" "e", "\xC3\x9C" "ber"},
         {{"\xC3\x84pfel", "Apfel"}},
         {}},
        {"Spanish", "El ni\xC3\xB1o y la canci\xC3\xB3n; NINO, cancion",
         {"El", "ni\xC3\xB1o", "y", "la", "canci\xC3\xB3n", "NINO", "cancion"},
         {{"canci\xC3\xB3n", "cancion"}},
         {{"ni\xC3\xB1o", "NINO"}}},
        {"Italian", "Perch\xC3\xA9 la citt\xC3\xA0 \xC3\xA8 bella; perche citta e",
         {"Perch\xC3\xA9", "la", "citt\xC3\xA0", "\xC3\xA8", "bella", "perche", "citta", "e"},
         {{"Perch\xC3\xA9", "perche"}, {"citt\xC3\xA0", "citta"}, {"\xC3\xA8", "e"}},
         {}},
        {"Dutch", "\xC3\x89\xC3\xA9n caf\xC3\xA9, een cafe",
         {"\xC3\x89\xC3\xA9n", "caf\xC3\xA9", "een", "cafe"},
         {{"\xC3\x89\xC3\xA9n", "een"}, {"caf\xC3\xA9", "cafe"}},
         {}},
        {"Portuguese", "A\xC3\xA7\xC3\xA3o e Jo\xC3\xA3o, acao e Joao",
         {"A\xC3\xA7\xC3\xA3o", "e", "Jo\xC3\xA3o", "acao", "e", "Joao"},
         {{"A\xC3\xA7\xC3\xA3o", "acao"}, {"Jo\xC3\xA3o", "Joao"}},
         {}},
        {"Greek",
         "\xCE\x9A\xCE\xB1\xCE\xBB\xCE\xB7\xCE\xBC\xCE\xAD\xCF\x81\xCE\xB1 \xCE\xBA\xCF\x8C\xCF\x83\xCE\xBC\xCE\xB5, "
         "\xCE\xBF \xCE\xBA\xCF\x8C\xCF\x83\xCE\xBC\xCE\xBF\xCF\x82 \xCE\x9A\xCE\x9F\xCE\xA3\xCE\x9C\xCE\x9F\xCE\xA3",
         {"\xCE\x9A\xCE\xB1\xCE\xBB\xCE\xB7\xCE\xBC\xCE\xAD\xCF\x81\xCE\xB1", "\xCE\xBA\xCF\x8C\xCF\x83\xCE\xBC\xCE\xB5",
          "\xCE\xBF", "\xCE\xBA\xCF\x8C\xCF\x83\xCE\xBC\xCE\xBF\xCF\x82",
          "\xCE\x9A\xCE\x9F\xCE\xA3\xCE\x9C\xCE\x9F\xCE\xA3"},
         {{"\xCE\xBA\xCF\x8C\xCF\x83\xCE\xBC\xCE\xBF\xCF\x82", "\xCE\x9A\xCE\x9F\xCE\xA3\xCE\x9C\xCE\x9F\xCE\xA3"}},
         {}},
        {"Russian", "\xD0\x81\xD0\xBB\xD0\xBA\xD0\xB0 \xD0\xB8 \xD1\x91\xD0\xBB\xD0\xBA\xD0\xB0, \xD0\x95\xD0\x9B\xD0\x9A\xD0\x90",
         {"\xD0\x81\xD0\xBB\xD0\xBA\xD0\xB0", "\xD0\xB8", "\xD1\x91\xD0\xBB\xD0\xBA\xD0\xB0",
          "\xD0\x95\xD0\x9B\xD0\x9A\xD0\x90"},
         {{"\xD0\x81\xD0\xBB\xD0\xBA\xD0\xB0", "\xD0\x95\xD0\x9B\xD0\x9A\xD0\x90"}},
         {}},
        {"Welsh", "Llanelli a Chwarae; LLANELLI, Lanel",
         {"Llanelli", "a", "Chwarae", "LLANELLI", "Lanel"},
         {{"Llanelli", "LLANELLI"}},
         {{"Llanelli", "Lanel"}}},
        {"Latin with ligatures", "\xC3\xA6on and aeon, \xEF\xAC\x81sh",
         {"\xC3\xA6on", "and", "aeon", "\xEF\xAC\x81sh"},
         {{"\xC3\xA6on", "aeon"}},
         {}},
    };
    return samples;
}

// The groups of a key before its first "00000": the letters.
wxString LetterPart(const wxString& key)
{
    // Stepping by five keeps the comparison on group borders. In "120000034500000" a plain search
    // would find five zeros at position 2, across two groups; this loop compares "12000", "00345"
    // and "00000" and returns the first ten characters.
    for (size_t i = 0; i + 5 <= key.length(); i += 5)
        if (key.Mid(i, 5) == "00000")
            return key.Left(i);
    // A key without a zero group counts as letters throughout, and an empty key comes back empty.
    return key;
}

SchemeLists ShippedSchemes()
{
    SchemeLists lists;
    wxString error;
    // The ASSERT macros need a function that returns void, so a failed read is recorded here and
    // the calling test goes on with whatever the lists hold.
    EXPECT_TRUE(ReadSchemesFile(wxString(TARVELO_SOURCE_DIR) + "/resources/kiv5.dat", false, lists, &error))
        << error;
    return lists;
}

TEST(ShippedAlphabets, EveryHintNamesAnEncodingThatHoldsTheLetters)
{
    const SchemeLists lists = ShippedSchemes();
    // With ten samples this asks for at least twelve alphabets, so a list cut short cannot pass by
    // giving the loop little to check.
    ASSERT_GE(lists.size(), Samples().size() + 2);
    for (size_t i = 0; i < lists.size(); ++i) {
        const AlphabetScheme s = lists.at(i);
        // The three strings run in parallel: position k in each belongs to the same entry, and the
        // last test indexes them that way.
        EXPECT_EQ(s.capitals.length(), s.smalls.length()) << s.name;
        EXPECT_EQ(s.capitals.length(), s.codings.length()) << s.name;
        if (s.hint.empty())
            continue;
        // The encoding is the hint's first word; a hint without a space is taken whole.
        const wxString encoding = s.hint.BeforeFirst(' ');
        ASSERT_GE(EncodingIndexByName(encoding), 0) << s.name << ": " << encoding;
        // UTF-8 can hold any letter, so there is nothing to convert.
        if (encoding == "UTF8")
            continue;
        wxCSConv conv(static_cast<wxFontEncoding>(EncodingValueByName(encoding, 0)));
        ASSERT_TRUE(conv.IsOk()) << s.name;
        const wxString letters = s.capitals + s.smalls;
        wxCharBuffer bytes = letters.mb_str(conv);
        // The letters go to bytes and back. One that the encoding lacks is lost or replaced on the
        // way, and the text that returns differs.
        EXPECT_EQ(wxString(bytes, conv), letters) << s.name << " does not fit " << encoding;
    }
}

TEST(ShippedAlphabets, EachReadsItsSampleText)
{
    const SchemeLists lists = ShippedSchemes();
    for (const Sample& sample : Samples()) {
        // The position found in names also serves as the index for at().
        const int at = lists.names.Index(sample.alphabet);
        ASSERT_NE(at, wxNOT_FOUND) << sample.alphabet;
        const AlphabetScheme s = lists.at(at);
        SCOPED_TRACE(s.name.ToStdString());
        // A new harness for each sample keeps the compiled alphabet and the messages of one
        // language out of the next.
        Harness h;
        ASSERT_TRUE(h.Compile(s.capitals, s.smalls, s.codings));
        h.frame.LigatureConvert();

        // The sample, written in the encoding the hint names.
        const wxString encoding = s.hint.BeforeFirst(' ');
        const wxString text = wxString::FromUTF8(sample.text);
        std::string bytes;
        if (encoding == "UTF8") {
            bytes = text.utf8_string();
        } else {
            wxCSConv conv(static_cast<wxFontEncoding>(EncodingValueByName(encoding, 0)));
            wxCharBuffer converted = text.mb_str(conv);
            bytes.assign(converted.data(), converted.length());
        }
        // The bytes are read back in the encoding they were written in. An é is the two bytes C3
        // A9 in UTF-8 but the single byte E9 in Latin-1, so a mismatch here would spoil the words.
        std::vector<Word> words = h.ReadWords(scantest::WriteTemp("sample.txt", bytes), false, nullptr, encoding);
        std::vector<wxString> texts, expected;
        for (const Word& w : words)
            texts.push_back(w.text);
        for (const char* w : sample.words)
            expected.push_back(wxString::FromUTF8(w));
        // Comparing whole lists checks the count, order, case and accents of the words at once.
        EXPECT_EQ(texts, expected);

        // Finds the first word read with exactly this text, so "een" and "Één" are looked up
        // separately, and returns the letter groups of its key.
        auto keyOf = [&](const char* word) {
            for (const Word& w : words)
                if (w.text == wxString::FromUTF8(word))
                    return LetterPart(w.key);
            // Two missing words would both give an empty key and compare as equal, so the lookup
            // reports the failure itself.
            ADD_FAILURE() << "no word " << word;
            return wxString();
        };
        // Case and accents must leave the letter part alone, and so must the form of a letter: the
        // Greek pair sets a final sigma against a capital one.
        for (const auto& [a, b] : sample.sameKeys)
            EXPECT_EQ(keyOf(a), keyOf(b)) << a << " / " << b;
        // Here the difference must reach the letter part: in Spanish the accent of "canción" does
        // not count, but the tilde of "niño" makes another letter.
        for (const auto& [a, b] : sample.otherKeys)
            EXPECT_NE(keyOf(a), keyOf(b)) << a << " / " << b;
        // Neither compiling nor reading may have sent the host a message.
        EXPECT_TRUE(h.host.messages.empty());
    }
}

}  // namespace

namespace {

// A small letter listed among the capitals would count as a capital in the
// census and the letter grids: every small form must read as small and
// every capital form as capital once the alphabet is compiled.
TEST(ShippedAlphabets, SmallLettersCountAsSmallAndCapitalsAsCapitals)
{
    const SchemeLists lists = ShippedSchemes();
    for (size_t i = 0; i < lists.size(); ++i) {
        const AlphabetScheme s = lists.at(i);
        SCOPED_TRACE(s.name.ToStdString());
        Harness h;
        ASSERT_TRUE(h.Compile(s.capitals, s.smalls, s.codings));
        for (size_t k = 0; k < s.codings.length(); ++k) {
            const wxUniChar code = s.codings[k];
            // The codes are characters, not numbers, so the range is '1' to '6'. Other entries are
            // passed over before their capitals and smalls are looked at.
            if (code < '1' || code > '6')
                continue;  // ligatures, separators
            const int32_t capital = static_cast<int32_t>(s.capitals[k].GetValue());
            const int32_t small = static_cast<int32_t>(s.smalls[k].GetValue());
            // If both forms were the same character, the two checks below would ask one rank to
            // end in both 1 and 0.
            EXPECT_NE(capital, small) << "entry " << k;
            // SingleRank is indexed by code point, and the last decimal digit of a rank tells the
            // case: 231 would be a small letter, 230 a capital.
            EXPECT_EQ(h.frame.SingleRank[small] % 10, 1) << "small form of entry " << k;
            EXPECT_EQ(h.frame.SingleRank[capital] % 10, 0) << "capital form of entry " << k;
        }
    }
}

}  // namespace
