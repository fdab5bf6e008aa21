/** @file FolianDocumentTexts.cpp
 ** The lifecycle's texts: the string tables when loaded, else their English. **/
#include "FolianDocumentTexts.h"

#include <string>

#include "CLxGlobalVars.h"
#include "CLxLocalStringManager.h"
#include "LxUtf8.h"

namespace {

// The English of the tables (resources/strings), for a process that loaded none.
const char* English(LxStringId id) {
    // "^1" marks where FolianDocumentText puts its argument. An id not listed gives "", so its
    // text comes out empty when no table supplies one.
    switch (id) {
        case kStrUntitled:
            return "untitled";
        case kStrUntitledNumbered:
            return "untitled ^1";
        case kStrSaveAsTitle:
            return "Save As";
        case kStrFilterOml:
            return "OML Files";
        case kStrStatusOpening:
            return "Opening ^1";
        case kStrStatusImporting:
            return "Importing ^1";
        case kStrStatusReverting:
            return "Reverting ^1";
        case kStrSaveAlertTitle:
            return "Save";
        case kStrSaveFailed:
            return "Could not save file.";
        case kStrSaveFailedNamed:
            return "An unexpected error occurred while writing the file \"^1\".";
        case kStrSaveFailedUnnamed:
            return "An unexpected error occurred while writing the file.";
        case kStrRevertAlertTitle:
            return "Revert";
        case kStrRevertQuestion:
            return "Revert to saved version of \"^1\"?";
        case kStrRevertDetail:
            return "Reverting will lose your current changes, and cannot be undone.";
        case kStrCloseAlertTitle:
            return "Close";
        case kStrSaveChangesQuestion:
            return "Save changes to ^1?";
        case kStrLogOpeningFile:
            return "Opening file \"^1\"";
        case kStrLogRevertingFile:
            return "Reverting file \"^1\"";
        case kStrLogUnsupportedImages:
            return "The file \"^1\" contains some images that are not supported in Folian";
        case kStrLogConvertError:
            return "Error converting \"^1\" to OML.";
        default:
            return "";
    }
}

}  // namespace

// The UTF-8 bytes become UTF-16 code units, and the length passed is counted in units, not
// characters.
CLxString FolianStringFromUtf8(const std::string& utf8) {
    const std::u16string units = LxUtf8ToUtf16(utf8);
    return CLxString(units.data(), static_cast<uint32_t>(units.size()));
}

// A loaded string manager's FormatString result wins. Otherwise the English text is formatted
// here: each "^1" is replaced by the argument, or dropped when the argument is null, and a '^' not
// followed by '1' is copied as it stands. For example, "Opening ^1" with "a.oml" gives "Opening
// a.oml".
CLxString FolianDocumentText(LxStringId id, const CLxString* argument) {
    if (CLxLocalStringManager* strings = CLxGlobalVars::Get().Strings()) {
        if (const CLxString* text = strings->FormatString(id, argument)) return *text;
    }
    const std::u16string english = LxUtf8ToUtf16(English(id));
    CLxString result;
    for (size_t i = 0; i < english.size(); ++i) {
        if (english[i] == u'^' && i + 1 < english.size() && english[i + 1] == u'1') {
            if (argument) result.Append(*argument);
            // This skips the '1' so it is not copied after the argument.
            ++i;
        } else {
            result.Append(&english[i], 1);
        }
    }
    return result;
}

// The UTF-8 argument is converted first and passed by address, so "^1" is always filled here.
CLxString FolianDocumentText(LxStringId id, const std::string& utf8Argument) {
    const CLxString argument = FolianStringFromUtf8(utf8Argument);
    return FolianDocumentText(id, &argument);
}

// The formatted text is turned back into UTF-8 for the log.
std::string FolianDocumentLogText(LxStringId id, const std::string& utf8Argument) {
    const CLxString text = FolianDocumentText(id, utf8Argument);
    return LxUtf16ToUtf8(std::u16string_view(text.Text(), text.Length()));
}
