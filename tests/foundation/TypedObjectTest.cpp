// Tests of the typed-object format: exact bytes, serials, factories and hostile input.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <ostream>
#include <vector>

#include "CLxArray.h"
#include "CLxColor.h"
#include "CLxCoreTypeFactory.h"
#include "CLxData.h"
#include "CLxGlobalVars.h"
#include "CLxMemStream.h"
#include "CLxRecord.h"
#include "CLxRef.h"
#include "CLxString.h"
#include "CLxTypeHashTable.h"
#include "CMemBuffer.h"
#include "LxTypedObject.h"

namespace {
using Bytes = std::vector<uint8_t>;

using TypeRef = CLxRef<CLxType>;

// Reads a big-endian word: the bytes 00 00 01 02 give 0x0102, which is 258.
uint32_t U32At(const Bytes& bytes, size_t offset) {
    return static_cast<uint32_t>(bytes[offset]) << 24 | bytes[offset + 1] << 16 |
           bytes[offset + 2] << 8 | bytes[offset + 3];
}

// Writes big-endian: for i = 0 the top byte (value >> 24) goes to `offset`, and for i = 3 the low
// byte goes to `offset + 3`.
void PutU32(Bytes& bytes, size_t offset, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

void AppendU32(Bytes& bytes, uint32_t value) {
    bytes.resize(bytes.size() + 4);
    PutU32(bytes, bytes.size() - 4, value);
}

// These are the words that open and close every block; the memcmp checks in EmptyStringIs32Bytes
// show them in the byte stream.
constexpr uint32_t kBTyp = 0x42547970;
constexpr uint32_t kETyp = 0x45547970;

// The status is returned even when it is a failure, and `out` still receives whatever was written
// before it. This lets a test measure how far a failing write got.
LxStatus WriteTo(const CLxType* object, Bytes& out) {
    CMemBuffer buffer;
    CLxMemStream stream(buffer, LxStreamMode::Writing);
    stream.Open();
    LxStatus status = LxWriteTypedObject(object, &stream);
    out.assign(buffer.Data(), buffer.Data() + buffer.Size());
    return status;
}

// Expects the write to succeed, but returns the bytes either way.
Bytes Written(const CLxType& object) {
    Bytes bytes;
    EXPECT_EQ(WriteTo(&object, bytes), kLxOk);
    return bytes;
}

// Reads one typed object from the bytes; `position` receives where the stream stopped.
LxStatus ReadFrom(const Bytes& bytes, TypeRef& object, uint32_t* position = nullptr,
                  uint32_t skip = 0) {
    // The bytes are copied into a fresh buffer. `skip` starts the read partway in, so a block can
    // follow unrelated bytes.
    CMemBuffer buffer;
    buffer.Append(bytes.data(), static_cast<uint32_t>(bytes.size()));
    CLxMemStream stream(buffer, LxStreamMode::Reading);
    stream.Open();
    stream.SetPosition(skip);
    CLxType* stale = reinterpret_cast<CLxType*>(&buffer);  // must be overwritten
    CLxType* raw = stale;
    LxStatus status = LxReadTypedObject(&stream, &raw);
    // If the out pointer still holds the sentinel, the read never set it. The test fails here
    // instead of adopting a pointer to the buffer.
    if (raw == stale) {
        ADD_FAILURE() << "the out object was not set";
        raw = nullptr;
    }
    // Adopt wraps the returned pointer. The round trip expects a count of 1 afterwards, so the
    // read hands over exactly one reference.
    object = TypeRef::Adopt(raw);
    if (position) stream.GetPosition(position);
    return status;
}

// Each test registers the core factory first and destroys the global state afterwards, so
// factories added by one test and the serial counter do not carry over.
class TypedObjectTest : public testing::Test {
protected:
    void SetUp() override { LxRegisterCoreTypes(); }
    void TearDown() override { CLxGlobalVars::Destroy(); }
};

// The 32 bytes are a 12-byte header (BTyp, type 3, serial), an 8-byte body (version 0, length 0)
// and a 12-byte trailer (ETyp, type 3, serial). The serial is whatever the counter gave, so it is
// read from word 2 and must repeat in the trailer.
TEST_F(TypedObjectTest, EmptyStringIs32Bytes) {
    Bytes bytes = Written(CLxString());
    ASSERT_EQ(bytes.size(), 32u);
    uint32_t serial = U32At(bytes, 8);
    const uint32_t expected[] = {kBTyp, 3, serial, 0, 0, kETyp, 3, serial};
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(U32At(bytes, 4 * i), expected[i]) << "word " << i;
    EXPECT_EQ(memcmp(bytes.data(), "BTyp", 4), 0);
    EXPECT_EQ(memcmp(bytes.data() + 20, "ETyp", 4), 0);
}

// The body starts at byte 12, after the header. A string body is the version, the length 2, then
// each character as two bytes, low byte first ('A' becomes 0x41 0x00). A color body is the
// version, then one word equal to its hash.
TEST_F(TypedObjectTest, StringAndColorBodies) {
    Bytes text = Written(CLxString(u"AB"));
    const Bytes textBody = {0, 0, 0, 0, 0, 0, 0, 2, 0x41, 0x00, 0x42, 0x00};
    EXPECT_EQ(Bytes(text.begin() + 12, text.begin() + 24), textBody);

    Bytes color = Written(CLxColor(0x12, 0x34, 0x56));
    const Bytes colorBody = {0, 0, 0, 0, 0x00, 0x12, 0x34, 0x56};
    EXPECT_EQ(Bytes(color.begin() + 12, color.begin() + 20), colorBody);
    EXPECT_EQ(U32At(color, 4), 7u);
}

// A memory buffer body is the version, the element size, the byte count 4 and then the raw bytes.
TEST_F(TypedObjectTest, BufferAndDataBodies) {
    CMemBuffer buffer;
    buffer.SetElementSize(2);
    buffer.Append("wxyz", 4);
    Bytes bytes = Written(buffer);
    EXPECT_EQ(U32At(bytes, 12), 0u);  // version
    EXPECT_EQ(U32At(bytes, 16), 2u);  // element size
    EXPECT_EQ(U32At(bytes, 20), 4u);  // size
    EXPECT_EQ(memcmp(bytes.data() + 24, "wxyz", 4), 0);

    // A blob that never had data fails after its length.
    CLxData empty;
    // A CLxData that was never given bytes has null Data. Its write stops with kLxNullArgument
    // after 20 bytes: the 12-byte header, the version and the length.
    Bytes partial;
    EXPECT_EQ(WriteTo(&empty, partial), kLxNullArgument);
    EXPECT_EQ(partial.size(), 20u);
}

// Offsets: the array header is bytes 0–11, the version is at 12, the count at 16, and the first
// element starts at 20 with its serial at 28. The string "x" takes 12 + 4 + 4 + 2 + 12 = 34 bytes,
// so the second element starts at 54 with its serial at 62. The parent takes serial n, and its
// elements take n + 1 and n + 2. The next TakeSerial returns n + 3.
TEST_F(TypedObjectTest, ArrayElementsTakeLaterSerials) {
    CLxArray array;
    const auto x = LxMakeRef<CLxString>(u"x");
    const auto yz = LxMakeRef<CLxString>(u"yz");
    array.Append(x.Get());
    array.Append(yz.Get());
    Bytes bytes = Written(array);
    uint32_t n = U32At(bytes, 8);
    EXPECT_EQ(U32At(bytes, 16), 2u);  // element count
    EXPECT_EQ(U32At(bytes, 20), kBTyp);
    EXPECT_EQ(U32At(bytes, 28), n + 1);
    EXPECT_EQ(U32At(bytes, 54), kBTyp);  // the first element took 34 bytes
    EXPECT_EQ(U32At(bytes, 62), n + 2);
    EXPECT_EQ(U32At(bytes, bytes.size() - 4), n);
    EXPECT_EQ(CLxGlobalVars::Get().TakeSerial(), n + 3);
}

// Each case builds an object; writing it, reading it back and writing that again in a fresh
// process state must give the same bytes.
struct RoundTripCase {
    // Shown in test names and in failure messages.
    const char* name;
    // Called once per test, so each test builds its own object.
    std::function<TypeRef()> make;
};

// Lets gtest print the case's name instead of its raw bytes.
void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }

// Derives from TypedObjectTest, so each parameter gets the same factory setup and teardown.
class RoundTripTest : public TypedObjectTest, public testing::WithParamInterface<RoundTripCase> {};

// Destroying and re-registering restarts the serial counter. Without this, the second write would
// carry later serials and differ from the first.
Bytes WrittenFresh(const CLxType& object) {
    CLxGlobalVars::Destroy();
    LxRegisterCoreTypes();
    return Written(object);
}

// The position must equal the size, so the reader must consume the whole block, trailer included.
// Writing the copy again must give the same bytes, so everything the format carries has to survive
// the read.
TEST_P(RoundTripTest, ReadsBackWhatWasWritten) {
    const TypeRef original = GetParam().make();
    Bytes first = WrittenFresh(*original);
    TypeRef copy;
    uint32_t position = 0;
    ASSERT_EQ(ReadFrom(first, copy, &position), kLxOk);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->TypeNumber(), original->TypeNumber());
    EXPECT_EQ(copy->RefCount(), 1u);
    EXPECT_EQ(position, first.size());
    EXPECT_EQ(WrittenFresh(*copy), first);
}

