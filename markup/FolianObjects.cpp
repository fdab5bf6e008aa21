/** @file FolianObjects.cpp
 ** Registration of the object kinds and translators, creation of objects, their names. **/
#include "FolianObjects.h"

#include <algorithm>
#include <memory>

#include "CFolianHandlers.h"
#include "CFolianObjectHandlers.h"
#include "CFolianTranslators.h"
#include "CLxGlobalVars.h"
#include "CLxObjectList.h"
#include "CLxRichText.h"
#include "LxTypedObject.h"

namespace {

// Flavour codes of the translators: a list of files, and a picture.
constexpr uint32_t kFilesFlavour = 3;
constexpr uint32_t kImageFlavour = 4;

// Owns the handlers and translators whose raw pointers are handed to the rich-text engine, so it
// must live until they are unregistered; handlers[i] belongs to kFolianKinds[i].
struct Registration {
    std::unique_ptr<RTObjectHandler> handlers[kFolianKindCount];
    CFolianFileTranslator files;
    CFolianImageTranslator images;
};

// There is one registration for the program, kept in a function-local static; null means nothing
// is registered.
std::unique_ptr<Registration>& TheRegistration() {
    static std::unique_ptr<Registration> registration;
    return registration;
}

// Every code in kFolianKinds has a case here, so each slot of the registration gets a handler; any
// other code gives null.
std::unique_ptr<RTObjectHandler> NewHandler(uint32_t code) {
    switch (code) {
        case kFolianAnchor:
            return std::make_unique<CFolianAnchor>();
        case kFolianBookPlate:
            return std::make_unique<CFolianBookPlate>();
        case kFolianComment:
            return std::make_unique<CFolianComment>();
        case kFolianHeading:
            return std::make_unique<CFolianHeading>();
        case kFolianHyphen:
            return std::make_unique<CFolianHyphen>();
        case kFolianImage:
            return std::make_unique<CFolianImage>();
        case kFolianLink:
            return std::make_unique<CFolianLink>();
        case kFolianRule:
            return std::make_unique<CFolianRule>();
        case kFolianSidebar:
            return std::make_unique<CFolianSidebar>();
        case kFolianTab:
            return std::make_unique<CFolianTab>();
        default:
            return nullptr;
    }
}

// The factory is never removed on shutdown, so registering again after FolianUnregisterObjects
// finds it here and does not add a second one.
bool FactoryRegistered() {
    for (CLxTypeFactory* f = CLxGlobalVars::Get().FirstFactory(); f; f = f->Next())
        if (dynamic_cast<CFolianObjectHandlers*>(f)) return true;
    return false;
}

// `made` is the status of filling `data` and is evaluated before this call runs, so the data is
// complete by the time InsertObject reads it. When the fill fails, nothing is inserted and its
// status is returned.
LxStatus InsertWithData(CLxRichText& text, uint32_t kind, LxStatus made, const CMemBuffer& data) {
    if (made != kLxOk) return made;
    return text.InsertObject(kind, &data);
}

LxStatus InsertEntry(CLxRichText& text, uint32_t kind, const CLxType& entry) {
    CMemBuffer data;
    const LxStatus status = FolianMakeEntryData(entry, data);
    return InsertWithData(text, kind, status, data);
}

}  // namespace

void FolianRegisterObjects() {
    std::unique_ptr<Registration>& registration = TheRegistration();
    if (registration) return;
    if (!FactoryRegistered()) CLxGlobalVars::Get().RegisterFactory(new CFolianObjectHandlers());
    // The registration exists before any kind is registered, so the handler pointers given to the
    // engine already have an owner.
    registration = std::make_unique<Registration>();
    for (int i = 0; i < kFolianKindCount; ++i) {
        const FolianKindInfo& kind = kFolianKinds[i];
        registration->handlers[i] = NewHandler(kind.code);
        CLxRichText::RegisterObjectKind(kind.code, CLxString::FromNarrow(kind.registrationName),
                                        registration->handlers[i].get());
    }
    CLxRichText::RegisterTranslator(kFilesFlavour, CLxString(u"Native File"), &registration->files);
    CLxRichText::RegisterTranslator(kImageFlavour, CLxString(u"Native Image"),
                                    &registration->images);
}

