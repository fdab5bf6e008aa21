/** @file LxControlKeys.cpp
 ** The table of keys that focused native controls keep. **/
#include "LxControlKeys.h"

#include "ILxEventSink.h"
#include "LxControlProperties.h"

namespace {

// Which controls keep a key: each row names the kinds it holds for.
enum class KeptBy : uint8_t {
    TextFields,  // single-line and multi-line text fields
    Multiline,   // multi-line text fields only
    Lists,       // list boxes, single and multiple selection
};

struct KeptKey {
    int32_t key;
    KeptBy keptBy;
};

constexpr KeptKey kKeptKeys[] = {
    {kLxKeyLeft, KeptBy::TextFields},    {kLxKeyRight, KeptBy::TextFields},
    {kLxKeyHome, KeptBy::TextFields},    {kLxKeyEnd, KeptBy::TextFields},
    {kLxKeyReturn, KeptBy::Multiline},   {kLxKeyUp, KeptBy::Multiline},
    {kLxKeyDown, KeptBy::Multiline},     {kLxKeyPageUp, KeptBy::Multiline},
    {kLxKeyPageDown, KeptBy::Multiline}, {kLxKeyUp, KeptBy::Lists},
    {kLxKeyDown, KeptBy::Lists},         {kLxKeyHome, KeptBy::Lists},
    {kLxKeyEnd, KeptBy::Lists},          {kLxKeyPageUp, KeptBy::Lists},
    {kLxKeyPageDown, KeptBy::Lists},
};

bool Holds(KeptBy keptBy, int32_t kind) {
    switch (keptBy) {
        case KeptBy::TextFields:
            return kind == kLxKindTextField || kind == kLxKindMultilineTextField;
        case KeptBy::Multiline:
            return kind == kLxKindMultilineTextField;
        case KeptBy::Lists:
            return kind == kLxKindListbox || kind == kLxKindMultiListbox;
    }
    return false;
}

}  // namespace

bool LxControlKeepsKey(int32_t kind, int32_t key) {
    if (key == kLxKeyNone) return false;
    for (const KeptKey& row : kKeptKeys) {
        if (row.key == key && Holds(row.keptBy, kind)) return true;
    }
    return false;
}

bool LxCharacterAfterKey(const LxKeyEvent& press, LxKeyEvent* typed) {
    LxKeyEvent next{press.character, kLxKeyNone, press.modifiers};
    if (press.key == kLxKeyTab || press.key == kLxKeyReturn) {
        next = {press.key == kLxKeyTab ? u'\t' : u'\r', press.key, press.modifiers};
    } else if (press.key != kLxKeyNone || press.character == 0) {
        return false;
    }
    if (typed) *typed = next;
    return true;
}
