/** @file CLxGtkDragImp.cpp
 ** Drag data taken from GTK selections, and effects mapped to GTK's drag actions. **/
#include "CLxGtkDragImp.h"

#include "CLxGtkImageImp.h"
#include "ILxEventSink.h"
#include "ILxScrapImp.h"
#include "LxGtkFlavours.h"

namespace {

constexpr char kUriListTarget[] = "text/uri-list";

// Target-list info of the file list (flavour ids never reach it).
constexpr guint kUriListInfo = 0xFFFF0000;

}  // namespace

bool CLxGtkDragImp::Put(uint32_t format, const void* data, uint32_t size) {
    if (LxGtkFlavourTarget(format).empty() || (data == nullptr && size != 0)) return false;
    const auto* bytes = static_cast<const uint8_t*>(data);
    m_flavours[format].assign(bytes, bytes + size);
    return true;
}

std::string CLxGtkDragImp::FilePath(int32_t index) const {
    if (index < 0 || index >= FileCount()) return std::string();
    return m_files[static_cast<size_t>(index)];
}

std::unique_ptr<ILxImageImp> CLxGtkDragImp::GetImage() const {
    auto it = m_flavours.find(kLxScrapImage);
    if (it == m_flavours.end()) return nullptr;
    auto image = std::make_unique<CLxGtkImageImp>();
    if (!image->Load(it->second.data(), it->second.size())) return nullptr;
    return image;
}

bool CLxGtkDragImp::Get(uint32_t format, CMemBuffer& data) const {
    auto it = m_flavours.find(format);
    if (it == m_flavours.end() || it->second.size() > UINT32_MAX) return false;
    data.Clear();
    return data.Append(it->second.data(), static_cast<uint32_t>(it->second.size()));
}

int32_t CLxGtkDragImp::Start() {
    m_effect = kLxDropNone;
    return m_effect;
}

bool CLxGtkDragImp::TakeSelection(GtkSelectionData* selection) {
    const gint length = gtk_selection_data_get_length(selection);
    if (length < 0) return false;
    gchar* name = gdk_atom_name(gtk_selection_data_get_target(selection));
    const std::string target = name != nullptr ? name : "";
    g_free(name);
    const guchar* data = gtk_selection_data_get_data(selection);
    const std::string bytes(reinterpret_cast<const char*>(data), static_cast<size_t>(length));
    if (target == kUriListTarget) {
        m_files = LxGtkPathsOfUriList(bytes);
        return !m_files.empty();
    }
    const uint32_t flavour = LxGtkFlavourOfTarget(target);
    if (flavour == 0) return false;
    if (flavour == kLxScrapUnicodeText) {
        gchar* text = reinterpret_cast<gchar*>(gtk_selection_data_get_text(selection));
        if (text == nullptr) return false;
        for (uint32_t textFlavour : {kLxScrapUnicodeText, kLxScrapText}) {
            m_flavours[textFlavour] = LxGtkTextFromUtf8(textFlavour, text);
        }
        g_free(text);
        return true;
    }
    m_flavours[flavour].assign(bytes.begin(), bytes.end());
    return true;
}

int32_t CLxGtkDragImp::EffectsOf(GdkDragAction actions) {
    int32_t effects = kLxDropNone;
    if (actions & GDK_ACTION_COPY) effects |= kLxDropCopy;
    if (actions & GDK_ACTION_MOVE) effects |= kLxDropMove;
    return effects;
}

GdkDragAction CLxGtkDragImp::ActionsOf(int32_t effects) {
    int actions = 0;
    if (effects & kLxDropCopy) actions |= GDK_ACTION_COPY;
    if (effects & kLxDropMove) actions |= GDK_ACTION_MOVE;
    return static_cast<GdkDragAction>(actions);
}

GtkTargetList* CLxGtkDragImp::DropTargets() {
    GtkTargetList* list = gtk_target_list_new(nullptr, 0);
    gtk_target_list_add(list, gdk_atom_intern_static_string(kUriListTarget), 0, kUriListInfo);
    for (uint32_t flavour : LxGtkNamedFlavours()) {
        const std::string target = LxGtkFlavourTarget(flavour);
        gtk_target_list_add(list, gdk_atom_intern(target.c_str(), FALSE), 0, flavour);
    }
    gtk_target_list_add(list, gdk_atom_intern_static_string("image/png"), 0, kLxScrapImage);
    gtk_target_list_add_text_targets(list, kLxScrapUnicodeText);
    return list;
}
