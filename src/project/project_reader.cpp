/*
 * Turns a project's XML file into a ProjectFileContents: the record, the symbol census and, on
 * failure, a sentence telling why. ReadProjectFile loads the tree and hands it to WalkDocument,
 * whose readers share one Walk and mostly take elements in the fixed order of the format, each
 * leaving the node cursor where the next reader starts. A false result stops the whole walk, and
 * what was stored before it stays in the output. Sizes are bounded only after everything has been
 * read, since some are worked out again from the words and the line count.
 */
#include "app/core_host.h"
#include "app/encodings.h"
#include "files/xml_load.h"
#include "project/project_file.h"
#include "project/project_limits.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/platinfo.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <string>

namespace {

// Counts just the four white space characters of XML, so a no-break space is text. An empty string
// passes as white.
bool IsWhiteOnly(const wxString& text)
{
    for (wxUniChar ch : text) {
        const wxUniChar::value_type c = ch.GetValue();
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
            return false;
    }
    return true;
}

// Nodes the walk never looks at: white space between elements, comments and
// processing instructions.
bool Ignorable(const wxXmlNode* n)
{
    // CDATA falls to the default and is not passed over, even when it holds only spaces: somebody
    // marked it as content.
    switch (n->GetType()) {
    case wxXML_TEXT_NODE: return IsWhiteOnly(n->GetContent());
    case wxXML_COMMENT_NODE:
    case wxXML_PI_NODE: return true;
    default: return false;
    }
}

// Accepts null and returns null at the end of the siblings, so callers test only the result.
wxXmlNode* Skip(wxXmlNode* n)
{
    while (n && Ignorable(n))
        n = n->GetNext();
    return n;
}

wxXmlNode* FirstChild(const wxXmlNode* n)
{
    return Skip(n->GetChildren());
}

// Unlike Skip, this needs a node: it reads n's sibling without a test.
wxXmlNode* After(const wxXmlNode* n)
{
    return Skip(n->GetNext());
}

// Passes over one text node (or an element named "text") where the format
// allows stray text.
wxXmlNode* SkipText(wxXmlNode* n)
{
    // The toolkit names its text nodes "text", so one test on the name covers both cases. At most
    // one is passed over for each call; a place that allows two needs two calls.
    n = Skip(n);
    if (n && n->GetName() == "text")
        n = After(n);
    return n;
}

// An element's text: its text and CDATA children joined (white space kept,
// so a value of spaces reads back as written).
wxString TextOf(const wxXmlNode* n)
{
    // Only direct children are joined: text inside a nested element is left out, and an element
    // without text gives an empty string.
    wxString text;
    for (const wxXmlNode* c = n->GetChildren(); c; c = c->GetNext())
        if (c->GetType() == wxXML_TEXT_NODE || c->GetType() == wxXML_CDATA_SECTION_NODE)
            text += c->GetContent();
    return text;
}

// The first child element named `name`, wherever it stands.
wxXmlNode* ChildNamed(const wxXmlNode* parent, const char* name)
{
    // Of several elements with the same name the first wins and the others are never looked at.
    for (wxXmlNode* c = parent->GetChildren(); c; c = c->GetNext())
        if (c->GetType() == wxXML_ELEMENT_NODE && c->GetName() == name)
            return c;
    return nullptr;
}

// A number of the file as an int, held at the limits of the type rather
// than cut to its low bits.
int SaturatedInt(long value)
{
    // Where long has 64 bits, 3000000000 becomes 2147483647; a plain cast would make it negative.
    // Where long is as wide as int the clamp changes nothing.
    return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}

// Reads elements through a cursor that the caller owns and passes by reference. It holds no
// position itself, so one Walk serves nested levels at once; what its users share is the failure
// text.
class Walk {
public:
    Walk(ProjectFileContents& out) : out_(out) {}

