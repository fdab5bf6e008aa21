/** @file CFolianHandlers.h
 ** The object handlers of the ten document object kinds. **/
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "CFolianImageEntry.h"
#include "CFolianSidebarEntry.h"
#include "CLxRef.h"
#include "CLxString.h"
#include "FolianObjectKinds.h"
#include "ILxImageImp.h"
#include "RTObjectHandler.h"

class CFolianRichText;
class CLxImage;

// What every handler shares: the kind it serves, and how the document an object lies in
// measures (its magnification and text width; 1 and the view's width outside a document).
class CFolianObjectHandler : public RTObjectHandler {
public:
    CFolianObjectHandler(uint32_t kind, uint8_t flags)
        : RTObjectHandler(flags, flags), m_kind(kind) {}
    uint32_t Kind() const { return m_kind; }

protected:
    static CFolianRichText* DocumentOf(const LxObjectRecord& object);
    static int32_t MagnificationOf(const LxObjectRecord& object);
    static int32_t TextWidthOf(const LxObjectRecord& object);

private:
    uint32_t m_kind;
};

// Kinds that decode their data into a live value when measured, drop it when disposed of, and
// export it again. The live values are kept here, by object record.
template <class Live>
class CFolianLiveHandler : public CFolianObjectHandler {
public:
    explicit CFolianLiveHandler(uint32_t kind)
        : CFolianObjectHandler(kind, kFolianLiveValueFlags) {}
    // The decoded value of an object, or null before it was measured or when its data did not
    // decode.
    const Live* LiveValue(const LxObjectRecord& object) const {
        const auto it = m_live.find(&object);
        return it == m_live.end() ? nullptr : &it->second;
    }
    size_t LiveCount() const { return m_live.size(); }

protected:
    std::unordered_map<const LxObjectRecord*, Live> m_live;
};

// 'Anch': the live value is the hash of the name; the name goes to the anchor table.
class CFolianAnchor : public CFolianLiveHandler<uint32_t> {
public:
    CFolianAnchor() : CFolianLiveHandler(kFolianAnchor) {}
    LxStatus MeasureObject(int32_t& width, int32_t& height, int32_t& depth,
                           LxObjectRecord& object) override;
    void DisposeObject(LxObjectRecord& object) override;
    void DrawObject(ILxGraphicsContextImp& context, const LxRect& rect,
                    const LxObjectRecord& object) override;
    LxStatus ExportObject(uint32_t flavour, uint32_t& kind, CMemBuffer& data,
                          const LxObjectRecord& object) override;
};

// 'Link': the live value is the hash of the target without its '#' (0 when the data does not
// decode); the target as written goes to the link-target table.
class CFolianLink : public CFolianLiveHandler<uint32_t> {
public:
    CFolianLink() : CFolianLiveHandler(kFolianLink) {}
    LxStatus MeasureObject(int32_t& width, int32_t& height, int32_t& depth,
                           LxObjectRecord& object) override;
    void DisposeObject(LxObjectRecord& object) override;
    void DrawObject(ILxGraphicsContextImp& context, const LxRect& rect,
                    const LxObjectRecord& object) override;
    LxStatus ExportObject(uint32_t flavour, uint32_t& kind, CMemBuffer& data,
                          const LxObjectRecord& object) override;
};

// 'Cmnt': the comment text.
class CFolianComment : public CFolianLiveHandler<CLxString> {
public:
    CFolianComment() : CFolianLiveHandler(kFolianComment) {}
    LxStatus MeasureObject(int32_t& width, int32_t& height, int32_t& depth,
                           LxObjectRecord& object) override;
    void DisposeObject(LxObjectRecord& object) override;
    void DrawObject(ILxGraphicsContextImp& context, const LxRect& rect,
                    const LxObjectRecord& object) override;
    LxStatus ExportObject(uint32_t flavour, uint32_t& kind, CMemBuffer& data,
                          const LxObjectRecord& object) override;
};

