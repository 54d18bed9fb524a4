// What the writers read of the main window core: the settings at the moment
// of writing and the page setup in twips.

#include "app/myframe_core.h"

// Hands the host's millimetre page setup, converted by PageSetupTwips, to seven separate
// variables. MakeWriterSettings passes the fields of its own PageTwips, so both give the same
// page.
void MyFrameCore::GetPaperSize(int& orientation, int& left, int& top, int& right, int& bottom, int& paperWidth,
                               int& paperHeight)
{
    PageSetupMM mm;
    m_host->PageSetup(mm);
    const PageTwips t = PageSetupTwips(mm);
    orientation = t.orientation;
    left = t.left;
    top = t.top;
    right = t.right;
    bottom = t.bottom;
    paperWidth = t.paperWidth;
    paperHeight = t.paperHeight;
}

namespace {

// The lengths of `words`, each once, ascending.
std::vector<long> WordWidths(const wxArrayString& words)
{
    // One flag per length, indexed by the length itself. Walking the flags upwards gives the
    // sorted order without duplicates that the binary search in WidestWordWithin relies on: words
    // of 5, 3 and 5 characters give {3, 5}.
    std::vector<char> met;
    for (const wxString& word : words) {
        const size_t width = word.length();
        // Grown to width + 1 so that met[width] exists; an empty word marks length 0.
        if (width >= met.size())
            met.resize(width + 1);
        met[width] = 1;
    }
    std::vector<long> widths;
    for (size_t width = 0; width < met.size(); ++width)
        if (met[width])
            widths.push_back(static_cast<long>(width));
    return widths;
}

}  // namespace

WriterSettings MyFrameCore::MakeWriterSettings()
{
    const kivCONFIG& o = m_app.m_options;
    WriterSettings s;
    s.bold = m_optBold;
    s.context = m_optContext;
    s.runRefSep = m_optRefSep;
    s.sepWordlist = m_optSepWordlist;
    s.wordlistWidth = m_optWordlistWidth;
    s.citRefs = o.citRefs;
    s.refSep = o.refSep;
    s.maxReferenceWidth = m_maxReferenceWidth;

    s.referencesFont.face = o.defaultReferencesFacename;
    s.referencesFont.points = static_cast<int>(o.defaultReferencesPointsize);
    s.referencesFont.family = FontSpec::FamilyModern;
    // DescribeFont is reached only with a font set. When it fails the spec starts afresh, so
    // nothing half filled remains beside the project's face name.
    if (!m_project.font || !m_host->DescribeFont(m_project.font, s.projectFont)) {
        s.projectFont = FontSpec();
        s.projectFont.face = m_project.facename.empty() ? m_app.m_defaultProjectFaceName : m_project.facename;
        s.projectFont.points = m_app.m_defaultPointSize;
    }
    s.charset = m_project.charset;
    s.maxWordWidth = m_project.maxwordwidth;
    // An empty vocabulary gives an empty list, which WidestWordWithin takes as widths not known.
    s.wordWidths = WordWidths(m_project.vocabWords);
    s.maxDigits = m_project.maxdigits;

    PageTwips& p = s.page;
    GetPaperSize(p.orientation, p.left, p.top, p.right, p.bottom, p.paperWidth, p.paperHeight);
    return s;
}
