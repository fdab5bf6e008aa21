/** @file LxSafePath.h
 ** Resolving a document's relative references to files without leaving its folder. **/
#pragma once

#include <string>

// Resolves `reference` (a relative path as written in a document, percent escapes decoded by
// the caller) against the folder `baseFolder`, following "..", "." and symbolic links, and
// writes the resulting path to `out`. False, and nothing read, when the reference is empty,
// absolute (a leading "/" or "\", or a scheme such as "http:" or "file:"), names no existing
// file, or lands outside `rootFolder` (itself resolved the same way).
bool LxResolveInside(const std::string& rootFolder, const std::string& baseFolder,
                     const std::string& reference, std::string& out);

// Why a reference resolves to nothing: it names no existing file, or it is absolute or leads
// outside the root folder (checked first, so a missing file outside the folder is Outside).
enum class LxResolveResult { Found, Missing, Outside };

// LxResolveInside, saying why it failed.
LxResolveResult LxResolveReference(const std::string& rootFolder, const std::string& baseFolder,
                                   const std::string& reference, std::string& out);

// Decodes %XX escapes of a URI reference; other bytes are copied. A "%" not followed by two
// hexadecimal digits stays as it is.
std::string LxUnescapeUri(const std::string& reference);

// The last path component (after the last "/" or "\").
std::string LxBaseName(const std::string& path);
