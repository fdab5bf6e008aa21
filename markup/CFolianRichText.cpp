/** @file CFolianRichText.cpp
 ** The document view: its tables, its file and state, and opening, saving and reverting. **/
#include "CFolianRichText.h"

#include <algorithm>
#include <string>

#include "CFolianLifecycleHandler.h"
#include "CFolianMarkupReader.h"
#include "CFolianMarkupWriter.h"
#include "CLxAlert.h"
#include "CLxApplication.h"
#include "CLxArray.h"
#include "CLxConverter.h"
#include "CLxData.h"
#include "CLxFile.h"
#include "CLxGlobalVars.h"
#include "FolianDocumentTexts.h"
#include "LxImporterRegistry.h"
#include "LxNamedRecord.h"

namespace {

// Raised for each new document; names the untitled ones.
uint32_t g_documentCounter = 0;

// Idle read steps come this often: the gap lets the loop handle input and paint in between.
constexpr int32_t kReadStepIntervalMs = 10;

// One image record as an entry of the image table, named by the record's name with ".png".
CLxRef<CFolianImageEntry> ImageEntryOf(const CLxType* record) {
    std::string name;
    const CLxData* data = LxRecordData(record);
    // A record without a name or without data gives an empty reference, and CFolianEntryTable::Set
    // ignores that, so such an image never enters the table.
    if (!LxRecordName(record, name) || !data) return {};
    CLxRef<CFolianImageEntry> entry = LxMakeRef<CFolianImageEntry>();
    // The table keys the entry on its Hash(); a later record with the same hash replaces the
    // earlier one in its place.
    entry->SetName(CFolianImageEntry::NameFromSource(
        CLxString(name.data(), static_cast<uint32_t>(name.size()), 1)));
    // A picture that does not decode keeps its name: the object shows it missing.
    entry->SetPng(data->Data(), data->Length());
    return entry;
}

// Footnotes and sidebars share this builder and differ only by the kind passed in; a record
// without a name or data gives an empty reference that Set skips.
CLxRef<CFolianSidebarEntry> BlockEntryOf(const CLxType* record, FolianBlockKind kind) {
    std::string id;
    const CLxData* data = LxRecordData(record);
    if (!LxRecordName(record, id) || !data) return {};
    CLxRef<CFolianSidebarEntry> entry = LxMakeRef<CFolianSidebarEntry>(
        kind, CLxString(id.data(), static_cast<uint32_t>(id.size()), 1));
    entry->SetBody(data->Data(), data->Length());
    return entry;
}

}  // namespace

// Each new view takes the next number from the file-wide counter, so the first untitled document
// gets 1 and Name shows it without a number; the lifecycle handler is owned here and registered
// with AddHandler.
CFolianRichText::CFolianRichText(int32_t id, CLxContainer* parent)
    : CLxRichText(id, parent),
      m_untitledNumber(++g_documentCounter),
      m_lifecycle(std::make_unique<LifecycleHandler>(*this)) {
    AddHandler(m_lifecycle.get(), false);
}

CFolianRichText::~CFolianRichText() {
    // Stopping the read first means no timer step or reader slice touches the document while it is
    // torn down.
    StopReading();
    RemoveHandler(m_lifecycle.get());
    // The objects are disposed of while the tables they are counted in still exist.
    while (!m_objects.IsEnd(m_objects.First())) DisposeObject(m_objects.First());
}

void CFolianRichText::SetMagnification(int32_t magnification) {
    // Values below 1 are raised to 1, so 0 or -3 both become 1; Open passes the value to the
    // reader.
    m_magnification = std::max(1, magnification);
}

void CFolianRichText::Draw(ILxGraphicsContextImp& context, const LxRect& area) {
    CLxRichText::Draw(context, area);
    // The view follower runs after every paint, as well as after each edit made outside a quiet
    // phase.
    if (m_viewFollower) m_viewFollower();
}

// --- File, name and state. ---

