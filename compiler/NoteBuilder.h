/** @file NoteBuilder.h
 ** Resolves footnote and sidebar references against the notes area and builds their sections. **/
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "BookWriter.h"
#include "CompileLog.h"
#include "ImageRecList.h"
#include "ImageSizeSource.h"
#include "NoteSet.h"
#include "OmlStructure.h"
#include "TextPrepass.h"

class NoteBuilder {
public:
    // Picture sizes come from `imageSizes`; `imageDirectory` names their paths in messages and
    // in `images`. Bodies are compressed on up to `threads` threads.
    NoteBuilder(const NotesArea& notes, CompileLog& log, std::string imageDirectory,
                IImageSizeSource& imageSizes, ImageRecList& images, unsigned threads = 1);

    // Finds the definition block of every entry of both sets, sidebars first, logging each
    // name that has none. False when any name was not found.
    bool Resolve(SidebarSet& sidebars, FootnoteSet& footnotes);

    // Builds the index entries and compressed content of one resolved set into `section` (left
    // empty for an empty set). Bodies without an end tag are logged as errors and get no content.
    // False when a body could not be compressed.
    bool Build(NoteSet& set, NoteSectionContent& section);

    // Set by errors about images in bodies and by bodies without an end tag: such a book is not
    // written.
    bool ErrorFlag() const { return m_errorFlag; }
    // Whether a body named an image the text did not: the images must be sorted and converted
    // again.
    bool ImagesAdded() const { return m_imagesAdded; }

private:
    void CheckBody(const NoteEntry& note, size_t start, size_t end);
    void BodyImage(size_t tag, size_t end);
    uint64_t Place(size_t areaOffset) const { return m_notes.base + areaOffset; }
    std::string Context(size_t pos, size_t count) const;

    const NotesArea& m_notes;
    std::string_view m_area;  // the notes area without its NUL
    OmlBlockIndex m_blocks;   // its blocks by id, without regard to case
    CompileLog& m_log;
    std::string m_imageDirectory;
    IImageSizeSource& m_imageSizes;
    ImageRecList& m_images;
    unsigned m_threads;
    bool m_errorFlag = false;
    bool m_imagesAdded = false;
};
