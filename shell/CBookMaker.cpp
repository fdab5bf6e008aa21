/** @file CBookMaker.cpp
 ** The Make Book state machine and its command handler. **/
#include "CBookMaker.h"

#include "CFolianRichText.h"
#include "CLxAlert.h"
#include "CLxCommand.h"
#include "CLxMessageHandlerChain.h"
#include "FolianCommands.h"
#include "ILxFileDialogImp.h"
#include "ILxMessageTarget.h"
#include "LxAscii.h"

namespace {

int g_liveMakers = 0;
int32_t g_nextSerial = 1;

// A message the maker posts to itself: a command whose `serial` names the maker.
class BookMakerMessage : public CLxCommand {
public:
    BookMakerMessage(int32_t id, int32_t serial) : CLxCommand(id), serial(serial) {}
    int32_t serial;
};

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace

CBookMaker::CBookMaker(std::unique_ptr<IBookMakerDocument> document, ILxMessageTarget& target,
                       ILxWindowImp* owner)
    : m_document(std::move(document)), m_target(target), m_owner(owner), m_serial(g_nextSerial++) {
    ++g_liveMakers;
}

CBookMaker::~CBookMaker() { --g_liveMakers; }

int CBookMaker::LiveCount() { return g_liveMakers; }

void CBookMaker::Start() {
    m_target.AddHandler(this, true);
    m_inChain = true;
    PostToSelf(kMsgContinue);
}

void CBookMaker::PostToSelf(int16_t type, int32_t id) {
    m_target.PostMessage(type, new BookMakerMessage(id, m_serial));
}

bool CBookMaker::HandleMessage(int16_t type, CLxMessage* message, CLxMessageHandlerChain&) {
    if (type == kMsgSaveAnswer) {
        // The alert's answer carries no serial: only a maker that asked takes it.
        if (m_state != State::WaitingForSave || m_document == nullptr) return false;
        auto* answer = dynamic_cast<CLxCommand*>(message);
        if (answer && answer->id == kLxAlertOk) {
            m_saving = true;
            // The save may report before StartSave returns.
            if (m_document->StartSave(m_target) || !m_saving) return true;
            m_saving = false;
        }
        Cancel();
        return true;
    }
    if (type == IBookMakerDocument::kMsgSaveDone || type == IBookMakerDocument::kMsgSaveFailed) {
        // Others in the chain may want to hear of the save too: the message goes on.
        if (!m_saving) return false;
        m_saving = false;
        if (type == IBookMakerDocument::kMsgSaveDone) {
            PostToSelf(kMsgContinue);
        } else {
            Cancel();
        }
        return false;
    }
    auto* own = dynamic_cast<BookMakerMessage*>(message);
    if (own == nullptr || own->serial != m_serial) return false;
    if (type == kMsgContinue) {
        Continue();
        return true;
    }
    return false;
}

void CBookMaker::Continue() {
    if (m_state == State::Finished) return;
    // The document's file may have changed with a save, so it is asked for again until known
    // to be saved.
    if (m_inputPath.empty() || m_state == State::WaitingForSave) {
        m_inputPath = m_document->FilePath();
    }
    if (m_document->Modified() || m_document->FilePath().empty()) {
        if (m_state == State::WaitingForSave) {
            // A save reported success but left changes or no file: nothing safe to compile.
            Cancel();
            return;
        }
        AskToSave();
        return;
    }
    m_inputPath = m_document->FilePath();
    if (m_outputPath.empty()) {
        AskForOutput();
        return;
    }
    Compile();
}

CLxString CBookMaker::SaveQuestion(bool hasFile, const CLxString& name) {
    if (!hasFile) {
        return CLxString(u"The OML file must be saved to disk before you can make the book.");
    }
    CLxString text(u"Save changes to \"");
    text.Append(name);
    text.Append(CLxString(u"\" and make the book?"));
    return text;
}

void CBookMaker::AskToSave() {
    m_state = State::WaitingForSave;
    const bool hasFile = !m_document->FilePath().empty();
    auto* alert = new CLxAlert(CLxString(u"Make Book"), kMsgSaveAnswer,
                               SaveQuestion(hasFile, m_document->DisplayName()),
                               LxAlertIcon::Warning, LxAlertButtons::OkCancel, &m_target);
    alert->SetWindow(m_owner);
    alert->Run();
}

std::string CBookMaker::ProposedBookName(const std::string& documentPath) {
    const size_t slash = documentPath.rfind('/');
    std::string name = slash == std::string::npos ? documentPath : documentPath.substr(slash + 1);
    if (name.size() > 4 &&
        (LxAsciiEndsWithNoCase(name, ".oml") || LxAsciiEndsWithNoCase(name, ".txt"))) {
        name.resize(name.size() - 4);
    }
    return name + ".hdb";
}

void CBookMaker::AskForOutput() {
    m_state = State::WaitingForOutput;
    LxFileDialogRequest request;
    request.save = true;
    request.title = CLxString(u"Make Book");
    request.folder = FolderOf(m_inputPath);
    request.defaultName = ProposedBookName(m_inputPath);
    request.types.push_back({CLxString(u"Book Files"), ".hdb"});
    request.owner = m_owner;
    std::string chosen;
    std::unique_ptr<ILxFileDialogImp> dialog = ILxFileDialogImp::Create();
    if (!dialog || !dialog->Run(request, &chosen) || chosen.empty()) {
        Cancel();
        return;
    }
    m_outputPath = chosen;
    PostToSelf(kMsgContinue);
}

void CBookMaker::Compile() {
    m_state = State::Compiling;
    CompileOptions options;
    options.inputPath = m_inputPath;
    options.outputPath = m_outputPath;
    options.info = m_document->Info();
    // The compiler's report goes to the log sinks, which the shell points at the log window.
    CompileBookFile(options);
    Finish();
}

void CBookMaker::Leave() {
    m_state = State::Finished;
    if (m_inChain) {
        m_inChain = false;
        // The chain owns the maker: it is deleted now, or when the dispatch in progress ends.
        m_target.RemoveHandler(this);
    } else {
        delete this;
    }
}

void CBookMaker::Finish() { Leave(); }

void CBookMaker::Cancel() { Leave(); }

CBookCommands::CBookCommands(ViewSource view, ILxWindowImp* owner)
    : m_view(std::move(view)), m_owner(owner), m_factory(MakeBookDocument) {
    Add(
        kCmdMakeBook,
        [this](CLxCommand&) {
            CFolianRichText* view = m_view ? m_view() : nullptr;
            std::unique_ptr<IBookMakerDocument> document = view ? m_factory(*view) : nullptr;
            if (document == nullptr) return;
            auto* maker = new CBookMaker(std::move(document), *view, m_owner);
            maker->Start();
        },
        [this](CLxCommand& command) {
            CFolianRichText* view = m_view ? m_view() : nullptr;
            std::unique_ptr<IBookMakerDocument> document = view ? m_factory(*view) : nullptr;
            command.enabled = document != nullptr && !document->Loading();
        });
}
