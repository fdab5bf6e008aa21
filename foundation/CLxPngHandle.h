/** @file CLxPngHandle.h
 ** A libpng read or write structure with its info structure, and the one place libpng's errors
 ** are caught. **/
#pragma once

#include <png.h>

#include <csetjmp>
#include <cstddef>
#include <cstdint>

// Owns what png_create_read_struct or png_create_write_struct and png_create_info_struct give,
// with errors that long-jump back to Run() and warnings that are dropped.
class CLxPngHandle {
public:
    enum class Mode { Read, Write };

    static constexpr size_t kSignatureSize = 8;

    explicit CLxPngHandle(Mode mode);
    ~CLxPngHandle();
    CLxPngHandle(const CLxPngHandle&) = delete;
    CLxPngHandle& operator=(const CLxPngHandle&) = delete;

    // False when libpng could not make its structures; nothing else may be used then.
    bool Ok() const { return m_png != nullptr && m_info != nullptr; }
    png_structp Png() const { return m_png; }
    png_infop Info() const { return m_info; }

    // Calls `step(Png(), Info())`, a function returning bool, and gives its result, or false
    // when libpng reported an error. libpng leaves `step` by a long jump that runs no
    // destructors, so `step` and what it calls must own nothing that needs one: vectors and
    // the like live in the caller and are reached through pointers.
    template <class Step>
    bool Run(Step&& step) {
        if (!Ok()) return false;
        if (setjmp(png_jmpbuf(m_png))) return false;
        return step(m_png, m_info);
    }

    // True when `bytes` begin with the PNG signature.
    static bool HasSignature(const uint8_t* bytes, size_t length);

private:
    Mode m_mode;
    png_structp m_png = nullptr;
    png_infop m_info = nullptr;
};
