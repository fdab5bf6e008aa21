/** @file GtkClipboardTest.cpp
 ** The GTK clipboard and drop data under a real X server: flavours round-trip with another
 ** client (xclip), large data crosses in both directions, and a file list becomes paths. **/
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "CLxGtkDragImp.h"
#include "CLxGtkGraphicsContextImp.h"
#include "CLxGtkImageImp.h"
#include "CLxGtkScrapImp.h"

namespace {

// Runs a shell command while GTK's main loop keeps running, so that this program can answer
// the command's requests for its clipboard; returns the command's exit status.
int RunPumping(const std::string& command) {
    // Runs through /bin/sh -c so that the command can use quoting and redirection.
    const gchar* argv[] = {"/bin/sh", "-c", command.c_str(), nullptr};
    GPid pid = 0;
    GError* error = nullptr;
    // G_SPAWN_DO_NOT_REAP_CHILD is needed for g_child_watch_add to receive the exit status.
    if (!g_spawn_async(nullptr, const_cast<gchar**>(argv), nullptr, G_SPAWN_DO_NOT_REAP_CHILD,
                       nullptr, nullptr, &pid, &error)) {
        // On a spawn failure GLib sets error; its message is reported and -1 is returned, the same
        // value as an abnormal exit.
        ADD_FAILURE() << "cannot start: " << command << ": " << error->message;
        g_clear_error(&error);
        return -1;
    }
    // Wait lives on this stack frame; the loop below does not return until the watch has fired, so
    // the pointer given to it stays valid.
    struct Wait {
        bool done = false;
        int status = 0;
    } wait;
    g_child_watch_add(
        pid,
        [](GPid, gint status, gpointer data) {
            static_cast<Wait*>(data)->done = true;
            static_cast<Wait*>(data)->status = status;
        },
        &wait);
    while (!wait.done) g_main_context_iteration(nullptr, TRUE);
    // Releases the process handle once the child has exited.
    g_spawn_close_pid(pid);
    // A normal exit returns its code; a child ended by a signal gives -1.
    return WIFEXITED(wait.status) ? WEXITSTATUS(wait.status) : -1;
}

class GtkClipboardTest : public testing::Test {
protected:
    void SetUp() override {
        // g_mkdtemp fills in the XXXXXX in place, so after the call pattern holds the real folder
        // path.
        char pattern[] = "/tmp/folian-clip-XXXXXX";
        ASSERT_NE(g_mkdtemp(pattern), nullptr);
        m_folder = pattern;
    }

    void TearDown() override {
        // Takes the clipboard back, so that a client still serving it from the test exits.
        m_scrap.Empty();
        m_scrap.Put(kLxScrapText, "x", 1);
        m_scrap.Empty();
        // The path is quoted in single quotes for the shell; it comes from the fixed pattern
        // above, so it contains none.
        RunPumping("rm -rf '" + m_folder + "'");
    }

    std::string File(const char* name) const { return m_folder + "/" + name; }

