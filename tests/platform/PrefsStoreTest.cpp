/** @file PrefsStoreTest.cpp
 ** The POSIX preference store: every tag survives a save and a new store, tags are kept apart,
 ** and bad settings files or folders neither lose values nor hang. **/
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <random>

#include "CLxPosixPrefsImp.h"
#include "PrefsTestFolder.h"

namespace {

// The fixture adds nothing to PrefsTestFolder: each test gets the same settings folder and
// environment.
class PrefsStoreTest : public PrefsTestFolder {};

// The copy is built from Length() rather than a terminator, so embedded zeros and unpaired
// surrogates survive the comparison.
std::u16string Units(const CLxString& text) { return std::u16string(text.Text(), text.Length()); }

TEST_F(PrefsStoreTest, EveryKindOfValueSurvivesASaveAndANewStore) {
    struct Case {
        const char* label;
        const char16_t* name;
        uint16_t tag;
        std::u16string text;   // for tag 5
        std::string bytes;     // for any other tag
    };
    // The cases cover strings under tag 5 and raw byte values under tags 1 and 7. The two-byte
    // case under tag 1 shows that the stored size is kept as given, not widened to four bytes.
    const Case cases[] = {
        {"integer", u"GeneralPreferences.DefaultZoomLevel", 1, u"", std::string("\x02\0\0\0", 4)},
        {"negative integer", u"Find.WindowPos.x", 1, u"", std::string("\xf9\xff\xff\xff", 4)},
        {"smallest integer", u"Find.WindowPos.y", 1, u"", std::string("\0\0\0\x80", 4)},
        {"plain string", u"Find.LastFind", 5, u"chapter", ""},
        {"empty string", u"Find.LastReplace", 5, u"", ""},
        {"accents, snowman, emoji", u"MRU.string0", 5, u"Caf\u00e9 \u2603 \U0001F600", ""},
        {"string with the key file's specials", u"MRU.fullpath0", 5,
         u" /tmp/a=b [x]\\n\nsecond line\t# not a comment ", ""},
        {"unpaired surrogate", u"MRU.string1", 5, std::u16string(u"a") + char16_t(0xD800) + u"b",
         ""},
        {"string holding a zero", u"MRU.string2", 5, std::u16string(u"a\0b", 3), ""},
        {"name with spaces and brackets", u"My Book [1]=draft.WindowPos.width", 1, u"",
         std::string("\x80\x02\0\0", 4)},
        {"name with accents", u"Fen\u00eatre.WindowPos.x", 1, u"", std::string("\x01\0\0\0", 4)},
        {"other tag", u"Custom.Blob", 7, u"", std::string("\x00\xff\x10", 3)},
        {"integer tag, two bytes", u"Custom.Short", 1, u"", std::string("\x34\x12", 2)},
    };
    {
        auto store = Store();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.label);
            // String values are passed as a CLxString pointer with size 0. Every other tag passes
            // its bytes together with their count.
            if (c.tag == kLxPrefTagString) {
                // Building from the data and the size keeps the embedded zero in "a\0b".
                const CLxString text(c.text.data(), static_cast<uint32_t>(c.text.size()));
                ASSERT_EQ(0, store->SetPref(0, Text(c.name), c.tag, &text, 0));
            } else {
                ASSERT_EQ(0, store->SetPref(0, Text(c.name), c.tag, c.bytes.data(),
                                            static_cast<uint32_t>(c.bytes.size())));
            }
        }
        // The store is destroyed at the end of this block, so the reads below come from a new
        // store that loaded the file.
        ASSERT_EQ(0, store->Save());
    }
    auto store = Store();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_TRUE(store->PrefExists(0, Text(c.name)));
        if (c.tag == kLxPrefTagString) {
            // The read starts from a known text, so a read that failed without changing it would
            // show up.
            CLxString read(u"unchanged");
            ASSERT_TRUE(store->GetPref(0, Text(c.name), c.tag, &read, 0));
            EXPECT_EQ(c.text, Units(read));
        } else {
            char read[8];
            // The buffer is filled with 0x55 before the read, so any byte copied past the stored
            // length would be visible.
            std::memset(read, 0x55, sizeof(read));
            ASSERT_TRUE(store->GetPref(0, Text(c.name), c.tag, read, sizeof(read)));
            EXPECT_EQ(c.bytes, std::string(read, c.bytes.size()));
            // No more than the stored bytes were copied.
            EXPECT_EQ(0x55, read[c.bytes.size()]);
        }
    }
}

