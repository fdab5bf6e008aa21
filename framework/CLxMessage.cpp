/** @file CLxMessage.cpp
 ** The file and command-line messages, and the deleter of orphaned posted messages. **/
#include "CLxMessage.h"

#include "CLxCommandLine.h"
#include "CLxFile.h"

CLxFileMessage::CLxFileMessage(std::unique_ptr<CLxFile> file) : m_file(std::move(file)) {}
CLxFileMessage::~CLxFileMessage() = default;

CLxCommandLineMessage::CLxCommandLineMessage(std::unique_ptr<CLxCommandLine> commandLine)
    : m_commandLine(std::move(commandLine)) {}
CLxCommandLineMessage::~CLxCommandLineMessage() = default;

void LxInstallMessageDeleter() {
    LxSetOrphanMessageDeleter([](CLxMessage* message) { delete message; });
}
