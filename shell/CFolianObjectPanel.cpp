/** @file CFolianObjectPanel.cpp
 ** The object panels: their fields, loading, checks and the writing of objects. **/
#include "CFolianObjectPanel.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "CFolianHandlers.h"
#include "CFolianRichText.h"
#include "CFolianTranslators.h"
#include "CLxApplication.h"
#include "CLxBorderLayout.h"
#include "CLxButton.h"
#include "CLxCheckbox.h"
#include "CLxCommand.h"
#include "CLxCommandHandler.h"
#include "CLxGlobalVars.h"
#include "CLxGridLayout.h"
#include "CLxImage.h"
#include "CLxImagePanel.h"
#include "CLxLabel.h"
#include "CLxListbox.h"
#include "CLxMemStream.h"
#include "CLxMessage.h"
#include "CLxObjectList.h"
#include "CLxPanel.h"
#include "CLxProgressbar.h"
#include "CLxTextField.h"
#include "CLxWindow.h"
#include "FolianObjectKinds.h"
#include "FolianObjectList.h"
#include "FolianPanelLayout.h"
#include "ILxFileDialogImp.h"
#include "ILxImageImp.h"
#include "ILxMessageHandler.h"
#include "LxLayoutConstraints.h"
#include "LxLayoutGeometry.h"
#include "LxMessageTypes.h"
#include "LxTypedObject.h"
#include "LxUtf8.h"

namespace {

// Passes the commands of a panel's controls to the panel while the focus is inside it.
class PanelCommandHandler : public ILxMessageHandler {
public:
    // Holds the panel by reference, so the handler must not outlive the panel it was made for.
    explicit PanelCommandHandler(CFolianObjectPanel& panel) : m_panel(panel) {}
    // Passes every message to the panel without consulting the chain. The answer is true only when
    // one of the panel's commands took the message.
    bool HandleMessage(int16_t type, CLxMessage* message, CLxMessageHandlerChain&) override {
        return m_panel.PanelMessage(type, message);
    }

private:
    CFolianObjectPanel& m_panel;
};

// Values in OML are taken up to the next double quote and may not break a line; the markup
// reader keeps at most 80 bytes of them.
constexpr uint32_t kMaxNameLength = 80;

// Turns the fixed narrow texts of this file (labels, titles, problems) into CLxString.
CLxString Narrow(const char* text) { return CLxString::FromNarrow(text); }

// Only space, carriage return, line feed and tab count as blank. Empty text is blank too: "" and "
// \t" give true, while " a" gives false.
bool IsBlank(const CLxString& text) {
    for (uint32_t i = 0; i < text.Length(); ++i) {
        const char16_t c = text.At(i);
        if (c != u' ' && c != u'\r' && c != u'\n' && c != u'\t') return false;
    }
    return true;
}

// Backs the OML rule above that a value ends at the next double quote and stays on one line. For
// example, `say "hi"` and a name with an Enter in it both give true.
bool HasLineBreakOrQuote(const CLxString& text) {
    for (uint32_t i = 0; i < text.Length(); ++i) {
        const char16_t c = text.At(i);
        if (c == u'"' || c == u'\r' || c == u'\n') return true;
    }
    return false;
}

// The buffer is cleared before the stream opens, so it never keeps older bytes. When Open fails,
// the object is not written and that status is returned.
LxStatus WriteTyped(const CLxType& value, CMemBuffer& data) {
    data.Clear();
    CLxMemStream stream(data, LxStreamMode::Writing);
    LxStatus status = stream.Open();
    if (status == kLxOk) status = LxWriteTypedObject(&value, &stream);
    return status;
}

// dynamic_cast gives null when the record's handler is not of the asked class, so callers check
// the pointer before use.
template <class Handler>
const Handler* HandlerOf(const LxObjectRecord& object) {
    return dynamic_cast<const Handler*>(object.handler);
}

// The object whose U+FFFC is at `position`, or null.
const LxObjectRecord* ObjectAt(const CFolianRichText& document, int32_t position) {
    // Starts as null, so the result stays null unless GetObjectAt fills it in.
    LxObjectRecord* object = nullptr;
    document.GetObjectAt(position, &object);
    return object;
}

}  // namespace

// --- The base panel. ---