void CFolianRichText::SetFile(const std::string& path) {
    // An empty path detaches the document from any file, so Name falls back to the untitled text.
    if (path.empty()) {
        m_file.reset();
    } else {
        m_file = std::make_unique<CLxFile>(path);
    }
    Notify(kFolianChangeTitle);
}

CLxString CFolianRichText::Name() const {
    if (m_file) return FolianStringFromUtf8(m_file->Name());
    // Without a file, number 1 gives the plain untitled text, and number 3 gives the numbered text
    // with "3".
    if (m_untitledNumber <= 1) return FolianDocumentText(kStrUntitled);
    return FolianDocumentText(kStrUntitledNumbered, std::to_string(m_untitledNumber));
}

void CFolianRichText::SetModified(bool modified) {
    // Listeners hear of a change only when the flag actually flips, so a run of edits sends one
    // title notice.
    if (m_modified == modified) return;
    m_modified = modified;
    Notify(kFolianChangeTitle);
}

// Without a running read job the progress is 1.0, which means complete.
double CFolianRichText::ReadProgress() const { return m_readJob ? m_readJob->Progress() : 1.0; }

void CFolianRichText::SetBookInfo(const FolianBookInfo& info) {
    m_bookInfo = info;
    // The flag is set directly instead of through SetModified, so the title notice goes out even
    // when the document was already modified.
    m_modified = true;
    Notify(kFolianChangeTitle);
    Notify(kFolianChangeBookInfoEdited);
}

void CFolianRichText::TextChanged(int32_t position, int32_t lengthChange) {
    CLxRichText::TextChanged(position, lengthChange);
    // While m_quiet is set (during a read slice or Clear), edits neither mark the document
    // modified nor move the view.
    if (!m_quiet) SetModified(true);
    if (!m_quiet && m_viewFollower) m_viewFollower();
}

void CFolianRichText::AttributesChanged(int32_t position, uint32_t mask) {
    CLxRichText::AttributesChanged(position, mask);
    if (!m_quiet) SetModified(true);
    if (!m_quiet && m_viewFollower) m_viewFollower();
}

// --- Listeners. ---

int32_t CFolianRichText::AddListener(Listener listener) {
    // Keys start at 1 and rise with each listener; RemoveListener takes the returned key.
    m_listeners.emplace_back(++m_lastListenerKey, std::move(listener));
    return m_lastListenerKey;
}

void CFolianRichText::RemoveListener(int32_t key) {
    // An unknown key removes nothing.
    std::erase_if(m_listeners, [key](const auto& entry) { return entry.first == key; });
}

void CFolianRichText::Notify(int32_t change) {
    // A listener may add or remove listeners: it is called from a copy.
    const auto listeners = m_listeners;
    for (const auto& [key, listener] : listeners) {
        if (listener) listener(*this, change);
    }
}

// --- Opening and reading. ---

LxStatus CFolianRichText::OpenFile(const std::string& path) {
    // The previous file is held aside because Open reads from m_file; a result of
    // kLxSomeImagesNotConverted counts as opened and keeps the new file.
    std::unique_ptr<CLxFile> previous = std::move(m_file);
    m_file = std::make_unique<CLxFile>(path);
    const LxStatus status = Open(false);
    // A file that could not be converted is not the document's: it keeps the one it had.
    if (status != 0 && status != kLxSomeImagesNotConverted) m_file = std::move(previous);
    return status;
}

