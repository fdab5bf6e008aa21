/** @file LxImporterRegistry.cpp
 ** The table of importers: endings, content tests, and how each one is run. **/
#include "LxImporterRegistry.h"

#include "CLxConverter.h"
#include "CLxFile.h"
#include "CLxGlobalVars.h"
#include "CLxHTMLImporter.h"
#include "CLxRTFImporter.h"
#include "LxAscii.h"
#include "LxSafePath.h"

namespace {

// A case-sensitive prefix test. A head shorter than five bytes yields a shorter substring and
// never matches.
bool LooksLikeRtf(std::string_view head) { return head.substr(0, 5) == "{\\rtf"; }

// A document that opens, after a byte-order mark and white space, with a doctype or an html
// element.
bool LooksLikeHtml(std::string_view head) {
    if (head.substr(0, 3) == "\xEF\xBB\xBF") head.remove_prefix(3);
    while (!head.empty() &&
           (head[0] == ' ' || head[0] == '\t' || head[0] == '\r' || head[0] == '\n')) {
        head.remove_prefix(1);
    }
    // Each opening is matched without regard to case and must be followed by '>' or white space.
    // So "<HTML>" and "<html lang=...>" pass, but "<htmlx" does not.
    for (std::string_view start : {"<!doctype html", "<html"}) {
        // Without the size test, an opening that fills the rest of the head would make the next
        // line read past its end.
        if (!LxAsciiStartsWithNoCase(head, start) || head.size() == start.size()) continue;
        const char after = head[start.size()];
        if (after == '>' || after == ' ' || after == '\t' || after == '\r' || after == '\n') {
            return true;
        }
    }
    return false;
}

// Files of a package that were left out, and a parse that stopped early, go to the log.
void ReportHtmlProblems(const CLxFile& file, const CLxHTMLImporter& importer) {
    // Each skipped file gives one warning. A skip with no document name is attributed to the
    // converted file itself.
    for (const LxSkippedFile& skipped : importer.Skipped()) {
        const std::string document =
            skipped.document.empty() ? LxBaseName(file.Path()) : skipped.document;
        const char* what = skipped.picture ? "picture" : "file";
        const char* why = "";
        // NoSource is handled before the switch because it has no reference to quote. The switch's
        // NoSource case is therefore never reached.
        if (skipped.reason == LxSkipReason::NoSource) {
            CLxGlobalVars::Get().Warning("%s: a picture without a source (src) was left out.",
                                         document.c_str());
            continue;
        }
        switch (skipped.reason) {
            case LxSkipReason::Missing:
                why = "is missing";
                break;
            case LxSkipReason::Unreadable:
                why = "could not be read";
                break;
            case LxSkipReason::Outside:
                why = "is outside the document's folder and was not read";
                break;
            case LxSkipReason::NoSource:
                break;
        }
        CLxGlobalVars::Get().Warning("%s: the %s \"%s\" %s.", document.c_str(), what,
                                     skipped.reference.c_str(), why);
    }
    // Singular and plural get separate sentences; zero unlinked links gives no warning.
    const size_t unlinked = importer.UnlinkedCount();
    if (unlinked == 1) {
        CLxGlobalVars::Get().Warning(
            "1 link leads to a place this document does not contain (such as a file that was "
            "not converted); it is written as plain text.");
    } else if (unlinked > 1) {
        CLxGlobalVars::Get().Warning(
            "%zu links lead to places this document does not contain (such as files that were "
            "not converted); they are written as plain text.",
            unlinked);
    }
    // A non-empty file name means the parse stopped early. The nesting-limit case gets its own
    // message naming the 256 depth.
    if (!importer.CutShortFile().empty()) {
        const std::string name = LxBaseName(importer.CutShortFile());
        if (importer.CutShortTooDeep()) {
            CLxGlobalVars::Get().Error(
                "\"%s\" nests elements more than 256 deep at line %d and cannot be "
                "read past that point.",
                name.c_str(), importer.CutShortLine());
        } else {
            CLxGlobalVars::Get().Error("\"%s\" could not be read past line %d.", name.c_str(),
                                       importer.CutShortLine());
        }
    }
}

// Problems are reported whatever the status, so a failed import still logs what it skipped.
LxFileStatus ImportHtml(const CLxFile& file, LxImportTarget& target) {
    CLxHTMLImporter importer;
    const LxFileStatus status =
        importer.ImportFile(file, target.body, target.images, &target.footnotes);
    ReportHtmlProblems(file, importer);
    return status;
}

LxFileStatus ImportPackage(const CLxFile& file, LxImportTarget& target) {
    CLxHTMLImporter importer;
    const LxFileStatus status =
        importer.ImportPackage(file, target.body, target.images, &target.footnotes);
    ReportHtmlProblems(file, importer);
    return status;
}

LxFileStatus ImportRtf(const CLxFile& file, LxImportTarget& target) {
    CLxRTFImporter importer;
    const LxFileStatus status =
        importer.ImportFile(file, target.body, target.images, &target.footnotes);
    const uint32_t nested = importer.NestedFootnotes();
    // The nested-footnote warning appears only for a successful import (status 0).
    if (status == 0 && nested > 0) {
        CLxGlobalVars::Get().Warning(
            "%s: %u footnote%s inside another footnote; a book's footnote cannot hold one, so its "
            "text was put in parentheses inside the outer footnote.",
            LxBaseName(file.Path()).c_str(), nested, nested == 1 ? " stood" : "s stood");
    }
    return status;
}

}  // namespace

