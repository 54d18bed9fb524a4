#include "vocabulary/wordlist.h"

#include "vocabulary/wordlist_xml.h"

#include <wx/xml/xml.h>

#include <algorithm>

wxXmlDocument* MakeWordListDocument(const wxArrayString& words, const wxArrayLong& freqs, long maxcount,
                                    long maxwordwidth)
{
    const size_t n = std::min(words.size(), freqs.size());
    long maxfreq = 0;
    for (size_t k = 0; k < n; ++k)
        maxfreq = std::max(maxfreq, freqs[k]);

    wxXmlDocument* doc = new wxXmlDocument();
    wxXmlNode* root = new wxXmlNode(wxXML_ELEMENT_NODE, "wordlist");
    doc->SetRoot(root);
    XmlAppender list(root);
    list.AddText("maxcount", wxString::Format("%ld", maxcount));
    list.AddText("maxwidth", wxString::Format("%ld", maxwordwidth + 3));
    list.AddText("maxfreq", wxString::Format("%ld", maxfreq));
    list.AddText("count", wxString::Format("%ld", static_cast<long>(n)));
    for (size_t k = 0; k < n; ++k) {
        wxXmlNode* w = list.AddText("w", words[k]);
        w->AddAttribute("f", wxString::Format("%ld", freqs[k]));
    }
    return doc;
}
