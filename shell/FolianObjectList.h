/** @file FolianObjectList.h
 ** What the object inspector lists: the kind filter, the objects of a document in text order,
 ** their one-line descriptions and the marks of links and anchors that do not meet. **/
#pragma once

#include <cstdint>
#include <vector>

#include "CLxString.h"

class CFolianRichText;
struct LxObjectRecord;

// The "Show:" pop-up, in order: index 0 every kind, then one kind each.
struct FolianObjectFilter {
    const char* text;
    uint32_t kind;  // 0 for every kind
};
inline constexpr int32_t kFolianFilterCount = 10;
extern const FolianObjectFilter kFolianObjectFilters[kFolianFilterCount];
// The kind a filter index shows (0 for all, and for an index out of range).
uint32_t FolianFilterKind(int32_t index);

// One listed object and where its U+FFFC is.
struct FolianListedObject {
    const LxObjectRecord* object = nullptr;
    int32_t position = 0;
};

// The document's objects whose kind is `kind` (0: all), in text order. Walking the object list
// costs one step per object; no text is made here.
std::vector<FolianListedObject> FolianListObjects(const CFolianRichText& document, uint32_t kind);
// The index in `rows` of the object at `position`, or -1 (binary search: rows are in order).
int32_t FolianFindListedObject(const std::vector<FolianListedObject>& rows, int32_t position);

// List texts of 25 characters or more keep their first kFolianListTextKept characters and end
// with three full stops.
inline constexpr int32_t kFolianListTextCut = 25;
inline constexpr int32_t kFolianListTextKept = 21;
CLxString FolianCutListText(const CLxString& text);

// The text a link or a heading without title stands for: the characters after its U+FFFC that
// carry the link's (blue) or the chapter title's (green) colour, up to the paragraph's end or
// the next object.
CLxString FolianObjectRunText(const CFolianRichText& document, const LxObjectRecord& object);

// How a row is marked beyond its text: a link whose anchor is not in the document, an anchor
// that no link points to.
enum class FolianObjectMark { None, UnresolvedLink, UnusedAnchor };
FolianObjectMark FolianMarkOf(const CFolianRichText& document, const LxObjectRecord& object);

// The list line of an object, as its panel describes it; "Unknown Object Type" for a kind no
// panel describes.
CLxString FolianDescribeObject(const CFolianRichText& document, const LxObjectRecord& object);