// 'Head': level and optional title.
class CFolianHeading : public CFolianLiveHandler<FolianHeadingValue> {
public:
    CFolianHeading() : CFolianLiveHandler(kFolianHeading) {}
    LxStatus MeasureObject(int32_t& width, int32_t& height, int32_t& depth,
                           LxObjectRecord& object) override;
    void DisposeObject(LxObjectRecord& object) override;
    void DrawObject(ILxGraphicsContextImp& context, const LxRect& rect,
                    const LxObjectRecord& object) override;
    LxStatus ExportObject(uint32_t flavour, uint32_t& kind, CMemBuffer& data,
                          const LxObjectRecord& object) override;
};

// 'Imag': the image entry; an entry carrying a picture enters the image table, and the picture
// drawn is the table's entry of that name.
class CFolianImage : public CFolianLiveHandler<CLxRef<CFolianImageEntry>> {
public:
    CFolianImage() : CFolianLiveHandler(kFolianImage) {}
    LxStatus MeasureObject(int32_t& width, int32_t& height, int32_t& depth,
                           LxObjectRecord& object) override;
    void DisposeObject(LxObjectRecord& object) override;
    void DrawObject(ILxGraphicsContextImp& context, const LxRect& rect,
                    const LxObjectRecord& object) override;
    LxStatus ExportObject(uint32_t flavour, uint32_t& kind, CMemBuffer& data,
                          const LxObjectRecord& object) override;

private:
    // The platform image each object last drew, and the picture it was made from.
    struct Picture {
        std::shared_ptr<const CLxImage> source;
        std::unique_ptr<ILxImageImp> imp;
    };
    std::unordered_map<const LxObjectRecord*, Picture> m_pictures;
};

// 'Sdbr': kind and id of the block the link opens.
class CFolianSidebar : public CFolianLiveHandler<CLxRef<CFolianSidebarEntry>> {
public:
    CFolianSidebar() : CFolianLiveHandler(kFolianSidebar) {}
    LxStatus MeasureObject(int32_t& width, int32_t& height, int32_t& depth,
                           LxObjectRecord& object) override;
    void DisposeObject(LxObjectRecord& object) override;
    void DrawObject(ILxGraphicsContextImp& context, const LxRect& rect,
                    const LxObjectRecord& object) override;
    LxStatus ExportObject(uint32_t flavour, uint32_t& kind, CMemBuffer& data,
                          const LxObjectRecord& object) override;
};

// The kinds that read their data when they draw.
class CFolianBookPlate : public CFolianObjectHandler {
public:
    CFolianBookPlate() : CFolianObjectHandler(kFolianBookPlate, kFolianPlainFlags) {}
    LxStatus MeasureObject(int32_t& width, int32_t& height, int32_t& depth,
                           LxObjectRecord& object) override;
    void DrawObject(ILxGraphicsContextImp& context, const LxRect& rect,
                    const LxObjectRecord& object) override;
};

class CFolianHyphen : public CFolianObjectHandler {
public:
    CFolianHyphen() : CFolianObjectHandler(kFolianHyphen, kFolianPlainFlags) {}
    LxStatus MeasureObject(int32_t& width, int32_t& height, int32_t& depth,
                           LxObjectRecord& object) override;
    void DrawObject(ILxGraphicsContextImp& context, const LxRect& rect,
                    const LxObjectRecord& object) override;
};

class CFolianRule : public CFolianObjectHandler {
public:
    CFolianRule() : CFolianObjectHandler(kFolianRule, kFolianPlainFlags) {}
    LxStatus MeasureObject(int32_t& width, int32_t& height, int32_t& depth,
                           LxObjectRecord& object) override;
    void DrawObject(ILxGraphicsContextImp& context, const LxRect& rect,
                    const LxObjectRecord& object) override;
};

class CFolianTab : public CFolianObjectHandler {
public:
    CFolianTab() : CFolianObjectHandler(kFolianTab, kFolianPlainFlags) {}
    LxStatus MeasureObject(int32_t& width, int32_t& height, int32_t& depth,
                           LxObjectRecord& object) override;
    void DrawObject(ILxGraphicsContextImp& context, const LxRect& rect,
                    const LxObjectRecord& object) override;
};
