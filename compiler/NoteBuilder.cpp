/** @file NoteBuilder.cpp
 ** Note resolution, the checks of note bodies, and the compressed note sections. **/
#include "NoteBuilder.h"

#include "CLxFile.h"
#include "HdbRecords.h"
#include "LinkRecList.h"
#include "OmlImageFolder.h"
#include "RecordCompressor.h"

namespace {

// How many bytes of context a message shows around a bad image name.
constexpr size_t kArgumentContext = 20;
constexpr size_t kMaxImageName = kHdbMaxImageName;

// A carriage return and a line feed each count as a line end.
bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

}  // namespace

// m_area must be set before m_blocks, which indexes it; its declaration comes first, so it is
// initialised first. An absent or empty notes area gives an empty view, so no name is found in it.
NoteBuilder::NoteBuilder(const NotesArea& notes, CompileLog& log, std::string imageDirectory,
                         IImageSizeSource& imageSizes, ImageRecList& images, unsigned threads)
    : m_notes(notes),
      m_area(notes.present && !notes.text.empty()
                 ? std::string_view(reinterpret_cast<const char*>(notes.text.data()),
                                    notes.text.size() - 1)
                 : std::string_view()),
      m_blocks(m_area),
      m_log(log),
      m_imageDirectory(std::move(imageDirectory)),
      m_imageSizes(imageSizes),
      m_images(images),
      m_threads(threads) {}

bool NoteBuilder::Resolve(SidebarSet& sidebars, FootnoteSet& footnotes) {
    bool ok = true;
    // Sidebars are resolved before footnotes, so their errors are logged first.
    for (NoteSet* set : {static_cast<NoteSet*>(&sidebars), static_cast<NoteSet*>(&footnotes)}) {
        for (NoteEntry& note : set->Entries()) {
            // Names are lower-cased already.
            const size_t bodyStart = m_blocks.FindOpening(set->BlockKind(), note.name);
            if (bodyStart == std::string_view::npos) {
                m_log.ErrorAt(note.firstUse, "No %s named \"%s\" was found.", set->Kind(),
                              note.name.c_str());
                ok = false;
                continue;
            }
            // Build reads found and bodyStart; an entry that is not found keeps its old values.
            note.found = true;
            note.bodyStart = bodyStart;
        }
    }
    return ok;
}

bool NoteBuilder::Build(NoteSet& set, NoteSectionContent& section) {
    // The section is reset first, so content from an earlier call never stays in it.
    section = NoteSectionContent();
    if (set.Empty()) return true;
    // Record 0 is the note index, so the first note's content starts at record 1.
    section.content.sizes.push_back(0);  // the note index record
    section.content.ends.push_back(0);

    // All bodies are compressed first; the checks and their log entries follow in note order.
    struct Body {
        bool found = false;
        size_t start = 0;
        size_t end = 0;
        size_t batchIndex = 0;
    };
    std::vector<Body> bodies(set.Entries().size());
    RecordBatch batch;
    for (size_t i = 0; i < bodies.size(); ++i) {
        const NoteEntry& note = set.Entries()[i];
        Body& body = bodies[i];
        // The && skips FindBody for names Resolve did not find; a found name whose block has no
        // end tag also ends up not found.
        body.found = note.found &&
                     m_blocks.FindBody(set.BlockKind(), note.bodyStart, &body.start, &body.end);
        if (body.found) {
            body.batchIndex = batch.Add(m_notes.text.data() + body.start, body.end - body.start,
                                        Place(body.start));
        }
    }
    // Compression may run on several threads; all messages below are logged afterwards in note
    // order, so the log does not depend on the thread count.
    batch.Run(m_threads);

    for (size_t i = 0; i < bodies.size(); ++i) {
        NoteEntry& note = set.Entries()[i];
        const Body& body = bodies[i];
        // The number of records so far is the note's first record: a note without content still
        // gets an index entry, pointing where the next note's content begins.
        note.firstRecord = static_cast<uint16_t>(section.content.sizes.size());
        section.notes.push_back({note.name, note.firstRecord});
        if (!body.found) {
            m_log.ErrorAt(Place(note.bodyStart),
                          "No end tag for sidebar or footnote named %s was found.",
                          note.name.c_str());
            m_errorFlag = true;
            continue;
        }
        // The checks only log messages; the body's content is appended whatever they find.
        CheckBody(note, body.start, body.end);
        // A body that fails to compress ends Build, and later notes get no index entry.
        if (!batch.AppendTo(body.batchIndex, section.content, m_log)) return false;
    }
    return true;
}

