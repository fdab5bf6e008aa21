/** @file MarkupReaderObjects.cpp
 ** Inserting the reader's objects into a document through the object kinds' own operations. **/
#include "MarkupReaderObjects.h"

#include "CFolianRichText.h"
#include "CLxRichText.h"
#include "CLxString.h"
#include "FolianObjectKinds.h"
#include "FolianObjects.h"

namespace {
// Values in the file are device-set bytes.
CLxString DeviceText(const std::string& bytes) {
    return CLxString(bytes.data(), uint32_t(bytes.size()), 1);
}
}  // namespace

LxStatus LxInsertMarkupObject(CLxRichText& document, const LxMarkupObject& object) {
    // The cast keeps the bits, so a negative percent such as -5 becomes a value above 100 and is
    // taken as 100 by the rule and tab inserts.
    const uint32_t percent = uint32_t(object.percent);
    switch (object.kind) {
        case LxMarkupObjectKind::Anchor:
            return FolianInsertAnchor(document, DeviceText(object.text));
        case LxMarkupObjectKind::BookPlate:
            return FolianInsertBookPlate(document);
        case LxMarkupObjectKind::Comment:
            return FolianInsertComment(document, DeviceText(object.text));
        case LxMarkupObjectKind::Heading: {
            // A chapter title tag carries no title; a chapter entry always has one.
            const CLxString title = DeviceText(object.text);
            return FolianInsertHeading(document, object.level,
                                       object.text.empty() ? nullptr : &title);
        }
        case LxMarkupObjectKind::SoftHyphen:
            return FolianInsertSoftHyphen(document);
        case LxMarkupObjectKind::Image:
            return FolianInsertImage(document, DeviceText(object.text));
        case LxMarkupObjectKind::Link:
            return FolianInsertLink(document, DeviceText(object.text));
        case LxMarkupObjectKind::Rule:
            return FolianInsertRule(document, percent);
        case LxMarkupObjectKind::SidebarLink:
            return FolianInsertSidebarLink(
                document, DeviceText(object.text),
                object.footnote ? FolianBlockKind::Footnote : FolianBlockKind::Sidebar);
        case LxMarkupObjectKind::Tab:
            return FolianInsertTab(document, percent);
    }
    // Reached only for a kind value outside the enumerators; nothing is inserted and the status is
    // kLxOk.
    return kLxOk;
}

bool LxDocumentHasAnchor(const CLxRichText& document, const std::string& name) {
    // Only a CFolianRichText keeps an anchor table, so any other document answers false. The name
    // is converted as the reader converts anchor names and then looked up by its hash.
    const auto* folian = dynamic_cast<const CFolianRichText*>(&document);
    return folian && folian->Anchors().CountOf(FolianNameHash(DeviceText(name))) > 0;
}