TypeRef MakeRecord() {
    auto record = LxMakeRef<CLxRecord>();
    const auto name = LxMakeRef<CLxString>(u"cover.png");
    // Four bytes of data alongside a string, so a record mixes two value types.
    const auto data = LxMakeRef<CLxData>("\x89PNG", 4);
    record->Set(CLxString(u"name"), name.Get());
    record->Set(CLxString(u"data"), data.Get());
    return record;
}

// The same text object is added to both the table and the array, so it appears twice in the
// written bytes. The table keys are 9 and 300; 300 does not fit in one byte.
TypeRef MakeNested() {
    auto array = LxMakeRef<CLxArray>();
    const TypeRef record = MakeRecord();
    const auto table = LxMakeRef<CLxTypeHashTable>();
    const auto color = LxMakeRef<CLxColor>(1, 2, 3);
    const auto text = LxMakeRef<CLxString>(u"\u00E9t\u00E9 \u2663");
    table->Set(9, color.Get());
    table->Set(300, text.Get());
    array->Append(record.Get());
    array->Append(table.Get());
    array->Append(text.Get());
    return array;
}

// The last argument names each instance after its case.
INSTANTIATE_TEST_SUITE_P(
    AllCoreTypes, RoundTripTest,
    testing::Values(RoundTripCase{"Data", [] { return TypeRef(LxMakeRef<CLxData>("xyz", 3)); }},
                    RoundTripCase{"EmptyData", [] { return TypeRef(LxMakeRef<CLxData>("", 0)); }},
                    RoundTripCase{"Buffer",
                                  [] {
                                      // An element size of 4 with 12 bytes makes three elements,
                                      // so the element size must survive the round trip.
                                      auto buffer = LxMakeRef<CMemBuffer>();
                                      buffer->SetElementSize(4);
                                      buffer->Append("0123456789ab", 12);
                                      return TypeRef(std::move(buffer));
                                  }},
                    RoundTripCase{"String",
                                  [] { return TypeRef(LxMakeRef<CLxString>(u"h\u00E9llo")); }},
                    RoundTripCase{"Color", [] { return TypeRef(LxMakeRef<CLxColor>(9, 8, 7)); }},
                    RoundTripCase{"Record", MakeRecord}, RoundTripCase{"Nested", MakeNested}),
    [](const testing::TestParamInfo<RoundTripCase>& info) { return info.param.name; });

