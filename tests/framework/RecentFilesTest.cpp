/** @file RecentFilesTest.cpp
 ** The recent-files list: loading from the preferences, order, one entry per file, the cap of
 ** ten, the application's commands on it, and writing it back at the end. **/
#include <unistd.h>

#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "CLxFile.h"
#include "CLxRecentFiles.h"
#include "IPrefsImp.h"

namespace {

constexpr char16_t kStore[] = u"FolianTest";

// Copies each character unit into a char; it keeps only the low byte, which is enough for the
// ASCII names and paths used here.
std::string Narrow(const CLxString& text) {
    std::string out;
    for (uint32_t i = 0; i < text.Length(); ++i) out += static_cast<char>(text.At(i));
    return out;
}

std::vector<std::string> Paths(const ILxRecentFiles& list) {
    std::vector<std::string> paths;
    for (int32_t i = 0; i < list.Count(); ++i) paths.push_back(list.PathAt(i));
    return paths;
}

std::vector<std::string> Names(const ILxRecentFiles& list) {
    std::vector<std::string> names;
    for (int32_t i = 0; i < list.Count(); ++i) names.push_back(Narrow(list.NameAt(i)));
    return names;
}

// Builds a store key, for example Key("fullpath", 3) gives "MRU.fullpath3".
std::string Key(const char* stem, int number) {
    return std::string("MRU.") + stem + std::to_string(number);
}

class RecentFilesTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // Every test writes files into this folder, so it stops here if the folder could not be
        // made.
        ASSERT_TRUE(files.Made());
    }
    // Makes the file `name` in the test's folder and returns its path.
    std::string Make(const std::string& name) {
        EXPECT_TRUE(files.Write(name, "text"));
        return files.File(name);
    }
    // Stores entry `number` the way the list does, straight into the application's store.
    static void Store(IPrefsImp& prefs, int number, const char* name, const std::string& path) {
        // A null name or an empty path leaves that half of the entry unwritten, which is how the
        // tests store incomplete entries.
        if (name)
            LxSetStringPref(prefs, Key("string", number).c_str(), CLxString::FromNarrow(name));
        if (!path.empty())
            LxSetStringPref(prefs, Key("fullpath", number).c_str(),
                            CLxString::FromNarrow(path.c_str()));
    }

    TempFolder files;
};

TEST_F(RecentFilesTest, LoadingPutsKeyOneFirstAndSkipsWhatIsIncompleteOrGone) {
    auto prefs = IPrefsImp::Create(CLxString(kStore));
    const std::string a = Make("a.oml");
    const std::string b = Make("b.txt");
    const std::string c = Make("c.rtf");
    // Keys 1 to 11: entry 2 has no path, 4 names a missing file, 5 has no name and 11 is beyond
    // the cap. That leaves only a, b and c, and the gap from 6 to 9 does not stop entry 10 from
    // loading.
    Store(*prefs, 1, "A", a);
    Store(*prefs, 2, "no path", "");
    Store(*prefs, 3, "B", b);
    Store(*prefs, 4, "gone", files.File("gone.oml"));
    Store(*prefs, 5, nullptr, Make("unnamed.oml"));
    Store(*prefs, 10, "C", c);
    Store(*prefs, 11, "beyond ten", Make("eleven.oml"));

    CLxRecentFiles list(*prefs);
    // Anything added before Load is discarded, so "before.oml" must not appear.
    list.Add(Make("before.oml"));  // loading replaces whatever was there
    list.Load();
    EXPECT_EQ((std::vector<std::string>{a, b, c}), Paths(list));
    EXPECT_EQ((std::vector<std::string>{"A", "B", "C"}), Names(list));
}

