#pragma once
// Members of the main window owned by the scanner subsystem: the scanning
// machine and its compiled program, the alphabet tables, the ligature table,
// the readers' state and the symbol census.

#include "scanner/kpm.h"
#include "scanner/program_generator.h"
#include "scanner/symbol_types.h"
#include "scanner/wide_buffer.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

// Symbol text to a count or a letter value (the census maps).
using SymbolHashMap = std::unordered_map<wxString, long>;

// What a compilation and a new census replace of the scanner's state, handed
// over (exchanged, never copied) to the keeper of the old project while a
// change of project goes on (ProjectKeeper): each kind once, the first time
// it is replaced. Each kind has one list that pairs the scanner's members
// with the keeper's (ForEachTable, ForEachCensusPart); taking, putting back
// and passing on to an outer keeper all go through it, so that no part is
// left behind by one of them or exchanged with another.
struct ReplacedScannerState {
    // The compiled program and its tables, as the generator makes them.
    using Tables = ScannerProgram;
    // The symbol census.
    struct Census {
        std::vector<long> symbolCounts;
        std::vector<unsigned char> symbolTypes;
        SymbolHashMap freqCapitals, rankCapitals, freqSmalls, rankSmalls, freqOthers, rankOthers;
        long capitalCount = 0;
        long smallCount = 0;
    };

    // Calls op(scanner's member, keeper's member), pointers to members, for
    // each part of the kind.
    template <class Op>
    static constexpr void ForEachTable(Op&& op);
    template <class Op>
    static constexpr void ForEachCensusPart(Op&& op);

    // Hands what this keeper holds to `outer` (the keeper of a change still
    // under way), each kind that `outer` does not hold yet.
    void PassOn(ReplacedScannerState& outer) noexcept;

    bool hasTables = false;
    Tables tables;
    bool hasCensus = false;
    Census census;
};

// Exchanges one part of the scanner's state with another without allocating.
template <class T>
void ExchangePart(T& a, T& b) noexcept
{
    if constexpr (std::is_scalar_v<T>)
        std::swap(a, b);
    else
        a.swap(b);
}

struct ScannerState {
    ScannerState();

    // The one scanning machine and the program every reader loads into it.
    KPM m_kpm;
    wxString m_scannerProgram;
    // Value and code character of each code point's one-character alphabet
    // form (kCodeTableSize entries each).
    std::vector<int32_t> SingleRank;
    std::vector<int32_t> SingleSymbolType;
    // Code points a routine of the program may begin with.
    std::vector<uint8_t> m_routineStarts;

    // Alphabet tables, one element per entry in alphabet order.
    wxArrayString m_alphabetSmalls;
    wxArrayString m_alphabetCodes;
    std::vector<int> m_letterNumbers;
    std::vector<int> m_letterFirstEntry;
    // Key groups of each entry, five characters each: the capital value
    // (also the entry group), the small value and the letter group.
    std::vector<wchar_t> m_keyGroups;

    // Ligature table: five parallel lists, one row per ligature.
    wxArrayString m_ligatureSymbols;
    wxArrayString m_ligatureExpansions;
    wxArrayString m_ligatureCaseFlags;
    wxArrayString m_ligatureCapitalKeys;
    wxArrayString m_ligatureSmallKeys;

    // Reader state. `codetype` is the type of the symbol the readers read
    // last: 19 the line is used up, 20 the input ended, 21 reading stops.
    long codetype = 0;
    long m_symbolValue = 0;
    wxString m_wordSymbolText;     // the readers' comments, references and joins read through it
    wxString m_stringSymbolText;   // current symbol of the string readers
    bool m_inComment = false;
    int m_wordLineNumber = 0;
    int m_wordMaxLineNumber = 0;
    // What the word reader counts in the texts it reads: physical lines of
    // file inputs, those of them with content (or inside a comment), and the
    // widest word. The vocabulary build clears them and takes them into its
    // project; every other pass that reads the texts leaves the project's
    // counts as the last build made them.
    struct ReadCounts {
        long lines = 0;
        long contentLines = 0;
        long widestWord = 0;
    };
    ReadCounts m_readCounts;
    wxString m_lineNumberSuffix;
    // Run settings the window side copies in before a run: the Exact box,
    // and the Let option as applied (letters taken as their letter's first
    // entry).
    bool m_exactMatch = false;
    bool m_letActive = false;