// A value is found only when the tag matches. Reading with a wrong tag returns false and leaves
// the caller's variable as it was: text stays "default" and number stays -1.
TEST_F(PrefsStoreTest, AValueIsFoundOnlyWithTheTagItWasStoredWith) {
    auto store = Store();
    ASSERT_EQ(0, LxSetIntPref(*store, "GeneralPreferences.DefaultZoomLevel", 2));
    ASSERT_EQ(0, LxSetStringPref(*store, "Find.LastFind", Text(u"42")));

    CLxString text(u"default");
    EXPECT_FALSE(store->GetPref(0, Text(u"GeneralPreferences.DefaultZoomLevel"), 5, &text, 0));
    EXPECT_EQ(u"default", Units(text));
    int32_t number = -1;
    EXPECT_FALSE(LxGetIntPref(*store, "Find.LastFind", &number));
    EXPECT_EQ(-1, number);
    EXPECT_FALSE(store->GetPref(0, Text(u"Find.LastFind"), 7, &number, 4));
    EXPECT_EQ(-1, number);

    EXPECT_TRUE(LxGetIntPref(*store, "GeneralPreferences.DefaultZoomLevel", &number));
    EXPECT_EQ(2, number);
    EXPECT_TRUE(LxGetStringPref(*store, "Find.LastFind", &text));
    EXPECT_EQ(u"42", Units(text));
}

// Setting a name again replaces both its value and its tag. After the string is stored, an integer
// read of the same name fails.
TEST_F(PrefsStoreTest, SettingANameAgainReplacesItsValueAndTag) {
    auto store = Store();
    ASSERT_EQ(0, LxSetIntPref(*store, "Find.Regex", 1));
    ASSERT_EQ(0, LxSetStringPref(*store, "Find.Regex", Text(u"yes")));
    int32_t number = -1;
    EXPECT_FALSE(LxGetIntPref(*store, "Find.Regex", &number));
    CLxString text;
    EXPECT_TRUE(LxGetStringPref(*store, "Find.Regex", &text));
    EXPECT_EQ(u"yes", Units(text));
}

// Every failed read leaves the caller's value alone. That includes ReadRaw32, which keeps 9.
TEST_F(PrefsStoreTest, MissingValuesLeaveTheCallersDefaults) {
    auto store = Store();
    int32_t zoom = 2;
    EXPECT_FALSE(LxGetIntPref(*store, "GeneralPreferences.DefaultZoomLevel", &zoom));
    EXPECT_EQ(2, zoom);
    EXPECT_FALSE(store->PrefExists(0, Text(u"GeneralPreferences.DefaultZoomLevel")));
    uint32_t raw = 9;
    EXPECT_FALSE(store->ReadRaw32(Text(u"GeneralPreferences.DefaultZoomLevel"), &raw));
    EXPECT_EQ(9u, raw);
    // Nothing stored, nothing written.
    EXPECT_EQ(0, store->Save());
    EXPECT_FALSE(PathExists(SettingsFile()));
}

// Deleting a name that was never stored is harmless. The deleted name stays gone after a save and
// a reload.
TEST_F(PrefsStoreTest, DeletedValuesStayDeletedAfterASave) {
    {
        auto store = Store();
        ASSERT_EQ(0, LxSetIntPref(*store, "Find.CaseSensitive", 1));
        ASSERT_EQ(0, LxSetIntPref(*store, "Find.EntireWord", 1));
        ASSERT_EQ(0, store->Save());
    }
    {
        auto store = Store();
        store->DeletePref(Text(u"Find.CaseSensitive"));
        store->DeletePref(Text(u"Find.NeverStored"));
        ASSERT_EQ(0, store->Save());
    }
    auto store = Store();
    EXPECT_FALSE(store->PrefExists(0, Text(u"Find.CaseSensitive")));
    EXPECT_TRUE(store->PrefExists(0, Text(u"Find.EntireWord")));
}

// ReadRaw16 and ReadRaw32 compare only the stored byte count, not the tag. A 4-byte value fails
// ReadRaw16 and a 2-byte value fails ReadRaw32.
TEST_F(PrefsStoreTest, RawReadsTakeValuesOfTheirSizeWhateverTheTag) {
    auto store = Store();
    ASSERT_EQ(0, LxSetIntPref(*store, "A.Integer", 0x12345678));
    const uint16_t shortValue = 0xBEEF;
    ASSERT_EQ(0, store->SetPref(0, Text(u"A.Short"), 9, &shortValue, 2));
    ASSERT_EQ(0, LxSetStringPref(*store, "A.OneCharacter", Text(u"x")));

    uint32_t raw32 = 0;
    EXPECT_TRUE(store->ReadRaw32(Text(u"A.Integer"), &raw32));
    EXPECT_EQ(0x12345678u, raw32);
    // A one-character string is two units with its terminating 0: four bytes.
    EXPECT_TRUE(store->ReadRaw32(Text(u"A.OneCharacter"), &raw32));
    EXPECT_EQ(uint32_t('x'), raw32);
    uint16_t raw16 = 0;
    EXPECT_TRUE(store->ReadRaw16(Text(u"A.Short"), &raw16));
    EXPECT_EQ(0xBEEF, raw16);
    EXPECT_FALSE(store->ReadRaw16(Text(u"A.Integer"), &raw16));
    EXPECT_FALSE(store->ReadRaw32(Text(u"A.Short"), &raw32));
}