// Each fault changes one word of a valid block. The trailer's three words sit at end − 12, end − 8
// and end − 4, and the opening word at 0. Every change must give kLxMalformed and no object.
TEST_F(TypedObjectTest, TrailerFaultsAreMalformed) {
    Bytes good = Written(CLxString(u"abc"));
    size_t end = good.size();
    struct Fault {
        size_t offset;
        uint32_t value;
    };
    const Fault faults[] = {
        {end - 4, U32At(good, 8) + 1},  // trailing serial differs
        {end - 8, 4},                   // trailing type number differs
        {end - 12, 0x45547971},         // "ETyp" misspelt
        {0, 0x42547971},                // "BTyp" misspelt
    };
    for (const Fault& fault : faults) {
        Bytes bytes = good;
        PutU32(bytes, fault.offset, fault.value);
        TypeRef object;
        EXPECT_EQ(ReadFrom(bytes, object), kLxMalformed) << fault.offset;
        EXPECT_EQ(object, nullptr);
    }
}

// The block sits after 4 unrelated bytes, and the read starts at 4. The type number 999 is written
// into both the header and the trailer, so the only fault is the unknown type. After the failure,
// the stream is back at 4, the block's start.
TEST_F(TypedObjectTest, UnknownTypeLeavesTheStreamAtTheBlock) {
    Bytes bytes = {0xEE, 0xEE, 0xEE, 0xEE};
    Bytes block = Written(CLxString(u"q"));
    PutU32(block, 4, 999);
    PutU32(block, block.size() - 8, 999);
    bytes.insert(bytes.end(), block.begin(), block.end());
    TypeRef object;
    uint32_t position = 0;
    EXPECT_EQ(ReadFrom(bytes, object, &position, 4), kLxMalformed);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(position, 4u);
}