    // Takes the element at `n` when it bears `name`; moves `n` past it.
    wxXmlNode* Take(wxXmlNode*& n, const char* name)
    {
        // On a mismatch the cursor stays on the unexpected node, with just the ignorable nodes
        // before it passed over.
        n = Skip(n);
        if (!n || n->GetName() != name) {
            // The first failure is kept, because it names the place where the file left the
            // format; later ones would only follow from it.
            if (out_.failure.empty())
                out_.failure = wxString::Format("expected the element <%s>, found %s", name,
                                                n ? "<" + n->GetName() + ">" : wxString("nothing"));
            return nullptr;
        }
        wxXmlNode* taken = n;
        n = After(n);
        return taken;
    }
    // The field is written only when the element is there; on failure it keeps its earlier value.
    bool String(wxXmlNode*& n, const char* name, wxString& field)
    {
        wxXmlNode* e = Take(n, name);
        if (e)
            field = TextOf(e);
        return e != nullptr;
    }
    // The child element of `parent` named `name`, wherever it stands
    // among the other children; a failure when there is none.
    wxXmlNode* Find(const wxXmlNode* parent, const char* name)
    {
        if (wxXmlNode* found = ChildNamed(parent, name))
            return found;
        if (out_.failure.empty())
            out_.failure = wxString::Format("the element <%s> holds no <%s>", parent->GetName(), name);
        return nullptr;
    }
    // Fails only when the element is missing. Text that holds no number is accepted and gives 0,
    // and "12 lines" gives 12.
    bool Number(wxXmlNode*& n, const char* name, long& field)
    {
        wxXmlNode* e = Take(n, name);
        if (e)
            field = ParseLeadingLong(TextOf(e));
        return e != nullptr;
    }

private:
    ProjectFileContents& out_;
};

// Fills urllist and enc side by side: entry i of one belongs to entry i of the other, so both are
// cleared and added to together. An empty list is accepted.
bool ReadUrlList(Walk& w, wxXmlNode*& n, project& r)
{
    wxXmlNode* list = w.Take(n, "urllist");
    if (!list)
        return false;
    r.urllist.clear();
    r.enc.clear();
    for (wxXmlNode* u = FirstChild(list); u; u = After(u)) {
        // Take works on a copy, since it is used here only to check the name; the loop itself
        // moves u.
        wxXmlNode* at = u;
        if (!w.Take(at, "url"))
            return false;
        r.urllist.Add(TextOf(u));
        // The attribute may be missing; an entry is still added, so that the two arrays keep the
        // same length.
        r.enc.Add(u->GetAttribute("enc", "UTF8"));
    }
    return true;
}

// The elements must stand in exactly this order. The urlcount element is required too, but its
// number does not last: WalkDocument sets the count from the list at the end.
bool ReadProjectElement(Walk& w, wxXmlNode* projectNode, project& r)
{
    wxXmlNode* n = SkipText(FirstChild(projectNode));
    if (!w.String(n, "title", r.title))
        return false;
    // Two stray texts may stand between the title and the date, hence the two calls.
    n = SkipText(SkipText(n));
    if (!w.String(n, "date", r.date))
        return false;
    n = SkipText(n);
    if (!w.String(n, "time", r.time))
        return false;
    n = SkipText(n);
    if (!w.String(n, "os", r.os))
        return false;
    n = SkipText(n);
    if (!w.Number(n, "urlcount", r.urlcount))
        return false;
    n = SkipText(n);
    return ReadUrlList(w, n, r) && w.Number(n, "totallinecount", r.totallinecount) &&
           w.Number(n, "totalline", r.totalline) && w.Number(n, "wordcount", r.wordcount) &&
           w.Number(n, "vocabcount", r.vocabcount) && w.Number(n, "maxwordwidth", r.maxwordwidth) &&
           w.Number(n, "maxdigits", r.maxdigits) && w.Number(n, "rcount", r.rcount);
}

// Without a host no font can be made, and the record's font is then null; the readers below treat
// that as a normal result.
wxFont* MakeFont(const ProjectFileReadContext& context, const FontSpec& spec)
{
    return context.host ? context.host->MakeFont(spec) : nullptr;
}

// Face, encoding and charset from a font the host made.
void TakeFontFields(const ProjectFileReadContext& context, wxFont* font, project& r)
{
    // When there is no host, no font or no description, the record's face, encoding and charset
    // stay as they were.
    FontSpec spec;
    if (!context.host || !font || !context.host->DescribeFont(font, spec))
        return;
    r.facename = spec.face;
    r.fontEncoding = spec.encoding;
    r.charset = GetCharsetNumber(spec.encoding);
}

// The style elements must be present and in order even though their values are dropped, because
// each Take moves the cursor to the next one.
bool ReadMsFont(Walk& w, wxXmlNode* font, const ProjectFileReadContext& context, project& r)
{
    wxXmlNode* n = FirstChild(font);
    long charset = 0;
    wxString ignored, size;
    if (!w.Number(n, "charset", charset) || !w.String(n, "bold", ignored) || !w.String(n, "italic", ignored) ||
        !w.String(n, "name", r.facename) || !w.String(n, "size", size) || !w.String(n, "strikethru", ignored) ||
        !w.String(n, "underline", ignored) || !w.String(n, "weight", ignored))
        return false;
    r.charset = SaturatedInt(charset);
    r.fontEncoding = EncodingOfCharset(r.charset, context.defaultEncoding);
    FontSpec spec;
    // The range is tested on the double before the cast, as converting a double too large for an
    // int is undefined. A size of "12.7" gives 12; "0.5", "5000" and text without a number give
    // the default.
    const double points = ParseLeadingDouble(size);
    // A size the toolkit cannot use falls back to the default size.
    spec.points = points >= 1 && points <= 1000 ? static_cast<int>(points) : context.defaultFont.points;
    spec.family = FontSpec::FamilyTeletype;
    spec.face = r.facename;
    spec.encoding = r.fontEncoding;
    r.font = MakeFont(context, spec);
    return true;
}

// A font that cannot be used is reported to the host but does not refuse the project: the result
// is false only when an element is missing.
bool ReadNativeFont(Walk& w, wxXmlNode* font, const ProjectFileReadContext& context, project& r)
{
    wxXmlNode* n = FirstChild(font);
    wxString platform, info;
    if (!w.String(n, "platform", platform) || !w.String(n, "info", info))
        return false;
    const wxString running = wxPlatformInfo::Get().GetOperatingSystemIdName();
    wxFont* made = context.makeNativeFont ? context.makeNativeFont(info) : nullptr;
    // The font is stored whichever platform it came from, and may be null. Its face, encoding and
    // charset are copied only when the platform matches the running one.
    r.font = made;
    if (made && platform == running) {
        TakeFontFields(context, made, r);
        return true;
    }
    if (context.host)
        context.host->Message(wxString(_("Failed to create the requested native font")) + ".\n" +
                              wxString::Format(wxString(_("This platform is")) + " %s\n", running) +
                              wxString::Format(wxString(_("The expected native font platform was")) + " %s", platform) +
                              wxString::Format(wxString(_("The expected native font info was")) + " %s", info));
    return true;
}

// The family name is looked up in a small table; an empty name reads as "default", while an
// unknown one keeps the teletype family set beforehand.
bool ReadFontInfo(Walk& w, wxXmlNode* font, const ProjectFileReadContext& context, project& r)
{
    wxXmlNode* n = FirstChild(font);
    wxString family;
    if (!w.String(n, "family", family))
        return false;
    static const struct {
        const char* name;
        int family;
    } kFamilies[] = {{"default", FontSpec::FamilyDefault}, {"decorative", FontSpec::FamilyDecorative},
                     {"roman", FontSpec::FamilyRoman},     {"script", FontSpec::FamilyScript},
                     {"swiss", FontSpec::FamilySwiss},     {"modern", FontSpec::FamilyModern}};
    FontSpec spec;
    spec.face.clear();
    spec.family = FontSpec::FamilyTeletype;
    if (family.empty())
        family = "default";
    for (const auto& f : kFamilies)
        if (family == f.name)
            spec.family = f.family;
    r.font = MakeFont(context, spec);
    // The fields come from the font really made, not from the request, which names no face.
    TakeFontFields(context, r.font, r);
    return true;
}

// No font element: the main window's text font and encoding.
void UseDefaultFont(const ProjectFileReadContext& context, project& r)
{
    r.facename = context.defaultFont.face;
    r.fontEncoding = context.defaultEncoding;
    r.charset = GetCharsetNumber(r.fontEncoding);
    FontSpec spec = context.defaultFont;
    // The context's default encoding replaces the one in the default font, so that the font made
    // and the encoding recorded agree.
    spec.encoding = r.fontEncoding;
    r.font = MakeFont(context, spec);
}

// The font element may be missing; anything else in its place is passed
// over, as older files hold other elements there.
bool ReadFontElement(Walk& w, wxXmlNode*& n, const ProjectFileReadContext& context, project& r)
{
    n = Skip(n);
    // "buildvocabcheck" is the first element that ReadFlags takes. Meeting it here means there is
    // no font element, and the cursor must stay on it.
    if (!n || n->GetName() == "buildvocabcheck") {
        UseDefaultFont(context, r);
        return true;
    }
    wxXmlNode* font = n;
    // The cursor passes the font before it is read: the font readers walk its children with a
    // cursor of their own.
    n = After(n);
    const wxString name = font->GetName();
    if (name == "msfont")
        return ReadMsFont(w, font, context, r);
    if (name == "wxnative")
        return ReadNativeFont(w, font, context, r);
    if (name == "fontinfo")
        return ReadFontInfo(w, font, context, r);
    UseDefaultFont(context, r);
    return true;
}

// Joins any number of letter groups into three strings read by position. A "capital" group brings
// its own small letters, while a "capless" group of "12" adds "12" to both the capital and the
// small string.
bool ReadAlphabet(Walk& w, wxXmlNode*& n, project& r)
{
    r.capital.clear();
    r.smaller.clear();
    r.codings.clear();
    // At least one group is required: in the first round any other element goes on to Take, which
    // records the failure.
    bool first = true;
    for (;;) {
        n = Skip(n);
        const wxString name = n ? n->GetName() : wxString();
        // The first element that starts no group ends the alphabet and is left at the cursor for
        // ReadSymbols.
        if (!first && name != "capital" && name != "capless")
            return true;
        first = false;
        wxString capital, smaller, codings;
        if (name == "capless") {
            if (!w.String(n, "capless", capital))
                return false;
            smaller = capital;
        } else if (!w.String(n, "capital", capital) || !w.String(n, "smaller", smaller)) {
            return false;
        }
        if (!w.String(n, "codings", codings))
            return false;
        r.capital += capital;
        r.smaller += smaller;
        r.codings += codings;
    }
}

bool ReadFlags(Walk& w, wxXmlNode*& n, project& r)
{
    wxString build, capitals;
    if (!w.String(n, "buildvocabcheck", build) || !w.String(n, "capitaloption", capitals) ||
        !w.String(n, "map", r.map) || !w.String(n, "alphabet", r.alphabet))
        return false;
    // White space is kept in values, so only exactly "1" sets the flag; " 1" does not.
    r.buildvocabcheck = build == "1";
    r.capitaloption = capitals == "merge";
    return true;
}

// The hint and the notes may each be missing, but when both stand there the hint comes first; a
// hint after the notes fails at "referoption".
bool ReadSymbols(Walk& w, wxXmlNode*& n, project& r)
{
    r.hint.clear();
    r.notes.clear();
    n = Skip(n);
    if (n && n->GetName() == "hint")
        w.String(n, "hint", r.hint);
    n = Skip(n);
    if (n && n->GetName() == "notes")
        w.String(n, "notes", r.notes);
    wxString referoption;
    if (!w.String(n, "referoption", referoption) || !w.String(n, "begin", r.begin) || !w.String(n, "end", r.end) ||
        !w.String(n, "eol", r.eol) || !w.String(n, "join", r.join) || !w.String(n, "endhyphen", r.endhyphen) ||
        !w.String(n, "sentence", r.sentence) || !w.String(n, "rmkey", r.rmkey) ||
        !w.String(n, "rmcontext", r.rmcontext) || !w.String(n, "begincomment", r.begincomment) ||
        !w.String(n, "endcomment", r.endcomment))
        return false;
    r.referoption = referoption == "none";
    // The file has no element for this flag; it follows from whether rmcontext holds anything.
    r.commentsOn = !r.rmcontext.empty();
    return true;
}

// Stores one row in the slot of its symbol's first character. A second row for the same symbol
// replaces the first.
bool ReadRow(Walk& w, wxXmlNode* row, project& r)
{
    wxXmlNode* n = FirstChild(row);
    wxString symbol, value, meaning;
    long maxLength = 0;
    if (!w.String(n, "symbol", symbol) || !w.Number(n, "maxlength", maxLength) || !w.String(n, "value", value) ||
        !w.String(n, "meaning", meaning))
        return false;
    // The tables have 256 slots. A symbol beyond them is passed over without failing the file, and
    // an empty symbol goes to slot 0.
    const unsigned long code = symbol.empty() ? 0 : symbol[0].GetValue();
    if (code >= 256)
        return true;
    r.refInUse[code] = 1;
    r.refMaxLength[code] = SaturatedInt(maxLength);
    r.refValue[code] = value;
    r.refMeaning[code] = meaning;
    return true;
}

// Without a "reflist" the tables keep what the record already held; with one, all slots are
// emptied first, so that no old row remains among the new ones.
bool ReadReferences(Walk& w, wxXmlNode*& n, project& r)
{
    n = Skip(n);
    if (n && n->GetName() == "reflist") {
        for (int c = 0; c < 256; ++c) {
            r.refInUse[c] = 0;
            r.refMaxLength[c] = 0;
            r.refValue[c].clear();
            r.refMeaning[c].clear();
        }
        for (wxXmlNode* row = FirstChild(n); row; row = After(row))
            if (row->GetName() == "row" && !ReadRow(w, row, r))
                return false;
        n = After(n);
    }
    // The "refsused" element must be there to keep the order, but its text is not used: the slots
    // in use were marked by the rows.
    wxString used;
    return w.String(n, "refsused", used) && w.String(n, "others", r.others);
}

bool ReadScanningRules(Walk& w, wxXmlNode* rules, const ProjectFileReadContext& context, project& r)
{
    wxXmlNode* n = FirstChild(rules);
    // The && chain is the order of the document: each reader starts where the one before left n,
    // so the calls cannot be rearranged.
    return ReadFontElement(w, n, context, r) && ReadFlags(w, n, r) && ReadAlphabet(w, n, r) &&
           ReadSymbols(w, n, r) && ReadReferences(w, n, r);
}

// The project element is required (without it the items would be lost);
// the scanning rules are read when present. Both are found by name, so an
// element of a later version standing before them is passed over.
bool ReadParameters(Walk& w, wxXmlNode* parameters, const ProjectFileReadContext& context, project& r)
{
    wxXmlNode* projectNode = w.Find(parameters, "project");
    if (!projectNode || !ReadProjectElement(w, projectNode, r))
        return false;
    wxXmlNode* rules = ChildNamed(parameters, "scanningrules");
    return !rules || ReadScanningRules(w, rules, context, r);
}

bool ReadCensus(Walk& w, wxXmlNode* symbols, ProjectFileContents& out)
{
    out.census.clear();
    // Set before the entries are read, so an empty "symbols" element still counts as a census, one
    // with no entries.
    out.hasCensus = true;
    for (wxXmlNode* g = FirstChild(symbols); g; g = After(g)) {
        wxXmlNode* at = g;
        if (!w.Take(at, "g"))
            return false;
        wxXmlNode* n = FirstChild(g);
        CensusEntry e;
        long h = 0, i = 0, j = 0;
        if (!w.String(n, "s", e.symbol) || !w.Number(n, "h", h) || !w.Number(n, "i", i) || !w.Number(n, "j", j))
            return false;
        // A group number that is neither small nor capital, whatever it is, becomes the third
        // group.
        e.group = h == kCensusSmall ? kCensusSmall : h == kCensusCapital ? kCensusCapital : kCensusOther;
        // Ranks are letter values (10 x position), frequencies 32-bit counts.
        constexpr long kRankLimit = (LONG_MAX - 1) / 10;
        // A position of 3 gives rank 31 for a small letter and 30 otherwise. The limit leaves room
        // for the added 1, so the largest position cannot overflow a long.
        e.rank = 10 * std::clamp(i, -kRankLimit, kRankLimit) + (e.group == kCensusSmall ? 1 : 0);
        e.frequency = SaturatedInt(j);
        out.census.push_back(e);
    }
    return true;
}

// Fills the vocabulary and the required lists with the same words, so that right after loading
// both hold the whole vocabulary and every word is marked required.
bool ReadVocabularies(Walk& w, wxXmlNode* vocabularies, project& r)
{
    for (wxXmlNode* v = FirstChild(vocabularies); v; v = After(v)) {
        wxXmlNode* at = v;
        if (!w.Take(at, "vocabulary"))
            return false;
        // Cleared for each vocabulary element, so when the file holds several, the last one stays.
        for (wxArrayString* a : {&r.vocabWords, &r.requiredWords})
            a->clear();
        for (wxArrayLong* a : {&r.vocabFreqs, &r.vocabIndex, &r.vocabRequired, &r.requiredFreqs, &r.requiredIndex})
            a->clear();
        long count = 0;
        for (wxXmlNode* e = FirstChild(v); e; e = After(e)) {
            wxXmlNode* ate = e;
            if (!w.Take(ate, "e"))
                return false;
            // One "e" may hold several pairs of word and frequency, or none; the loop takes pairs
            // until its children run out.
            for (wxXmlNode* n = FirstChild(e); n;) {
                wxString word;
                long freq = 0;
                if (!w.String(n, "w", word) || !w.Number(n, "f", freq))
                    return false;
                r.vocabWords.Add(word);
                r.requiredWords.Add(word);
                r.vocabRequired.Add(1);
                // The index is the word's position, counted on across all "e" elements. All seven
                // arrays grow by one here and must stay equal in length.
                r.vocabIndex.Add(count);
                r.requiredIndex.Add(count);
                r.vocabFreqs.Add(freq);
                r.requiredFreqs.Add(freq);
                ++count;
                n = Skip(n);
            }
        }
    }
    return true;
}

// The failure text is set even without a host; the message to the user is extra and tells a "kiv"
// root from any other.
bool CheckRoot(const wxString& path, const wxXmlNode* root, const ProjectFileReadContext& context, ProjectFileContents& out)
{
    const wxString name = root->GetName();
    if (name == "kiv5")
        return true;
    if (context.host) {
        if (name == "kiv")
            context.host->Message(path + "\n" + _("Should be opened with KIV version 4"));
        else
            context.host->Message(wxString::Format("Not an KIV doctype %s", name));
    }
    out.failure = "the root element is <" + name + ">";
    return false;
}

// The test runs on the joined strings, after all groups are read, because letter i of one string
// goes with letter i of the others.
bool CheckAlphabet(ProjectFileContents& out)
{
    const project& r = out.record;
    if (r.capital.length() == r.smaller.length() && r.capital.length() == r.codings.length())
        return true;
    out.failure = wxString::Format("the alphabet strings differ in length (%zu capital letters, %zu small "
                                   "letters, %zu codes)",
                                   r.capital.length(), r.smaller.length(), r.codings.length());
    return false;
}

long LongestWord(const wxArrayString& words)
{
    size_t longest = 0;
    for (const wxString& word : words)
        longest = std::max(longest, word.length());
    // The cut is made while the value is still a size_t, so the cast to long cannot overflow. No
    // words give 0.
    return static_cast<long>(std::min<size_t>(longest, kLongestWordWidth));
}

// The numbers that later size text, memory or loops, held to what the
// program itself writes. A value beyond that (a damaged or hand-made file)
// is replaced by what the rest of the file gives, or held at the limit.
void BoundSizes(project& r)
{
    // The longest word: the longest of the words the file keeps.
    if (r.maxwordwidth != BoundedWordWidth(r.maxwordwidth))
        r.maxwordwidth = LongestWord(r.vocabWords);
    // The digits of line numbers: those of the line count.
    if (r.maxdigits != BoundedDigits(r.maxdigits))
        r.maxdigits = static_cast<long>(wxString::Format("%ld", r.totallinecount).length());
    for (int c = 0; c < 256; ++c) {
        int& length = r.refMaxLength[c];
        // 'L' is the width of line numbers; the other letters' longest value
        // is measured again by the next scan, and one beyond what a reader
        // keeps of a value (measured by an earlier build) is held to it.
        if (c == 'L') {
            if (length != BoundedDigits(length))
                length = static_cast<int>(r.maxdigits);
        } else if (length != BoundedWordWidth(length)) {
            length = 0;
        } else {
            // A length that passed the wider test may still be more than 500, and is then lowered
            // to 500.
            length = std::min(length, kLongestReferenceValue);
        }
    }
    // Both frequency lists were filled from the same numbers and are held alike; a negative
    // frequency becomes 0.
    for (wxArrayLong* freqs : {&r.vocabFreqs, &r.requiredFreqs})
        for (size_t i = 0; i < freqs->size(); ++i)
            (*freqs)[i] = BoundedFrequency((*freqs)[i]);
}

bool WalkDocument(const wxString& path, wxXmlDocument& doc, const ProjectFileReadContext& context,
                  ProjectFileContents& out)
{
    wxXmlNode* root = doc.GetRoot();
    if (!root || !CheckRoot(path, root, context, out))
        return false;
    Walk w(out);
    project& r = out.record;
    // The parameters may be missing, and the record then keeps the values it came with. The
    // distributions and the vocabularies are required.
    wxXmlNode* parameters = ChildNamed(root, "parameters");
    if (parameters && !ReadParameters(w, parameters, context, r))
        return false;
    wxXmlNode* distributions = w.Find(root, "distributions");
    if (!distributions)
        return false;
    wxXmlNode* symbols = w.Find(distributions, "symbols");
    if (!symbols || !ReadCensus(w, symbols, out))
        return false;
    wxXmlNode* vocabularies = w.Find(root, "vocabularies");
    if (!vocabularies || !ReadVocabularies(w, vocabularies, r))
        return false;
    if (!CheckAlphabet(out))
        return false;
    // Must follow ReadVocabularies, since the longest word may be measured from the list it
    // filled.
    BoundSizes(r);
    r.urlcount = static_cast<long>(r.urllist.size());
    return true;
}

// The text as UTF-8 past its leading white space and one sign; false when
// nothing is left.
bool NumberStart(const wxString& text, std::string& s, size_t& at, bool& negative)
{
    // Only one sign is passed, so "+-5" leaves "-5", which the callers read as no number. A lone
    // "-" returns true with nothing after it, so callers must test the position before reading a
    // character.
    s = text.utf8_string();
    at = s.find_first_not_of(" \t\n\r\f\v");
    if (at == std::string::npos)
        return false;
    negative = s[at] == '-';
    if (s[at] == '+' || s[at] == '-')
        ++at;
    return true;
}

}  // namespace

