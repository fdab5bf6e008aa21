/** @file FolianObjectList.cpp
 ** The inspector's kind filter, object walk, list lines and link and anchor marks. **/
#include "FolianObjectList.h"

#include <algorithm>

#include "CFolianHandlers.h"
#include "CFolianRichText.h"
#include "CLxObjectList.h"
#include "CLxString.h"
#include "FolianObjectKinds.h"

// Entry 0 carries kind 0, which FolianListObjects reads as every kind. The entries must stay in
// the pop-up's order, and their count must match kFolianFilterCount.
const FolianObjectFilter kFolianObjectFilters[kFolianFilterCount] = {
    {"All Objects", 0},
    {"Links", kFolianLink},
    {"Link Anchors", kFolianAnchor},
    {"Chapters / Headings", kFolianHeading},
    {"Comments", kFolianComment},
    {"Images", kFolianImage},
    {"Book Plates", kFolianBookPlate},
    {"Horizontal Rules", kFolianRule},
    {"Tabs", kFolianTab},
    {"Sidebars / Footnotes", kFolianSidebar},
};

uint32_t FolianFilterKind(int32_t index) {
    // An index below 0 or past the table, such as -1 for no selection, falls back to 0 and so
    // lists every kind.
    if (index < 0 || index >= kFolianFilterCount) return 0;
    return kFolianObjectFilters[index].kind;
}

std::vector<FolianListedObject> FolianListObjects(const CFolianRichText& document, uint32_t kind) {
    std::vector<FolianListedObject> rows;
    const CLxObjectList& objects = document.Objects();
    // The full count is reserved only when nothing is filtered, since then every record except
    // soft hyphens becomes a row. A filtered walk cannot know its count ahead, so the vector grows
    // as rows come.
    rows.reserve(kind == 0 ? static_cast<size_t>(objects.Count()) : 0);
    // Rows come out in the object list's order, and FolianFindListedObject's binary search relies
    // on their positions rising.
    for (const LxObjectRecord* record = objects.First(); !objects.IsEnd(record);
         record = record->next) {
        // Soft hyphens are invisible break hints, not objects an author edits.
        if (record->kind == kFolianHyphen) continue;
        if (kind != 0 && record->kind != kind) continue;
        rows.push_back({record, record->position});
    }
    return rows;
}

int32_t FolianFindListedObject(const std::vector<FolianListedObject>& rows, int32_t position) {
    // lower_bound finds the first row at or after `position`, and only an exact match counts.
    // Example: with rows at 3, 10 and 42, position 10 gives index 1, while position 11 lands on 42
    // and gives -1.
    const auto it =
        std::lower_bound(rows.begin(), rows.end(), position,
                         [](const FolianListedObject& row, int32_t p) { return row.position < p; });
    if (it == rows.end() || it->position != position) return -1;
    return static_cast<int32_t>(it - rows.begin());
}

CLxString FolianCutListText(const CLxString& text) {
    // Example: a 24-character text comes back unchanged, while a 30-character text keeps its first
    // 21 characters plus "...", which is 24 in all.
    if (text.Length() < static_cast<uint32_t>(kFolianListTextCut)) return text;
    CLxString cut(text.Text(), kFolianListTextKept);
    cut.Append(u"...", 3);
    return cut;
}