CFolianObjectPanel::CFolianObjectPanel(uint32_t kind, const char* insertTitle, const char* label,
                                       CLxContainer* parent)
    : CLxPanel(0, parent), m_kind(kind), m_insertTitle(Narrow(insertTitle)) {
    // The label sits across the top and the body fills the rest. Subclasses put their controls
    // into the body through Body() and BodyLayout() after this constructor has run.
    SetLayout(std::make_unique<CLxBorderLayout>());
    m_label = new CLxLabel(0, this, Narrow(label));
    AddChild(m_label, LxSlotConstraint(kLxBorderNorth));
    m_body = new CLxPanel(0, this);
    // Keeps the body's column layout at hand so subclasses can change its stretch after adding
    // fields.
    m_bodyLayout = &FolianColumnLayout(*m_body);
    AddChild(m_body, LxSlotConstraint(kLxBorderCentre));
    // Without this handler, clicks on buttons and sliders inside the panel would never reach
    // PanelCommand.
    AddHandler(new PanelCommandHandler(*this), true);
}

// The base panel has no controls that send commands, so it takes none. The slider and file-button
// panels override this.
bool CFolianObjectPanel::PanelCommand(int16_t, CLxCommand&) { return false; }

// LxCommandOf gives null for messages that are not commands. Those are answered false, so they go
// on unhandled.
bool CFolianObjectPanel::PanelMessage(int16_t type, CLxMessage* message) {
    CLxCommand* command = LxCommandOf(type, message);
    return command && PanelCommand(type, *command);
}

CFolianObjectPanel::~CFolianObjectPanel() = default;

// The base panel shows no fields, so there is nothing to load.
void CFolianObjectPanel::LoadObject(CFolianRichText&, const LxObjectRecord&) {}

void CFolianObjectPanel::LoadDefaults(CFolianRichText&) {}

// The base panel accepts any state, and MakeData below leaves the buffer empty. InsertObject then
// gets null data for objects without a payload.
bool CFolianObjectPanel::CheckFields(CLxString&) const { return true; }

LxStatus CFolianObjectPanel::MakeData(CMemBuffer& data) const {
    data.Clear();
    return kLxOk;
}

// Refuses with kFieldsRefused when the record is of another kind or the fields fail. The problem
// text from CheckFields is dropped here.
LxStatus CFolianObjectPanel::WriteObject(CFolianRichText& document, const LxObjectRecord& object) {
    CLxString problem;
    if (object.kind != m_kind || !CheckFields(problem)) return kFieldsRefused;
    CMemBuffer data;
    LxStatus status = MakeData(data);
    if (status != kLxOk) return status;
    // The new object takes the old one's place in one edit, so one Undo brings the old back.
    const int32_t position = object.position;
    // Selects just the old object's one character so that InsertObject replaces it. For an object
    // at 12, the selection is 12..13.
    document.SetSelection(position, position + 1);
    // An empty buffer is passed as null, so kinds without data are inserted bare.
    status = document.InsertObject(m_kind, data.Size() ? &data : nullptr);
    if (status != kLxOk) return status;
    // The new object sits at the old position, so this selects it again after the insert.
    document.SetSelection(position, position + 1);
    // The record is looked up anew at the position instead of reusing `object`, which described
    // the character that was replaced.
    if (const LxObjectRecord* written = ObjectAt(document, position)) Written(document, *written);
    return kLxOk;
}

// Inserts at the document's current selection without a kind check. Only CheckFields can refuse.
LxStatus CFolianObjectPanel::InsertNewObject(CFolianRichText& document) {
    CLxString problem;
    if (!CheckFields(problem)) return kFieldsRefused;
    CMemBuffer data;
    LxStatus status = MakeData(data);
    if (status != kLxOk) return status;
    status = document.InsertObject(m_kind, data.Size() ? &data : nullptr);
    if (status != kLxOk) return status;
    // The new object is looked for at start - 1, which relies on the selection ending just past
    // the inserted character. With the caret at 5, the object lands at 5 and the caret at 6.
    int32_t start = 0, end = 0;
    document.GetSelection(&start, &end);
    if (const LxObjectRecord* inserted = ObjectAt(document, start - 1))
        Written(document, *inserted);
    return kLxOk;
}

// Hook run after an object of this panel's kind was written or inserted. The base does nothing.
void CFolianObjectPanel::Written(CFolianRichText&, const LxObjectRecord&) {}

// For objects of other kinds this returns false and leaves `line` untouched.
bool CFolianObjectPanel::DescribeObject(const CFolianRichText& document,
                                        const LxObjectRecord& object, CLxString& line) const {
    if (object.kind != m_kind) return false;
    line = FolianDescribeObject(document, object);
    return true;
}

