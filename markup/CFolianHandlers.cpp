/** @file CFolianHandlers.cpp
 ** Measuring, drawing, disposing of and exporting the ten document object kinds. **/
#include "CFolianHandlers.h"

#include <algorithm>
#include <memory>

#include "CFolianRichText.h"
#include "CLxFont.h"
#include "CLxImage.h"
#include "CLxObjectList.h"
#include "ILxGraphicsContextImp.h"

namespace {

// Pen colours for the markers: grey for comments and tabs, green for anchors and headings, blue
// for links and sidebars.
const CLxColor kGrey(128, 128, 128);
const CLxColor kMarkerGreen(0, 96, 0);
const CLxColor kMarkerBlue(0, 0, 255);

// The height of the markers of kinds whose drawing is our own, before magnification.
constexpr int32_t kMarkerHeight = 9;

// Callers pass bands cut with std::min or with a computed width, which can come out empty. For
// example, a rectangle 0 high gives a 0-high band, and this skips it rather than asking the
// context to fill it.
void FillIfVisible(ILxGraphicsContextImp& context, const LxRect& rect) {
    if (rect.width > 0 && rect.height > 0) context.FillRect(rect);
}

// A marker of the kinds whose look is ours: an outline of the object's rectangle with a
// filled band at its top.
void DrawMarker(ILxGraphicsContextImp& context, const LxRect& rect, const CLxColor& colour,
                int32_t m, bool filled) {
    // An empty rectangle draws nothing and leaves the pen colour as it was.
    if (rect.width <= 0 || rect.height <= 0) return;
    context.SetPenColour(colour);
    // A filled marker covers the band as well, so nothing more is drawn after the fill.
    if (filled) {
        context.FillRect(rect);
        return;
    }
    context.FrameRect(rect);
    // The band is 2*m high but never taller than the rectangle: with m = 2 and a height of 18 it
    // is 4 pixels, and with a height of 3 it is 3.
    FillIfVisible(context, {rect.x, rect.y, rect.width, std::min(rect.height, 2 * m)});
}

}  // namespace

// --- Shared. ---

CFolianRichText* CFolianObjectHandler::DocumentOf(const LxObjectRecord& object) {
    // Null when the object has no owner or its owner is not a CFolianRichText; every caller treats
    // null as lying outside a document.
    return dynamic_cast<CFolianRichText*>(object.owner);
}

// Outside a document the magnification is 1, so the markers keep their base size.
int32_t CFolianObjectHandler::MagnificationOf(const LxObjectRecord& object) {
    const CFolianRichText* document = DocumentOf(object);
    return document ? document->Magnification() : 1;
}

// 0 without an owner or a view. Rule and book plate then measure 0 wide, and image scaling is
// skipped because its limit becomes -1.
int32_t CFolianObjectHandler::TextWidthOf(const LxObjectRecord& object) {
    if (!object.owner || !object.owner->View()) return 0;
    return object.owner->View()->textWidth;
}

// --- 'Anch' ---

LxStatus CFolianAnchor::MeasureObject(int32_t& width, int32_t& height, int32_t& depth,
                                      LxObjectRecord& object) {
    // An anchor measures 5m by 9m with no depth: at m = 2 that is 10 by 18.
    const int32_t m = MagnificationOf(object);
    width = 5 * m;
    height = kMarkerHeight * m;
    depth = 0;
    // The previous value is dropped first, so an object whose data no longer decodes has no live
    // value and ExportObject declines it.
    m_live.erase(&object);
    CLxString name;
    // Data that does not decode still measures as a marker and succeeds; it only gets no hash and
    // adds nothing to the anchor table.
    if (FolianReadStringData(*object.data, name) != kLxOk) return kLxOk;
    const uint32_t hash = FolianNameHash(name);
    m_live[&object] = hash;
    // The hash is kept even outside a document; only the table entry needs one.
    if (CFolianRichText* document = DocumentOf(object)) document->Anchors().Add(hash, name);
    return kLxOk;
}

// Only objects with a live value added their name to the table, so only those take it out again,
// by the same hash.
void CFolianAnchor::DisposeObject(LxObjectRecord& object) {
    const auto it = m_live.find(&object);
    if (it == m_live.end()) return;
    if (CFolianRichText* document = DocumentOf(object)) document->Anchors().Remove(it->second);
    m_live.erase(it);
}

