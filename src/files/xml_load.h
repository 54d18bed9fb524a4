#pragma once
// Reading an XML file a user gives (a project, an alphabet file, a script,
// a previous-format project) into the toolkit's tree. The toolkit's own
// loader frees its tree recursively, one call per level, and appends each
// piece of an element's text to all the text before it: a file nested a
// million deep ends the program, and a long text takes a time that grows as
// its square. Here expat reads the file and the tree is built as the
// toolkit builds it, with the depth counted by the parser itself (in every
// encoding it reads) and each text gathered and set once.

#include <wx/string.h>

#include <cstddef>
#include <new>
#include <stdexcept>
#include <string>

class wxXmlDocument;

// Elements nested deeper than this (the root counts 1) are refused in a
// data file: the program's own files nest a few levels, and the tree frees
// this many levels in a small part of any thread's stack.
constexpr int kXmlFileMaxDepth = 1000;

// Entities any file may declare, whatever its depth limit. The parser reads
// an entity that stands in another by a call within a call, one a level, and
// a chain needs a declaration a level: this many levels take a small part of
// any thread's stack (a chain of a hundred thousand ended the program).
constexpr int kXmlFileMaxEntities = 1000;

// How many times the file's own text the entities it declares may stand in
// for, in text and in attributes' values: the parser's guard against a file
// that grows by its entities (a billion laughs), which refuses a file once
// all the text it has read, its own and its entities', passes
// kXmlFileEntityGrowthFrom bytes and is more than this many times its own
// text read so far (the tree's own count: kXmlTreeGrowthFrom below). At
// the parser's own bounds (100 times, past 8 MiB) a file of 2 MB stood in
// for 190 MB of text and took gigabytes to read; refused at 10 times it
// takes some 40 MB. A file that names its accented
// letters by entities (`&eacute;` for `&#233;`) stands in for less than its
// own text (a project of 4 MB that names every one so, 1.06 times in all),
// and a script that names its folders by entities for a few times it at
// most (one using two on each of its lines, 1.75 times). The same bound
// holds for all the text the tree is given, each copy of an attribute's
// default value included (the parser reads that value once, where it is
// declared): a project of 40 KB whose default of 300 KB went to each of its
// 803 entries took a gigabyte.
constexpr int kXmlFileMaxEntityGrowth = 10;
constexpr unsigned long long kXmlFileEntityGrowthFrom = 1ULL << 20;
// The same bound on what the tree is given, counted in bytes of text or
// what costs the tree as much (below: a default of an attribute, markup an
// entity gives), applies once that count passes this many bytes: what it
// counts takes 32 MiB of the tree at most (4 bytes a counted byte). This
// allowance is of the tree's own measure, not of the parser's, which counts
// the bytes of text it reads and of which a node given by an entity is a
// few: at the parser's 1 MiB, some 20,000 nodes given by entities, a tree
// of a few megabytes, refused a script of 15 KB that ran a word list and a
// save 3,000 times by an entity, and a project of 70 KB that wrote 10,000
// entries so.
constexpr unsigned long long kXmlTreeGrowthFrom = 8ULL << 20;

