/** @file LoadedBook.cpp
 ** Loading a book file for a test, and its texts. **/
#include "LoadedBook.h"

bool LoadedBook::Load(std::string bytes) {
    // The old reader is dropped before m_bytes is replaced, since it holds a view of those bytes.
    // The new reader views the member, never the parameter.
    m_reader.reset();
    m_bytes = std::move(bytes);
    m_reader = std::make_unique<BookReader>(m_bytes);
    m_loaded = m_reader->Read();
    return m_loaded;
}

bool LoadedBook::Load(const std::vector<uint8_t>& bytes) {
    return Load(std::string(bytes.begin(), bytes.end()));
}

const std::string& LoadedBook::Message() const {
    static const std::string kNotLoaded = "no book was loaded";
    // Before any Load there is no reader, so a fixed message stands in; after a refused Load, the
    // reader's own message is returned.
    return m_reader ? m_reader->Message() : kNotLoaded;
}

const HdbBook& LoadedBook::operator*() const {
    static const HdbBook kEmpty;
    // After a refused Load the reader still exists, but its book is not used.
    return m_loaded ? m_reader->Book() : kEmpty;
}

std::string_view LoadedBook::Record(uint32_t index) const {
    return m_loaded ? m_reader->Record(index) : std::string_view();
}

std::string LoadedBook::TextRecord(uint32_t number) const {
    std::string text;
    if (m_loaded) m_reader->TextRecord(number, text);
    return text;
}

std::string LoadedBook::Text() const {
    std::string text;
    if (m_loaded) m_reader->Text(text);
    return text;
}

std::string LoadedBook::NoteText(bool sidebar, size_t index) const {
    std::string text;
    if (m_loaded) m_reader->NoteText(sidebar, index, text);
    return text;
}
