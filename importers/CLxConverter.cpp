/** @file CLxConverter.cpp
 ** Type dispatch, the OML notes split, the image folder and the conversion of image records. **/
#include "CLxConverter.h"

#include <algorithm>
#include <set>
#include <vector>

#include "CLxData.h"
#include "CLxFile.h"
#include "CLxGlobalVars.h"
#include "CLxHTMLImporter.h"
#include "CLxImage.h"
#include "CLxImporter.h"
#include "CLxRTFImporter.h"
#include "CLxRecord.h"
#include "CLxString.h"
#include "LxAscii.h"
#include "LxCharTable.h"
#include "LxSafePath.h"

namespace {

void ReleaseArray(CLxArray* array) {
    if (array) array->Release();
}

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// Parses the blocks of one kind ("sidebar" or "footnote") out of the notes area.
void ParseBlocks(std::string_view notes, std::string_view kind, CLxArray& list) {
    const std::string open = "<" + std::string(kind) + " id=\"";
    const std::string close = "</" + std::string(kind) + ">";
    size_t at = 0;
    for (;;) {
        const size_t start = notes.find(open, at);
        if (start == std::string_view::npos) return;
        const size_t idStart = start + open.size();
        const size_t quote = notes.find('"', idStart);
        if (quote == std::string_view::npos) return;
        // The quote and the character after it (the ">"), then the line ends.
        size_t bodyStart = std::min(quote + 2, notes.size());
        while (bodyStart < notes.size() && IsLineEnd(notes[bodyStart])) ++bodyStart;
        const size_t end = notes.find(close, bodyStart);
        if (end == std::string_view::npos) return;
        size_t bodyEnd = end;
        while (bodyEnd > bodyStart && IsLineEnd(notes[bodyEnd - 1])) --bodyEnd;
        const std::string_view id = notes.substr(idStart, quote - idStart);
        const std::string_view body = notes.substr(bodyStart, bodyEnd - bodyStart);
        LxAppendNamedRecord(list, id, reinterpret_cast<const uint8_t*>(body.data()), body.size());
        at = end + close.size();
    }
}

}  // namespace

CLxConverter::CLxConverter()
    : m_images(new CLxArray(), ReleaseArray),
      m_footnotes(new CLxArray(), ReleaseArray),
      m_sidebars(new CLxArray(), ReleaseArray) {}

CLxConverter::~CLxConverter() = default;

CLxConverter::InputType CLxConverter::TypeOf(std::string_view path) {
    if (LxAsciiEndsWithNoCase(path, ".oml") || LxAsciiEndsWithNoCase(path, ".txt")) {
        return InputType::Oml;
    }
    if (LxAsciiEndsWithNoCase(path, ".htm") || LxAsciiEndsWithNoCase(path, ".html")) {
        return InputType::Html;
    }
    if (LxAsciiEndsWithNoCase(path, ".opf")) return InputType::Package;
    if (LxAsciiEndsWithNoCase(path, ".rtf")) return InputType::Rtf;
    if (LxAsciiEndsWithNoCase(path, ".hdb")) return InputType::Book;
    return InputType::Other;
}

void CLxConverter::Reset() {
    m_body.Clear();
    m_images->RemoveAll();
    m_footnotes->RemoveAll();
    m_sidebars->RemoveAll();
    m_renamed.clear();
    m_converted.clear();
}

LxStatus CLxConverter::Convert(const CLxFile& file) {
    Reset();
    LxStatus status = 0;
    switch (TypeOf(file.Path())) {
        case InputType::Other:
        case InputType::Book:
            return kLxNotConverted;
        case InputType::Oml:
            status = ConvertOml(file);
            break;
        case InputType::Html:
        case InputType::Package: {
            CLxHTMLImporter importer;
            status = TypeOf(file.Path()) == InputType::Html
                         ? importer.ImportFile(file, m_body, *m_images)
                         : importer.ImportPackage(file, m_body, *m_images);
            for (const std::string& skipped : importer.Skipped()) {
                CLxGlobalVars::Get().Warning(
                    "\"%s\" was not read: it is missing, unreadable or "
                    "outside the document's folder.",
                    skipped.c_str());
            }
            if (!importer.CutShortFile().empty()) {
                const std::string name = LxBaseName(importer.CutShortFile());
                if (importer.CutShortTooDeep()) {
                    CLxGlobalVars::Get().Error(
                        "\"%s\" nests elements more than 256 deep at line %d and cannot be "
                        "read past that point.",
                        name.c_str(), importer.CutShortLine());
                } else {
                    CLxGlobalVars::Get().Error("\"%s\" could not be read past line %d.",
                                               name.c_str(), importer.CutShortLine());
                }
            }
            break;
        }
        case InputType::Rtf: {
            CLxRTFImporter importer;
            status = importer.ImportFile(file, m_body, *m_images);
            break;
        }
    }
    if (status != 0 && status != kLxSomeImagesNotConverted) return status;
    const LxStatus images = ConvertImages(*m_images, &m_renamed, &m_converted);
    return status != 0 ? status : images;
}

