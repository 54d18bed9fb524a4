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

namespace wordtree {

// A new empty tree: a sentinel (linked to itself) and a header keyed
// "00000000". Returns the header; `nil` receives the sentinel.
myNode* Make(myNode*& nil);
// Frees every node of the tree, its header and its sentinel.
void Free(myNode* head, myNode* nil);

// Counts `e` under its key: an equal key adds 1 to that node (which keeps the
// spelling met first); a new key gets a node of frequency 1 and `created` is
// set. Returns the node holding the key.
myNode* Count(myNode* head, myNode* nil, const Element& e, bool& created);
// Adds `e` as a node of its own with frequency `value`; nodes of equal keys
// are all kept and are walked in the order they were added.
myNode* Add(myNode* head, myNode* nil, const Element& e, long value);

// The node holding `key`, or null.
myNode* Find(myNode* head, myNode* nil, const wxString& key);

// Appends word and frequency of every node below `node` in ascending key order.
void Walk(const myNode* node, const myNode* nil, wxArrayString& words, wxArrayLong& values);
// Frees every node below `node` (the sentinel never).
void Delete(myNode* node, myNode* nil);

}  // namespace wordtree
