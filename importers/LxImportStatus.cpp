/** @file LxImportStatus.cpp
 ** The texts of the converter's and the importers' statuses. **/
#include "LxImportStatus.h"

#include "LxFileStatus.h"

// The importers' own codes are named here, and anything else falls through to the lower layers.
// The four damaged-RTF codes share one sentence but keep their number, so 991 reads "the RTF file
// is damaged (status 991)".
std::string LxImportStatusText(LxStatus status) {
    switch (status) {
        case kLxNotConverted:
            return "the type of the file is not converted";
        case kLxSomeImagesNotConverted:
            return "some images could not be converted";
        case kLxNotAPackage:
            return "the package is not an XML file";
        case kLxHtmlCutShort:
            return "the HTML could not be read to its end";
        case kLxHtmlNoMemory:
        case kRTFNoMemory:
            return "out of memory, or the document is nested too deeply";
        case kRTFUnbalancedGroup:
        case kRTFBadHexDigit:
        case kRTFEndInControlWord:
        case kRTFControlWordTooLong:
            return "the RTF file is damaged (status " + std::to_string(status) + ")";
        default:
            break;
    }
    // The foundation's text is tried first. A null from it means the code is not the foundation's,
    // and the file layer's text is the last resort.
    if (const char* text = LxFoundationStatusText(status)) return text;
    return LxFileStatusText(status);
}
