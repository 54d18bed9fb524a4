// Reading a project's texts from one zip archive against reading the same
// texts as plain files: 2,000 texts of 300 words cut from the corpus, each a
// project item, and a whole vocabulary build over them. The line's MB/s are
// those of the zip, its baseline those of the plain files, and its ratio the
// zip's time over the plain files' time (the best of three runs each).

#include "bench.h"
#include "bench_measure.h"
#include "bench_project.h"

#include "app/myframe_core.h"
#include "app/zip_members.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <vector>

namespace {

constexpr int kTexts = 2000;
constexpr int kWordsPerText = 300;

// kTexts texts of kWordsPerText words each, taken from the corpus in order.
std::vector<std::string> CutTexts(const std::string& corpus)
{
    std::ifstream in(corpus, std::ios::binary);
    std::vector<std::string> texts(1);
    std::string word;
    int words = 0;
    while (texts.size() <= kTexts && in >> word) {
        texts.back() += word;
        texts.back() += ++words % 12 == 0 ? '\n' : ' ';
        if (words == kWordsPerText) {
            texts.emplace_back();
            words = 0;
        }
    }
    texts.resize(std::min<size_t>(texts.size(), kTexts));
    return texts;
}

wxString TextName(size_t i)
{
    return wxString::Format("text%04zu.txt", i);
}

// The texts as plain files in `dir` and as the members of `dir`/texts.zip;
// the two lists of locations.
void WriteTexts(const std::vector<std::string>& texts, const wxString& dir, wxArrayString& plain, wxArrayString& zipped)
{
    const wxString archive = dir + "/texts.zip";
    wxFFileOutputStream file(archive);
    wxZipOutputStream zip(file);
    for (size_t i = 0; i < texts.size(); ++i) {
        const wxString path = dir + "/" + TextName(i);
        wxFFileOutputStream(path).Write(texts[i].data(), texts[i].size());
        zip.PutNextEntry(TextName(i));
        zip.Write(texts[i].data(), texts[i].size());
        plain.Add(path);
        zipped.Add(ZipMemberLocation(archive, TextName(i)));
    }
    zip.Close();
}

// The seconds of a vocabulary build over `items`, with its word count.
double VocabularySeconds(const std::string& corpus, const wxArrayString& items, long long& words)
{
    BenchProject b(corpus);
    project& p = b.frame->m_project;
    p.urllist = items;
    p.enc = wxArrayString(items.size(), "UTF8");
    p.urlcount = static_cast<long>(items.size());
    const auto start = std::chrono::steady_clock::now();
    if (!b.frame->GetVocabulary(p))
        return 0;
    words = p.wordcount;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

TARVELO_BENCH_LINE("zip-members", [](const std::string& corpus) {
    const std::vector<std::string> texts = CutTexts(corpus);
    size_t bytes = 0;
    for (const std::string& text : texts)
        bytes += text.size();
    const wxString dir = wxFileName::CreateTempFileName("kivbench");
    wxRemoveFile(dir);
    wxFileName::Mkdir(dir, wxS_DIR_DEFAULT);
    wxArrayString plain, zipped;
    WriteTexts(texts, dir, plain, zipped);
    // Three runs each, in turn, so that a busier moment of the machine
    // weighs on both; the best of each counts.
    long long plainWords = 0, zipWords = 0;
    double plainSeconds = 1e30, zipSeconds = 1e30;
    for (int run = 0; run < 3; ++run) {
        plainSeconds = std::min(plainSeconds, VocabularySeconds(corpus, plain, plainWords));
        zipSeconds = std::min(zipSeconds, VocabularySeconds(corpus, zipped, zipWords));
    }
    wxFileName::Rmdir(dir, wxPATH_RMDIR_RECURSIVE);
    const double megabytes = bytes / (1024.0 * 1024.0);
    PrintLine("zip-members", megabytes, zipSeconds, plainSeconds, ResidentMemoryMB());
    if (plainWords == 0 || zipWords != plainWords)
        std::fprintf(stderr, "zip-members: %lld words from the zip, %lld from the plain files\n", zipWords, plainWords);
    return zipWords == plainWords && zipWords > 0;
});

}  // namespace
