/** @file LxStatus.cpp
 ** The texts of the foundation's status codes. **/
#include "LxStatus.h"

// Only codes 1 and 50 to 55 are named here. kLxOk and codes owned by other modules fall to
// default.
const char* LxFoundationStatusText(LxStatus status) {
    switch (status) {
        case kLxNullArgument:
            return "a required argument is missing";
        case kLxWrongMode:
            return "the stream does not allow this operation";
        case kLxAlreadyOpen:
            return "the stream is already open";
        case kLxNotOpen:
            return "the stream is not open";
        case kLxEndOfStream:
            return "the end of the stream was reached";
        case kLxMalformed:
            return "the typed object is malformed";
        case kLxBadVersion:
            return "the typed object's version is not supported";
        // Null, not a generic text, marks a code that the foundation does not own.
        default:
            return nullptr;
    }
}