    // The temporary stream closes at the end of the statement, so the file is complete before
    // another process reads it.
    static void Write(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Another client reads target `target` of the clipboard.
    std::string OtherClientReads(const std::string& target) {
        // The other client's output goes to a file and is read back in binary, so every byte of a
        // target comes back unchanged.
        const std::string out = File("out");
        // This program owns the clipboard and must serve the request, which is why RunPumping
        // keeps GTK's loop running while the other client reads.
        EXPECT_EQ(RunPumping("xclip -selection clipboard -o -t '" + target + "' > '" + out + "'"),
                  0);
        return ReadFile(out);
    }
    // Another client takes the clipboard, offering `bytes` as `target`.
    void OtherClientOffers(const std::string& target, const std::string& bytes) {
        // Nobody owns the clipboard first, so that only the new client can offer the target.
        m_scrap.Put(kLxScrapText, "x", 1);
        // Put and then Empty makes this program the owner and then drops ownership, so no earlier
        // offer is left.
        m_scrap.Empty();
        const std::string in = File("in");
        Write(in, bytes);
        ASSERT_EQ(RunPumping("xclip -selection clipboard -i -t '" + target + "' < '" + in +
                             "' > /dev/null 2>&1"),
                  0);
        // xclip goes on in the background and takes the clipboard a moment later.
        GdkAtom atom = gdk_atom_intern(target.c_str(), FALSE);
        // Polls every 10 ms until GTK sees the new target offered.
        GtkClipboard* clipboard = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
        while (!gtk_clipboard_wait_is_target_available(clipboard, atom)) g_usleep(10000);
    }

    std::string m_folder;
    CLxGtkScrapImp m_scrap;
};

// Copies with an explicit size, so bytes after an embedded NUL are kept.
std::string Text(const CMemBuffer& buffer) {
    return std::string(reinterpret_cast<const char*>(buffer.Data()), buffer.Size());
}

TEST_F(GtkClipboardTest, FlavoursPutHereAreReadByAnotherClient) {
    // The custom name registered here is offered to other clients under the MIME target read
    // below.
    const uint32_t rtf = m_scrap.RegisterFormat(CLxString(u"Rich Text Format"));
    const uint32_t styles = m_scrap.RegisterFormat(CLxString(u"Lxst"));
    ASSERT_TRUE(m_scrap.Open());
    // A second Open fails while the first is still open.
    EXPECT_FALSE(m_scrap.Open()) << "held until closed";
    m_scrap.Empty();
    const std::u16string unicode = u"caf\u00e9 \u2661 \U0001D11E\nnext";
    // The size is in bytes: two per UTF-16 code unit.
    ASSERT_TRUE(m_scrap.Put(kLxScrapUnicodeText, unicode.data(),
                            static_cast<uint32_t>(unicode.size() * 2)));
    // 15 is the length of the RTF literal without its terminating NUL.
    ASSERT_TRUE(m_scrap.Put(rtf, "{\\rtf1 caf\\'e9}", 15));
    std::string binary;
    // All 256 byte values, so any conversion of the custom flavour would show.
    for (int i = 0; i < 256; ++i) binary += static_cast<char>(i);
    ASSERT_TRUE(m_scrap.Put(styles, binary.data(), static_cast<uint32_t>(binary.size())));
    m_scrap.Close();
    // Once closed, the offer is on the clipboard and this program owns it.
    EXPECT_TRUE(CLxGtkScrapImp::OwnsClipboard());

    const std::string utf8 = "caf\xC3\xA9 \xE2\x99\xA1 \xF0\x9D\x84\x9E\nnext";
    // The UTF-16 offer is read by the other client as UTF-8.
    EXPECT_EQ(OtherClientReads("UTF8_STRING"), utf8);
    // GTK writes MIME text/plain in its canonical form, lines ended by CR LF.
    EXPECT_EQ(OtherClientReads("text/plain;charset=utf-8"),
              "caf\xC3\xA9 \xE2\x99\xA1 \xF0\x9D\x84\x9E\r\nnext");
    EXPECT_EQ(OtherClientReads("text/rtf"), "{\\rtf1 caf\\'e9}");
    EXPECT_EQ(OtherClientReads("application/x-folian-lxst"), binary);
    const std::string targets = OtherClientReads("TARGETS");
    for (const char* target :
         {"text/plain;charset=utf-8", "text/rtf", "application/x-folian-lxst"}) {
        EXPECT_NE(targets.find(target), std::string::npos) << target << " in " << targets;
    }

    // This program reads its own offer, in either text flavour.
    CMemBuffer data;
    ASSERT_TRUE(m_scrap.Get(kLxScrapText, data));
    EXPECT_EQ(Text(data), "caf\xE9 \x8F --\nnext")
        << "the suit is a device character, the clef's two code units are not";
    // Emptying gives up the clipboard, so this program no longer owns it.
    m_scrap.Empty();
    EXPECT_FALSE(CLxGtkScrapImp::OwnsClipboard());
    EXPECT_FALSE(m_scrap.IsAvailable(kLxScrapUnicodeText)) << "emptied: nobody offers text";
    // With nothing offered, Get fails for a flavour that was put earlier.
    EXPECT_FALSE(m_scrap.Get(rtf, data));
}

TEST_F(GtkClipboardTest, FlavoursOfAnotherClientAreReadHere) {
    const uint32_t styles = m_scrap.RegisterFormat(CLxString(u"Lxst"));
    OtherClientOffers("UTF8_STRING", "na\xC3\xAFve \xE2\x99\xA1 \xE4\xB8\x80");
    // A UTF8_STRING offer alone makes both text flavours available, but not the custom one.
    EXPECT_TRUE(m_scrap.IsAvailable(kLxScrapUnicodeText));
    EXPECT_TRUE(m_scrap.IsAvailable(kLxScrapText));
    EXPECT_FALSE(m_scrap.IsAvailable(styles));
    CMemBuffer data;
    ASSERT_TRUE(m_scrap.Get(kLxScrapUnicodeText, data));
    const std::u16string expected = u"na\u00efve \u2661 \u4e00";
    // The UTF-16 result holds two bytes per code unit of the expected string.
    ASSERT_EQ(data.Size(), expected.size() * 2);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(data.Data()), expected.size()),
              expected);
    ASSERT_TRUE(m_scrap.Get(kLxScrapText, data));
    EXPECT_EQ(Text(data), "na\xEFve \x8F -");
    // No image target is offered, so no image is returned.
    EXPECT_EQ(m_scrap.GetImage(), nullptr);

