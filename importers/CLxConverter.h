/** @file CLxConverter.h
 ** The converter front end: any file the editor opens, as OML body, images and note blocks. **/
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "CLxArray.h"
#include "CLxRef.h"
#include "CMemBuffer.h"
#include "IFileImp.h"
#include "LxImportStatus.h"
#include "LxImporterRegistry.h"
#include "LxNamedRecord.h"

class CLxFile;
class CLxImage;

// Picks an importer from the registry (LxImporterRegistry.h) by the file's extension, or by its
// first bytes when no importer claims the extension, runs it, and converts every image record
// to a PNG the book compiler accepts. Image and block records are `CLxRecord`s with "name" and
// "data". Problems with single images or files are logged as warnings through `CLxGlobalVars`.
class CLxConverter {
public:
    // Collects the PNG files of an OML document's image folder (OmlImageFolderOf) as image
    // records.
    class ImageGetter {
    public:
        explicit ImageGetter(std::string folder) : m_folder(std::move(folder)) {}
        // Appends one record per file ending in ".png" (in any case); subfolders are skipped.
        // 0 when the folder is missing or every file was read; otherwise the first failure's
        // status, after the files that could be read were appended.
        LxStatus Collect(CLxArray& images) const;

    private:
        std::string m_folder;
    };

    // Old and new names of the images that were converted.
    using Renames = std::vector<std::pair<std::string, std::string>>;

    CLxConverter();
    ~CLxConverter();
    CLxConverter(const CLxConverter&) = delete;
    CLxConverter& operator=(const CLxConverter&) = delete;

    // Converts the file; the results replace those of an earlier conversion. 0,
    // kLxNotConverted (a book file or a file no importer claims), kLxSomeImagesNotConverted
    // (converted, but an image was not; its record is left as it was), or an importer's or the
    // file layer's status.
    LxStatus Convert(const CLxFile& file);

    // The OML body (without a terminating NUL), and the records.
    const CMemBuffer& Body() const { return m_body; }
    CLxArray& Images() { return *m_images; }
    CLxArray& Footnotes() { return *m_footnotes; }
    CLxArray& Sidebars() { return *m_sidebars; }
    // Of the last conversion: the images renamed, and whether each record was converted.
    const Renames& Renamed() const { return m_renamed; }
    bool ImageConverted(uint32_t index) const {
        return index < m_converted.size() && m_converted[index];
    }

    // The OML importer: the file's text, the images of its image folder, and its notes area cut
    // into blocks. 0, 111 when the image folder could not be read completely, or the file
    // layer's status.
    static LxFileStatus ImportOml(const CLxFile& file, LxImportTarget& target);

    // Cuts OML text into its body (the length returned) and the blocks of its notes area.
    // A block without its end tag is dropped, as is everything after it of that kind.
    static size_t SplitNotes(std::string_view text, CLxArray& footnotes, CLxArray& sidebars);

    // Decodes each record's "data" and encodes it again as a greyscale or palette PNG, its
    // name ending in ".png". 0, or kLxSomeImagesNotConverted when a record could not be
    // converted (left as it was). A picture whose PNG would not fit in one image record is
    // scaled down, keeping its proportions, until it does, with a warning that names it.
    // A new name already taken by another record gets "-2", "-3", ... before ".png", so that
    // "a.gif" and "a.png" stay two images. A name longer than kMaxImageName is cut to fit,
    // still unique and ending ".png". `converted`, if given, gets one flag per record.
    // `document`, if given, names the file the pictures come from in the warning about a
    // picture whose bytes are of no format that can be decoded. The pictures are converted on
    // up to `threads` threads (0: LxDefaultThreads()); the records, names and warnings are the
    // same whatever the number.
    static LxStatus ConvertImages(CLxArray& images, Renames* renames = nullptr,
                                  std::vector<bool>* converted = nullptr,
                                  const std::string& document = std::string(),
                                  unsigned threads = 0);

    // The most PNG bytes one image record of a book holds; a larger picture is scaled down.
    static constexpr size_t kMaxImageData = 65443;

    // A decoded picture as a book holds it: true colour reduced to a palette, encoded as an
    // 8-bit PNG and, when that is larger than kMaxImageData, scaled down until it fits. The
    // converter makes every image this way, and so does the editor with pasted pictures.
    struct BookPicture {
        uint32_t width = 0;  // before scaling
        uint32_t height = 0;
        bool scaled = false;
        uint32_t scaledWidth = 0;
        uint32_t scaledHeight = 0;
        std::vector<uint8_t> png;
    };
    // False when the picture is empty or cannot be encoded or made to fit; `image` is changed.
    static bool MakeBookPicture(CLxImage& image, BookPicture& picture);

    // The longest image name a book holds.
    static constexpr size_t kMaxImageName = 31;

    // The name an image gets once converted: ".png" in place of everything from its last dot.
    static std::string PngName(const std::string& name);

    // How many threads convert the pictures of a conversion (0, the default: one per
    // processor, at most 8; 1: all on the calling thread).
    void SetThreads(unsigned threads) { m_threads = threads; }

private:
    void Reset();

    CMemBuffer m_body;
    CLxRef<CLxArray> m_images;
    CLxRef<CLxArray> m_footnotes;
    CLxRef<CLxArray> m_sidebars;
    Renames m_renamed;
    std::vector<bool> m_converted;
    unsigned m_threads = 0;
};

// `oml` with the names of its `\m="..."` tags changed as `renames` says (old name, new name).
std::string LxRenameImageTags(std::string_view oml, const CLxConverter::Renames& renames);