// The pole is at least 1 pixel wide. The pennant is 4m high, cut to the rectangle's height.
void CFolianAnchor::DrawObject(ILxGraphicsContextImp& context, const LxRect& rect,
                               const LxObjectRecord& object) {
    // A flag: a pole on the left and a pennant at its top.
    const int32_t m = MagnificationOf(object);
    context.SetPenColour(kMarkerGreen);
    FillIfVisible(context, {rect.x, rect.y, std::max(1, m), rect.height});
    FillIfVisible(context, {rect.x, rect.y, rect.width, std::min(rect.height, 4 * m)});
}

// The name comes from the document's anchor table, found by the live hash, not from the object's
// data. Export is declined for an object never measured, for one outside a document, or for a hash
// the table no longer holds.
LxStatus CFolianAnchor::ExportObject(uint32_t, uint32_t& kind, CMemBuffer& data,
                                     const LxObjectRecord& object) {
    const uint32_t* hash = LiveValue(object);
    const CFolianRichText* document = DocumentOf(object);
    const CFolianObjectTable::Entry* entry =
        hash && document ? document->Anchors().Find(*hash) : nullptr;
    if (!entry) return kLxRtHandlerDeclines;
    kind = kFolianAnchor;
    return FolianMakeStringData(entry->name, data);
}

// --- 'Link' ---

LxStatus CFolianLink::MeasureObject(int32_t& width, int32_t& height, int32_t& depth,
                                    LxObjectRecord& object) {
    // A link measures 4m by 9m with no depth.
    const int32_t m = MagnificationOf(object);
    width = 4 * m;
    height = kMarkerHeight * m;
    depth = 0;
    m_live.erase(&object);
    CLxString target;
    // Unlike an anchor, a target that does not decode still gets a live value, 0. LiveValue is
    // then non-null, and ExportObject looks 0 up in the table.
    if (FolianReadStringData(*object.data, target) != kLxOk) {
        m_live[&object] = 0;
        return kLxOk;
    }
    const uint32_t hash = FolianLinkTargetHash(target);
    m_live[&object] = hash;
    if (CFolianRichText* document = DocumentOf(object)) document->LinkTargets().Add(hash, target);
    return kLxOk;
}

void CFolianLink::DisposeObject(LxObjectRecord& object) {
    const auto it = m_live.find(&object);
    if (it == m_live.end()) return;
    CFolianRichText* document = DocumentOf(object);
    // A target that did not decode was never counted.
    CLxString target;
    // Decoding the data again tells whether measuring added the target. This works only while the
    // object's data is what it was when measured.
    if (document && FolianReadStringData(*object.data, target) == kLxOk)
        document->LinkTargets().Remove(it->second);
    m_live.erase(it);
}

// The bracket has a left bar at least 1 pixel wide and top and bottom bars m high across the whole
// width.
void CFolianLink::DrawObject(ILxGraphicsContextImp& context, const LxRect& rect,
                             const LxObjectRecord& object) {
    // An opening bracket.
    const int32_t m = MagnificationOf(object);
    context.SetPenColour(kMarkerBlue);
    FillIfVisible(context, {rect.x, rect.y, std::max(1, m), rect.height});
    FillIfVisible(context, {rect.x, rect.y, rect.width, m});
    FillIfVisible(context, {rect.x, rect.y + rect.height - m, rect.width, m});
}

// Exports as the anchor does, from the link-target table and the live hash.
LxStatus CFolianLink::ExportObject(uint32_t, uint32_t& kind, CMemBuffer& data,
                                   const LxObjectRecord& object) {
    const uint32_t* hash = LiveValue(object);
    const CFolianRichText* document = DocumentOf(object);
    const CFolianObjectTable::Entry* entry =
        hash && document ? document->LinkTargets().Find(*hash) : nullptr;
    if (!entry) return kLxRtHandlerDeclines;
    kind = kFolianLink;
    return FolianMakeStringData(entry->name, data);
}

// --- 'Cmnt' ---

LxStatus CFolianComment::MeasureObject(int32_t& width, int32_t& height, int32_t& depth,
                                       LxObjectRecord& object) {
    // A comment takes no room in the line.
    width = height = depth = 0;
    m_live.erase(&object);
    CLxString text;
    // The live value is the decoded text itself, so export writes it back without a table.
    if (FolianReadStringData(*object.data, text) == kLxOk) m_live[&object] = text;
    return kLxOk;
}

void CFolianComment::DisposeObject(LxObjectRecord& object) { m_live.erase(&object); }

// The tick's size comes from m, not from the rectangle, so it shows although the object measures 0
// by 0: it sits 2m above the rectangle's bottom.
void CFolianComment::DrawObject(ILxGraphicsContextImp& context, const LxRect& rect,
                                const LxObjectRecord& object) {
    // A grey tick two lines of m pixels high, standing on the baseline.
    const int32_t m = MagnificationOf(object);
    context.SetPenColour(kGrey);
    FillIfVisible(context, {rect.x, rect.y + rect.height - 2 * m, std::max(1, m), 2 * m});
}