TEST_F(RecentFilesTest, AFileOpenedAgainMovesToTheTop) {
    auto prefs = IPrefsImp::Create(CLxString(kStore));
    const std::string a = Make("a.oml");
    const std::string b = Make("b.oml");
    const std::string c = Make("c.oml");
    ASSERT_EQ(0, symlink(a.c_str(), files.File("link.oml").c_str()));
    struct Case {
        const char* name;
        std::string added;
        std::vector<std::string> expected;
    };
    // After adding b, a and c the list reads c, a, b. Adding a file already listed, by any path
    // that reaches it (the same path, a "./" path or a symbolic link), moves it to the top under
    // the new path. A new file is put on top of all three.
    const Case cases[] = {
        {"the same path", a, {a, c, b}},
        {"another path to the same file",
         files.Path() + "/./a.oml",
         {files.Path() + "/./a.oml", c, b}},
        {"a link to it", files.File("link.oml"), {files.File("link.oml"), c, b}},
        {"a file not seen before", Make("d.oml"), {files.File("d.oml"), c, a, b}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        CLxRecentFiles list(*prefs);
        for (const std::string& path : {b, a, c}) list.Add(path);
        list.Add(k.added);
        EXPECT_EQ(k.expected, Paths(list));
    }
    // A file that no longer exists is the same entry only by its path.
    CLxRecentFiles list(*prefs);
    list.Add(files.File("missing.oml"));
    list.Add(a);
    list.Add(files.File("missing.oml"));
    EXPECT_EQ((std::vector<std::string>{files.File("missing.oml"), a}), Paths(list));
    EXPECT_EQ("missing.oml", Narrow(list.NameAt(0))) << "named after the last path component";
}

TEST_F(RecentFilesTest, AFullListDropsItsOldestEntry) {
    auto prefs = IPrefsImp::Create(CLxString(kStore));
    CLxRecentFiles list(*prefs);
    std::vector<std::string> all;
    for (int i = 1; i <= 12; ++i) {
        all.push_back(Make("f" + std::to_string(i) + ".oml"));
        list.Add(all.back());
        // The count grows to 10 and then stays there: each later add drops the oldest.
        EXPECT_EQ(std::min(i, 10), list.Count());
    }
    // After 12 adds the newest, f12, is first and f3 is last; f1 and f2 were dropped.
    EXPECT_EQ(all[11], list.PathAt(0));
    EXPECT_EQ(all[2], list.PathAt(9));
    // Moving an entry up in a full list drops nothing.
    list.Add(all[2]);
    EXPECT_EQ(10, list.Count());
    EXPECT_EQ(all[2], list.PathAt(0));
    EXPECT_EQ(all[3], list.PathAt(9));
}

TEST_F(RecentFilesTest, TheApplicationLoadsTheListAndWritesItBack) {
    const std::string a = Make("a.oml");
    const std::string b = Make("b.oml");
    const std::string c = Make("c.oml");
    {
        auto prefs = IPrefsImp::Create(CLxString(kStore));
        Store(*prefs, 1, "A", a);
        Store(*prefs, 2, "B", b);
        Store(*prefs, 3, "C", c);
        // A return of 0 means the store was written, so the application below can read it.
        ASSERT_EQ(0, prefs->Save());
    }
    {
        auto app = MakeApplication(kStore);
        // The list exists only after Initialise, which loads it from the store.
        EXPECT_EQ(nullptr, app->RecentFiles());
        app->Initialise();
        ASSERT_NE(nullptr, app->RecentFiles());
        EXPECT_EQ((std::vector<std::string>{a, b, c}), Paths(*app->RecentFiles()));
        // Re-adding c moves it first, making c, a, b, so index 2 removed next is b.
        app->RecentFiles()->Add(c);
        app->RecentFiles()->RemoveAt(2);  // b
    }
    auto prefs = IPrefsImp::Create(CLxString(kStore));
    CLxString value;
    const std::vector<std::pair<int, std::string>> stored = {{1, c}, {2, a}};
    for (const auto& [number, path] : stored) {
        SCOPED_TRACE(number);
        ASSERT_TRUE(LxGetStringPref(*prefs, Key("fullpath", number).c_str(), &value));
        EXPECT_EQ(path, Narrow(value));
    }
    ASSERT_TRUE(LxGetStringPref(*prefs, Key("string", 2).c_str(), &value));
    // Only a was left untouched, so it keeps "A"; c was added again and is now named after its
    // file, as the next check shows.
    EXPECT_EQ("A", Narrow(value)) << "a loaded entry keeps its stored name";
    ASSERT_TRUE(LxGetStringPref(*prefs, Key("string", 1).c_str(), &value));
    EXPECT_EQ("c.oml", Narrow(value)) << "an added one is named after its file";
    // Only two entries are written back, so the third slot's keys from the earlier save must be
    // gone.
    EXPECT_FALSE(prefs->PrefExists(0, CLxString::FromNarrow(Key("fullpath", 3).c_str())))
        << "the place left empty is removed";
    EXPECT_FALSE(prefs->PrefExists(0, CLxString::FromNarrow(Key("string", 3).c_str())));
}

TEST_F(RecentFilesTest, ChoosingAVanishedFileForgetsItAndClearEmptiesTheStore) {
    const std::string a = Make("a.oml");
    const std::string b = Make("b.oml");
    {
        auto prefs = IPrefsImp::Create(CLxString(kStore));
        Store(*prefs, 1, "A", a);
        Store(*prefs, 2, "B", b);
        ASSERT_EQ(0, prefs->Save());
    }
    {
        auto app = MakeApplication(kStore);
        app->Initialise();
        ILxRecentFiles& list = *app->RecentFiles();
        ASSERT_EQ(2, list.Count());
        ASSERT_EQ(0, unlink(a.c_str()));
        Log opened;
        struct Opener : ILxMessageHandler {
            explicit Opener(Log& opened) : opened(opened) {}
            bool HandleMessage(int16_t type, CLxMessage* message,
                               CLxMessageHandlerChain&) override {
                if (type != kLxMsgOpenFile) return false;
                opened.push_back(static_cast<CLxFileMessage*>(message)->File()->Path());
                return true;
            }
            Log& opened;
        };
        app->AddHandler(new Opener(opened), true);

        // a.oml was deleted above, so choosing index 0 opens nothing and removes it; index 0 then
        // names b.oml.
        EXPECT_TRUE(app->SendCommand(kLxCmdRecentFirst));  // a.oml is gone
        EXPECT_TRUE(opened.empty());
        EXPECT_EQ((std::vector<std::string>{b}), Paths(list));
        EXPECT_TRUE(app->SendCommand(kLxCmdRecentFirst));  // now b.oml, which is there
        EXPECT_EQ((Log{b}), opened);
        EXPECT_EQ(1, list.Count());

        EXPECT_TRUE(app->SendCommand(kLxCmdClearRecent));
        EXPECT_EQ(0, list.Count());
    }
    auto prefs = IPrefsImp::Create(CLxString(kStore));
    // Clear followed by the application's save must leave neither key of either former entry in
    // the store.
    for (int number = 1; number <= 2; ++number) {
        SCOPED_TRACE(number);
        EXPECT_FALSE(prefs->PrefExists(0, CLxString::FromNarrow(Key("string", number).c_str())));
        EXPECT_FALSE(prefs->PrefExists(0, CLxString::FromNarrow(Key("fullpath", number).c_str())));
    }
}

}  // namespace
