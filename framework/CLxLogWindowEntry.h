/** @file CLxLogWindowEntry.h
 ** One line of the log window: its level, its whole text and the place in a file it concerns. **/
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "CLxGlobalVars.h"

class CLxLogWindowEntry {
public:
    // `text` is UTF-8 (LxLogTextToUtf8). `file` is shared between the entries of one file, so a
    // long compile keeps its path once; null or empty when the entry concerns no file.
    CLxLogWindowEntry(LxLogLevel level, std::string text,
                      std::shared_ptr<const std::string> file = nullptr, uint32_t line = 0);

    LxLogLevel Level() const { return m_level; }
    const std::string& Text() const { return m_text; }
    bool HasFile() const { return m_file && !m_file->empty(); }
    const std::string& File() const;
    // 0 when the entry concerns the file as a whole.
    uint32_t Line() const { return m_line; }

    // The entry as its line of "copy as text": the same line folian-book prints on standard
    // error ("FILE:LINE: error: TEXT"), whole.
    std::string AsLine() const;
    // The line as the log list shows it: like AsLine(), but control characters (and those that
    // reverse the direction of text) written as escapes, so that nothing in the text can upset
    // the drawing, and cut after `limit` characters with a note of the whole line's size.
    std::string ShownLine(size_t limit) const;

    // The memory the entry holds, roughly, for the log's cap.
    size_t Footprint() const;

private:
    LxLogPlace Place() const;

    LxLogLevel m_level;
    uint32_t m_line;
    std::string m_text;
    std::shared_ptr<const std::string> m_file;
};