// Maps an object kind to its editing panel. Book plates and "nothing selected" get a blank panel
// with their own message, and every other unlisted kind gets the cannot-edit one.
CFolianObjectPanel* CFolianObjectPanel::Create(uint32_t kind, CLxContainer* parent) {
    switch (kind) {
        case kFolianAnchor:
            return new CFolianAnchorPanel(parent);
        case kFolianLink:
            return new CFolianLinkPanel(parent);
        case kFolianHeading:
            return new CFolianHeadingPanel(parent);
        case kFolianComment:
            return new CFolianCommentPanel(parent);
        case kFolianImage:
            return new CFolianImagePanel(parent);
        case kFolianRule:
            return new CFolianRulePanel(parent);
        case kFolianTab:
            return new CFolianTabPanel(parent);
        case kFolianSidebar:
            return new CFolianSidebarPanel(parent);
        case kFolianBookPlate:
            return new CFolianBlankPanel(parent, kFolianBookPlateNoProperties);
        case kFolianNoKind:
            return new CFolianBlankPanel(parent, kFolianNothingSelected);
        default:
            return new CFolianBlankPanel(parent, kFolianCannotEdit);
    }
}

// --- Blank. ---

CFolianBlankPanel::CFolianBlankPanel(CLxContainer* parent, const char* message)
    : CFolianObjectPanel(kFolianNoKind, "", message, parent) {}

// The message lives in the base panel's label, so Message reads back whatever was last set here.
void CFolianBlankPanel::SetMessage(const char* message) { Label()->SetText(Narrow(message)); }

CLxString CFolianBlankPanel::Message() const { return Label()->Text(); }

// A blank panel refuses every write and insert, and its message becomes the problem text.
bool CFolianBlankPanel::CheckFields(CLxString& problem) const {
    problem = Message();
    return false;
}

// The blank panel's own kind is kFolianNoKind, so the base check would never match. Book plates
// are described here instead, whatever message the panel shows.
bool CFolianBlankPanel::DescribeObject(const CFolianRichText& document,
                                       const LxObjectRecord& object, CLxString& line) const {
    if (object.kind != kFolianBookPlate) return false;
    line = FolianDescribeObject(document, object);
    return true;
}

// --- Anchor. ---

CFolianAnchorPanel::CFolianAnchorPanel(CLxContainer* parent)
    : CFolianObjectPanel(kFolianAnchor, "Insert Anchor", "Anchor Name:", parent) {
    // One text field holds the anchor's name.
    m_name = new CLxTextField(0, Body());
    FolianAddToColumn(*Body(), m_name);
}

// Keeps the document for the duplicate check in CheckFields. Missing data loads as an empty name.
// The loaded name's hash is kept so that the anchor may keep its own name.
void CFolianAnchorPanel::LoadObject(CFolianRichText& document, const LxObjectRecord& object) {
    m_document = &document;
    CLxString name;
    if (object.data) FolianReadStringData(*object.data, name);
    m_name->SetText(name);
    m_loadedHash = FolianNameHash(name);
    m_loaded = true;
}

// With m_loaded false, any name already in the table counts as taken, even one equal to the last
// loaded anchor.
void CFolianAnchorPanel::LoadDefaults(CFolianRichText& document) {
    m_name->SetText(CLxString());
    m_loaded = false;
    m_document = &document;
}

// Checks run in order: blank, length, quotes or line breaks, then duplicates. The first failure
// sets the problem. An 81-unit name is refused for its length before the quote check runs.
bool CFolianAnchorPanel::CheckFields(CLxString& problem) const {
    const CLxString name = m_name->Text();
    if (IsBlank(name)) {
        problem = Narrow("Enter a name for the anchor.");
        return false;
    }
    if (name.Length() > kMaxNameLength) {
        problem = Narrow("Anchor names are at most 80 characters long.");
        return false;
    }
    if (HasLineBreakOrQuote(name)) {
        problem = Narrow("Anchor names cannot hold double quotes or line breaks.");
        return false;
    }
    // Names are compared by hash. When the field still hashes like the loaded name, the table
    // lookup is skipped: an anchor loaded as "intro" may be written back as "intro" even though
    // the table holds it. Without a document, no duplicate check is done.
    const uint32_t hash = FolianNameHash(name);
    const bool same = m_loaded && hash == m_loadedHash;
    if (!same && m_document && m_document->Anchors().Find(hash)) {
        problem = Narrow("The document already has an anchor of that name.");
        return false;
    }
    return true;
}

// The name is stored exactly as typed, with surrounding spaces kept.
LxStatus CFolianAnchorPanel::MakeData(CMemBuffer& data) const {
    return FolianMakeStringData(m_name->Text(), data);
}

bool CFolianAnchorPanel::DescribeObject(const CFolianRichText& document,
                                        const LxObjectRecord& object, CLxString& line) const {
    return CFolianObjectPanel::DescribeObject(document, object, line);
}

// --- Link. ---

