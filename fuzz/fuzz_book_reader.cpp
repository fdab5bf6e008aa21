/** @file fuzz_book_reader.cpp
 ** Fuzz target: reads the input as an HDB book, as the dump command does. **/
#include <cstdint>
#include <string>
#include <string_view>

#include "BookReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    BookReader reader(std::string_view(reinterpret_cast<const char*>(data), size));
    bool ok = reader.Read();
    std::string text;
    if (ok) {
        const HdbBook& book = reader.Book();
        // Text record by record, as the reader advises for untrusted books.
        for (uint32_t i = 1; i <= book.textSizes.size(); ++i) reader.TextRecord(i, text);
        for (size_t i = 0; i < book.sidebarIndex.size(); ++i) reader.NoteText(true, i, text);
        for (size_t i = 0; i < book.footnoteIndex.size(); ++i) reader.NoteText(false, i, text);
    }
    // Any record, sound or not, must be safe to ask for.
    reader.TextRecord(1, text);
    reader.Record(0);
    return 0;
}