long ParseLeadingLong(const wxString& text)
{
    std::string s;
    size_t i = 0;
    bool negative = false;
    if (!NumberStart(text, s, i, negative))
        return 0;
    long value = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        const int d = s[i] - '0';
        // Tested before multiplying, because signed overflow is undefined. With a LONG_MAX ending
        // in 7, its own last digit still passes and an 8 does not; the most negative long takes
        // this branch too and comes out exact.
        if (value > (LONG_MAX - d) / 10)
            return negative ? LONG_MIN : LONG_MAX;
        value = value * 10 + d;
    }
    return negative ? -value : value;
}

double ParseLeadingDouble(const wxString& text)
{
    std::string s;
    size_t i = 0;
    bool negative = false;
    if (!NumberStart(text, s, i, negative))
        return 0;
    // Only digits and a decimal point may begin the number (no "inf", "nan").
    if (i >= s.size() || !((s[i] >= '0' && s[i] <= '9') || s[i] == '.'))
        return 0;
    double value = 0;
    // from_chars ignores the locale, so the decimal sign is a point everywhere and "12,5" gives
    // 12. It accepts no leading plus, which NumberStart has already passed. A number out of range
    // gives 0.
    const auto result = std::from_chars(s.data() + i, s.data() + s.size(), value, std::chars_format::general);
    if (result.ec != std::errc())
        return 0;
    return negative ? -value : value;
}

