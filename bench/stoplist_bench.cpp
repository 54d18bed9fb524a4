// The stop list over a vocabulary of 150,000 words: the corpus's own words
// (split on letters, small forms), padded with generated words, all of them
// keywords; a list of 1,000 words (half of them in the vocabulary) is
// applied. The corpus is read once to collect its words, like the baseline;
// the stop list's own time is printed on standard error.

#include "bench.h"
#include "bench_project.h"

#include "app/myframe_core.h"

#include <wx/filename.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <set>

namespace {

constexpr size_t kVocabularySize = 150000;
constexpr size_t kStopWords = 1000;

std::set<std::string> CorpusWords(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::set<std::string> words;
    std::vector<char> buffer(1 << 20);
    std::string word;
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        const std::streamsize n = in.gcount();
        for (std::streamsize i = 0; i < n; ++i) {
            char c = buffer[i];
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
            if (c >= 'a' && c <= 'z') {
                word += c;
            } else if (!word.empty()) {
                words.insert(word);
                word.clear();
            }
        }
    }
    return words;
}

// A made-up word for number n: letters only, never an English word.
std::string MadeUpWord(size_t n)
{
    std::string word = "zq";
    do {
        word += static_cast<char>('a' + n % 26);
        n /= 26;
    } while (n > 0);
    return word;
}

TARVELO_BENCH("stoplist", [](const std::string& path) {
    BenchProject b(path);
    MyFrameCore& f = *b.frame;
    project& p = f.m_project;
    if (!f.Create_code_tablesKPM(p))
        return 0LL;
    std::vector<std::string> words;
    for (const std::string& w : CorpusWords(path))
        words.push_back(w);
    for (size_t n = 0; words.size() < kVocabularySize; ++n)
        words.push_back(MadeUpWord(n));
    std::sort(words.begin(), words.end());
    p.vocabWords.Alloc(words.size());
    for (const std::string& w : words) {
        p.vocabWords.Add(wxString::FromUTF8(w));
        p.vocabFreqs.Add(1);
        p.vocabRequired.Add(1);
    }
    // Every 150th vocabulary word, then words that are not in it.
    const wxString list = wxFileName::CreateTempFileName("stoplist");
    {
        std::ofstream out(list.utf8_string(), std::ios::binary);
        for (size_t i = 0; i < kStopWords / 2; ++i)
            out << words[(i * 300) % words.size()] << "\n";
        for (size_t i = 0; i < kStopWords / 2; ++i)
            out << "absent" << MadeUpWord(i) << "\n";
    }
    const auto start = std::chrono::steady_clock::now();
    const bool ok = f.ApplyStopList(list);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    wxRemoveFile(list);
    std::fprintf(stderr, "stoplist: %zu words applied to %zu in %.3f s\n", kStopWords, words.size(), seconds);
    return ok ? static_cast<long long>(p.vocabWords.size() - p.requiredWords.size()) : 0LL;
});

}  // namespace
