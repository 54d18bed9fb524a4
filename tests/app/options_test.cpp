/*
 * Checks how program options pass between a configuration store and a kivCONFIG: defaults for
 * missing keys, the rule for flags, the ranges of numbers, stored empty strings, and a full write
 * and read through the file. The fixture gives each test a store on a scratch file of its own.
 * Some tests go through Kiv5AppCore, which is handed the store by InitCore before it reads; the
 * others call ReadOptions and WriteOptions directly, passing the projects folder to use when none
 * is stored.
 */
#include "app/kiv5_core.h"
#include "app/options.h"
#include "support/test_env.h"

#include <gtest/gtest.h>
#include <wx/fileconf.h>

#include <memory>

namespace {

// A store on a scratch file, recording defaults as the running program does.
struct StoreFixture : ::testing::Test {
    // Must stay declared before store: members are initialised in order, and MakeStore reads path.
    wxString path = testenv::MakeTempDir("store") + "/tarvelo.conf";
    std::unique_ptr<wxFileConfig> store = MakeStore();

    std::unique_ptr<wxFileConfig> MakeStore()
    {
        auto s = std::make_unique<wxFileConfig>("tarvelo", "", path, "", wxCONFIG_USE_LOCAL_FILE);
        // With this set, reading a missing key also writes its default into the store, which is
        // what lets the first test find every key after one read.
        s->SetRecordDefaults(true);
        return s;
    }
};

TEST_F(StoreFixture, EmptyStoreGivesDefaultsAndRecordsEveryKey)
{
    Kiv5AppCore app;
    app.InitCore(store.get());
    app.getConfig();

    kivCONFIG expected;
    expected.projectsDir = Kiv5AppCore::DefaultProjectsDir();
    EXPECT_EQ(app.m_options, expected);
    EXPECT_EQ(app.m_projectsDir, expected.projectsDir);
    EXPECT_TRUE(app.m_projectsDir.EndsWith("/KIV5Projects"));

    for (const OptionKey& k : OptionKeys())
        EXPECT_TRUE(store->HasEntry(k.key)) << k.key;
    // The fallbacks -1 and "x" differ from the expected values, so a key that was not recorded
    // cannot pass.
    EXPECT_EQ(store->ReadLong("/options/Whole", -1), 1);
    EXPECT_EQ(store->Read("/options/RefSep", "x"), ", ");
}

TEST_F(StoreFixture, FlagsAreTrueOnlyForOne)
{
    struct Case {
        const char* key;
        wxString stored;
        // A pointer to member ties each row's key to the field it must fill.
        bool kivCONFIG::*field;
        bool expected;
    } cases[] = {
        {"/options/Whole", "0", &kivCONFIG::whole, false},
        {"/options/Whole", "2", &kivCONFIG::whole, false},
        {"/options/Whole", "not a number", &kivCONFIG::whole, true},  // default
        {"/options/Kdot", "1", &kivCONFIG::kdot, true},
        {"/options/Kdot", "-1", &kivCONFIG::kdot, false},
        {"/options/CitRefs", "1", &kivCONFIG::citRefs, true},
    };
    for (const Case& c : cases) {
        // Without this, values from the row before, and the defaults recorded while reading it,
        // would still be in the store.
        store->DeleteAll();
        store->Write(c.key, c.stored);
        kivCONFIG options;
        ReadOptions(*store, options, "/projects");
        EXPECT_EQ(options.*c.field, c.expected) << c.key << " = " << c.stored;
    }
    // Repeated is held as a number but follows the flags' rule: 2 reads as 0, not as 1 or 2.
    store->Write("/options/Repeated", 2L);
    kivCONFIG options;
    ReadOptions(*store, options, "/projects");
    EXPECT_EQ(options.repeated, 0);
}

TEST_F(StoreFixture, NumbersAreClampedToTheirRanges)
{
    store->Write("/options/Context", 500L);
    store->Write("/options/WordlistWidth", -3L);
    store->Write("/options/fontscalingexponent", 9L);
    store->Write("/options/DefaultReferencesPointsize", -10L);
    kivCONFIG options;
    ReadOptions(*store, options, "/projects");
    EXPECT_EQ(options.context, 500);
    EXPECT_EQ(options.wordlistWidth, 0);
    EXPECT_EQ(options.fontscalingexponent, 5);
    EXPECT_EQ(options.defaultReferencesPointsize, 0);

    // The same options object is read into again, so the zeros below must replace the 5 and 500
    // left by the first read.
    store->Write("/options/fontscalingexponent", -2L);
    store->Write("/options/Context", -1L);
    ReadOptions(*store, options, "/projects");
    EXPECT_EQ(options.fontscalingexponent, 0);
    EXPECT_EQ(options.context, 0);
}

TEST_F(StoreFixture, EmptyStringStaysEmpty)
{
    // A key stored empty is present, so the default ", " must not come back; projectsDir has no
    // key here and takes the argument.
    store->Write("/options/RefSep", wxString());
    kivCONFIG options;
    ReadOptions(*store, options, "/projects");
    EXPECT_TRUE(options.refSep.empty());
    EXPECT_EQ(options.projectsDir, "/projects");
}

TEST_F(StoreFixture, WrittenOptionsReadBackAfterFlush)
{
    kivCONFIG written;
    written.kdot = true;
    written.bold = true;
    written.let = true;
    written.repeated = 1;
    written.whole = false;
    written.context = 33;
    written.refSep = "; ";
    written.occFreq = true;
    written.citRefs = false;
    written.replicates = true;
    written.leadingZero = true;
    written.sepWordlist = " | ";
    written.wordlistWidth = 120;
    written.defaultReferencesFacename = "Liberation Mono";
    written.defaultReferencesPointsize = 14;
    written.projectsDir = "/home/someone/Αρχεία";
    written.fontscalingexponent = 3;
    WriteOptions(*store, written);
    store->Flush();
    // Closing the first store after the flush means the values below can come only from the file.
    // "/elsewhere" differs from the written folder, so a fallback would show up in the comparison.
    store.reset();

    auto reopened = MakeStore();
    kivCONFIG read;
    ReadOptions(*reopened, read, "/elsewhere");
    EXPECT_EQ(read, written);
}

TEST_F(StoreFixture, ShowConfigListsEntriesThenGroups)
{
    Kiv5AppCore app;
    app.InitCore(store.get());
    store->Write("/FileHistory/file1", "/a.kiv");
    store->Write("/FileHistory/file2", "/b.kiv");
    store->Write("/options/Kdot", 1L);
    // showConfig lists names at the store's current path, so the path set here decides the result:
    // entries in /FileHistory, groups at the root.
    store->SetPath("/FileHistory");
    wxArrayString names = app.showConfig();
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], "file1");
    EXPECT_EQ(names[1], "file2");

    store->SetPath("/");
    names = app.showConfig();
    EXPECT_NE(names.Index("options"), wxNOT_FOUND);
    EXPECT_NE(names.Index("FileHistory"), wxNOT_FOUND);
}

}  // namespace
