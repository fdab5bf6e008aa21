/** @file CFolianSidebarEntry.h
 ** A sidebar or footnote block of the document: kind, id and raw OML body, as a type object
 ** (type 1001). **/
#pragma once

#include <cstdint>

#include "CLxString.h"
#include "CLxType.h"
#include "CMemBuffer.h"

inline constexpr uint32_t kFolianTypeSidebarEntry = 1001;

enum class FolianBlockKind : uint8_t { Sidebar = 0, Footnote = 1 };

// Body: version, the kind byte, the id as a typed string, a byte 1 or 0 for whether a body
// follows, then the body as a typed CMemBuffer. A kind byte other than 0 reads as a footnote.
class CFolianSidebarEntry : public CLxType {
public:
    CFolianSidebarEntry() = default;
    CFolianSidebarEntry(FolianBlockKind kind, const CLxString& id);

    FolianBlockKind Kind() const { return m_kind; }
    void SetKind(FolianBlockKind kind) { m_kind = kind; }
    const CLxString& Id() const { return m_id; }
    void SetId(const CLxString& id) { m_id = id; }

    // The block's body, raw OML bytes in the device character set; absent for the entry a
    // 'Sdbr' object carries.
    bool HasBody() const { return m_hasBody; }
    const CMemBuffer& Body() const { return m_body; }
    bool SetBody(const void* bytes, uint32_t length);
    void ClearBody();

    LxStatus WriteBody(CLxStream& stream) const override;
    LxStatus ReadBody(CLxStream& stream) override;
    uint32_t TypeNumber() const override { return kFolianTypeSidebarEntry; }
    bool IsEqual(const CLxType* other) const override;
    // The hash of the id.
    uint32_t Hash() const override;

private:
    FolianBlockKind m_kind = FolianBlockKind::Sidebar;
    CLxString m_id;
    bool m_hasBody = false;
    CMemBuffer m_body;
};
