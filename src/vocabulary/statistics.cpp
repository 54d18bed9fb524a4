/*
 * Builds the statistics document from a list of word frequencies. The frequencies are sorted and
 * folded into classes of equal frequency, and the token total, the sum of squares, the profile
 * lines and Yule's k are computed from these classes. MakeStatisticsDocument drives the steps and
 * fills a project and a profile section, whose titles StatisticsTitle later finds by element name.
 * The source in StatisticsBasis decides the wording, the divisors and which project lines appear.
 */
#include "vocabulary/statistics.h"

#include "vocabulary/wordlist_xml.h"

#include <wx/xml/xml.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cwchar>
#include <iterator>
#include <utility>
#include <vector>

namespace {

// Middle pivot; the smaller part is sorted by recursion and the larger one by
// the loop, so the depth stays logarithmic. Inputs that would make the
// partitioning quadratic run out of `budget` and are finished by heapsort.
void SortLongs(long* values, int first, int last, int budget)
{
    while (first < last) {
        // The budget is passed by value, so each branch of the recursion spends its own remainder.
        if (budget-- <= 0) {
            std::make_heap(values + first, values + last + 1);
            std::sort_heap(values + first, values + last + 1);
            return;
        }
        const long pivot = values[first + (last - first) / 2];
        int i = first;
        int j = last;
        // Both scans stop at values equal to the pivot, and the swap then moves both indices, so
        // the loop ends even when all values are equal. Afterwards first..j holds nothing above
        // the pivot and i..last nothing below it; an element left between them equals the pivot.
        while (i <= j) {
            while (values[i] < pivot)
                ++i;
            while (pivot < values[j])
                --j;
            if (i <= j) {
                std::swap(values[i], values[j]);
                ++i;
                --j;
            }
        }
        if (j - first < last - i) {
            if (first < j)
                SortLongs(values, first, j, budget);
            first = i;
        } else {
            if (i < last)
                SortLongs(values, i, last, budget);
            last = j;
        }
    }
}

}  // namespace

void quickSortALongs(long* values, int first, int last)
{
    // Allows two partitioning rounds per halving of the range: 1000 values halve nine times before
    // reaching 1, which gives 18. An empty range (last = first - 1) gets 0 and is never looked at.
    int budget = 0;
    for (int n = last - first + 1; n > 1; n /= 2)
        budget += 2;
    SortLongs(values, first, last, budget);
}

