/** @file ConvertCommand.cpp
 ** folian-book convert: the converter's pieces composed into OML, images written beside it. **/
#include "ConvertCommand.h"

#include <cstdio>
#include <map>
#include <set>
#include <string_view>

#include "CLxConverter.h"
#include "CLxData.h"
#include "CLxFile.h"
#include "CLxFileBatch.h"
#include "CLxGlobalVars.h"
#include "LogPrinter.h"
#include "LxImportStatus.h"
#include "LxImporterRegistry.h"
#include "OmlEscape.h"
#include "OmlHeader.h"
#include "OmlImageFolder.h"
#include "OmlStructure.h"

namespace {

// Each record that has both a name and data becomes one block, with the record name as its id.
// Records lacking either are skipped without a message, and block bodies get the same marker
// protection as the main text.
void AppendBlocks(std::string& out, CLxArray& blocks, OmlBlockKind kind) {
    for (uint32_t i = 0; i < blocks.Count(); ++i) {
        std::string id;
        const CLxData* data = LxRecordData(blocks.At(i));
        if (!LxRecordName(blocks.At(i), id) || data == nullptr) continue;
        // The record's bytes are viewed as text in place; they remain owned by the converter's
        // array.
        const std::string_view body(reinterpret_cast<const char*>(data->Data()), data->Length());
        OmlAppendBlock(out, kind, id, OmlKeepMarkersAsText(body));
    }
}

bool SameFile(const std::string& a, const std::string& b) { return CLxFile(a).IsSameFileAs(b); }

void ReportImageNotWritten(const std::string& path, LxStatus status) {
    CLxGlobalVars::Get().Error("The image \"%s\" could not be written: %s.", path.c_str(),
                               LxImportStatusText(status).c_str());
}

void ReportOmlNotWritten(const std::string& output, LxStatus status) {
    CLxGlobalVars::Get().Error("\"%s\" could not be written: %s.", output.c_str(),
                               LxImportStatusText(status).c_str());
}

// Adds the converted images, to be written into `folder`, to `batch`; false when any could not
// be written.
bool AddImages(CLxConverter& converter, const std::string& folder, CLxFileBatch& batch) {
    CLxGlobalVars& log = CLxGlobalVars::Get();
    CLxArray& images = converter.Images();
    bool ok = true;
    // The folder is created only on the first image that will be written, so a conversion with no
    // writable images creates no folder.
    bool folderReady = false;
    for (uint32_t i = 0; i < images.Count(); ++i) {
        // Pictures that could not be converted are no book images; they were reported.
        if (!converter.ImageConverted(i)) continue;
        std::string name;
        const CLxData* data = LxRecordData(images.At(i));
        // A record without a name or data, or with a name that OmlIsPlainFileName refuses, is
        // reported and skipped. The other images are still added, and the result is false.
        if (!LxRecordName(images.At(i), name) || !OmlIsPlainFileName(name) || data == nullptr) {
            log.Error(
                "The image name \"%s\" cannot be a file in the image folder; it is not "
                "written.",
                name.c_str());
            ok = false;
            continue;
        }
        if (!folderReady) {
            CLxFile dir(folder);
            // An existing directory is used as it is; otherwise one is created. A creation failure
            // stops the whole loop with false, because no image could be written.
            const LxStatus made = dir.IsDirectory() ? 0 : dir.CreateDirectory();
            if (made != 0) {
                log.Error("The image folder \"%s\" could not be created: %s.", folder.c_str(),
                          LxImportStatusText(made).c_str());
                return false;
            }
            folderReady = true;
        }
        const std::string path = LxJoinPath(folder, name);
        // Add returns a status. A failing image is reported and the loop goes on with the rest.
        const LxStatus written = batch.Add(path, data->Data(), data->Length());
        if (written != 0) {
            ReportImageNotWritten(path, written);
            ok = false;
        }
    }
    return ok;
}

}  // namespace

