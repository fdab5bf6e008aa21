/** @file OmlImageFolder.h
 ** The image folder beside an OML file, and which names stand for files directly inside it. **/
#pragma once

#include <string>
#include <string_view>

// The OML file's path without a ".oml" or ".txt" ending (in any case), followed by "_img".
std::string OmlImageFolderOf(std::string_view omlPath);

// True when `name` names a file directly inside a folder: not empty, not "." or "..", and
// without "/", "\" (a separator where books are made too) or NUL. Image names come from
// documents and books, so one that would reach elsewhere is refused.
bool OmlIsPlainFileName(std::string_view name);
