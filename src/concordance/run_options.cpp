/*
 * Copies the application's options into the frame's own members, so a later change to them takes
 * effect here only after another call. The default reference point size is also returned.
 */
#include "app/myframe_core.h"

long MyFrameCore::gettheoptions()
{
    const kivCONFIG& o = m_app.m_options;
    m_optKdot = o.kdot;
    m_optBold = o.bold;
    m_optLet = o.let;
    // Any nonzero number counts as true.
    m_optRepeated = o.repeated != 0;
    m_optWhole = o.whole;
    m_optContext = static_cast<long>(o.context);
    m_optRefSep = o.refSep;
    m_optOccFreq = o.occFreq;
    m_optCitRefs = o.citRefs;
    m_optCitRefs2 = o.citRefs;
    m_optReplicates = o.replicates ? 1 : 0;
    m_optLeadingZero = o.leadingZero;
    m_optSepWordlist = o.sepWordlist;
    m_optWordlistWidth = static_cast<long>(o.wordlistWidth);
    m_optProjectsDir = o.projectsDir;
    m_optDefaultReferencesFacename = o.defaultReferencesFacename;
    m_optDefaultReferencesPointsize = static_cast<long>(o.defaultReferencesPointsize);
    return m_optDefaultReferencesPointsize;
}
