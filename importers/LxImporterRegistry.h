/** @file LxImporterRegistry.h
 ** The importers the converter can run, with the file endings (and content) that choose each. **/
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "IFileImp.h"

class CLxArray;
class CLxFile;
class CMemBuffer;

// The kinds of input file; the numbers are the converter's input types.
enum class LxInputType { Other = 0, Oml = 1, Html = 2, Package = 3, Rtf = 4, Book = 5 };

// Where an importer puts what it reads: the OML body, and image, footnote and sidebar records
// ("name" and "data").
struct LxImportTarget {
    CMemBuffer& body;
    CLxArray& images;
    CLxArray& footnotes;
    CLxArray& sidebars;
};

struct LxImporterEntry {
    LxInputType type;
    // What the list of convertible types calls it.
    const char* label;
    // Lower case, with their dot; matched against the end of a path in any case.
    std::vector<std::string_view> endings;
    // True for the first bytes of a file of this kind; null when there is no cheap test. Asked
    // only for a file whose ending no entry claims.
    bool (*recognises)(std::string_view head);
    // Reads the file into the target: 0 or an importer's or the file layer's status. Null for
    // a kind that is recognised and refused (book files).
    LxFileStatus (*import)(const CLxFile& file, LxImportTarget& target);
};

// Every entry, convertible ones in the order the list of types names them.
const std::vector<LxImporterEntry>& LxImporters();

// The entry whose ending ends `path`, or null.
const LxImporterEntry* LxImporterForPath(std::string_view path);

// The kind a path's ending gives; Other when no entry claims it.
LxInputType LxInputTypeOf(std::string_view path);

// The entry for a file: by its ending, else by its first bytes. Null when neither tells, or the
// file cannot be read.
const LxImporterEntry* LxImporterForFile(const CLxFile& file);

// As many first bytes as the content tests look at.
inline constexpr size_t kLxImporterHeadSize = 512;

// The convertible kinds with their endings: "OML (.oml, .txt), HTML (.htm, .html), ..."
std::string LxConvertibleTypes();