    // The length 11 is given explicitly because the literal starts with an embedded NUL.
    std::string binary("\0\1\2private\xFF", 11);
    OtherClientOffers("application/x-folian-lxst", binary);
    EXPECT_TRUE(m_scrap.IsAvailable(styles));
    ASSERT_TRUE(m_scrap.Get(styles, data));
    EXPECT_EQ(Text(data), binary);
}

// Cairo write callback: appends each chunk to the string passed as the closure and always reports
// success.
cairo_status_t AppendPng(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

TEST_F(GtkClipboardTest, PicturesCrossAsImageTargets) {
    // A 3 by 2 surface; the fill at (1, 0) with size 2 by 1 covers columns 1 and 2 of row 0, so in
    // the row-major expected list only entries 1 and 2 differ from the rest.
    CLxGtkGraphicsContextImp drawn({3, 2});
    drawn.SetPenColour(CLxColor(10, 200, 30));
    drawn.FillRect({1, 0, 2, 1});
    std::string png;
    ASSERT_EQ(cairo_surface_write_to_png_stream(drawn.ImageSurface(), AppendPng, &png),
              CAIRO_STATUS_SUCCESS);
    const std::vector<LxPixel> expected = {0xFFFFFFFF, 0xFF0AC81E, 0xFF0AC81E,
                                           0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};

    m_scrap.Empty();
    // The PNG bytes are put as the image flavour, which other clients see as both PNG and BMP
    // targets.
    ASSERT_TRUE(m_scrap.Put(kLxScrapImage, png.data(), static_cast<uint32_t>(png.size())));
    const std::string targets = OtherClientReads("TARGETS");
    for (const char* target : {"image/png", "image/bmp"}) {
        EXPECT_NE(targets.find(target), std::string::npos) << target << " in " << targets;
    }
    for (const char* target : {"image/png", "image/bmp"}) {
        SCOPED_TRACE(target);
        const std::string read = OtherClientReads(target);
        CLxGtkImageImp image;
        // Each target is decoded back, and the same six pixels are expected whichever format was
        // used.
        ASSERT_TRUE(image.Load(reinterpret_cast<const uint8_t*>(read.data()), read.size()));
        ASSERT_EQ(image.Size(), (LxSize{3, 2}));
        EXPECT_EQ(std::vector<LxPixel>(image.Pixels(), image.Pixels() + 6), expected);
    }

    // The other direction: another client offers PNG, and GetImage decodes it here.
    OtherClientOffers("image/png", png);
    EXPECT_TRUE(m_scrap.IsAvailable(kLxScrapImage));
    std::unique_ptr<ILxImageImp> image = m_scrap.GetImage();
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->Size(), (LxSize{3, 2}));
    EXPECT_EQ(std::vector<LxPixel>(image->Pixels(), image->Pixels() + 6), expected);

    OtherClientOffers("UTF8_STRING", "no picture");
    // Once text replaces the picture, no image is available.
    EXPECT_FALSE(m_scrap.IsAvailable(kLxScrapImage));
}