// Word 12 is the version. Any value above the 0 that is written gives kLxBadVersion.
TEST_F(TypedObjectTest, NewerVersionIsRefused) {
    Bytes bytes = Written(CLxString(u"abc"));
    PutU32(bytes, 12, 1);
    TypeRef object;
    EXPECT_EQ(ReadFrom(bytes, object), kLxBadVersion);
    EXPECT_EQ(object, nullptr);
}

// The closed stream with a null out pointer gives kLxNullArgument, not kLxNotOpen, so argument
// checks come before stream state checks. A stream opened for writing gives kLxWrongMode when read
// from.
TEST_F(TypedObjectTest, ArgumentAndStreamStateErrors) {
    CMemBuffer buffer;
    CLxMemStream closed(buffer, LxStreamMode::Reading);
    CLxType* object = nullptr;
    EXPECT_EQ(LxReadTypedObject(&closed, nullptr), kLxNullArgument);
    EXPECT_EQ(LxReadTypedObject(nullptr, &object), kLxNullArgument);
    EXPECT_EQ(LxReadTypedObject(&closed, &object), kLxNotOpen);
    CLxMemStream writing(buffer, LxStreamMode::Writing);
    writing.Open();
    EXPECT_EQ(LxReadTypedObject(&writing, &object), kLxWrongMode);
    EXPECT_EQ(LxWriteTypedObject(nullptr, &writing), kLxNullArgument);
    CLxString text;
    EXPECT_EQ(LxWriteTypedObject(&text, nullptr), kLxNullArgument);
    EXPECT_EQ(object, nullptr);
}

