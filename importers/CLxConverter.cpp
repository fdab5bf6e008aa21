/** @file CLxConverter.cpp
 ** Type dispatch, the OML notes split, the image folder and the conversion of image records. **/
#include "CLxConverter.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "CLxData.h"
#include "CLxFile.h"
#include "CLxGlobalVars.h"
#include "CLxImage.h"
#include "CLxImporter.h"
#include "CLxRecord.h"
#include "CLxString.h"
#include "LxAscii.h"
#include "LxCharTable.h"
#include "LxSafePath.h"
#include "LxWorkShare.h"
#include "OmlEncoding.h"
#include "OmlEscape.h"
#include "OmlImageFolder.h"
#include "OmlStructure.h"

// The three arrays are created here and only emptied by Reset, so they exist for every conversion.
CLxConverter::CLxConverter()
    : m_images(LxMakeRef<CLxArray>()),
      m_footnotes(LxMakeRef<CLxArray>()),
      m_sidebars(LxMakeRef<CLxArray>()) {}

CLxConverter::~CLxConverter() = default;

// Convert calls this first, so nothing from an earlier file carries into the next: the body, the
// records, the renames and the conversion flags are all emptied.
void CLxConverter::Reset() {
    m_body.Clear();
    m_images->RemoveAll();
    m_footnotes->RemoveAll();
    m_sidebars->RemoveAll();
    m_renamed.clear();
    m_converted.clear();
}

std::string LxRenameImageTags(std::string_view oml, const CLxConverter::Renames& renames) {
    // Without renames or any image tag, the text is returned as a copy with no scanning.
    if (renames.empty() || oml.find("\\m=\"") == std::string_view::npos) return std::string(oml);
    // The map holds views into renames, which must outlive it. When old names repeat, the first
    // pair wins.
    const std::map<std::string_view, std::string_view> names(renames.begin(), renames.end());
    std::string out;
    out.reserve(oml.size());
    size_t i = 0;
    while (i < oml.size()) {
        // Plain characters, and a backslash that is the last character, are copied one at a time.
        if (oml[i] != '\\' || i + 1 >= oml.size()) {
            out += oml[i++];
            continue;
        }
        // An escaped backslash is two characters of text, never the start of a tag.
        if (oml[i + 1] != 'm' || oml.compare(i + 2, 2, "=\"") != 0) {
            out.append(oml, i, 2);
            i += 2;
            continue;
        }
        // start is just after the four characters that open the tag; the name runs to the next
        // quote.
        const size_t start = i + 4;
        const size_t quote = oml.find('"', start);
        // An unclosed tag is copied unchanged, together with everything after it.
        if (quote == std::string_view::npos) {
            out.append(oml, i, std::string_view::npos);
            break;
        }
        const std::string_view name = oml.substr(start, quote - start);
        const auto found = names.find(name);
        // Every complete tag is rebuilt by OmlAppendArgumentTag, with its new name when renamed
        // and its own name otherwise. With a rename from a.jpg to a.png, a tag naming a.jpg comes
        // out naming a.png.
        OmlAppendArgumentTag(out, OmlTag::Image, found != names.end() ? found->second : name);
        i = quote + 1;
    }
    return out;
}

