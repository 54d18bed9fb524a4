// Writes the RTF files of results at the largest sizes a user makes, for the
// opt-in reader check (tests/output/check_renders.sh):
//   make_large_results FOLDER [ROWS]
// a line and a KWIC concordance of ROWS citations of one word (default
// 30,000: "the" of a whole Bible is 64,000), collocations of ROWS rows, and a
// word list of 5 x ROWS words in columns, left and right aligned. Greek and
// Cyrillic words stand among them, as in the small result files.

#include "output/concordance_writers.h"
#include "output/wordlist_writers.h"
#include "output/writer_settings.h"
#include "output/writer_test_support.h"
#include "support/recording_host.h"

#include <wx/init.h>
#include <wx/mstream.h>
#include <wx/xml/xml.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

std::unique_ptr<wxXmlDocument> Parse(const std::string& xml)
{
    auto doc = std::make_unique<wxXmlDocument>();
    wxMemoryInputStream in(xml.data(), xml.size());
    return doc->Load(in, "UTF-8") ? std::move(doc) : nullptr;
}

std::string Reference(int i)
{
    return "<r><s>~</s><v>" + std::to_string(i / 1000 + 1) + "</v></r><r><s>L</s><v>" + std::to_string(i) + "</v></r>";
}

// Keys "λόγος" (ROWS citations) and "слово" (one), escaped as a result
// document holds them.
std::string Citations(const char* root, int rows, bool kwic)
{
    const std::string logos = "&#x3bb;&#x3cc;&#x3b3;&#x3bf;&#x3c2;", slovo = "&#x441;&#x43b;&#x43e;&#x432;&#x43e;";
    const std::string before = "and the evening and the morning were the first day of ";
    const std::string after = " that was spoken in the beginning, and it was good";
    std::string xml = std::string("<") + root + ">";
    for (const auto& [word, count] : {std::pair{logos, rows}, std::pair{slovo, 1}}) {
        xml += "<word w=\"" + word + "\" f=\"" + std::to_string(count) + "\">";
        for (int i = 0; i < count; ++i) {
            xml += "<theRef><![CDATA[" + Reference(i) + "]]></theRef>";
            const std::string key = "<B>" + word + "</B>";
            if (kwic)
                xml += "<leftc><![CDATA[" + before + "]]></leftc><rightc><![CDATA[" + key + after + "]]></rightc>";
            else
                xml += "<line><![CDATA[" + before + key + after + "]]></line>";
        }
        xml += "</word>";
    }
    return xml + "</" + root + ">";
}

std::string Collocations(int rows)
{
    const char* words[] = {"λόγος", "Слово", "Бога", "AT&amp;T", "beginning"};
    std::string xml = "<KwicCollocationsCondensed>";
    for (int i = 0; i < rows; ++i)
        xml += std::string("<row><vocabfreqnode>") + std::to_string(rows - i) + "</vocabfreqnode><vocabwordnode>" +
               words[i % 5] + "</vocabwordnode><vocabfreqcollocate>" + std::to_string(i % 97 + 1) +
               "</vocabfreqcollocate><vocabwordcollocate>" + words[(i + 2) % 5] + "</vocabwordcollocate><pairfreq>" +
               std::to_string(i % 13 + 4) + "</pairfreq></row>";
    return xml + "</KwicCollocationsCondensed>";
}

std::string WordList(int words)
{
    const char* first[] = {"λόγος", "слово", "было", "AT&amp;T"};
    std::string xml = "<wordlist><maxcount>" + std::to_string(words) + "</maxcount><maxwidth>12</maxwidth><maxfreq>" +
                      std::to_string(words) + "</maxfreq><count>" + std::to_string(words) + "</count>";
    for (int i = 0; i < words; ++i)
        xml += "<w f=\"" + std::to_string(words - i) + "\">" +
               (i < 4 ? std::string(first[i]) : "word" + std::to_string(i)) + "</w>";
    return xml + "</wordlist>";
}

}  // namespace

int main(int argc, char** argv)
{
    wxInitializer init(argc, argv);
    if (!init.IsOk() || argc < 2) {
        std::fprintf(stderr, "usage: make_large_results FOLDER [ROWS]\n");
        return 2;
    }
    const wxString folder = wxString::FromUTF8(argv[1]);
    const int rows = argc > 2 ? std::atoi(argv[2]) : 30000;
    // The fixture files' settings, over a Bible's lines.
    WriterSettings s = writertest::FixtureSettings();
    s.context = 60;
    s.maxReferenceWidth = 8;
    s.lowestPairFrequency = 1;
    s.wordlistWidth = 80;
    s.maxWordWidth = 12;
    s.maxDigits = 6;
    RecordingHost host;
    bool ok = true;
    const auto concordance = [&](const std::string& xml, const char* name) {
        auto doc = Parse(xml);
        ok = doc && DoConcordanceXmlSaveRtf(doc.get(), s, host, true, folder + "/" + name) && ok;
    };
    concordance(Citations("LineConcordance", rows, false), "line_concordance.large.rtf");
    concordance(Citations("KwicConcordance", rows, true), "kwic_concordance.large.rtf");
    concordance(Collocations(rows), "collocations.large.rtf");
    auto list = Parse(WordList(5 * rows));
    for (const auto& [layout, name] : {std::pair{"Columns Left Aligned", "wordlist.left.large.rtf"},
                                       std::pair{"Columns Right Aligned", "wordlist.right.large.rtf"}})
        ok = list && DoWordListXmlSaveRtf(list.get(), s, layout, true, folder + "/" + name) && ok;
    if (!ok)
        std::fprintf(stderr, "make_large_results: could not write every file\n");
    return ok ? 0 : 1;
}
