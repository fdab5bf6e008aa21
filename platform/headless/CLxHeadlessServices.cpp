/** @file CLxHeadlessServices.cpp
 ** Scripted alerts and file dialogs, the in-memory clipboard, drags and drops. **/
#include "CLxHeadlessServices.h"

#include "CLxHeadlessComponentImp.h"
#include "ILxImageImp.h"
#include "LxPlatform.h"

namespace {

// Returns false and leaves `data` untouched when the format is absent. Otherwise it replaces the
// contents and returns the result of Append. The size is passed as 32 bits.
bool CopyOut(const HeadlessFlavours& flavours, uint32_t format, CMemBuffer& data) {
    auto it = flavours.find(format);
    if (it == flavours.end()) return false;
    data.Clear();
    return data.Append(it->second.data(), static_cast<uint32_t>(it->second.size()));
}

// Returns null when there is no image flavour, no installed factory, the factory gives nothing, or
// Load rejects the bytes.
std::unique_ptr<ILxImageImp> ImageOf(const HeadlessFlavours& flavours) {
    auto it = flavours.find(kLxScrapImage);
    auto factory = LxInstalledPlatform().createImage;
    if (it == flavours.end() || factory == nullptr) return nullptr;
    std::unique_ptr<ILxImageImp> image = factory();
    if (!image || !image->Load(it->second.data(), it->second.size())) return nullptr;
    return image;
}

std::string Narrow(const CLxString& text) { return text.Narrow(); }

}  // namespace

// Scripted answers are used one per alert, in order. Every alert is recorded in alertsShown,
// including failed ones, which are recorded with Cancel. Fail is reported and Cancel returned when
// no answer is left.
LxAlertAnswer CLxHeadlessAlertImp::Run(const LxAlertRequest& request) {
    CLxHeadlessWorld& world = CLxHeadlessWorld::Get();
    HeadlessAlertShown shown{request, LxAlertAnswer::Cancel};
    if (world.alertAnswers.empty()) {
        world.alertsShown.push_back(shown);
        world.Fail("an alert was shown with no scripted answer: \"" + Narrow(request.title) +
                   "\": " + Narrow(request.text));
        return shown.answer;
    }
    LxAlertAnswer answer = world.alertAnswers.front();
    world.alertAnswers.pop_front();
    // OK is on every box except YesNoCancel, and Cancel is on every box; any other answer needs
    // YesNoCancel. For example, a scripted Yes for an OK-only box fails, uses up that answer and
    // returns Cancel.
    const bool offered =
        answer == LxAlertAnswer::Ok       ? request.buttons != LxAlertButtons::YesNoCancel
        : answer == LxAlertAnswer::Cancel ? true  // every box can be closed
                                          : request.buttons == LxAlertButtons::YesNoCancel;
    if (!offered) {
        world.alertsShown.push_back(shown);
        world.Fail("the scripted alert answer is not a button of \"" + Narrow(request.title) +
                   "\"");
        return shown.answer;
    }
    // Closing a box whose only button is OK answers OK.
    if (answer == LxAlertAnswer::Cancel && request.buttons == LxAlertButtons::Ok)
        answer = LxAlertAnswer::Ok;
    shown.answer = answer;
    world.alertsShown.push_back(shown);
    return answer;
}

// The request is recorded before the answer is checked, so it appears even on failure. An empty
// optional answer is a cancel: it returns false and leaves *path unchanged.
bool CLxHeadlessFileDialogImp::Run(const LxFileDialogRequest& request, std::string* path) {
    CLxHeadlessWorld& world = CLxHeadlessWorld::Get();
    world.fileDialogsShown.push_back(request);
    if (world.fileAnswers.empty()) {
        world.Fail(std::string("a file dialog was shown with no scripted answer: ") +
                   (request.save ? "save" : "open") + " \"" + Narrow(request.title) + "\"");
        return false;
    }
    std::optional<std::string> answer = world.fileAnswers.front();
    world.fileAnswers.pop_front();
    if (!answer) return false;
    *path = *answer;
    return true;
}

// Only one Open at a time: a second Open before Close returns false. Close always clears the flag.
bool CLxHeadlessScrapImp::Open() {
    CLxHeadlessWorld& world = CLxHeadlessWorld::Get();
    if (world.scrapOpen) return false;
    world.scrapOpen = true;
    return true;
}

void CLxHeadlessScrapImp::Close() { CLxHeadlessWorld::Get().scrapOpen = false; }