CFolianLinkPanel::CFolianLinkPanel(CLxContainer* parent)
    : CFolianObjectPanel(kFolianLink, "Insert Link", "Choose an anchor to link to", parent) {
    // The popup lists the document's anchors, and its selection is the link target.
    m_anchors = new CLxPopup(0, Body());
    FolianAddToColumn(*Body(), m_anchors);
}

// Collects the names in the anchor table and adds `extra` when no anchor has that name, so a link
// to a missing anchor still shows its target. Names are sorted without regard to case, and the
// first is selected, or -1 when the list is empty. For example, "beta", "Alpha" and a missing
// "gamma" give Alpha, beta, gamma.
void CFolianLinkPanel::FillAnchors(CFolianRichText& document, const CLxString* extra) {
    std::vector<CLxString> names;
    document.Anchors().ForEach(
        [&names](const CFolianObjectTable::Entry& entry) { names.push_back(entry.name); });
    if (extra && !document.Anchors().Find(FolianNameHash(*extra))) names.push_back(*extra);
    std::sort(names.begin(), names.end(),
              [](const CLxString& a, const CLxString& b) { return a.CompareNoCase(b) < 0; });
    m_anchors->RemoveAllItems();
    for (const CLxString& name : names) m_anchors->AddItem(name);
    m_anchors->SetSelection(names.empty() ? -1 : 0);
}

// The match is case-sensitive and the first one wins. The result is SetSelection's answer, or
// false when no item matches.
bool CFolianLinkPanel::ChooseAnchor(const CLxString& name) {
    for (int32_t i = 0; i < m_anchors->ItemCount(); ++i) {
        if (m_anchors->Item(i).Compare(name) == 0) return m_anchors->SetSelection(i);
    }
    return false;
}

// Strips one leading '#' from the stored target, so "#intro" selects "intro". When nothing could
// be read, FillAnchors gets no extra name and its first anchor stays selected.
void CFolianLinkPanel::LoadObject(CFolianRichText& document, const LxObjectRecord& object) {
    CLxString target;
    const bool read = object.data && FolianReadStringData(*object.data, target) == kLxOk;
    const CLxString name =
        target.At(0) == u'#' ? CLxString(target.Text() + 1, target.Length() - 1) : target;
    FillAnchors(document, read ? &name : nullptr);
    if (read) ChooseAnchor(name);
}

void CFolianLinkPanel::LoadDefaults(CFolianRichText& document) { FillAnchors(document, nullptr); }

// The selection is -1 only when the popup is empty or nothing is chosen.
bool CFolianLinkPanel::CheckFields(CLxString& problem) const {
    if (m_anchors->Selection() < 0) {
        problem = Narrow("Choose an anchor to link to");
        return false;
    }
    return true;
}

// Relies on CheckFields having passed, since it reads the selected item. The target gets a '#'
// again: "intro" is stored as "#intro".
LxStatus CFolianLinkPanel::MakeData(CMemBuffer& data) const {
    CLxString target(u"#");
    target.Append(m_anchors->Item(m_anchors->Selection()));
    return FolianMakeStringData(target, data);
}

bool CFolianLinkPanel::DescribeObject(const CFolianRichText& document, const LxObjectRecord& object,
                                      CLxString& line) const {
    return CFolianObjectPanel::DescribeObject(document, object, line);
}

// --- Heading. ---

CFolianHeadingPanel::CFolianHeadingPanel(CLxContainer* parent)
    : CFolianObjectPanel(kFolianHeading, "Insert Heading", "Heading Depth:", parent) {
    // One radio button per depth, with index 0 for the chapter heading and 1 to 4 for headings 1
    // to 4.
    static const char* const kDepthNames[] = {"Chapter Heading", "Heading 1", "Heading 2",
                                              "Heading 3", "Heading 4"};
    for (int32_t depth = 0; depth < 5; ++depth) {
        m_depth[depth] = new CLxRadiobutton(0, Body(), Narrow(kDepthNames[depth]));
        FolianAddToColumn(*Body(), m_depth[depth]);
    }
    SetDepth(0);
}

// Gives the first checked depth, or 0 when none is checked.
int32_t CFolianHeadingPanel::Depth() const {
    for (int32_t depth = 0; depth < 5; ++depth)
        if (m_depth[depth]->IsChecked()) return depth;
    return 0;
}

// Clamps into 0..4 and leaves exactly one button checked. A level of 7 shows as Heading 4, and -1
// as Chapter Heading.
void CFolianHeadingPanel::SetDepth(int32_t depth) {
    depth = std::clamp(depth, 0, 4);
    for (int32_t d = 0; d < 5; ++d) m_depth[d]->SetChecked(d == depth);
}

