/** @file CLxGtkScrapImp.cpp
 ** Offering and reading clipboard flavours through GtkClipboard. **/
#include "CLxGtkScrapImp.h"

#include <gtk/gtk.h>

#include <map>
#include <memory>
#include <vector>

#include "CLxGtkImageImp.h"
#include "LxGtkFlavours.h"

namespace {

using Flavours = std::map<uint32_t, std::vector<uint8_t>>;

// What this program offers; shared with the handle GTK holds until another owner takes over.
struct Offer {
    Flavours flavours;
};

std::shared_ptr<Offer>& CurrentOffer() {
    static std::shared_ptr<Offer> offer;
    return offer;
}

bool& ScrapOpen() {
    static bool open = false;
    return open;
}

GtkClipboard* Clipboard() { return gtk_clipboard_get(GDK_SELECTION_CLIPBOARD); }

bool IsText(uint32_t flavour) { return flavour == kLxScrapText || flavour == kLxScrapUnicodeText; }

// The text of the offer as UTF-8 (the Unicode flavour first); false when it holds none.
bool OfferedText(const Offer& offer, std::string* utf8) {
    for (uint32_t flavour : {kLxScrapUnicodeText, kLxScrapText}) {
        auto it = offer.flavours.find(flavour);
        if (it == offer.flavours.end()) continue;
        *utf8 = LxGtkTextToUtf8(flavour, it->second);
        return true;
    }
    return false;
}

// The picture in encoded bytes as a pixbuf (the caller's); null when they do not decode.
GdkPixbuf* DecodePixbuf(const std::vector<uint8_t>& bytes) {
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
    const bool written = gdk_pixbuf_loader_write(loader, bytes.data(), bytes.size(), nullptr);
    const bool closed = gdk_pixbuf_loader_close(loader, nullptr);
    GdkPixbuf* pixbuf = written && closed ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr;
    if (pixbuf != nullptr) g_object_ref(pixbuf);
    g_object_unref(loader);
    return pixbuf;
}

// GTK asks for one target of the offer: `info` is the flavour. Converts only now.
void OnGet(GtkClipboard*, GtkSelectionData* selection, guint info, gpointer data) {
    const Offer& offer = **static_cast<std::shared_ptr<Offer>*>(data);
    if (IsText(info)) {
        std::string utf8;
        if (OfferedText(offer, &utf8)) {
            gtk_selection_data_set_text(selection, utf8.data(), static_cast<gint>(utf8.size()));
        }
        return;
    }
    auto it = offer.flavours.find(info);
    if (it == offer.flavours.end()) return;
    if (info == kLxScrapImage) {
        // The picture in whichever image format the other program asked for.
        if (GdkPixbuf* pixbuf = DecodePixbuf(it->second)) {
            gtk_selection_data_set_pixbuf(selection, pixbuf);
            g_object_unref(pixbuf);
            return;
        }
    }
    gtk_selection_data_set(selection, gtk_selection_data_get_target(selection), 8,
                           it->second.data(), static_cast<gint>(it->second.size()));
}

// Another owner took the clipboard, or this program offered anew.
void OnClear(GtkClipboard*, gpointer data) {
    auto* handle = static_cast<std::shared_ptr<Offer>*>(data);
    if (CurrentOffer() == *handle) CurrentOffer().reset();
    delete handle;
}

// Hands the current offer to GTK with a target for each of its flavours.
bool Publish(const std::shared_ptr<Offer>& offer) {
    GtkTargetList* list = gtk_target_list_new(nullptr, 0);
    bool text = false;
    for (const auto& entry : offer->flavours) {
        if (IsText(entry.first)) {
            text = true;
            continue;
        }
        if (entry.first == kLxScrapImage) {
            gtk_target_list_add_image_targets(list, kLxScrapImage, TRUE);
            continue;
        }
        const std::string target = LxGtkFlavourTarget(entry.first);
        if (!target.empty())
            gtk_target_list_add(list, gdk_atom_intern(target.c_str(), FALSE), 0, entry.first);
    }
    if (text) gtk_target_list_add_text_targets(list, kLxScrapUnicodeText);
    gint count = 0;
    GtkTargetEntry* targets = gtk_target_table_new_from_list(list, &count);
    gtk_target_list_unref(list);
    bool published = false;
    if (count > 0) {
        auto* handle = new std::shared_ptr<Offer>(offer);
        published = gtk_clipboard_set_with_data(Clipboard(), targets, static_cast<guint>(count),
                                                OnGet, OnClear, handle);
        if (published) {
            CurrentOffer() = offer;
        } else {
            delete handle;
        }
    }
    gtk_target_table_free(targets, count);
    return published;
}

// Bytes of a target from the clipboard's owner; false when it has none.
bool WaitFor(const std::string& target, std::vector<uint8_t>* bytes) {
    GtkSelectionData* selection =
        gtk_clipboard_wait_for_contents(Clipboard(), gdk_atom_intern(target.c_str(), FALSE));
    if (selection == nullptr) return false;
    const gint length = gtk_selection_data_get_length(selection);
    const bool ok = length >= 0;
    if (ok) {
        const guchar* data = gtk_selection_data_get_data(selection);
        bytes->assign(data, data + length);
    }
    gtk_selection_data_free(selection);
    return ok;
}

bool Read(uint32_t format, std::vector<uint8_t>* bytes) {
    if (const std::shared_ptr<Offer>& offer = CurrentOffer()) {
        std::string utf8;
        if (IsText(format)) {
            auto it = offer->flavours.find(format);
            if (it != offer->flavours.end()) {
                *bytes = it->second;
                return true;
            }
            if (!OfferedText(*offer, &utf8)) return false;
            *bytes = LxGtkTextFromUtf8(format, utf8);
            return true;
        }
        auto it = offer->flavours.find(format);
        if (it == offer->flavours.end()) return false;
        *bytes = it->second;
        return true;
    }
    if (IsText(format)) {
        gchar* text = gtk_clipboard_wait_for_text(Clipboard());
        if (text == nullptr) return false;
        *bytes = LxGtkTextFromUtf8(format, text);
        g_free(text);
        return true;
    }
    const std::string target = LxGtkFlavourTarget(format);
    return !target.empty() && WaitFor(target, bytes);
}

}  // namespace

