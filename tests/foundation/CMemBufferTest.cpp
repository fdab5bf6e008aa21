// Tests of CMemBuffer: the growth rule and the editing operations.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "CMemBuffer.h"

namespace {
std::string Text(const CMemBuffer& buffer) {
    // Reads exactly Size() bytes, so zero bytes in the buffer are kept and no terminator is
    // needed.
    return std::string(reinterpret_cast<const char*>(buffer.Data()), buffer.Size());
}

CMemBuffer Filled(const char* text) {
    CMemBuffer buffer;
    // Appends the characters without the terminating zero.
    buffer.Append(text, static_cast<uint32_t>(std::char_traits<char>::length(text)));
    return buffer;
}

// Starting capacity, growth step (or kDoubling), the size to set, and the capacity expected
// afterwards.
struct GrowthCase {
    uint32_t capacity;
    uint32_t growth;
    uint32_t required;
    uint32_t expected;
};

void PrintTo(const GrowthCase& c, std::ostream* os) {
    *os << c.capacity << " by " << c.growth << " to " << c.required;
}

class GrowthTest : public testing::TestWithParam<GrowthCase> {};

TEST_P(GrowthTest, CapacityFollowsTheGrowthRule) {
    const GrowthCase& c = GetParam();
    CMemBuffer buffer(c.capacity, c.growth);
    // Doubling takes 256 to 512 and then 1024 for 1000; steps of 100 take 256 to 1056, eight
    // steps; a start of 3 doubles to 1536, the first power-of-two multiple of 3 that reaches 1000;
    // a size equal to the capacity causes no growth.
    ASSERT_TRUE(buffer.SetSize(c.required));
    EXPECT_EQ(buffer.Capacity(), c.expected);
    EXPECT_EQ(buffer.Size(), c.required);
}

INSTANTIATE_TEST_SUITE_P(Rules, GrowthTest,
                         testing::Values(GrowthCase{256, CMemBuffer::kDoubling, 1000, 1024},
                                         GrowthCase{256, 100, 1000, 1056},
                                         GrowthCase{256, CMemBuffer::kDoubling, 256, 256},
                                         GrowthCase{256, 100, 257, 356},
                                         GrowthCase{0, CMemBuffer::kDoubling, 300, 512},
                                         GrowthCase{10, 1, 11, 11},
                                         GrowthCase{3, CMemBuffer::kDoubling, 1000, 1536}));

TEST(CMemBufferTest, DefaultsAndCopy) {
    CMemBuffer buffer;
    // The default buffer starts with 256 bytes of capacity, doubling growth and one-byte elements.
    EXPECT_EQ(buffer.Capacity(), 256u);
    EXPECT_EQ(buffer.Growth(), CMemBuffer::kDoubling);
    EXPECT_EQ(buffer.ElementSize(), 1u);
    EXPECT_EQ(buffer.Size(), 0u);
    // CLxString reports 3 for the same call, so the number tells the two types apart.
    EXPECT_EQ(buffer.TypeNumber(), 2u);

    CMemBuffer grown(300, 50);
    grown.SetElementSize(4);
    grown.Append("abcdefgh", 8);
    // The copy keeps capacity, growth, element size and content, but gets its own block and a
    // reference count of 1.
    CMemBuffer copy(grown);
    EXPECT_EQ(copy.Capacity(), 300u);
    EXPECT_EQ(copy.Growth(), 50u);
    EXPECT_EQ(copy.ElementSize(), 4u);
    // 8 bytes in 4-byte elements make 2 elements.
    EXPECT_EQ(copy.ElementCount(), 2u);
    EXPECT_EQ(Text(copy), "abcdefgh");
    EXPECT_NE(copy.Data(), grown.Data());
    EXPECT_EQ(copy.RefCount(), 1u);
}

TEST(CMemBufferTest, CapacityNeverShrinks) {
    CMemBuffer buffer;
    buffer.SetSize(5000);
    uint32_t capacity = buffer.Capacity();
    // Clear empties the buffer but keeps its block, so the later SetSize(10) cannot shrink the
    // capacity.
    buffer.Clear();
    buffer.SetSize(10);
    EXPECT_EQ(buffer.Capacity(), capacity);
}

// Replaces the half-open byte range [start, end) with the given bytes; the tail after end moves to
// fit.
struct ReplaceCase {
    uint32_t start;
    uint32_t end;
    const char* bytes;
    const char* expected;
};

void PrintTo(const ReplaceCase& c, std::ostream* os) {
    *os << "[" << c.start << ", " << c.end << ") by \"" << c.bytes << "\"";
}

class ReplaceTest : public testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceTest, ReplacesTheRangeAndMovesTheTail) {
    const ReplaceCase& c = GetParam();
    CMemBuffer buffer = Filled("abcdef");
    // The byte count comes from strlen, so the empty case removes the range without inserting
    // anything.
    ASSERT_TRUE(buffer.Replace(c.start, c.end, c.bytes,
                               static_cast<uint32_t>(std::char_traits<char>::length(c.bytes))));
    EXPECT_EQ(Text(buffer), c.expected);
}

