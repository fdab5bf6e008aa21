/** @file CLxHtmlCleanup.h
 ** The clean-up pipeline over the OML that the HTML importer produces. **/
#pragma once

#include <string>

#include "CLxGenericImporter.h"
#include "CMemBuffer.h"

// Removes the spaces the conversion left around tags, joins lone style tags to their lines,
// collapses blank lines and puts non-breaking spaces into spaced ellipses and nested quotes:
// the four built-in rule sets with hand-written passes between them.
class CLxHtmlCleanup {
public:
    CLxHtmlCleanup();

    void Run(std::string& oml);
    // The cleaned text replaces `oml`; false, leaving `oml` as it was, when memory runs out.
    bool Run(CMemBuffer& oml);

    // The hand-written passes, each one pass over the text.
    static void CollapseSpaces(std::string& text);               // runs of spaces become one
    static void RemoveSpaceAfterLineFeeds(std::string& text);    // one space after each LF
    static void RemoveSpacesBeforeLineFeeds(std::string& text);  // each space followed by LF
    static void CollapseBlankLines(std::string& text);           // three or more LFs become two

private:
    CLxGenericImporter m_set1;
    CLxGenericImporter m_set2;
    CLxGenericImporter m_set3;
    CLxGenericImporter m_set4;
};

// The pipeline as the HTML importer calls it, with rule sets compiled once per process.
bool LxCleanUpHtmlOml(CMemBuffer& oml);
