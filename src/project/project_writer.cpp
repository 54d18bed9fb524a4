/*
 * Writes a project record out as the XML project file: the fixed declaration and DTD, then the
 * parameters, the census of symbols and the required words. WriteProjectFile drives the section
 * writers in turn, and each sends its lines through one Lines object wrapped around the caller's
 * stream. Elements are put out as they are reached, so the order of the calls is the order in the
 * file and has to agree with the sequences the DTD declares. The census is written in the order it
 * arrives in, so SortCensusForFile has to run on it beforehand where the file's order matters. The
 * record is changed in one place, a length that WriteReferences fills in.
 */
#include "output/escapers.h"
#include "project/project_file.h"

#include <wx/txtstrm.h>

#include <algorithm>

namespace {

// The declaration and the internal DTD: the first 75 lines of every file.
const char* const kHeader[] = {
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>",
    "<!DOCTYPE kiv5 [",
    "<!ELEMENT kiv5 (parameters, distributions, vocabularies)>",
    "<!ATTLIST kiv5 producedby CDATA #REQUIRED>",
    "<!ELEMENT parameters (project, scanningrules)>",
    "<!ELEMENT project (title, date, time, os, urlcount, urllist, totallinecount, ",
    "totalline, wordcount, vocabcount, maxwordwidth, maxdigits, rcount)>",
    "<!ELEMENT scanningrules (msfont, buildvocabcheck, capitaloption, map, alphabet,",
    "capital, smaller, codings, hint?, notes?, referoption, begin, end, eol, join, endhyphen, ",
    "sentence, rmkey, rmcontext,",
    "begincomment, endcomment, reflist, refsused, others )>",
    "<!ELEMENT urllist (url+)>",
    "<!ELEMENT msfont (charset, bold, italic, name, size, strikethru, underline, weight)>",
    "<!ELEMENT reflist (row*)>",
    "<!ELEMENT row (symbol, value, meaning)>",
    "<!ELEMENT distributions (symbols)>",
    "<!ELEMENT symbols (g*)>",
    "<!ELEMENT g (s, h, i, j)>",
    "<!ELEMENT s (#PCDATA)>",
    "<!ELEMENT h (#PCDATA)>",
    "<!ELEMENT i (#PCDATA)>",
    "<!ELEMENT j (#PCDATA)>",
    "<!ELEMENT vocabularies (vocabulary*)>",
    "<!ELEMENT vocabulary (e*)>",
    "<!ELEMENT e (w, f)>",
    "<!ELEMENT sentence (#PCDATA)>",
    "<!ELEMENT rmkey (#PCDATA)>",
    "<!ELEMENT rmcontext (#PCDATA)>",
    "<!ELEMENT others (#PCDATA)>",
    "<!ELEMENT title (#PCDATA)>",
    "<!ELEMENT date (#PCDATA)>",
    "<!ELEMENT time (#PCDATA)>",
    "<!ELEMENT os (#PCDATA)>",
    "<!ELEMENT totallinecount (#PCDATA)>",
    "<!ELEMENT totalline (#PCDATA)>",
    "<!ELEMENT wordcount (#PCDATA)>",
    "<!ELEMENT vocabcount (#PCDATA)>",
    "<!ELEMENT maxwordwidth (#PCDATA)>",
    "<!ELEMENT maxdigits (#PCDATA)>",
    "<!ELEMENT rcount (#PCDATA)>",
    "<!ELEMENT buildvocabcheck (#PCDATA)>",
    "<!ELEMENT capitaloption (#PCDATA)>",
    "<!ELEMENT map (#PCDATA)>",
    "<!ELEMENT alphabet (#PCDATA)>",
    "<!ELEMENT capital (#PCDATA)>",
    "<!ELEMENT smaller (#PCDATA)>",
    "<!ELEMENT codings (#PCDATA)>",
    "<!ELEMENT hint (#PCDATA)>",
    "<!ELEMENT notes (#PCDATA)>",
    "<!ELEMENT referoption (#PCDATA)>",
    "<!ELEMENT begin (#PCDATA)>",
    "<!ELEMENT end (#PCDATA)>",
    "<!ELEMENT eol (#PCDATA)>",
    "<!ELEMENT join (#PCDATA)>",
    "<!ELEMENT endhyphen (#PCDATA)>",
    "<!ELEMENT begincomment (#PCDATA)>",
    "<!ELEMENT endcomment (#PCDATA)>",
    "<!ELEMENT urlcount (#PCDATA)>",
    "<!ELEMENT url (#PCDATA)>",
    "<!ATTLIST url enc CDATA \"UTF8\">",
    "<!ELEMENT bold (#PCDATA)>",
    "<!ELEMENT charset (#PCDATA)>",
    "<!ELEMENT italic (#PCDATA)>",
    "<!ELEMENT name (#PCDATA)>",
    "<!ELEMENT size (#PCDATA)>",
    "<!ELEMENT strikethru (#PCDATA)>",
    "<!ELEMENT underline (#PCDATA)>",
    "<!ELEMENT weight (#PCDATA)>",
    "<!ELEMENT symbol (#PCDATA)>",
    "<!ELEMENT value (#PCDATA)>",
    "<!ELEMENT meaning (#PCDATA)>",
    "<!ELEMENT w (#PCDATA)>",
    "<!ELEMENT f (#PCDATA)>",
    "<!ELEMENT refsused (#PCDATA)>",
    "]>",
};

// Turns names and values into lines of XML on a stream it only refers to, so the stream must
// outlive it. Text escapes its value; Line and Raw do not, so whoever calls those two passes
// markup, constants, numbers or text already escaped.
class Lines {
public:
    explicit Lines(wxTextOutputStream& out) : out_(out) {}
    void Line(const wxString& text) { out_.WriteString(text + "\n"); }
    // "<name>text</name>", the text escaped.
    void Text(const char* name, const wxString& text) { Raw(name, StringToXML(text)); }
    void Raw(const char* name, const wxString& text)
    {
        Line(wxString::Format("<%s>", name) + text + wxString::Format("</%s>", name));
    }
    // Digits and a minus sign need no escaping, so this goes straight to Raw: Number("rcount", 12)
    // gives <rcount>12</rcount>.
    void Number(const char* name, long value) { Raw(name, wxString::Format("%ld", value)); }

private:
    wxTextOutputStream& out_;
};

// Raw text inside a CDATA section reads back unchanged unless it holds the
// section's end or a carriage return (which parsers turn into a line feed).
bool CdataKeeps(const wxString& text)
{
    return text.find("]]>") == wxString::npos && text.find('\r') == wxString::npos;
}

wxString TrueFalse(bool value)
{
    return value ? "True" : "False";
}

// The local date as "%2d %s %d" with the English month name, so that a file
// reads the same whatever the user's language.
wxString DateText(const wxDateTime& when)
{
    // The day is padded to two places with a space, so the fifth of March 2024 gives " 5 March
    // 2024".
    return wxString::Format("%2d %s %d", when.GetDay(),
                            wxDateTime::GetEnglishMonthName(when.GetMonth(), wxDateTime::Name_Full),
                            when.GetYear());
}

// The date, time and system come from `info`, not from the record's own fields, so the file tells
// of this save and not of an earlier one.
void WriteProject(Lines& out, const project& r, const ProjectFileWriteInfo& info)
{
    out.Line("<project>");
    out.Text("title", r.title);
    out.Text("date", DateText(info.when));
    out.Text("time", info.when.FormatISOTime());
    out.Text("os", info.os);
    // Counted from the list itself, so the number agrees with the url elements below even where
    // the record's urlcount differs.
    out.Number("urlcount", static_cast<long>(r.urllist.size()));
    out.Line("<urllist>");
    for (size_t i = 0; i < r.urllist.size(); ++i) {
        // `enc` may be shorter than `urllist`: a url without an entry of its own gets UTF8, the
        // same default the DTD declares for the attribute.
        const wxString enc = i < r.enc.size() ? r.enc[i] : wxString("UTF8");
        out.Line("<url enc=\"" + StringToXML(enc) + "\">" + StringToXML(r.urllist[i]) + "</url>");
    }
    out.Line("</urllist>");
    out.Number("totallinecount", r.totallinecount);
    out.Number("totalline", r.totalline);
    out.Number("wordcount", r.wordcount);
    out.Number("vocabcount", r.vocabcount);
    out.Number("maxwordwidth", r.maxwordwidth);
    out.Number("maxdigits", r.maxdigits);
    out.Number("rcount", r.rcount);
    out.Line("</project>");
}

// Writes one of two forms: with fontForm 1 the platform's name and its own font description,
// otherwise the separate properties of `info.font`. The charset is the only value taken from the
// record, and only the second form carries it.
void WriteFont(Lines& out, const project& r, const ProjectFileWriteInfo& info)
{
    if (info.fontForm == 1) {
        out.Line("<wxnative>");
        out.Line("<platform>" + StringToXML(info.nativePlatform) + "</platform><info>" +
                 StringToXML(info.nativeInfo) + "</info>");
        out.Line("</wxnative>");
        return;
    }
    const FontSpec& f = info.font;
    out.Line("<msfont>");
    out.Number("charset", r.charset);
    // Boldness is reduced to yes or no here: any weight from WeightBold upwards is True, while the
    // weight element below is the same constant for every font.
    out.Raw("bold", TrueFalse(f.weight >= FontSpec::WeightBold));
    out.Raw("italic", TrueFalse(f.style == FontSpec::StyleItalic));
    out.Text("name", f.face);
    // Written with six decimals, so 12 points become 12.000000.
    out.Raw("size", wxString::Format("%f", static_cast<double>(f.points)));
    out.Raw("strikethru", "False");
    out.Raw("underline", TrueFalse(f.underline));
    out.Raw("weight", "400");
    out.Line("</msfont>");
}

// Writes a row for each letter A to Z in use, then the string of all codes in use, then the
// remaining references.
void WriteReferences(Lines& out, project& r)
{
    // A length of 0 for L is filled in from maxdigits: with maxdigits 4 the row says 4. The value
    // stays in the record after the write, which is why the record is passed down here without
    // const.
    if (r.refMaxLength['L'] == 0)
        r.refMaxLength['L'] = static_cast<int>(r.maxdigits);
    out.Line("<reflist>");
    for (int c = 'A'; c <= 'Z'; ++c) {
        if (r.refInUse[c] <= 0)
            continue;
        out.Line(wxString::Format("<row><symbol>%c</symbol><maxlength>%d</maxlength><value>", c, r.refMaxLength[c]) +
                 StringToXML(r.refValue[c]) + "</value><meaning>" + StringToXML(r.refMeaning[c]) +
                 "</meaning></row>");
    }
    out.Line("</reflist>");
    // Letters stand as they are; any other code in use is escaped, so the
    // file stays well-formed.
    wxString used;
    // This runs over all 256 codes, unlike the rows above: a code outside A to Z that is in use
    // appears in this string but has no row.
    for (int c = 0; c < 256; ++c)
        if (r.refInUse[c] > 0)
            used << wxUniChar(c);
    out.Raw("refsused", StringToXML(used));
    // Characters XML does not allow are dropped first, since a CDATA section has no way to escape
    // them. Text with a space then goes into CDATA where it survives there unchanged, and is
    // escaped otherwise.
    const wxString others = DropNonXmlChars(r.others);
    if (others.find(' ') != wxString::npos && CdataKeeps(others))
        out.Line("<others><![CDATA[" + others + "]]></others>");
    else
        out.Text("others", others);
}

void WriteScanningRules(Lines& out, project& r, const ProjectFileWriteInfo& info)
{
    out.Line("<scanningrules>");
    WriteFont(out, r, info);
    out.Raw("buildvocabcheck", r.buildvocabcheck ? "1" : "0");
    out.Raw("capitaloption", r.capitaloption ? "merge" : "separate");
    // A constant: the record's own `map` is not consulted.
    out.Raw("map", "0123456");
    out.Text("alphabet", r.alphabet);
    out.Text("capital", r.capital);
    out.Text("smaller", r.smaller);
    out.Text("codings", r.codings);
    // The DTD marks hint and notes as optional, so an empty one is left out altogether, while the
    // other texts are written even when empty.
    if (!r.hint.empty())
        out.Text("hint", r.hint);
    if (!r.notes.empty())
        out.Text("notes", r.notes);
    // The flag reads the other way round from its name: true is written as none, false as type1.
    out.Raw("referoption", r.referoption ? "none" : "type1");
    out.Text("begin", r.begin);
    out.Text("end", r.end);
    out.Text("eol", r.eol);
    out.Text("join", r.join);
    out.Text("endhyphen", r.endhyphen);
    out.Text("sentence", r.sentence);
    out.Text("rmkey", r.rmkey);
    out.Text("rmcontext", r.rmcontext);
    out.Text("begincomment", r.begincomment);
    out.Text("endcomment", r.endcomment);
    WriteReferences(out, r);
    out.Line("</scanningrules>");
}

void WriteCensus(Lines& out, const std::vector<CensusEntry>& census)
{
    out.Line("<distributions>");
    out.Line("<symbols>");
    for (const CensusEntry& e : census) {
        if (FindNonXmlChar(e.symbol) >= 0)
            continue;  // could not be read back
        // The tail closes the symbol and is shared by both forms below. The rank loses its last
        // digit by whole division: group 2, rank 57, frequency 3 gives h 2, i 5, j 3. Ranks 52 and
        // 57 therefore look alike in the file, and only the order of the entries still tells them
        // apart.
        const wxString tail = wxString::Format("</s><h>%d</h><i>%ld</i><j>%d</j></g>", e.group, e.rank / 10, e.frequency);
        if (e.group == kCensusOther && e.symbol.find(' ') != wxString::npos && CdataKeeps(e.symbol))
            out.Line("<g><s><![CDATA[" + e.symbol + "]]>" + tail);
        else
            out.Line("<g><s>" + StringToXML(e.symbol) + tail);
    }
    out.Line("</symbols>");
    out.Line("</distributions>");
}

// Only the required words are stored, not the vocabulary built from the text. A word with no
// matching frequency is written with 0.
void WriteVocabulary(Lines& out, const project& r)
{
    out.Line("<vocabularies>");
    out.Line("<vocabulary>");
    for (size_t i = 0; i < r.requiredWords.size(); ++i) {
        const long f = i < r.requiredFreqs.size() ? r.requiredFreqs[i] : 0;
        out.Line("<e><w>" + StringToXML(r.requiredWords[i]) + wxString::Format("</w><f>%ld</f></e>", f));
    }
    out.Line("</vocabulary>");
    out.Line("</vocabularies>");
}

}  // namespace

