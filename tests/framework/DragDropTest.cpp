/** @file DragDropTest.cpp
 ** Drag and drop: the file dropper accepts drops by extension and hands the matching files
 ** over; a drag source carries its formats to the drop target. **/
#include <string>
#include <vector>

#include "CLxCustomControl.h"
#include "CLxDrag.h"
#include "CLxFile.h"
#include "CLxFileDropper.h"
#include "ComponentFixture.h"

namespace {

using DragDropTest = ComponentTest;

// Collects the paths of the files opened through it (type 18).
class FileCollector : public ILxMessageHandler {
public:
    // Keeps a reference to the caller's vector, so that vector has to outlive the handler; each
    // open-file message appends exactly one entry.
    explicit FileCollector(std::vector<std::string>& paths) : m_paths(paths) {}
    bool HandleMessage(int16_t type, CLxMessage* message, CLxMessageHandlerChain&) override {
        // Returning false for every other type lets the chain offer that message to its later
        // handlers.
        if (type != kLxMsgOpenFile) return false;
        auto* file = dynamic_cast<CLxFileMessage*>(message);
        // A message that is not a CLxFileMessage, or that carries no file, is recorded as
        // "(none)", so it still fails the comparison with the expected paths instead of being
        // dropped silently.
        m_paths.push_back(file && file->File() ? file->File()->Path() : "(none)");
        return true;
    }

private:
    std::vector<std::string>& m_paths;
};

TEST_F(DragDropTest, TheFileDropperAcceptsByExtensionAndHandsOverTheMatchingFiles) {
    std::vector<std::string> opened;
    CLxMessageHandlerChain owner;
    // The dropper is built on this chain, so the files it accepts arrive at FileCollector as
    // open-file messages.
    owner.AddHandler(new FileCollector(opened), true);
    auto* target = new CLxCustomControl(5, window);
    window->AddChild(target);
    auto* dropper = new CLxFileDropper(&owner);
    dropper->AddExtension(".oml");
    dropper->AddExtension(".txt");
    target->SetDragHandler(dropper);
    // The test gives up its own reference at once; the target keeps the dropper alive, as the next
    // test shows with two controls.
    dropper->Release();
    EXPECT_TRUE(Headless(*target)->IsDropTarget());
    // Records whatever reaches the window, so the check after the loop can show that no drag
    // message travelled up past the target.
    auto* bubbled = new RecordingHandler;
    window->AddHandler(bubbled, true);

    struct Case {
        const char* name;
        std::vector<std::string> dropped;
        int32_t effect;
        std::vector<std::string> handed;
    };
    // Each case gives the dropped paths, the effect DropFiles must return and the paths handed
    // over, in drop order. Matching ignores case (Book.OML against ".oml"), and non-matching files
    // are skipped without rejecting the drop. Copy comes back whenever at least one file matches;
    // otherwise, including an empty drop, the effect is none.
    const Case cases[] = {
        {"matching files among others",
         {"/books/notes.txt", "/books/cover.png", "/books/Book.OML"},
         kLxDropCopy,
         {"/books/notes.txt", "/books/Book.OML"}},
        {"only one, last", {"/a/b.png", "/a/c.gif", "/a/d.oml"}, kLxDropCopy, {"/a/d.oml"}},
        {"none matching", {"/books/cover.png"}, kLxDropNone, {}},
        {"the extension is not at the end", {"/books/book.oml.bak"}, kLxDropNone, {}},
        {"no dot before the extension", {"/books/bookoml"}, kLxDropNone, {}},
        {"no files", {}, kLxDropNone, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The collector only appends, so the list is emptied before each drop.
        opened.clear();
        EXPECT_EQ(driver.DropFiles(target->Imp(), c.dropped), c.effect);
        EXPECT_EQ(opened, c.handed);
    }
    // The drag messages stayed with the target.
    EXPECT_TRUE(bubbled->types.empty());

    // Without its dropper the component is no drop target any more.
    target->SetDragHandler(nullptr);
    EXPECT_FALSE(target->HasContextMenuOrDragHandler());
    EXPECT_FALSE(Headless(*target)->IsDropTarget());
    opened.clear();
    // Removing the dropper must also stop files from reaching the owner chain.
    EXPECT_EQ(driver.DropFiles(target->Imp(), {"/books/a.oml"}), kLxDropNone);
    EXPECT_TRUE(opened.empty());
}

TEST_F(DragDropTest, TheDragHandlerIsSharedByReference) {
    class Counted : public CLxFileDropper {
    public:
        // Has no owner chain; this dropper only counts its own destruction and is never dropped
        // on.
        Counted(int& deleted) : CLxFileDropper(nullptr), m_deleted(deleted) {}
        ~Counted() override { ++m_deleted; }

    private:
        int& m_deleted;
    };
    int deleted = 0;
    auto* dropper = new Counted(deleted);
    auto* a = new CLxCustomControl(5, window);
    auto* b = new CLxCustomControl(6, window);
    window->AddChild(a);
    window->AddChild(b);
    a->SetDragHandler(dropper);
    b->SetDragHandler(dropper);
    // From here on, the two controls hold the only references.
    dropper->Release();
    // The caller must release the reference DragHandler returns; that release comes after both
    // controls are deleted.
    CLxDragHandler* held = a->DragHandler();
    EXPECT_EQ(held, dropper);
    delete a;
    delete b;
    EXPECT_EQ(deleted, 0);  // the reference DragHandler gave is still held
    held->Release();
    // The last release destroys the dropper exactly once.
    EXPECT_EQ(deleted, 1);
}

// Accepts every drag with copy and keeps the text of format 1 of a drop.
class DataTarget : public ILxMessageHandler {
public:
    // Non-drag messages return false. Each drag message type is recorded in arrival order.
    bool HandleMessage(int16_t type, CLxMessage* message, CLxMessageHandlerChain&) override {
        auto* drag = dynamic_cast<CLxDragMessage*>(message);
        if (drag == nullptr) return false;
        types.push_back(type);
        // Copy is set on enter and over as well as on drop, which is why Start reports copy.
        drag->SetEffect(kLxDropCopy);
        CMemBuffer data;
        // Only the drop reads format 1; if Get fails, dropped stays empty.
        if (type == kLxMsgDrop && drag->Drag()->Get(1, data))
            dropped.assign(reinterpret_cast<const char*>(data.Data()), data.Size());
        return true;
    }
    std::vector<int16_t> types;
    std::string dropped;
};

TEST_F(DragDropTest, ADragSourceCarriesItsFormatsToTheTarget) {
    auto* source = new CLxCustomControl(5, window);
    auto* target = new CLxCustomControl(6, window);
    window->AddChild(source);
    window->AddChild(target);
    auto* handler = new DataTarget;
    target->AddHandler(handler, true);
    target->SetDropTarget(true);

    auto* drag = new CLxDrag;
    EXPECT_TRUE(drag->Put(1, "plain", 5));
    EXPECT_TRUE(drag->Put(2, "\x01\x02", 2));
    EXPECT_TRUE(drag->Has(1));
    EXPECT_FALSE(drag->Has(3));
    source->SetDragHandler(drag);
    // The driver finishes the next drag on the target, so Start runs enter, over and drop before
    // it returns the effect.
    driver.DropNextDragOn(target->Imp());
    EXPECT_EQ(drag->Start(), kLxDropCopy);
    EXPECT_EQ(handler->types, std::vector<int16_t>({kLxMsgDragEnter, kLxMsgDragOver, kLxMsgDrop}));
    EXPECT_EQ(handler->dropped, "plain");
    ASSERT_EQ(driver.DragsStarted().size(), 1u);
    // One flavour for each format put on the drag: 1 and 2.
    EXPECT_EQ(driver.DragsStarted()[0].flavours.size(), 2u);

    // Cancelled by the user.
    EXPECT_EQ(drag->Start(), kLxDropNone);
    // Releases the test's reference once both drags are done.
    drag->Release();
}

}  // namespace
