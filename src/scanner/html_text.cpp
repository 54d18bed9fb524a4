#include "scanner/html_text.h"

#include "scanner/html_references.h"
#include "scanner/html_tags.h"
#include "scanner/xml_roots.h"

#include <wx/arrstr.h>
#include <wx/wxcrt.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cwchar>
#include <initializer_list>
#include <iterator>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace {

bool IsWhite(wxUniChar c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// Elements that start or end a block or a line on the page: their tags read
// as a line end.
const char* const kLineTags[] = {
    "address", "article",  "aside", "blockquote", "body",   "br",       "caption",    "center", "dd",     "details",
    "dialog",  "dir",      "div",   "dl",         "dt",     "fieldset", "figcaption", "figure", "footer", "form",
    "frame",   "frameset", "h1",    "h2",         "h3",     "h4",       "h5",         "h6",     "head",   "header",
    "hgroup",  "hr",       "html",  "legend",     "li",     "main",     "menu",       "nav",    "ol",     "optgroup",
    "option",  "p",        "pre",   "section",    "select", "summary",  "table",      "tbody",  "td",     "textarea",
    "tfoot",   "th",       "thead", "title",      "tr",     "ul",
};

// A set of element names that most names are told apart from by their
// first letter and length alone, before any hashing: a page or document has
// a tag in every few characters.
class NameSet {
public:
    explicit NameSet(std::initializer_list<std::span<const char* const>> lists)
    {
        for (const std::span<const char* const> names : lists)
            for (const std::string_view name : names) {
                m_names.insert(name);
                m_shapes[First(name)] |= LengthBit(name);
            }
    }
    bool Contains(std::string_view name) const
    {
        return !name.empty() && (m_shapes[First(name)] & LengthBit(name)) != 0 && m_names.count(name) > 0;
    }

private:
    static unsigned char First(std::string_view name) { return static_cast<unsigned char>(name[0]); }
    static uint32_t LengthBit(std::string_view name) { return uint32_t{1} << std::min<size_t>(name.size(), 31); }

    std::unordered_set<std::string_view> m_names;
    uint32_t m_shapes[256] = {};  // by first letter, a bit for each length of a name (31: longer)
};

bool IsLineTag(std::string_view name)
{
    static const NameSet tags({kLineTags});
    return tags.Contains(name);
}

// Elements of TEI and DocBook that make a line or a block of their own: a
// verse line and a line break, a line group, a speech and its speaker, a
// list item, a table's row and cell; a paragraph, a program listing. (Not
// those that may stand within a line: a word, a stop, a highlight, a stage
// direction, a term, an emphasis, a file name.)
const char* const kXmlLineTags[] = {
    "cell", "entry",          "item", "l",      "lb",      "lg", "listitem", "literallayout",
    "para", "programlisting", "row",  "screen", "simpara", "sp", "speaker",
};

// Whether the tags of an element of XML that is not XHTML end a line: those
// of the elements that make a line or block on a page and in TEI and
// DocBook, whatever namespace prefix they carry.
bool EndsXmlLine(const std::string& name)
{
    static const NameSet tags({kLineTags, kXmlLineTags});
    return tags.Contains(LocalName(name));
}

// TEI's elements that make a line of their own beside those of a page and
// of TEI and DocBook: a sentence, an utterance, an anonymous block.
const char* const kTeiLineTags[] = {"ab", "s", "u"};

// TEI's elements that hold the text of a line: a title within one of them
// is the title of a work named in the text, and stands within the line.
const char* const kTeiLineHolders[] = {"ab", "bibl", "cell", "head", "item", "l", "note", "p", "s", "u"};

// Whether the tag of an element `local` (its name without a prefix) ends a
// line in a TEI or DocBook document: as in other XML, but for the elements
// of the same names as a page's line elements that stand within a line
// there (DocBook's option, TEI's title within a line's text, `lineHolders`
// being the elements open around it that hold one), for TEI's sentences,
// utterances and blocks, and for TEI's bibliographic entries that stand
// on their own (those of a list; one cited within a line stays there).
bool EndsLineIn(Vocabulary vocabulary, std::string_view local, int lineHolders)
{
    if (vocabulary == Vocabulary::DocBook && local == "option")
        return false;
    if (vocabulary == Vocabulary::Tei && (local == "title" || local == "bibl"))
        return lineHolders == 0;
    static const NameSet lines({kLineTags, kXmlLineTags});
    static const NameSet teiLines({kTeiLineTags});
    return lines.Contains(local) || (vocabulary == Vocabulary::Tei && teiLines.Contains(local));
}

// Whether `local` (an element's name without a prefix) holds the text of a
// line in TEI.
bool HoldsTeiLine(std::string_view local)
{
    static const NameSet holders({kTeiLineHolders});
    return holders.Contains(local);
}

// Text written in lines: runs of white space become one space, line ends
// of the layout that follow each other one line end, and no line starts or
// ends with a space. Only the source's line ends in preformatted text make
// empty lines: there every one ends a line.
class LineWriter {
public:
    explicit LineWriter(size_t capacity) { m_out.reserve(capacity); }
    void Space() { m_space = true; }
    void LineEnd()
    {
        m_lineEnd = m_lineEnd || m_lineOpen;
        m_lineOpen = false;
    }
    void SourceLineEnd()
    {
        if (m_lineOpen)
            LineEnd();
        else
            ++m_emptyLines;
    }
    void Put(wxUniChar c)
    {
        if (m_lineEnd)
            m_out += '\n';
        else if (m_space && m_lineOpen)
            m_out += ' ';
        if (m_emptyLines > 0)
            m_out.append(m_emptyLines, '\n');
        m_space = m_lineEnd = false;
        m_emptyLines = 0;
        m_lineOpen = true;
        m_out += c;
    }
    const wxString& Text() const { return m_out; }

    // A place in the text between two blocks, taken after a line end: what
    // is written from there on starts a line of its own.
    struct Mark {
        size_t length = 0;
        bool lineEnd = false;
        size_t emptyLines = 0;
    };
    Mark Here() const { return {m_out.length(), m_lineEnd, m_emptyLines}; }

    // Whether the blocks written between two pairs of marks read the same.
    bool SameBlocks(const Mark& from, const Mark& to, const Mark& otherFrom, const Mark& otherTo) const
    {
        const std::wstring_view one = Block(from, to), other = Block(otherFrom, otherTo);
        return one == other;
    }

    // Takes back the block written between two marks, as if it had never
    // been written, and keeps the text written after it.
    void TakeBack(const Mark& from, const Mark& to)
    {
        const bool followed = m_out.length() > to.length;
        if (to.length == from.length) {
            // Nothing but the empty lines of preformatted text that became
            // due; written before the text that followed, if any.
            const size_t due = to.emptyLines - from.emptyLines;
            if (followed)
                m_out.erase(to.length, due);
            else
                m_emptyLines -= due;
        } else if (followed) {
            // The block's text and the line ends that parted it from the
            // text after it; the line ends before the block part that text.
            const size_t start = from.length + Lead(from);
            m_out.erase(start, to.length + 1 + to.emptyLines - start);
        } else {
            m_out.erase(from.length);
            m_lineEnd = from.lineEnd;
            m_emptyLines = from.emptyLines + (m_emptyLines - to.emptyLines);
        }
    }

private:
    // The line ends a block's first character was written after.
    static size_t Lead(const Mark& from) { return (from.lineEnd ? 1 : 0) + from.emptyLines; }
    // The text of the block written between two marks.
    std::wstring_view Block(const Mark& from, const Mark& to) const
    {
        if (to.length == from.length)
            return {};
        const size_t start = from.length + Lead(from);
        return std::wstring_view(m_out.wc_str() + start, to.length - start);
    }

    wxString m_out;
    bool m_space = false;
    bool m_lineEnd = false;   // a line end is due before the next character
    bool m_lineOpen = false;  // the current line holds a character
    size_t m_emptyLines = 0;  // empty lines due after that line end
};

// Past the one line end that may follow a pre start tag: it is not part of
// the text.
size_t AfterLeadingLineEnd(const wxString& html, size_t i)
{
    if (i < html.length() && html[i] == '\r')
        ++i;
    else if (i < html.length() && html[i] == '\n')
        return i + 1;
    else
        return i;
    return i < html.length() && html[i] == '\n' ? i + 1 : i;
}

// One character of the page's text. White space reads as a space (a
// no-break space too, however written); in preformatted text (`pre`) a line
// end ends a line, CR LF (`lineFeedFollows` after the CR) being one. A soft
// hyphen only marks where a browser may break a word: it reads as nothing.
void PutText(LineWriter& out, wxUniChar c, bool pre, bool lineFeedFollows)
{
    if (pre && (c == '\n' || c == '\r')) {
        if (c == '\n' || !lineFeedFollows)
            out.SourceLineEnd();
    } else if (IsWhite(c) || c == 0xA0) {
        out.Space();
    } else if (c != 0xAD) {
        out.Put(c);
    }
}

constexpr wchar_t kCdataStart[] = L"<![CDATA[";
constexpr size_t kCdataStartLength = std::size(kCdataStart) - 1;

bool AtCdata(const wchar_t* s, size_t i)
{
    return std::wcsncmp(s + i, kCdataStart, kCdataStartLength) == 0;
}

// Where the text of the CDATA section at html[i] (its "<![CDATA[") ends: at
// its "]]>", or at the page's end when it has none.
size_t CdataEnd(const wxString& html, size_t i)
{
    const size_t end = html.find(L"]]>", i + kCdataStartLength);
    return end == wxString::npos ? html.length() : end;
}

// The position after a CDATA section whose text ends at `end`.
size_t AfterCdata(const wxString& html, size_t end)
{
    return std::min(html.length(), end + 3);
}

// The text of the XML CDATA section at html[i], as it stands; the position
// after its "]]>".
size_t PutCdata(LineWriter& out, const wxString& html, size_t i, bool pre)
{
    const wchar_t* const s = html.wc_str();
    const size_t end = CdataEnd(html, i);
    for (size_t j = i + kCdataStartLength; j < end; ++j)
        PutText(out, s[j], pre, j + 1 < end && s[j + 1] == '\n');
    return AfterCdata(html, end);
}

// The text of html[from, to) with its character references decoded,
// appended to `text`.
void AppendDecoded(wxString& text, const wxString& html, size_t from, size_t to)
{
    for (size_t i = from; i < to; ++i) {
        ReferenceCodes codes{html[i], wxUniChar()};
        if (codes.first == '&') {
            const size_t after = ReadCharacterReference(html, i, HtmlContext::Text, codes);
            if (after > i)
                i = after - 1;
        }
        text += codes.first;
        if (codes.second != 0)
            text += codes.second;
    }
}

// The elements of HTML that an article's text may hold, by which the text
// of an RSS text element is told to be HTML (LooksLikeHtml), and those that
// join the text around them where they stand in it (NoteTagBreak); a
// page's frame (html, head, body, title, meta), scripts, styles and
// embedded objects are none of them.
const char* const kArticleElements[] = {
    "a",        "abbr",       "acronym",  "address",  "area",     "article", "aside",    "audio",      "b",
    "big",      "blockquote", "br",       "button",   "canvas",   "caption", "center",   "cite",       "code",
    "col",      "colgroup",   "command",  "datagrid", "datalist", "dd",      "del",      "details",    "dfn",
    "dialog",   "dir",        "div",      "dl",       "dt",       "em",      "fieldset", "figcaption", "figure",
    "font",     "footer",     "form",     "h1",       "h2",       "h3",      "h4",       "h5",         "h6",
    "header",   "hr",         "i",        "img",      "input",    "ins",     "kbd",      "keygen",     "label",
    "legend",   "li",         "m",        "map",      "menu",     "meter",   "multicol", "nav",        "nextid",
    "noscript", "ol",         "optgroup", "option",   "output",   "p",       "pre",      "progress",   "q",
    "s",        "samp",       "section",  "select",   "small",    "sound",   "source",   "spacer",     "span",
    "strike",   "strong",     "sub",      "sup",      "table",    "tbody",   "td",       "textarea",   "tfoot",
    "th",       "thead",      "time",     "tr",       "tt",       "u",       "ul",       "var",        "video",
};

// A letter, digit or "_" of any script: what may follow "<", "</", "&" or
// "&#" in what LooksLikeHtml takes for a tag or a reference.
bool IsWordCharacter(wxUniChar c)
{
    return c == '_' || wxIsalnum(c);
}

// Whether `name` is one of an article's elements of HTML.
bool IsArticleElement(std::string_view name)
{
    static const NameSet elements({kArticleElements});
    return elements.Contains(name);
}

// Whether the text of an RSS text element (a title, an author, a category),
// its references decoded once, is HTML escaped once more, as feed readers
// judge it: it holds an end tag ("</b>") or a character reference ("&amp;",
// "&#38;"), every tag in it ("<b", "</b") names an element of an article's
// HTML, and every named reference in it is one of HTML's. "vector<int>",
// "x <y", "<textarea>" and "Ann <ann@example.org>" are text.
bool LooksLikeHtml(const wxString& text)
{
    const wchar_t* const s = text.wc_str();
    const size_t n = text.length();
    bool endTagOrReference = false;
    for (size_t i = 0; i < n; ++i) {
        if (s[i] != '<' && s[i] != '&')
            continue;
        const bool tag = s[i] == '<';
        const bool marked = i + 1 < n && s[i + 1] == (tag ? '/' : '#');  // an end tag, a numeric reference
        const size_t first = i + (marked ? 2 : 1);
        size_t k = first;
        while (k < n && IsWordCharacter(s[k]))
            ++k;
        if (k == first)
            continue;
        std::string name;
        for (size_t j = first; j < k; ++j)
            name += s[j] < 0x80 ? static_cast<char>(tag ? std::tolower(s[j]) : s[j]) : '?';
        if (tag) {
            if (!IsArticleElement(name))
                return false;
            endTagOrReference = endTagOrReference || (marked && k < n && s[k] == '>');
        } else if (k < n && s[k] == ';') {
            if (!marked && !FindNamedReference(name))
                return false;
            endTagOrReference = true;
        }
    }
    return endTagOrReference;
}

// Where the tag of an element that stands in an RSS text element (not
// escaped: "<title>Line one<br/>Line two</title>") stood in the element's
// text, and what it makes there: the end of a word, or of a line.
struct TagBreak {
    size_t at = 0;
    bool lineEnd = false;
};

// Notes the break that the tag of an element `name` standing in an RSS text
// element makes where it stands, at text[at], as a feed reader shows the
// element: a line element of a page ends a line ("<br/>"), another element
// of an article's HTML makes none ("<b>w</b>orld" is one word, as on a
// page), and an element of another vocabulary ends a word, as in a
// browser's view of XML ("<name>John Smith</name><email>" keeps the name
// and the address apart). Its tags and attributes are no text.
void NoteTagBreak(std::vector<TagBreak>& breaks, const std::string& name, size_t at)
{
    if (IsLineTag(name))
        breaks.push_back({at, true});
    else if (!IsArticleElement(name))
        breaks.push_back({at, false});
}

// `text` with its breaks written in as HTML: a line break, a space.
wxString WithBreaks(const wxString& text, const std::vector<TagBreak>& breaks)
{
    wxString html;
    html.reserve(text.length() + 4 * breaks.size());
    size_t from = 0;
    for (const TagBreak& at : breaks) {
        html.append(text, from, at.at - from);
        html += at.lineEnd ? "<br>" : " ";
        from = at.at;
    }
    html.append(text, from, wxString::npos);
    return html;
}

// The name of an element of a feed as the feed's own vocabulary names it:
// without the prefix of the feed's namespace ("atom:entry" gives "entry").
std::string NameInFeed(const std::string& name, const std::string& prefix)
{
    return !prefix.empty() && name.starts_with(prefix) ? name.substr(prefix.size()) : name;
}

// An element of a feed that is open where the reading stands.
struct FeedElement {
    std::string name;
    bool shown = false;  // a feed reader shows its text
    bool xhtml = false;  // it holds XHTML (an Atom construct of type "xhtml"), read as a browser reads it
    // Of an item or entry: whether its summary (its description, summary
    // or content, else one other summary) was shown; whether one of its own
    // was read, and where the first of them stands in the text.
    bool summaryShown = false;
    bool ownSummaryRead = false;
    LineWriter::Mark ownSummaryFrom{}, ownSummaryTo{};
};

// Whether a feed reader shows the text of the element `name` that opens
// within `open` (the elements open around it, the innermost last): the
// title and description (RSS) or subtitle (Atom; Atom 0.3's tagline) of the
// channel or feed, and of each item or entry its title, author (RSS's
// author and dc:creator, an Atom author's name), categories (RSS's category
// and RSS 1.0's dc:subject, an Atom entry's dc:subject; Atom's own are
// read from their attributes),
// description or summary, and content (content:encoded, Atom's content).
// Nothing else: links, ids, dates, the language, the generator, images,
// counts and the addresses of comments give no words.
bool ShownInFeed(Feed feed, const std::vector<FeedElement>& open, const std::string& name)
{
    if (open.empty())
        return false;
    const std::string& parent = open.back().name;
    if (feed == Feed::Rss) {
        if (parent == "channel")
            return name == "title" || name == "description";
        static const std::unordered_set<std::string_view> item = {
            "title", "author", "dc:creator", "category", "dc:subject", "description", "content:encoded"};
        return parent == "item" && item.count(name) > 0;
    }
    if (parent == "feed")
        return name == "title" || name == "subtitle" || name == "tagline";
    if (parent == "entry")
        return name == "title" || name == "summary" || name == "content" || name == "dc:subject";
    return name == "name" && parent == "author" && open.size() >= 2 && open[open.size() - 2].name == "entry";
}

// Whether `name`, opening in an item or entry, is its own summary: RSS's
// description or content:encoded, Atom's summary or content.
bool IsOwnSummary(Feed feed, const std::string& name)
{
    if (feed == Feed::Rss)
        return name == "description" || name == "content:encoded";
    return name == "summary" || name == "content";
}

// The item or entry whose summary the element `name` that opens within
// `open` gives when it has none of its own: a Media RSS description in it,
// in its media:group or in a media:content of either, or its iTunes
// summary; null for any other element.
FeedElement* SummaryFallbackOf(Feed feed, std::vector<FeedElement>& open, const std::string& name)
{
    if (name != "media:description" && name != "itunes:summary")
        return nullptr;
    size_t k = open.size();
    if (name == "media:description") {
        if (k > 0 && open[k - 1].name == "media:content")
            --k;
        if (k > 0 && open[k - 1].name == "media:group")
            --k;
    }
    return k > 0 && open[k - 1].name == (feed == Feed::Rss ? "item" : "entry") ? &open[k - 1] : nullptr;
}

// Whether the element whose start tag `tag` ends at html[i] holds anything
// but white space.
bool HoldsSomething(const wxString& html, size_t i, const HtmlTag& tag)
{
    if (tag.empty)
        return false;
    const wchar_t* const s = html.wc_str();
    const size_t n = html.length();
    while (i < n && IsWhite(s[i]))
        ++i;
    return i < n && !(s[i] == '<' && i + 1 < n && s[i + 1] == '/');
}

// What an Atom text construct holds by its type ("text", "html" or
// "xhtml"; Atom 0.3's media types "text/html" and "application/xhtml+xml"
// as well), in small letters: "html", "xhtml", or empty for text.
wxString AtomTypeOf(const wxString& html, const HtmlTag& tag)
{
    const std::map<std::string, wxString> attributes = HtmlTagAttributes(html, tag);
    const auto found = attributes.find("type");
    const wxString type = found == attributes.end() ? wxString() : found->second.Strip(wxString::both).Lower();
    if (type == "html" || type == "text/html")
        return "html";
    return type == "xhtml" || type == "application/xhtml+xml" ? "xhtml" : "";
}

// The label a feed reader shows for an Atom category: its label, else its
// term, references decoded.
wxString AtomCategoryLabel(const wxString& html, const HtmlTag& tag)
{
    const std::map<std::string, wxString> attributes = HtmlTagAttributes(html, tag);
    auto label = attributes.find("label");
    if (label == attributes.end() || label->second.Strip(wxString::both).empty())
        label = attributes.find("term");
    return label == attributes.end() ? wxString() : DecodeHtmlEntities(label->second, HtmlContext::Attribute);
}

// The open element of a feed that an end tag of `name` ends: the innermost
// of that name among the few innermost ones (those within it were left open
// by a fault of the feed); `open`'s size when it closes none of them.
size_t ClosedFeedElement(const std::vector<FeedElement>& open, const std::string& name)
{
    constexpr size_t kLooked = 8;
    for (size_t k = open.size(); k > 0 && open.size() - k < kLooked; --k)
        if (open[k - 1].name == name)
            return k - 1;
    return open.size();
}

// Reads a page's markup into lines of text (HtmlToText).
class MarkupReader {
public:
    MarkupReader(LineWriter& out, const std::function<bool()>& keepGoing) : m_out(out), m_keepGoing(keepGoing) {}

    // Reads `html`, calling `keepGoing` at its start when `callAtStart` and
    // every 65,536 characters; when it returns false, all reading ends.
    // `pre` when it stands within a preformatted element.
    void Read(const wxString& html, MarkupKind kind, bool callAtStart = true, bool pre = false);

private:
    // Reads the text of the element of `name` that starts at html[i] (after
    // its start tag) as an HTML page; the position after its end tag. Of an
    // RSS text element (`rssText`), only the text that its references and
    // CDATA sections give is HTML, and only where it looks like HTML
    // (LooksLikeHtml), else text; an element that stands in it is no part
    // of that text, but breaks it where its tags stand (NoteTagBreak).
    size_t ReadHtmlElement(const wxString& html, size_t i, const std::string& name, bool rssText = false);

    // The start tag of an element of a feed, `name` as the feed names it:
    // opens it among `open`, or, when it holds HTML, reads its text as a
    // page (its end tag too); the position where reading goes on.
    size_t OpenFeedElement(const wxString& html, size_t i, const HtmlTag& tag, const std::string& name,
                           const FeedRoot& feed, std::vector<FeedElement>& open);

    // The end tag of an element of a feed, `name` as the feed names it:
    // closes the open element it ends (ClosedFeedElement) with those within
    // it; an end tag that closes none is passed over.
    void CloseFeedElement(std::vector<FeedElement>& open, const std::string& name);

    // Puts `text` on a line of its own.
    void PutLine(const wxString& text);

    // An item's own summary, read between two marks, is written once: one
    // that reads as the first of its own did (a description and a
    // content:encoded that say the same, one escaped, one in CDATA; an Atom
    // summary of type "text" and a content of type "html") is taken back.
    void KeepOwnSummaryOnce(FeedElement& item, const LineWriter::Mark& from, const LineWriter::Mark& to);

    LineWriter& m_out;
    const std::function<bool()>& m_keepGoing;
    bool m_stopped = false;
    // A summary an item or entry shows while it has none of its own (its
    // Media RSS description or iTunes summary): written where it stands,
    // and taken back when one of the item's own opens before its end or the
    // start of another item. The item's place among the open elements of
    // the feed (none past them) and the summary's place in the text.
    struct HeldSummary {
        size_t item = SIZE_MAX;
        LineWriter::Mark from, to;
    };
    HeldSummary m_held;
    // An item's own summary read where it stands (an Atom text construct of
    // type "text" or "xhtml"), open: its place among the open elements of
    // the feed (none past them) and where it starts in the text.
    struct SummaryInPlace {
        size_t element = SIZE_MAX;
        LineWriter::Mark start;
    };
    SummaryInPlace m_inPlace;
};

void MarkupReader::Read(const wxString& html, MarkupKind kind, bool callAtStart, bool pre)
{
    constexpr size_t kCharactersBetweenCalls = 1u << 16;
    const bool xml = kind == MarkupKind::Xml;
    const wchar_t* const s = html.wc_str();
    const size_t n = html.length();
    int preDepth = pre ? 1 : 0;
    int hiddenDepth = 0;  // within script or style elements, read as XML
    bool rootRead = false;
    bool xhtml = false;            // read as XML, the root is html: a browser's rules hold
    bool declaredDocBook = false;  // a document type before the root names DocBook
    Vocabulary vocabulary = Vocabulary::Other;
    int teiLineHolders = 0;  // in TEI, the elements open that hold a line's text
    FeedRoot feed;
    std::vector<FeedElement> open;  // in a feed, the elements open
    // Whether the text that follows is shown: not within a script or style
    // element read as XML, and in a feed within an element a reader shows.
    bool textShown = true;
    size_t i = 0, nextCall = callAtStart ? 0 : kCharactersBetweenCalls;
    size_t markup = FindHtmlMarkup(html, 0);
    while (i < n && !m_stopped) {
        if (i >= nextCall) {
            if (!m_keepGoing()) {
                m_stopped = true;
                break;
            }
            nextCall = i + kCharactersBetweenCalls;
        }
        if (i < markup) {
            if (!textShown) {
                i = std::min(markup, nextCall);
                continue;
            }
            for (const size_t end = std::min(markup, nextCall); i < end; ++i) {
                ReferenceCodes codes{s[i], wxUniChar()};
                if (codes.first == '&') {
                    // `after` is `i` itself where no reference stands.
                    const size_t after = ReadCharacterReference(html, i, HtmlContext::Text, codes);
                    if (after > i)
                        i = after - 1;
                }
                PutText(m_out, codes.first, preDepth > 0, i + 1 < markup && s[i + 1] == '\n');
                if (codes.second != 0)  // a mark or letter, never a space or line end
                    m_out.Put(codes.second);
            }
            continue;
        }
        if (xml && AtCdata(s, i)) {
            // A CDATA section is text as it stands; a feed's HTML in CDATA
            // is read with the element that holds it (OpenFeedElement).
            i = textShown ? PutCdata(m_out, html, i, preDepth > 0) : AfterCdata(html, CdataEnd(html, i));
            markup = FindHtmlMarkup(html, i);
            continue;
        }
        const HtmlTag tag = ReadHtmlTag(html, i, kind);
        if (xml && !rootRead && tag.kind == HtmlTag::Kind::Other && DeclaresDocBook(html, i, tag.end))
            declaredDocBook = true;
        i = tag.resume;
        markup = FindHtmlMarkup(html, i);
        if (tag.kind == HtmlTag::Kind::Other)
            continue;
        // What the tag makes of the text around it. On a page, in XHTML and
        // in the XHTML of a feed, the tags of the line elements end a line
        // and others nothing ("<b>w</b>ord" is one word). In other XML the
        // text of one element does not run into the next, as a browser's
        // view of an XML document shows each apart: a tag ends a word, and
        // a line where a page or a TEI or DocBook text ends one; in a TEI or
        // DocBook document not where an element stands within a line there
        // (DocBook's option, TEI's title in a paragraph), and in TEI at each
        // sentence too. In a feed each element a reader shows stands on a
        // line of its own.
        bool lineEnd = !xml && IsLineTag(tag.name);
        if (xml) {
            const bool start = tag.kind == HtmlTag::Kind::Start;
            if (!rootRead && start) {
                rootRead = true;
                feed = FeedOfRoot(html, tag);
                xhtml = tag.name == "html";
                vocabulary = VocabularyOfRoot(html, tag, declaredDocBook);
            }
            const bool inXhtml = xhtml || (!open.empty() && open.back().xhtml);
            if (tag.name == "script" || tag.name == "style") {
                if (!start)
                    hiddenDepth = std::max(0, hiddenDepth - 1);
                else if (!tag.empty)
                    ++hiddenDepth;
                textShown = hiddenDepth == 0 && (feed.feed == Feed::None || (!open.empty() && open.back().shown));
                if (feed.feed != Feed::None && !inXhtml)
                    m_out.LineEnd();
                else if (!inXhtml)
                    m_out.Space();
                continue;
            }
            if (hiddenDepth > 0)
                continue;
            if (feed.feed != Feed::None) {
                const std::string name = NameInFeed(tag.name, feed.prefix);
                if (start) {
                    if (!inXhtml)
                        m_out.LineEnd();
                    i = OpenFeedElement(html, i, tag, name, feed, open);
                    markup = FindHtmlMarkup(html, i);
                } else {
                    CloseFeedElement(open, name);
                }
                lineEnd = open.empty() || !open.back().xhtml || IsLineTag(tag.name);
                textShown = !open.empty() && open.back().shown;
            } else if (xhtml) {
                lineEnd = IsLineTag(tag.name);
            } else if (vocabulary != Vocabulary::Other) {
                const std::string_view local = LocalName(tag.name);
                const bool holder = vocabulary == Vocabulary::Tei && !tag.empty && HoldsTeiLine(local);
                // The holders around the element: its end tag finds itself counted.
                lineEnd = EndsLineIn(vocabulary, local, teiLineHolders - (holder && !start ? 1 : 0));
                if (holder)
                    teiLineHolders = std::max(0, teiLineHolders + (start ? 1 : -1));
                if (!lineEnd)
                    m_out.Space();
            } else {
                lineEnd = EndsXmlLine(tag.name);
                if (!lineEnd)
                    m_out.Space();
            }
            if (tag.empty && tag.name == "pre") {
                m_out.LineEnd();
                continue;
            }
        }
        if (tag.name == "pre") {
            const bool start = tag.kind == HtmlTag::Kind::Start;
            preDepth = std::max(0, preDepth + (start ? 1 : -1));
            if (start)
                i = AfterLeadingLineEnd(html, i);
        }
        if (lineEnd)
            m_out.LineEnd();
    }
}

size_t MarkupReader::OpenFeedElement(const wxString& html, size_t i, const HtmlTag& tag, const std::string& name,
                                     const FeedRoot& feed, std::vector<FeedElement>& open)
{
    const bool within = !open.empty() && open.back().shown;
    const bool xhtml = !open.empty() && open.back().xhtml;
    if (within) {
        if (!tag.empty)
            open.push_back({name, true, xhtml});
        return i;
    }
    const bool atom = feed.feed == Feed::Atom;
    if (atom && name == "category" && !open.empty() && open.back().name == "entry")
        PutLine(AtomCategoryLabel(html, tag));
    bool shown = ShownInFeed(feed.feed, open, name);
    // An item's own summary is shown; when it has none, the first Media RSS
    // description or iTunes summary in it gives one (held until the item
    // ends or another starts).
    const std::string itemName = feed.feed == Feed::Rss ? "item" : "entry";
    if (name == itemName)
        m_held = {};
    FeedElement* const item = shown ? nullptr : SummaryFallbackOf(feed.feed, open, name);
    const bool fallback = item != nullptr && !item->summaryShown && HoldsSomething(html, i, tag);
    const bool own =
        shown && open.back().name == itemName && IsOwnSummary(feed.feed, name) && HoldsSomething(html, i, tag);
    if (fallback) {
        shown = item->summaryShown = true;
    } else if (own) {
        if (m_held.item == open.size() - 1) {
            m_out.TakeBack(m_held.from, m_held.to);
            m_held = {};
        }
        open.back().summaryShown = true;
    }
    // A feed's summaries hold HTML, and so do RSS's text elements (titles,
    // authors, categories) where their text looks like HTML; Atom's text
    // constructs hold it when their type is "html", hold XHTML as elements
    // when it is "xhtml", else text.
    const wxString type = shown && atom && !fallback ? AtomTypeOf(html, tag) : wxString();
    const bool holdsHtml = fallback || (atom ? type == "html" : shown);
    if (tag.empty)
        return i;
    if (shown && holdsHtml) {
        const bool rssText = !atom && !fallback && !IsOwnSummary(feed.feed, name);
        m_out.LineEnd();
        const LineWriter::Mark from = m_out.Here();
        i = ReadHtmlElement(html, i, tag.name, rssText);
        m_out.LineEnd();
        const LineWriter::Mark to = m_out.Here();
        if (fallback)
            m_held = {static_cast<size_t>(item - open.data()), from, to};
        else if (own)
            KeepOwnSummaryOnce(open.back(), from, to);
        return i;
    }
    open.push_back({name, shown, shown && type == "xhtml"});
    if (own) {
        m_out.LineEnd();
        m_inPlace = {open.size() - 1, m_out.Here()};
    }
    return i;
}

void MarkupReader::CloseFeedElement(std::vector<FeedElement>& open, const std::string& name)
{
    const size_t closed = ClosedFeedElement(open, name);
    if (closed < open.size()) {
        open.resize(closed);
        if (closed == m_inPlace.element) {
            m_out.LineEnd();
            KeepOwnSummaryOnce(open.back(), m_inPlace.start, m_out.Here());
        }
    }
    if (m_held.item >= open.size())
        m_held = {};
    if (m_inPlace.element >= open.size())
        m_inPlace = {};
}

void MarkupReader::KeepOwnSummaryOnce(FeedElement& item, const LineWriter::Mark& from, const LineWriter::Mark& to)
{
    if (!item.ownSummaryRead) {
        item.ownSummaryRead = true;
        item.ownSummaryFrom = from;
        item.ownSummaryTo = to;
    } else if (m_out.SameBlocks(item.ownSummaryFrom, item.ownSummaryTo, from, to)) {
        m_out.TakeBack(from, to);
    }
}

void MarkupReader::PutLine(const wxString& text)
{
    m_out.LineEnd();
    for (const wxUniChar c : text)
        PutText(m_out, c, false, false);
    m_out.LineEnd();
}

size_t MarkupReader::ReadHtmlElement(const wxString& html, size_t i, const std::string& name, bool rssText)
{
    // The element's text: its references decoded, its CDATA sections as they
    // stand and any element in it as written (an RSS text element's: where
    // its tags stand, and none of its script or style); comments left out.
    const wchar_t* const s = html.wc_str();
    const size_t n = html.length();
    wxString text;
    std::vector<TagBreak> breaks;
    int depth = 0;   // of elements of the same name within it
    int hidden = 0;  // in an RSS text element, of script and style elements open
    while (i < n) {
        const size_t markup = FindHtmlMarkup(html, i);
        if (hidden == 0)
            AppendDecoded(text, html, i, markup);
        i = markup;
        if (i >= n)
            break;
        if (AtCdata(s, i)) {
            const size_t end = CdataEnd(html, i);
            if (hidden == 0)
                text.append(html, i + kCdataStartLength, end - i - kCdataStartLength);
            i = AfterCdata(html, end);
            continue;
        }
        const HtmlTag tag = ReadHtmlTag(html, i, MarkupKind::Xml);
        if (tag.name == name && tag.kind == HtmlTag::Kind::End && depth-- == 0) {
            i = tag.end;
            break;
        }
        if (tag.name == name && tag.kind == HtmlTag::Kind::Start && !tag.empty)
            ++depth;
        if (tag.kind != HtmlTag::Kind::Other) {
            if (!rssText)
                text.append(html, i, tag.end - i);
            else if (tag.name == "script" || tag.name == "style")
                hidden = tag.kind == HtmlTag::Kind::End ? std::max(0, hidden - 1) : hidden + (tag.empty ? 0 : 1);
            else if (hidden == 0)
                NoteTagBreak(breaks, tag.name, text.length());
        }
        i = tag.end;
    }
    if (rssText && !LooksLikeHtml(text)) {
        size_t next = 0;
        for (size_t k = 0; k <= text.length(); ++k) {
            for (; next < breaks.size() && breaks[next].at == k; ++next) {
                if (breaks[next].lineEnd)
                    m_out.LineEnd();
                else
                    m_out.Space();
            }
            if (k < text.length())
                PutText(m_out, text[k], false, false);
        }
    } else {
        if (!breaks.empty())
            text = WithBreaks(text, breaks);
        Read(text, MarkupKind::Html, false);
    }
    return i;
}

}  // namespace

wxString HtmlToText(const wxString& html)
{
    return HtmlToText(html, [] { return true; });
}

wxString HtmlToText(const wxString& html, const std::function<bool()>& keepGoing, MarkupKind kind)
{
    LineWriter out(html.length());
    MarkupReader(out, keepGoing).Read(html, kind);
    return out.Text();
}

wxString CharsetOfMediaType(const wxString& contentType)
{
    for (const wxString& parameter : wxSplit(contentType, ';', '\0')) {
        const wxString name = parameter.BeforeFirst('=').Strip(wxString::both).Lower();
        if (name != "charset" || !parameter.Contains("="))
            continue;
        wxString value = parameter.AfterFirst('=').Strip(wxString::both);
        if (value.length() >= 2 && (value[0] == '"' || value[0] == '\'') && value.Last() == value[0])
            value = value.Mid(1, value.length() - 2);
        return value.Strip(wxString::both);
    }
    return wxString();
}
