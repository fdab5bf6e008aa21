/** @file CBookMaker.h
 ** Make Book: saves the document when needed, asks for the book file, compiles it. **/
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "BookCompiler.h"
#include "CLxCommandHandler.h"
#include "CLxString.h"
#include "ILxMessageHandler.h"

class CFolianRichText;
class CLxMessage;
class CLxMessageHandlerChain;
class ILxMessageTarget;
class ILxWindowImp;

// What Make Book needs of the document it makes the book from. The shell's adapter over the
// document view is MakeBookDocument(); tests may give their own.
class IBookMakerDocument {
public:
    virtual ~IBookMakerDocument() = default;

    // The document's file on disk; empty while it has none (never saved).
    virtual std::string FilePath() const = 0;
    // The name the document is shown by (the file's name, or "untitled").
    virtual CLxString DisplayName() const = 0;
    // Whether it holds changes that are not on disk.
    virtual bool Modified() const = 0;
    // While a file is still being read into it, no book is made from it.
    virtual bool Loading() const = 0;
    // The five book-information strings, in the device character set.
    virtual BookInfo Info() const = 0;
    // Starts saving the document (asking for a file when it has none). When the save is over,
    // a heap CLxCommand is posted to `target` under `type`: id 1 when the document is on disk
    // and unchanged, 0 when the save failed or was cancelled. False when no save could start
    // (nothing is posted then).
    virtual bool StartSave(ILxMessageTarget* target, int16_t type) = 0;
};

// The adapter over the editor's document view.
std::unique_ptr<IBookMakerDocument> MakeBookDocument(CFolianRichText& view);

// The Make Book command as a small state machine. It sits in the handler chain of `target`
// (the document view, or whatever the window gives it) and advances one step per message it
// posts itself there: save first when the document has changes or no file, ask for the output
// file, compile. Every way out (done, cancelled, failed save) removes it from the chain and
// deletes it; no book and no output file is made unless the compile itself writes one.
class CBookMaker : public ILxMessageHandler {
public:
    // The message types the maker posts to itself through its target's chain. Each message is
    // a CLxCommand whose second field carries the maker's serial, so two makers in one chain
    // never take each other's messages.
    static constexpr int16_t kMsgContinue = 3251;
    static constexpr int16_t kMsgSaveAnswer = 3252;  // the "Make Book" alert's answer
    static constexpr int16_t kMsgSaved = 3253;       // the save is over (id 1: saved)

    enum class State { Idle, WaitingForSave, WaitingForOutput, Compiling, Finished };

    // Created by the Make Book command, then Start(). `owner` is the window the alert and the
    // file dialog belong to (may be null).
    CBookMaker(std::unique_ptr<IBookMakerDocument> document, ILxMessageTarget& target,
               ILxWindowImp* owner = nullptr);
    ~CBookMaker() override;
    CBookMaker(const CBookMaker&) = delete;
    CBookMaker& operator=(const CBookMaker&) = delete;

    // Adds the maker to the target's chain (owned by it) and posts the first continue message.
    void Start();

    // The slots of the command object: message handler, finish, cancel.
    bool HandleMessage(int16_t type, CLxMessage* message, CLxMessageHandlerChain& rest) override;
    // Both leave the chain and delete the maker; nothing of it may be used afterwards.
    virtual void Finish();
    virtual void Cancel();

    State CurrentState() const { return m_state; }
    const std::string& InputPath() const { return m_inputPath; }
    const std::string& OutputPath() const { return m_outputPath; }

    // The name the output dialog proposes for a document file: its ".oml" or ".txt" ending
    // (any letter case) replaced by ".hdb", any other name with ".hdb" appended. Only the
    // file's name, without its folder.
    static std::string ProposedBookName(const std::string& documentPath);
    // The alert's text for a document with changes ("Save changes to "NAME" and make the
    // book?") or without a file.
    static CLxString SaveQuestion(bool hasFile, const CLxString& name);

    // How many makers exist (for tests: every way out deletes its maker).
    static int LiveCount();

private:
    void Continue();
    void AskToSave();
    void AskForOutput();
    void Compile();
    void PostToSelf(int16_t type, int32_t id = 0);
    void Leave();

    std::unique_ptr<IBookMakerDocument> m_document;
    ILxMessageTarget& m_target;
    ILxWindowImp* m_owner;
    std::string m_inputPath;
    std::string m_outputPath;
    State m_state = State::Idle;
    int32_t m_serial;
    bool m_inChain = false;
};

// The Make Book command (325) for a window's chain: enabled while a document view exists and
// is not loading; running it starts a CBookMaker over that view, posting to the view.
class CBookCommands : public CLxCommandHandler {
public:
    // `view` gives the window's document view when asked (null when there is none); `owner`
    // the window the dialogs belong to.
    using ViewSource = std::function<CFolianRichText*()>;
    explicit CBookCommands(ViewSource view, ILxWindowImp* owner = nullptr);

    // The document adapter a started maker gets; MakeBookDocument by default (tests replace it).
    using DocumentFactory = std::function<std::unique_ptr<IBookMakerDocument>(CFolianRichText&)>;
    void SetDocumentFactory(DocumentFactory factory) { m_factory = std::move(factory); }

private:
    ViewSource m_view;
    ILxWindowImp* m_owner;
    DocumentFactory m_factory;
};
