/** @file CLxRefTest.cpp
 ** Tests of the reference-holding pointer: adopting, retaining, copying, moving, handing over. **/
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "CLxArray.h"
#include "CLxRef.h"
#include "CLxString.h"
#include "NotedString.h"

namespace {
class CLxRefTest : public testing::Test {
protected:
    void SetUp() override { g_deleted.clear(); }
};

TEST_F(CLxRefTest, AdoptTakesOverTheCreatorsReference) {
    {
        const CLxRef<NotedString> held = CLxRef<NotedString>::Adopt(new NotedString(u"a"));
        EXPECT_EQ(held->RefCount(), 1u);
        EXPECT_TRUE(g_deleted.empty());
    }
    EXPECT_EQ(g_deleted, std::vector<std::string>{"a"});
}

TEST_F(CLxRefTest, RetainAddsAReferenceOfItsOwn) {
    CLxArray array;
    {
        const auto element = LxMakeRef<NotedString>(u"e");
        ASSERT_TRUE(array.Append(element.Get()));
    }
    ASSERT_TRUE(g_deleted.empty());
    {
        const auto borrowed = CLxRef<CLxType>::Retain(array.At(0));
        EXPECT_EQ(borrowed->RefCount(), 2u);
    }
    EXPECT_EQ(array.At(0)->RefCount(), 1u);
    array.RemoveAll();
    EXPECT_EQ(g_deleted, std::vector<std::string>{"e"});
    EXPECT_FALSE(CLxRef<CLxType>::Retain(nullptr));
}

TEST_F(CLxRefTest, CopiesCountAndMovesDoNot) {
    auto first = LxMakeRef<NotedString>(u"s");
    CLxRef<NotedString> copy = first;
    EXPECT_EQ(first->RefCount(), 2u);
    EXPECT_EQ(copy, first);

    CLxRef<CLxType> base = std::move(copy);  // to the base class, without a new reference
    EXPECT_EQ(first->RefCount(), 2u);
    EXPECT_EQ(copy, nullptr);
    EXPECT_EQ(base.Get(), first.Get());

    const CLxRef<CLxType> baseCopy = first;
    EXPECT_EQ(first->RefCount(), 3u);

    const CLxRef<CLxType>& same = base;
    base = same;  // assigning a pointer to itself keeps its reference
    EXPECT_EQ(first->RefCount(), 3u);
    base = LxMakeRef<NotedString>(u"t");  // the old reference goes, the new one is adopted
    EXPECT_EQ(first->RefCount(), 2u);
    EXPECT_EQ(base->RefCount(), 1u);
    base.Reset();
    EXPECT_EQ(g_deleted, std::vector<std::string>{"t"});
    base.Reset();  // nothing held: nothing happens
    EXPECT_EQ(g_deleted.size(), 1u);
}

TEST_F(CLxRefTest, DetachHandsTheReferenceOver) {
    NotedString* raw = nullptr;
    {
        auto held = LxMakeRef<NotedString>(u"d");
        raw = held.Detach();
        EXPECT_FALSE(held);
    }
    EXPECT_TRUE(g_deleted.empty());
    EXPECT_EQ(raw->RefCount(), 1u);
    raw->Release();
    EXPECT_EQ(g_deleted, std::vector<std::string>{"d"});
}

// Stops at the first element longer than `limit`; the references taken on the way are
// dropped however the loop is left.
bool AllShort(const CLxArray& array, uint32_t limit) {
    for (uint32_t i = 0; i < array.Count(); ++i) {
        const auto text = CLxRef<CLxType>::Retain(array.At(i));
        if (static_cast<const CLxString*>(text.Get())->Length() > limit) return false;
    }
    return true;
}

TEST_F(CLxRefTest, LeavingEarlyReleases) {
    CLxArray array;
    for (const char16_t* text : {u"ab", u"abcdef", u"a"}) {
        ASSERT_TRUE(array.Append(LxMakeRef<NotedString>(text).Get()));
    }
    EXPECT_FALSE(AllShort(array, 3));
    EXPECT_TRUE(AllShort(array, 6));
    for (uint32_t i = 0; i < array.Count(); ++i) EXPECT_EQ(array.At(i)->RefCount(), 1u) << i;
    EXPECT_TRUE(g_deleted.empty());
}
}  // namespace