LxStatus CFolianRichText::Open(bool revert) {
    if (!m_file) return kLxFileNotFound;
    const std::string path = m_file->Path();
    CLxGlobalVars& globals = CLxGlobalVars::Get();
    globals.LogText(
        LxLogLevel::Message, nullptr,
        FolianDocumentLogText(revert ? kStrLogRevertingFile : kStrLogOpeningFile, path).c_str());

    CLxConverter converter;
    // Conversion runs before Clear, so a file that fails to convert leaves the current text,
    // tables and undo untouched.
    const LxStatus status = converter.Convert(*m_file);
    const LxLogPlace place{path.c_str(), 0, false};
    if (status == kLxSomeImagesNotConverted) {
        globals.LogText(LxLogLevel::Warning, &place,
                        FolianDocumentLogText(kStrLogUnsupportedImages, path).c_str());
    } else if (status != 0) {
        globals.LogText(LxLogLevel::Error, &place,
                        FolianDocumentLogText(kStrLogConvertError, path).c_str());
        return status;
    }

    // Clear stops any earlier read and empties the text, undo lists and tables before the new
    // content is filled in.
    Clear();
    if (revert) Notify(kFolianChangeReverted);

    const CMemBuffer& body = converter.Body();
    std::string text(reinterpret_cast<const char*>(body.Data()), body.Size());
    // The body is copied and ended with a NUL, and the string is then moved into the reader.
    text.push_back('\0');

    CLxArray& images = converter.Images();
    for (uint32_t i = 0; i < images.Count(); ++i) m_images.Set(ImageEntryOf(images.At(i)));
    CLxArray& sidebars = converter.Sidebars();
    for (uint32_t i = 0; i < sidebars.Count(); ++i) {
        m_sidebars.Set(BlockEntryOf(sidebars.At(i), FolianBlockKind::Sidebar));
    }
    CLxArray& footnotes = converter.Footnotes();
    for (uint32_t i = 0; i < footnotes.Count(); ++i) {
        m_footnotes.Set(BlockEntryOf(footnotes.At(i), FolianBlockKind::Footnote));
    }

    // The reader fills m_readInfo as it finds the header fields, and ContinueReading converts it
    // into m_bookInfo after every slice.
    m_readInfo = OmlBookInfo();
    LxMarkupReadSettings settings;
    settings.magnification = m_magnification;
    settings.largeBaseFont = m_largeBaseFont;
    settings.bookInfo = &m_readInfo;
    settings.fileName = path;
    // What the reader inserts is the file, not an edit to undo.
    m_optionsBeforeReading = m_options;
    m_options &= ~kLxRtOptRecordUndo;
    m_readJob = std::make_unique<CFolianMarkupReader>(*this, std::move(text), settings);
    // The loading bit stays set until ReadingDone or StopReading clears it.
    m_state |= kFolianStateLoading;

    const LxStringId statusId = revert                                    ? kStrStatusReverting
                                : LxInputTypeOf(path) == LxInputType::Oml ? kStrStatusOpening
                                                                          : kStrStatusImporting;
    m_statusText = FolianDocumentText(statusId, m_file->Name());
    // The new content starts unmodified, and closing needs fresh approval.
    m_modified = false;
    m_closeApproved = false;
    Notify(kFolianChangeTitle);

    // The first slice runs at once; the timer starts only when work remains, and it drives the
    // rest in steps kReadStepIntervalMs apart.
    if (ContinueReading(CFolianMarkupReader::kFirstSliceMs)) {
        StartTimer(0, kReadStepIntervalMs, kFolianMsgReadStep);
    }
    // The conversion status is returned, so kLxSomeImagesNotConverted reaches the caller even
    // though reading went on.
    return status;
}

bool CFolianRichText::ContinueReading(uint64_t budgetMs) {
    if (!m_readJob) return false;
    // A tick delivered inside a slice (a nested event loop) waits for the next step.
    if (m_quiet) return true;
    m_quiet = true;
    // The reader runs with m_quiet set, so its insertions neither mark the document modified nor
    // call the follower.
    const bool more = m_readJob->Run(budgetMs);
    m_quiet = false;
    // The book info is refreshed after each slice, so fields read so far are visible while loading
    // continues.
    m_bookInfo = FolianBookInfo::FromOml(m_readInfo);
    if (more) {
        Notify(kFolianChangeProgress);
        return true;
    }
    ReadingDone();
    return false;
}

void CFolianRichText::FinishReading() {
    // Slices run with an unlimited budget until the reader reports no more work; with no read job
    // the loop ends at once.
    while (ContinueReading(UINT64_MAX)) {
    }
}