// Empty, Put and the reads do not look at scrapOpen; they work on the shared scrap directly.
void CLxHeadlessScrapImp::Empty() { CLxHeadlessWorld::Get().scrap.clear(); }

bool CLxHeadlessScrapImp::IsAvailable(uint32_t format) const {
    return CLxHeadlessWorld::Get().scrap.count(format) != 0;
}

// Replaces any earlier bytes of the format and always returns true.
bool CLxHeadlessScrapImp::Put(uint32_t format, const void* data, uint32_t size) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    CLxHeadlessWorld::Get().scrap[format].assign(bytes, bytes + size);
    return true;
}

std::unique_ptr<ILxImageImp> CLxHeadlessScrapImp::GetImage() const {
    return ImageOf(CLxHeadlessWorld::Get().scrap);
}

bool CLxHeadlessScrapImp::Get(uint32_t format, CMemBuffer& data) const {
    return CopyOut(CLxHeadlessWorld::Get().scrap, format, data);
}

// The same name, compared unit for unit, always gives the same id. Each new name takes
// nextFormatId and advances it: if that is N, the first new name gets N, the next N+1, and asking
// again for the first returns N.
uint32_t CLxHeadlessScrapImp::RegisterFormat(const CLxString& name) {
    CLxHeadlessWorld& world = CLxHeadlessWorld::Get();
    std::u16string key(name.Text(), name.Length());
    auto it = world.formatIds.find(key);
    if (it != world.formatIds.end()) return it->second;
    const uint32_t id = world.nextFormatId++;
    world.formatIds.emplace(key, id);
    return id;
}

CLxHeadlessDragImp::CLxHeadlessDragImp(std::vector<std::string> files, HeadlessFlavours flavours,
                                       int32_t allowed)
    : m_files(std::move(files)), m_flavours(std::move(flavours)), m_allowed(allowed) {}

bool CLxHeadlessDragImp::IsAvailable(uint32_t format) const {
    return m_flavours.count(format) != 0;
}

bool CLxHeadlessDragImp::Put(uint32_t format, const void* data, uint32_t size) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    m_flavours[format].assign(bytes, bytes + size);
    return true;
}

// An index outside 0..FileCount()-1 gives an empty string.
std::string CLxHeadlessDragImp::FilePath(int32_t index) const {
    if (index < 0 || index >= FileCount()) return std::string();
    return m_files[index];
}

std::unique_ptr<ILxImageImp> CLxHeadlessDragImp::GetImage() const { return ImageOf(m_flavours); }

bool CLxHeadlessDragImp::Get(uint32_t format, CMemBuffer& data) const {
    return CopyOut(m_flavours, format, data);
}

// Takes the next scripted target. With none, or a null one, the effect is none. The drag is
// recorded in dragsStarted either way and lands on point (0,0) of the target.
int32_t CLxHeadlessDragImp::Start() {
    CLxHeadlessWorld& world = CLxHeadlessWorld::Get();
    m_effect = kLxDropNone;
    CLxRef<CLxHeadlessComponentImp> target;
    if (!world.dragTargets.empty()) {
        target = world.dragTargets.front();
        world.dragTargets.pop_front();
    }
    if (target) m_effect = LxHeadlessDropOn(*target, *this, {0, 0});
    world.dragsStarted.push_back({m_flavours, m_allowed, m_effect});
    return m_effect;
}

// Sends no events at all to a target that does not take drops or is detached. Enter and over share
// one event object, so the dropEffect that a handler sets is what is read after over.
int32_t LxHeadlessDropOn(CLxHeadlessComponentImp& target, CLxHeadlessDragImp& drag, LxPoint point) {
    if (!target.IsDropTarget() || target.IsDetached()) return kLxDropNone;
    drag.SetPosition(target.ComponentToScreen(point));
    LxPlatformEvent event;
    event.kind = LxEventKind::Drag;
    event.drag = &drag;
    event.type = kLxMsgDragEnter;
    target.Deliver(event);
    event.type = kLxMsgDragOver;
    target.Deliver(event);
    // The target's answer is kept only when the source allows it.
    const int32_t effect = event.dropEffect & drag.AllowedEffects();
    if (effect == kLxDropNone) {
        event.type = kLxMsgDragLeave;
        target.Deliver(event);
        drag.SetEffect(kLxDropNone);
        return kLxDropNone;
    }
    drag.SetEffect(effect);
    // The drop carries the narrowed effect, and the return value ignores any change the drop
    // handler makes to it.
    event.type = kLxMsgDrop;
    event.dropEffect = effect;
    target.Deliver(event);
    return effect;
}