namespace {

struct FrequencyClass {
    long frequency;
    long words;  // number of word types with that frequency
};

// The distinct frequencies in ascending order, each with its number of words.
std::vector<FrequencyClass> FrequencyClasses(const wxArrayLong& freqs)
{
    std::vector<long> copy(freqs.begin(), freqs.end());
    quickSortALongs(copy.data(), 0, static_cast<int>(copy.size()) - 1);
    std::vector<FrequencyClass> classes;
    // Sorting has put equal frequencies side by side, so comparing with the last class is enough:
    // 1, 4, 1, 1 becomes the classes {1, 3 words} and {4, 1 word}.
    for (long f : copy) {
        if (classes.empty() || classes.back().frequency != f)
            classes.push_back({f, 0});
        ++classes.back().words;
    }
    return classes;
}

// A figure printed with `format`, or "n/a" in the same width when its
// divisor was zero.
wxString Figure(const char* format, int width, double dividend, double divisor)
{
    if (divisor == 0)
        return wxString::Format("%*s", width, "n/a");
    return wxString::Format(format, dividend / divisor);
}

// Figure("%9.5f", 9, ...) into `out`.
template <size_t N>
void WideFigure(wchar_t (&out)[N], double dividend, double divisor)
{
    if (divisor == 0)
        std::swprintf(out, N, L"%*ls", 9, L"n/a");
    else
        std::swprintf(out, N, L"%9.5f", dividend / divisor);
}

// Square roots are taken in single precision, as the figures always were.
double SingleSqrt(double value)
{
    return static_cast<double>(std::sqrt(static_cast<float>(value)));
}

// Rounds to the nearest float, which changes large counts: 16777217 becomes 16777216.
double Single(double value)
{
    return static_cast<double>(static_cast<float>(value));
}

wxString BasisLine(WordSource source)
{
    switch (source) {
    case WordSource::Filtered: return "Analysis based on the Selection";
    case WordSource::All: return "Analysis based on the whole vocabulary";
    case WordSource::KeyWords: return "Analysis based on the KeyWords";
    }
    return wxString();
}

// `head` is "Word Frequency Profile of" or "Statistics of".
wxString SectionTitle(const char* head, WordSource source, long n, long vocabcount)
{
    // A part of the vocabulary is shown against the whole: 120 words out of 5000 give "120/5000",
    // but all 5000 give "5000".
    const wxString count = (source == WordSource::All || n == vocabcount)
                               ? wxString::Format("%ld", n)
                               : wxString::Format("%ld/%ld", n, vocabcount);
    switch (source) {
    case WordSource::Filtered:
        return wxString::Format("%s %s words restricted to the Filtered References", head, count);
    case WordSource::All:
        return wxString::Format("%s %s words based on the whole vocabulary", head, count);
    case WordSource::KeyWords:
        return wxString::Format("%s %s words based on the KeyWords", head, count);
    }
    return wxString();
}

// The lines of the project section before its title.
void AddProjectLines(XmlAppender& project, const StatisticsBasis& basis, long n, int64_t tokens)
{
    project.AddText("line", BasisLine(basis.source));
    project.AddText("line", wxString::Format("Total vocabulary = %ld types", basis.vocabcount));
    project.AddText("line", wxString::Format("Project wordcount = %ld tokens", basis.wordcount));
    const double types = static_cast<double>(n);
    const double N = static_cast<double>(tokens);
    // The whole vocabulary is measured against the project's word count, not the summed
    // frequencies, and has no share lines, so it returns early.
    if (basis.source == WordSource::All) {
        const double words = static_cast<double>(basis.wordcount);
        project.AddText("line", "Types/tokens = " + Figure("%10.8f", 10, types, words));
        project.AddText("line", "Types/sqrt(tokens) = " + Figure("%10.8f", 10, types, SingleSqrt(words)));
        return;
    }
    // The keyword percentages divide by single-precision counts.
    const bool keywords = basis.source == WordSource::KeyWords;
    double vocab = static_cast<double>(basis.vocabcount);
    double words = static_cast<double>(basis.wordcount);
    if (keywords) {
        vocab = Single(vocab);
        words = Single(words);
    }
    project.AddText("line", wxString::Format("KeyWords selected = %ld types (%s of the whole vocabulary)", n,
                                             Figure("%3.10f%%", 3, 100.0 * types, vocab)));
    project.AddText("line", wxString::Format("KeyWords wordcount = %lld tokens (%s of the total word count)",
                                             static_cast<long long>(tokens),
                                             Figure("%3.10f%%", 3, 100.0 * N, words)));
    // These two lines divide without Figure's check for zero, so they need at least one token.
    if (tokens >= 1) {
        project.AddText("line", wxString::Format("Types/tokens = %10.8f", types / Single(N)));
        project.AddText("line", wxString::Format("Types/sqrt(tokens) = %10.8f", types / SingleSqrt(N)));
    }
}

void AddProfile(XmlAppender& profile, const std::vector<FrequencyClass>& classes, const StatisticsBasis& basis,
                long n, int64_t tokens)
{
    profile.AddText("title", SectionTitle("Word Frequency Profile of", basis.source, n, basis.vocabcount));
    profile.AddText("line", "     Word       Number    Cumulative    Cumulative    Percentage    Percentage");
    profile.AddText("line", "Frequency     of Words    Vocabulary    Word Count    Vocabulary    Word Count");
    // One line per class, printed by the C library as the toolkit's Format
    // would print it, without its format parsing. Each figure is at most
    // 320 characters (the largest double in "%9.5f").
    const wxString lineName("line");
    wchar_t vocabulary[400];
    wchar_t wordCount[400];
    wchar_t line[1024];
    int64_t words = 0;
    int64_t running = 0;
    for (const FrequencyClass& c : classes) {
        // For the classes {1, 3 words} and {4, 1 word}, the cumulative words run 3, 4 and the
        // cumulative tokens 3, 7.
        words += c.words;
        running += static_cast<int64_t>(c.frequency) * c.words;
        // The two percentages have different bases: the whole vocabulary here, the tokens of the
        // listed words below. For a selection the first column can therefore end under 100 while
        // the second still reaches 100.
        WideFigure(vocabulary, 100.0 * words, static_cast<double>(basis.vocabcount));
        WideFigure(wordCount, 100.0 * running, static_cast<double>(tokens));
        const int length = std::swprintf(line, std::size(line), L"%9ld    %9ld      %8lld      %8lld     %ls     %ls",
                                         c.frequency, c.words, static_cast<long long>(words),
                                         static_cast<long long>(running), vocabulary, wordCount);
        // swprintf returns a negative length on failure; the line is then added empty instead of
        // with a huge size.
        profile.AddText(lineName, wxString(line, static_cast<size_t>(std::max(length, 0))));
    }
}

}  // namespace

