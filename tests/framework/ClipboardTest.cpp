/** @file ClipboardTest.cpp
 ** The clipboard over the headless scrap: flavour registration, putting several flavours as one
 ** change, reading them back, absent flavours, and the clipboard the application makes. **/
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "CLxClipboard.h"
#include "HeadlessWorld.h"
#include "ILxScrapImp.h"
#include "LxFourCC.h"

namespace {

// The copy is built from Size bytes, not from a C string, so embedded zero bytes survive the
// comparison.
std::string Bytes(const CMemBuffer& buffer) {
    return std::string(reinterpret_cast<const char*>(buffer.Data()), buffer.Size());
}

class ClipboardTest : public AppTest {
protected:
    // The base SetUp runs first so the headless platform is selected before the clipboard is
    // created over it.
    void SetUp() override {
        AppTest::SetUp();
        clipboard = CLxClipboard::Create();
    }
    // What the headless platform clipboard holds, by platform format: read past the clipboard.
    static const HeadlessFlavours& Scrap() { return CLxHeadlessWorld::Get().scrap; }

    std::unique_ptr<CLxClipboard> clipboard;
};

TEST_F(ClipboardTest, EachFlavourRoundTripsThroughThePlatformScrap) {
    struct Case {
        const char* name;
        uint32_t code;
        std::string data;
    };
    // The data is written with explicit lengths so that embedded zeros and high bytes survive. One
    // flavour is empty, to check that zero-length data round-trips.
    const Case cases[] = {
        {"Text", 1, std::string("caf\xe9 \x8d", 6)},
        {"Unicode Text", 2, std::string("a\0b\0", 4)},
        {"Rich Text Format", 5, "{\\rtf1 x}"},
        {"CLxRichText Object Soup", LxFourCC("pSUP"), std::string("\0\0\0\x01soup", 8)},
        {"CLxRichText Style Scrap", LxFourCC("Lxst"), "styles"},
        {"CLxRichText Empty Flavour", LxFourCC("Lxzz"), ""},
    };
    // Every code is registered before the loop, so each Put below uses a known flavour.
    for (const Case& c : cases) clipboard->RegisterFlavour(c.code, CLxString::FromNarrow(c.name));

    // A separate scrap imp is used only to work out the expected format for each name. Registering
    // the same name again gives the same format as the clipboard's registration did.
    auto scrap = ILxScrapImp::Create();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixed codes have the platform's own formats; the others the format of their name.
        const uint32_t format = c.code == 1 ? kLxScrapText
                                : c.code == 2
                                    ? kLxScrapUnicodeText
                                    : scrap->RegisterFormat(CLxString::FromNarrow(c.name));
        EXPECT_EQ(format, clipboard->FormatOf(c.code));
        // Each Put replaces the whole scrap. A size of 1 after every case shows the previous
        // flavour is gone.
        ASSERT_TRUE(clipboard->Put(c.code, c.data.data(), uint32_t(c.data.size())));
        ASSERT_EQ(1u, Scrap().size());
        ASSERT_EQ(1u, Scrap().count(format));
        EXPECT_EQ(c.data, std::string(Scrap().at(format).begin(), Scrap().at(format).end()));

        CMemBuffer read;
        // The buffer holds "old" before the read. Getting exactly the data back shows Get replaces
        // the contents instead of appending.
        read.Append("old", 3);
        ASSERT_TRUE(clipboard->Get(c.code, read));
        EXPECT_EQ(c.data, Bytes(read));
        EXPECT_TRUE(clipboard->IsPresent(c.code));
        // Only the flavour just put is reported present.
        EXPECT_EQ(std::vector<uint32_t>{c.code}, clipboard->PresentFlavours());
        EXPECT_FALSE(CLxHeadlessWorld::Get().scrapOpen) << "closed after each use";
    }
}

