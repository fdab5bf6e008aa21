/** @file CLxPngHandle.cpp
 ** Making and freeing libpng's structures, and its error and warning handlers. **/
#include "CLxPngHandle.h"

namespace {
// Wraps libpng's create and destroy calls for one read or write structure and its info structure.
// The installed handlers make every libpng error long-jump to the setjmp in Run and ignore
// warnings.
void OnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnWarning(png_structp, png_const_charp) {}
}  // namespace

CLxPngHandle::CLxPngHandle(Mode mode) : m_mode(mode) {
    m_png = mode == Mode::Read
                ? png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning)
                : png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
    // If the png structure could not be made, no info structure is made either, and Ok() reports
    // false.
    if (m_png) m_info = png_create_info_struct(m_png);
}

CLxPngHandle::~CLxPngHandle() {
    if (m_png == nullptr) return;
    if (m_mode == Mode::Read) {
        png_destroy_read_struct(&m_png, m_info ? &m_info : nullptr, nullptr);
    } else {
        png_destroy_write_struct(&m_png, m_info ? &m_info : nullptr);
    }
}

bool CLxPngHandle::HasSignature(const uint8_t* bytes, size_t length) {
    return bytes != nullptr && length >= kSignatureSize &&
           png_sig_cmp(bytes, 0, kSignatureSize) == 0;
}
