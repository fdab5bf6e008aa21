/** @file StringManagerTest.cpp
 ** The localised-string manager: choosing and loading a table, lookups, labels and
 ** placeholders. **/
#include <gtest/gtest.h>

#include <map>

#include "CLxLocalStringManager.h"
#include "CLxPosixSystemImp.h"
#include "IPrefsImp.h"
#include "LxResources.h"
#include "LxStringTable.h"
#include "ScopedEnvironment.h"
#include "StringTableBytes.h"
#include "TempFolder.h"

namespace {

// Copies the UTF-16 units out for comparison. A null pointer becomes "(null)", so a missing string
// shows up in the failure message instead of crashing the test.
std::u16string Units(const CLxString* text) {
    return text ? std::u16string(text->Text(), text->Length()) : u"(null)";
}

// The POSIX services with the language and platform a test chooses.
class FakeSystem : public CLxPosixSystemImp {
public:
    // Only the pointer is kept; callers pass string literals, which outlive the object.
    explicit FakeSystem(const char* language, int32_t platform = kLxPlatformThis)
        : m_language(language), m_platform(platform) {}
    int32_t PlatformId() const override { return m_platform; }
    // Fills the locale as well when asked, with the same text as the language.
    CLxString UserLanguage(CLxString* locale) const override {
        if (locale) *locale = CLxString::FromNarrow(m_language);
        return CLxString::FromNarrow(m_language);
    }

private:
    const char* m_language;
    int32_t m_platform;
};

// Tables whose first string names the resource they came from; 11000 to 11004 only, unless
// a test takes some away.
std::map<uint32_t, std::vector<uint8_t>>& FakeTables() {
    // A function-local static shared by every test. SetUp clears and refills it, so a test that
    // changes a table does not affect the next one.
    static std::map<uint32_t, std::vector<uint8_t>> tables;
    return tables;
}

// An unknown number gives an empty span, as LxResource does for 11005 and 0. The span points into
// the map's vector and stays valid only until that entry is changed.
std::span<const uint8_t> FakeResource(uint32_t number) {
    const auto found = FakeTables().find(number);
    if (found == FakeTables().end()) return {};
    return found->second;
}

class StringManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_folder.Made());
        // HOME and XDG_CONFIG_HOME are set before the store is created, so the preferences it
        // writes land in the temporary folder.
        m_environment.Set("HOME", m_folder.Path());
        m_environment.Set("XDG_CONFIG_HOME", m_folder.File("config"));
        m_prefs = IPrefsImp::Create(CLxString::FromNarrow("Folian"));
        FakeTables().clear();
        for (uint32_t number = 11000; number <= 11004; ++number) {
            const std::string name = std::to_string(number);
            // For example, 11002 becomes the table "11002\r\nsecond\r\n". String 0 names its
            // resource, and string 1 is the same in every table.
            FakeTables()[number] =
                TableBytes(std::u16string(name.begin(), name.end()) + u"\r\nsecond\r\n");
        }
    }

    void SetPreferredLanguage(const char* name) {
        ASSERT_EQ(0, LxSetStringPref(*m_prefs, CLxLocalStringManager::kPreferenceName,
                                     CLxString::FromNarrow(name)));
    }
    // The name starts as "(missing)" and is returned as narrow text, whatever the lookup leaves in
    // it.
    std::string PreferredLanguage() const {
        CLxString name(u"(missing)");
        LxGetStringPref(*m_prefs, CLxLocalStringManager::kPreferenceName, &name);
        return name.Narrow();
    }

    TempFolder m_folder;
    ScopedEnvironment m_environment;
    std::unique_ptr<IPrefsImp> m_prefs;
    // Declared last, so it is destroyed before the preference store.
    CLxLocalStringManager m_strings;
};

TEST_F(StringManagerTest, TheEnglishTableGivesOkAndCopy) {
    m_environment.Set("LANG", "en_US.UTF-8");
    m_environment.Unset("LC_ALL");
    m_environment.Unset("LC_MESSAGES");
    CLxPosixSystemImp system;
    m_strings.Load(*m_prefs, system);
    // 1 is the English table. Placeholders stay in raw strings, labels add a colon, and index
    // Count() is the first one past the end, which gives null.
    EXPECT_EQ(1, m_strings.TableLanguage());
    EXPECT_EQ(u"OK", Units(m_strings.GetString(0)));
    EXPECT_EQ(u"^1 Copy", Units(m_strings.GetString(5)));
    EXPECT_EQ(u"OK:", Units(m_strings.GetLabel(0)));
    EXPECT_EQ(nullptr, m_strings.GetString(m_strings.Count()));
    EXPECT_EQ(nullptr, m_strings.GetLabel(m_strings.Count()));
}

TEST_F(StringManagerTest, NonsenseInLangGivesEnglish) {
    m_environment.Set("LANG", "nonsense");
    m_environment.Unset("LC_ALL");
    m_environment.Unset("LC_MESSAGES");
    CLxPosixSystemImp system;
    m_strings.Load(*m_prefs, system);
    // Language 0 means "follow the system", while TableLanguage still reports the English table
    // that was loaded.
    EXPECT_EQ(0, m_strings.Language());
    EXPECT_EQ(1, m_strings.TableLanguage());
    EXPECT_EQ(u"OK", Units(m_strings.GetString(0)));
}

