/** @file CLxTextField.cpp
 ** Text fields over the property channel. **/
#include "CLxTextField.h"

#include "LxControlProperties.h"

CLxTextField::CLxTextField(int32_t id, CLxContainer* parent, const CLxString& text)
    : CLxTextField(kLxKindTextField, id, parent, text) {}

CLxTextField::CLxTextField(int32_t kind, int32_t id, CLxContainer* parent, const CLxString& text)
    : CLxComponent(kind, id, parent) {
    // An empty initial text is not sent to the platform.
    if (text.Length() > 0) SetText(text);
}

int32_t CLxTextField::StoredValue() const { return m_storedValue; }
// The stored value stays in this object and is never sent to the platform.
void CLxTextField::SetStoredValue(int32_t value) { m_storedValue = value; }

bool CLxTextField::IsReadOnly() const { return m_readOnly; }

void CLxTextField::SetReadOnly(bool readOnly) {
    // The flag is cached before it is sent, and the getter returns the cache, not the platform's
    // state.
    m_readOnly = readOnly;
    SetPropertyNumber(kLxPropSetReadOnly, readOnly);
}

int32_t CLxTextField::Mode() const { return m_mode; }

void CLxTextField::SetMode(int32_t mode) {
    m_mode = mode;
    SetPropertyNumber(kLxPropSetMode, mode);
}

int32_t CLxTextField::Limit() const { return m_limit; }

void CLxTextField::SetLimit(int32_t limit) {
    // A negative limit is stored and sent as 0, meaning no limit. For example, SetLimit(-5) makes
    // Limit() return 0.
    m_limit = limit < 0 ? 0 : limit;
    SetPropertyNumber(kLxPropSetLimit, m_limit);
}

// Unlike the cached settings, the text is read from the platform on each call, so it includes the
// user's edits.
CLxString CLxTextField::Text() const { return PropertyText(); }
void CLxTextField::SetText(const CLxString& text) { SetPropertyText(text); }

void CLxTextField::GetSelection(int32_t* start, int32_t* end) const {
    LxPropTextRange range;
    Property(kLxPropGetTextSelection, &range);
    // Either pointer may be null when only one end is wanted.
    if (start) *start = range.start;
    if (end) *end = range.end;
}

void CLxTextField::SetSelection(int32_t start, int32_t end) {
    LxPropTextRange range{start, end};
    Property(kLxPropSetTextSelection, &range);
}

CLxMultilineTextField::CLxMultilineTextField(int32_t id, CLxContainer* parent,
                                             const CLxString& text)
    : CLxTextField(kLxKindMultilineTextField, id, parent, text) {}