// Empty or missing data leaves the heading at its defaults. The title is kept though the panel
// does not show it, so writing back keeps it.
void CFolianHeadingPanel::LoadObject(CFolianRichText&, const LxObjectRecord& object) {
    FolianHeadingValue heading;
    if (object.data && object.data->Size() > 0) FolianReadHeadingData(*object.data, heading);
    SetDepth(heading.level);
    m_hasTitle = heading.hasTitle;
    m_title = heading.title;
}

void CFolianHeadingPanel::LoadDefaults(CFolianRichText&) {
    SetDepth(0);
    m_hasTitle = false;
    m_title.Clear();
}

// Joins the depth chosen on screen with the title kept from LoadObject, so editing the depth never
// drops the title.
LxStatus CFolianHeadingPanel::MakeData(CMemBuffer& data) const {
    FolianHeadingValue heading;
    heading.level = Depth();
    heading.hasTitle = m_hasTitle;
    heading.title = m_title;
    return FolianMakeHeadingData(heading, data);
}

bool CFolianHeadingPanel::DescribeObject(const CFolianRichText& document,
                                         const LxObjectRecord& object, CLxString& line) const {
    return CFolianObjectPanel::DescribeObject(document, object, line);
}

// --- Comment. ---

CFolianCommentPanel::CFolianCommentPanel(CLxContainer* parent)
    : CFolianObjectPanel(kFolianComment, "Insert Comment", "Comment:", parent) {
    // The comment text is a multi-line field with a 200 by 90 preferred size.
    m_text = new CLxMultilineTextField(0, Body());
    m_text->SetPreferredSize({200, 90});
    FolianAddToColumn(*Body(), m_text);
    BodyLayout().SetStretch(0, 0);
}

// Missing data loads as empty text, which CheckFields then refuses.
void CFolianCommentPanel::LoadObject(CFolianRichText&, const LxObjectRecord& object) {
    CLxString text;
    if (object.data) FolianReadStringData(*object.data, text);
    m_text->SetText(text);
}

void CFolianCommentPanel::LoadDefaults(CFolianRichText&) { m_text->SetText(CLxString()); }

bool CFolianCommentPanel::CheckFields(CLxString& problem) const {
    // The markup reader drops a comment of nothing but spaces and line ends.
    if (IsBlank(m_text->Text())) {
        problem = Narrow("Enter the text of the comment.");
        return false;
    }
    return true;
}

// The text is stored as typed, line ends included.
LxStatus CFolianCommentPanel::MakeData(CMemBuffer& data) const {
    return FolianMakeStringData(m_text->Text(), data);
}

bool CFolianCommentPanel::DescribeObject(const CFolianRichText& document,
                                         const LxObjectRecord& object, CLxString& line) const {
    return CFolianObjectPanel::DescribeObject(document, object, line);
}

// --- Image. ---

CFolianImagePanel::CFolianImagePanel(CLxContainer* parent)
    : CFolianObjectPanel(kFolianImage, "Insert Image", "Image:", parent) {
    // From top to bottom: name label, size label, preview, file button and thumbnail note. The
    // button's clicks reach PanelCommand by kChooseFileId.
    m_name = new CLxLabel(0, Body(), Narrow("Name:"));
    FolianAddToColumn(*Body(), m_name);
    m_size = new CLxLabel(0, Body(), Narrow("Size:"));
    FolianAddToColumn(*Body(), m_size);
    m_preview = new CLxImagePanel(0, Body());
    m_preview->SetPreferredSize({160, 100});
    FolianAddToColumn(*Body(), m_preview);
    auto* choose = new CLxButton(kChooseFileId, Body(), Narrow("Choose File..."));
    FolianAddToColumn(*Body(), choose);
    m_note = new CLxLabel(0, Body(), Narrow(kThumbnailNote));
    FolianAddToColumn(*Body(), m_note);
    // Shows the empty state (no name, no size, placeholder) until an object or file is loaded.
    ShowEntry();
}

// Whole units, rounded down. 500 bytes gives "500 Bytes", 1500 gives "1 kB" and 1,500,000 gives "1
// MB".
CLxString CFolianImagePanel::FormatSize(int32_t width, int32_t height, uint64_t bytes) {
    CLxString text;
    if (bytes < 1024)
        text.Format(u"%dx%d pixels, %d Bytes", width, height, static_cast<int>(bytes));
    else if (bytes < 1048576)
        text.Format(u"%dx%d pixels, %d kB", width, height, static_cast<int>(bytes / 1024));
    else
        text.Format(u"%dx%d pixels, %d MB", width, height, static_cast<int>(bytes / 1048576));
    return text;
}

// Either side at or over its thumbnail limit is enough. A picture that is only too wide still gets
// the note.
bool CFolianImagePanel::NeedsThumbnailNote(int32_t width, int32_t height) {
    return width >= kThumbnailWidth || height >= kThumbnailHeight;
}