TEST_F(GtkClipboardTest, FiftyMegabytesCrossInBothDirections) {
    // 50 << 20 is 52,428,800 bytes of a repeating alphabet; the last byte becomes '!', so a
    // cut-off transfer shows at the end.
    std::string big(50u << 20, '\0');
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>('a' + i % 26);
    big[big.size() - 1] = '!';

    OtherClientOffers("UTF8_STRING", big);
    CMemBuffer data;
    ASSERT_TRUE(m_scrap.Get(kLxScrapText, data));
    ASSERT_EQ(data.Size(), big.size());
    // EXPECT_TRUE on == keeps a failure from printing both 50 MB strings.
    EXPECT_TRUE(Text(data) == big) << "the text arrives whole";

    m_scrap.Empty();
    ASSERT_TRUE(m_scrap.Put(kLxScrapText, big.data(), static_cast<uint32_t>(big.size())));
    const std::string read = OtherClientReads("UTF8_STRING");
    ASSERT_EQ(read.size(), big.size());
    EXPECT_TRUE(read == big) << "the other client gets it whole";
}

TEST_F(GtkClipboardTest, AFileListBecomesPaths) {
    // A comment line and a non-file URI are mixed in; 10,000 paths coming back shows that both are
    // skipped, and each %20 becomes a space.
    std::string uris = "# dropped from a file manager\r\n";
    for (int i = 0; i < 10000; ++i) uris += "file:///books/b%20" + std::to_string(i) + ".oml\r\n";
    uris += "https://example.org/not-a-file\r\n";
    OtherClientOffers("text/uri-list", uris);
    GtkSelectionData* selection = gtk_clipboard_wait_for_contents(
        gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), gdk_atom_intern_static_string("text/uri-list"));
    ASSERT_NE(selection, nullptr);
    CLxGtkDragImp drop;
    EXPECT_TRUE(drop.TakeSelection(selection));
    gtk_selection_data_free(selection);
    ASSERT_EQ(drop.FileCount(), 10000);
    EXPECT_EQ(drop.FilePath(0), "/books/b 0.oml");
    EXPECT_EQ(drop.FilePath(9999), "/books/b 9999.oml");
    // An index out of range on either side gives an empty path.
    EXPECT_EQ(drop.FilePath(10000), "");
    EXPECT_EQ(drop.FilePath(-1), "");

    // Dropped text arrives in both text flavours.
    OtherClientOffers("UTF8_STRING", "dropped \xE2\x99\xA0");
    selection = gtk_clipboard_wait_for_contents(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD),
                                                gdk_atom_intern_static_string("UTF8_STRING"));
    ASSERT_NE(selection, nullptr);
    CLxGtkDragImp text;
    EXPECT_TRUE(text.TakeSelection(selection));
    gtk_selection_data_free(selection);
    CMemBuffer data;
    ASSERT_TRUE(text.Get(kLxScrapText, data));
    EXPECT_EQ(Text(data), "dropped \x90");
    EXPECT_TRUE(text.IsAvailable(kLxScrapUnicodeText));
    // A text drop carries no files.
    EXPECT_EQ(text.FileCount(), 0);
}

TEST_F(GtkClipboardTest, DragEffectsMapToGtkActions) {
    // COPY together with LINK maps to copy alone.
    EXPECT_EQ(
        CLxGtkDragImp::EffectsOf(static_cast<GdkDragAction>(GDK_ACTION_COPY | GDK_ACTION_LINK)),
        kLxDropCopy);
    EXPECT_EQ(
        CLxGtkDragImp::EffectsOf(static_cast<GdkDragAction>(GDK_ACTION_COPY | GDK_ACTION_MOVE)),
        kLxDropCopy | kLxDropMove);
    EXPECT_EQ(CLxGtkDragImp::ActionsOf(kLxDropMove), GDK_ACTION_MOVE);
    EXPECT_EQ(CLxGtkDragImp::ActionsOf(kLxDropNone), 0);
    // The caller owns the returned list and unrefs it below.
    GtkTargetList* targets = CLxGtkDragImp::DropTargets();
    guint info = 0;
    EXPECT_TRUE(
        gtk_target_list_find(targets, gdk_atom_intern_static_string("text/uri-list"), &info));
    EXPECT_TRUE(gtk_target_list_find(targets, gdk_atom_intern_static_string("UTF8_STRING"), &info));
    // The info stored for UTF8_STRING is the Unicode text flavour, so a drop's target info names
    // its scrap flavour.
    EXPECT_EQ(info, kLxScrapUnicodeText);
    gtk_target_list_unref(targets);
}

}  // namespace