LxStatus CFolianComment::ExportObject(uint32_t, uint32_t& kind, CMemBuffer& data,
                                      const LxObjectRecord& object) {
    const CLxString* text = LiveValue(object);
    if (!text) return kLxRtHandlerDeclines;
    kind = kFolianComment;
    return FolianMakeStringData(*text, data);
}

// --- 'Head' ---

LxStatus CFolianHeading::MeasureObject(int32_t& width, int32_t& height, int32_t& depth,
                                       LxObjectRecord& object) {
    // A heading measures 6m by 9m with no depth.
    const int32_t m = MagnificationOf(object);
    width = 6 * m;
    height = kMarkerHeight * m;
    depth = 0;
    m_live.erase(&object);
    FolianHeadingValue heading;
    // Data that does not decode leaves no live value; such a heading then draws outlined and is
    // not exported.
    if (FolianReadHeadingData(*object.data, heading) == kLxOk) m_live[&object] = heading;
    return kLxOk;
}

void CFolianHeading::DisposeObject(LxObjectRecord& object) { m_live.erase(&object); }

void CFolianHeading::DrawObject(ILxGraphicsContextImp& context, const LxRect& rect,
                                const LxObjectRecord& object) {
    // Chapter entries with a title are filled, the start of a title in the text outlined.
    const FolianHeadingValue* heading = LiveValue(object);
    // A heading never measured counts as untitled and is drawn outlined.
    DrawMarker(context, rect, kMarkerGreen, MagnificationOf(object), heading && heading->hasTitle);
}

LxStatus CFolianHeading::ExportObject(uint32_t, uint32_t& kind, CMemBuffer& data,
                                      const LxObjectRecord& object) {
    // The heading is encoded again from its decoded value.
    const FolianHeadingValue* heading = LiveValue(object);
    if (!heading) return kLxRtHandlerDeclines;
    kind = kFolianHeading;
    return FolianMakeHeadingData(*heading, data);
}

// --- 'Imag' ---

namespace {

// The picture an image object shows: the document's image of its name, else its own.
std::shared_ptr<const CLxImage> PictureOf(const CFolianImageEntry& entry,
                                          const CFolianRichText* document) {
    // The document's image is used only if it has a picture. Otherwise the object's own picture is
    // used, which may be null.
    if (document && entry.HasName()) {
        if (const CFolianImageEntry* shared = document->Images().Find(entry.Name()))
            if (shared->Image()) return shared->Image();
    }
    return entry.Image();
}

}  // namespace

// An image's size comes from its picture, times m, scaled down to the text width when wider.
LxStatus CFolianImage::MeasureObject(int32_t& width, int32_t& height, int32_t& depth,
                                     LxObjectRecord& object) {
    const int32_t m = MagnificationOf(object);
    depth = 0;
    m_live.erase(&object);
    // The platform image is dropped as well, so the next draw builds it again.
    m_pictures.erase(&object);
    CLxRef<CFolianImageEntry> entry = FolianReadImageData(object.data.get());
    CFolianRichText* document = DocumentOf(object);
    if (entry) {
        // A picture that comes with the object (pasted, dropped) becomes the document's image
        // of that name.
        if (document && entry->HasName() && entry->Image()) document->Images().Set(entry);
        m_live[&object] = entry;
    }
    const std::shared_ptr<const CLxImage> picture = entry ? PictureOf(*entry, document) : nullptr;
    // Without a usable picture the object is a 16m square, 32 by 32 at m = 2.
    if (!picture || picture->Width() == 0 || picture->Height() == 0) {
        width = height = 16 * m;
        return kLxOk;
    }
    // The products are taken in 64 bits so that a large picture times m cannot overflow.
    int64_t w = int64_t{picture->Width()} * m;
    int64_t h = int64_t{picture->Height()} * m;
    // A picture wider than the text is shown at the text's width, keeping its proportions.
    const int64_t widest = TextWidthOf(object) - 1;
    if (widest > 0 && w > widest) {
        // For example, 800 by 600 at m = 1 with a text width of 401 gives a limit of 400 and a
        // height of 600*400/800 = 300. The max keeps a very flat picture at least 1 pixel high.
        h = std::max<int64_t>(1, h * widest / w);
        w = widest;
    }
    // Sizes beyond the int32 range are clamped.
    width = static_cast<int32_t>(std::min<int64_t>(w, INT32_MAX));
    height = static_cast<int32_t>(std::min<int64_t>(h, INT32_MAX));
    return kLxOk;
}

