/** @file DumpCommand.h
 ** folian-book dump: checks a book file and prints its structure. **/
#pragma once

#include <cstdio>

#include "BookReader.h"
#include "CommandLine.h"

// Prints a book that has been read whole: headers, records, sections, metadata, text sizes,
// and on request the text and one page table.
void PrintBook(FILE* out, const BookReader& reader, const DumpOptions& options);

// Reads the book, prints it on `out`, or a damage report on `err`. Returns the exit status:
// 0 for a sound book, 1 for an unreadable, damaged or foreign file.
int RunDumpCommand(const DumpOptions& options, FILE* out, FILE* err);
