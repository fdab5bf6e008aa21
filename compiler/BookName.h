/** @file BookName.h
 ** The database name of a book, formed from its title. **/
#pragma once

#include <string>

#include "CompileLog.h"

// At most 29 characters: a longer title keeps its first and last 13 characters around "...";
// colons become hyphens. Logs a warning for each change.
std::string MakeDatabaseName(const std::string& title, CompileLog& log);
