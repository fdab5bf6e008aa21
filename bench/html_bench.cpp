/** @file html_bench.cpp
 ** Benchmark driver for the HTML importer: makes a large HTML document and imports HTML files. **/
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "BenchSupport.h"
#include "CLxArray.h"
#include "CLxData.h"
#include "CLxFile.h"
#include "CLxHTMLImporter.h"
#include "CLxRecord.h"
#include "CLxString.h"
#include "CMemBuffer.h"
#include "LxPosixPlatform.h"

namespace {

// HTML shaped like a converted book: a style sheet, chapters with headings and anchors,
// paragraphs of prose with inline formatting, entities, accented letters, links, nested lists,
// a table now and then and an image per chapter.
std::string Generate(size_t size) {
    static const char* const kWords[] = {
        "the",         "a",          "of",      "and",
        "to",          "in",         "was",     "that",
        "light",       "sea",        "harbour", "keeper",
        "evening",     "storm",      "window",  "morning",
        "letter",      "bridge",     "river",   "island",
        "remember",    "quietly",    "grey",    "distant",
        "caf\xc3\xa9", "na&iuml;ve", "&mdash;", "&ldquo;quoted&rdquo;",
        "r\xc3\xb4le", "&amp;"};
    static const char* const kRuns[][2] = {
        {"<b>", "</b>"},       {"<i>", "</i>"},     {"<em>", "</em>"},
        {"<u>", "</u>"},       {"<sup>", "</sup>"}, {"<span class=\"it\">", "</span>"},
        {"<code>", "</code>"}, {"<big>", "</big>"}};
    BenchRandom random(20240611);
    std::string html =
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Benchmark Book</title>\n"
        "<style>\n.it { font-style: italic }\n.c, .centre { text-align: center }\n"
        "p.note { font-weight: bold; }\n</style></head>\n<body>\n";
    html.reserve(size + 4096);
    uint32_t chapter = 0;
    while (html.size() < size) {
        ++chapter;
        const std::string n = std::to_string(chapter);
        html += "<h1 id=\"ch" + n + "\">Chapter " + n + "</h1>\n";
        html += "<p class=\"c\"><img src=\"pic.png\" alt=\"\"></p>\n";
        const uint32_t paragraphs = 20 + random.Next(20);
        for (uint32_t p = 0; p < paragraphs; ++p) {
            html += random.Next(8) == 0 ? "<p class=\"note\">" : "<p>";
            const uint32_t words = 40 + random.Next(80);
            for (uint32_t w = 0; w < words; ++w) {
                const uint32_t pick = random.Next(40);
                if (pick == 0) {
                    const auto& run = kRuns[random.Next(std::size(kRuns))];
                    html += run[0];
                    html += kWords[random.Next(std::size(kWords))];
                    html += run[1];
                    html += ' ';
                } else if (pick == 1) {
                    html += "<a href=\"#ch" + std::to_string(1 + random.Next(chapter)) + "\">";
                    html += kWords[random.Next(std::size(kWords))];
                    html += "</a> ";
                } else {
                    html += kWords[random.Next(std::size(kWords))];
                    html += ' ';
                }
                if (w % 12 == 11) html += '\n';
            }
            html += "</p>\n";
            if (random.Next(20) == 0) {
                html += "<ul><li>one</li><li>two<ol><li>first</li><li>second</li></ol></li></ul>\n";
            }
            if (random.Next(30) == 0) {
                html += "<table><tr><td>one</td><td>two</td></tr></table>\n";
            }
        }
    }
    html += "</body></html>\n";
    return html;
}

bool EndsWith(const std::string& text, const std::string& ending) {
    return text.size() >= ending.size() &&
           text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

// Imports IN (an HTML file, or a package when it ends in ".opf"), writes the OML to OUT and,
// given a folder, lists each image and writes it there. Prints the import time in seconds
// (reading the file included) on standard output.
int Import(const char* in, const char* out, const char* imageFolder) {
    CMemBuffer output;
    CLxArray images;
    CLxHTMLImporter importer;
    const auto start = std::chrono::steady_clock::now();
    const LxFileStatus status = EndsWith(in, ".opf")
                                    ? importer.ImportPackage(CLxFile(in), output, images)
                                    : importer.ImportFile(CLxFile(in), output, images);
    const auto end = std::chrono::steady_clock::now();
    int result = 0;
    if (status != 0) {
        std::fprintf(stderr, "html_bench: %s: status %d\n", in, status);
        result = 1;
    }
    for (const LxSkippedFile& skipped : importer.Skipped()) {
        if (imageFolder) std::fprintf(stderr, "not read: %s\n", skipped.reference.c_str());
    }
    return FinishBenchImport(out, output, images, imageFolder, end - start, result);
}

}  // namespace

int main(int argc, char** argv) {
    LxUsePosixPlatform();
    return BenchMain(argc, argv, Generate, Import,
                     "usage: folian_html_bench generate OUT.html SIZE_MB\n"
                     "       folian_html_bench import IN.html|IN.opf OUT.oml [IMAGE_FOLDER]\n");
}
