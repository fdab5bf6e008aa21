/** @file CFolianMarkupWriter.h
 ** The markup writer: the editor's document written back as OML, with its image files. **/
#pragma once

#include <cstdint>
#include <string>

#include "LxStatus.h"
#include "OmlHeader.h"

class CFolianRichText;

// Writes one document as OML: the header comment, the body with tags derived from the style
// runs and the embedded objects, the footnote and sidebar blocks and, for a save to a file, one
// PNG file per image in the folder beside it (OmlImageFolderOf). Status codes, no exceptions; a
// failed save is also reported through the log sinks with the file it concerns.
class CFolianMarkupWriter {
public:
    // An image object without a name, or a footnote or sidebar entry without a body.
    static constexpr LxStatus kIncompleteObject = 1;
    // A U+FFFC of the text without an object record.
    static constexpr LxStatus kMissingObject = -9477;

    // `info` holds the five header fields as device bytes, unescaped.
    CFolianMarkupWriter(CFolianRichText& document, const OmlBookInfo& info);

    // Saves the whole file set to `path`. The OML goes through a temporary file beside it and
    // replaces the target in one step, after the image files are written the same way: a failed
    // save leaves the old OML and the old images as they were. A last paragraph that is centred
    // or right-aligned and has no paragraph break gets one, in the document too.
    LxStatus Save(const std::string& path);

    // The OML bytes Save would write (no image files, and the document is not changed: a
    // missing final paragraph break is written without being added). For the gutter's pages.
    LxStatus WriteToMemory(std::string& out) const;

private:
    CFolianRichText& m_document;
    OmlBookInfo m_info;
};