namespace {

struct RunColour {
    uint8_t red, green, blue;
};
// The colours the markup reader gives link text, chapter titles and note link text.
constexpr RunColour kLinkBlue{1, 1, 253};
constexpr RunColour kChapterGreen{1, 94, 2};
constexpr RunColour kNoteLinkBlue{1, 3, 253};

// Carriage return, line feed, form feed and the object character U+FFFC end a run, so run text
// never crosses a paragraph or reaches into the next object.
bool IsBreak(char16_t unit) { return unit == 13 || unit == 10 || unit == 12 || unit == 0xFFFC; }

// Enough of the run's text to cut: one more character than the cut keeps whole.
CLxString ColouredTextAfter(const CFolianRichText& document, int32_t position,
                            const RunColour& colour) {
    CLxString text;
    const char16_t* units = document.Text();
    const int32_t length = document.TextLength();
    // The walk starts one past `position`, which is the object's own U+FFFC. It stops once
    // kFolianListTextCut characters are gathered: a 40-character link yields 25, which
    // FolianCutListText then trims to 21 plus "...".
    for (int32_t p = position + 1;
         p < length && static_cast<int32_t>(text.Length()) < kFolianListTextCut; ++p) {
        if (IsBreak(units[p])) break;
        const LxCharFormat& style = document.StyleAt(p);
        // A difference in any one channel ends the run.
        if (style.red != colour.red || style.green != colour.green || style.blue != colour.blue)
            break;
        text.Append(&units[p], 1);
    }
    return text;
}

template <class Handler>
const Handler* HandlerOf(const LxObjectRecord& object) {
    // dynamic_cast yields null when the record's handler is of another class, so callers check the
    // result before using it.
    return dynamic_cast<const Handler*>(object.handler);
}

bool ReadString(const LxObjectRecord& object, CLxString& text) {
    // This is false when the record has no data or the read fails. The describe branches ignore
    // the result and show whatever the string then holds.
    return object.data && FolianReadStringData(*object.data, text) == kLxOk;
}

bool ReadHeading(const LxObjectRecord& object, FolianHeadingValue& heading) {
    // Missing or empty data counts as success and leaves `heading` as constructed.
    if (!object.data || object.data->Size() == 0) return true;  // level 0 without a title
    return FolianReadHeadingData(*object.data, heading) == kLxOk;
}

CLxString Quoted(const CLxString& text) {
    CLxString quoted(u"\"");
    // The text is cut before it is quoted, so the closing quote always shows.
    quoted.Append(FolianCutListText(text));
    quoted.Append(u"\"", 1);
    return quoted;
}

CLxString Narrow(const char* text) { return CLxString::FromNarrow(text); }

// The link's target as an anchor name: without its leading '#'.
CLxString AnchorNameOf(const CLxString& target) {
    // Example: "#intro" gives "intro", while "intro" comes back unchanged.
    if (target.At(0) == u'#') return CLxString(target.Text() + 1, target.Length() - 1);
    return target;
}

bool LinkResolves(const CFolianRichText& document, const CLxString& target) {
    // The whole target as read is hashed, so a leading '#' goes into the hash.
    return document.Anchors().Find(FolianLinkTargetHash(target)) != nullptr;
}

// A heading belongs to the chapter structure when it is a chapter, or one level below the
// nearest heading before it (or at most as deep as that one).
bool IsSingleton(const CFolianRichText& document, const LxObjectRecord& object, int32_t level) {
    // A heading at level 0 or below is never marked.
    if (level <= 0) return false;
    const CLxObjectList& objects = document.Objects();
    for (const LxObjectRecord* before = object.previous; !objects.IsEnd(before);
         before = before->previous) {
        if (before->kind != kFolianHeading) continue;
        FolianHeadingValue previous;
        if (!ReadHeading(*before, previous)) continue;
        // Only the nearest readable heading before this one decides; unreadable headings are
        // passed over. Example: level 3 after level 1 gives 3 > 2, so it is marked; level 2 after
        // level 1, or level 1 after level 3, is not.
        return level > previous.level + 1;
    }
    // A heading of level 1 or deeper with no heading before it is marked.
    return true;
}

}  // namespace

CLxString FolianObjectRunText(const CFolianRichText& document, const LxObjectRecord& object) {
    // Only links, headings and sidebars have run text, each found by its own colour; every other
    // kind gives an empty string.
    switch (object.kind) {
        case kFolianLink:
            return ColouredTextAfter(document, object.position, kLinkBlue);
        case kFolianHeading:
            return ColouredTextAfter(document, object.position, kChapterGreen);
        case kFolianSidebar:
            return ColouredTextAfter(document, object.position, kNoteLinkBlue);
        default:
            return CLxString();
    }
}

FolianObjectMark FolianMarkOf(const CFolianRichText& document, const LxObjectRecord& object) {
    if (object.kind == kFolianLink) {
        CLxString target;
        // A link is marked when its target cannot be read or does not resolve. An anchor, by
        // contrast, is marked only when its name was read and no link target counts its hash, so
        // an unreadable anchor gets no mark.
        if (!ReadString(object, target) || !LinkResolves(document, target))
            return FolianObjectMark::UnresolvedLink;
    } else if (object.kind == kFolianAnchor) {
        CLxString name;
        if (ReadString(object, name) && document.LinkTargets().CountOf(FolianNameHash(name)) == 0)
            return FolianObjectMark::UnusedAnchor;
    }
    return FolianObjectMark::None;
}

