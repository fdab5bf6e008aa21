/** @file LxTypedObject.cpp
 ** The typed-object frame around a type object's body. **/
#include "LxTypedObject.h"

#include "CLxGlobalVars.h"
#include "CLxStream.h"
#include "CLxType.h"
#include "CLxTypeFactory.h"

namespace {
constexpr uint32_t kBeginTag = 0x42547970;  // "BTyp"
constexpr uint32_t kEndTag = 0x45547970;    // "ETyp"

// The nesting depth of typed-object reads in progress on this thread. A body that reads nested
// typed objects recurses through LxReadTypedObject and raises it, while reads on other threads
// count separately.
thread_local uint32_t t_readDepth = 0;

// Raises the depth for the scope of one read and lowers it again on every return path, error
// returns included.
class DepthGuard {
public:
    DepthGuard() { ++t_readDepth; }
    ~DepthGuard() { --t_readDepth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
};

// Asks each registered factory in list order, and the first non-null result wins, so an earlier
// factory shadows a later one for the same type number. Returns null when none knows the number.
CLxType* CreateObject(uint32_t typeNumber) {
    for (CLxTypeFactory* factory = CLxGlobalVars::Get().FirstFactory(); factory;
         factory = factory->Next()) {
        if (CLxType* object = factory->Create(typeNumber)) return object;
    }
    return nullptr;
}

// Reads "BTyp", the type number and, when `serial` is given, the serial number.
LxStatus ReadHeader(CLxStream& stream, uint32_t* typeNumber, uint32_t* serial) {
    uint32_t tag = 0;
    LxStatus status = stream.ReadU32(&tag);
    if (status != kLxOk) return status;
    if (tag != kBeginTag) return kLxMalformed;
    status = stream.ReadU32(typeNumber);
    // The serial is read only when asked for; peeking at a block needs just the tag and the type
    // number.
    if (status == kLxOk && serial) status = stream.ReadU32(serial);
    return status;
}

// Reads a whole block into an object already made for its type: header, body, then a trailer that
// must repeat the end tag, the type number and the serial from the header. Any difference gives
// kLxMalformed, while a failing read passes its own status up.
LxStatus ReadBlock(CLxStream& stream, CLxType& object) {
    uint32_t typeNumber = 0;
    uint32_t serial = 0;
    LxStatus status = ReadHeader(stream, &typeNumber, &serial);
    if (status != kLxOk) return status;
    if (typeNumber != object.TypeNumber()) return kLxMalformed;
    status = object.ReadBody(stream);
    if (status != kLxOk) return status;
    uint32_t word = 0;
    status = stream.ReadU32(&word);
    if (status != kLxOk) return status;
    if (word != kEndTag) return kLxMalformed;
    status = stream.ReadU32(&word);
    if (status != kLxOk) return status;
    if (word != typeNumber) return kLxMalformed;
    status = stream.ReadU32(&word);
    if (status != kLxOk) return status;
    return word == serial ? kLxOk : kLxMalformed;
}
}  // namespace

LxStatus LxWriteTypedObject(const CLxType* object, CLxStream* stream) {
    if (!object || !stream) return kLxNullArgument;
    uint32_t typeNumber = object->TypeNumber();
    // Each write takes a fresh serial, so a trailer can be matched to its own header even when
    // blocks nest.
    uint32_t serial = CLxGlobalVars::Get().TakeSerial();
    LxStatus status = stream->WriteU32(kBeginTag);
    if (status == kLxOk) status = stream->WriteU32(typeNumber);
    if (status == kLxOk) status = stream->WriteU32(serial);
    // Each step runs only if all earlier ones succeeded; after a failure the stream may hold part
    // of a block.
    if (status == kLxOk) status = object->WriteBody(*stream);
    if (status == kLxOk) status = stream->WriteU32(kEndTag);
    if (status == kLxOk) status = stream->WriteU32(typeNumber);
    if (status == kLxOk) status = stream->WriteU32(serial);
    return status;
}

LxStatus LxReadTypedObject(CLxStream* stream, CLxType** object) {
    if (!object) return kLxNullArgument;
    *object = nullptr;
    if (!stream) return kLxNullArgument;
    // The check comes before the guard, so a refused read leaves the depth count unchanged.
    if (t_readDepth >= kLxMaxTypedObjectDepth) return kLxMalformed;
    DepthGuard depth;

    uint32_t start = 0;
    LxStatus status = stream->GetPosition(&start);
    if (status != kLxOk) return status;
    // The header is read once only to learn the type number. The stream then goes back to the
    // start so that ReadBlock reads the header again in full, which is also why an unknown type
    // leaves the stream at the start of the block.
    stream->SetSavedPosition(start);
    uint32_t typeNumber = 0;
    status = ReadHeader(*stream, &typeNumber, nullptr);
    if (status != kLxOk) return status;
    status = stream->SetPosition(stream->SavedPosition());
    if (status != kLxOk) return status;

    // Adopt takes the reference the factory returned. On any failure below, `created` releases the
    // object as it goes out of scope.
    CLxRef<CLxType> created = CLxRef<CLxType>::Adopt(CreateObject(typeNumber));
    if (!created) return kLxMalformed;
    status = ReadBlock(*stream, *created);
    if (status != kLxOk) return status;
    *object = created.Detach();
    return kLxOk;
}

LxStatus LxReadTypedObject(CLxStream* stream, CLxRef<CLxType>& object) {
    CLxType* read = nullptr;
    const LxStatus status = LxReadTypedObject(stream, &read);
    // Adopts whatever the pointer form left behind, which is null on failure, so `object` is
    // replaced in both cases.
    object = CLxRef<CLxType>::Adopt(read);
    return status;
}
