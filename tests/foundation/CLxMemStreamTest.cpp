// Tests of the stream operations and the in-memory stream's status codes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "CLxMemStream.h"
#include "CMemBuffer.h"

namespace {
class ReadingStreamTest : public testing::Test {
protected:
    void SetUp() override {
        m_buffer.Append("0123456789", 10);
        ASSERT_EQ(m_stream.Open(), kLxOk);
    }
    CMemBuffer m_buffer;
    // Declared after m_buffer so that the buffer exists when the stream is built over it; the
    // tests below see the stream's writes and cuts in the buffer itself, so both must live equally
    // long.
    CLxMemStream m_stream{m_buffer, LxStreamMode::Reading};
};

TEST_F(ReadingStreamTest, ShortReadCopiesWhatIsLeftThenFails) {
    ASSERT_EQ(m_stream.SetPosition(6), kLxOk);
    char target[10];
    memset(target, '.', sizeof(target));
    uint32_t done = 99;
    // From position 6 only 4 of the 10 asked-for bytes remain: DoRead copies those 4, reports them
    // in done, and still returns kLxEndOfStream; the fifth byte of target keeps its '.'.
    EXPECT_EQ(m_stream.DoRead(target, 10, &done), kLxEndOfStream);
    EXPECT_EQ(done, 4u);
    EXPECT_EQ(std::string(target, 5), "6789.");
    EXPECT_TRUE(m_stream.AtEnd());

    // Set to 99 again so that the 0 below shows DoRead wrote done even when nothing was left.
    done = 99;
    EXPECT_EQ(m_stream.DoRead(target, 10, &done), kLxEndOfStream);
    EXPECT_EQ(done, 0u);
}

TEST_F(ReadingStreamTest, PositionIsClampedToTheSize) {
    // Asking for 500 is not an error; the position stops at the size, 10.
    EXPECT_EQ(m_stream.SetPosition(500), kLxOk);
    uint32_t position = 0;
    EXPECT_EQ(m_stream.GetPosition(&position), kLxOk);
    EXPECT_EQ(position, 10u);
    EXPECT_EQ(m_buffer.Size(), 10u);  // reading never cuts the buffer
    EXPECT_EQ(m_stream.GetPosition(nullptr), kLxNullArgument);
}

TEST_F(ReadingStreamTest, ReadsBigEndianWordsAndKnowsWhatIsLeft) {
    uint32_t value = 0;
    ASSERT_EQ(m_stream.ReadU32(&value), kLxOk);
    // The bytes '0' to '3' are 0x30 to 0x33, taken most significant first; after these 4 of the 10
    // bytes, 6 are left.
    EXPECT_EQ(value, 0x30313233u);
    uint32_t left = 0;
    ASSERT_TRUE(m_stream.BytesLeft(&left));
    EXPECT_EQ(left, 6u);
    EXPECT_EQ(m_stream.CheckAvailable(6), kLxOk);
    EXPECT_EQ(m_stream.CheckAvailable(7), kLxEndOfStream);
    // A count past 32 bits must be refused, not cut down to a small number that would pass.
    EXPECT_EQ(m_stream.CheckAvailable(0x100000000ull), kLxEndOfStream);
}

TEST_F(ReadingStreamTest, StateAndArgumentErrors) {
    char target[4];
    uint32_t value = 0;
    // The errors are checked while the stream is open; only after Close do reads report
    // kLxNotOpen.
    EXPECT_EQ(m_stream.Open(), kLxAlreadyOpen);
    EXPECT_EQ(m_stream.WriteU32(1), kLxWrongMode);
    EXPECT_EQ(m_stream.WriteByte(1), kLxWrongMode);
    EXPECT_EQ(m_stream.ReadBytes(nullptr, 4), kLxNullArgument);
    EXPECT_EQ(m_stream.ReadU32(nullptr), kLxNullArgument);
    EXPECT_EQ(m_stream.Close(), kLxOk);
    EXPECT_EQ(m_stream.Close(), kLxNotOpen);
    EXPECT_EQ(m_stream.ReadBytes(target, 4), kLxNotOpen);
    EXPECT_EQ(m_stream.ReadU32(&value), kLxNotOpen);
}

TEST(WritingStreamTest, WritesBigEndianAndCutsOnSetPosition) {
    CMemBuffer buffer;
    CLxMemStream stream(buffer, LxStreamMode::Writing);
    EXPECT_EQ(stream.WriteU32(1), kLxNotOpen);
    ASSERT_EQ(stream.Open(), kLxOk);
    ASSERT_EQ(stream.WriteU32(0x01020304), kLxOk);
    ASSERT_EQ(stream.WriteByte(0xAB), kLxOk);
    ASSERT_EQ(stream.WriteBytes("xyz", 3), kLxOk);
    EXPECT_EQ(stream.WriteBytes(nullptr, 3), kLxNullArgument);
    const uint8_t expected[] = {1, 2, 3, 4, 0xAB, 'x', 'y', 'z'};
    ASSERT_EQ(buffer.Size(), sizeof(expected));
    EXPECT_EQ(memcmp(buffer.Data(), expected, sizeof(expected)), 0);

    uint32_t position = 0;
    ASSERT_EQ(stream.GetPosition(&position), kLxOk);
    EXPECT_EQ(position, 8u);
    // A position past the end keeps all 8 bytes, but one before the end cuts the buffer there,
    // unlike a reading stream.
    ASSERT_EQ(stream.SetPosition(100), kLxOk);
    EXPECT_EQ(buffer.Size(), 8u);
    ASSERT_EQ(stream.SetPosition(3), kLxOk);
    EXPECT_EQ(buffer.Size(), 3u);

    char target[4];
    uint32_t done = 0;
    // A writing stream refuses every read, and BytesLeft answers false.
    EXPECT_EQ(stream.ReadBytes(target, 1), kLxWrongMode);
    EXPECT_EQ(stream.DoRead(target, 1, &done), kLxWrongMode);
    uint32_t left = 0;
    EXPECT_FALSE(stream.BytesLeft(&left));
}

TEST(WritingStreamTest, OpenSavesTheCurrentPosition) {
    CMemBuffer buffer;
    buffer.Append("abc", 3);
    CLxMemStream stream(buffer, LxStreamMode::Writing);
    ASSERT_EQ(stream.Open(), kLxOk);
    // Open records where writing starts: after the 3 bytes already in the buffer.
    EXPECT_EQ(stream.SavedPosition(), 3u);
}
}  // namespace
