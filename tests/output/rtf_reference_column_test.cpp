// The RTF reference column is as wide as the widest reference, measured by
// the host in the references font, so no reference wraps onto a second line.

#include "output/concordance_writers.h"
#include "output/writer_test_support.h"
#include "support/recording_host.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

namespace {

// A host whose font draws every character 40 pixels wide.
class WideFontHost : public RecordingHost {
public:
    int TextWidth(const wxString& text, const FontSpec& font) override
    {
        faces.push_back(font.face);
        return static_cast<int>(text.length()) * 40;
    }
    std::vector<wxString> faces;
};

TEST(RtfReferenceColumn, HoldsTheWidestReferenceAsMeasured)
{
    auto doc = writertest::LoadFixture("line_concordance.xml");
    const WriterSettings s = writertest::FixtureSettings();
    const wxString path = testenv::MakeTempDir("rtf-column") + "/c.rtf";
    WideFontHost host;
    ASSERT_TRUE(DoConcordanceXmlSaveRtf(doc.get(), s, host, false, path));
    ASSERT_FALSE(host.faces.empty());
    EXPECT_EQ(host.faces[0], s.referencesFont.face);
    // The widest, "  2 1 " and four more: 10 characters of 40 pixels, 15
    // twips each, and the cell's padding.
    const std::string rtf = testenv::ReadFile(path);
    EXPECT_NE(rtf.find("\\cellx" + std::to_string(10 * 40 * 15 + 240) + "\n"), std::string::npos) << rtf;
}

}  // namespace