// Higher groups come first, then lower ranks, then symbols in string order. The full rank is
// compared, before the writer shortens it. The symbol settles ties, so entries equal in group and
// rank do not land in an arbitrary order, which std::sort would otherwise allow.
void SortCensusForFile(std::vector<CensusEntry>& census)
{
    std::sort(census.begin(), census.end(), [](const CensusEntry& x, const CensusEntry& y) {
        if (x.group != y.group)
            return x.group > y.group;
        if (x.rank != y.rank)
            return x.rank < y.rank;
        return x.symbol.compare(y.symbol) < 0;
    });
}

void WriteProjectFile(wxTextOutputStream& stream, project& record, const std::vector<CensusEntry>& census,
                      const ProjectFileWriteInfo& info)
{
    // Has to come before the first line: from here on the stream turns each "\n" that Lines writes
    // into CR LF, on whatever platform the file is saved.
    stream.SetMode(wxEOL_DOS);
    Lines out(stream);
    for (const char* line : kHeader)
        out.Line(line);
    out.Line("<kiv5 producedby=\"kiv5.0\">");
    out.Line("<parameters>");
    WriteProject(out, record, info);
    WriteScanningRules(out, record, info);
    out.Line("</parameters>");
    WriteCensus(out, census);
    WriteVocabulary(out, record);
    out.Line("</kiv5>");
    out.Line("");
}