// A start past the size appends at the end, and an end past the size is clamped to it.
INSTANTIATE_TEST_SUITE_P(Ranges, ReplaceTest,
                         testing::Values(ReplaceCase{1, 3, "XYZW", "aXYZWdef"},  // tail moves up
                                         ReplaceCase{1, 5, "X", "aXf"},          // tail moves down
                                         ReplaceCase{2, 2, "--", "ab--cdef"},    // pure insert
                                         ReplaceCase{0, 6, "", ""},              // delete all
                                         ReplaceCase{6, 6, "gh", "abcdefgh"},    // at the size
                                         ReplaceCase{40, 50, "gh", "abcdefgh"},  // past the size
                                         ReplaceCase{4, 99, "!", "abcd!"}));     // end clamped

TEST(CMemBufferTest, ElementOperations) {
    CMemBuffer buffer;
    buffer.SetElementSize(4);
    // Element size 4 makes each uint32_t one element, so 10, 20 and 30 are elements 0 to 2.
    for (uint32_t value : {10u, 20u, 30u}) ASSERT_TRUE(buffer.AppendElement(&value));
    uint32_t five = 5;
    ASSERT_TRUE(buffer.InsertElement(1, &five));
    uint32_t run[2] = {7, 8};
    // After inserting 5 at 1 and then 7 and 8 at 0, the order is 7, 8, 10, 5, 20, 30.
    ASSERT_TRUE(buffer.InsertElements(0, run, 2));
    ASSERT_TRUE(buffer.InsertElement(99, &five));  // past the end appends
    // The earlier insert at 0 moved the 5 from index 1 to index 3.
    buffer.RemoveElement(3);                       // removes the 5 inserted at index 1
    buffer.RemoveElement(99);                      // ignored

    const uint32_t expected[] = {7, 8, 10, 20, 30, 5};
    ASSERT_EQ(buffer.ElementCount(), 6u);
    EXPECT_EQ(buffer.Size(), 24u);
    for (uint32_t i = 0; i < 6; ++i) {
        EXPECT_EQ(*static_cast<const uint32_t*>(buffer.ElementAt(i)), expected[i]) << i;
    }
    // An index equal to the count is out of range and gives a null pointer.
    EXPECT_EQ(buffer.ElementAt(6), nullptr);

    ASSERT_TRUE(buffer.SetElementCount(8));
    EXPECT_EQ(buffer.Size(), 32u);
    // Growing the count fills the new elements with zero bytes.
    EXPECT_EQ(*static_cast<const uint32_t*>(buffer.ElementAt(7)), 0u);
    ASSERT_TRUE(buffer.SetElementCount(2));
    EXPECT_EQ(buffer.Size(), 8u);
}

TEST(CMemBufferTest, AppendsItsOwnBytesAcrossAGrowth) {
    // A capacity of 4 is already full after "abcd", so appending the buffer to itself has to grow
    // while reading its own bytes.
    CMemBuffer buffer(4);
    buffer.Append("abcd", 4);
    ASSERT_TRUE(buffer.Append(buffer));  // the block is replaced while copying from it
    EXPECT_EQ(Text(buffer), "abcdabcd");
    // The source points into the buffer's own block, and inserting at the front shifts the bytes
    // that are being copied.
    ASSERT_TRUE(buffer.InsertBytes(0, buffer.Data() + 4, 4));
    EXPECT_EQ(Text(buffer), "abcdabcdabcd");
}

TEST(CMemBufferTest, RefusesToPassFourGigabytes) {
    CMemBuffer buffer = Filled("abcdef");
    // 6 plus UINT32_MAX - 2 does not fit in 32 bits, so the call fails before reading the null
    // source.
    EXPECT_FALSE(buffer.InsertBytes(0, nullptr, UINT32_MAX - 2));
    buffer.SetElementSize(8);
    // UINT32_MAX / 4 elements of 8 bytes do not fit in 32 bits; the content from both refused
    // calls must be left as it was.
    EXPECT_FALSE(buffer.SetElementCount(UINT32_MAX / 4));
    EXPECT_EQ(Text(buffer), "abcdef");
}
}  // namespace
