/** @file CLxClipboard.h
 ** The framework's clipboard: flavours named by 4-character codes over the platform's scrap. **/
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "CLxString.h"
#include "CMemBuffer.h"

class ILxImageImp;
class ILxScrapImp;

// Flavour codes with a fixed platform format; every other code is registered by name.
inline constexpr uint32_t kLxFlavourCodeText = 1;         // 8-bit text in the device set
inline constexpr uint32_t kLxFlavourCodeUnicodeText = 2;  // UTF-16 text
inline constexpr uint32_t kLxFlavourCodeImage = 4;        // a picture

// One flavour's data for Put.
struct LxClipboardItem {
    uint32_t code;
    const void* data;
    uint32_t size;
};

// Callers speak of flavours by their codes ('Lxst', 5, ...); the clipboard keeps, per code, the
// name it was first registered under and the platform format that name gave. Every use opens
// the platform clipboard around itself; a caller that reads several flavours in one go holds it
// open with Open/Close here (never on the scrap directly), and the reads inside join that use.
class CLxClipboard {
public:
    // Over `scrap`; a null scrap (a backend without a clipboard) holds nothing and takes nothing.
    explicit CLxClipboard(std::unique_ptr<ILxScrapImp> scrap);
    ~CLxClipboard();
    CLxClipboard(const CLxClipboard&) = delete;
    CLxClipboard& operator=(const CLxClipboard&) = delete;

    // Over the installed backend's scrap, or without one when the backend makes none.
    static std::unique_ptr<CLxClipboard> Create();
    // The clipboard registered in CLxGlobalVars. When none is, the process's own clipboard is
    // made on first need, registered, and kept to the end of the process.
    static CLxClipboard& Get();

    // Registers `code` under `name` and returns its platform format (0 without a backend). A
    // code registered again keeps its first name and format.
    uint32_t RegisterFlavour(uint32_t code, const CLxString& name);
    bool IsRegistered(uint32_t code) const;
    // The platform format of a registered code; 0 when the code is not registered.
    uint32_t FormatOf(uint32_t code) const;
    // The name a code was registered under; empty when it is not registered.
    CLxString NameOf(uint32_t code) const;
    // Registered codes in registration order.
    std::vector<uint32_t> RegisteredFlavours() const;

    // Holds the platform clipboard open across several uses; nests. False when another
    // program holds it (or there is no backend).
    bool Open();
    void Close();

    // Replaces the clipboard's whole content by these flavours, as one change. False, with the
    // clipboard untouched, when a code is not registered or the clipboard cannot be opened;
    // false too when the platform refused a flavour after the old content was gone.
    bool Put(std::span<const LxClipboardItem> items);
    bool Put(uint32_t code, const void* data, uint32_t size);
    // Replaces `data` with a flavour's bytes; false when the flavour is not on the clipboard.
    bool Get(uint32_t code, CMemBuffer& data);
    // The picture on the clipboard; null when there is none.
    std::unique_ptr<ILxImageImp> GetImage();
    bool IsPresent(uint32_t code) const;
    // The registered codes whose flavour is on the clipboard, in registration order.
    std::vector<uint32_t> PresentFlavours() const;
    // Empties the clipboard; false when it cannot be opened.
    bool Clear();

    // The platform scrap underneath (null without a backend): a paste from the clipboard reads
    // it through the same interface as a drag's data.
    ILxScrapImp* Scrap() const { return m_scrap.get(); }

private:
    struct Flavour {
        uint32_t code;
        CLxString name;
        uint32_t format;
    };
    const Flavour* Find(uint32_t code) const;

    std::unique_ptr<ILxScrapImp> m_scrap;
    std::vector<Flavour> m_flavours;  // in registration order
    int32_t m_openCount = 0;
};
