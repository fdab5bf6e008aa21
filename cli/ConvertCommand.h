/** @file ConvertCommand.h
 ** folian-book convert: any file the editor opens, written as an OML file and its image folder. **/
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "CommandLine.h"

class CLxConverter;

// Runs the conversion, printing the converter's log on standard error. Returns the exit
// status: 0 when the OML file and all its images were written, 1 otherwise.
int RunConvertCommand(const ConvertOptions& options);

// The OML text `convert` writes: the body with CR LF line ends (and an empty header comment in
// front when it starts with none), then the footnote blocks, then the sidebar blocks. Image
// names in `\m` tags follow the converter's renames; text that would read as a notes block's
// opening or end tag is kept as text (OmlKeepMarkersAsText).
std::string ComposeOml(CLxConverter& converter);