bool CLxGtkScrapImp::OwnsClipboard() { return CurrentOffer() != nullptr; }

bool CLxGtkScrapImp::Open() {
    if (ScrapOpen()) return false;
    ScrapOpen() = true;
    return true;
}

void CLxGtkScrapImp::Close() { ScrapOpen() = false; }

void CLxGtkScrapImp::Empty() {
    // GTK cannot own a selection with no targets: the next Put() takes ownership.
    if (CurrentOffer()) gtk_clipboard_clear(Clipboard());
    CurrentOffer().reset();
}

void* CLxGtkScrapImp::NativeHandle() const { return Clipboard(); }

bool CLxGtkScrapImp::IsAvailable(uint32_t format) const {
    if (const std::shared_ptr<Offer>& offer = CurrentOffer()) {
        if (IsText(format)) {
            return offer->flavours.count(kLxScrapText) +
                       offer->flavours.count(kLxScrapUnicodeText) !=
                   0;
        }
        return offer->flavours.count(format) != 0;
    }
    if (IsText(format)) return gtk_clipboard_wait_is_text_available(Clipboard());
    if (format == kLxScrapImage) return gtk_clipboard_wait_is_image_available(Clipboard());
    const std::string target = LxGtkFlavourTarget(format);
    return !target.empty() && gtk_clipboard_wait_is_target_available(
                                  Clipboard(), gdk_atom_intern(target.c_str(), FALSE));
}

bool CLxGtkScrapImp::Put(uint32_t format, const void* data, uint32_t size) {
    if (LxGtkFlavourTarget(format).empty() || (data == nullptr && size != 0)) return false;
    // A put without Empty() adds to what this program offers, or starts a new offer.
    std::shared_ptr<Offer> offer = CurrentOffer();
    if (!offer) offer = std::make_shared<Offer>();
    const auto* bytes = static_cast<const uint8_t*>(data);
    offer->flavours[format].assign(bytes, bytes + size);
    return Publish(offer);
}

std::unique_ptr<ILxImageImp> CLxGtkScrapImp::GetImage() const {
    if (!CurrentOffer()) {
        // Another program's picture, in any image format gdk-pixbuf reads.
        GdkPixbuf* pixbuf = gtk_clipboard_wait_for_image(Clipboard());
        if (pixbuf == nullptr) return nullptr;
        auto image = std::make_unique<CLxGtkImageImp>();
        const bool ok = image->AssignPixbuf(pixbuf);
        g_object_unref(pixbuf);
        return ok ? std::move(image) : nullptr;
    }
    std::vector<uint8_t> bytes;
    if (!Read(kLxScrapImage, &bytes)) return nullptr;
    auto image = std::make_unique<CLxGtkImageImp>();
    if (!image->Load(bytes.data(), bytes.size())) return nullptr;
    return image;
}

bool CLxGtkScrapImp::Get(uint32_t format, CMemBuffer& data) const {
    std::vector<uint8_t> bytes;
    if (!Read(format, &bytes) || bytes.size() > UINT32_MAX) return false;
    data.Clear();
    return data.Append(bytes.data(), static_cast<uint32_t>(bytes.size()));
}

uint32_t CLxGtkScrapImp::RegisterFormat(const CLxString& name) {
    return LxGtkRegisterFlavour(name);
}
