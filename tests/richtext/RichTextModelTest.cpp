/** @file RichTextModelTest.cpp
 ** The rich-text document model: a new component, insertion, deletion and selection. **/
#include <gtest/gtest.h>

#include "CLxRichText.h"
#include "LxHeadlessPlatform.h"

namespace {

class RichTextModelTest : public ::testing::Test {
protected:
    void SetUp() override { LxUseHeadlessPlatform(); }
};

TEST_F(RichTextModelTest, NewComponentHasOneRunOneParagraphOneLineOneStyle) {
    CLxRichText text;
    EXPECT_EQ(text.TextLength(), 0);
    ASSERT_EQ(text.CharRuns().Count(), 1);
    EXPECT_EQ(text.CharRuns().Run(0).start, 0);
    EXPECT_EQ(text.CharRuns().Run(0).index, 0);
    EXPECT_EQ(text.CharRuns().Sentinel().start, 1);
    EXPECT_EQ(text.CharRuns().Sentinel().index, -1);
    ASSERT_EQ(text.ParaRuns().Count(), 1);
    EXPECT_EQ(text.ParaRuns().Sentinel().start, 1);
    EXPECT_EQ(text.ParaRuns().Sentinel().index, -1);
    EXPECT_EQ(text.LineCount(), 1);
    ASSERT_EQ(text.Styles().Count(), 1);
    EXPECT_EQ(text.Styles().Refs(0), 1u);
    EXPECT_EQ(text.Options(), 0x41011u);
    EXPECT_TRUE(text.CheckConsistency());
}

}  // namespace
