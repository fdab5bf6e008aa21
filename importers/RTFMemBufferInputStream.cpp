/** @file RTFMemBufferInputStream.cpp
 ** An RTF byte source over a memory buffer. **/
#include "RTFMemBufferInputStream.h"

#include "CMemBuffer.h"

RTFMemBufferInputStream::RTFMemBufferInputStream(const CMemBuffer& buffer)
    : m_bytes(buffer.Data()), m_size(buffer.Size()) {}