LxStatus CLxConverter::Convert(const CLxFile& file) {
    Reset();
    const LxImporterEntry* importer = LxImporterForFile(file);
    if (importer == nullptr || importer->import == nullptr) return kLxNotConverted;
    LxImportTarget target{m_body, *m_images, *m_footnotes, *m_sidebars};
    const LxFileStatus status = importer->import(file, target);
    // Only a full success or a partial image failure goes on to image conversion; any other
    // importer status is returned here.
    if (status != 0 && status != kLxSomeImagesNotConverted) return status;
    // Images are converted even when some failed to import, and the file's base name labels the
    // warnings.
    const LxFileStatus images =
        ConvertImages(*m_images, &m_renamed, &m_converted, LxBaseName(file.Path()), m_threads);
    // A note's pictures are renamed like the body's.
    if (!m_renamed.empty()) {
        for (CLxArray* blocks : {m_footnotes.Get(), m_sidebars.Get()}) {
            for (uint32_t i = 0; i < blocks->Count(); ++i) {
                // The note text is changed in place inside its record, so the const from
                // LxRecordData is removed.
                auto* data = const_cast<CLxData*>(LxRecordData(blocks->At(i)));
                if (data == nullptr) continue;
                const std::string_view text(reinterpret_cast<const char*>(data->Data()),
                                            data->Length());
                // Notes without any image tag are skipped, which saves a copy.
                if (text.find("\\m=\"") == std::string_view::npos) continue;
                const std::string renamed = LxRenameImageTags(text, m_renamed);
                if (!data->SetBytes(reinterpret_cast<const uint8_t*>(renamed.data()),
                                    static_cast<uint32_t>(renamed.size()))) {
                    // A memory failure stops at once, and notes not yet reached keep their old
                    // image names.
                    return kLxFileNoMemory;
                }
            }
        }
    }
    // The importer's partial failure is returned first; otherwise the image conversion's status is
    // returned.
    return status != 0 ? status : images;
}

namespace {
// Says which encoding an OML file was read in when it was not the device set, and what that
// reading could not keep.
void ReportOmlEncoding(const std::string& path, const OmlReadReport& read) {
    // Text read in the device set needs no message.
    if (read.encoding == OmlEncoding::DeviceSet) return;
    CLxGlobalVars& log = CLxGlobalVars::Get();
    log.Message("Reading the file %s as %s.", path.c_str(), OmlEncodingName(read.encoding));
    if (read.beyondBmp > 0) {
        log.Warning("Characters above U+FFFF have no \\U form; %u of them were read as \\UFFFD.",
                    read.beyondBmp);
    }
    if (read.droppedOddByte) {
        log.Warning("The file ends in half a UTF-16 character, which was dropped.");
    }
}
}  // namespace

LxFileStatus CLxConverter::ImportOml(const CLxFile& file, LxImportTarget& target) {
    std::vector<uint8_t> bytes;
    // This read refuses files larger than kMaxImportSize, and its status is returned unchanged.
    LxStatus status = LxReadWholeFile(file.Path(), bytes, CLxImporter::kMaxImportSize);
    if (status != 0) return status;
    OmlReadReport read;
    // After this call the bytes are used as device-set text; read records how they were decoded.
    OmlToDeviceSet(bytes, &read);
    ReportOmlEncoding(file.Path(), read);

    const std::string folder = OmlImageFolderOf(file.Path());
    LxFileStatus images = ImageGetter(folder).Collect(target.images);
    // A folder that cannot be read completely only causes a warning. The text is still imported,
    // and the result becomes kLxSomeImagesNotConverted.
    if (images != 0) {
        CLxGlobalVars::Get().Warning("The image folder \"%s\" could not be read completely.",
                                     folder.c_str());
    }

    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // The notes go into their own records; only the text before the notes area becomes the body.
    const size_t bodyLength = SplitNotes(text, target.footnotes, target.sidebars);
    if (!target.body.Append(bytes.data(), static_cast<uint32_t>(bodyLength))) return kLxFileNoMemory;
    return images != 0 ? kLxSomeImagesNotConverted : 0;
}