TEST_F(ClipboardTest, ACodeRegisteredTwiceKeepsItsFirstName) {
    const uint32_t styles = LxFourCC("Lxst");
    const uint32_t format = clipboard->RegisterFlavour(styles, CLxString(u"Style Scrap"));
    EXPECT_NE(0u, format);
    // A repeat registration returns the existing format and keeps the first name. The list of
    // registered flavours does not grow.
    EXPECT_EQ(format, clipboard->RegisterFlavour(styles, CLxString(u"Another Name")));
    EXPECT_EQ(0, clipboard->NameOf(styles).Compare(CLxString(u"Style Scrap")));
    EXPECT_EQ(std::vector<uint32_t>{styles}, clipboard->RegisteredFlavours());
    // A second code under another name is another format.
    const uint32_t ruler = LxFourCC("Lxru");
    EXPECT_NE(format, clipboard->RegisterFlavour(ruler, CLxString(u"Ruler Scrap")));
    EXPECT_EQ((std::vector<uint32_t>{styles, ruler}), clipboard->RegisteredFlavours());
    EXPECT_FALSE(clipboard->IsRegistered(LxFourCC("pSUP")));
    // An unregistered code has format 0 and an empty name.
    EXPECT_EQ(0u, clipboard->FormatOf(LxFourCC("pSUP")));
    EXPECT_TRUE(clipboard->NameOf(LxFourCC("pSUP")).IsEmpty());
}

TEST_F(ClipboardTest, SeveralFlavoursGoInAsOneChangeThatReplacesEverything) {
    const uint32_t soup = LxFourCC("pSUP");
    clipboard->RegisterFlavour(kLxFlavourCodeText, CLxString(u"Text"));
    clipboard->RegisterFlavour(soup, CLxString(u"Object Soup"));
    clipboard->RegisterFlavour(5, CLxString(u"Rich Text Format"));

    // Each item gives a code, a data pointer and a byte count.
    const LxClipboardItem both[] = {{kLxFlavourCodeText, "plain", 5}, {soup, "soupy", 5}};
    ASSERT_TRUE(clipboard->Put(both));
    // Reported in registration order, whatever order they were put in.
    EXPECT_EQ((std::vector<uint32_t>{kLxFlavourCodeText, soup}), clipboard->PresentFlavours());
    CMemBuffer data;
    ASSERT_TRUE(clipboard->Get(soup, data));
    EXPECT_EQ("soupy", Bytes(data));
    // The same buffer is reused, and the second Get replaces the first result.
    ASSERT_TRUE(clipboard->Get(kLxFlavourCodeText, data));
    EXPECT_EQ("plain", Bytes(data));

    // The next change leaves nothing of the last one.
    ASSERT_TRUE(clipboard->Put(5, "{\\rtf1}", 7));
    EXPECT_EQ(std::vector<uint32_t>{5}, clipboard->PresentFlavours());
    EXPECT_FALSE(clipboard->IsPresent(soup));
    // The scrap itself holds only the one format, not just the clipboard's view of it.
    EXPECT_EQ(1u, Scrap().size());
}

TEST_F(ClipboardTest, AbsentAndUnknownFlavoursAreNotFound) {
    const uint32_t soup = LxFourCC("pSUP");
    const uint32_t unknown = LxFourCC("Lxqq");
    clipboard->RegisterFlavour(kLxFlavourCodeUnicodeText, CLxString(u"Unicode Text"));
    clipboard->RegisterFlavour(soup, CLxString(u"Object Soup"));
    ASSERT_TRUE(clipboard->Put(kLxFlavourCodeUnicodeText, "x\0", 2));

    CMemBuffer data;
    data.Append("kept", 4);
    EXPECT_FALSE(clipboard->Get(soup, data)) << "registered but absent";
    EXPECT_FALSE(clipboard->Get(unknown, data)) << "never registered";
    EXPECT_FALSE(clipboard->IsPresent(soup));
    EXPECT_FALSE(clipboard->IsPresent(unknown));

    // A change naming an unregistered code is refused before anything goes.
    const LxClipboardItem items[] = {{soup, "s", 1}, {unknown, "u", 1}};
    EXPECT_FALSE(clipboard->Put(items));
    EXPECT_EQ(std::vector<uint32_t>{kLxFlavourCodeUnicodeText}, clipboard->PresentFlavours());

    // Clear empties both the clipboard's view and the platform scrap.
    ASSERT_TRUE(clipboard->Clear());
    EXPECT_TRUE(clipboard->PresentFlavours().empty());
    EXPECT_TRUE(Scrap().empty());
}