void FolianUnregisterObjects() {
    std::unique_ptr<Registration>& registration = TheRegistration();
    if (!registration) return;
    // Translators go first, then the kinds from the last row to the first. Only after the engine
    // holds none of them does reset delete the handlers and translators.
    CLxRichText::UnregisterTranslator(kImageFlavour, &registration->images);
    CLxRichText::UnregisterTranslator(kFilesFlavour, &registration->files);
    for (int i = kFolianKindCount - 1; i >= 0; --i)
        CLxRichText::UnregisterObjectKind(kFolianKinds[i].code, registration->handlers[i].get());
    registration.reset();
}

bool FolianObjectsRegistered() { return TheRegistration() != nullptr; }

LxStatus FolianInsertAnchor(CLxRichText& text, const CLxString& name) {
    CMemBuffer data;
    return InsertWithData(text, kFolianAnchor, FolianMakeStringData(name, data), data);
}

LxStatus FolianInsertBookPlate(CLxRichText& text) {
    // Book plates and soft hyphens carry no data, so InsertObject gets a null data pointer.
    return text.InsertObject(kFolianBookPlate, nullptr);
}

LxStatus FolianInsertComment(CLxRichText& text, const CLxString& comment) {
    CMemBuffer data;
    return InsertWithData(text, kFolianComment, FolianMakeStringData(comment, data), data);
}

LxStatus FolianInsertHeading(CLxRichText& text, int32_t level, const CLxString* title) {
    FolianHeadingValue heading;
    // Levels are clamped to 0..4: 7 becomes 4 and -1 becomes 0, the range FolianReadHeadingData
    // accepts.
    heading.level = std::clamp(level, 0, 4);
    heading.hasTitle = title != nullptr;
    if (title) heading.title = *title;
    CMemBuffer data;
    return InsertWithData(text, kFolianHeading, FolianMakeHeadingData(heading, data), data);
}

LxStatus FolianInsertSoftHyphen(CLxRichText& text) {
    return text.InsertObject(kFolianHyphen, nullptr);
}

LxStatus FolianInsertImage(CLxRichText& text, const CLxString& name) {
    // An image's data is a whole CFolianImageEntry, here holding only the name.
    CFolianImageEntry entry;
    entry.SetName(name);
    return InsertEntry(text, kFolianImage, entry);
}

LxStatus FolianInsertLink(CLxRichText& text, const CLxString& target) {
    CMemBuffer data;
    return InsertWithData(text, kFolianLink, FolianMakeStringData(target, data), data);
}

LxStatus FolianInsertRule(CLxRichText& text, uint32_t percent) {
    CMemBuffer data;
    // For example, a percent of 150 is stored as 100.
    return InsertWithData(text, kFolianRule,
                          FolianMakePercentData(std::min(percent, kFolianMaxPercent), data), data);
}

LxStatus FolianInsertSidebarLink(CLxRichText& text, const CLxString& id, FolianBlockKind kind) {
    // The entry records both the id and whether it opens a footnote or a sidebar, which
    // FolianObjectDisplayName later reads back.
    return InsertEntry(text, kFolianSidebar, CFolianSidebarEntry(kind, id));
}

LxStatus FolianInsertTab(CLxRichText& text, uint32_t percent) {
    CMemBuffer data;
    return InsertWithData(text, kFolianTab,
                          FolianMakePercentData(std::min(percent, kFolianMaxPercent), data), data);
}

const char* FolianObjectDisplayName(const LxObjectRecord& object) {
    switch (object.kind) {
        case kFolianComment:
            return "Comment";
        case kFolianAnchor:
            return "Anchor";
        case kFolianHeading: {
            FolianHeadingValue heading;
            // Data that is absent, empty or unreadable, and a level of 0, all name the object
            // "Chapter"; levels 1 to 4 give "Heading".
            const bool valued = object.data && object.data->Size() > 0 &&
                                FolianReadHeadingData(*object.data, heading) == kLxOk;
            return !valued || heading.level == 0 ? "Chapter" : "Heading";
        }
        case kFolianImage:
            return "Image";
        case kFolianBookPlate:
            return "Book Plate";
        case kFolianRule:
            return "Horizontal Rule";
        case kFolianLink:
            return "Link";
        case kFolianSidebar: {
            // An unreadable sidebar entry gives null and names the object "Sidebar"; only a
            // readable footnote entry gives "Footnote".
            const CLxRef<CFolianSidebarEntry> sidebar = FolianReadSidebarData(object.data.get());
            const bool footnote = sidebar && sidebar->Kind() == FolianBlockKind::Footnote;
            return footnote ? "Footnote" : "Sidebar";
        }
        case kFolianTab:
            return "Tab Stop";
        default:
            // Any code that is not among the ten kinds falls here.
            return "Unknown Object";
    }
}
