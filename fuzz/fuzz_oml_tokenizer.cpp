/** @file fuzz_oml_tokenizer.cpp
 ** Fuzz target: reads the input as OML tokens in both dialects, from the start and restarted. **/
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "OmlHeader.h"
#include "OmlTokenizer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> text(data, size);
    for (OmlDialect dialect : {OmlDialect::Editor, OmlDialect::Compiler}) {
        const OmlTokenizer tokens(text, dialect);
        std::vector<OmlToken> read;
        for (size_t pos = 0; pos < size;) {
            const OmlToken token = tokens.Read(pos);
            // Every token starts where asked, makes progress and stays inside the text.
            if (token.start != pos || token.end <= pos || token.end > size) abort();
            if (token.lettersEnd > token.end || token.argument.valueEnd > size) abort();
            read.push_back(token);
            if (token.kind == OmlTokenKind::Partial) break;
            pos = token.end;
        }
        // Going back to any token gives the same token again.
        for (const OmlToken& token : read) {
            const OmlToken again = tokens.Read(token.start);
            if (again.end != token.end || again.kind != token.kind || again.tag != token.tag) {
                abort();
            }
        }
    }
    OmlBookInfo::FromOmlText(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
