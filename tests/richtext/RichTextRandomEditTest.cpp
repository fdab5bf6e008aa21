/** @file RichTextRandomEditTest.cpp
 ** Seeded random edits (insert, delete, restyle, paragraph formats, objects), each followed by
 ** a check of every invariant of the model and a comparison with a plain shadow copy. **/
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "RTObjectHandler.h"
#include "RichTextTestSupport.h"

namespace {

// Counts disposals so the checks can compare the live object count with objects made minus objects
// disposed.
class DisposeCounter : public RTObjectHandler {
public:
    DisposeCounter() : RTObjectHandler(0, kDisposes) {}
    void DisposeObject(LxObjectRecord&) override { ++disposed; }
    int disposed = 0;
};

// The document as a string and one style-bit word per code unit.
struct Shadow {
    std::u16string text;
    std::vector<uint32_t> bits;

    // Applies the same replacement to the string and to the per-unit bits. end - start units are
    // removed, units.size() are added, and every new unit gets the same style word.
    void Replace(int32_t start, int32_t end, const std::u16string& units, uint32_t style) {
        text.replace(size_t(start), size_t(end - start), units);
        bits.erase(bits.begin() + start, bits.begin() + end);
        bits.insert(bits.begin() + start, units.size(), style);
    }
};

class RichTextRandomEditTest : public RichTextTest {
protected:
    // One handler serves all seeds; the test resets its count at the start of each seed.
    std::unique_ptr<DisposeCounter> handler = std::make_unique<DisposeCounter>();
};

std::u16string RandomUnits(std::mt19937& random, int32_t count) {
    static const char16_t kUnits[] = u"abcdefgh  --__\r\r\n\f\u00E9\u2662";
    std::u16string units;
    for (int32_t i = 0; i < count; ++i) {
        if (random() % 40 == 0) {
            units += u"\U0001F600";  // a surrogate pair
            continue;
        }
        // The size minus one leaves the terminating NUL out of the draw. About one unit in 40
        // becomes a surrogate pair, so the result can be longer than count units.
        units += kUnits[random() % (sizeof(kUnits) / sizeof(kUnits[0]) - 1)];
    }
    return units;
}

void ExpectMatches(const CLxRichText& text, const Shadow& shadow, int objectsMade, int disposed) {
    std::string why;
    // An ASSERT in this void helper only returns from the helper, so the caller checks
    // HasFatalFailure after each call.
    ASSERT_TRUE(text.CheckConsistency(&why)) << why;
    ASSERT_EQ(TextOf(text), shadow.text);
    for (int32_t i = 0; i < text.TextLength(); ++i)
        ASSERT_EQ(text.StyleAt(i).styleBits, shadow.bits[size_t(i)]) << "at " << i;
    // The object records must sit, in list order, exactly on the kLxObjectMark units of the shadow
    // text.
    std::vector<int32_t> marks;
    for (int32_t i = 0; i < int32_t(shadow.text.size()); ++i)
        if (shadow.text[size_t(i)] == kLxObjectMark) marks.push_back(i);
    std::vector<int32_t> positions;
    for (const LxObjectRecord* r = text.Objects().First(); !text.Objects().IsEnd(r); r = r->next)
        positions.push_back(r->position);
    ASSERT_EQ(positions, marks);
    ASSERT_EQ(objectsMade - disposed, text.Objects().Count());
}

TEST_F(RichTextRandomEditTest, EveryEditKeepsTheModelConsistent) {
    const uint32_t kind = LxFourCC("Rnd ");
    ASSERT_EQ(CLxRichText::RegisterObjectKind(kind, CLxString(u"Random"), handler.get()), kLxOk);
    const uint32_t styleCodes[] = {LxFourCC("bold"), LxFourCC("ital"), LxFourCC("undl"),
                                   LxFourCC("strk")};
    const uint32_t styleBits[] = {kLxStyleBold, kLxStyleItalic, kLxStyleUnderline, kLxStyleStrike};
    // Fixed seeds keep every run reproducible; each seed starts with a fresh component and a fresh
    // shadow.
    for (uint32_t seed : {1u, 2u, 3u, 17u, 2024u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        CLxRichText& text = Make();
        Shadow shadow;
        int objectsMade = 0;
        handler->disposed = 0;
        for (int step = 0; step < 1500; ++step) {
            SCOPED_TRACE("step " + std::to_string(step));
            const int32_t length = text.TextLength();
            // Positions range from 0 to the current length inclusive, and the swap below makes a
            // <= b.
            auto position = [&] { return int32_t(random() % uint32_t(length + 1)); };
            int32_t a = position();
            int32_t b = position();
            if (a > b) std::swap(a, b);
            // Out of nine draws, three insert, one deletes, two toggle a style bit, one sets
            // paragraph formats, one inserts an object and one only moves the selection.
            switch (random() % 9) {
                case 0:
                case 7:
                case 1: {  // insert, replacing a range now and then
                    // One time in three the insert replaces at most three units; otherwise it is a
                    // pure insertion at a.
                    b = random() % 3 == 0 ? std::min(b, a + 3) : a;
                    const std::u16string units = RandomUnits(random, 1 + int32_t(random() % 12));
                    // The shadow gives new units the typing style read before the edit, which is
                    // the style the model must apply to them.
                    const uint32_t style = text.TypingStyle().styleBits;
                    ASSERT_EQ(Put(text, a, b, units), kLxOk);
                    shadow.Replace(a, b, units, style);
                    break;
                }
                case 2: {  // delete, mostly short ranges
                    // Capped at 6 units, or at 200 one time in 20. b never passes the length
                    // because it was drawn within it.
                    b = std::min(b, a + (random() % 20 == 0 ? 200 : 6));
                    ASSERT_EQ(text.Delete(a, b), kLxOk);
                    shadow.Replace(a, b, u"", 0);
                    break;
                }
                case 3:
                case 4: {  // one style bit on or off over a range (or the typing style)
                    const int which = int(random() % 4);
                    const bool on = random() % 2 == 0;
                    // With a == b the loop below changes nothing, matching an edit that touches
                    // only the typing style.
                    ASSERT_EQ(SetFlag(text, a, b, styleCodes[which], on), kLxOk);
                    for (int32_t i = a; i < b; ++i) {
                        uint32_t& bits = shadow.bits[size_t(i)];
                        bits = on ? (bits | styleBits[which]) : (bits & ~styleBits[which]);
                    }
                    break;
                }
                case 5: {  // paragraph format
                    // The shadow does not track paragraph formats, so only the consistency check
                    // covers them.
                    ASSERT_EQ(SetInt(text, a, b, LxFourCC("pjst"), int32_t(random() % 4)), kLxOk);
                    ASSERT_EQ(SetInt(text, a, b, LxFourCC("lein"), int32_t(random() % 3) * 8),
                              kLxOk);
                    break;
                }
                case 6: {  // an object in place of a selection
                    // Selections longer than 10 units collapse to an insertion point at a.
                    if (b - a > 10) b = a;
                    text.SetSelection(a, b);
                    const uint32_t style = text.TypingStyle().styleBits;
                    ASSERT_EQ(text.InsertObject(kind, nullptr), kLxOk);
                    ++objectsMade;
                    shadow.Replace(a, b, std::u16string(1, kLxObjectMark), style);
                    break;
                }
                default:
                    text.SetSelection(a, b);
                    break;
            }
            ExpectMatches(text, shadow, objectsMade, handler->disposed);
            // Stops the whole test at the first failed step, since later steps would only repeat
            // the failure.
            if (HasFatalFailure()) return;
        }
    }
    ASSERT_EQ(CLxRichText::UnregisterObjectKind(kind, handler.get()), kLxOk);
}

}  // namespace
