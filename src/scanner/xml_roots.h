#pragma once
// What an XML document is, by its root element and what stands before it:
// a feed (RSS, Atom, RSS 1.0), a TEI or DocBook document, or other XML. The
// web page reader (scanner/html_text.h) reads each by its readers' rules.

#include "scanner/html_tags.h"

#include <wx/string.h>

#include <string>
#include <string_view>

// The name of an element without its namespace prefix ("text:p" gives "p").
std::string_view LocalName(std::string_view name);

// A feed, by its root element: RSS (rss, or RSS 1.0's rdf:RDF) or Atom.
enum class Feed { None, Rss, Atom };

// What the root element makes of a document: a feed or none, and the prefix
// ("atom:", or empty) that the feed's own elements carry.
struct FeedRoot {
    Feed feed = Feed::None;
    std::string prefix;
};

// A feed by its root start tag: an rss element; a feed element in Atom's
// namespace (1.0 or 0.3), with or without a prefix; an RDF element that
// declares RSS 1.0's namespace (or RSS 0.90's). Any other root, an RDF
// record or a feed element of another vocabulary among them, makes no feed.
FeedRoot FeedOfRoot(const wxString& html, const HtmlTag& root);

// The vocabulary of an XML document that is neither a feed nor XHTML, as far
// as its lines go: TEI, DocBook, or another.
enum class Vocabulary { Other, Tei, DocBook };

// Whether the markup html[from, to), read before the root, is a document
// type declaration of DocBook: before its internal subset, its public
// identifier names DocBook's DTD ("-//OASIS//DTD DocBook XML V4.5//EN") or
// its system identifier a DTD file of DocBook's (".../docbookx.dtd"). A
// declaration that only names a tool of DocBook's does not.
bool DeclaresDocBook(const wxString& html, size_t from, size_t to);

// The vocabulary of a document by its root start tag: TEI by the root's
// name (TEI, TEI.2, teiCorpus) or by TEI's namespace, DocBook by DocBook
// 5's namespace or, before DocBook 5, by a document type declaration that
// names it (`declaredDocBook`).
Vocabulary VocabularyOfRoot(const wxString& html, const HtmlTag& root, bool declaredDocBook);
