// Reading web pages: the corpus as pages of about 4 MB of markup, each
// verse a paragraph and every other word in an inline tag (a link, an
// emphasis, a span), with a character reference on every line: about one
// tag in every 8 bytes, as dense as a generated page gets. Each page is
// made a string and read as text, as a fetched page is; the line's MB/s are
// those of the corpus, its tags per second go to standard error.

#include "bench.h"

#include "scanner/html_text.h"

#include <algorithm>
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

// A crafted feed of the same corpus: every line an item's Media RSS
// description, the items of each page of about 4 MB nested in each other,
// each ended with an element left open in it (as a feed a spider finds may
// be). Read in time that grows as its length, as a flat feed is.
TARVELO_BENCH("webpage-nested-feed", [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string items, line;
    size_t opened = 0;
    long long sum = 0;
    auto readFeed = [&] {
        std::string feed = "<rss><channel><title>Corpus</title>";
        feed.reserve(feed.size() + opened * 6 + items.size() + 16);
        for (size_t k = 0; k < opened; ++k)
            feed += "<item>";
        feed += items;
        feed += "</channel></rss>";
        const auto whole = [] { return true; };
        sum += static_cast<long long>(
            HtmlToText(wxString::FromUTF8(feed.data(), feed.size()), whole, MarkupKind::Xml).length());
        items.clear();
        opened = 0;
    };
    while (std::getline(in, line)) {
        items += "<media:description>";
        for (size_t i = 0, j; i < line.size(); i = j + 1) {
            j = std::min(line.find_first_of("<&", i), line.size());
            items.append(line, i, j - i);
            if (j < line.size())
                items += line[j] == '<' ? "&lt;" : "&amp;";
        }
        items += "</media:description><z></item>";
        ++opened;
        if (items.size() + opened * 6 >= kPageBytes)
            readFeed();
    }
    if (opened > 0)
        readFeed();
    return sum;
});

}  // namespace
