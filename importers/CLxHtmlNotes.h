/** @file CLxHtmlNotes.h
 ** Footnotes of HTML documents: which elements are notes and references, and their OML. **/
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class CLxArray;
struct _xmlNode;

// Collects the footnotes of the HTML files of one import and turns them into footnote records
// with `\Fn` references. Notes are marked the way EPUB packages mark them (`epub:type` "noteref"
// on the link, "footnote", "endnote" or "rearnote" on the note, or the same as `role="doc-..."`)
// or the way pandoc writes them (links of class "footnote-ref" into the items of a section or
// div of class "footnotes").
//
// The walk writes a marker (control bytes, which no converted text holds) where a reference or
// a note stands, and Resolve() puts the OML in their place once every file has been read, since
// a reference may come before its note or lead into a later file. A reference to no note is
// written as the link it would have been; a note that nothing refers to, or that has no text,
// stays in the text where it stood.
class CLxHtmlNotes {
public:
    // A link to a note.
    static bool IsReference(_xmlNode* node);
    // An element holding a note. `inNotesSection` tells that it stands in a notes section.
    static bool IsNote(_xmlNode* node, bool inNotesSection);
    // A section or list that holds notes (pandoc's "footnotes", EPUB's "footnotes", "endnotes",
    // "rearnotes").
    static bool IsNotesSection(_xmlNode* node);
    // A link from a note back to its reference, which a book's footnote has no use for.
    static bool IsBackLink(_xmlNode* node);

    // Reference text as the compiler takes it between `\Fn="..."` and `\Fn`: no tag and no
    // backslash, characters of 0x80 and above as `\a` codes, "?" for those without a byte.
    static std::string ReferenceText(std::string_view utf8);

    void Reset();

    // A reference to `id` of `file` (both as written there, unescaped); `text` is its text for
    // `\Fn` (ReferenceText), `raised` whether it is to be superscript, `asLink` the OML it is
    // when it leads to no note. Returns the marker to write in its place.
    std::string AddReference(const std::string& file, const std::string& id, std::string text,
                             bool raised, std::string asLink);
    // A note with `id` in `file` begins; returns the marker of its place.
    std::string BeginNote(const std::string& file, const std::string& id);
    // The raw OML of the note begun last.
    void EndNote(std::string raw);

    // Replaces the markers of `raw` and, when `footnotes` is given, appends one record
    // ("noteN", its OML tidied by the clean-up pipeline) per note referred to. Without
    // `footnotes` every note stays in the text. False when memory runs out.
    bool Resolve(std::string& raw, CLxArray* footnotes);

    // Markers: a reference is kReferenceMark, its number, kMarkEnd; a note's place kNoteMark,
    // its number, kMarkEnd.
    static constexpr char kReferenceMark = '\x01';
    static constexpr char kNoteMark = '\x03';
    static constexpr char kMarkEnd = '\x02';

private:
    struct Reference {
        std::string key;
        std::string text;
        bool raised = false;
        std::string asLink;
    };
    struct Note {
        std::string raw;
        std::string oml;    // tidied, trimmed
        size_t number = 0;  // 1, 2, ... once referred to and not empty; 0 otherwise
    };

    static std::string Key(const std::string& file, const std::string& id);

    std::vector<Reference> m_references;
    std::vector<Note> m_notes;
    std::map<std::string, size_t> m_noteByKey;
};