TEST_F(PrefsStoreTest, TheFileIsAKeyFileWithOneEntryPerName) {
    {
        auto store = Store();
        ASSERT_EQ(0, LxSetIntPref(*store, "GeneralPreferences.DefaultZoomLevel", 2));
        ASSERT_EQ(0, LxSetStringPref(*store, "Find.LastFind", Text(u"caf\u00e9")));
    }  // saved by the destructor
    const std::string file = ReadText(SettingsFile());
    EXPECT_NE(std::string::npos, file.find("[Preferences]\n")) << file;
    // Each entry is written as name=tag:value, with tag 1 for LxSetIntPref and tag 5 for strings,
    // which are written as UTF-8.
    EXPECT_NE(std::string::npos, file.find("GeneralPreferences.DefaultZoomLevel=1:2\n")) << file;
    EXPECT_NE(std::string::npos, file.find("Find.LastFind=5:caf\xc3\xa9\n")) << file;
    // Written through the atomic replace: nothing else is left in the folder.
    EXPECT_EQ(std::vector<std::string>{"Folian.conf"}, EntriesOf(SettingsFolder()));
}

// The application name chooses the file. A store for another name created after the save still
// does not see Find.Regex.
TEST_F(PrefsStoreTest, EachApplicationHasItsOwnFile) {
    auto folian = Store();
    auto other = IPrefsImp::Create(CLxString::FromNarrow("Other"));
    ASSERT_EQ(0, LxSetIntPref(*folian, "Find.Regex", 1));
    ASSERT_EQ(0, folian->Save());
    int32_t value = 0;
    auto otherAgain = IPrefsImp::Create(CLxString::FromNarrow("Other"));
    EXPECT_FALSE(LxGetIntPref(*otherAgain, "Find.Regex", &value));
}

// With XDG_CONFIG_HOME unset, the file goes under the home folder's .config folder. A relative
// XDG_CONFIG_HOME is ignored too, so the same file is read back.
TEST_F(PrefsStoreTest, WithoutXdgConfigHomeTheFileIsInTheHomesConfigFolder) {
    m_environment.Unset("XDG_CONFIG_HOME");
    {
        auto store = Store();
        ASSERT_EQ(0, LxSetIntPref(*store, "Find.Regex", 1));
        ASSERT_EQ(0, store->Save());
    }
    EXPECT_TRUE(PathExists(PathOf("home/.config/Ovrel/Folian.conf")));
    // A relative folder does not count either.
    m_environment.Set("XDG_CONFIG_HOME", "relative/config");
    auto store = Store();
    int32_t value = 0;
    EXPECT_TRUE(LxGetIntPref(*store, "Find.Regex", &value));
}

