// Reading web pages: the corpus as pages of about 4 MB of markup, each
// verse a paragraph and every other word in an inline tag (a link, an
// emphasis, a span), with a character reference on every line: about one
// tag in every 8 bytes, as dense as a generated page gets. Each page is
// made a string and read as text, as a fetched page is; the line's MB/s are
// those of the corpus, its tags per second go to standard error.

#include "bench.h"

#include "scanner/html_text.h"

#include <chrono>
#include <cstdio>
#include <fstream>

namespace {

constexpr size_t kPageBytes = 4u << 20;

const char* const kOpen[] = {"<a href=\"#v\">", "<em>", "<span class=\"w\">"};
const char* const kClose[] = {"</a>", "</em>", "</span>"};

// Appends one line of the corpus as a paragraph; returns the tags written.
long long AppendParagraph(std::string& page, const std::string& line)
{
    long long tags = 2;
    page += "<p>";
    size_t word = 0;
    size_t i = 0;
    while (i < line.size()) {
        size_t j = line.find(' ', i);
        if (j == std::string::npos)
            j = line.size();
        if (word % 2 == 1) {
            page += kOpen[word % 3];
            page.append(line, i, j - i);
            page += kClose[word % 3];
            tags += 2;
        } else {
            page.append(line, i, j - i);
        }
        page += word == 0 ? "&nbsp;" : " ";
        ++word;
        i = j + 1;
    }
    page += "</p>\n";
    return tags;
}

long long ReadPage(const std::string& page)
{
    return static_cast<long long>(HtmlToText(wxString::FromUTF8(page.data(), page.size())).length());
}

TARVELO_BENCH("webpage", [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string page, line;
    long long sum = 0, tags = 0;
    double seconds = 0;
    auto readPage = [&] {
        const auto start = std::chrono::steady_clock::now();
        sum += ReadPage(page);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        page.clear();
    };
    while (std::getline(in, line)) {
        tags += AppendParagraph(page, line);
        if (page.size() >= kPageBytes)
            readPage();
    }
    if (!page.empty())
        readPage();
    std::fprintf(stderr, "webpage: %.0f tags per second read (%lld tags)\n", tags / seconds, tags);
    return sum;
});

}  // namespace
