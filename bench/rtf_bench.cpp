/** @file rtf_bench.cpp
 ** Benchmark driver for the RTF importer: makes a large RTF document and imports RTF files. **/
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
#include "CLxRTFImporter.h"
#include "CLxRecord.h"
#include "CLxString.h"
#include "CMemBuffer.h"
#include "LxPosixPlatform.h"

namespace {

// RTF shaped like a word processor's: font, colour and style tables, an information group, then
// paragraphs of prose with formatting runs, escaped accented letters, Unicode escapes with their
// fallback, tabs, footnotes, a table now and then and a small hexadecimal picture per chapter.
std::string Generate(size_t size) {
    static const char* const kWords[] = {
        "the",      "a",         "of",           "and",
        "to",       "in",        "was",          "that",
        "light",    "sea",       "harbour",      "keeper",
        "evening",  "storm",     "window",       "morning",
        "letter",   "bridge",    "river",        "island",
        "remember", "quietly",   "grey",         "distant",
        "caf\\'e9", "na\\'efve", "\\u8212\\'97", "\\'93quoted\\'94",
        "r\\'f4le", "stra\\'dfe"};
    // Each run opens a group with formatting controls. It is closed with "} " after exactly one
    // word.
    static const char* const kRuns[] = {"{\\b ",     "{\\i ",    "{\\ul ",  "{\\strike ",
                                        "{\\super ", "{\\b\\i ", "{\\cf2 ", "{\\fs28 "};
    BenchRandom random(20240611);
    // The header opens the outer group and declares the font, colour and style tables, the
    // information group and the page size and margins.
    std::string rtf =
        "{\\rtf1\\ansi\\deff0\\adeflang1025\n"
        "{\\fonttbl{\\f0\\froman\\fprq2\\fcharset0 Liberation Serif;}"
        "{\\f1\\fswiss\\fprq2\\fcharset0 Liberation Sans;}}\n"
        "{\\colortbl;\\red0\\green0\\blue0;\\red128\\green0\\blue0;}\n"
        "{\\stylesheet{\\s0\\snext0\\ql\\widctlpar\\hyphpar0\\f0\\fs24 Normal;}"
        "{\\s1\\sbasedon0\\snext2\\qc\\b\\fs36 Heading 1;}}\n"
        "{\\info{\\title Benchmark Book}{\\author Folian Bench}"
        "{\\creatim\\yr2024\\mo6\\dy11\\hr10\\min0}}\n"
        "\\paperw11906\\paperh16838\\margl1134\\margr1134\\margt1134\\margb1134\n";
    rtf.reserve(size + 4096);
    uint32_t chapter = 0;
    // Each pass of the loop writes one whole chapter. The size is checked only between chapters,
    // so the document ends up larger than `size` by up to one chapter.
    while (rtf.size() < size) {
        ++chapter;
        rtf += "\\pard\\plain \\s1\\qc\\sb240\\sa120\\keepn\\b\\fs36 Chapter " +
               std::to_string(chapter) + "\\par\n";
        // The picture is a \shppict group holding 8 lines of 64 random hex digits, which is 512
        // digits or 256 bytes. It is followed by a \nonshppict alternative.
        rtf +=
            "\\pard\\plain \\s0\\qc{\\*\\shppict{\\pict{\\*\\picprop}\\pngblip\\picw16\\pich16"
            "\\picwgoal240\\pichgoal240\n";
        for (int line = 0; line < 8; ++line) {
            for (int b = 0; b < 64; ++b) rtf += "0123456789abcdef"[random.Next(16)];
            rtf += '\n';
        }
        rtf += "}}{\\nonshppict{\\pict\\wmetafile8 0100090000}}\\par\n";
        // Each chapter has 20 plus Next(20) paragraphs. One in four is indented with a hanging
        // first line.
        const uint32_t paragraphs = 20 + random.Next(20);
        for (uint32_t p = 0; p < paragraphs; ++p) {
            rtf += random.Next(4) == 0 ? "\\pard\\plain \\s0\\li720\\fi-360\\sa120\\f0\\fs24 "
                                       : "\\pard\\plain \\s0\\sa120\\f0\\fs24 ";
            const uint32_t words = 40 + random.Next(80);
            for (uint32_t w = 0; w < words; ++w) {
                // The pick is 0 for a formatting run, 1 for a tab and 2 for a footnote. Any other
                // value gives a plain word, so 37 of the 40 values give plain words.
                const uint32_t pick = random.Next(40);
                if (pick == 0) {
                    rtf += kRuns[random.Next(std::size(kRuns))];
                    rtf += kWords[random.Next(std::size(kWords))];
                    rtf += "} ";
                } else if (pick == 1) {
                    rtf += "\\tab ";
                } else if (pick == 2) {
                    rtf +=
                        "{\\super \\chftn}{\\footnote \\pard\\plain \\s0\\fs20 {\\super \\chftn} "
                        "A note about the ";
                    rtf += kWords[random.Next(std::size(kWords))];
                    rtf += ".}";
                } else {
                    rtf += kWords[random.Next(std::size(kWords))];
                    rtf += ' ';
                }
                // A newline is added after every twelfth word (w = 11, 23, …) so that source lines
                // stay short. RTF ignores these newlines in text.
                if (w % 12 == 11) rtf += '\n';
            }
            rtf += "\\par\n";
            // About one paragraph in 30 is followed by a two-cell table row.
            if (random.Next(30) == 0) {
                rtf +=
                    "\\trowd\\trgaph108\\cellx3000\\cellx6000\\pard\\intbl one\\cell "
                    "\\pard\\intbl two\\cell\\row\\pard\n";
            }
        }
    }
    // Closes the outer group opened by {\rtf1.
    rtf += "}\n";
    return rtf;
}

// Imports IN, writes the OML to OUT and, given a folder, lists each picture and writes it
// there. Prints the import time in seconds (reading the file included) on standard output.
int Import(const char* in, const char* out, const char* imageFolder) {
    CMemBuffer output;
    CLxArray images;
    CLxRTFImporter importer;
    // Only ImportFile is timed, which includes reading the input file.
    const auto start = std::chrono::steady_clock::now();
    const RTFStatus status = importer.ImportFile(CLxFile(in), output, images);
    const auto end = std::chrono::steady_clock::now();
    int result = 0;
    // On failure the status and the importer's stop position are reported and the result becomes
    // 1. The output and images are still passed to FinishBenchImport.
    if (status != kRTFOk) {
        std::fprintf(stderr, "rtf_bench: %s: status %d at byte %u\n", in, status,
                     importer.StopPosition());
        result = 1;
    }
    return FinishBenchImport(out, output, images, imageFolder, end - start, result);
}

}  // namespace

int main(int argc, char** argv) {
    LxUsePosixPlatform();
    // BenchMain receives the generator, the importer and the usage text, and the command line
    // chooses between generating and importing.
    return BenchMain(argc, argv, Generate, Import,
                     "usage: folian_rtf_bench generate OUT.rtf SIZE_MB\n"
                     "       folian_rtf_bench import IN.rtf OUT.oml [IMAGE_FOLDER]\n");
}