TEST_F(StringManagerTest, EveryLanguageOfTheProgramHasATable) {
    for (uint32_t number = kLxResourceStringsEnglish; number <= kLxResourceStringsSpanish; ++number) {
        SCOPED_TRACE(number);
        const std::span<const uint8_t> table = LxResource(number);
        ASSERT_GE(table.size(), 2u);
        // Each real table starts with a UTF-16 byte-order mark, in either byte order.
        EXPECT_TRUE((table[0] == 0xFF && table[1] == 0xFE) || (table[0] == 0xFE && table[1] == 0xFF));
        EXPECT_GT(LxSplitStringTable(table, u'\n').size(), 5u);
    }
    EXPECT_TRUE(LxResource(11005).empty());
    EXPECT_TRUE(LxResource(0).empty());
}

TEST_F(StringManagerTest, TheTableFollowsThePreferenceThenTheSystem) {
    struct Case {
        const char* label;
        const char* preference;  // null: never stored
        const char* system;
        int32_t language;
        const char16_t* first;
    };
    // Language numbers seen here: 0 for following the system, 2 fr, 5 es, 6 pt, 8 zh_CN. Tables by
    // first string: 11000 en, 11001 fr, 11002 it, 11003 de, 11004 es. A chosen language without a
    // table keeps its number but reads English. "FR" is not recognised and follows the system.
    const Case cases[] = {
        {"never stored, French system", nullptr, "fr", 0, u"11001"},
        {"follow the system, German", "**", "de", 0, u"11003"},
        {"follow the system, Italian", "**", "it", 0, u"11002"},
        {"follow the system, Spanish", "**", "es", 0, u"11004"},
        {"follow the system, English", "**", "en", 0, u"11000"},
        {"chosen French on a German system", "fr", "de", 2, u"11001"},
        {"chosen Spanish", "es", "en", 5, u"11004"},
        {"Portuguese has no table", "pt", "fr", 6, u"11000"},
        {"Simplified Chinese table missing", "zh_CN", "fr", 8, u"11000"},
        {"names are case-sensitive", "FR", "it", 0, u"11002"},
        {"unlisted name follows the system", "klingon", "de", 0, u"11003"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Clearing the preference and loading into a fresh manager keeps one case from carrying
        // over into the next.
        m_prefs->DeletePref(CLxString::FromNarrow(CLxLocalStringManager::kPreferenceName));
        if (c.preference) SetPreferredLanguage(c.preference);
        CLxLocalStringManager strings;
        // The temporary FakeSystem lives until the end of this statement, which is as long as Load
        // uses it.
        strings.Load(*m_prefs, FakeSystem(c.system), FakeResource);
        EXPECT_EQ(c.language, strings.Language());
        EXPECT_EQ(c.first, Units(strings.GetString(0)));
        EXPECT_EQ(u"second", Units(strings.GetString(1)));
        // The preference exists after loading: the one stored, or "**".
        EXPECT_EQ(c.preference ? c.preference : "**", PreferredLanguage());
    }
}

TEST_F(StringManagerTest, AMissingTableFallsBackToEnglishAndNoTableLeavesItEmpty) {
    // Without the German table the English one is used; without English as well, nothing loads and
    // every lookup gives null.
    FakeTables().erase(11003);
    m_strings.Load(*m_prefs, FakeSystem("de"), FakeResource);
    EXPECT_EQ(u"11000", Units(m_strings.GetString(0)));

    FakeTables().erase(11000);
    CLxLocalStringManager empty;
    empty.Load(*m_prefs, FakeSystem("de"), FakeResource);
    EXPECT_EQ(0u, empty.Count());
    EXPECT_EQ(nullptr, empty.GetString(0));
    EXPECT_EQ(nullptr, empty.GetLabel(0));
    EXPECT_EQ(nullptr, empty.FormatString(0));
}

TEST_F(StringManagerTest, UnloadingStoresTheLanguageAgain) {
    SetPreferredLanguage("it");
    m_strings.Load(*m_prefs, FakeSystem("fr"), FakeResource);
    // Unload writes the language back even though the preference was deleted after loading, and it
    // leaves the manager empty.
    m_prefs->DeletePref(CLxString::FromNarrow(CLxLocalStringManager::kPreferenceName));
    m_strings.Unload(*m_prefs);
    EXPECT_EQ("it", PreferredLanguage());
    EXPECT_EQ(0u, m_strings.Count());

    // Following the system stays "**", whatever language the system had.
    SetPreferredLanguage("**");
    CLxLocalStringManager following;
    following.Load(*m_prefs, FakeSystem("fr"), FakeResource);
    following.Unload(*m_prefs);
    EXPECT_EQ("**", PreferredLanguage());
}

TEST_F(StringManagerTest, BackslashNBecomesThePlatformsNewline) {
    // The table holds a backslash followed by n, two characters. Loading turns them into '\n' here
    // and into '\r' on the classic platform.
    FakeTables()[11000] = TableBytes(u"a\\nb\r\n");
    m_strings.Load(*m_prefs, FakeSystem("en"), FakeResource);
    EXPECT_EQ(u'\n', m_strings.Newline());
    EXPECT_EQ(u"a\nb", Units(m_strings.GetString(0)));

    CLxLocalStringManager classic;
    classic.Load(*m_prefs, FakeSystem("en", kLxPlatformClassic), FakeResource);
    EXPECT_EQ(u'\r', classic.Newline());
    EXPECT_EQ(u"a\rb", Units(classic.GetString(0)));
}

TEST_F(StringManagerTest, ABigEndianTableReadsTheSame) {
    // Written big-endian. The byte-order mark lets it load to the same three strings, and ^1 is
    // then filled with the name.
    FakeTables()[11001] = TableBytes(u"OK\r\nAnnuler\r\n\u00c0 propos de ^1\r\n", TableOrder::Big);
    m_strings.Load(*m_prefs, FakeSystem("fr"), FakeResource);
    ASSERT_EQ(3u, m_strings.Count());
    EXPECT_EQ(u"Annuler", Units(m_strings.GetString(1)));
    const CLxString name(u"Folian");
    EXPECT_EQ(u"\u00c0 propos de Folian", Units(m_strings.FormatString(2, &name)));
}

TEST_F(StringManagerTest, FormatStringReplacesThePlaceholdersOfTheArgumentsGiven) {
    const char16_t* lines[] = {
        u"About ^1",        u"^2 and ^1",  u"Cost ^x^",        u"^5 items", u"100^^% ^4",
        u"^1^1",            u"^0 zero",    u"lone \xD800 ^1 surrogate",
    };
    std::u16string table;
    for (const char16_t* line : lines) table += std::u16string(line) + u"\r\n";
    // LoadTable takes the bytes directly, with no preference or system involved. The lines are
    // joined with "\r\n" as in the real tables.
    m_strings.LoadTable(TableBytes(table));
    const CLxString a(u"A"), b(u"B"), c(u"C"), d(u"D"), e(u"E");

    struct Case {
        const char* label;
        uint32_t number;
        std::vector<const CLxString*> arguments;
        std::u16string result;
    };
    // The cases show the rules. ^1 to ^4 take the matching argument, and a missing argument gives
    // nothing. A caret followed by anything else (a letter, 0, 5, the end of the line, or a second
    // caret) is removed together with that character. The arguments end at the first null, so ^4
    // stays empty when the second argument is null.
    const Case cases[] = {
        {"one argument", 0, {&a}, u"About A"},
        {"no argument", 0, {}, u"About "},
        {"arguments in another order", 1, {&a, &b}, u"B and A"},
        {"fewer arguments than placeholders", 1, {&a}, u" and A"},
        {"caret before a letter and at the end", 2, {&a}, u"Cost "},
        {"placeholder past four", 3, {&a, &b, &c, &d}, u" items"},
        {"double caret", 4, {&a, &b, &c, &d}, u"100% D"},
        {"arguments stop at the first null", 4, {&a, nullptr, &c, &d}, u"100% "},
        {"the same argument twice", 5, {&e}, u"EE"},
        {"caret zero", 6, {&a}, u" zero"},
        {"unpaired surrogate kept", 7, {&a}, u"lone \xD800 A surrogate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<const CLxString*> arguments = c.arguments;
        // Padded with nulls to the four arguments FormatString takes.
        arguments.resize(4, nullptr);
        EXPECT_EQ(c.result, Units(m_strings.FormatString(c.number, arguments[0], arguments[1],
                                                         arguments[2], arguments[3])));
    }
    // The number equal to the line count is past the end and gives null.
    EXPECT_EQ(nullptr, m_strings.FormatString(static_cast<uint32_t>(std::size(lines)), &a));
    // The scratch string is shared: a label replaces a formatted result.
    const CLxString* formatted = m_strings.FormatString(0, &a);
    EXPECT_EQ(u"About ^1:", Units(m_strings.GetLabel(0)));
    EXPECT_EQ(u"About ^1:", Units(formatted));
}

TEST_F(StringManagerTest, ATableWithAMissingLineShortensWithoutHarm) {
    // The line meant to be number 1 is empty and so is not counted: the later ones move up.
    m_strings.LoadTable(TableBytes(u"OK\r\n\r\nYes\r\n"));
    // Only two lines are counted, so number 1 is "Yes" and number 2 is past the end.
    EXPECT_EQ(2u, m_strings.Count());
    EXPECT_EQ(u"Yes", Units(m_strings.GetString(1)));
    EXPECT_EQ(nullptr, m_strings.GetString(2));
    // Out-of-range numbers give null from formatting and labels too, even when the argument is
    // null.
    EXPECT_EQ(nullptr, m_strings.FormatString(5, nullptr));
    EXPECT_EQ(nullptr, m_strings.GetLabel(5));
}

}  // namespace