const std::vector<LxImporterEntry>& LxImporters() {
    // Order matters. LxImporterForPath and LxImporterForFile return the first entry that matches,
    // and LxConvertibleTypes lists kinds in this order. The book entry has no import function, so
    // it is left out of the list of types and never chosen by content. Its ending still claims
    // ".hdb" paths, so a caller can recognise and refuse them.
    static const std::vector<LxImporterEntry> entries = {
        {LxInputType::Oml, "OML", {".oml", ".txt"}, nullptr, CLxConverter::ImportOml},
        {LxInputType::Html, "HTML", {".htm", ".html"}, LooksLikeHtml, ImportHtml},
        {LxInputType::Package, "packages", {".opf"}, nullptr, ImportPackage},
        {LxInputType::Rtf, "RTF", {".rtf"}, LooksLikeRtf, ImportRtf},
        // Book files are the compiler's output: recognised, and never read as anything else.
        {LxInputType::Book, "books", {".hdb"}, nullptr, nullptr},
    };
    return entries;
}

// The first entry whose ending matches wins. Case is ignored, so "NOTES.TXT" gives the OML entry.
const LxImporterEntry* LxImporterForPath(std::string_view path) {
    for (const LxImporterEntry& entry : LxImporters()) {
        for (std::string_view ending : entry.endings) {
            if (LxAsciiEndsWithNoCase(path, ending)) return &entry;
        }
    }
    return nullptr;
}

LxInputType LxInputTypeOf(std::string_view path) {
    const LxImporterEntry* entry = LxImporterForPath(path);
    return entry ? entry->type : LxInputType::Other;
}

// The ending decides first, and content is read only when no ending matches. The given file is
// const, so its head is read through a separate CLxFile opened on the same path, and a directory
// or a file that will not open gives null.
const LxImporterEntry* LxImporterForFile(const CLxFile& file) {
    if (const LxImporterEntry* entry = LxImporterForPath(file.Path())) return entry;
    CLxFile probe(file.Path());
    if (probe.IsDirectory() || probe.Open(LxFileMode::Read) != 0) return nullptr;
    char head[kLxImporterHeadSize];
    uint64_t length = 0;
    // Up to 512 bytes are read. A shorter file yields only its own length, and the view below
    // covers just those bytes.
    const LxFileStatus read = probe.Read(head, sizeof head, &length);
    probe.Close();
    if (read != 0) return nullptr;
    const std::string_view bytes(head, static_cast<size_t>(length));
    // Entries without a content test, or without an import function, are never chosen this way.
    for (const LxImporterEntry& entry : LxImporters()) {
        if (entry.recognises && entry.import && entry.recognises(bytes)) return &entry;
    }
    return nullptr;
}

// With the current table this gives "OML (.oml, .txt), HTML (.htm, .html), packages (.opf) and RTF
// (.rtf)". Kinds are joined with ", ", except that the last is joined with " and ".
std::string LxConvertibleTypes() {
    std::vector<std::string> kinds;
    for (const LxImporterEntry& entry : LxImporters()) {
        if (!entry.import) continue;
        std::string kind = std::string(entry.label) + " (";
        for (size_t i = 0; i < entry.endings.size(); ++i) {
            if (i > 0) kind += ", ";
            kind += entry.endings[i];
        }
        kinds.push_back(kind + ")");
    }
    std::string text;
    for (size_t i = 0; i < kinds.size(); ++i) {
        if (i > 0) text += i + 1 == kinds.size() ? " and " : ", ";
        text += kinds[i];
    }
    return text;
}
