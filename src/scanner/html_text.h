#pragma once
// Plain text from a web page: markup removed, blocks read as lines, and
// character references and entities decoded.

#include "scanner/html_tags.h"

#include <wx/string.h>

#include <functional>

// The text of a page as a reader sees it, in lines. The tags of elements
// that make a block or a line (paragraphs, headings, list items, table
// cells, line breaks, rules ...) read as line ends; other tags (bold, links,
// spans ...) read as nothing, so "<b>w</b>ord" stays one word. The markup
// is cut as by ReadHtmlTag (scanner/html_tags.h): comments, declarations
// and the contents of script and style elements are left out. White space
// reads as one space, line ends in the source as well except inside a pre
// element, where each one ends a line (but for one right after the start
// tag), so that an empty line there stays; no other line is empty, and no
// line starts or ends with a space.
// Character references and entities are decoded as by DecodeHtmlEntities;
// a soft hyphen, however written, reads as nothing.
// A "<" that starts no tag ("a < b") is text.
wxString HtmlToText(const wxString& html);

// The same, calling `keepGoing` every 65,536 characters of the page (and at
// its start) so that a long page can let the window run; when it returns
// false the reading ends and the text read so far is returned.
// Read as XML (MarkupKind), the page reads as a browser or a feed reader
// shows it: a CDATA section is text as it stands, its "<" and "&" included;
// a tag that ends in "/>" is an empty element ("<script/>", "<pre/>"), and
// the content of a script or style element, read as XML, is left out. But
// for XHTML (its root element html), whose inline elements join as in a
// page, the text of one element does not run into the next: a tag between
// two texts ends a word ("<w>in</w><w>the</w>" and "<hi>wo</hi>rd" are two
// words), as a browser's view of an XML document shows each element apart.
// Lines end only at the tags of the elements that make a line or block on
// a page and of those that make one in TEI and DocBook (l, lb, lg, head;
// para, title ...), whatever namespace prefix they carry, so that a text
// that marks each of its words and stops still reads in its sentences. In
// a TEI document (its root TEI, TEI.2 or teiCorpus, or in TEI's namespace)
// its sentences, utterances and anonymous blocks (s, u, ab) end a line too,
// and a title within a line's text (in a paragraph, a verse line, a
// bibliographic entry ...) ends none; in a DocBook document (in DocBook 5's
// namespace, or with a document type that names DocBook) an option ends
// none. Headings (a section's title, head) stand on lines of their own.
// A feed (its root element rss; feed in Atom's namespace, 1.0 or 0.3, with
// or without a prefix; an RDF root that declares RSS 1.0's or 0.90's
// namespace; any other root, an RDF record or a feed element of another
// vocabulary, is read as XML) gives the words a feed reader shows and no
// others, each element on a line of its own: the title and description or
// subtitle of the channel or feed, and of each item or entry its title,
// author (author, dc:creator, an Atom author's name), categories (category,
// dc:subject, an Atom category's label or else its term), description or
// summary, and content (content:encoded, Atom's content), save those that
// read as the item's first one did (an Atom summary of type "text" and a
// content of type "html" that say the same are read once); when an item or entry
// has none of these three, the first Media RSS description in it, in a
// media:content of it or of its media:group, or
// in its media:group, or its iTunes summary, in their place. Links, ids,
// dates, counts and the like give none. The articles a feed carries are
// HTML: the text of a description, a content, an element that stands for a
// summary and an Atom construct of type "html", its references decoded and
// its CDATA sections as they stand, is read as an HTML page in a block of
// its own. So is that of an RSS text element (a title, an author, a
// category) where it looks like HTML, as feed readers judge it: it holds an
// end tag or a character reference, every tag in it is one of an article's
// HTML elements and every named reference one of HTML's ("A &lt;b&gt;bold
// &lt;/b&gt; move" gives "A bold move"); otherwise it is text, "<" and all
// ("vector&lt;int&gt;" gives "vector<int>"). Only the text that its
// references and CDATA sections give is so judged: an element that stands
// in it unescaped is read where it stands, its text and not its tags or
// attributes, a page's line element ending a line ("<br/>"), another of
// HTML's joining the text around it ("<b>w</b>orld") and one of another
// vocabulary ending a word ("<name>John Smith</name><email>js@x.org
// </email>" gives "John Smith js@x.org"); its script and style are left
// out. An Atom construct of type "xhtml" holds its XHTML as elements, read
// as XHTML; one of type "text" is text.
wxString HtmlToText(const wxString& html, const std::function<bool()>& keepGoing, MarkupKind kind = MarkupKind::Html);

// The character set a media type names ("text/html; charset=windows-1251"
// gives "windows-1251"; the parameter's name in any letter case, its value
// with or without quotes); empty when it names none.
wxString CharsetOfMediaType(const wxString& contentType);

// Where a character reference stands: in the text of a page, or in an
// attribute value of a tag.
enum class HtmlContext { Text, Attribute };

// What a character reference stands for: one character, or two for a few
// names ("&fjlig;" is "fj", "&nvlt;" "<" and a combining mark); `second`
// is 0 for one.
struct ReferenceCodes {
    wxUniChar first;
    wxUniChar second;
};

// Decodes "&#N;", "&#xH;" and the named references of HTML's table (2,125
// names); "&nbsp;" gives a space. Numbers read as in a browser: 128 to 159
// as windows-1252 ("&#150;" an en dash), 0, surrogates and numbers past
// U+10FFFF as U+FFFD. A name closed by ";" decodes as a whole; otherwise,
// as in a browser, the longest name HTML also reads without ";" (the
// Latin-1 set, amp, lt, gt and quot, some in capitals) that the letters
// start with decodes and the rest stays text ("&ampchips" gives "&chips",
// "&notit;" "\u00ACit;"); in an attribute value not when a letter, digit or
// "=" follows that name ("?a=1&copy=2" stays). amp, lt, gt, quot, apos and
// nbsp with ";" also decode in any letter case that HTML's table does not
// use for another character. A "&" that does not start a known reference
// stays as it is.
wxString DecodeHtmlEntities(const wxString& text, HtmlContext where = HtmlContext::Text);

// The character reference that starts with the "&" at text[i], decoded into
// `codes`: the position after it, or `i` (and `codes` untouched) when none
// starts there.
size_t ReadCharacterReference(const wxString& text, size_t i, HtmlContext where, ReferenceCodes& codes);