// Two blocks sit back to back; the second has its trailing serial off by one. On success, the ref
// overload drops the old object (back to a count of 1, held only by `old`) and holds the new one
// at 1. On failure it empties the ref.
TEST_F(TypedObjectTest, ReadingIntoAHeldPointerReplacesWhatItHeld) {
    Bytes bytes = Written(CLxString(u"new"));
    Bytes damaged = bytes;
    PutU32(damaged, damaged.size() - 4, U32At(bytes, 8) + 1);
    bytes.insert(bytes.end(), damaged.begin(), damaged.end());
    CMemBuffer buffer;
    ASSERT_TRUE(buffer.Append(bytes.data(), static_cast<uint32_t>(bytes.size())));
    CLxMemStream stream(buffer, LxStreamMode::Reading);
    ASSERT_EQ(stream.Open(), kLxOk);

    const auto old = LxMakeRef<CLxString>(u"old");
    TypeRef object = old;
    ASSERT_EQ(LxReadTypedObject(&stream, object), kLxOk);
    EXPECT_EQ(old->RefCount(), 1u);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->RefCount(), 1u);
    CLxString expected(u"new");
    EXPECT_TRUE(object->IsEqual(&expected));
    EXPECT_EQ(LxReadTypedObject(&stream, object), kLxMalformed);
    EXPECT_EQ(object, nullptr);
}

// All three containers accept a null value when filled, but each refuses to write it, failing with
// kLxNullArgument.
TEST_F(TypedObjectTest, ContainersWithoutValuesFailToWrite) {
    CLxRecord record;
    record.Set(CLxString(u"a"), nullptr);
    CLxTypeHashTable table;
    table.Set(1, nullptr);
    CLxArray array;
    array.Append(nullptr);
    for (const CLxType* object : std::initializer_list<const CLxType*>{&record, &table, &array}) {
        Bytes bytes;
        EXPECT_EQ(WriteTo(object, bytes), kLxNullArgument) << object->TypeNumber();
    }
}

// A string type whose objects can be told apart from the core factory's.
class MarkedString : public CLxString {};

class MarkedFactory : public CLxTypeFactory {
public:
    // Only the string type number gets an object; any other number returns null and is passed on
    // to the core factory.
    CLxType* Create(uint32_t typeNumber) override {
        return typeNumber == kLxTypeString ? new MarkedString() : nullptr;
    }
};

// Answers for the string type number with an object of another type.
class WrongFactory : public CLxTypeFactory {
public:
    CLxType* Create(uint32_t typeNumber) override {
        return typeNumber == kLxTypeString ? new CLxColor() : nullptr;
    }
};

// Before registration, the string reads as a plain CLxString; afterwards, MarkedFactory is asked
// first. The color falls through to the core factory. Once WrongFactory hands back a color for a
// string block, the read is malformed, so the created object's type must match the block's.
TEST_F(TypedObjectTest, LastRegisteredFactoryIsAskedFirst) {
    Bytes text = Written(CLxString(u"abc"));
    Bytes color = Written(CLxColor(1, 2, 3));
    TypeRef object;
    ASSERT_EQ(ReadFrom(text, object), kLxOk);
    EXPECT_EQ(dynamic_cast<MarkedString*>(object.Get()), nullptr);

    CLxGlobalVars::Get().RegisterFactory(new MarkedFactory());
    ASSERT_EQ(ReadFrom(text, object), kLxOk);
    EXPECT_NE(dynamic_cast<MarkedString*>(object.Get()), nullptr);
    ASSERT_EQ(ReadFrom(color, object), kLxOk);  // passed on to the core factory
    EXPECT_EQ(object->TypeNumber(), 7u);

    CLxGlobalVars::Get().RegisterFactory(new WrongFactory());
    EXPECT_EQ(ReadFrom(text, object), kLxMalformed);
    EXPECT_EQ(object, nullptr);
}

