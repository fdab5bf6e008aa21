/** @file RTFControlWords.cpp
 ** The 174 control words and symbols the RTF reader knows, with their kinds and defaults. **/
#include "RTFControlWords.h"

#include <algorithm>
#include <array>

namespace {
constexpr RTFWordKind kChr = RTFWordKind::Character;
constexpr RTFWordKind kDst = RTFWordKind::Destination;
constexpr RTFWordKind kPrp = RTFWordKind::Property;
constexpr RTFWordKind kDoc = RTFWordKind::DocumentProperty;
constexpr RTFWordKind kPic = RTFWordKind::PictureProperty;
constexpr RTFWordKind kSet = RTFWordKind::CharacterSet;
constexpr RTFWordKind kFam = RTFWordKind::FontFamily;
constexpr RTFWordKind kFcs = RTFWordKind::FontCharset;
constexpr RTFWordKind kCol = RTFWordKind::ColorComponent;
constexpr RTFWordKind kSpc = RTFWordKind::Special;
}  // namespace

// clang-format off
const RTFControlWord kRTFControlWords[kRTFControlWordCount] = {
    // Characters, by their Mac Roman code.
    {"par", kChr, 13, 0, false},
    {"cell", kChr, 13, 0, false},
    {"\n", kChr, 13, 0, false},
    {"\r", kChr, 13, 0, false},
    {"~", kChr, 202, 0, false},
    {"emspace", kChr, 202, 0, false},
    {"enspace", kChr, 202, 0, false},
    {"sect", kChr, 13, 0, false},
    {"page", kChr, 13, 0, false},
    {"column", kChr, 13, 0, false},
    {"line", kChr, 13, 0, false},
    {"tab", kChr, 9, 0, false},
    {"bullet", kChr, 165, 0, false},
    {"emdash", kChr, 209, 0, false},
    {"endash", kChr, 208, 0, false},
    {"ldblquote", kChr, 210, 0, false},
    {"rdblquote", kChr, 211, 0, false},
    {"lquote", kChr, 212, 0, false},
    {"rquote", kChr, 213, 0, false},
    {"{", kChr, 123, 0, false},
    {"}", kChr, 125, 0, false},
    {"\\", kChr, 92, 0, false},

    // Destinations.
    {"info", kDst, 4, 0, false},
    {"title", kDst, 5, 0, false},
    {"subject", kDst, 5, 1, false},
    {"author", kDst, 5, 2, false},
    {"manager", kDst, 5, 3, false},
    {"company", kDst, 5, 4, false},
    {"category", kDst, 5, 5, false},
    {"keywords", kDst, 5, 6, false},
    {"doccomm", kDst, 5, 7, false},
    {"operator", kDst, 5, 8, false},
    {"hlinkbase", kDst, 5, 9, false},
    {"macprintrecord", kDst, 6, 0, false},
    {"buptim", kDst, 1, 0, false},
    {"colortbl", kDst, 3, 0, false},
    {"comment", kDst, 1, 0, false},
    {"creatim", kDst, 1, 0, false},
    {"fonttbl", kDst, 2, 0, false},
    {"footer", kDst, 1, 0, false},
    {"footerf", kDst, 1, 0, false},
    {"footerl", kDst, 1, 0, false},
    {"footerr", kDst, 1, 0, false},
    {"footnote", kDst, 1, 0, false},
    {"ftncn", kDst, 1, 0, false},
    {"ftnsep", kDst, 1, 0, false},
    {"ftnsepc", kDst, 1, 0, false},
    {"header", kDst, 1, 0, false},
    {"headerf", kDst, 1, 0, false},
    {"headerl", kDst, 1, 0, false},
    {"headerr", kDst, 1, 0, false},
    {"pict", kDst, 0, 0, false},
    {"printim", kDst, 1, 0, false},
    {"nonshppict", kDst, 1, 0, false},
    {"revtim", kDst, 1, 0, false},
    {"rxe", kDst, 1, 0, false},
    {"shppict", kDst, 0, 0, false},
    {"stylesheet", kDst, 1, 0, false},
    {"tc", kDst, 1, 0, false},
    {"txe", kDst, 1, 0, false},
    {"windowcaption", kDst, 1, 0, false},
    {"xe", kDst, 1, 0, false},
    {"NeXTHelpMarker", kDst, 1, 0, false},
    {"NeXTGraphic", kDst, 7, 0, false},

    // Character and paragraph properties.
    {"plain", kPrp, 0, 0, false},
    {"f", kPrp, 1, 0, false},
    {"fs", kPrp, 2, 24, false},
    {"b", kPrp, 3, 1, false},
    {"i", kPrp, 4, 1, false},
    {"ul", kPrp, 5, 1, false},
    {"uldb", kPrp, 6, 1, false},
    {"ulw", kPrp, 7, 1, false},
    {"ulth", kPrp, 8, 1, false},
    {"uld", kPrp, 9, 1, false},
    {"uldash", kPrp, 10, 1, false},
    {"uldashd", kPrp, 11, 1, false},
    {"uldashdd", kPrp, 12, 1, false},
    {"ulwave", kPrp, 13, 1, false},
    {"ulnone", kPrp, 5, 0, true},
    {"strike", kPrp, 14, 1, false},
    {"striked", kPrp, 15, 0, false},
    {"scaps", kPrp, 16, 1, false},
    {"caps", kPrp, 17, 1, false},
    {"v", kPrp, 18, 1, false},
    {"outl", kPrp, 19, 1, false},
    {"shad", kPrp, 20, 1, false},
    {"embo", kPrp, 21, 1, false},
    {"impr", kPrp, 22, 1, false},
    {"cf", kPrp, 23, 0, false},
    {"highlight", kPrp, 24, 0, false},
    {"up", kPrp, 25, 0, false},
    {"dn", kPrp, 26, 0, false},
    {"super", kPrp, 27, 1, true},
    {"sub", kPrp, 27, 2, true},
    {"nosupersub", kPrp, 27, 0, true},
    {"expnd", kPrp, 28, 0, false},
    {"expndtw", kPrp, 28, 0, false},
    {"lang", kPrp, 29, 0, false},
    {"pard", kPrp, 30, 0, false},
    {"qnatural", kPrp, 31, 0, true},
    {"qc", kPrp, 31, 1, true},
    {"ql", kPrp, 31, 0, true},
    {"qr", kPrp, 31, 2, true},
    {"qj", kPrp, 31, 3, true},
    {"rtlpar", kPrp, 32, 0, true},
    {"ltrpar", kPrp, 32, 0, true},
    {"sb", kPrp, 33, 0, false},
    {"sa", kPrp, 34, 0, false},
    {"sl", kPrp, 35, 0, false},
    {"slmult", kPrp, 36, 0, false},
    {"li", kPrp, 37, 0, false},
    {"ri", kPrp, 38, 0, false},
    {"fi", kPrp, 39, 0, false},
    {"brdrb", kPrp, 43, 0, false},
    {"brdrth", kPrp, 44, 0, true},
    {"brdrdot", kPrp, 44, 0, true},
    {"keep", kPrp, 45, 1, true},
    {"keepn", kPrp, 46, 1, true},
    {"pagebb", kPrp, 47, 1, true},
    {"widctlpar", kPrp, 48, 1, true},
    {"nowidctlpar", kPrp, 48, 0, true},
    {"noline", kPrp, 49, 1, true},
    {"hyphpar", kPrp, 50, 1, false},
    {"tx", kPrp, 40, 0, false},
    {"tqr", kPrp, 41, 2, true},
    {"tqc", kPrp, 41, 1, true},
    {"tqdec", kPrp, 41, 0, true},
    {"tldot", kPrp, 42, 0, true},
    {"tlhyph", kPrp, 42, 0, true},
    {"tlul", kPrp, 42, 0, true},
    {"tlth", kPrp, 42, 0, true},
    {"tleq", kPrp, 42, 0, true},

    // Document properties.
    {"deff", kDoc, 51, 0, false},
    {"deflang", kDoc, 52, 0, false},
    {"deftab", kDoc, 53, 720, false},
    {"notabind", kDoc, 54, 1, false},
    {"paperh", kDoc, 55, 15840, false},
    {"paperw", kDoc, 56, 12240, false},
    {"margt", kDoc, 57, 1440, false},
    {"margl", kDoc, 58, 1800, false},
    {"margb", kDoc, 59, 1440, false},
    {"margr", kDoc, 60, 1800, false},
    {"gutter", kDoc, 61, 0, false},
    {"pgnstart", kDoc, 62, 1, false},

    // Picture properties.
    {"pich", kPic, 63, 0, false},
    {"picw", kPic, 64, 0, false},
    {"pichgoal", kPic, 65, 0, false},
    {"picwgoal", kPic, 66, 0, false},
    {"picscalex", kPic, 67, 0, false},
    {"picscaley", kPic, 68, 0, false},
    {"macpict", kPic, 69, 6, true},
    {"pngblip", kPic, 69, 1, true},
    {"jpegblip", kPic, 69, 2, true},
    {"wmetafile", kPic, 69, 3, true},
    {"dibitmap", kPic, 69, 7, true},
    {"wbitmap", kPic, 69, 0, true},
    {"pmmetafile", kPic, 69, 4, true},
    {"emfblip", kPic, 69, 5, true},

    // Character set of the document.
    {"mac", kSet, 2, 0, false},
    {"next", kSet, 2, 0, false},
    {"ansi", kSet, 1, 0, false},
    {"pc", kSet, 1, 0, false},
    {"pca", kSet, 1, 0, false},

    // Font table.
    {"fnil", kFam, 0, 0, false},
    {"froman", kFam, 0, 0, false},
    {"fswiss", kFam, 0, 0, false},
    {"fmodern", kFam, 0, 0, false},
    {"fcharset", kFcs, 0, 0, false},

    // Colour table.
    {"red", kCol, 0, 0, false},
    {"green", kCol, 1, 0, false},
    {"blue", kCol, 2, 0, false},

    // Special.
    {"bin", kSpc, 0, 0, false},
    {"*", kSpc, 2, 0, false},
    {"'", kSpc, 1, 0, false},
};
// clang-format on

const RTFControlWord* RTFFindControlWord(std::string_view name) {
    // Table positions sorted by name, built once.
    static const std::array<uint8_t, kRTFControlWordCount> sorted = [] {
        std::array<uint8_t, kRTFControlWordCount> order{};
        for (uint32_t i = 0; i < kRTFControlWordCount; ++i) order[i] = static_cast<uint8_t>(i);
        std::sort(order.begin(), order.end(), [](uint8_t a, uint8_t b) {
            return std::string_view(kRTFControlWords[a].name) <
                   std::string_view(kRTFControlWords[b].name);
        });
        return order;
    }();
    auto it = std::lower_bound(sorted.begin(), sorted.end(), name,
                               [](uint8_t entry, std::string_view key) {
                                   return std::string_view(kRTFControlWords[entry].name) < key;
                               });
    if (it == sorted.end() || std::string_view(kRTFControlWords[*it].name) != name) return nullptr;
    return &kRTFControlWords[*it];
}
