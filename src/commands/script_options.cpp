// The options a script runs under: the user's options are kept aside, the
// defaults are put in force for the run (held in memory only, never
// written to the configuration store), and the user's options come back.

#include "app/myframe_core.h"

void MyFrameCore::savecurrentoptions()
{
    m_app.getConfig();
    gettheoptions();
    kivCONFIG& s = m_savedOptions;
    s.kdot = m_optKdot;
    s.bold = m_optBold;
    s.let = m_optLet;
    s.repeated = m_optRepeated ? 1 : 0;
    s.whole = m_optWhole;
    s.context = m_optContext;
    s.refSep = m_optRefSep;
    s.occFreq = m_optOccFreq;
    s.citRefs = m_optCitRefs2;
    s.replicates = m_optReplicates != 0;
    s.leadingZero = m_optLeadingZero;
    s.sepWordlist = m_optSepWordlist;
    s.wordlistWidth = m_optWordlistWidth;
    s.defaultReferencesFacename = m_optDefaultReferencesFacename;
    s.defaultReferencesPointsize = m_optDefaultReferencesPointsize;
    s.projectsDir = m_optProjectsDir;
    s.fontscalingexponent = m_app.m_options.fontscalingexponent;
}

void MyFrameCore::defaultthecurrentoptions()
{
    kivCONFIG defaults;  // the record's own defaults
    defaults.projectsDir = Kiv5AppCore::DefaultProjectsDir();
    m_app.HoldOptions(defaults);
    gettheoptions();
}

void MyFrameCore::restorecurrentoptions()
{
    m_app.ReleaseOptions();
    m_app.m_options = m_savedOptions;
    m_app.m_projectsDir = m_savedOptions.projectsDir;
    gettheoptions();
}
