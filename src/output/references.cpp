/*
 * Turns the packed reference string of an XML node into display text and numbers.
 * unpacknewreferences does the splitting by fixed offsets, and the F functions differ only in what
 * they put between and after the values. F4 also takes the file and line numbers out of the same
 * lists through ReadDecimal, which collocation rows use for their pair frequency too.
 */
#include "output/references.h"

#include "output/doc_nodes.h"
#include "output/escapers.h"

#include <wx/xml/xml.h>

#include <climits>

namespace {

wxArrayString Values(const wxXmlNode* node)
{
    wxArrayString symbols, values;
    unpacknewreferences(NodeText(node), symbols, values);
    return values;
}

wxString Joined(const wxArrayString& values, const wxString& between, const wxString& after)
{
    wxString text;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            text += between;
        text += values[i];
    }
    // The trailing separator depends on there being a value, so a node without references gives an
    // empty text and not a lone "&nbsp;".
    if (!values.empty())
        text += after;
    return text;
}

}  // namespace

wxString NodeText(const wxXmlNode* node)
{
    return node ? node->GetNodeContent() : wxString();
}

void unpacknewreferences(const wxString& packed, wxArrayString& symbols, wxArrayString& values)
{
    symbols.clear();
    values.clear();
    static const wxString endValue = "</v>";
    size_t start = 0;
    for (;;) {
        // The offsets rest on one-character symbols: in "<r><s>L</s><v>12</v></r>" the symbol is
        // at index 6 and the value starts at 14. "</v>" is found at 16, and adding 8 skips
        // "</v></r>" to 24, the end. An item too short for its symbol or value still adds an empty
        // string, which keeps both lists the same length.
        size_t end = packed.find(endValue, start);
        if (end == wxString::npos)
            break;
        wxString item = packed.substr(start, end - start);
        symbols.push_back(item.length() > 6 ? wxString(item[6]) : wxString());
        values.push_back(item.length() > 14 ? item.substr(14) : wxString());
        start = end + 8;  // "</v></r>"
        if (start >= packed.length())
            break;
    }
}

void F2(const wxXmlNode* node, wxString& text)
{
    text = Joined(Values(node), "&nbsp;", "&nbsp;");
}

void F3(const wxXmlNode* node, wxString& text)
{
    text = Joined(Values(node), " ", "");
}

void F3A(const wxXmlNode* node, wxString& text)
{
    text = Joined(Values(node), "&nbsp;", "");
}

void F4(const wxXmlNode* node, wxString& text, long& file, long& line)
{
    wxArrayString symbols, values;
    unpacknewreferences(NodeText(node), symbols, values);
    text = Joined(values, "&nbsp;", "&nbsp;");
    // The values are still escaped, so they are decoded before being read as numbers. If a symbol
    // occurs twice, the last readable value wins.
    for (size_t i = 0; i < values.size(); ++i) {
        if (symbols[i] == "~")
            ReadDecimal(XMLToTextString(values[i]), file);
        else if (symbols[i] == "#")
            ReadDecimal(XMLToTextString(values[i]), line);
    }
}

bool ReadDecimal(const wxString& text, long& target)
{
    size_t i = 0;
    const size_t n = text.length();
    while (i < n && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    // The magnitude may reach LONG_MAX + 1 for a negative number.
    const unsigned long long limit = static_cast<unsigned long long>(LONG_MAX) + (negative ? 1 : 0);
    unsigned long long value = 0;
    bool any = false;
    for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i) {
        unsigned digit = text[i].GetValue() - '0';
        // Tests before multiplying, so value never passes limit. With a limit of 2147483647 and
        // value 214748364, a digit 7 is taken, but 8 gives (limit - 8) / 10 = 214748363 and is
        // refused.
        if (value > (limit - digit) / 10)
            return false;
        value = value * 10 + digit;
        any = true;
    }
    if (!any)
        return false;
    if (negative) {
        // The magnitude of LONG_MIN does not fit in a long, so it cannot be cast and then negated
        // like the others.
        target = value == limit ? LONG_MIN : -static_cast<long>(value);
        return true;
    }
    target = static_cast<long>(value);
    return true;
}

CollocationRow ReadCollocationRow(const wxXmlNode* row)
{
    CollocationRow r;
    r.nodeFreq = ChildText(row, "vocabfreqnode");
    r.nodeWord = ChildText(row, "vocabwordnode");
    r.collocateFreq = ChildText(row, "vocabfreqcollocate");
    r.collocateWord = ChildText(row, "vocabwordcollocate");
    r.pairFreq = ChildText(row, "pairfreq");
    ReadDecimal(r.pairFreq, r.pairFrequency);
    return r;
}

