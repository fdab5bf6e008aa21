/** @file CLxClipboard.cpp
 ** Flavour registration, and putting and reading flavours through the platform's scrap. **/
#include "CLxClipboard.h"

#include "CLxGlobalVars.h"
#include "ILxImageImp.h"
#include "ILxScrapImp.h"
#include "LxPlatform.h"

namespace {

// The clipboard of a process that uses one before (or without) an application making its own.
std::unique_ptr<CLxClipboard>& ProcessClipboard() {
    // This is a function-local static, made empty on first call and destroyed at process exit. It
    // keeps alive the clipboard whose raw pointer Get registers.
    static std::unique_ptr<CLxClipboard> clipboard;
    return clipboard;
}

// The platform format of a code that needs no registration by name; 0 for the others.
uint32_t FixedFormat(uint32_t code) {
    // Codes 1, 2 and 4 map straight to platform formats. Every other code gives 0, which
    // RegisterFlavour takes as a request to register by name.
    switch (code) {
        case kLxFlavourCodeText:
            return kLxScrapText;
        case kLxFlavourCodeUnicodeText:
            return kLxScrapUnicodeText;
        case kLxFlavourCodeImage:
            return kLxScrapImage;
        default:
            return 0;
    }
}

}  // namespace

CLxClipboard::CLxClipboard(std::unique_ptr<ILxScrapImp> scrap) : m_scrap(std::move(scrap)) {}

CLxClipboard::~CLxClipboard() {
    // A clipboard destroyed while still held open closes the scrap once, whatever the nesting
    // count.
    if (m_openCount > 0 && m_scrap) m_scrap->Close();
}

std::unique_ptr<CLxClipboard> CLxClipboard::Create() {
    const LxPlatformFactories& platform = LxInstalledPlatform();
    std::unique_ptr<ILxScrapImp> scrap;
    // A backend without a createScrap factory yields a clipboard whose scrap is null.
    if (platform.createScrap) scrap = platform.createScrap();
    return std::make_unique<CLxClipboard>(std::move(scrap));
}

CLxClipboard& CLxClipboard::Get() {
    CLxGlobalVars& globals = CLxGlobalVars::Get();
    // A registered clipboard always wins. The process clipboard is made only when none is
    // registered.
    if (CLxClipboard* registered = globals.Clipboard()) return *registered;
    std::unique_ptr<CLxClipboard>& own = ProcessClipboard();
    if (!own) own = Create();
    globals.SetClipboard(own.get());
    return *own;
}

const CLxClipboard::Flavour* CLxClipboard::Find(uint32_t code) const {
    for (const Flavour& flavour : m_flavours)
        if (flavour.code == code) return &flavour;
    return nullptr;
}

uint32_t CLxClipboard::RegisterFlavour(uint32_t code, const CLxString& name) {
    // The first registration of a code wins. A later call with another name returns the stored
    // format and records nothing.
    if (const Flavour* known = Find(code)) return known->format;
    uint32_t format = FixedFormat(code);
    if (format == 0 && m_scrap) format = m_scrap->RegisterFormat(name);
    // Without a scrap, even a fixed code is stored with format 0. For example, code 1 is then
    // registered, so IsRegistered is true, but FormatOf returns 0 and Put rejects it.
    if (!m_scrap) format = 0;  // nothing can be put or read without a backend
    m_flavours.push_back({code, name, format});
    return format;
}

bool CLxClipboard::IsRegistered(uint32_t code) const { return Find(code) != nullptr; }

uint32_t CLxClipboard::FormatOf(uint32_t code) const {
    const Flavour* flavour = Find(code);
    return flavour ? flavour->format : 0;
}

CLxString CLxClipboard::NameOf(uint32_t code) const {
    const Flavour* flavour = Find(code);
    return flavour ? flavour->name : CLxString();
}

std::vector<uint32_t> CLxClipboard::RegisteredFlavours() const {
    std::vector<uint32_t> codes;
    codes.reserve(m_flavours.size());
    for (const Flavour& flavour : m_flavours) codes.push_back(flavour.code);
    return codes;
}

bool CLxClipboard::Open() {
    if (!m_scrap) return false;
    // Only the outermost Open touches the scrap. Open, Open opens the scrap once with a count of
    // 2, and the scrap closes only at the second Close.
    if (m_openCount == 0 && !m_scrap->Open()) return false;
    ++m_openCount;
    return true;
}

void CLxClipboard::Close() {
    // An extra Close is ignored, so the count never goes below 0.
    if (m_openCount == 0) return;
    if (--m_openCount == 0) m_scrap->Close();
}

bool CLxClipboard::Put(std::span<const LxClipboardItem> items) {
    // Every code is checked before the old content goes.
    for (const LxClipboardItem& item : items) {
        // Each item is checked before anything is opened or emptied. A code with format 0 fails,
        // and so does null data with a nonzero size; null data with size 0 passes.
        if (FormatOf(item.code) == 0 || (item.data == nullptr && item.size != 0)) return false;
    }
    if (!Open()) return false;
    // The old content is gone from here on. A flavour the platform refuses after this makes the
    // call return false, but the old content is not restored.
    m_scrap->Empty();
    bool all = true;
    for (const LxClipboardItem& item : items) {
        // Every item is attempted, even after an earlier one fails.
        if (!m_scrap->Put(FormatOf(item.code), item.data, item.size)) all = false;
    }
    Close();
    return all;
}

bool CLxClipboard::Put(uint32_t code, const void* data, uint32_t size) {
    const LxClipboardItem item{code, data, size};
    return Put(std::span<const LxClipboardItem>(&item, 1));
}

bool CLxClipboard::Get(uint32_t code, CMemBuffer& data) {
    const uint32_t format = FormatOf(code);
    // An unregistered code, or one with format 0, returns false without opening the clipboard.
    if (format == 0 || !Open()) return false;
    const bool found = m_scrap->Get(format, data);
    Close();
    return found;
}

std::unique_ptr<ILxImageImp> CLxClipboard::GetImage() {
    if (!Open()) return nullptr;
    std::unique_ptr<ILxImageImp> image = m_scrap->GetImage();
    Close();
    return image;
}

bool CLxClipboard::IsPresent(uint32_t code) const {
    const uint32_t format = FormatOf(code);
    // Without a scrap every stored format is 0, so the format check keeps the null scrap from
    // being called.
    return format != 0 && m_scrap->IsAvailable(format);
}

std::vector<uint32_t> CLxClipboard::PresentFlavours() const {
    std::vector<uint32_t> codes;
    // Flavours with format 0 are skipped before the scrap is asked, for the same null-scrap reason
    // as IsPresent.
    for (const Flavour& flavour : m_flavours)
        if (flavour.format != 0 && m_scrap->IsAvailable(flavour.format))
            codes.push_back(flavour.code);
    return codes;
}

bool CLxClipboard::Clear() {
    // No flavour registration is needed. Clearing fails only when the clipboard cannot be opened.
    if (!Open()) return false;
    m_scrap->Empty();
    Close();
    return true;
}
