#!/bin/sh
# Writes a generated OML book of plain prose to standard output, SIZE_MB (default 10) big.
#
# Prose from a fixed word list with a fixed seed, so every run gives the same book:
# sentences of 6 to 21 words, paragraphs of 3 to 8 sentences, now and then an italic or bold
# phrase, a soft hyphen, a centred heading and a page break.
set -eu
SIZE_MB=${SIZE_MB:-10}
awk -v limit=$((SIZE_MB * 1024 * 1024)) '
BEGIN {
    srand(20240611)
    n = split("the a of and to in was that it his her with as for on at by from had not " \
              "but were which one all she they there been this have when would their who " \
              "into more over after than some could only then them these time about out " \
              "light sea harbour keeper evening storm window morning letter village bridge " \
              "river lantern almanac island shore voice silence story weather stranger " \
              "garden winter summer journey promise memory candle tower mountain valley " \
              "walked remembered answered listened carried wondered noticed watched " \
              "slowly quietly early gently suddenly patiently carefully already " \
              "old grey narrow bright cold distant familiar quiet small heavy ordinary", words, " ")
    printf "\\v\r\nTITLE=\"Benchmark Book\"\r\nAUTHOR=\"compile_bench.sh\"\r\n\\v"
    size = 60; chapter = 0
    while (size < limit) {
        if (size == 60 || rand() < 0.02) {
            chapter++
            line = sprintf("\\p\\c\\BChapter %d\\B\\c\r\n\r\n", chapter)
            printf "%s", line; size += length(line)
        }
        para = ""
        sentences = 3 + int(rand() * 6)
        for (s = 0; s < sentences; s++) {
            count = 6 + int(rand() * 16)
            sentence = ""
            for (w = 0; w < count; w++) {
                word = words[1 + int(rand() * n)]
                if (w == 0) word = toupper(substr(word, 1, 1)) substr(word, 2)
                r = rand()
                if (r < 0.01) word = "\\i" word "\\i"
                else if (r < 0.015) word = "\\B" word "\\B"
                else if (r < 0.02 && length(word) > 6) word = substr(word, 1, 3) "\\-" substr(word, 4)
                sentence = sentence (w ? " " : "") word
            }
            para = para (s ? " " : "") sentence "."
        }
        para = para "\r\n\r\n"
        printf "%s", para; size += length(para)
    }
}'