void CFolianRichText::ReadingDone() {
    StopTimer(kFolianMsgReadStep);
    m_readJob.reset();
    m_state &= ~kFolianStateLoading;
    // Only the record-undo bit is restored from before the read; any other option bits changed
    // meanwhile stay as they are.
    m_options = (m_options & ~kLxRtOptRecordUndo) | (m_optionsBeforeReading & kLxRtOptRecordUndo);
    // Nothing read can be undone, and nothing from before the read either.
    m_undoList.reset();
    m_redoList.reset();
    m_openStep = nullptr;
    m_lastUndoKind = 0;
    m_statusText.Clear();
    // The caret starts at the top, unless the user already typed somewhere.
    if (!m_modified) SetSelection(0, 0);
    Notify(kFolianChangeLoaded);
    Notify(kFolianChangeTitle);
}

void CFolianRichText::StopReading() {
    // Unlike ReadingDone, this keeps the undo lists and selection and sends no notices; it only
    // abandons the read.
    if (!m_readJob) return;
    StopTimer(kFolianMsgReadStep);
    m_readJob.reset();
    m_state &= ~kFolianStateLoading;
    m_options = (m_options & ~kLxRtOptRecordUndo) | (m_optionsBeforeReading & kLxRtOptRecordUndo);
    m_statusText.Clear();
}

void CFolianRichText::Clear() {
    StopReading();
    const uint32_t options = m_options;
    // Undo recording and read-only are switched off just for the delete, so even a read-only
    // document empties and no undo step is kept; the saved options come back afterwards.
    m_options &= ~(kLxRtOptRecordUndo | kLxRtOptReadOnly);
    m_quiet = true;
    Delete(0, TextLength());
    m_quiet = false;
    m_options = options;
    m_undoList.reset();
    m_redoList.reset();
    m_openStep = nullptr;
    m_lastUndoKind = 0;
    m_images.Clear();
    m_sidebars.Clear();
    m_footnotes.Clear();
    m_bookInfo = FolianBookInfo();
}

// --- Saving and reverting. ---

LxStatus CFolianRichText::Save(const std::string& path) {
    // The file is written whole: a read still running is finished first.
    FinishReading();
    // The writer gets the header converted from the editable book info.
    CFolianMarkupWriter writer(*this, m_bookInfo.ToOml());
    const LxStatus status = writer.Save(path);
    if (status != 0) {
        // On failure m_file and the modified flag stay as they were, so the document still counts
        // as unsaved.
        ShowSaveFailed(path);
        return status;
    }
    // On success the document adopts the path, so saving under a new path also renames it; the
    // path goes to the recent files when an application exists.
    if (!m_file || m_file->Path() != path) m_file = std::make_unique<CLxFile>(path);
    if (CLxApplication* application = CLxGlobalVars::Get().Application()) {
        if (ILxRecentFiles* recent = application->RecentFiles()) recent->Add(path);
    }
    m_modified = false;
    Notify(kFolianChangeTitle);
    return 0;
}

void CFolianRichText::ShowSaveFailed(const std::string& path) {
    // With no file, the unnamed message is used; otherwise the name comes from the path that
    // failed, not from the current file.
    const CLxString detail = m_file ? FolianDocumentText(kStrSaveFailedNamed, CLxFile(path).Name())
                                    : FolianDocumentText(kStrSaveFailedUnnamed);
    auto* alert = new CLxAlert(FolianDocumentText(kStrSaveAlertTitle), kFolianMsgSaveAlert,
                               FolianDocumentText(kStrSaveFailed), LxAlertIcon::Error,
                               LxAlertButtons::Ok, this);
    alert->SetDetail(detail);
    alert->Run();
}

void CFolianRichText::AskRevert() {
    // Reverting needs a file to read again, so an untitled document gets no question; the answer
    // arrives under kFolianMsgRevertAlert.
    if (!m_file) return;
    const CLxString name = Name();
    auto* alert = new CLxAlert(FolianDocumentText(kStrRevertAlertTitle), kFolianMsgRevertAlert,
                               FolianDocumentText(kStrRevertQuestion, &name), LxAlertIcon::Warning,
                               LxAlertButtons::OkCancel, this);
    alert->SetDetail(FolianDocumentText(kStrRevertDetail));
    alert->Run();
}
