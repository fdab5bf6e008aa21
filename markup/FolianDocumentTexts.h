/** @file FolianDocumentTexts.h
 ** The texts of the document lifecycle, from the string tables of the user's language. **/
#pragma once

#include <string>

#include "CLxString.h"
#include "LxStringIds.h"

// The string `id` with ^1 replaced by `argument`; the English text when no table is loaded
// (a program without the application, such as a test of the document alone).
CLxString FolianDocumentText(LxStringId id, const CLxString* argument = nullptr);
// The same from UTF-8, and as UTF-8 for the log sinks.
CLxString FolianDocumentText(LxStringId id, const std::string& utf8Argument);
std::string FolianDocumentLogText(LxStringId id, const std::string& utf8Argument);
// A UTF-8 path or name as a string.
CLxString FolianStringFromUtf8(const std::string& utf8);
