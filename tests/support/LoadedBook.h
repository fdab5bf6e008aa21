/** @file LoadedBook.h
 ** A book file held in memory and read with the book reader, for tests to look into. **/
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "BookReader.h"

class LoadedBook {
public:
    LoadedBook() = default;
    // The reader keeps a view of the bytes, so a loaded book stays where it is.
    LoadedBook(const LoadedBook&) = delete;
    LoadedBook& operator=(const LoadedBook&) = delete;

    // Reads `bytes` as a book; false when the reader refuses it, and Message() says why.
    bool Load(std::string bytes);
    bool Load(const std::vector<uint8_t>& bytes);
    bool Loaded() const { return m_loaded; }
    const std::string& Message() const;

    // The book as read; an empty book when none was loaded.
    const HdbBook& operator*() const;
    const HdbBook* operator->() const { return &**this; }
    const std::string& Bytes() const { return m_bytes; }
    std::string_view Record(uint32_t index) const;

    // The text of text record `number` (1 for the first), of all of them, or of one note;
    // empty when there is no such text.
    std::string TextRecord(uint32_t number) const;
    std::string Text() const;
    std::string NoteText(bool sidebar, size_t index) const;

private:
    std::string m_bytes;
    std::unique_ptr<BookReader> m_reader;
    bool m_loaded = false;
};