CLxString FolianDescribeObject(const CFolianRichText& document, const LxObjectRecord& object) {
    CLxString line;
    switch (object.kind) {
        case kFolianAnchor: {
            CLxString name;
            ReadString(object, name);
            line = Narrow("Anchor: ");
            line.Append(Quoted(name));
            if (FolianMarkOf(document, object) == FolianObjectMark::UnusedAnchor)
                line.Append(u" (Not linked)", 13);
            return line;
        }
        case kFolianLink: {
            CLxString target;
            // The read result is kept so that a link with unreadable data is described as "(No
            // Anchor)" without a lookup. The quoted text is the run text, not the target.
            const bool read = ReadString(object, target);
            line = Narrow("Link: ");
            line.Append(Quoted(FolianObjectRunText(document, object)));
            // Example: run text "Chapter One" with the resolving target "#ch1" gives: Link:
            // "Chapter One" (Linked to "ch1").
            if (read && LinkResolves(document, target)) {
                line.Append(Narrow(" (Linked to "));
                line.Append(Quoted(AnchorNameOf(target)));
                line.Append(u")", 1);
            } else {
                line.Append(Narrow(" (No Anchor)"));
            }
            return line;
        }
        case kFolianHeading: {
            FolianHeadingValue heading;
            ReadHeading(object, heading);
            // Level 0 or below gives "Chapter: ", and level 2 gives "Heading 2: ".
            if (heading.level <= 0)
                line = Narrow("Chapter: ");
            else
                line.Format(u"Heading %d: ", static_cast<int>(heading.level));
            line.Append(
                Quoted(heading.hasTitle ? heading.title : FolianObjectRunText(document, object)));
            if (IsSingleton(document, object, heading.level)) line.Append(Narrow(" (Singleton)"));
            return line;
        }
        case kFolianComment: {
            CLxString text;
            ReadString(object, text);
            line = Narrow("Comment: ");
            line.Append(Quoted(text));
            return line;
        }
        case kFolianImage: {
            line = Narrow("Image: ");
            const CFolianImage* handler = HandlerOf<CFolianImage>(object);
            const CLxRef<CFolianImageEntry>* entry = handler ? handler->LiveValue(object) : nullptr;
            const bool named = entry && (*entry)->HasName();
            // A named entry is first looked up in the document's image table. The image counts as
            // found when either that table entry or the live entry itself holds an image.
            const CFolianImageEntry* shown =
                named ? document.Images().Find((*entry)->Name()) : nullptr;
            const bool found = (shown && shown->Image()) || (named && (*entry)->Image());
            if (named) line.Append(Quoted((*entry)->Name()));
            // An unnamed entry is never found. Its line is "Image: (Could not locate image)",
            // without the extra space, since no quoted name comes between.
            if (!found)
                line.Append(
                    Narrow(named ? " (Could not locate image)" : "(Could not locate image)"));
            return line;
        }
        case kFolianBookPlate:
            return Narrow("Book Plate");
        case kFolianRule:
        case kFolianTab: {
            uint32_t percent = 0;
            // Without data the line shows 0%; with 50, for example, it reads "Horizontal Rule:
            // 50%".
            if (object.data) FolianReadPercentData(*object.data, percent);
            line.Format(object.kind == kFolianRule ? u"Horizontal Rule: %d%%" : u"Tab: %d%%",
                        static_cast<int>(percent));
            return line;
        }
        case kFolianSidebar: {
            const CFolianSidebar* handler = HandlerOf<CFolianSidebar>(object);
            const CLxRef<CFolianSidebarEntry>* entry =
                handler ? handler->LiveValue(object) : nullptr;
            // A missing handler or live entry is described as a sidebar; only an entry of kind
            // Footnote gives "Footnote: ".
            const bool footnote = entry && (*entry)->Kind() == FolianBlockKind::Footnote;
            line = Narrow(footnote ? "Footnote: " : "Sidebar: ");
            line.Append(Quoted(FolianObjectRunText(document, object)));
            return line;
        }
        default:
            return Narrow("Unknown Object Type");
    }
}
