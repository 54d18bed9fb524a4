#pragma once
// The concordance symbol stream's usual case, taken without the full path:
// the ring reader tries it before calling GetSymbolConc.

#include "app/myframe_core.h"
#include "scanner/symbol_types.h"

#include <wx/string.h>

#include <cstdint>

// The types the stream hands on as they come: no comment, reference, join,
// end hyphen, junk or line end.
inline constexpr long kOrdinaryTypesMask = (1L << CODE_BREAKWORD) | (1L << CODE_SPACE) | (1L << CODE_ALPHA) |
                                           (1L << CODE_UNIQUE) | (1L << CODE_DEFERRED) | (1L << CODE_DLEFT) |
                                           (1L << CODE_DRIGHT) | (1L << CODE_IGNORE) | (1L << CODE_LIGATURE);

// The usual symbol: within a line (no line, item or reference to read
// first), outside a comment, cut by the tables alone and of an ordinary
// type. It is handed on as the full path of GetSymbolConc would; false
// (nothing read) for any other.
inline bool TakeOrdinaryStreamSymbol(MyFrameCore& f, wxString& text, long& type, long& value, int& fileIndex,
                                     long& lineNumber)
{
    if (type == CODE_FINAL_EOF || type == CODE_ACTUAL_EOF || type == CODE_ACTUAL_EOL || f.m_lineEndHeld ||
        f.m_itemReferencePending || f.m_inComment)
        return false;
    const KPM::LineRun run = f.m_kpm.PendingRun();
    if (run.begin == run.end)
        return false;
    const int32_t c = *run.begin;
    long cutValue, cutType;
    if (c == 0 || !f.m_kpm.TableCutOf(c, cutValue, cutType) || ((kOrdinaryTypesMask >> cutType) & 1) == 0)
        return false;
    f.m_kpm.TakeTableCuts(1);
    f.m_streamBetweenSymbols = false;
    fileIndex = f.m_scanFileIndex;
    lineNumber = f.m_scanLineNumber;
    value = cutValue;
    type = cutType;
    f.codetype = cutType;
    if (c != ' ')
        f.m_lineHasContent = true;
    if (!f.m_linePassesFilters && IsWordFormingType(type)) {
        type = CODE_BREAKWORD;
        KPM::SetOneCharacter(text, ' ');
    } else {
        KPM::SetOneCharacter(text, c);
    }
    return true;
}