// A second registration adds nothing: the chain still holds one factory. After Destroy no factory
// is left, so a valid block can no longer be read and counts as malformed.
TEST_F(TypedObjectTest, CoreTypesRegisterOnceAndAreNeeded) {
    LxRegisterCoreTypes();
    int count = 0;
    for (CLxTypeFactory* f = CLxGlobalVars::Get().FirstFactory(); f; f = f->Next()) ++count;
    EXPECT_EQ(count, 1);

    Bytes text = Written(CLxString(u"abc"));
    CLxGlobalVars::Destroy();
    TypeRef object;
    EXPECT_EQ(ReadFrom(text, object), kLxMalformed);
}

// A hand-built record: a 20-byte header (BTyp, type, serial 77, version, one pair), a name block,
// a value block and a trailer repeating serial 77. A color as the name makes the record malformed.
TEST_F(TypedObjectTest, RecordNamesMustBeStrings) {
    Bytes bytes;
    AppendU32(bytes, kBTyp);
    AppendU32(bytes, kLxTypeRecord);
    AppendU32(bytes, 77);
    AppendU32(bytes, 0);  // version
    AppendU32(bytes, 1);  // one pair
    Bytes name = Written(CLxColor(1, 1, 1));
    Bytes value = Written(CLxString(u"v"));
    bytes.insert(bytes.end(), name.begin(), name.end());
    bytes.insert(bytes.end(), value.begin(), value.end());
    for (uint32_t word : {kETyp, kLxTypeRecord, 77u}) AppendU32(bytes, word);
    TypeRef object;
    EXPECT_EQ(ReadFrom(bytes, object), kLxMalformed);

    // The same frame with a string name reads.
    Bytes good(bytes.begin(), bytes.begin() + 20);
    Bytes stringName = Written(CLxString(u"key"));
    good.insert(good.end(), stringName.begin(), stringName.end());
    good.insert(good.end(), value.begin(), value.end());
    for (uint32_t word : {kETyp, kLxTypeRecord, 77u}) AppendU32(good, word);
    ASSERT_EQ(ReadFrom(good, object), kLxOk);
    // The cast holds because the read succeeded on a record block.
    CLxType* read = static_cast<CLxRecord*>(object.Get())->Get(CLxString(u"key"));
    ASSERT_NE(read, nullptr);
    CLxString expected(u"v");
    EXPECT_TRUE(read->IsEqual(&expected));
}

// Every prefix of a valid block fails cleanly, with no object.
TEST_F(TypedObjectTest, TruncatedInputFails) {
    const TypeRef nested = MakeNested();
    Bytes bytes = Written(*nested);
    // Every cut from 0 bytes up to one byte short of the whole must end with end-of-stream or
    // malformed, and never with an object.
    for (size_t length = 0; length < bytes.size(); ++length) {
        TypeRef object;
        LxStatus status = ReadFrom(Bytes(bytes.begin(), bytes.begin() + length), object);
        EXPECT_TRUE(status == kLxEndOfStream || status == kLxMalformed) << length << ": " << status;
        EXPECT_EQ(object, nullptr);
    }
}

// Damaging any one byte never crashes, and a failure never yields an object.
TEST_F(TypedObjectTest, DamagedInputNeverYieldsAnObjectOnFailure) {
    const TypeRef nested = MakeNested();
    Bytes bytes = Written(*nested);
    for (size_t offset = 0; offset < bytes.size(); ++offset) {
        // Each byte is flipped in its low bit, its high bit and all bits. A damaged block may
        // still read (a changed text character, for instance); the only rule is that success and
        // an object go together.
        for (uint8_t mask : {0x01, 0x80, 0xFF}) {
            Bytes damaged = bytes;
            damaged[offset] ^= mask;
            TypeRef object;
            LxStatus status = ReadFrom(damaged, object);
            EXPECT_EQ(status == kLxOk, object != nullptr) << offset;
        }
    }
}

struct LyingLength {
    // The block's type number.
    uint32_t typeNumber;
    // The last word of `body` is the claimed length.
    std::vector<uint32_t> body;  // after the version
};
// The check comes before any of the claimed bytes are read (or allocated).
constexpr uint32_t kAfterLength = 16;