CLxString CFolianImagePanel::NameText() const { return m_name->Text(); }

CLxString CFolianImagePanel::SizeText() const { return m_size->Text(); }

// Reports what ShowEntry last decided for the note.
bool CFolianImagePanel::ShowsThumbnailNote() const { return m_noteShown; }

// Rebuilds the labels, preview and note from m_entry. The name shows only when the entry has one.
// Size and preview need a decoded picture, and the size counts the PNG bytes. The placeholder
// shows whenever the preview could not be made.
void CFolianImagePanel::ShowEntry() {
    CLxString name = Narrow("Name: ");
    CLxString size = Narrow("Size: ");
    const CLxImage* picture = m_entry ? m_entry->Image().get() : nullptr;
    if (m_entry && m_entry->HasName()) name.Append(m_entry->Name());
    std::shared_ptr<ILxImageImp> preview;
    if (picture) {
        size.Append(FormatSize(static_cast<int32_t>(picture->Width()),
                               static_cast<int32_t>(picture->Height()), m_entry->Png().size()));
        std::unique_ptr<ILxImageImp> imp = ILxImageImp::Create();
        if (imp && imp->Load(m_entry->Png().data(), m_entry->Png().size()))
            preview = std::move(imp);
    }
    m_name->SetText(name);
    m_size->SetText(size);
    m_preview->SetImage(preview);
    m_preview->SetPlaceholder(!preview);
    m_noteShown = picture && NeedsThumbnailNote(static_cast<int32_t>(picture->Width()),
                                                static_cast<int32_t>(picture->Height()));
    m_note->Show(m_noteShown);
}

// Clears any earlier file problem and entry first. The live value of the object's image handler is
// used only when the handler is an image handler and the value is set. A table entry without a
// decoded picture does not replace the live value.
void CFolianImagePanel::LoadObject(CFolianRichText& document, const LxObjectRecord& object) {
    m_problem.Clear();
    m_entry.Reset();
    const CFolianImage* handler = HandlerOf<CFolianImage>(object);
    const CLxRef<CFolianImageEntry>* live = handler ? handler->LiveValue(object) : nullptr;
    if (live && *live) {
        // The document's picture of that name is the one shown and saved.
        CFolianImageEntry* shared =
            (*live)->HasName() ? document.Images().Find((*live)->Name()) : nullptr;
        m_entry = shared && shared->Image() ? CLxRef<CFolianImageEntry>::Retain(shared) : *live;
    }
    ShowEntry();
}

// Starts with no picture, so CheckFields refuses until a file is chosen.
void CFolianImagePanel::LoadDefaults(CFolianRichText&) {
    m_problem.Clear();
    m_entry.Reset();
    ShowEntry();
}

// On failure the problem is recorded and the previous entry stays shown. CheckFields refuses until
// a later successful load or a LoadObject or LoadDefaults clears the problem.
bool CFolianImagePanel::LoadFile(const CLxString& path) {
    CLxRef<CFolianImageEntry> entry;
    if (FolianImageEntryFromFile(path, entry) != kLxOk || !entry) {
        m_problem = Narrow("The file could not be read as a picture.");
        return false;
    }
    m_problem.Clear();
    m_entry = entry;
    ShowEntry();
    return true;
}

// Only the file button is handled. Status queries enable it, and any other command type opens the
// dialog.
bool CFolianImagePanel::PanelCommand(int16_t type, CLxCommand& command) {
    if (command.id != kChooseFileId) return false;
    if (type == kLxMsgCommandStatus)
        command.enabled = true;
    else
        ChooseFile();
    return true;
}

// Does nothing when no file dialog can be made or when the dialog returns false. Each of the four
// extensions is listed under "Pictures". The dialog's UTF-8 path is turned into UTF-16 before
// loading.
void CFolianImagePanel::ChooseFile() {
    std::unique_ptr<ILxFileDialogImp> dialog = ILxFileDialogImp::Create();
    if (!dialog) return;
    LxFileDialogRequest request;
    request.title = Narrow("Choose File...");
    for (const char* extension : {".png", ".bmp", ".jpg", ".gif"})
        request.types.push_back({Narrow("Pictures"), extension});
    if (CLxWindow* window = Window()) request.owner = window->WindowImp();
    std::string path;
    if (!dialog->Run(request, &path)) return;
    LoadFile(CLxString(LxUtf8ToUtf16(path).c_str()));
    // The panel's state changed without a menu action, so the application is told to recheck its
    // menus.
    if (CLxApplication* application = CLxGlobalVars::Get().Application())
        application->SendMessage(kLxMsgMenusChanged, nullptr);
}

