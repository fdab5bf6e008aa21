/** @file FolianDocumentMessages.h
 ** The message types and change codes of the document lifecycle. **/
#pragma once

#include <cstdint>

// Answers of the document's alerts, posted to the document view as a CLxCommand whose id is the
// button (kLxAlertOk, kLxAlertCancel, kLxAlertNo).
inline constexpr int16_t kFolianMsgSaveAlert = 61;    // the "Save" failure alert (OK only)
inline constexpr int16_t kFolianMsgCloseAlert = 62;   // the close prompt (Yes, No, Cancel)
inline constexpr int16_t kFolianMsgRevertAlert = 68;  // the "Revert" confirmation (OK, Cancel)
// Sent by the window to its document view before it closes. Handled (true): the document asks
// the user first and closes the window itself, or sends 29, once answered. Not handled: close.
inline constexpr int16_t kFolianMsgCloseRequest = 72;
// A command object (CFolianState) finished: sent to the target whose chain it was in.
inline constexpr int16_t kFolianMsgStateDone = 75;       // it did what it was made for
inline constexpr int16_t kFolianMsgStateCancelled = 76;  // cancelled or failed
// The timer of the document's idle read steps (its ticks arrive with this type).
inline constexpr int16_t kFolianMsgReadStep = 77;

// What changed, as the document tells its listeners.
enum : int32_t {
    kFolianChangeTitle = 1,     // the name, the modified state or the status text (window title)
    kFolianChangeLoaded = 2,    // the read job finished; the whole file is in the document
    kFolianChangeReverted = 3,  // the document was emptied to be read again
    kFolianChangeBookInfo = 9,  // the book information was edited
};