LxStatus CLxConverter::ConvertOml(const CLxFile& file) {
    std::vector<uint8_t> bytes;
    LxStatus status = LxReadWholeFile(file.Path(), bytes, CLxImporter::kMaxImportSize);
    if (status != 0) return status;

    const std::string folder = ImageGetter::FolderOf(file.Path());
    LxStatus images = ImageGetter(folder).Collect(*m_images);
    if (images != 0) {
        CLxGlobalVars::Get().Warning("The image folder \"%s\" could not be read completely.",
                                     folder.c_str());
    }

    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const size_t bodyLength = SplitNotes(text, *m_footnotes, *m_sidebars);
    if (!m_body.Append(bytes.data(), static_cast<uint32_t>(bodyLength))) return kLxFileNoMemory;
    return images != 0 ? kLxSomeImagesNotConverted : 0;
}

size_t CLxConverter::SplitNotes(std::string_view text, CLxArray& footnotes, CLxArray& sidebars) {
    const size_t sidebar = text.find("<sidebar id=\"");
    const size_t footnote = text.find("<footnote id=\"");
    const size_t notes = std::min(sidebar, footnote);
    if (notes == std::string_view::npos) return text.size();
    size_t bodyEnd = notes;
    while (bodyEnd > 0 && IsLineEnd(text[bodyEnd - 1])) --bodyEnd;
    const std::string_view area = text.substr(notes);
    ParseBlocks(area, "sidebar", sidebars);
    ParseBlocks(area, "footnote", footnotes);
    return bodyEnd;
}

std::string CLxConverter::PngName(const std::string& name) {
    const size_t dot = name.rfind('.');
    return (dot == std::string::npos ? name : name.substr(0, dot)) + ".png";
}

LxStatus CLxConverter::ConvertImages(CLxArray& images, Renames* renames,
                                     std::vector<bool>* converted) {
    LxStatus result = 0;
    std::set<std::string> taken;
    for (uint32_t i = 0; i < images.Count(); ++i) {
        std::string name;
        if (LxRecordName(images.At(i), name)) taken.insert(name);
    }
    if (converted) converted->assign(images.Count(), false);
    for (uint32_t i = 0; i < images.Count(); ++i) {
        auto* record = dynamic_cast<CLxRecord*>(images.At(i));
        auto* nameValue =
            record ? dynamic_cast<CLxString*>(record->Get(CLxString(u"name"))) : nullptr;
        auto* dataValue =
            record ? dynamic_cast<CLxData*>(record->Get(CLxString(u"data"))) : nullptr;
        std::string name;
        CLxImage image;
        std::vector<uint8_t> png;
        const bool encoded =
            nameValue != nullptr && dataValue != nullptr && LxRecordName(record, name) &&
            image.Decode(dataValue->Data(), dataValue->Length()) && image.ReduceToPalette() &&
            image.EncodePng(png) && png.size() <= UINT32_MAX;
        std::string newName = PngName(name);
        if (encoded && newName != name) {
            const std::string stem = newName.substr(0, newName.size() - 4);
            for (uint32_t n = 2; taken.count(newName) != 0; ++n) {
                newName = stem + "-" + std::to_string(n) + ".png";
            }
        }
        CLxData newData;
        if (encoded && newData.SetBytes(png.data(), static_cast<uint32_t>(png.size())) &&
            nameValue->AssignNarrow(newName.data(), static_cast<uint32_t>(newName.size()), 1)) {
            *dataValue = newData;
            taken.insert(newName);
            if (renames && newName != name) renames->emplace_back(name, newName);
            if (converted) (*converted)[i] = true;
            continue;
        }
        if (!name.empty()) {
            CLxGlobalVars::Get().Warning("The image \"%s\" could not be converted to PNG.",
                                         name.c_str());
        } else {
            CLxGlobalVars::Get().Warning("An image could not be converted to PNG.");
        }
        result = kLxSomeImagesNotConverted;
    }
    return result;
}

std::string CLxConverter::ImageGetter::FolderOf(const std::string& omlPath) {
    std::string base = omlPath;
    if (LxAsciiEndsWithNoCase(base, ".oml") || LxAsciiEndsWithNoCase(base, ".txt")) {
        base.resize(base.size() - 4);
    }
    return base + "_img";
}

LxStatus CLxConverter::ImageGetter::Collect(CLxArray& images) const {
    CLxFile folder(m_folder);
    if (!folder.IsDirectory()) return 0;
    std::unique_ptr<IFileIterator> entries;
    LxStatus status = folder.List(entries);
    if (status != 0) return status;
    std::vector<std::string> names;
    std::string name;
    bool isDirectory = false;
    while (entries->Next(name, isDirectory)) {
        if (!isDirectory && LxAsciiEndsWithNoCase(name, ".png")) names.push_back(name);
    }
    // Directory order differs between file systems; sorted names make the result repeatable.
    std::sort(names.begin(), names.end());
    LxStatus first = 0;
    for (const std::string& file : names) {
        std::vector<uint8_t> bytes;
        LxStatus read =
            LxReadWholeFile(LxJoinPath(m_folder, file), bytes, CLxImporter::kMaxImportSize);
        if (read == 0 && !LxAppendNamedRecord(images, file, bytes.data(), bytes.size())) {
            read = kLxFileNoMemory;
        }
        if (read != 0) {
            CLxGlobalVars::Get().Warning("The image \"%s\" could not be read.",
                                         LxJoinPath(m_folder, file).c_str());
            if (first == 0) first = read;
        }
    }
    return first;
}
