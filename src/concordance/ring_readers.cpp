// Reading the project through the symbol ring: starting a scan, consuming
// symbols, and the word readers over the ring.

#include "app/myframe_core.h"
#include "concordance/ordinary_symbol.h"
#include "scanner/symbol_types.h"
#include "vocabulary/ring_word_letters.h"

#include <wx/intl.h>

void MyFrameCore::ResetReaderState(const wxString& referenceLayout)
{
    // The type is also input to the next read: a CODE_FINAL_EOF left from an earlier scan would
    // make kpmGetSymbol0 give only end symbols.
    m_symbolType = 0;
    m_symbolValue = 0;
    m_symbolFileIndex = 0;
    m_symbolLineNumber = 0;
    m_lineReference.clear();
    m_fileLineOffset = 0;
    m_contentLineNumber = 1;
    m_markedLineNumber = 1;
    m_lineHasContent = true;
    m_scanLineNumber = 0;
    m_scanLinesRead = 0;
    // Item indexes start at 0, so -1 matches no item.
    m_strayCommentReported = -1;
    m_itemReferencePending = false;
    m_lineEndHeld = false;
    ResetReferenceValues();
    m_inComment = false;
    m_lineNumberSuffix.clear();
    m_referenceLayout = referenceLayout;
    m_referenceLayoutLength = static_cast<int>(m_referenceLayout.length());
    BuildLineNumberFormat();
    m_scanFileIndex = 0;
}

// Set m_ringKeepLine before each scan that needs it, as EndSymbolScan clears it. The pin is placed
// after ResetRing, which would otherwise wipe it.
bool MyFrameCore::BeginSymbolScan()
{
    ResetReaderState(m_referenceCodes);
    ResetRing();
    // The first line of the input has no line end before it to pin it.
    if (m_ringKeepLine)
        m_ringPin = m_ringStart;
    return OpenConcordanceText();
}

void MyFrameCore::EndSymbolScan()
{
    m_kpm.KPMclose();
    m_ringKeepLine = false;
    m_ringLineKept = -1;
    m_ringPin = -1;
}

bool MyFrameCore::OpenConcordanceText()
{
    if (!OpenNextItem(_(" cannot be opened, trying the next file"))) {
        m_host->Message(_("no more files to process"));
        return false;
    }
    m_symbolType = 0;
    m_symbolLineNumber = 0;
    m_symbolFileIndex = m_scanFileIndex;
    m_host->Yield();
    // The line must be buffered before the ring is filled: kpmGetSymbol0 reads a new one only
    // after a line or item end.
    ReadLineIntoBuffer();
    m_fileLineOffset = 0;
    MakeReference(1, m_lineNumberSuffix, m_lineReference, m_linePassesFilters, 0, m_scanFileIndex);
    while (m_ringEnd - m_ringStart < kRingLookAhead) {
        if (!ReadSymbolIntoRing(false))
            break;
        if (m_symbolType == CODE_FINAL_EOF)
            break;
    }
    return true;
}

bool MyFrameCore::ReadSymbolIntoRing(bool consuming)
{
    // Room comes before the slot is taken by reference below, since growing the ring swaps its
    // vectors and would leave that reference dangling. Only a consuming read may drop the pin.
    if (!RingMakeRoom(consuming))
        return false;
    if (m_ringEnd > RingOldest() && RingType(m_ringEnd - 1) == CODE_FINAL_EOF) {
        // Past the end the stream gives only more end symbols.
        return RingStore(wxS(" "), CODE_FINAL_EOF, 0, RingFileIndex(m_ringEnd - 1), RingLineNumber(m_ringEnd - 1),
                         m_lineReference, consuming);
    }
    // Positions keep growing and the mask wraps them: with 8 slots the mask is 7, and position 10
    // uses slot 2.
    wxString& text = m_ringText[m_ringEnd & m_ringMask];
    if (!TakeOrdinaryStreamSymbol(*this, text, m_symbolType, m_symbolValue, m_symbolFileIndex, m_symbolLineNumber))
        GetSymbolConc(text, m_symbolType, m_symbolValue, m_symbolFileIndex, m_symbolLineNumber, m_lineReference);
    RingPut(m_symbolType, m_symbolValue, m_symbolFileIndex, m_symbolLineNumber, m_lineReference);
    return true;
}

