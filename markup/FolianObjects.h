/** @file FolianObjects.h
 ** Start-up registration of the document object kinds, and the operations that create each
 ** kind at the insertion point of a document. **/
#pragma once

#include <cstdint>

#include "CFolianImageEntry.h"
#include "CFolianSidebarEntry.h"
#include "CLxString.h"
#include "FolianObjectKinds.h"
#include "LxStatus.h"

class CLxRichText;
struct LxObjectRecord;

// Start-up, in this order: the application's type factory goes in front of the factory list,
// the ten kinds are registered with the rich-text engine, then the file translator ("Native
// File", flavour 3) and the picture translator ("Native Image", flavour 4). A second call does
// nothing. Shutdown unregisters the translators and the kinds in reverse order and deletes the
// handlers (the factory stays with the factory list, which owns it).
void FolianRegisterObjects();
void FolianUnregisterObjects();
bool FolianObjectsRegistered();

// Each inserts one object at the insertion point through CLxRichText::InsertObject (replacing
// the selection) and returns its status. Names, targets, titles and ids are taken as given
// (the reader cuts them to 80 bytes); percents above 100 are taken as 100. In a
// CFolianRichText, anchors and link targets enter its tables as the objects are measured.
LxStatus FolianInsertAnchor(CLxRichText& text, const CLxString& name);
LxStatus FolianInsertBookPlate(CLxRichText& text);
LxStatus FolianInsertComment(CLxRichText& text, const CLxString& comment);
// `title` null: a heading without a title (the start of \Xn or \x).
LxStatus FolianInsertHeading(CLxRichText& text, int32_t level, const CLxString* title);
LxStatus FolianInsertSoftHyphen(CLxRichText& text);
LxStatus FolianInsertImage(CLxRichText& text, const CLxString& name);
LxStatus FolianInsertLink(CLxRichText& text, const CLxString& target);
LxStatus FolianInsertRule(CLxRichText& text, uint32_t percent);
LxStatus FolianInsertSidebarLink(CLxRichText& text, const CLxString& id, FolianBlockKind kind);
LxStatus FolianInsertTab(CLxRichText& text, uint32_t percent);

// How the document view names an object in its context menu ("Comment", "Anchor", "Chapter",
// "Heading", "Image", "Book Plate", "Horizontal Rule", "Link", "Footnote", "Sidebar",
// "Tab Stop", or "Unknown Object").
const char* FolianObjectDisplayName(const LxObjectRecord& object);