// A failed file read is reported before the missing-picture check, so the user sees why the chosen
// file was refused.
bool CFolianImagePanel::CheckFields(CLxString& problem) const {
    if (!m_problem.IsEmpty()) {
        problem = m_problem;
        return false;
    }
    if (!m_entry || !m_entry->HasName()) {
        problem = Narrow("Choose a picture file.");
        return false;
    }
    return true;
}

// Relies on CheckFields having passed, since m_entry is dereferenced. Name and PNG bytes are
// copied into a fresh entry, which is written as a typed object.
LxStatus CFolianImagePanel::MakeData(CMemBuffer& data) const {
    CFolianImageEntry entry;
    entry.SetName(m_entry->Name());
    // A picture chosen here travels with the object into the document's image table.
    if (!m_entry->Png().empty()) entry.SetPng(m_entry->Png().data(), m_entry->Png().size());
    return WriteTyped(entry, data);
}

bool CFolianImagePanel::DescribeObject(const CFolianRichText& document,
                                       const LxObjectRecord& object, CLxString& line) const {
    return CFolianObjectPanel::DescribeObject(document, object, line);
}

// --- Percent: rules and tabs. ---

CFolianPercentPanel::CFolianPercentPanel(uint32_t kind, const char* insertTitle, const char* label,
                                         CLxContainer* parent)
    : CFolianObjectPanel(kind, insertTitle, label, parent) {
    // The slider runs from 0 to 100 and copies its value into the text field. The field is what
    // Percent reads back.
    m_slider = new CLxSlider(kSliderId, Body());
    m_slider->SetRange(0, 100);
    FolianAddToColumn(*Body(), m_slider);
    auto* scale = new CLxLabel(0, Body(), Narrow("0%                                  100%"));
    FolianAddToColumn(*Body(), scale);
    m_field = new CLxTextField(0, Body());
    FolianAddToColumn(*Body(), m_field);
    SetPercent(100);
}

// Accepts optional leading spaces, digits, an optional '%' right after them, then trailing spaces.
// Anything else gives -1. " 45% " gives 45, while "4 5", "45 %", "-5" and "" give -1. Parsing
// stops past 1,000,000, so long digit runs cannot overflow.
int32_t CFolianPercentPanel::Percent() const {
    const CLxString text = m_field->Text();
    uint32_t i = 0;
    while (i < text.Length() && text.At(i) == u' ') ++i;
    int64_t value = 0;
    uint32_t digits = 0;
    for (; i < text.Length() && text.At(i) >= u'0' && text.At(i) <= u'9'; ++i, ++digits) {
        value = value * 10 + (text.At(i) - u'0');
        if (value > 1000000) return -1;
    }
    if (i < text.Length() && text.At(i) == u'%') ++i;
    while (i < text.Length() && text.At(i) == u' ') ++i;
    if (digits == 0 || i != text.Length()) return -1;
    return static_cast<int32_t>(value);
}

// Clamps into 0..100, so 150 shows as 100. Slider and field are set together.
void CFolianPercentPanel::SetPercent(int32_t percent) {
    percent = std::clamp(percent, 0, 100);
    m_slider->SetValue(percent);
    CLxString text;
    text.Format(u"%d", percent);
    m_field->SetText(text);
}

// Only the slider's commands are taken. Status queries enable it, and moves copy its value into
// the field.
bool CFolianPercentPanel::PanelCommand(int16_t type, CLxCommand& command) {
    if (command.id != kSliderId) return false;
    if (type == kLxMsgCommandStatus)
        command.enabled = true;
    else
        SliderMoved();
    return true;
}

// Typing in the field does not move the slider. Only this direction is kept in step.
void CFolianPercentPanel::SliderMoved() {
    CLxString text;
    text.Format(u"%d", m_slider->Value());
    m_field->SetText(text);
}

// 100 stays when there is no data or the read leaves it. Stored values over 100 are capped, so 250
// loads as 100.
void CFolianPercentPanel::LoadObject(CFolianRichText&, const LxObjectRecord& object) {
    uint32_t percent = 100;
    if (object.data) FolianReadPercentData(*object.data, percent);
    SetPercent(static_cast<int32_t>(std::min<uint32_t>(percent, 100)));
}

void CFolianPercentPanel::LoadDefaults(CFolianRichText&) { SetPercent(100); }

// -1 from Percent and values over 100 are both refused: "abc" and "250" fail alike.
bool CFolianPercentPanel::CheckFields(CLxString& problem) const {
    const int32_t percent = Percent();
    if (percent < 0 || percent > 100) {
        problem = Narrow("Enter a percentage from 0 to 100.");
        return false;
    }
    return true;
}

