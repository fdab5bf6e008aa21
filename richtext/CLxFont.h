/** @file CLxFont.h
 ** A font of the rich text (a platform font with its request and kind flags) and the
 ** process-wide cache that shares fonts by reference count. **/
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "CLxRef.h"
#include "CLxString.h"
#include "ILxFontImp.h"

class CLxFont {
public:
    class Cache;

    // A new font holding one reference. The platform font is made through the installed
    // backend, with the device fonts' bold forms named as the platform knows them.
    static CLxRef<CLxFont> Create(const CLxString& name, int32_t size, uint32_t style);

    void AddRef() { ++m_refCount; }
    void Release() {
        if (--m_refCount == 0) delete this;
    }
    uint32_t RefCount() const { return m_refCount; }

    const ILxFontImp& Imp() const { return *m_imp; }
    const CLxString& Family() const { return m_family; }
    int32_t Size() const { return m_size; }
    uint32_t Style() const { return m_style; }
    // Every font of the cache is of kind 1 (a screen font).
    uint32_t Kind() const { return 1; }
    // A symbol font ("Tessaly..."), and a handheld device font ("OvrelText9", ...).
    bool IsSymbol() const { return m_symbol; }
    bool IsDevice() const { return m_device; }

    // The family name the platform font is made with: the device fonts have separate bold faces.
    static CLxString PlatformFamily(const CLxString& name, uint32_t style, uint32_t* platformStyle);

private:
    CLxFont(const CLxString& family, int32_t size, uint32_t style);
    ~CLxFont() = default;

    uint32_t m_refCount = 1;
    std::unique_ptr<ILxFontImp> m_imp;
    CLxString m_family;
    int32_t m_size;
    uint32_t m_style;
    bool m_symbol = false;
    bool m_device = false;
};

// Fonts by (name, size, style): the application creates the shared cache when it starts and
// destroys it at its end; Shared() creates it on first use for code running without one (tests,
// tools). Sizes below 4 points are raised to 4 before the lookup. The cache holds one reference
// on each of its fonts; a font handed out lives on after the cache while its holder keeps it.
class CLxFont::Cache {
public:
    static constexpr int32_t kMinimumSize = 4;
    // Names are kept to this many code units, as the entry's name field holds.
    static constexpr uint32_t kMaxNameLength = 255;

    static Cache& Shared();
    static void Initialise();
    static void Terminate();

    CLxRef<CLxFont> Get(const CLxString& name, int32_t size, uint32_t style);
    uint32_t Count() const { return static_cast<uint32_t>(m_fonts.size()); }
    // Changes whenever a shared cache is created, so that memos of its fonts know they are old.
    static uint64_t Generation();

private:
    struct Key {
        std::u16string name;
        int32_t size;
        uint32_t style;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& key) const {
            return std::hash<std::u16string>()(key.name) ^ (static_cast<size_t>(key.size) << 8) ^
                   (static_cast<size_t>(key.style) << 24);
        }
    };

    std::unordered_map<Key, CLxRef<CLxFont>, KeyHash> m_fonts;
};
