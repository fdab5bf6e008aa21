/** @file fuzz_typed_object.cpp
 ** Fuzz target: reads typed objects from the input until the stream fails or ends. **/
#include <cstdint>

#include "CLxCoreTypeFactory.h"
#include "CLxMemStream.h"
#include "CLxRef.h"
#include "CMemBuffer.h"
#include "FuzzSupport.h"
#include "LxTypedObject.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSilenceLog();
    LxRegisterCoreTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 0xFFFFFFF0u) return 0;
    CMemBuffer buffer;
    if (!buffer.Append(data, static_cast<uint32_t>(size))) return 0;
    CLxMemStream stream(buffer, LxStreamMode::Reading);
    if (stream.Open() != kLxOk) return 0;
    // A few objects in a row, as a document file holds them; stop at the first failure.
    for (int i = 0; i < 8 && !stream.AtEnd(); ++i) {
        CLxRef<CLxType> object;
        LxStatus status = LxReadTypedObject(&stream, object);
        if (object) {
            // Writing it back exercises the object's own view of what it read.
            CMemBuffer copy;
            CLxMemStream out(copy, LxStreamMode::Writing);
            if (out.Open() == kLxOk) LxWriteTypedObject(object.Get(), &out);
        }
        if (status != kLxOk) break;
    }
    return 0;
}
