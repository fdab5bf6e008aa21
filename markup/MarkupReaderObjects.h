/** @file MarkupReaderObjects.h
 ** The objects the markup reader puts into a document, and the one place that inserts them. **/
#pragma once

#include <cstdint>
#include <string>

#include "LxRichTextTypes.h"
#include "LxStatus.h"

class CLxRichText;

// The object kinds the reader makes, by their codes in the object registry.
enum class LxMarkupObjectKind : uint32_t {
    Anchor = LxFourCC("Anch"),
    BookPlate = LxFourCC("Info"),
    Comment = LxFourCC("Cmnt"),
    Heading = LxFourCC("Head"),
    SoftHyphen = LxFourCC("Hyph"),
    Image = LxFourCC("Imag"),
    Link = LxFourCC("Link"),
    Rule = LxFourCC("Rule"),
    SidebarLink = LxFourCC("Sdbr"),
    Tab = LxFourCC("Tab "),
};

// One object as read from a tag; which fields count depends on the kind.
struct LxMarkupObject {
    LxMarkupObjectKind kind = LxMarkupObjectKind::Anchor;
    // Anchor name, link target, sidebar or footnote id, image name, heading title, comment:
    // device-set bytes.
    std::string text;
    int32_t level = 0;      // heading level 0 to 4
    int32_t percent = 0;    // rule width, tab position
    bool footnote = false;  // a sidebar link that opens a footnote
};

// Inserts `object` at the document's insertion point in the current typing style.
LxStatus LxInsertMarkupObject(CLxRichText& document, const LxMarkupObject& object);

// Whether the document's anchor table holds `name` (device-set bytes); false for a document
// without one.
bool LxDocumentHasAnchor(const CLxRichText& document, const std::string& name);
