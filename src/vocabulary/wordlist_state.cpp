/*
 * Frees result documents by replacing them with null, so destruction after an explicit release
 * deletes nothing twice.
 */
#include "vocabulary/wordlist_state.h"

#include <wx/xml/xml.h>

WordListState::~WordListState()
{
    ReleaseWordListDocuments();
}

void WordListState::SetWordListDoc(wxXmlDocument* doc)
{
    // Setting the document already held keeps it rather than leaving a dangling pointer.
    if (doc != m_wordListDoc)
        delete m_wordListDoc;
    m_wordListDoc = doc;
}

void WordListState::SetStatisticsDoc(wxXmlDocument* doc)
{
    if (doc != m_statisticsDoc)
        delete m_statisticsDoc;
    m_statisticsDoc = doc;
}

void WordListState::ReleaseWordListDocuments()
{
    SetWordListDoc(nullptr);
    SetStatisticsDoc(nullptr);
}