void NoteBuilder::CheckBody(const NoteEntry& note, size_t start, size_t end) {
    for (size_t i = start; i < end; ++i) {
        if (m_area[i] != '\\') continue;
        // A backslash that is the last byte of the body has no letter to check.
        if (i + 1 >= end) break;
        const char letter = m_area[i + 1];
        switch (letter) {
            case '\\':
                ++i;  // a backslash character, not a tag
                break;
            // These tags only draw a warning; the scan goes on with the next byte.
            case 'C':
            case 'F':
            case 'I':
            case 'Q':
            case 'X':
            case 'd':
            case 'q':
            case 'x':
                m_log.WarningAt(Place(i), "Illegal tag \"\\%c\" in sidebar or footnote \"%s\"",
                                letter, note.name.c_str());
                break;
            // "\S" at the end of the body and "\Sd" are warned about; "\S" followed by any other
            // byte is accepted.
            case 'S':
                if (i + 2 >= end) {
                    m_log.WarningAt(Place(i), "Illegal tag \"\\S\" in sidebar or footnote \"%s\"",
                                    note.name.c_str());
                } else if (m_area[i + 2] == 'd') {
                    m_log.WarningAt(Place(i), "Illegal tag \"\\%c\" in sidebar or footnote \"%s\"",
                                    'd', note.name.c_str());
                }
                break;
            case 'm':
                // The scan then goes on right after the backslash, so the bytes of the image name
                // are scanned as well.
                BodyImage(i, end);
                break;
            default:
                break;
        }
    }
}

void NoteBuilder::BodyImage(size_t tag, size_t end) {
    // Needs `\m="` with the quote inside the body; the name may be empty.
    if (tag + 3 >= end || m_area[tag + 2] != '=' || m_area[tag + 3] != '"') {
        m_log.WarningAt(Place(tag), "Image syntax incorrect.  It should be \\m=\"");
        return;
    }
    const size_t nameStart = tag + 4;
    size_t nameEnd = m_area.find('"', nameStart);
    // A closing quote past the body's end, or none at all, cuts the name at the body's end.
    if (nameEnd == std::string_view::npos || nameEnd > end) nameEnd = end;
    const std::string name(m_area.substr(nameStart, nameEnd - nameStart));
    // Each line-end byte logs its own error, so a name holding CR LF logs two.
    for (size_t i = nameStart; i < nameEnd; ++i) {
        if (IsLineEnd(m_area[i])) {
            m_log.ErrorAt(Place(i), "Returns are not permitted in image references.  See '%s'.",
                          Context(nameStart, kArgumentContext).c_str());
            m_errorFlag = true;
        }
    }
    // A long name is logged but still goes through the checks below.
    if (name.size() > kMaxImageName) {
        m_log.ErrorAt(Place(tag),
                      "Image name \"%s\" is longer than 31 characters! Please rename the image.",
                      name.c_str());
        m_errorFlag = true;
    }
    // The extension is what follows the last dot, lower-cased: "A.PNG" passes, while "a.png.bak"
    // and a name without a dot fail.
    const size_t dot = name.rfind('.');
    const std::string extension =
        LinkRecList::Lower(dot == std::string::npos ? std::string() : name.substr(dot + 1));
    if (extension != "png") {
        m_log.ErrorAt(Place(tag), "Image file \"%s\" doesn't end with .png!", name.c_str());
        m_errorFlag = true;
        return;
    }
    // The joined path is used for messages and the image list; the size source is asked with the
    // plain name.
    const std::string path = LxJoinPath(m_imageDirectory, name);
    // A name that would reach outside the image folder is taken as missing.
    const ImageSize size = OmlIsPlainFileName(name) ? m_imageSizes.SizeOf(name) : ImageSize();
    if (!size.exists) {
        m_log.ErrorAt(Place(tag), "Image \"%s\" doesn't exist!", path.c_str());
        m_errorFlag = true;
        return;
    }
    if (size.status != PngHeaderStatus::Ok) {
        // The message for the status is used as a format whose %s takes the path.
        m_log.ErrorAt(Place(tag), PngHeaderMessage(size.status), path.c_str());
        m_errorFlag = true;
        return;
    }
    // Add returns false for a path the text or an earlier body already listed, so only new paths
    // set m_imagesAdded. The full header size is stored here; Convert checks it against the 16-bit
    // limit.
    if (m_images.Add(path, size.width, size.height, Place(tag))) m_imagesAdded = true;
}

std::string NoteBuilder::Context(size_t pos, size_t count) const {
    // The length is m_area's, so the context never reaches the area's final byte.
    return CompileLog::Context(m_notes.text.data(), m_area.size(), pos, count);
}
