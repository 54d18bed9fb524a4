#pragma once
// Members of the main window owned by the vocabulary subsystem.

#include "vocabulary/signature_table.h"
#include "vocabulary/word_tree.h"
#include "vocabulary/wordlist_state.h"

#include <wx/string.h>

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

// Word lists and statistics keep their members in WordListState.
struct VocabularyState : public WordListState {
    VocabularyState() = default;
    ~VocabularyState();
    VocabularyState(const VocabularyState&) = delete;
    VocabularyState& operator=(const VocabularyState&) = delete;

    // The word tree (see word_tree.h): its header, whose right link holds the
    // root, its sentinel and the store of its word nodes. Made anew by
    // treeinitialize.
    myNode* m_treeHead = nullptr;
    myNode* m_treeNil = nullptr;
    WordTreeNodes m_treeNodes;
    // Distinct keys counted by treeinsert since the last treeinitialize.
    long m_treeWordCount = 0;
    // Set when the vocabulary word limit was reached during a build.
    bool m_vocabularyTruncated = false;
    // The nodes treeinsert made, by word and key (views of the nodes' own
    // strings), so that a word met before is counted without walking the tree.
    std::unordered_map<TreeIndexKey, myNode*, TreeIndexHash> m_treeIndex;
    // A vocabulary build's nodes by the signatures of the words counted in
    // them: a word met before is counted without making its key.
    SignatureTable m_signatureIndex;
    std::vector<uint32_t> m_wordSignature;
    // Once a vocabulary build has kept as many words as it may, its nodes
    // by key (views of the nodes' own keys), so that a new spelling is
    // looked up without walking the tree.
    std::unordered_map<std::wstring_view, myNode*> m_keptKeys;
};