// The cast is sound only after CheckFields passed, since a -1 from Percent would wrap to a large
// unsigned value.
LxStatus CFolianPercentPanel::MakeData(CMemBuffer& data) const {
    return FolianMakePercentData(static_cast<uint32_t>(Percent()), data);
}

// A rule is a percent panel with its own kind and titles.
CFolianRulePanel::CFolianRulePanel(CLxContainer* parent)
    : CFolianPercentPanel(kFolianRule, "Insert Horizontal Rule", "Rule Width", parent) {}

bool CFolianRulePanel::DescribeObject(const CFolianRichText& document, const LxObjectRecord& object,
                                      CLxString& line) const {
    return CFolianObjectPanel::DescribeObject(document, object, line);
}

// A tab stop is a percent panel with its own kind and titles.
CFolianTabPanel::CFolianTabPanel(CLxContainer* parent)
    : CFolianPercentPanel(kFolianTab, "Insert Tab Stop", "Tab Percent", parent) {}

bool CFolianTabPanel::DescribeObject(const CFolianRichText& document, const LxObjectRecord& object,
                                     CLxString& line) const {
    return CFolianObjectPanel::DescribeObject(document, object, line);
}

// --- Sidebar and footnote links: the block's body. ---

CFolianSidebarPanel::CFolianSidebarPanel(CLxContainer* parent)
    : CFolianObjectPanel(kFolianSidebar, "", "Text of the block (OML):", parent) {
    // One multi-line field holds the block's OML body.
    m_body = new CLxMultilineTextField(0, Body());
    m_body->SetPreferredSize({200, 90});
    FolianAddToColumn(*Body(), m_body);
    BodyLayout().SetStretch(0, 0);
}

// Clears id, kind and text first, so a record without a live sidebar value loads as empty. The
// body comes from the footnote table or the sidebar table, depending on the link's kind. A block
// missing from its table leaves the text empty.
void CFolianSidebarPanel::LoadObject(CFolianRichText& document, const LxObjectRecord& object) {
    m_id.Clear();
    m_kind = 0;
    m_body->SetText(CLxString());
    const CFolianSidebar* handler = HandlerOf<CFolianSidebar>(object);
    const CLxRef<CFolianSidebarEntry>* live = handler ? handler->LiveValue(object) : nullptr;
    if (!live || !*live) return;
    m_id = (*live)->Id();
    m_kind = static_cast<uint8_t>((*live)->Kind());
    const CFolianSidebarTable& table =
        (*live)->Kind() == FolianBlockKind::Footnote ? document.Footnotes() : document.Sidebars();
    const CFolianSidebarEntry* block = table.Find(m_id);
    if (block && block->HasBody()) {
        const CMemBuffer& body = block->Body();
        m_body->SetText(CLxString(reinterpret_cast<const char*>(body.Data()), body.Size(), 1));
    }
}

// Writes only the block's kind and id. The body is not part of the link's data.
LxStatus CFolianSidebarPanel::MakeData(CMemBuffer& data) const {
    return WriteTyped(CFolianSidebarEntry(static_cast<FolianBlockKind>(m_kind), m_id), data);
}

// Needs an id from LoadObject and a record of this panel's kind. The link character is not
// replaced. Only Written stores the body.
LxStatus CFolianSidebarPanel::WriteObject(CFolianRichText& document, const LxObjectRecord& object) {
    if (object.kind != Kind() || m_id.IsEmpty()) return kFieldsRefused;
    // The link itself is unchanged; the body lives in the document's block table.
    Written(document, object);
    return kLxOk;
}

// This panel never inserts, so new blocks cannot be made from here.
LxStatus CFolianSidebarPanel::InsertNewObject(CFolianRichText&) { return kFieldsRefused; }

// Builds a fresh entry with the loaded kind and id, takes the body from the field as narrow text,
// and hands it to the table chosen by kind. Its length is measured with strlen, so the body ends
// at its first zero byte.
void CFolianSidebarPanel::Written(CFolianRichText& document, const LxObjectRecord&) {
    const FolianBlockKind kind = static_cast<FolianBlockKind>(m_kind);
    auto block = LxMakeRef<CFolianSidebarEntry>(kind, m_id);
    const CLxString text = m_body->Text();
    std::unique_ptr<char[]> bytes = text.NewNarrow(1);
    block->SetBody(bytes.get(), static_cast<uint32_t>(std::strlen(bytes.get())));
    (kind == FolianBlockKind::Footnote ? document.Footnotes() : document.Sidebars()).Set(block);
}

bool CFolianSidebarPanel::DescribeObject(const CFolianRichText& document,
                                         const LxObjectRecord& object, CLxString& line) const {
    return CFolianObjectPanel::DescribeObject(document, object, line);
}
