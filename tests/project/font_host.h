#pragma once
// A recording host that makes stand-in fonts: each font is the position of
// the description it was made from (counted from 1), so a test can see what
// was asked for and the core can describe it back.

#include "app/kiv5_core.h"
#include "app/myframe_core.h"
#include "support/recording_host.h"

#include <vector>

class FontHost : public RecordingHost {
public:
    wxFont* MakeFont(const FontSpec& spec) override
    {
        made.push_back(spec);
        return reinterpret_cast<wxFont*>(made.size());
    }
    bool DescribeFont(const wxFont* font, FontSpec& spec) override
    {
        const size_t i = reinterpret_cast<size_t>(font);
        if (i == 0 || i > made.size())
            return false;
        spec = made[i - 1];
        return true;
    }
    void ShowKeyWordsSummary(const wxString& text) override { keyWordsSummary = text; }
    void ShowReferenceCodes(const wxString& letters) override { referenceCodes = letters; }

    std::vector<FontSpec> made;
    wxString keyWordsSummary;
    wxString referenceCodes;
};

// A window-free frame over a FontHost whose saves carry a fixed time and
// system, so that two saves of one project compare byte for byte.
class StampedFrame {
public:
    StampedFrame() : core(app, host)
    {
        core.m_projectSaveTime = wxDateTime(2, wxDateTime::Feb, 2026, 9, 30, 0);
        core.m_projectSaveOs = "TestOS";
    }
    Kiv5AppCore app;
    FontHost host;
    MyFrameCore core;
};
