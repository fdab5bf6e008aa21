/** @file CFolianCommandLine.cpp
 ** The command line turned into open messages. **/
#include "CFolianCommandLine.h"

#include <memory>

#include "CLxCommandLine.h"
#include "CLxFile.h"
#include "CLxMessage.h"
#include "ILxMessageTarget.h"
#include "LxMessageTypes.h"

void CFolianCommandLine::Run(const CLxCommandLine& commandLine, ILxMessageTarget& application) {
    // With no path there is one open-empty message with no payload; otherwise each path gets its
    // own file message wrapping a newly made CLxFile.
    if (commandLine.Count() == 0) {
        application.PostMessage(kLxMsgOpenEmpty, nullptr);
        return;
    }
    for (const std::string& path : commandLine.Paths())
        application.PostMessage(kLxMsgOpenFile,
                                new CLxFileMessage(std::make_unique<CLxFile>(path)));
}
