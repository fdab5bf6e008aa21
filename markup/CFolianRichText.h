/** @file CFolianRichText.h
 ** The editor's document view: a rich text that also owns its file, its book information, the
 ** document-wide tables its embedded objects refer to, and its open, save, revert and close. **/
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CFolianObjectTable.h"
#include "CLxRichText.h"
#include "FolianBookInfo.h"
#include "FolianDocumentMessages.h"
#include "LxFileStatus.h"

class CFolianMarkupReader;
class CLxFile;

// The view's flag word (State()) bit set while a read job runs.
inline constexpr uint32_t kFolianStateLoading = 0x1000000;

class CFolianRichText : public CLxRichText {
public:
    // Tells what changed (kFolianChange...).
    using Listener = std::function<void(CFolianRichText& document, int32_t change)>;

    // A new untitled, empty document: it takes the next number of the process-wide counter.
    // Its lifecycle handler (the file commands 15, 16, 17 and the messages of its alerts, its
    // close request and its read steps) is put into its chain.
    CFolianRichText(int32_t id, CLxContainer* parent);
    ~CFolianRichText() override;

    // --- File, name and state. ---
    // The document's file; null for an untitled document.
    const CLxFile* File() const { return m_file.get(); }
    bool HasFile() const { return m_file != nullptr; }
    // Makes `path` the document's file (nothing is read); an empty path makes it untitled.
    void SetFile(const std::string& path);
    // The file's name, or "untitled" / "untitled N" from the string tables.
    CLxString Name() const;
    // The number the untitled-document counter gave this document (1 for the first).
    uint32_t UntitledNumber() const { return m_untitledNumber; }

    bool IsModified() const { return m_modified; }
    void SetModified(bool modified);
    // While a read job runs; edits made by it do not count as changes.
    bool IsLoading() const { return (m_state & kFolianStateLoading) != 0; }
    // "Opening NAME", "Importing NAME" or "Reverting NAME" while loading; empty otherwise.
    const CLxString& StatusText() const { return m_statusText; }
    // The running reader, or null.
    CFolianMarkupReader* ReadJob() const { return m_readJob.get(); }

    // --- Book information. ---
    const FolianBookInfo& BookInfo() const { return m_bookInfo; }
    // Replaces it, sets the modified state and tells the listeners kFolianChangeBookInfo.
    void SetBookInfo(const FolianBookInfo& info);

    // --- Listeners (the window title, the gutter, the inspector). ---
    // Returns a key for RemoveListener.
    int32_t AddListener(Listener listener);
    void RemoveListener(int32_t key);

    // --- Lifecycle. ---
    // Opens `path`: makes it the document's file and reads it (Open(false)).
    LxStatus OpenFile(const std::string& path);
    // Reads the document's file through the converter; `revert` when it is read again. The
    // first 1000 ms of reading happen here, the rest in idle steps of 400 ms (the read-step
    // timer). 0, or the converter's status (111 is a success with a warning); on any other
    // failure the document is left as it was and the error logged.
    LxStatus Open(bool revert);
    // Reads one more slice of `budgetMs`; true while input remains. The idle step calls it.
    bool ContinueReading(uint64_t budgetMs);
    // Reads whatever is left at once.
    void FinishReading();
    // Writes the document to `path` through the markup writer. On success the path becomes the
    // document's file, the recent-files list gets it and the modified state is cleared. On
    // failure the "Save" alert is shown (answered under 61) and the document keeps its state.
    LxStatus Save(const std::string& path);
    // Asks "Revert to saved version of NAME?"; OK (message 68) reads the file again.
    void AskRevert();

    // --- Document-wide tables and display settings. ---
    // Anchor names ('Anch' objects) and link targets ('Link' objects, the text as written,
    // counted under the hash of the target without its '#'); kept in step by the handlers as
    // objects are measured and disposed of.
    CFolianObjectTable& Anchors() { return m_anchors; }
    CFolianObjectTable& LinkTargets() { return m_linkTargets; }
    // Images by the hash of their name; sidebar and footnote blocks by the hash of their id.
    CFolianImageTable& Images() { return m_images; }
    CFolianSidebarTable& Sidebars() { return m_sidebars; }
    CFolianSidebarTable& Footnotes() { return m_footnotes; }
    const CFolianObjectTable& Anchors() const { return m_anchors; }
    const CFolianObjectTable& LinkTargets() const { return m_linkTargets; }
    const CFolianImageTable& Images() const { return m_images; }
    const CFolianSidebarTable& Sidebars() const { return m_sidebars; }
    const CFolianSidebarTable& Footnotes() const { return m_footnotes; }

    // The magnification objects are measured and drawn at (1 and up), and whether the base
    // font is the large one (the book plate is a pixel shorter then).
    int32_t Magnification() const { return m_magnification; }
    void SetMagnification(int32_t magnification);
    bool LargeBaseFont() const { return m_largeBaseFont; }
    void SetLargeBaseFont(bool large) { m_largeBaseFont = large; }

    // Edits set the modified state (not while loading).
    void TextChanged(int32_t position, int32_t lengthChange) override;
    void AttributesChanged(int32_t position, uint32_t mask) override;

    // The lifecycle's messages: 61, 62 and 68 answers, 72 close request, 77 read steps, and
    // the commands Save (15), Save As (16) and Revert (17).
    class LifecycleHandler;

protected:
    void Notify(int32_t change);

private:
    void Clear();
    void StopReading();
    void ShowSaveFailed();

    std::unique_ptr<CLxFile> m_file;
    uint32_t m_untitledNumber = 0;
    bool m_modified = false;
    CLxString m_statusText;
    std::unique_ptr<CFolianMarkupReader> m_readJob;
    uint32_t m_optionsBeforeReading = 0;
    FolianBookInfo m_bookInfo;
    OmlBookInfo m_readInfo;  // what the read job fills
    std::vector<std::pair<int32_t, Listener>> m_listeners;
    int32_t m_lastListenerKey = 0;
    std::unique_ptr<LifecycleHandler> m_lifecycle;

    // ~CFolianRichText disposes of the objects while these still exist.
    CFolianObjectTable m_anchors;
    CFolianObjectTable m_linkTargets;
    CFolianImageTable m_images;
    CFolianSidebarTable m_sidebars;
    CFolianSidebarTable m_footnotes;
    int32_t m_magnification = 1;
    bool m_largeBaseFont = false;
};