size_t CLxConverter::SplitNotes(std::string_view text, CLxArray& footnotes, CLxArray& sidebars) {
    // The notes area of the file as written: `\a` codes stay text here.
    const OmlNotesArea notes = OmlFindNotesArea(text);
    // With no notes area, the whole text is the body.
    if (!notes.present) return text.size();
    const std::string_view area = text.substr(notes.start);
    // Sidebars and footnotes are both read from the same area, and each block becomes a record
    // named by its id.
    for (const OmlBlock& block : OmlReadBlocks(area, OmlBlockKind::Sidebar)) {
        LxAppendNamedRecord(sidebars, block.id, reinterpret_cast<const uint8_t*>(block.body.data()),
                            block.body.size());
    }
    for (const OmlBlock& block : OmlReadBlocks(area, OmlBlockKind::Footnote)) {
        LxAppendNamedRecord(footnotes, block.id,
                            reinterpret_cast<const uint8_t*>(block.body.data()), block.body.size());
    }
    // The body ends at bodyEnd, not at the area's start.
    return notes.bodyEnd;
}

namespace {

// `wanted` (ending ".png"), or its stem with "-2", "-3", ... when that name is taken, the stem
// cut (at a character's start) so that the whole has at most kMaxImageName bytes.
std::string UniqueImageName(const std::string& wanted, const std::set<std::string>& taken) {
    // The caller gives a name ending in .png, so dropping the last four bytes leaves the stem.
    const std::string stem = wanted.substr(0, wanted.size() - 4);
    const auto make = [&stem](const std::string& suffix) {
        // The stem is cut to leave room for the suffix and .png. If the cut falls on a UTF-8
        // continuation byte (10xxxxxx), it moves back to the first byte of that character.
        size_t keep = std::min(stem.size(), CLxConverter::kMaxImageName - 4 - suffix.size());
        while (keep > 0 && keep < stem.size() &&
               (static_cast<uint8_t>(stem[keep]) & 0xC0) == 0x80) {
            --keep;
        }
        return stem.substr(0, keep) + suffix + ".png";
    };
    std::string name = make("");
    // With pic.png and pic-2.png taken, the loop tries both and returns pic-3.png.
    for (uint32_t n = 2; taken.count(name) != 0; ++n) name = make("-" + std::to_string(n));
    return name;
}

// Scales `image` (grey or palette) down, nearest pixel, keeping its proportions, until its PNG
// fits in one image record; `png` holds the PNG that fits. False when it cannot be made to fit.
bool ScaleToFit(CLxImage& image, std::vector<uint8_t>& png) {
    // Each round re-encodes, so the loop ends when the PNG fits or fails once the image is 1×1.
    while (png.size() > CLxConverter::kMaxImageData) {
        const uint32_t width = image.Width();
        const uint32_t height = image.Height();
        if (width <= 1 && height <= 1) return false;
        // The pixel count falls with the square of the side factor, so the factor is the square
        // root of the size ratio. The 0.95 gives a margin and caps the factor, so every round
        // shrinks: a PNG four times too large gives 0.475, turning 1000×800 into 475×380.
        const double factor =
            std::min(0.95, 0.95 * std::sqrt(static_cast<double>(CLxConverter::kMaxImageData) /
                                            static_cast<double>(png.size())));
        const auto scaled = [factor](uint32_t side) {
            // Each side stays at least 1, so a 1×2 image still shrinks to 1×1.
            return std::max<uint32_t>(1, static_cast<uint32_t>(side * factor));
        };
        const uint32_t newWidth = scaled(width);
        const uint32_t newHeight = scaled(height);
        std::vector<uint8_t> pixels(static_cast<size_t>(newWidth) * newHeight);
        for (uint32_t y = 0; y < newHeight; ++y) {
            // Each new pixel takes the source pixel at the proportional row and column, one byte
            // per pixel, with the products computed in 64 bits.
            const size_t from = static_cast<size_t>(uint64_t{y} * height / newHeight) * width;
            for (uint32_t x = 0; x < newWidth; ++x) {
                pixels[static_cast<size_t>(y) * newWidth + x] =
                    image.Pixels()[from + static_cast<size_t>(uint64_t{x} * width / newWidth)];
            }
        }
        // Nearest-pixel sampling makes no new colours, so the same palette serves the smaller
        // image.
        std::vector<LxPaletteColour> palette = image.Palette();
        png.clear();
        if (!image.Assign(image.Kind(), newWidth, newHeight, std::move(pixels),
                          std::move(palette)) ||
            !image.EncodePng(png)) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string CLxConverter::PngName(const std::string& name) {
    // The extension after the last dot becomes png. photo.jpeg gives photo.png, a.b.gif gives
    // a.b.png, readme gives readme.png, and .hidden gives .png.
    const size_t dot = name.rfind('.');
    return (dot == std::string::npos ? name : name.substr(0, dot)) + ".png";
}

namespace {

// One picture's conversion: its bytes in, a PNG that fits one record out. Done on any thread;
// touches nothing but its own fields, and logs nothing.
struct PictureJob {
    const uint8_t* data = nullptr;
    size_t length = 0;
    // Set when the record has a name and data; only then are data and length set and the picture
    // converted.
    bool named = false;
    bool decoded = false;
    // Set when png holds a picture that fits one record and whose size fits the 32-bit length that
    // SetBytes takes.
    bool encoded = false;
    bool scaled = false;
    uint32_t width = 0;  // before scaling
    uint32_t height = 0;
    uint32_t scaledWidth = 0;
    uint32_t scaledHeight = 0;
    std::vector<uint8_t> png;

    void Run() {
        // A record without a name and data leaves every flag false.
        if (!named) return;
        CLxImage image;
        decoded = image.Decode(data, length);
        CLxConverter::BookPicture picture;
        if (!decoded || !CLxConverter::MakeBookPicture(image, picture)) return;
        width = picture.width;
        height = picture.height;
        scaled = picture.scaled;
        scaledWidth = picture.scaledWidth;
        scaledHeight = picture.scaledHeight;
        png = std::move(picture.png);
        encoded = png.size() <= UINT32_MAX;
    }
};

}  // namespace

bool CLxConverter::MakeBookPicture(CLxImage& image, BookPicture& picture) {
    // The picture is reset first, so a failure leaves no data from an earlier call; width and
    // height are taken before any scaling.
    picture = BookPicture();
    if (!image.ReduceToPalette() || !image.EncodePng(picture.png)) return false;
    picture.width = image.Width();
    picture.height = image.Height();
    // Only an oversized PNG is scaled, and the final size is recorded for the warning.
    if (picture.png.size() > kMaxImageData) {
        if (!ScaleToFit(image, picture.png)) return false;
        picture.scaled = true;
        picture.scaledWidth = image.Width();
        picture.scaledHeight = image.Height();
    }
    return true;
}

LxStatus CLxConverter::ConvertImages(CLxArray& images, Renames* renames,
                                     std::vector<bool>* converted, const std::string& document,
                                     unsigned threads) {
    LxStatus result = 0;
    // Every existing name is taken from the start, so a new name never collides with another
    // record's name, converted or not.
    std::set<std::string> taken;
    for (uint32_t i = 0; i < images.Count(); ++i) {
        std::string name;
        if (LxRecordName(images.At(i), name)) taken.insert(name);
    }
    if (converted) converted->assign(images.Count(), false);

    // The records are read here, the pictures converted on several threads, and the results
    // taken in record order below, so that names and warnings do not depend on the threads.
    std::vector<PictureJob> jobs(images.Count());
    std::vector<std::string> names(images.Count());
    for (uint32_t i = 0; i < images.Count(); ++i) {
        auto* record = dynamic_cast<CLxRecord*>(images.At(i));
        auto* nameValue =
            record ? dynamic_cast<CLxString*>(record->Get(CLxString(u"name"))) : nullptr;
        auto* dataValue =
            record ? dynamic_cast<CLxData*>(record->Get(CLxString(u"data"))) : nullptr;
        // A record needs a name value, a data value and a readable name; the others are reported
        // as failures below.
        jobs[i].named =
            nameValue != nullptr && dataValue != nullptr && LxRecordName(record, names[i]);
        if (jobs[i].named) {
            // The jobs point into the records' data, which stays untouched until the results loop
            // below.
            jobs[i].data = dataValue->Data();
            jobs[i].length = dataValue->Length();
        }
    }
    LxWorkShare share;
    // Zero threads means the default. Each worker takes indices until none remain, so every job
    // runs once.
    share.Run(threads ? threads : LxDefaultThreads(), jobs.size(), [&jobs](LxWorkShare& work) {
        for (size_t i = 0; work.Take(i);) jobs[i].Run();
    });

    for (uint32_t i = 0; i < images.Count(); ++i) {
        PictureJob& job = jobs[i];
        const std::string& name = names[i];
        if (job.scaled) {
            CLxGlobalVars::Get().Warning(
                "The picture \"%s\" is too large for one image of a book; it was scaled down from "
                "%ux%u to %ux%u pixels.",
                name.c_str(), job.width, job.height, job.scaledWidth, job.scaledHeight);
        }
        std::string newName = PngName(name);
        // A name that already ends in .png and is short enough keeps its name; others go through
        // UniqueImageName. With a.jpg and a.png both present, a.jpg becomes a-2.png.
        if (job.encoded && (newName != name || newName.size() > kMaxImageName)) {
            newName = UniqueImageName(newName, taken);
        }
        auto* record = dynamic_cast<CLxRecord*>(images.At(i));
        auto* nameValue =
            record ? dynamic_cast<CLxString*>(record->Get(CLxString(u"name"))) : nullptr;
        auto* dataValue =
            record ? dynamic_cast<CLxData*>(record->Get(CLxString(u"data"))) : nullptr;
        CLxData newData;
        // The record counts as converted only when both its data and its name are set.
        if (job.encoded &&
            newData.SetBytes(job.png.data(), static_cast<uint32_t>(job.png.size())) &&
            nameValue->AssignNarrow(newName.data(), static_cast<uint32_t>(newName.size()), 1)) {
            *dataValue = newData;
            // Swapping with an empty vector frees the PNG's memory now rather than when jobs is
            // destroyed.
            std::vector<uint8_t>().swap(job.png);
            // The new name is marked as taken, so later records cannot be given it.
            taken.insert(newName);
            if (renames && newName != name) renames->emplace_back(name, newName);
            if (converted) (*converted)[i] = true;
            continue;
        }
        // An undecodable picture is blamed on its format only when the document name is known.
        // Other failures, memory ones included, get the generic messages.
        if (job.named && !job.decoded && !document.empty()) {
            CLxGlobalVars::Get().Warning(
                "%s: the picture \"%s\" is not in a picture format that can be converted.",
                document.c_str(), name.c_str());
        } else if (!name.empty()) {
            CLxGlobalVars::Get().Warning("The image \"%s\" could not be converted to PNG.",
                                         name.c_str());
        } else {
            CLxGlobalVars::Get().Warning("An image could not be converted to PNG.");
        }
        // A failure sets the result, but the remaining records are still handled.
        result = kLxSomeImagesNotConverted;
    }
    return result;
}

LxFileStatus CLxConverter::ImageGetter::Collect(CLxArray& images) const {
    CLxFile folder(m_folder);
    // A missing folder, or one that is not a directory, means no images rather than an error.
    if (!folder.IsDirectory()) return 0;
    std::unique_ptr<IFileIterator> entries;
    LxStatus status = folder.List(entries);
    if (status != 0) return status;
    std::vector<std::string> names;
    std::string name;
    bool isDirectory = false;
    while (entries->Next(name, isDirectory)) {
        // Only files ending in .png, in any letter case, are collected, and subdirectories are not
        // entered.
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
            // Each unreadable file gets a warning, but only the first error is returned.
            if (first == 0) first = read;
        }
    }
    return first;
}