TEST_F(ClipboardTest, AClipboardHeldElsewhereTakesNothing) {
    clipboard->RegisterFlavour(kLxFlavourCodeText, CLxString(u"Text"));
    ASSERT_TRUE(clipboard->Put(kLxFlavourCodeText, "before", 6));
    CLxHeadlessWorld::Get().scrapOpen = true;  // another program has it open
    EXPECT_FALSE(clipboard->Put(kLxFlavourCodeText, "after", 5));
    EXPECT_FALSE(clipboard->Clear());
    CMemBuffer data;
    EXPECT_FALSE(clipboard->Get(kLxFlavourCodeText, data));
    CLxHeadlessWorld::Get().scrapOpen = false;
    // Once the other holder lets go, the old content is still there, so the refused Put changed
    // nothing.
    ASSERT_TRUE(clipboard->Get(kLxFlavourCodeText, data));
    EXPECT_EQ("before", Bytes(data));
}

TEST_F(ClipboardTest, ReadsInsideAnOpenUseJoinIt) {
    clipboard->RegisterFlavour(kLxFlavourCodeText, CLxString(u"Text"));
    ASSERT_TRUE(clipboard->Put(kLxFlavourCodeText, "abc", 3));
    ASSERT_TRUE(clipboard->Open());
    // A nested Open succeeds while the first is still held. Opens and Closes are counted, and only
    // the last Close releases the scrap.
    ASSERT_TRUE(clipboard->Open());
    CMemBuffer data;
    EXPECT_TRUE(clipboard->Get(kLxFlavourCodeText, data));
    clipboard->Close();
    EXPECT_TRUE(CLxHeadlessWorld::Get().scrapOpen) << "still held by the outer use";
    clipboard->Close();
    EXPECT_FALSE(CLxHeadlessWorld::Get().scrapOpen);
    clipboard->Close();  // one Close too many does nothing
    // Opening works again after the extra Close.
    EXPECT_TRUE(clipboard->Open());
    clipboard->Close();
}

// When no clipboard is registered, Initialise makes one, records it, and CLxClipboard::Get returns
// it.
TEST_F(ClipboardTest, TheApplicationMakesTheClipboardUnlessOneIsRegistered) {
    {
        auto app = MakeApplication();
        EXPECT_EQ(nullptr, CLxGlobalVars::Get().Clipboard());
        app->Initialise();
        ASSERT_NE(nullptr, app->OwnClipboard());
        EXPECT_EQ(app->OwnClipboard(), CLxGlobalVars::Get().Clipboard());
        EXPECT_EQ(app->OwnClipboard(), &CLxClipboard::Get());
    }
    // The record went with the application, and with it the clipboard's place.
    EXPECT_EQ(nullptr, CLxGlobalVars::Get().Clipboard());

    CLxGlobalVars::Get().SetClipboard(clipboard.get());
    {
        auto app = MakeApplication();
        app->Initialise();
        // A null OwnClipboard means the application made none because one was already registered.
        EXPECT_EQ(nullptr, app->OwnClipboard());
        EXPECT_EQ(clipboard.get(), CLxGlobalVars::Get().Clipboard());
    }
    // Still whole: the application did not delete what it did not make.
    clipboard->RegisterFlavour(kLxFlavourCodeText, CLxString(u"Text"));
    ASSERT_TRUE(clipboard->Put(kLxFlavourCodeText, "still", 5));
    CMemBuffer data;
    ASSERT_TRUE(clipboard->Get(kLxFlavourCodeText, data));
    EXPECT_EQ("still", Bytes(data));
    // The record is reset because the fixture destroys this clipboard after the test. Later code
    // must not find a pointer to it there.
    CLxGlobalVars::Get().SetClipboard(nullptr);
}

}  // namespace
