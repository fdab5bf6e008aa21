/** @file CLxGtkDragImp.h
 ** The GTK backend's drag data: flavours by MIME target, dropped files from text/uri-list, and
 ** the allowed and chosen effects. **/
#pragma once

#include <gtk/gtk.h>

#include <map>
#include <string>
#include <vector>

#include "ILxDragImp.h"
#include "ILxEventSink.h"

class CLxGtkDragImp : public ILxDragImp {
public:
    int32_t FileCount() const override { return static_cast<int32_t>(m_files.size()); }
    bool IsAvailable(uint32_t format) const override { return m_flavours.count(format) != 0; }
    bool Put(uint32_t format, const void* data, uint32_t size) override;
    std::string FilePath(int32_t index) const override;
    std::unique_ptr<ILxImageImp> GetImage() const override;
    bool Get(uint32_t format, CMemBuffer& data) const override;
    int32_t AllowedEffects() const override { return m_allowed; }
    void SetAllowedEffects(int32_t effects) override { m_allowed = effects; }
    int32_t Effect() const override { return m_effect; }
    LxPoint Position() const override { return m_position; }
    // Drags the flavours put while the mouse button pressed now stays down, running GTK's main
    // loop until it is released; kLxDropNone at once when no button is held.
    int32_t Start() override;

    // For the drop target's signal handlers:
    // the data of one target received in "drag-data-received": text/uri-list gives the files,
    // the text targets the text flavours, others the flavour registered for the target.
    // False when the selection holds nothing usable.
    bool TakeSelection(GtkSelectionData* selection);
    // The effects of GTK's drag actions, and back.
    static int32_t EffectsOf(GdkDragAction actions);
    static GdkDragAction ActionsOf(int32_t effects);
    // The targets a drop target accepts: files, text and every registered flavour (the
    // caller's, to free with gtk_target_list_unref).
    static GtkTargetList* DropTargets();

    void SetEffect(int32_t effect) { m_effect = effect; }
    void SetPosition(const LxPoint& position) { m_position = position; }
    void SetFiles(std::vector<std::string> files) { m_files = std::move(files); }
    // Whether a drop's record holds anything: files or a flavour.
    bool HasData() const { return !m_files.empty() || !m_flavours.empty(); }

private:
    std::vector<std::string> m_files;
    std::map<uint32_t, std::vector<uint8_t>> m_flavours;
    int32_t m_allowed = kLxDropCopy | kLxDropMove;
    int32_t m_effect = kLxDropNone;
    LxPoint m_position;
};