void PrintTo(const LyingLength& c, std::ostream* os) {
    *os << "type " << c.typeNumber << " length 0x" << std::hex << c.body.back();
}

class LyingLengthTest : public TypedObjectTest, public testing::WithParamInterface<LyingLength> {};

// A length of 4 GB in a 100-byte stream fails at once instead of allocating.
TEST_P(LyingLengthTest, FailsWithEndOfStream) {
    // The header uses serial 5 and version 0, then the body words, and the bytes are padded to
    // 100. The stream must stop right after the length word: 16 + 4 per body word, for example 24
    // for the buffer case. For the string with length 41, 41 two-byte characters need 82 bytes,
    // but only 100 − 20 = 80 remain.
    Bytes bytes;
    for (uint32_t word : {kBTyp, GetParam().typeNumber, 5u, 0u}) AppendU32(bytes, word);
    for (uint32_t word : GetParam().body) AppendU32(bytes, word);
    bytes.resize(100, 0);
    TypeRef object;
    uint32_t position = 0;
    EXPECT_EQ(ReadFrom(bytes, object, &position), kLxEndOfStream);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(position, kAfterLength + 4 * GetParam().body.size());
}

INSTANTIATE_TEST_SUITE_P(Lengths, LyingLengthTest,
                         testing::Values(LyingLength{kLxTypeData, {0xFFFFFFFF}},
                                         LyingLength{kLxTypeMemBuffer, {1, 0xFFFFFFFF}},
                                         LyingLength{kLxTypeString, {0xFFFFFFFF}},
                                         LyingLength{kLxTypeString, {0x7FFFFFF0}},
                                         LyingLength{kLxTypeString, {41}}));

// An element size of 0 with 0 bytes, in an otherwise complete block, still reads as malformed.
TEST_F(TypedObjectTest, BufferWithElementSizeZeroIsMalformed) {
    Bytes bytes;
    for (uint32_t word : {kBTyp, kLxTypeMemBuffer, 5u, 0u, 0u, 0u, kETyp, kLxTypeMemBuffer, 5u}) {
        AppendU32(bytes, word);
    }
    TypeRef object;
    EXPECT_EQ(ReadFrom(bytes, object), kLxMalformed);
}

// `depth` arrays, each holding the next; the innermost is empty.
Bytes NestedArrays(uint32_t depth) {
    // Level i gets serial i and a count of 1, except the innermost, which has 0. The trailers
    // close in reverse order. Depth 2 gives: BTyp Array 0 0 1, BTyp Array 1 0 0, ETyp Array 1,
    // ETyp Array 0.
    Bytes bytes;
    for (uint32_t i = 0; i < depth; ++i) {
        for (uint32_t word : {kBTyp, kLxTypeArray, i, 0u, i + 1 < depth ? 1u : 0u}) {
            AppendU32(bytes, word);
        }
    }
    for (uint32_t i = depth; i-- > 0;) {
        for (uint32_t word : {kETyp, kLxTypeArray, i}) AppendU32(bytes, word);
    }
    return bytes;
}

// Exactly kLxMaxTypedObjectDepth levels read; one more is malformed, and so are 200000 levels. The
// read of 10 levels afterwards shows the failed reads did not leave the depth count raised.
TEST_F(TypedObjectTest, NestingIsLimited) {
    TypeRef object;
    ASSERT_EQ(ReadFrom(NestedArrays(kLxMaxTypedObjectDepth), object), kLxOk);
    EXPECT_EQ(static_cast<CLxArray*>(object.Get())->Count(), 1u);
    EXPECT_EQ(ReadFrom(NestedArrays(kLxMaxTypedObjectDepth + 1), object), kLxMalformed);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(ReadFrom(NestedArrays(200000), object), kLxMalformed);
    // The limit is about nesting, not about how many objects were read before.
    ASSERT_EQ(ReadFrom(NestedArrays(10), object), kLxOk);
}
}  // namespace
