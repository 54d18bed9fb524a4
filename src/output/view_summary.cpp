/*
 * Builds the count line for a result from a run's settings and counts, and checks a translated
 * printf format before it is used. Runs over keys or the keys table are decided first, then the
 * groups with a summary of their own; the rest return false and leave the text untouched.
 * Translated nouns and group names enter as arguments or by concatenation, so a catalog entry
 * cannot change the format.
 */
#include "output/view_summary.h"

#include <wx/intl.h>

namespace {

wxString Noun(bool translated, const char* one, const char* many, long count)
{
    const char* noun = count == 1 ? one : many;
    return translated ? wxGetTranslation(noun) : wxString(noun);
}

bool HasOwnSummary(const wxString& group, ResultView view)
{
    if (group == "anyKey" || group == "Phrase" || group == "Series" || group == "allKeys")
        return true;
    return view != ResultView::Concordance && (group == "collocate" || group == "collocateequality");
}

// The conversions of a printf format in order ("%%" is none).
wxString Conversions(const wxString& format)
{
    // Widths and length modifiers are kept, so "%5ld of %s" gives "%5ld %s " and a translation
    // with "%ld" counts as different. A "%" left without its conversion at the end adds a "?".
    wxString out;
    for (size_t i = 0; i < format.length(); ++i) {
        if (format[i] != '%')
            continue;
        size_t j = i + 1;
        while (j < format.length() && wxString("-+ #0123456789.*lhqLjzt").Find(format[j]) != wxNOT_FOUND)
            ++j;
        if (j >= format.length())
            return out + "?";
        if (format[j] != '%')
            out << format.Mid(i, j - i + 1) << ' ';
        // Resuming after the conversion character keeps the second "%" of "%%" from starting a
        // conversion.
        i = j;
    }
    return out;
}

}  // namespace

bool ViewSummaryText(const ViewSummaryInput& in, wxString& text)
{
    const bool translatedHits = in.view != ResultView::Cooccurrence;
    const long hits = in.hits;
    const wxString hitNoun = in.index ? Noun(translatedHits, "reference", "referencies", hits)
                                      : Noun(translatedHits, "citation", "citations", hits);
    if (in.keyGroup == "Keys" || in.useKeysTable) {
        long count = static_cast<long>(in.keyCount);
        wxString keyNoun;
        // Three entries and 12 hits, without the index, give " 3 Entries, 12 citations", with only
        // the hit noun translated.
        if (in.view == ResultView::Concordance && in.useKeysTable) {
            count = in.entries;
            keyNoun = count == 1 ? "Entry" : "Entries";
        } else {
            if (in.view == ResultView::Concordance && in.keyWordsScope)
                count = in.keyWordCount;
            else if (in.view == ResultView::Concordance && in.allScope)
                count = in.vocabularyCount;
            keyNoun = count == 1 ? "key" : "keys";
        }
        text = wxString::Format(" %ld %s, %ld %s", count, keyNoun, hits, hitNoun);
        return true;
    }
    if (!HasOwnSummary(in.keyGroup, in.view))
        return false;
    if (in.keyGroup == "collocate" || in.keyGroup == "collocateequality")
        text = wxString::Format(" %ld %s", hits, hitNoun);
    else
        text = " " + wxGetTranslation(in.keyGroup) + wxString::Format(", %ld %s", hits, hitNoun);
    return true;
}

wxString SafeFormat(const wxString& format, const wxString& translated)
{
    return Conversions(translated) == Conversions(format) ? translated : format;
}

wxString TranslatedFormat(const wxString& format)
{
    return SafeFormat(format, wxGetTranslation(format));
}