// Each case writes a bad file, checks that no value is taken from it, then saves one value and
// checks that the bad file was replaced. The fixed seed gives the same garbage on every run.
TEST_F(PrefsStoreTest, ABadSettingsFileKeepsTheDefaultsAndIsReplacedOnTheNextSave) {
    std::string garbage(64 * 1024, '\0');
    std::mt19937 random(18);
    for (char& c : garbage) c = static_cast<char>(random());
    struct Case {
        const char* label;
        std::function<void(const std::string&)> make;
    };
    const Case cases[] = {
        {"binary garbage", [&](const std::string& path) { WriteText(path, garbage); }},
        {"text that is no key file",
         [](const std::string& path) { WriteText(path, "Find.Regex=1:1\nno group above\n"); }},
        {"invalid UTF-8",
         [](const std::string& path) { WriteText(path, "[Preferences]\nFind.Regex=1:\xff\xfe\n"); }},
        {"100 MB",
         [](const std::string& path) {
             WriteText(path, "[Preferences]\nFind.Regex=1:1\n");
             // truncate extends the small file with zeros to 100 << 20 = 104857600 bytes.
             ASSERT_EQ(0, truncate(path.c_str(), 100 << 20));
         }},
        {"values without tags",
         [](const std::string& path) {
             // Each line is unusable for the name read below it. Find.Regex has no tag and
             // Find.LastFind has tag 9 where 5 is asked for. Find.EntireWord's value is not a
             // number, Find.WindowPos.x overflows an int32_t, and Find.WindowPos.y has # instead
             // of a colon.
             WriteText(path, "[Preferences]\nFind.Regex=1\nFind.LastFind=9:x\nFind.EntireWord=1:x\n"
                             "Find.WindowPos.x=1:99999999999\nFind.WindowPos.y=1#abc\n");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Only the file is removed at the end of each case, so the folder is made again here in
        // case it is missing.
        std::filesystem::create_directories(SettingsFolder());
        c.make(SettingsFile());
        {
            auto store = Store();
            for (const char* name :
                 {"Find.Regex", "Find.EntireWord", "Find.WindowPos.x", "Find.WindowPos.y"}) {
                int32_t value = 7;
                EXPECT_FALSE(LxGetIntPref(*store, name, &value)) << name;
                EXPECT_EQ(7, value);
            }
            CLxString text(u"default");
            EXPECT_FALSE(LxGetStringPref(*store, "Find.LastFind", &text));
            EXPECT_EQ(u"default", Units(text));
            ASSERT_EQ(0, LxSetIntPref(*store, "Find.CaseSensitive", 1));
            ASSERT_EQ(0, store->Save());
        }
        struct stat st;
        ASSERT_EQ(0, stat(SettingsFile().c_str(), &st));
        // A file under 1024 bytes shows that the bad contents were replaced by the new save rather
        // than kept alongside it.
        EXPECT_LT(st.st_size, 1024);
        auto store = Store();
        int32_t value = 0;
        EXPECT_TRUE(LxGetIntPref(*store, "Find.CaseSensitive", &value));
        EXPECT_EQ(1, value);
        // Removing the file lets the next case start from a settings file it writes itself.
        ASSERT_EQ(0, unlink(SettingsFile().c_str()));
    }
}

// A file that fails to load is rewritten when the store is destroyed, even with nothing set, and
// it comes out empty. With no file at all, a store with nothing in it writes nothing.
TEST_F(PrefsStoreTest, AnUnreadableFileIsReplacedEvenWithoutChanges) {
    std::filesystem::create_directories(SettingsFolder());
    WriteText(SettingsFile(), "\x01\x02 not a key file");
    {
        CLxPosixPrefsImp store(CLxString::FromNarrow("Folian"));
        EXPECT_EQ(kLxMalformed, store.LoadStatus());
        EXPECT_EQ(SettingsFile(), store.FilePath());
    }
    EXPECT_EQ("", ReadText(SettingsFile()));
}

// When XDG_CONFIG_HOME names a plain file, Save returns kLxFileNotDirectory and leaves that file
// untouched. The value set stays readable from the same store.
TEST_F(PrefsStoreTest, XdgConfigHomeNamingAFileFailsTheSaveAndKeepsTheValues) {
    WriteText(PathOf("config"), "a file, not a folder");
    m_environment.Set("XDG_CONFIG_HOME", PathOf("config"));
    auto store = Store();
    int32_t value = 5;
    EXPECT_FALSE(LxGetIntPref(*store, "Find.Regex", &value));
    EXPECT_EQ(5, value);
    ASSERT_EQ(0, LxSetIntPref(*store, "Find.Regex", 1));
    EXPECT_EQ(kLxFileNotDirectory, store->Save());
    EXPECT_EQ("a file, not a folder", ReadText(PathOf("config")));
    EXPECT_TRUE(LxGetIntPref(*store, "Find.Regex", &value));
    EXPECT_EQ(1, value);

    // Once the folder can be made, the same store saves what it holds.
    ASSERT_EQ(0, unlink(PathOf("config").c_str()));
    // Once the file is removed, the same store can make the folder and saves the value it still
    // holds.
    ASSERT_EQ(0, store->Save());
    auto again = Store();
    EXPECT_TRUE(LxGetIntPref(*again, "Find.Regex", &value));
    EXPECT_EQ(1, value);
}

// Before anything is set, the book installation folder is the current working folder. Setting it
// writes a separate Setup.conf under the config folder, in a [Setup] group that a store for any
// application name reads.
TEST_F(PrefsStoreTest, TheBookInstallationFolderIsSharedAndDefaultsToTheCurrentFolder) {
    char current[4096];
    ASSERT_NE(nullptr, getcwd(current, sizeof(current)));
    auto store = Store();
    const CLxString unset = store->BookInstallationFolder();
    EXPECT_EQ(std::string(current), unset.Narrow());

    const CLxString folder(u"/home/reader/Livres \u00e9crits");
    ASSERT_EQ(0, store->SetBookInstallationFolder(folder));
    EXPECT_NE(std::string::npos,
              ReadText(PathOf("config/Corvane/Setup.conf"))
                  .find("[Setup]\nBookInstallationDirectory=/home/reader/Livres \xc3\xa9"));
    auto other = IPrefsImp::Create(CLxString::FromNarrow("AnotherProgram"));
    EXPECT_EQ(Units(folder), Units(other->BookInstallationFolder()));
}

}  // namespace
