/** @file PrefsFaultTest.cpp
 ** The preference store when its folder cannot be written or its file cannot be read (the
 ** fault backend stands in for permissions, which do not bind root). **/
#include "CLxPosixPrefsImp.h"
#include "LxFaultPlatform.h"
#include "PrefsTestFolder.h"

namespace {

class PrefsFaultTest : public PrefsTestFolder {
protected:
    void SetUp() override {
        PrefsTestFolder::SetUp();
        LxFileFaults().Reset();
    }
    void TearDown() override {
        LxFileFaults().Reset();
        PrefsTestFolder::TearDown();
    }

    // A settings file holding Find.Regex = 1, as a store saved it.
    void SaveOneValue() {
        auto store = Store();
        ASSERT_EQ(0, LxSetIntPref(*store, "Find.Regex", 1));
        ASSERT_EQ(0, store->Save());
    }
};

TEST_F(PrefsFaultTest, AnUnwritableFolderFailsTheSaveAndLosesNothing) {
    SaveOneValue();
    const std::string before = ReadText(SettingsFile());
    auto store = Store();
    ASSERT_EQ(0, LxSetIntPref(*store, "Find.EntireWord", 1));
    LxFileFaults().DenyWrites(SettingsFolder());
    EXPECT_EQ(kLxFileAccessDenied, store->Save());
    EXPECT_EQ(before, ReadText(SettingsFile()));
    EXPECT_EQ(std::vector<std::string>{"Folian.conf"}, EntriesOf(SettingsFolder()));

    // The change is still held, and the next save that can write keeps both values.
    LxFileFaults().Reset();
    ASSERT_EQ(0, store->Save());
    auto again = Store();
    int32_t value = 0;
    EXPECT_TRUE(LxGetIntPref(*again, "Find.Regex", &value));
    EXPECT_TRUE(LxGetIntPref(*again, "Find.EntireWord", &value));
}

TEST_F(PrefsFaultTest, AConfigFolderThatCannotBeMadeFailsTheSave) {
    std::filesystem::create_directories(PathOf("config"));
    LxFileFaults().DenyWrites(PathOf("config"));
    auto store = Store();
    ASSERT_EQ(0, LxSetIntPref(*store, "Find.Regex", 1));
    EXPECT_EQ(kLxFileAccessDenied, store->Save());
    EXPECT_FALSE(PathExists(SettingsFolder()));
    LxFileFaults().Reset();
    EXPECT_EQ(0, store->Save());
}

TEST_F(PrefsFaultTest, AnUnreadableFileKeepsTheDefaultsAndIsReplacedOnTheNextSave) {
    SaveOneValue();
    LxFileFaults().DenyReads(SettingsFolder());
    CLxPosixPrefsImp store(CLxString::FromNarrow("Folian"));
    EXPECT_EQ(kLxFileAccessDenied, store.LoadStatus());
    int32_t value = 7;
    EXPECT_FALSE(LxGetIntPref(store, "Find.Regex", &value));
    EXPECT_EQ(7, value);
    LxFileFaults().Reset();
    ASSERT_EQ(0, LxSetIntPref(store, "Find.CaseSensitive", 1));
    ASSERT_EQ(0, store.Save());
    auto again = Store();
    EXPECT_FALSE(LxGetIntPref(*again, "Find.Regex", &value));
    EXPECT_TRUE(LxGetIntPref(*again, "Find.CaseSensitive", &value));
}

}  // namespace
