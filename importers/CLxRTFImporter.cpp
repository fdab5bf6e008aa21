/** @file CLxRTFImporter.cpp
 ** OML from RTF: style tags, indents, text escapes, pictures and the header comment. **/
#include "CLxRTFImporter.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "CLxArray.h"
#include "CLxData.h"
#include "CLxFile.h"
#include "CLxRecord.h"
#include "CLxString.h"
#include "LxCharTable.h"
#include "LxNamedRecord.h"
#include "OmlEscape.h"
#include "OmlHeader.h"
#include "RTFMemBufferInputStream.h"

namespace {

constexpr uint8_t kParagraphBreak = 13;
constexpr uint8_t kTab = 9;
constexpr const char* kIndentTag = "\\t";
constexpr const char* kTabAsSpaces = "     ";

// The `\annn` escape of each Mac Roman byte from 0x80 on: its device code, or 063 ("?") when
// the device character set has no such character.
const std::array<std::array<char, 6>, 128>& MacRomanEscapes() {
    static const std::array<std::array<char, 6>, 128> table = [] {
        std::array<std::array<char, 6>, 128> out{};
        for (uint32_t i = 0; i < 128; ++i) {
            char16_t unit = 0;
            uint8_t device = '?';
            if (!LxByteToUnicode(static_cast<uint8_t>(0x80 + i), 2, &unit) ||
                !LxUnicodeToByte(unit, 1, &device)) {
                device = '?';
            }
            std::string code;
            OmlAppendCharacterCode(code, device);
            std::copy(code.begin(), code.end(), out[i].begin());
        }
        return out;
    }();
    return table;
}

const char* PictureExtension(RTFPictureType type) {
    switch (type) {
        case RTFPictureType::WindowsBitmap:
            return ".bmp";
        case RTFPictureType::Png:
            return ".png";
        case RTFPictureType::Jpeg:
            return ".jpg";
        case RTFPictureType::WindowsMetafile:
        case RTFPictureType::Os2Metafile:
        case RTFPictureType::EnhancedMetafile:
            return ".wmf";
        case RTFPictureType::MacPicture:
            return ".pict";
        case RTFPictureType::DeviceIndependentBitmap:
            return ".dib";
    }
    return ".bmp";
}

}  // namespace

CLxRTFImporter::Style CLxRTFImporter::Style::From(const RTFCharProperties& character,
                                                  const RTFParaProperties& paragraph) {
    Style style;
    style.bold = character.bold;
    style.italic = character.italic;
    style.underline = character.underline;
    style.overstrike = character.strike;
    style.subscript = character.superSub == RTFSuperSub::Subscript || character.verticalShift < 0;
    style.superscript =
        character.superSub == RTFSuperSub::Superscript || character.verticalShift > 0;
    // Font sizes are not carried over, so the small and large fonts stay off.
    switch (paragraph.justification) {
        case RTFJustification::Centred:
            style.justification = 1;
            break;
        case RTFJustification::Right:
            style.justification = 2;
            break;
        case RTFJustification::Left:
        case RTFJustification::Justified:
            style.justification = 0;
            break;
    }
    const bool left = paragraph.leftIndent != 0;
    const bool first = paragraph.firstIndent != 0;
    style.indentKind = left && !first ? 1 : left && first ? 2 : !left && first ? 3 : 0;
    return style;
}

CLxRTFImporter::CLxRTFImporter() : m_lastImages(std::make_unique<CLxArray>()) {}

CLxRTFImporter::~CLxRTFImporter() = default;

RTFStatus CLxRTFImporter::ImportFile(const CLxFile& file, CMemBuffer& output, CLxArray& images) {
    std::vector<uint8_t> bytes;
    const LxFileStatus status = LxReadWholeFile(file.Path(), bytes, kMaxImportSize);
    if (status != 0) return status;
    CMemBuffer input(static_cast<uint32_t>(bytes.size()));
    if (!input.Append(bytes.data(), static_cast<uint32_t>(bytes.size()))) return kRTFNoMemory;
    return ImportBuffer(input, output, images);
}

RTFStatus CLxRTFImporter::ImportBuffer(const CMemBuffer& input, CMemBuffer& output,
                                       CLxArray& images) {
    m_body.clear();
    m_body.reserve(input.Size() / 2 + 256);
    m_images = &images;
    m_style = Style();
    m_nextIndentKind = 0;
    m_paragraphIndentKind = 0;
    m_atParagraphStart = true;
    m_indentOpen = false;
    m_pictureCount = 0;
    m_title.clear();
    m_author.clear();

    RTFMemBufferInputStream stream(input);
    RTFStatus status = Parse(stream);
    m_images = nullptr;
    output.Clear();

    if (status == kRTFOk) {
        WriteTransition(m_style, Style());
        m_style = Style();
        if (m_indentOpen) m_body += kIndentTag;
        m_indentOpen = false;

        OmlBookInfo values;
        values.title = HeaderValue(m_title);
        values.author = HeaderValue(m_author);
        const std::string header = OmlWriteHeader(values, OmlHeaderLayout::CrLines);
        if (!output.Append(header.data(), static_cast<uint32_t>(header.size()))) {
            status = kRTFNoMemory;
        }
    }
    if (!output.Append(m_body.data(), static_cast<uint32_t>(m_body.size()))) {
        status = kRTFNoMemory;
        output.Clear();
    }
    m_body.clear();
    m_body.shrink_to_fit();
    return status;
}

