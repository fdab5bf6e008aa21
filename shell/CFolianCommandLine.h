/** @file CFolianCommandLine.h
 ** What the editor does with its command line: one window per file named, or one empty one. **/
#pragma once

class CLxCommandLine;
class ILxMessageTarget;

// The command line arrives as message 17 (a CLxCommandLineMessage, posted at start-up).
class CFolianCommandLine {
public:
    // With no file named, posts 16 (open an empty window if none is open) to `application`;
    // otherwise posts one open-file message (18) per file, in the order they were named.
    static void Run(const CLxCommandLine& commandLine, ILxMessageTarget& application);
};
