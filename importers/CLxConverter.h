/** @file CLxConverter.h
 ** The converter front end: any file the editor opens, as OML body, images and note blocks. **/
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "CLxArray.h"
#include "CMemBuffer.h"
#include "IFileImp.h"
#include "LxImportStatus.h"
#include "LxNamedRecord.h"

class CLxFile;

// Picks an importer by the file's extension, runs it, and converts every image record to a PNG
// the book compiler accepts. Image and block records are `CLxRecord`s with "name" and "data".
// Problems with single images or files are logged as warnings through `CLxGlobalVars`.
class CLxConverter {
public:
    enum class InputType { Other = 0, Oml = 1, Html = 2, Package = 3, Rtf = 4, Book = 5 };

    // Collects the PNG files of an OML document's image folder as image records.
    class ImageGetter {
    public:
        explicit ImageGetter(std::string folder) : m_folder(std::move(folder)) {}
        // The folder of an OML file: its path without a ".oml" or ".txt" ending, plus "_img".
        static std::string FolderOf(const std::string& omlPath);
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

    static InputType TypeOf(std::string_view path);

    // Converts the file; the results replace those of an earlier conversion. 0,
    // kLxNotConverted (a book file or an unknown ending), kLxSomeImagesNotConverted (converted,
    // but an image was not; its record is left as it was), or an importer's or the file layer's
    // status.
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

    // Cuts OML text into its body (the length returned) and the blocks of its notes area.
    // A block without its end tag is dropped, as is everything after it of that kind.
    static size_t SplitNotes(std::string_view text, CLxArray& footnotes, CLxArray& sidebars);

    // Decodes each record's "data" and encodes it again as a greyscale or palette PNG, its
    // name ending in ".png". 0, or kLxSomeImagesNotConverted when a record could not be
    // converted (left as it was).
    // A new name already taken by another record gets "-2", "-3", ... before ".png", so that
    // "a.gif" and "a.png" stay two images. `converted`, if given, gets one flag per record.
    static LxStatus ConvertImages(CLxArray& images, Renames* renames = nullptr,
                                  std::vector<bool>* converted = nullptr);

    // The name an image gets once converted: ".png" in place of everything from its last dot.
    static std::string PngName(const std::string& name);

private:
    void Reset();
    LxStatus ConvertOml(const CLxFile& file);

    CMemBuffer m_body;
    std::unique_ptr<CLxArray, void (*)(CLxArray*)> m_images;
    std::unique_ptr<CLxArray, void (*)(CLxArray*)> m_footnotes;
    std::unique_ptr<CLxArray, void (*)(CLxArray*)> m_sidebars;
    Renames m_renamed;
    std::vector<bool> m_converted;
};
