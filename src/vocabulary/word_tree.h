#pragma once
// The word tree: words counted or collected under their collation keys and
// walked back in ascending key order. Keys compare code point by code point
// (wxString::compare); a proper prefix compares below the longer key.
//
// The tree has a header node, whose right link holds the root, and a
// sentinel that every empty link points to. It keeps itself balanced (AVL),
// so sorted input (word lists, glossaries) costs log n per word, and every
// walk is iterative.

#include <wx/arrstr.h>
#include <wx/dynarray.h>
#include <wx/string.h>

#include <deque>
#include <functional>
#include <string_view>

// A text's code units, as the tree compares them.
inline std::wstring_view CodeUnits(const wxString& text)
{
    return std::wstring_view(text.wc_str(), text.length());
}

// Distinct words a vocabulary build keeps.
constexpr long kVocabularyWordLimit = 150000;

struct Element {
    wxString wordText;  // the word as shown to the user
    wxString sortKey;   // its collation key: the tree's only ordering key
};

struct myNode {
    wxString wordText;
    wxString sortKey;
    // Times the key was counted, or the value given when it was added.
    long frequency = 0;
    myNode* left = nullptr;
    myNode* right = nullptr;
    // Height of the subtree (1 for a node without children, 0 for the sentinel).
    int height = 0;
};

// What the main window's index of the tree's nodes is keyed by: a node's
// word and key. Hashing the short word (and the key's length) instead of the
// long key makes a lookup cheap; a word met in another spelling of the same
// key misses the index and is found by the tree.
struct TreeIndexKey {
    TreeIndexKey(std::wstring_view w, std::wstring_view k)
        : hash(std::hash<std::wstring_view>()(w) ^ (k.size() * 0x9E3779B97F4A7C15ull)), word(w), key(k)
    {
    }
    size_t hash;  // computed once: the table never hashes a stored key again
    std::wstring_view word;
    std::wstring_view key;
    bool operator==(const TreeIndexKey&) const = default;
};

struct TreeIndexHash {
    size_t operator()(const TreeIndexKey& k) const { return k.hash; }
};

// The tree's word nodes live in one store and are freed together.
using WordTreeNodes = std::deque<myNode>;

namespace wordtree {

// A new empty tree: a sentinel (linked to itself) and a header keyed
// "00000000". Returns the header; `nil` receives the sentinel.
myNode* Make(myNode*& nil);
// Frees the header and the sentinel (the word nodes are freed with their store).
void Free(myNode* head, myNode* nil);

// Counts a word under its key: an equal key adds 1 to that node (which keeps the
// spelling met first); a new key gets a node of frequency 1 and `created` is
// set. Returns the node holding the key.
myNode* Count(myNode* head, myNode* nil, WordTreeNodes& nodes, const wxString& word, const wxString& key,
              bool& created);
// Adds `e` as a node of its own with frequency `value`; nodes of equal keys
// are all kept and are walked in the order they were added.
myNode* Add(myNode* head, myNode* nil, WordTreeNodes& nodes, const Element& e, long value);

// Appends word and frequency of every node below `node` in ascending key order.
void Walk(const myNode* node, const myNode* nil, wxArrayString& words, wxArrayLong& values);

}  // namespace wordtree