    // Where what a compilation or a new census replaces goes (null: it is
    // freed), for a change of project under way.
    ReplacedScannerState* m_replaced = nullptr;

    // Symbol census, counted by the symbol reader while counting is on. The
    // maps are complete once the word reader has reported the end of an
    // input ("EOF2" or "EOFF1"), or after FlushSymbolCensus.
    std::vector<long> symbolCounts;          // per code point (above U+1FFFE: at U+1FFFF)
    std::vector<unsigned char> symbolTypes;  // 1: began a counted word-forming symbol
    SymbolHashMap freqhashmapCLet, rankhashmapCLet;
    SymbolHashMap freqhashmapSLet, rankhashmapSLet;
    SymbolHashMap freqhashmapOth, rankhashmapOth;
    long CLetCount = 0;
    long SLetCount = 0;

    // Empties the census (a change of project under way keeps the one it
    // replaces; memory that runs out meanwhile leaves it in place).
    void ClearSymbolCensus();
    // Exchange the scanner's program and tables, or its census, with those
    // `other` holds; allocate nothing.
    void ExchangeTables(ReplacedScannerState::Tables& other) noexcept;
    void ExchangeCensus(ReplacedScannerState::Census& other) noexcept;
    // Counts one symbol the reader returns.
    void CountSymbol(const SymbolSpan& symbol, long value, long type)
    {
        // Most symbols: one code point counted again with the value it had.
        if (symbol.length == 1) {
            const int32_t c = symbol.codes[0];
            if (c > 0 && c < kNoEntryCode && static_cast<size_t>(c) < m_pending.size() && m_pendingListed[c]) {
                PendingCount& pending = m_pending[c];
                const bool wordForming = IsWordFormingType(type);
                uint32_t& count = wordForming ? pending.letters : pending.others;
                const int32_t lastValue = wordForming ? pending.letterValue : pending.otherValue;
                if (count > 0 && count < UINT32_MAX && lastValue == value) {
                    ++symbolCounts[c];
                    if (wordForming)
                        symbolTypes[c] = 1;
                    ++count;
                    return;
                }
            }
        }
        CountSymbolSlowly(symbol, value, type);
    }
private:
    // Symbols of one code point are counted per code point first (letters
    // and other symbols apart) and moved into the maps in one go.
    struct PendingCount {
        uint32_t letters = 0;
        uint32_t others = 0;
        int32_t letterValue = 0;
        int32_t otherValue = 0;
    };

public:
    // A reader's view of the census for counting letters one code point at
    // a time in a loop of its own: Count does what CountSymbol does for a
    // word-forming symbol of one code point where that is a count kept per
    // code point, else it returns false and the reader calls CountSymbol,
    // then takes a new view.
    class LetterCensus {
    public:
        bool Count(int32_t c, long value) const
        {
            if (c <= 0 || c >= kNoEntryCode || static_cast<size_t>(c) >= m_size || !m_listed[c])
                return false;
            PendingCount& pending = m_pending[c];
            if (pending.letters == 0 || pending.letters == UINT32_MAX || pending.letterValue != value)
                return false;
            ++m_counts[c];
            m_types[c] = 1;
            ++pending.letters;
            return true;
        }

    private:
        friend struct ScannerState;
        long* m_counts;
        unsigned char* m_types;
        PendingCount* m_pending;
        const uint8_t* m_listed;
        size_t m_size;
    };
    LetterCensus CensusOfLetters()
    {
        LetterCensus view;
        view.m_counts = symbolCounts.data();
        view.m_types = symbolTypes.data();
        view.m_pending = m_pending.data();
        view.m_listed = m_pendingListed.data();
        view.m_size = m_pending.size();
        return view;
    }
    // Moves the counts kept per code point into the maps.
    void FlushSymbolCensus();
    // Forgets the counts kept per code point and not yet moved into the maps
    // (those of a reading that did not finish); allocates nothing.
    void DropPendingCensus() noexcept;
    long symbolCoun(int code) const;
    int symbolTy(int code) const;

