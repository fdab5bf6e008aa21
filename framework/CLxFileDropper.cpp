/** @file CLxFileDropper.cpp
 ** Accepting dropped files by their extension and handing them over. **/
#include "CLxFileDropper.h"

#include <memory>

#include "CLxFile.h"
#include "CLxMessage.h"

namespace {

// Only A to Z are folded, so the case-insensitive match covers ASCII letters alone and all other
// bytes must match exactly.
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Compares the last characters of the text with `end`, for example "Notes.TXT" against ".txt":
// start = 9 - 4 = 5, and ".TXT" lowered equals ".txt", so it answers true.
bool EndsWithIgnoringCase(const std::string& text, const std::string& end) {
    if (end.size() > text.size()) return false;
    const size_t start = text.size() - end.size();
    for (size_t i = 0; i < end.size(); ++i) {
        if (LowerAscii(text[start + i]) != LowerAscii(end[i])) return false;
    }
    return true;
}

}  // namespace

CLxFileDropper::CLxFileDropper(ILxMessageTarget* owner) : m_owner(owner) {}

void CLxFileDropper::AddExtension(const std::string& extension) {
    // Empty extensions are skipped, because an empty ending would match every path.
    if (!extension.empty()) m_extensions.push_back(extension);
}

// With no extensions added, no path is accepted.
bool CLxFileDropper::Accepts(const std::string& path) const {
    for (const std::string& extension : m_extensions) {
        if (EndsWithIgnoringCase(path, extension)) return true;
    }
    return false;
}

bool CLxFileDropper::HandleMessage(int16_t type, CLxMessage* message, CLxMessageHandlerChain&) {
    // Any other message, drag leave included, is left unanswered so the rest of the chain sees it.
    if (type != kLxMsgDragEnter && type != kLxMsgDragOver && type != kLxMsgDrop) return false;
    auto* drag = dynamic_cast<CLxDragMessage*>(message);
    // A message that carries no drag data is not answered either.
    if (drag == nullptr || drag->Drag() == nullptr) return false;
    ILxDragImp& data = *drag->Drag();
    const int32_t count = data.FileCount();
    if (type == kLxMsgDrop) {
        // Paths are read first: an owner opening a file may start anything, even another drag.
        std::vector<std::string> accepted;
        for (int32_t i = 0; i < count; ++i) {
            std::string path = data.FilePath(i);
            if (Accepts(path)) accepted.push_back(std::move(path));
        }
        for (const std::string& path : accepted) HandFile(path);
        // The drop answers copy when at least one file was handed over, even when there is no
        // owner to receive it.
        drag->SetEffect(accepted.empty() ? kLxDropNone : kLxDropCopy);
        return true;
    }
    bool any = false;
    // The loop stops at the first accepted path, so the remaining paths are not read.
    for (int32_t i = 0; i < count && !any; ++i) any = Accepts(data.FilePath(i));
    drag->SetEffect(any ? kLxDropCopy : kLxDropNone);
    return true;
}

void CLxFileDropper::HandFile(const std::string& path) {
    // Without an owner, accepted files are discarded.
    if (m_owner == nullptr) return;
    // Each file is sent in its own message, which owns the CLxFile for the length of the send.
    CLxFileMessage message(std::make_unique<CLxFile>(path));
    m_owner->SendMessage(kLxMsgOpenFile, &message);
}
