/*
 * Builds the word list document from parallel arrays of words and frequencies. Both public
 * functions reduce their input to a list of positions, either 0 to n-1 or the order
 * WordOrderPositions returns. One shared builder reads the arrays through that list, so sorting
 * never moves their elements. The caller owns the document returned.
 */
#include "vocabulary/wordlist.h"

#include "project/project_limits.h"
#include "vocabulary/decimal_text.h"
#include "vocabulary/word_order.h"
#include "vocabulary/wordlist_xml.h"

#include <wx/xml/xml.h>

#include <algorithm>

namespace {

// The document of the words at `positions`, in that order.
wxXmlDocument* ListedWordsDocument(const wxArrayString& words, const wxArrayLong& freqs,
                                   const std::vector<int>& positions, long maxcount, long maxwordwidth)
{
    // Starting at 0 gives an empty list a maximum of 0; frequencies 3, 9 and 4 give 9.
    long maxfreq = 0;
    for (int i : positions)
        maxfreq = std::max(maxfreq, freqs[i]);

    wxXmlDocument* doc = new wxXmlDocument();
    wxXmlNode* root = new wxXmlNode(wxXML_ELEMENT_NODE, "wordlist");
    doc->SetRoot(root);
    XmlAppender list(root);
    list.AddText("maxcount", DecimalText(maxcount));
    list.AddText("maxwidth", DecimalText(BoundedWordWidth(maxwordwidth) + 3));
    list.AddText("maxfreq", DecimalText(maxfreq));
    list.AddText("count", DecimalText(static_cast<long>(positions.size())));
    // The names are made once: a name given as a C string is converted at
    // every use.
    const wxString entryName("w");
    const wxString frequencyName("f");
    const wxString none;
    for (int i : positions) {
        auto* frequency = new wxXmlAttribute(frequencyName, DecimalText(freqs[i]));
        // The entry is made without a parent because the appender links it; its text node is given
        // the entry as parent and so attaches itself, which is why its pointer is not kept.
        auto* entry = new wxXmlNode(nullptr, wxXML_ELEMENT_NODE, entryName, none, frequency);
        new wxXmlNode(entry, wxXML_TEXT_NODE, none, words[i]);
        list.Add(entry);
    }
    return doc;
}

}  // namespace

wxXmlDocument* MakeWordListDocument(const wxArrayString& words, const wxArrayLong& freqs, long maxcount,
                                    long maxwordwidth)
{
    // Surplus elements of the longer array are left out: 5 words with 3 frequencies give positions
    // 0, 1, 2.
    std::vector<int> positions(std::min(words.size(), freqs.size()));
    for (size_t k = 0; k < positions.size(); ++k)
        positions[k] = static_cast<int>(k);
    return ListedWordsDocument(words, freqs, positions, maxcount, maxwordwidth);
}

wxXmlDocument* MakeSortedWordListDocument(const wxArrayString& words, const wxArrayLong& freqs,
                                          const wxArrayLong& indices, int order, long maxcount, long maxwordwidth)
{
    const size_t n = std::min({words.size(), freqs.size(), indices.size()});
    return ListedWordsDocument(words, freqs, WordOrderPositions(words, freqs, indices, n, order), maxcount,
                               maxwordwidth);
}
