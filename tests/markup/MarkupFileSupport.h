/** @file MarkupFileSupport.h
 ** Reading a whole OML file into a document for the writer's tests: header, body, note blocks
 ** and the pictures of its image folder, as the editor opens one. **/
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "CFolianImageEntry.h"
#include "CFolianMarkupReader.h"
#include "CFolianRichText.h"
#include "CFolianSidebarEntry.h"
#include "CLxFile.h"
#include "CLxString.h"
#include "IFileIterator.h"
#include "OmlEncoding.h"
#include "OmlHeader.h"
#include "OmlImageFolder.h"
#include "OmlStructure.h"

// The pictures of `folder` (every file that decodes as PNG) into the document's image table.
inline void LoadImageFolder(const std::string& folder, CFolianRichText& document) {
    std::unique_ptr<IFileIterator> files;
    if (CLxFile(folder).List(files) != 0 || !files) return;
    std::string name;
    bool isDirectory = false;
    std::vector<std::string> names;
    while (files->Next(name, isDirectory))
        if (!isDirectory) names.push_back(name);
    std::sort(names.begin(), names.end());
    for (const std::string& file : names) {
        std::vector<uint8_t> png;
        if (LxReadWholeFile(LxJoinPath(folder, file), png) != 0) continue;
        CLxRef<CFolianImageEntry> entry = LxMakeRef<CFolianImageEntry>();
        if (!entry->SetPng(png.data(), png.size())) continue;
        entry->SetName(CLxString(file.data(), uint32_t(file.size()), 1));
        document.Images().Set(entry);
    }
}

// The note blocks of OML text (device bytes, as written) into the document's tables.
inline void LoadBlocks(std::string_view text, CFolianRichText& document) {
    const OmlNotesArea area = OmlFindNotesArea(text);
    if (!area.present) return;
    const std::string_view notes = text.substr(area.start);
    for (const OmlBlockKind kind : {OmlBlockKind::Footnote, OmlBlockKind::Sidebar}) {
        const FolianBlockKind ours =
            kind == OmlBlockKind::Footnote ? FolianBlockKind::Footnote : FolianBlockKind::Sidebar;
        CFolianSidebarTable& table =
            kind == OmlBlockKind::Footnote ? document.Footnotes() : document.Sidebars();
        for (const OmlBlock& block : OmlReadBlocks(notes, kind)) {
            CLxRef<CFolianSidebarEntry> entry = LxMakeRef<CFolianSidebarEntry>(
                ours, CLxString(block.id.data(), uint32_t(block.id.size()), 1));
            entry->SetBody(block.body.data(), uint32_t(block.body.size()));
            table.Set(entry);
        }
    }
}

// Reads OML text (device bytes) into `document`: blocks first, then the body, whole.
inline void LoadOmlText(const std::string& text, CFolianRichText& document, OmlBookInfo& info,
                        const std::string& fileName = "book.oml") {
    LoadBlocks(text, document);
    LxMarkupReadSettings settings;
    settings.magnification = 1;
    settings.bookInfo = &info;
    settings.fileName = fileName;
    CFolianMarkupReader reader(document, text.substr(0, OmlFindNotesArea(text).bodyEnd), settings);
    while (reader.Run(CFolianMarkupReader::kFirstSliceMs)) {
    }
}

// Reads the OML file at `path` with its image folder; false when it cannot be read.
inline bool LoadOmlFile(const std::string& path, CFolianRichText& document, OmlBookInfo& info) {
    std::vector<uint8_t> bytes;
    if (LxReadWholeFile(path, bytes) != 0) return false;
    OmlToDeviceSet(bytes);
    LoadImageFolder(OmlImageFolderOf(path), document);
    LoadOmlText(std::string(bytes.begin(), bytes.end()), document, info, path);
    return true;
}