std::string ComposeOml(CLxConverter& converter) {
    const CMemBuffer& bodyBytes = converter.Body();
    std::string body(reinterpret_cast<const char*>(bodyBytes.Data()), bodyBytes.Size());
    // An importer's buffer may end in the NUL that terminates it.
    while (!body.empty() && body.back() == '\0') body.pop_back();
    // Image tags are renamed first, following the converter's record of renamed images, and only
    // then are the markers protected.
    body = OmlKeepMarkersAsText(LxRenameImageTags(body, converter.Renamed()));

    std::string out;
    if (body.compare(0, 2, "\\v") != 0) out = OmlWriteHeader({}, OmlHeaderLayout::CrLfLines);
    OmlAppendCrLf(out, body);
    // Notes blocks must start at the beginning of a line, so a CR LF is added when the text does
    // not end with a line end. With no footnotes and no sidebars, nothing is added.
    if (converter.Footnotes().Count() + converter.Sidebars().Count() != 0 && !out.empty() &&
        out.back() != '\n') {
        out += "\r\n";
    }
    // Footnote blocks are appended before sidebar blocks.
    AppendBlocks(out, converter.Footnotes(), OmlBlockKind::Footnote);
    AppendBlocks(out, converter.Sidebars(), OmlBlockKind::Sidebar);
    return out;
}

int RunConvertCommand(const ConvertOptions& options) {
    CLxGlobalVars& log = CLxGlobalVars::Get();
    log.SetLogSink(PrintLogLine, stderr);
    const std::string& input = options.input;
    // An explicit -o wins; otherwise DefaultOmlPath names the output, so "book.rtf" gives
    // "book.oml". The image folder is derived from the output name.
    const std::string output = options.output ? *options.output : DefaultOmlPath(input);
    const std::string folder = OmlImageFolderOf(output);

    // Converting a file onto itself would replace the document, and its images with reduced
    // copies, before anything could be compared: refused.
    if (SameFile(input, output) || (LxInputTypeOf(input) == LxInputType::Oml &&
                                    SameFile(OmlImageFolderOf(input), folder))) {
        // The input's image folder is compared with the output's only when the input is an OML
        // file.
        log.Error("\"%s\" would overwrite the input or its images; choose another output with -o.",
                  output.c_str());
        // Standard error is flushed on each exit, so the log lines are out before the status is
        // returned.
        fflush(stderr);
        return 1;
    }

    CLxConverter converter;
    const LxStatus status = converter.Convert(CLxFile(input));
    // kLxNotConverted gets its own message, listing the types that can be converted.
    if (status == kLxNotConverted) {
        log.Error("\"%s\" is not a file that can be converted: the types are %s.", input.c_str(),
                  LxConvertibleTypes().c_str());
        fflush(stderr);
        return 1;
    }
    // Any status other than success and kLxSomeImagesNotConverted ends the command. That one only
    // warns, and the file is written with the images that did convert.
    if (status != 0 && status != kLxSomeImagesNotConverted) {
        log.Error("Error converting \"%s\" to OML.", input.c_str());
        log.Error("%s.", LxImportStatusText(status).c_str());
        fflush(stderr);
        return 1;
    }
    if (status == kLxSomeImagesNotConverted) {
        log.Warning("The file \"%s\" contains some images that are not supported in Folian",
                    input.c_str());
    }

    // The pictures and the OML file are written as one batch, so that hundreds of pictures
    // cost one wait for the disk, not several each; the OML file is renamed into place last.
    const std::string oml = ComposeOml(converter);
    CLxFileBatch batch;
    // When any image cannot be added, the function returns before Commit, and the OML file is
    // never added to the batch.
    if (!AddImages(converter, folder, batch)) {
        log.Error("\"%s\" was not written.", output.c_str());
        fflush(stderr);
        return 1;
    }
    // The OML file is added after all the images.
    LxStatus written = batch.Add(output, oml.data(), oml.size());
    if (written != 0) {
        ReportOmlNotWritten(output, written);
        fflush(stderr);
        return 1;
    }
    written = batch.Commit();
    if (written != 0) {
        // FailedPath tells whether the OML file or an image failed, so the message names the right
        // one. When an image failed, the OML file is also reported as not written.
        if (batch.FailedPath() == output) {
            ReportOmlNotWritten(output, written);
        } else {
            ReportImageNotWritten(batch.FailedPath(), written);
            log.Error("\"%s\" was not written.", output.c_str());
        }
        fflush(stderr);
        return 1;
    }
    log.Message("Done.");
    fflush(stderr);
    return 0;
}
