/** @file CLxHTMLImporter.h
 ** The HTML importer: one HTML file, or the HTML files of a package, as one OML body. **/
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "CLxHtmlNotes.h"
#include "CLxImporter.h"
#include "CLxStyleSheet.h"
#include "IFileImp.h"
#include "LxImportStatus.h"

class CLxArray;
class CLxFile;
struct _xmlNode;

// Why a referenced file was not read.
enum class LxSkipReason { Missing, Unreadable, Outside, NoSource };

// A file a document referred to and the import left out.
struct LxSkippedFile {
    std::string document;   // the name of the file that refers to it
    std::string reference;  // as written there (empty for a picture with no source)
    LxSkipReason reason;
    bool picture;  // an image, not a page or a style sheet
};

// Lets libxml2's HTML parser build a tree of each file, walks it writing OML from the element
// tables and a stack of style flags (with lists, links, anchors, images, alignment and a little
// CSS), puts the header line in front and tidies the whole with the HTML clean-up pipeline.
// Notes marked as EPUB packages and pandoc mark them become footnote records with `\Fn`
// references (CLxHtmlNotes.h) when the caller gives a list for them.
class CLxHTMLImporter : public CLxImporter {
public:
    // Beyond the file layer's, the statuses are kLxHtmlNoMemory, kLxNotAPackage and
    // kLxHtmlCutShort: the HTML parser stopped before the end of a file (elements nested more
    // than kMaxDepth deep, memory running out); nothing is written, since the text after that
    // point would be missing. CutShortFile() names the file.
    static constexpr uint32_t kMaxDepth = 256;

    // Initial capacity of the OML being written.
    static constexpr uint32_t kOutputCapacity = 32768;

    CLxHTMLImporter();
    ~CLxHTMLImporter() override;

    // Imports one HTML file. Images are read relative to it, never from outside its folder.
    // A file that cannot be read gives the file layer's status.
    LxFileStatus ImportFile(const CLxFile& file, CMemBuffer& output, CLxArray& images,
                            CLxArray* footnotes = nullptr);
    // Imports the files of a package's reading order, with its metadata in the header line.
    // Files and images are read only from the package's folder and below; one that cannot be
    // read is left out (see Skipped()) and the import goes on.
    LxFileStatus ImportPackage(const CLxFile& package, CMemBuffer& output, CLxArray& images,
                               CLxArray* footnotes = nullptr);
    // Imports HTML bytes as the file `path` (its name is the file's anchor, its folder the place
    // images are read from; empty: no anchor and no images).
    LxFileStatus ImportBuffer(const CMemBuffer& input, const std::string& path, CMemBuffer& output,
                              CLxArray& images, CLxArray* footnotes = nullptr);

    // The importer interface over HTML bytes without a file: null when memory runs out; the
    // images of the last conversion are in Images() (none, as there is no folder).
    std::unique_ptr<CMemBuffer> convert(const CMemBuffer& input) override;
    const CLxArray& Images() const { return *m_lastImages; }

    // Package files and images of the last import that were not read (as referenced).
    const std::vector<LxSkippedFile>& Skipped() const { return m_skipped; }
    // Links of the last import whose target the document does not define (into a file that was
    // not imported), written as plain text.
    size_t UnlinkedCount() const { return m_unlinked; }
    // The file the parser could not read to its end, or empty; the line it stopped at (0 when
    // not known), and whether it stopped at its nesting limit.
    const std::string& CutShortFile() const { return m_cutShortFile; }
    int CutShortLine() const { return m_cutShortLine; }
    bool CutShortTooDeep() const { return m_cutShortTooDeep; }

    // The walk alone, for one file, before the header line and the clean-up: `root` is the
    // folder images must lie in. The raw OML is appended to RawOml().
    void ConvertHtml(const uint8_t* bytes, uint32_t length, const std::string& path,
                     const std::string& root, CLxArray& images);
    const std::string& RawOml() const { return m_out; }
    void ResetRaw();

    // The header line from the five metadata values (UTF-8).
    static std::string HeaderLine(const std::string& title, const std::string& author,
                                  const std::string& publisher, const std::string& rights,
                                  const std::string& isbn);

private:
    // How text is written: body text, the inside of a comment, or a tag's argument.
    enum class TextMode { Body, Comment, Argument };

    struct Frame {
        uint32_t flags = 0;
        int32_t tag = -1;  // LxHtmlTag
        bool linkOpened = false;
        bool note = false;          // the element holds a footnote, written apart
        bool notesSection = false;  // the element holds footnotes
    };
    struct ListLevel {
        bool ordered = false;
        int32_t counter = 1;
    };

    void Walk(_xmlNode* first);
    // Records the first file the parser could not read to its end.
    void NoteCutShort(const std::string& path, int line, bool tooDeep);
    // False when the element's children are not to be walked.
    bool StartElement(_xmlNode* node);
    void EndElement(_xmlNode* node);
    void ApplyAttributes(_xmlNode* node, int32_t tag, uint32_t& flags, bool& pageBreak);
    void WriteListMarker();
    // A footnote's element: its content is written apart until EndNote().
    void BeginNote(_xmlNode* node, int32_t tag);
    void EndNote();
    void WriteNoteReference(_xmlNode* node);
    void WriteLink(const std::string& href);
    void WriteImage(const std::string& src);
    void ReadLinkedStyleSheet(const std::string& href);
    void WriteStyleDifferences(uint32_t from, uint32_t to);
    void WriteAlignmentDifferences(uint32_t from, uint32_t to);
    void WriteText(const char* utf8, TextMode mode);
    void WriteArgumentTag(const char* tag, const std::string& value);
    LxFileStatus Finish(const std::string& header, CMemBuffer& output);
    // The compiler's limits on links, met in the finished OML.
    bool MendLinks(CMemBuffer& output);

    std::string m_out;
    std::vector<Frame> m_stack;
    std::vector<ListLevel> m_lists;
    CLxStyleSheet m_styleSheet;
    std::string m_fileName;  // the anchor written at the body's start
    std::string m_folder;    // where the file's references are resolved
    std::string m_root;      // the folder nothing may be read from outside of
    CLxArray* m_images = nullptr;
    std::map<std::string, std::string> m_imageNames;  // record name to the file read
    uint32_t m_preDepth = 0;
    uint32_t m_titleDepth = 0;
    uint32_t m_headingDepth = 0;
    bool m_linkOpen = false;
    bool m_packageMode = false;  // titles of the files' heads are not written
    std::string m_cutShortFile;
    std::set<std::string> m_sheetLinks;  // style sheet references met in the current file
    std::set<std::string> m_sheetsRead;  // and the files they were read from
    // Image references met in the current file, with their record names ("" when not read).
    std::map<std::string, std::string> m_imageRefs;
    int m_cutShortLine = 0;
    bool m_cutShortTooDeep = false;
    std::vector<LxSkippedFile> m_skipped;
    size_t m_unlinked = 0;
    CLxHtmlNotes m_notes;
    CLxArray* m_footnotes = nullptr;
    bool m_inNote = false;
    bool m_linkOpenBeforeNote = false;
    std::string m_outBeforeNote;  // the text around the note being written
    uint32_t m_notesSectionDepth = 0;
    std::unique_ptr<CLxArray> m_lastImages;
};