void MyFrameCore::ConsumeSymbol(long& pos)
{
    // The pin holds the start of the current line: a line end at 500 pins 501. With m_ringLineKept
    // at 100 and m_ringStart at 700, that pin moves up to 600. This precedes the read, so that
    // making room can already reuse the released slots.
    if (m_ringKeepLine) {
        const long type = RingType(m_ringStart);
        if (type == CODE_EOL || type == CODE_ACTUAL_EOL)
            m_ringPin = m_ringStart + 1;
        else if (m_ringLineKept >= 0 && m_ringPin >= 0 && m_ringPin < m_ringStart - m_ringLineKept)
            m_ringPin = m_ringStart - m_ringLineKept;
    }
    ReadSymbolIntoRing(true);
    ++m_ringStart;
    ++pos;
}

void MyFrameCore::IgnoreSeparators(long& pos)
{
    // Without the stop at CODE_FINAL_EOF this would not end, because the ring goes on storing end
    // symbols.
    while (!IsWordFormingType(RingType(pos)) && RingType(pos) != CODE_FINAL_EOF)
        ConsumeSymbol(pos);
}

// An end-of-line mark (CODE_EOL) is passed over; the physical line end stops the loop and stays
// unconsumed.
void MyFrameCore::IgnoreSeparatorsToEndOfLine(long& pos)
{
    for (;;) {
        const long type = RingType(pos);
        if (IsWordFormingType(type) || type == CODE_ACTUAL_EOL || type == CODE_FINAL_EOF)
            return;
        ConsumeSymbol(pos);
    }
}

// CODE_UNIQUE is a word of its own, CODE_DLEFT closes a word and CODE_DRIGHT opens one. For a, x,
// b with x as CODE_DLEFT the words are ax and b; as CODE_DRIGHT, a and xb.
void MyFrameCore::PickoutWord0(long& pos, wxString& word)
{
    word.clear();
    while (pos != m_ringEnd && IsWordFormingType(RingType(pos))) {
        const long type = RingType(pos);
        if (type != CODE_IGNORE)
            AppendMatchingForm(pos, word);
        ConsumeSymbol(pos);
        if (type == CODE_UNIQUE || type == CODE_DLEFT)
            return;
        const long next = RingType(pos);
        if (next == CODE_UNIQUE || next == CODE_DRIGHT)
            return;
    }
}

// Splits words as PickoutWord0 does but moves only pos, leaving m_ringStart for a later consuming
// read.
void MyFrameCore::PickoutWordForward(long& pos, wxString& word)
{
    word.clear();
    while (RingHas(pos) && IsWordFormingType(RingType(pos))) {
        const long type = RingType(pos);
        if (type != CODE_IGNORE)
            AppendMatchingForm(pos, word);
        ++pos;
        if (type == CODE_UNIQUE || type == CODE_DLEFT)
            return;
        if (!RingHas(pos))
            return;
        const long next = RingType(pos);
        if (next == CODE_UNIQUE || next == CODE_DRIGHT)
            return;
    }
}

void MyFrameCore::PickoutWordSortkey(long& pos, wxString& word, wxString& key)
{
    RingWordLetters letters;
    letters.Read(*this, pos);
    letters.Word(word);
    letters.Key(*this, key);
}

bool MyFrameCore::SkipToWordAhead(long& pos)
{
    while (RingHas(pos)) {
        const long type = RingType(pos);
        if (IsWordFormingType(type))
            return true;
        if (type == CODE_FINAL_EOF)
            return false;
        ++pos;
    }
    return false;
}

// Leaves pos on the line end, which the caller must consume, or the next call finds no words. A
// word of ignored symbols alone is added as an empty string, keeping words and positions in step.
void MyFrameCore::GetAllWordsUptoEndOfLine(long& pos, wxArrayString& words, wxString& line,
                                           std::vector<long>& positions)
{
    words.clear();
    positions.clear();
    line.clear();
    wxString word;
    for (;;) {
        IgnoreSeparatorsToEndOfLine(pos);
        const long type = RingType(pos);
        if (type == CODE_ACTUAL_EOL || type == CODE_FINAL_EOF)
            return;
        positions.push_back(pos);
        PickoutWord0(pos, word);
        words.Add(word);
    }
}
