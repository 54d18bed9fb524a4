#pragma once
// Members of the main window owned by the alphabet subsystem.

#include "alphabet/alphabet_file.h"

struct AlphabetState {
    // The known alphabets, loaded once at start-up from "kiv5.dat".
    SchemeLists m_schemes;
    wxArrayString& m_schemeNames = m_schemes.names;
    wxArrayString& m_schemeCapitals = m_schemes.capitals;
    wxArrayString& m_schemeSmalls = m_schemes.smalls;
    wxArrayString& m_schemeCodings = m_schemes.codings;
    wxArrayString& m_schemeHints = m_schemes.hints;
    wxArrayString& m_schemeNotes = m_schemes.notes;
    // What is wrong with the program's alphabet file, until it was told.
    wxString m_schemesFault;
};
