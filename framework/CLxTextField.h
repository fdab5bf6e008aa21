/** @file CLxTextField.h
 ** Single-line and multi-line text fields: the text, its selection, a read-only mode, a mode
 ** number, a length limit, and a value the owner stores with the field. **/
#pragma once

#include <cstdint>

#include "CLxComponent.h"
#include "CLxString.h"

// Each change of the text, by the user, sends the id as a command.
class CLxTextField : public CLxComponent {
public:
    CLxTextField(int32_t id, CLxContainer* parent, const CLxString& text = CLxString());

    // 71, 72: a value kept with the field for its owner (the platform never sees it).
    virtual int32_t StoredValue() const;
    virtual void SetStoredValue(int32_t value);
    // 73, 74: read-only or editable.
    virtual bool IsReadOnly() const;
    virtual void SetReadOnly(bool readOnly);
    // 75, 76: that mode as a number, kept as given.
    virtual int32_t Mode() const;
    virtual void SetMode(int32_t mode);
    // 77, 78: the longest text the user may type, 0 for no limit.
    virtual int32_t Limit() const;
    virtual void SetLimit(int32_t limit);
    // 79, 80.
    virtual CLxString Text() const;
    virtual void SetText(const CLxString& text);
    // 81, 82: in code units; end is past the last selected one. Clamped to the text.
    virtual void GetSelection(int32_t* start, int32_t* end) const;
    virtual void SetSelection(int32_t start, int32_t end);

protected:
    CLxTextField(int32_t kind, int32_t id, CLxContainer* parent, const CLxString& text);

private:
    int32_t m_storedValue = 0;
    bool m_readOnly = false;
    int32_t m_mode = 0;
    int32_t m_limit = 0;
};

// Several lines; Return types a line break.
class CLxMultilineTextField : public CLxTextField {
public:
    CLxMultilineTextField(int32_t id, CLxContainer* parent, const CLxString& text = CLxString());
};
