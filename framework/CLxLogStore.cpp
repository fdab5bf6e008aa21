/** @file CLxLogStore.cpp
 ** The lines of the log window under a cap. **/
#include "CLxLogStore.h"

#include "LxLogLine.h"

// A cap of 0 lines is raised to 1, so the newest line always fits.
CLxLogStore::CLxLogStore(size_t maxLines, size_t maxBytes)
    : m_maxLines(maxLines < 1 ? 1 : maxLines),
      m_maxBytes(maxBytes),
      m_droppedRow(LxLogLevel::Message, std::string()) {}

bool CLxLogStore::Add(LxLogLevel level, const LxLogPlace* place, const char* text) {
    if (place && place->repeat) return false;
    std::shared_ptr<const std::string> file;
    if (place && place->file && place->file[0]) {
        // Only the previous file is remembered: entries alternating between two files each make a
        // new string.
        if (!m_lastFile || *m_lastFile != place->file) {
            m_lastFile = std::make_shared<const std::string>(place->file);
        }
        file = m_lastFile;
    }
    m_lines.emplace_back(level, LxLogTextToUtf8(text ? text : ""), std::move(file),
                         place ? place->line : 0);
    m_bytes += m_lines.back().Footprint();
    // Drops the oldest until both caps hold, but never the last line, so one line larger than
    // maxBytes is still kept whole.
    while (m_lines.size() > 1 && (m_lines.size() > m_maxLines || m_bytes > m_maxBytes)) {
        DropOldest();
    }
    return true;
}

// The notice is rebuilt at every drop: after 3 drops row 0 reads "(3 earlier lines dropped)".
void CLxLogStore::DropOldest() {
    m_bytes -= m_lines.front().Footprint();
    m_lines.pop_front();
    ++m_dropped;
    m_droppedRow = CLxLogWindowEntry(
        LxLogLevel::Message,
        "(" + std::to_string(m_dropped) +
            (m_dropped == 1 ? " earlier line dropped)" : " earlier lines dropped)"));
}

const CLxLogWindowEntry& CLxLogStore::Row(size_t row) const {
    // Once anything was dropped, row 0 is the notice and kept line i sits at row i+1.
    if (m_dropped) {
        if (row == 0) return m_droppedRow;
        --row;
    }
    if (row >= m_lines.size()) {
        static const CLxLogWindowEntry kNoRow(LxLogLevel::Message, std::string());
        return kNoRow;
    }
    return m_lines[row];
}

std::string CLxLogStore::CopyAsText() const {
    std::string text;
    // The notice row is copied too.
    for (size_t row = 0; row < RowCount(); ++row) {
        text += Row(row).AsLine();
        text += '\n';
    }
    return text;
}

void CLxLogStore::Clear() {
    m_lines.clear();
    m_bytes = 0;
    m_dropped = 0;
    m_droppedRow = CLxLogWindowEntry(LxLogLevel::Message, std::string());
    m_lastFile.reset();
}