// What each attribute the document type gives an element that leaves it out
// counts in that bound beside the bytes of its name and value: as much as
// the text whose characters take the memory it takes beside theirs. The
// tree holds a byte of text in 4 bytes at most (a character as a wchar_t),
// and an attribute takes 128 bytes with its name and value in their
// strings' own room (3 characters), and each string past it a block of 4
// bytes a character and at most 32 more (on 64-bit Linux, with the
// allocator's header and rounding): 128 + 2 * 32 bytes, 48 bytes of text.
// Counted as its text only, a default value that is empty cost the tree 64
// times what it counted: a project of 4 MB whose document type gave each
// of 6,000 elements 3,224 empty attributes took 2.4 GB to read. So counted,
// the tree's attributes take at most 4 times the text they count, as its
// texts do.
constexpr unsigned long long kXmlDefaultAttributeCost = 48;
// What each node an entity's text gives the tree (an element, a comment, a
// processing instruction, a CDATA section, and a text it starts, as between
// the elements it gives: `<a/>x`) counts in that bound beside its text, by
// the same measure: a node takes 160 bytes with a name in its string's own
// room, and 192 or 208 with a name past it ("text", "comment"), 52 bytes of
// text. Each attribute of such an element counts as a default does. Counted
// as its text only, `<a/>` cost the tree 40 times what it counted, and an
// element of a hundred empty attributes 64 times: a file of 4.5 MB that gave
// 68,000 of them by an entity took 843 MB before the parser's own guard
// refused it. A text so given cost 192 times its one byte (`x`): a project
// of 5.5 KB whose entity gave `<a/>x` a thousand times, used 150 times, read
// to 58 MB, and a script so to 300,000 commands in 144 MB. A node the file
// holds itself counts its text only, as ever, but for a text that such
// nodes split from the text before them, a node the file without them
// would not hold: it counts as a text an entity's text starts. Counted as
// its bytes only, each line's end of a project with `&e;` on every line,
// `e` giving `<a/>`, took 6.5 bytes of memory a counted byte, and a project
// of 1 MB so took 54 MiB before it was refused (27 MiB so counted).
// A file refused for what such markup costs, where the text of its
// entities alone stays within the bound, is told so in words of its own.
constexpr unsigned long long kXmlEntityNodeCost = 52;
// What such a node that holds a text of its own (a text, a comment, a
// processing instruction, a CDATA section) counts beside kXmlEntityNodeCost,
// for that text's block past its string's own room: at most 32 bytes beside
// the 4 of each character, as for a default's value, 8 bytes of text.
// Without it, a text of six letters so given took 240 bytes for the 58 it
// counted, and a comment of six letters 256: a project whose entity gave
// `<!---->xxxxxx` took 4.15 bytes of memory for each byte counted.
constexpr unsigned long long kXmlEntityTextBlockCost = 8;

enum class XmlLoad {
    Loaded,
    TooDeep,      // nested deeper than the limit: no tree was made
    NotLoaded,    // the parser refused the text: no tree was made
    Unsupported,  // well-formed as far as read, but more entities, entities
                  // or defaults of attributes that stand in for too much
                  // text, or an encoding the program does not read: no
                  // tree was made
    Unreadable,   // the file could not be opened or read to its end
};

// Why a text was not loaded: the line, and for a text the parser refused
// or the program does not read, its reason ("mismatched tag").
struct XmlLoadFailure {
    int line = 0;
    wxString reason;
};

// Loads `bytes` into `doc` (`flags` as wxXmlDocument::Load takes them),
// unless its elements nest deeper than `maxDepth`. The tree, the document's
// version, encoding and document type are those the toolkit's loader gives,
// but for the references to entities the document declares itself in text:
// they are read, as in attributes and as any other reader reads them, where
// the toolkit left them out (an external entity is never fetched, and is
// left out). Encodings as files/xml_encoding.h reads them. A refusal by the
// parser is logged as the toolkit logs it; the program's own refusals are
// the caller's to word.
// Memory that runs out while the tree is built is thrown as std::bad_alloc
// once the parser is freed.
XmlLoad LoadXmlDocument(const std::string& bytes, int maxDepth, int flags, wxXmlDocument& doc, XmlLoadFailure& failure);

// The first piece LoadXmlFile reads of a file where white space is kept;
// each next piece is twice the last.
constexpr size_t kXmlFileFirstPiece = size_t{1} << 20;

// The same for the file at `path`, read straight into the parser's buffer
// (Unreadable, with nothing logged, when it cannot be). Tests and the fuzz
// target give a first piece of a few bytes (4 at least), so that a small
// file takes the path of a large one.
XmlLoad LoadXmlFile(const wxString& path, int maxDepth, int flags, wxXmlDocument& doc, XmlLoadFailure& failure,
                    size_t firstPiece = kXmlFileFirstPiece);

// Why a file whose reading ran out of memory was not read: the file is
// too large, whatever the user asked for. Said after the file's name.
wxString FileTooLargeToRead();

// What `read` (the reading of a file: its tree and what is made of it)
// gives; where memory runs out in it (std::bad_alloc, or a text longer than
// a string holds), what `tooLarge` gives, called once what `read` held is
// given back.
template <typename Read, typename TooLarge>
auto ReadWithinMemory(Read read, TooLarge tooLarge) -> decltype(read())
{
    try {
        return read();
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    return tooLarge();
}

// The whole file at `path` in `bytes`; false when it cannot be opened or
// read to its end.
bool ReadWholeFile(const wxString& path, std::string& bytes);
