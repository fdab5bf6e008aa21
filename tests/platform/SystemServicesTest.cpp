/** @file SystemServicesTest.cpp
 ** The POSIX system services: the user's language, folders, time and the desktop's programs,
 ** without a display. **/
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "CLxPosixSystemImp.h"
#include "ILxSystemImp.h"
#include "PrefsTestFolder.h"

namespace {

// PrefsTestFolder points HOME and the XDG folders into the test's temporary folder, so the folders
// the services make land there.
class SystemServicesTest : public PrefsTestFolder {
protected:
    // This initialiser runs when the fixture is built, before SetUp changes the environment. The
    // tests therefore depend on each call reading the environment at the time it is made.
    std::unique_ptr<ILxSystemImp> m_system = ILxSystemImp::Create();
};

// The cases show the rules. The part before "_", ".", "@" must be exactly two letters, compared
// without case ("FR_fr"). Three letters ("fra_FR"), one letter, an empty part ("_fr") and a null
// pointer all give English.
TEST(LanguageOfLocale, MapsLocalesToTheFiveLanguagesAndAnythingElseToEnglish) {
    struct Case {
        const char* locale;
        const char* language;
    };
    const Case cases[] = {
        {"fr_FR.UTF-8", "fr"},
        {"fr", "fr"},
        {"fr_CA", "fr"},
        {"de_DE@euro", "de"},
        {"de_AT.ISO-8859-1", "de"},
        {"it_IT", "it"},
        {"es_MX.utf8", "es"},
        {"en_GB.UTF-8", "en"},
        {"FR_fr", "fr"},
        {"pt_BR.UTF-8", "en"},
        {"ja_JP", "en"},
        {"C", "en"},
        {"C.UTF-8", "en"},
        {"POSIX", "en"},
        {"nonsense", "en"},
        {"", "en"},
        {"f", "en"},
        {"fra_FR", "en"},
        {"_fr", "en"},
        {nullptr, "en"},
    };
    for (const Case& c : cases) {
        // SCOPED_TRACE cannot take a null C string, so that case is labelled by hand.
        SCOPED_TRACE(c.locale ? c.locale : "(null)");
        // EXPECT_STREQ compares the characters, so the function may return any pointer with the
        // right text.
        EXPECT_STREQ(c.language, LxLanguageOfLocale(c.locale));
    }
}

TEST_F(SystemServicesTest, TheLanguageComesFromLcAllThenLcMessagesThenLang) {
    struct Case {
        const char* label;
        const char* lcAll;  // null: unset
        const char* lcMessages;
        const char* lang;
        const char* language;
        const char* locale;
    };
    const Case cases[] = {
        {"LANG alone", nullptr, nullptr, "de_DE.UTF-8", "de", "de_DE.UTF-8"},
        {"LC_MESSAGES before LANG", nullptr, "it_IT", "de_DE", "it", "it_IT"},
        {"LC_ALL before both", "es_ES", "it_IT", "de_DE", "es", "es_ES"},
        {"empty LC_ALL does not count", "", "fr_FR", "de_DE", "fr", "fr_FR"},
        {"LANG nonsense", nullptr, nullptr, "nonsense", "en", "nonsense"},
        {"nothing set", nullptr, nullptr, nullptr, "en", "C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A fresh scope for each case. Variables that a case leaves null are unset explicitly, so
        // a value from the previous case cannot leak in.
        ScopedEnvironment environment;
        const std::pair<const char*, const char*> variables[] = {
            {"LC_ALL", c.lcAll}, {"LC_MESSAGES", c.lcMessages}, {"LANG", c.lang}};
        for (const auto& [name, value] : variables) {
            if (value) {
                environment.Set(name, value);
            } else {
                environment.Unset(name);
            }
        }
        // Receives the locale text the language was taken from; "C" when none of the three
        // variables is set.
        CLxString locale;
        EXPECT_STREQ(c.language, m_system->UserLanguage(&locale).Narrow());
        EXPECT_STREQ(c.locale, locale.Narrow());
    }
}

TEST_F(SystemServicesTest, TheUsersBookFolderIsMadeInTheDataFolder) {
    std::string folder;
    // 0 means success. The folder is created under XDG_DATA_HOME, and the next line checks that it
    // exists.
    ASSERT_EQ(0, m_system->UserBookFolder(&folder));
    EXPECT_EQ(PathOf("data/Ovrel/User Data/Bookshelf"), folder);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    // Asking again finds it.
    ASSERT_EQ(0, m_system->UserBookFolder(&folder));

    // Without XDG_DATA_HOME the folder falls under HOME's .local/share.
    m_environment.Unset("XDG_DATA_HOME");
    ASSERT_EQ(0, m_system->UserBookFolder(&folder));
    EXPECT_EQ(PathOf("home/.local/share/Ovrel/User Data/Bookshelf"), folder);

    // A plain file stands where the data folder should be. The call must fail with
    // kLxFileNotDirectory and leave the out-parameter as it was.
    WriteText(PathOf("file"), "x");
    m_environment.Set("XDG_DATA_HOME", PathOf("file"));
    folder = "unchanged";
    EXPECT_EQ(kLxFileNotDirectory, m_system->UserBookFolder(&folder));
    EXPECT_EQ("unchanged", folder);
}

TEST_F(SystemServicesTest, TheTemporaryFolderIsTmpdirWhenItIsAFolder) {
    m_environment.Set("TMPDIR", m_root);
    EXPECT_EQ(m_root, m_system->TemporaryFolder());
    // A TMPDIR naming a missing path counts as unset.
    m_environment.Set("TMPDIR", PathOf("missing"));
    EXPECT_EQ("/tmp", m_system->TemporaryFolder());
    m_environment.Unset("TMPDIR");
    EXPECT_EQ("/tmp", m_system->TemporaryFolder());
}

TEST_F(SystemServicesTest, LocalTimeLiesBetweenTheClockReadBeforeAndAfter) {
    // time() reads a coarse clock that may lag the one LocalTime reads by a tick.
    timespec clock{};
    clock_gettime(CLOCK_REALTIME, &clock);
    // Only whole seconds are compared because mktime below drops the milliseconds. The truncated
    // time must lie between the seconds read before and after.
    const time_t before = clock.tv_sec;
    const LxLocalTime now = m_system->LocalTime();
    clock_gettime(CLOCK_REALTIME, &clock);
    const time_t after = clock.tv_sec;
    tm local{};
    local.tm_year = now.year - 1900;
    local.tm_mon = now.month - 1;
    local.tm_mday = now.day;
    local.tm_hour = now.hour;
    local.tm_min = now.minute;
    local.tm_sec = now.second;
    // -1 lets mktime decide whether daylight saving applies, so the fields convert as local time
    // in either season.
    local.tm_isdst = -1;
    const time_t seconds = mktime(&local);
    EXPECT_LE(before, seconds);
    EXPECT_GE(after, seconds);
    // mktime fills tm_wday from the date, which gives an independent check that the weekday uses
    // the same numbering, with 0 for Sunday.
    EXPECT_EQ(local.tm_wday, now.weekday);
    EXPECT_GE(now.millisecond, 0);
    EXPECT_LT(now.millisecond, 1000);
}

TEST_F(SystemServicesTest, FixedAnswers) {
    EXPECT_EQ(3, m_system->PlatformId());
    EXPECT_EQ(255, m_system->Constant255());
    EXPECT_EQ(500, m_system->Constant500());
    // 0 is raised to 1 while 4 passes unchanged.
    EXPECT_EQ(1, m_system->NormalizeFlag(0));
    EXPECT_EQ(4, m_system->NormalizeFlag(4));
    EXPECT_GT(m_system->DoubleClickTime(), 0);
    // The counter may stand still between two reads, but it must not go back.
    const uint64_t first = m_system->MillisecondsSinceStart();
    EXPECT_LE(first, m_system->MillisecondsSinceStart());
    EXPECT_GE(m_system->ProcessorInfo().processors, 1);
    EXPECT_FALSE(m_system->ComputerInfo().user.IsEmpty());
    EXPECT_EQ(0xFFFFFFu, m_system->SystemColour(5).Hash());   // window: white
    EXPECT_EQ(0x000000u, m_system->SystemColour(8).Hash());   // window text: black
    EXPECT_EQ(0x0A246Au, m_system->SystemColour(13).Hash());  // selection
    // An unknown index gives black.
    EXPECT_EQ(0x000000u, m_system->SystemColour(9999).Hash());
}

TEST_F(SystemServicesTest, SystemLibrariesAndTheirFunctions) {
    // libc.so.6 is the usual glibc library name on Linux, so the lookup works on an ordinary
    // system without extra files.
    void* library = m_system->OpenSystemLibrary("libc.so.6");
    ASSERT_NE(nullptr, library);
    using Length = size_t (*)(const char*);
    auto length = reinterpret_cast<Length>(m_system->LibraryFunction(library, "strlen"));
    ASSERT_NE(nullptr, length);
    EXPECT_EQ(5u, length("Folio"));
    EXPECT_EQ(nullptr, m_system->LibraryFunction(library, "no_such_function_here"));
    EXPECT_EQ(nullptr, m_system->OpenSystemLibrary("libno-such-library.so.9"));
    // A null handle gives null instead of searching anywhere.
    EXPECT_EQ(nullptr, m_system->LibraryFunction(nullptr, "strlen"));
}

TEST_F(SystemServicesTest, OpeningAMissingDocumentFailsWithoutLaunchingAnything) {
    // A path that doesn't exist is reported as not found, and the empty address as invalid, both
    // without starting a program.
    EXPECT_EQ(kLxFileNotFound, m_system->OpenDocument(PathOf("no such book.hdb")));
    EXPECT_EQ(kLxFileInvalid, m_system->OpenWebAddress(""));
}

// The desktop's default program for plain text is set, for this user, to a copy command; the
// document's name holds spaces, quotes and a semicolon, which a shell command built from the
// path would break on. Run in a child process of its own: GIO reads the user's folders once.
TEST_F(SystemServicesTest, ADocumentOpensWithTheDesktopsDefaultProgram) {
    const std::string document = PathOf("it's a \"note\"; rm -rf x.txt");
    const std::string copy = PathOf("opened");
    WriteText(document, "the document");
    // The .desktop file goes in the applications folder under the data folder and mimeapps.list in
    // the config folder, both inside the fixture's temporary home. %f in Exec is replaced by the
    // document's path, so cp copies it to `copy`.
    std::filesystem::create_directories(PathOf("data/applications"));
    std::filesystem::create_directories(PathOf("config"));
    WriteText(PathOf("data/applications/folian-test-opener.desktop"),
              "[Desktop Entry]\nType=Application\nName=Opener\nExec=/bin/cp %f " + copy +
                  "\nMimeType=text/plain;\nNoDisplay=true\n");
    WriteText(PathOf("config/mimeapps.list"),
              "[Default Applications]\ntext/plain=folian-test-opener.desktop\n");
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    // The child exits with 2 if OpenDocument fails and with 3 if the copy never appears. The
    // parent accepts only 0, and the empty pattern accepts any output.
    EXPECT_EXIT(
        {
            if (m_system->OpenDocument(document) != 0) _exit(2);
            // The program runs on its own; wait for its copy, giving up after half a minute.
            for (int i = 0; i < 300 && ReadText(copy) != "the document"; ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
            _exit(ReadText(copy) == "the document" ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
    // The document still exists, so no part of its name was run as a command.
    EXPECT_TRUE(PathExists(document));
}

}  // namespace