void CFolianImage::DisposeObject(LxObjectRecord& object) {
    m_live.erase(&object);
    m_pictures.erase(&object);
}

void CFolianImage::DrawObject(ILxGraphicsContextImp& context, const LxRect& rect,
                              const LxObjectRecord& object) {
    const CLxRef<CFolianImageEntry>* entry = LiveValue(object);
    // Nothing is drawn for an object without a live entry or for an empty rectangle.
    if (!entry || rect.width <= 0 || rect.height <= 0) return;
    const std::shared_ptr<const CLxImage> picture = PictureOf(**entry, DocumentOf(object));
    if (!picture) return;
    // On first use the map makes an empty Picture, whose null source differs from any picture, so
    // the platform image gets built.
    Picture& shown = m_pictures[&object];
    // Pictures are compared by pointer, so a new picture set under the same name in the image
    // table also leads to a rebuild.
    if (shown.source != picture) {
        // The platform image is made from the picture's PNG once, and again when it changes.
        shown.source = picture;
        shown.imp = ILxImageImp::Create();
        std::vector<uint8_t> png;
        // If any of these three steps fails, imp stays null while source is already updated. Later
        // draws then return early until the picture changes.
        if (!shown.imp || !picture->EncodePng(png) || !shown.imp->Load(png.data(), png.size()))
            shown.imp.reset();
    }
    if (!shown.imp) return;
    const LxSize size = shown.imp->Size();
    // The whole platform image is scaled into the object's rectangle.
    context.DrawImageScaled(*shown.imp, {0, 0, size.width, size.height}, rect);
}

LxStatus CFolianImage::ExportObject(uint32_t, uint32_t& kind, CMemBuffer& data,
                                    const LxObjectRecord& object) {
    const CLxRef<CFolianImageEntry>* entry = LiveValue(object);
    if (!entry) return kLxRtHandlerDeclines;
    // The copy carries the picture, so that it can be pasted into another document.
    CFolianImageEntry exported;
    if ((*entry)->HasName()) exported.SetName((*entry)->Name());
    const CFolianRichText* document = DocumentOf(object);
    const CFolianImageEntry* shared =
        document && (*entry)->HasName() ? document->Images().Find((*entry)->Name()) : nullptr;
    // The same choice as PictureOf: the document's entry if it has a picture, else the object's
    // own.
    const CFolianImageEntry& source = shared && shared->Image() ? *shared : **entry;
    // Without any picture the exported entry carries only the name.
    if (!source.Png().empty()) exported.SetPng(source.Png().data(), source.Png().size());
    kind = kFolianImage;
    return FolianMakeEntryData(exported, data);
}

// --- 'Sdbr' ---

LxStatus CFolianSidebar::MeasureObject(int32_t& width, int32_t& height, int32_t& depth,
                                       LxObjectRecord& object) {
    // A sidebar link measures 5m by 9m with no depth.
    const int32_t m = MagnificationOf(object);
    width = 5 * m;
    height = kMarkerHeight * m;
    depth = 0;
    m_live.erase(&object);
    if (CLxRef<CFolianSidebarEntry> entry = FolianReadSidebarData(object.data.get()))
        m_live[&object] = entry;
    return kLxOk;
}

void CFolianSidebar::DisposeObject(LxObjectRecord& object) { m_live.erase(&object); }

void CFolianSidebar::DrawObject(ILxGraphicsContextImp& context, const LxRect& rect,
                                const LxObjectRecord& object) {
    // Footnote links filled, sidebar links outlined.
    const CLxRef<CFolianSidebarEntry>* entry = LiveValue(object);
    // A sidebar never measured, or whose data did not decode, draws outlined.
    const bool footnote = entry && (*entry)->Kind() == FolianBlockKind::Footnote;
    DrawMarker(context, rect, kMarkerBlue, MagnificationOf(object), footnote);
}

LxStatus CFolianSidebar::ExportObject(uint32_t, uint32_t& kind, CMemBuffer& data,
                                      const LxObjectRecord& object) {
    const CLxRef<CFolianSidebarEntry>* entry = LiveValue(object);
    if (!entry) return kLxRtHandlerDeclines;
    kind = kFolianSidebar;
    return FolianMakeEntryData(**entry, data);
}

// --- 'Info' ---

LxStatus CFolianBookPlate::MeasureObject(int32_t& width, int32_t& height, int32_t& depth,
                                         LxObjectRecord& object) {
    // The plate spans the text width less 1, is 41m or 42m high depending on the base font, and
    // has a depth of -2m.
    const int32_t m = MagnificationOf(object);
    const CFolianRichText* document = DocumentOf(object);
    width = std::max(0, TextWidthOf(object) - 1);
    height = (document && document->LargeBaseFont() ? 41 : 42) * m;
    depth = -2 * m;
    return kLxOk;
}