std::unique_ptr<CMemBuffer> CLxRTFImporter::convert(const CMemBuffer& input) {
    m_lastImages->RemoveAll();
    auto output = std::make_unique<CMemBuffer>();
    m_lastStatus = ImportBuffer(input, *output, *m_lastImages);
    if (m_lastStatus != kRTFOk) return nullptr;
    return output;
}

RTFStatus CLxRTFImporter::PropertiesChanged(const RTFCharProperties& character,
                                            const RTFParaProperties& paragraph) {
    const Style next = Style::From(character, paragraph);
    WriteTransition(m_style, next);
    m_style = next;
    m_nextIndentKind = next.indentKind;
    return kRTFOk;
}

void CLxRTFImporter::WriteTransition(const Style& from, const Style& to) {
    std::string& out = m_body;
    // Closing tags, innermost first.
    if (from.subscript && !to.subscript) out += "\\Sb";
    if (from.superscript && !to.superscript) out += "\\Sp";
    if (from.overstrike && !to.overstrike) out += "\\o";
    if (from.underline && !to.underline) out += "\\u";
    if (from.italic && !to.italic) out += "\\i";
    if (from.bold && !to.bold) out += "\\B";
    if (from.largeFont && !to.largeFont) out += "\\l";
    if (from.smallFont && !to.smallFont) out += "\\s";
    if (from.justification != to.justification) {
        if (from.justification == 2) out += "\\r";
        if (from.justification == 1) out += "\\c";
    }
    // Opening tags, outermost first.
    if (to.justification != from.justification) {
        if (to.justification == 1) out += "\\c";
        if (to.justification == 2) out += "\\r";
    }
    if (to.smallFont && !from.smallFont) out += "\\s";
    if (to.largeFont && !from.largeFont) out += "\\l";
    if (to.bold && !from.bold) out += "\\B";
    if (to.italic && !from.italic) out += "\\i";
    if (to.underline && !from.underline) out += "\\u";
    if (to.overstrike && !from.overstrike) out += "\\o";
    if (to.superscript && !from.superscript) out += "\\Sp";
    if (to.subscript && !from.subscript) out += "\\Sb";
}

RTFStatus CLxRTFImporter::Text(const uint8_t* bytes, uint32_t count) {
    std::string& out = m_body;
    const auto& escapes = MacRomanEscapes();
    uint32_t i = 0;
    while (i < count) {
        // A run of plain bytes inside a paragraph goes out in one piece.
        if (!m_atParagraphStart) {
            uint32_t end = i;
            while (end < count) {
                const uint8_t c = bytes[end];
                if (c == 0 || c == kTab || c == kParagraphBreak || c == '\\' || c >= 0x80) break;
                ++end;
            }
            out.append(reinterpret_cast<const char*>(bytes + i), end - i);
            i = end;
            if (i == count) break;
        }

        const uint8_t c = bytes[i++];
        if (c == 0) continue;
        bool firstByte = false;
        if (m_atParagraphStart) {
            if (m_indentOpen) {
                out += kIndentTag;
                m_indentOpen = false;
            }
            if (c != kParagraphBreak) {
                m_paragraphIndentKind = m_nextIndentKind;
                if (m_paragraphIndentKind == 1) {
                    out += kIndentTag;
                    m_indentOpen = true;
                } else if (m_paragraphIndentKind == 3) {
                    out += kIndentTag;
                } else if (m_paragraphIndentKind == 2) {
                    m_indentOpen = true;
                }
                m_atParagraphStart = false;
                firstByte = true;
            }
        }

        if (c == kTab) {
            out += kTabAsSpaces;
        } else if (c == kParagraphBreak) {
            out += '\r';
        } else if (c == '\\') {
            out += "\\\\";
        } else if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += escapes[c - 0x80].data();
        }

        if (firstByte && (m_paragraphIndentKind == 2 || m_paragraphIndentKind == 3)) {
            out += kIndentTag;
        }
        if (c == kParagraphBreak) m_atParagraphStart = true;
    }
    return kRTFOk;
}

RTFStatus CLxRTFImporter::Picture(RTFPictureType type, const uint8_t* data, uint32_t length) {
    ++m_pictureCount;
    char number[16];
    std::snprintf(number, sizeof number, "%u", m_pictureCount);
    const std::string name = std::string("rtf_image") + number + PictureExtension(type);
    if (!LxAppendNamedRecord(*m_images, name, data, length)) return kRTFNoMemory;
    m_body += "\\m=\"";
    m_body += name;
    m_body += '"';
    return kRTFOk;
}

RTFStatus CLxRTFImporter::InfoString(uint32_t number, const uint8_t* text, uint32_t length) {
    std::string* field = number == 0 ? &m_title : number == 2 ? &m_author : nullptr;
    if (field) {
        field->assign(reinterpret_cast<const char*>(text), std::min(length, kMaxInfoLength));
    }
    return kRTFOk;
}

std::string CLxRTFImporter::HeaderValue(const std::string& value) const {
    const auto& escapes = MacRomanEscapes();
    std::string out;
    for (const char ch : value) {
        const uint8_t c = static_cast<uint8_t>(ch);
        if (c < 0x20) {
            // A line break or other control byte would end the header line early.
            out += ' ';
        } else if (c >= 0x80) {
            // A Mac OS Roman byte: the code of its device character, or of '?' without one.
            out += escapes[c - 0x80].data();
        } else {
            OmlAppendEscaped(out, c, OmlTextPlace::HeaderValue);
        }
    }
    return out;
}
