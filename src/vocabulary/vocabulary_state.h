#pragma once
// Members of the main window owned by the vocabulary subsystem.

#include "vocabulary/word_tree.h"
#include "vocabulary/wordlist_state.h"

#include <wx/string.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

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
    // them (see scanner/word_reader.h): a word met before is counted without
    // making its key.
    struct SignatureHash {
        using is_transparent = void;
        size_t operator()(std::u32string_view s) const
        {
            uint64_t h = s.size();
            for (char32_t unit : s)
                h = (h ^ unit) * 0x9E3779B97F4A7C15ull;
            return static_cast<size_t>(h ^ (h >> 29));
        }
    };
    struct SignatureEqual {
        using is_transparent = void;
        bool operator()(std::u32string_view a, std::u32string_view b) const
        {
            return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(char32_t)) == 0;
        }
    };
    std::unordered_map<std::u32string, myNode*, SignatureHash, SignatureEqual> m_signatureIndex;
    std::u32string m_wordSignature;
};