void CFolianBookPlate::DrawObject(ILxGraphicsContextImp& context, const LxRect& rect,
                                  const LxObjectRecord& object) {
    static const char16_t kText[] = u"<Insert Name Here>";
    // sizeof counts the terminating null, so 1 is taken off.
    const uint32_t length = sizeof(kText) / sizeof(kText[0]) - 1;
    const int32_t m = MagnificationOf(object);
    // If the cache gives no font, the context's current font is used.
    CLxRef<CLxFont> font = CLxFont::Cache::Shared().Get(CLxString(u"OvrelText9"), 9 * m, 0);
    // The earlier font is set back at the end, so later drawing is not affected.
    const ILxFontImp* previous = context.Font();
    if (font) context.SetFont(&font->Imp());
    const LxFontMetrics metrics = context.FontMetrics();
    context.SetPenColour(CLxColor(0, 0, 0));
    // The text is centred vertically: with y 0, height 42, ascent 9 and descent 2, the baseline is
    // (42 + 9 - 2) / 2 = 24.
    const int32_t baseline = rect.y + (rect.height + metrics.ascent - metrics.descent) / 2;
    context.DrawTextClipped({rect.x, baseline}, kText, length, rect);
    context.SetFont(previous);
}

// --- 'Hyph' ---

LxStatus CFolianHyphen::MeasureObject(int32_t& width, int32_t& height, int32_t& depth,
                                      LxObjectRecord&) {
    // A hyphen takes no room, and its DrawObject draws nothing.
    width = height = depth = 0;
    return kLxOk;
}

void CFolianHyphen::DrawObject(ILxGraphicsContextImp&, const LxRect&, const LxObjectRecord&) {}

// --- 'Rule' ---

LxStatus CFolianRule::MeasureObject(int32_t& width, int32_t& height, int32_t& depth,
                                    LxObjectRecord& object) {
    // A rule spans the text width less 1, is 11m high and has a depth of -2m.
    const int32_t m = MagnificationOf(object);
    width = std::max(0, TextWidthOf(object) - 1);
    height = 11 * m;
    depth = -2 * m;
    return kLxOk;
}

void CFolianRule::DrawObject(ILxGraphicsContextImp& context, const LxRect& rect,
                             const LxObjectRecord& object) {
    uint32_t percent = 0;
    // The percent is read at every draw; data that does not decode, or 0, draws nothing.
    if (FolianReadPercentData(*object.data, percent) != kLxOk || percent < 1) return;
    percent = std::min(percent, kFolianMaxPercent);
    const int32_t m = MagnificationOf(object);
    // The bar is a share of the full text width, not of the rectangle. For example, 50% of 500 is
    // 250, centred in the rectangle.
    const int32_t bar = static_cast<int32_t>(int64_t{TextWidthOf(object)} * percent / 100);
    context.SetPenColour(CLxColor(0, 0, 0));
    // The bar is m thick and starts 5m below the rectangle's top.
    FillIfVisible(context, {rect.x + (rect.width - bar) / 2, rect.y + 5 * m, bar, m});
}

// --- 'Tab ' ---

LxStatus CFolianTab::MeasureObject(int32_t& width, int32_t& height, int32_t& depth,
                                   LxObjectRecord& object) {
    // A tab measures 4m by 9m whatever its data.
    const int32_t m = MagnificationOf(object);
    width = 4 * m;
    height = kMarkerHeight * m;
    depth = 0;
    return kLxOk;
}

void CFolianTab::DrawObject(ILxGraphicsContextImp& context, const LxRect& rect,
                            const LxObjectRecord& object) {
    // A grey arrow pointing right: a shaft and a head, growing with the percent.
    uint32_t percent = 0;
    // Data that does not decode draws nothing; the value read does not change the shape drawn.
    if (FolianReadPercentData(*object.data, percent) != kLxOk) return;
    const int32_t m = MagnificationOf(object);
    context.SetPenColour(kGrey);
    const int32_t middle = rect.y + rect.height / 2;
    // The shaft is half of m thick but at least 1 pixel: 1 at m = 1 or m = 3.
    FillIfVisible(context, {rect.x, middle, rect.width, std::max(1, m / 2)});
    // The head is m wide at the right edge and 2m+1 high, from middle-m to middle+m: 5 pixels at m
    // = 2.
    FillIfVisible(context, {rect.x + rect.width - m, middle - m, m, 2 * m + 1});
}
