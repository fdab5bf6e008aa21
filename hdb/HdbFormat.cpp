/** @file HdbFormat.cpp
 ** Names of the record kinds. **/
#include "HdbFormat.h"

// These names fill the section messages of BookReader, such as a section that starts at the wrong
// record.
const char* HdbRecordKindName(HdbRecordKind kind) {
    switch (kind) {
        case HdbRecordKind::BookHeader:
            return "book header";
        case HdbRecordKind::Text:
            return "text";
        case HdbRecordKind::SmallPages:
            return "small-font pages";
        case HdbRecordKind::LargePages:
            return "large-font pages";
        case HdbRecordKind::Chapters:
            return "chapters";
        case HdbRecordKind::Links:
            return "links";
        case HdbRecordKind::Images:
            return "images";
        case HdbRecordKind::Index:
            return "index";
        case HdbRecordKind::Metadata:
            return "metadata";
        case HdbRecordKind::Sidebars:
            return "sidebars";
        case HdbRecordKind::Footnotes:
            return "footnotes";
        case HdbRecordKind::TextSizes:
            return "text sizes";
        case HdbRecordKind::EndMarker:
            return "end marker";
    }
    // This is reached only for a value outside the listed enumerators, such as an integer cast to
    // the type. Since the switch has no default, the compiler can warn about an enumerator missing
    // from it.
    return "?";
}
