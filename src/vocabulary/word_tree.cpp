#include "vocabulary/word_tree.h"

#include "app/myframe_core.h"

#include <algorithm>
#include <vector>

namespace wordtree {
namespace {

// An AVL tree of n nodes is less than 1.45 log2(n + 2) high: 64 levels are
// far more than any vocabulary can need.
constexpr int kMaxDepth = 64;

// Keys compared code point by code point as wxString::compare does, without
// a call into the toolkit for every node passed.
int CompareKeys(const wxString& a, const wxString& b)
{
    return CodeUnits(a).compare(CodeUnits(b));
}

void Update(myNode* n)
{
    n->height = 1 + std::max(n->left->height, n->right->height);
}

myNode* RotateRight(myNode* n)
{
    myNode* l = n->left;
    n->left = l->right;
    l->right = n;
    Update(n);
    Update(l);
    return l;
}

myNode* RotateLeft(myNode* n)
{
    myNode* r = n->right;
    n->right = r->left;
    r->left = n;
    Update(n);
    Update(r);
    return r;
}

// Restores the balance of `n` after one of its subtrees grew by one level;
// rotations keep the in-order sequence, so equal keys keep their order.
myNode* Balance(myNode* n)
{
    Update(n);
    const int factor = n->left->height - n->right->height;
    if (factor > 1) {
        if (n->left->right->height > n->left->left->height)
            n->left = RotateLeft(n->left);
        return RotateRight(n);
    }
    if (factor < -1) {
        if (n->right->left->height > n->right->right->height)
            n->right = RotateRight(n->right);
        return RotateLeft(n);
    }
    return n;
}

myNode* NewNode(WordTreeNodes& nodes, const wxString& word, const wxString& key, long frequency, myNode* nil)
{
    myNode& n = nodes.emplace_back();
    n.wordText = word;
    n.sortKey = key;
    n.frequency = frequency;
    n.left = nil;
    n.right = nil;
    n.height = 1;
    return &n;
}

// Hangs `fresh` at the empty link where the descent ended and rebalances
// the path back up to the root.
void Attach(myNode** path[], int depth, myNode* fresh)
{
    *path[depth - 1] = fresh;
    for (int i = depth - 2; i >= 0; --i)
        *path[i] = Balance(*path[i]);
}

}  // namespace

myNode* Make(myNode*& nil)
{
    nil = new myNode;
    nil->left = nil;
    nil->right = nil;
    myNode* head = new myNode;
    head->wordText = "00000000";
    head->sortKey = "00000000";
    head->left = nil;
    head->right = nil;
    return head;
}

void Free(myNode* head, myNode* nil)
{
    delete head;
    delete nil;
}

myNode* Count(myNode* head, myNode* nil, WordTreeNodes& nodes, const wxString& word, const wxString& key,
              bool& created)
{
    created = false;
    myNode** path[kMaxDepth + 1];
    int depth = 0;
    myNode** link = &head->right;
    while (*link != nil) {
        myNode* n = *link;
        const int c = CompareKeys(key, n->sortKey);
        if (c == 0) {
            ++n->frequency;
            return n;
        }
        path[depth++] = link;
        link = c < 0 ? &n->left : &n->right;
    }
    path[depth++] = link;
    myNode* fresh = NewNode(nodes, word, key, 1, nil);
    Attach(path, depth, fresh);
    created = true;
    return fresh;
}

myNode* Add(myNode* head, myNode* nil, WordTreeNodes& nodes, const Element& e, long value)
{
    myNode** path[kMaxDepth + 1];
    int depth = 0;
    myNode** link = &head->right;
    while (*link != nil) {
        path[depth++] = link;
        myNode* n = *link;
        link = CompareKeys(e.sortKey, n->sortKey) < 0 ? &n->left : &n->right;
    }
    path[depth++] = link;
    myNode* fresh = NewNode(nodes, e.wordText, e.sortKey, value, nil);
    Attach(path, depth, fresh);
    return fresh;
}

void Walk(const myNode* node, const myNode* nil, wxArrayString& words, wxArrayLong& values)
{
    std::vector<const myNode*> stack;
    const myNode* n = node;
    while (n != nil || !stack.empty()) {
        while (n != nil) {
            stack.push_back(n);
            n = n->left;
        }
        n = stack.back();
        stack.pop_back();
        words.Add(n->wordText);
        values.Add(n->frequency);
        n = n->right;
    }
}

}  // namespace wordtree

// ---- the main window's word tree

VocabularyState::~VocabularyState()
{
    m_signatureIndex.Clear();
    m_keptKeys.clear();
    m_treeIndex.clear();
    m_treeNodes.clear();
    wordtree::Free(m_treeHead, m_treeNil);
}

myNode* MyFrameCore::treeinitialize()
{
    m_signatureIndex.Clear();
    m_keptKeys.clear();
    m_treeIndex.clear();
    m_treeNodes.clear();
    wordtree::Free(m_treeHead, m_treeNil);
    m_treeWordCount = 0;
    m_vocabularyTruncated = false;
    m_treeHead = wordtree::Make(m_treeNil);
    return m_treeHead;
}

// Insertions always start at the header: `start` names it.
myNode* MyFrameCore::treefind(const wxString& word, const wxString& key)
{
    const auto it = m_treeIndex.find({CodeUnits(word), CodeUnits(key)});
    return it == m_treeIndex.end() ? nullptr : it->second;
}

myNode* MyFrameCore::treeinsert(const Element& e, myNode* start)
{
    return treeinsert(e.wordText, e.sortKey, start);
}

myNode* MyFrameCore::treeinsert(const wxString& word, const wxString& key, myNode* start)
{
    if (myNode* n = treefind(word, key)) {
        ++n->frequency;
        return n;
    }
    bool created = false;
    myNode* n = wordtree::Count(start, m_treeNil, m_treeNodes, word, key, created);
    if (created)
        ++m_treeWordCount;
    m_treeIndex.emplace(TreeIndexKey{CodeUnits(n->wordText), CodeUnits(n->sortKey)}, n);
    return n;
}

myNode* MyFrameCore::treeinsert1(const Element& e, long value, myNode* start)
{
    return wordtree::Add(start, m_treeNil, m_treeNodes, e, value);
}

void MyFrameCore::treevocab(myNode* node, wxArrayString& words, wxArrayLong& values)
{
    wordtree::Walk(node, m_treeNil, words, values);
}

// The word nodes are freed together: deleting the tree (the header's right
// link) frees them all; the header then holds an empty tree.
void MyFrameCore::treeDelete(myNode* node)
{
    if (!m_treeHead || node != m_treeHead->right)
        return;
    m_signatureIndex.Clear();
    m_keptKeys.clear();
    m_treeIndex.clear();
    m_treeNodes.clear();
    m_treeHead->right = m_treeNil;
}
