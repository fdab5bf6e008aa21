// Tests of the type objects: reference counts, equality and hashes, and the containers.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "CLxArray.h"
#include "CLxColor.h"
#include "CLxData.h"
#include "CLxRecord.h"
#include "CLxRef.h"
#include "CLxString.h"
#include "CLxTypeHashTable.h"
#include "NotedString.h"

namespace {
// Each test starts with an empty deletion log, so `g_deleted` shows only the deletions that test
// caused.
class TypeObjectsTest : public testing::Test {
protected:
    void SetUp() override { g_deleted.clear(); }
};

// A new object starts at a count of 1. AddRef raises it to 2, and the first Release brings it back
// to 1 with nothing deleted. The second Release reaches zero, and the destructor records "s".
TEST_F(TypeObjectsTest, ReleaseDeletesAtZero) {
    NotedString* s = new NotedString(u"s");
    EXPECT_EQ(s->RefCount(), 1u);
    s->AddRef();
    s->Release();
    EXPECT_TRUE(g_deleted.empty());
    s->Release();
    EXPECT_EQ(g_deleted, std::vector<std::string>{"s"});
}

// Two separate, equal-looking CLxData objects compare unequal, so the base equality is identity.
// The base hash is the object's address cut to 32 bits.
TEST_F(TypeObjectsTest, BaseEqualityAndHashAreIdentity) {
    CLxData a;
    CLxData b;
    EXPECT_TRUE(a.IsEqual(&a));
    EXPECT_FALSE(a.IsEqual(&b));
    EXPECT_EQ(a.Hash(), static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&a)));
    EXPECT_EQ(a.TypeNumber(), 1u);
}

// The hash packs the three components into the low three bytes, first component highest: (0x12,
// 0x34, 0x56) gives 0x00123456. Comparing a color with a string gives false rather than failing. A
// default color hashes to 0.
TEST_F(TypeObjectsTest, ColorEqualityAndHash) {
    CLxColor color(0x12, 0x34, 0x56);
    EXPECT_EQ(color.Hash(), 0x00123456u);
    CLxColor same(0x12, 0x34, 0x56);
    CLxColor other(0x12, 0x34, 0x57);
    CLxString text(u"x");
    EXPECT_TRUE(color.IsEqual(&same));
    EXPECT_FALSE(color.IsEqual(&other));
    EXPECT_FALSE(color.IsEqual(&text));
    CLxColor black;
    EXPECT_EQ(black.Hash(), 0u);
    EXPECT_EQ(black.TypeNumber(), 7u);
}

// Overwriting the source byte after construction leaves "abc", so the constructor keeps its own
// copy. A default CLxData has null Data. SetBytes(nullptr, 0) succeeds and leaves non-null data of
// length 0; that difference decides whether a blob can be written.
TEST_F(TypeObjectsTest, DataKeepsACopy) {
    char bytes[] = "abc";
    CLxData data(bytes, 3);
    bytes[0] = 'X';
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(data.Data()), data.Length()), "abc");
    CLxData empty;
    EXPECT_EQ(empty.Data(), nullptr);
    ASSERT_TRUE(empty.SetBytes(nullptr, 0));
    EXPECT_NE(empty.Data(), nullptr);
    EXPECT_EQ(empty.Length(), 0u);
}

// After Append, "a" is held by its ref and by the array, hence a count of 2. Once the refs are
// reset, the array is the only owner. Insert(1, b) places "b" between "a" and "c". At(3) is past
// the end and gives null. Remove(0) deletes "a" at once. Appending null is accepted and counted.
TEST_F(TypeObjectsTest, ArrayHoldsOneReferencePerElement) {
    auto a = LxMakeRef<NotedString>(u"a");
    auto b = LxMakeRef<NotedString>(u"b");
    auto c = LxMakeRef<NotedString>(u"c");
    const NotedString* const bObject = b.Get();
    {
        CLxArray array;
        array.Append(a.Get());
        array.Append(c.Get());
        array.Insert(1, b.Get());
        EXPECT_EQ(a->RefCount(), 2u);
        for (CLxRef<NotedString>* s : {&a, &b, &c}) s->Reset();
        ASSERT_EQ(array.Count(), 3u);
        EXPECT_EQ(array.At(1), bObject);
        EXPECT_EQ(array.At(3), nullptr);
        array.Remove(0);
        EXPECT_EQ(g_deleted, std::vector<std::string>{"a"});
        array.Append(nullptr);
        EXPECT_EQ(array.Count(), 3u);
    }
    // Destruction drops the references from the last element to the first.
    EXPECT_EQ(g_deleted, (std::vector<std::string>{"a", "c", "b"}));
}

// Set refuses a name that is already present and keeps the first value. The refused value's count
// stays at 1, so the record takes no reference to it.
TEST_F(TypeObjectsTest, RecordKeepsTheFirstValueOfAName) {
    const auto first = LxMakeRef<CLxString>(u"first");
    const auto second = LxMakeRef<CLxString>(u"second");
    CLxRecord record;
    EXPECT_TRUE(record.Set(CLxString(u"a"), first.Get()));
    EXPECT_FALSE(record.Set(CLxString(u"a"), second.Get()));
    EXPECT_EQ(record.Get(CLxString(u"a")), first.Get());
    EXPECT_EQ(record.Get(CLxString(u"b")), nullptr);
    EXPECT_EQ(record.Count(), 1u);
    EXPECT_EQ(first->RefCount(), 2u);
    EXPECT_EQ(second->RefCount(), 1u);
    EXPECT_EQ(record.TypeNumber(), 5u);
}

// After the local ref is reset, the record is the value's only owner. The value is deleted only
// when the record is destroyed.
TEST_F(TypeObjectsTest, RecordReleasesItsValues) {
    {
        CLxRecord record;
        auto value = LxMakeRef<NotedString>(u"v");
        record.Set(CLxString(u"name"), value.Get());
        value.Reset();
        EXPECT_TRUE(g_deleted.empty());
    }
    EXPECT_EQ(g_deleted, std::vector<std::string>{"v"});
}

// The same first-wins rule applies, keyed by number. The refused "w" has no other owner, so
// resetting its ref deletes it at once. "v" goes only when the table is destroyed.
TEST_F(TypeObjectsTest, TypeHashTableSetAndGet) {
    {
        CLxTypeHashTable table;
        auto value = LxMakeRef<NotedString>(u"v");
        auto other = LxMakeRef<NotedString>(u"w");
        const NotedString* const valueObject = value.Get();
        EXPECT_TRUE(table.Set(7, value.Get()));
        EXPECT_FALSE(table.Set(7, other.Get()));
        value.Reset();
        other.Reset();
        EXPECT_EQ(g_deleted, std::vector<std::string>{"w"});
        EXPECT_EQ(table.Get(7), valueObject);
        EXPECT_EQ(table.Get(8), nullptr);
        EXPECT_EQ(table.TypeNumber(), 6u);
    }
    EXPECT_EQ(g_deleted, (std::vector<std::string>{"w", "v"}));
}
}  // namespace
