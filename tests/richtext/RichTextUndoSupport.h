/** @file RichTextUndoSupport.h
 ** A whole-document snapshot for the undo tests: text, character runs by look, paragraph runs,
 ** and objects with their sizes and data. **/
#pragma once

#include <cstring>
#include <sstream>
#include <string>

#include "RichTextTestSupport.h"

// Everything an undo must restore, in one comparable string.
inline std::string DocumentSnapshot(const CLxRichText& text) {
    // Each section is labelled and written in a fixed order, so two snapshots compare equal only
    // when the text units, run boundaries, formats and objects all match.
    std::ostringstream out;
    out << "text:";
    // Units are written as numbers, so paragraph ends, line feeds and surrogate halves show up in
    // the string like any other unit.
    for (int32_t i = 0; i < text.TextLength(); ++i) out << ' ' << int(text.Text()[i]);
    out << "\nruns:";
    for (int32_t i = 0; i < text.CharRuns().Count(); ++i) {
        const LxRunPair& run = text.CharRuns().Run(i);
        // A run with a negative index is the table's end marker, so only its start is recorded.
        if (run.index < 0) {
            out << " end@" << run.start;
            continue;
        }
        // Formats are written field by field rather than as a style index, so two documents that
        // number the same look differently still compare equal.
        const LxCharFormat& f = text.Styles().At(run.index);
        out << " [" << run.start << " font" << f.font << " bits" << f.styleBits << " size"
            << f.pointSize << " rgb" << int(f.red) << ',' << int(f.green) << ',' << int(f.blue)
            << " shift" << f.baselineShift << " case" << f.caseBits << " mark" << f.markBits
            << " custom" << f.custom[0] << ',' << f.custom[1] << ',' << f.custom[2] << ','
            << f.custom[3] << (f.object ? " object" : "") << ']';
    }
    out << "\nparagraphs:";
    for (int32_t i = 0; i < text.ParaRuns().Count(); ++i) {
        const LxRunPair& run = text.ParaRuns().Run(i);
        if (run.index < 0) {
            out << " end@" << run.start;
            continue;
        }
        const LxParaFormat& p = text.ParaFormats().At(run.index);
        out << " [" << run.start << " j" << p.justification << " first" << p.firstIndent << " left"
            << p.leftIndent << " right" << p.rightIndent << ']';
    }
    out << "\nobjects:";
    // Object records are walked as a chain from First until IsEnd; a record's data bytes are
    // written only when it has a data buffer.
    for (const LxObjectRecord* r = text.Objects().First(); !text.Objects().IsEnd(r); r = r->next) {
        out << " [" << r->position << " kind" << r->kind << ' ' << r->width << 'x' << r->height
            << 'x' << r->depth << " data";
        if (r->data)
            for (uint32_t k = 0; k < r->data->Size(); ++k) out << ' ' << int(r->data->Data()[k]);
        out << ']';
    }
    return out.str();
}
