/** @file CLxRTFImporter.h
 ** The RTF importer: writes OML from what the RTF reader reports. **/
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "CLxImporter.h"
#include "RTFParser.h"

class CLxArray;
class CLxFile;

// Keeps bold, italic, underline, overstrike, super- and subscript, centred and right-aligned
// paragraphs, indents, pictures (as `\m` tags plus image records) and the title and author;
// everything else of the RTF is dropped. The OML starts with the header comment.
class CLxRTFImporter : public CLxImporter, private RTFParser {
public:
    // Title and author are cut to this many bytes.
    static constexpr uint32_t kMaxInfoLength = 80;

    CLxRTFImporter();
    ~CLxRTFImporter() override;

    // Reads the file and imports it. A file that cannot be read gives the file layer's status.
    RTFStatus ImportFile(const CLxFile& file, CMemBuffer& output, CLxArray& images);
    // Replaces `output` with the OML and appends one image record ("name", "data") per picture
    // to `images`. On a reader error its status is returned and `output` holds the body as far
    // as it was read, without the header comment.
    RTFStatus ImportBuffer(const CMemBuffer& input, CMemBuffer& output, CLxArray& images);

    // The importer interface: null on failure, with the status in LastStatus(); the pictures of
    // the last conversion are in Images().
    std::unique_ptr<CMemBuffer> convert(const CMemBuffer& input) override;
    RTFStatus LastStatus() const { return m_lastStatus; }
    const CLxArray& Images() const { return *m_lastImages; }

    using RTFParser::StopPosition;

private:
    // The part of the reader's properties that OML can express.
    struct Style {
        bool bold = false;
        bool italic = false;
        bool underline = false;
        bool overstrike = false;
        bool subscript = false;
        bool superscript = false;
        bool smallFont = false;
        bool largeFont = false;
        uint8_t justification = 0;  // 0 left, 1 centred, 2 right
        uint8_t indentKind = 0;     // 0 none, 1 whole paragraph, 2 hanging, 3 first line only

        static Style From(const RTFCharProperties& character, const RTFParaProperties& paragraph);
    };

    RTFStatus PropertiesChanged(const RTFCharProperties& character,
                                const RTFParaProperties& paragraph) override;
    RTFStatus Text(const uint8_t* bytes, uint32_t count) override;
    RTFStatus Picture(RTFPictureType type, const uint8_t* data, uint32_t length) override;
    RTFStatus InfoString(uint32_t number, const uint8_t* text, uint32_t length) override;

    void WriteTransition(const Style& from, const Style& to);
    std::string HeaderValue(const std::string& value) const;

    std::string m_body;
    CLxArray* m_images = nullptr;
    Style m_style;
    uint8_t m_nextIndentKind = 0;
    uint8_t m_paragraphIndentKind = 0;  // the kind of the paragraph being written
    bool m_atParagraphStart = true;
    bool m_indentOpen = false;
    uint32_t m_pictureCount = 0;
    std::string m_title;
    std::string m_author;

    RTFStatus m_lastStatus = kRTFOk;
    std::unique_ptr<CLxArray> m_lastImages;
};