// The caller owns the returned document and must delete it.
wxXmlDocument* MakeStatisticsDocument(const wxArrayLong& freqs, const StatisticsBasis& basis)
{
    wxXmlDocument* doc = new wxXmlDocument();
    wxXmlNode* root = new wxXmlNode(wxXML_ELEMENT_NODE, "statistics");
    doc->SetRoot(root);
    if (freqs.empty())
        return doc;

    const std::vector<FrequencyClass> classes = FrequencyClasses(freqs);
    const long n = static_cast<long>(freqs.size());
    // A frequency fits 32 bits (the project file's reader holds it there),
    // so the tokens fit 64; their squares need twice as many.
    int64_t tokens = 0;
    // A 32-bit frequency squared can reach 2^62, so a few such words would overflow a 64-bit sum.
    __extension__ __int128 squares = 0;
    for (const FrequencyClass& c : classes) {
        tokens += static_cast<int64_t>(c.frequency) * c.words;
        squares += static_cast<__int128>(static_cast<int64_t>(c.frequency) * c.frequency) * c.words;
    }

    wxXmlNode* projectNode = new wxXmlNode(wxXML_ELEMENT_NODE, "project");
    wxXmlNode* profileNode = new wxXmlNode(wxXML_ELEMENT_NODE, "profile");
    XmlAppender project(projectNode);
    XmlAppender profile(profileNode);
    AddProjectLines(project, basis, n, tokens);
    AddProfile(profile, classes, basis, n, tokens);
    // The title comes after the project lines but before the line for Yule's k, the order the
    // header describes.
    project.AddText("title", SectionTitle("Statistics of", basis.source, n, basis.vocabcount));
    // All frequencies may be 0, and then there is nothing to divide by.
    if (tokens > 0) {
        const double N = static_cast<double>(tokens);
        // For the classes {1, 3 words} and {4, 1 word} there are 7 tokens and the squares sum to
        // 19, so k = (19 - 7) / 49 * 10000 = 2448.97959184.
        const double k = ((static_cast<double>(squares - tokens) / N) / N) * 10000;
        project.AddText("line", wxString::Format("Yule's k = %10.8f", k));
    }
    XmlAppender top(root);
    top.Add(projectNode);
    top.Add(profileNode);
    return doc;
}

// Searches by element name because the title is the first child of one section and follows the
// lines in the other. A missing document, a foreign root or an absent section gives an empty
// string.
wxString StatisticsTitle(const wxXmlDocument* doc, const wxString& section)
{
    if (!doc || !doc->GetRoot() || doc->GetRoot()->GetName() != "statistics")
        return wxString();
    for (wxXmlNode* part = doc->GetRoot()->GetChildren(); part; part = part->GetNext()) {
        if (part->GetName() != section)
            continue;
        for (wxXmlNode* child = part->GetChildren(); child; child = child->GetNext())
            if (child->GetName() == "title")
                return child->GetNodeContent();
    }
    return wxString();
}