    // Bookkeeping of the readers: the machine's line and opening already
    // counted or reported, and the parts of the key being built.
    long m_countedLineSerial = -1;
    bool m_countedLineContent = false;  // that line was counted with content
    long m_reportedOpenSerial = -1;
    WideBuffer m_keyLetters, m_keyDeferred, m_keyEntries, m_keyCases, m_keyBuffer, m_wordBuffer;

    // The word reader's record of the word last read, from which its key is
    // made: per letter its value and kind (and a ligature's code points).
    enum WordLetterKind : int32_t { LETTER_ALPHA, LETTER_DEFERRED, LETTER_LIGATURE };
    struct WordLetter {
        // Made without a value: the reader writes whole records over room
        // it makes for a run of letters.
        WordLetter() {}
        WordLetter(long v, int32_t k, int32_t entry, int32_t start, int32_t length)
            : value(v), kind(k), tableEntry(entry), ligatureStart(start), ligatureLength(length)
        {
        }
        long value;
        int32_t kind;
        // The entry whose key groups (m_keyGroups) the letter takes, or -1.
        int32_t tableEntry;
        int32_t ligatureStart;  // into m_wordLigatureCodes
        int32_t ligatureLength;
    };
    std::vector<WordLetter> m_wordLetters;
    std::vector<int32_t> m_wordLigatureCodes;
    // The code points of the readers' current symbol when it is not in the
    // machine's cells: the symbol that ended the last word (the next word
    // may begin with it), and a symbol read past a comment or reference.
    std::vector<int32_t> m_wordSymbolCodes;
    std::vector<int32_t> m_specialSymbolCodes;

private:
    void CountSymbolSlowly(const SymbolSpan& symbol, long value, long type);
    void CountMapEntry(const wxString& text, long value, bool wordForming, long count);
    void FlushPending(int32_t code);
    std::vector<PendingCount> m_pending;
    std::vector<uint8_t> m_pendingListed;
    std::vector<int32_t> m_pendingCodes;
};

template <class Op>
constexpr void ReplacedScannerState::ForEachTable(Op&& op)
{
    op(&ScannerState::m_scannerProgram, &Tables::text);
    op(&ScannerState::SingleRank, &Tables::singleRank);
    op(&ScannerState::SingleSymbolType, &Tables::singleSymbolType);
    op(&ScannerState::m_routineStarts, &Tables::routineStarts);
}

template <class Op>
constexpr void ReplacedScannerState::ForEachCensusPart(Op&& op)
{
    op(&ScannerState::symbolCounts, &Census::symbolCounts);
    op(&ScannerState::symbolTypes, &Census::symbolTypes);
    op(&ScannerState::freqhashmapCLet, &Census::freqCapitals);
    op(&ScannerState::rankhashmapCLet, &Census::rankCapitals);
    op(&ScannerState::freqhashmapSLet, &Census::freqSmalls);
    op(&ScannerState::rankhashmapSLet, &Census::rankSmalls);
    op(&ScannerState::freqhashmapOth, &Census::freqOthers);
    op(&ScannerState::rankhashmapOth, &Census::rankOthers);
    op(&ScannerState::CLetCount, &Census::capitalCount);
    op(&ScannerState::SLetCount, &Census::smallCount);
}

namespace scanner_parts {
template <class T, class C>
constexpr std::size_t SizeOfMember(T C::*)
{
    return sizeof(T);
}
template <class ForEach>
constexpr std::size_t ListedSize(ForEach forEach)
{
    std::size_t size = 0;
    forEach([&size](auto, auto kept) { size += SizeOfMember(kept); });
    return size;
}
}  // namespace scanner_parts

// Each list names every part of its kind: a part added to Tables or Census
// stops the build here until it is added to its list.
static_assert(scanner_parts::ListedSize([](auto op) { ReplacedScannerState::ForEachTable(op); }) ==
              sizeof(ReplacedScannerState::Tables));
static_assert(scanner_parts::ListedSize([](auto op) { ReplacedScannerState::ForEachCensusPart(op); }) ==
              sizeof(ReplacedScannerState::Census));