bool ReadProjectFile(const wxString& path, const ProjectFileReadContext& context, ProjectFileContents& out)
{
    // Walk keeps the first failure it finds, so a text left from an earlier reading would hide the
    // new one. Nothing else in the output is reset here.
    out.failure.clear();
    if (path.empty() || !wxFileName::FileExists(path)) {
        out.failure = "there is no such file";
        return false;
    }
    const wxULongLong size = wxFileName::GetSize(path);
    if (size == wxInvalidSize || size == 0) {
        out.failure = "the file is empty";
        return false;
    }
    const auto read = [&] {
        // The document lives inside the lambda, so its tree is freed whenever the reading ends,
        // also by an exception.
        wxXmlDocument doc;
        XmlLoadFailure failed;
        // White space nodes are kept so that a value made only of spaces survives; the walk pays
        // for this by skipping them between elements.
        switch (LoadXmlFile(path, kXmlFileMaxDepth, wxXMLDOC_KEEP_WHITESPACE_NODES, doc, failed)) {
        case XmlLoad::Loaded: break;
        case XmlLoad::Unreadable: out.failure = "the file cannot be read"; return false;
        case XmlLoad::TooDeep:
            out.failure = wxString::Format("line %d: elements nested too deeply", failed.line);
            return false;
        case XmlLoad::NotLoaded:
            out.failure = wxString::Format("line %d: the file is not well-formed XML (%s)", failed.line, failed.reason);
            return false;
        case XmlLoad::Unsupported:
            out.failure = wxString::Format("line %d: %s", failed.line, failed.reason);
            return false;
        }
        return WalkDocument(path, doc, context, out);
    };
    // What was read of a file too large goes with its tree, before the
    // caller tells why it was not read.
    const auto tooLarge = [&out] {
        {
            // The inner block ends the life of the exchanged record at once, giving its memory
            // back before the failure text is built.
            project dropped;
            swap(out.record, dropped);
        }
        // Swapping with a temporary frees the vector's storage; clear would keep its capacity.
        std::vector<CensusEntry>().swap(out.census);
        out.hasCensus = false;
        out.failure = FileTooLargeToRead();
        return false;
    };
    return ReadWithinMemory(read, tooLarge);
}
