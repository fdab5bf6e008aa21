/** @file CLxGtkComponentDrop.cpp
 ** GTK components as drop targets: GTK's drag signals turned into the owner's drag enter,
 ** over, leave and drop, with the drag record of the drawing side. **/
#include "CLxGtkComponentImp.h"

#include <vector>

#include "CLxGtkDragImp.h"
#include "ILxScrapImp.h"

void CLxGtkComponentImp::SetDropTarget(bool accept) {
    if (m_widget == nullptr || accept == m_dropTarget) return;
    m_dropTarget = accept;
    if (!accept) {
        gtk_drag_dest_unset(m_widget);
        EndDrag();
        return;
    }
    gtk_drag_dest_set(m_widget, static_cast<GtkDestDefaults>(0), nullptr, 0,
                      static_cast<GdkDragAction>(GDK_ACTION_COPY | GDK_ACTION_MOVE));
    GtkTargetList* targets = CLxGtkDragImp::DropTargets();
    gtk_drag_dest_set_target_list(m_widget, targets);
    gtk_target_list_unref(targets);
    g_signal_connect(m_widget, "drag-motion", G_CALLBACK(OnDragMotion), this);
    g_signal_connect(m_widget, "drag-leave", G_CALLBACK(OnDragLeave), this);
    g_signal_connect(m_widget, "drag-drop", G_CALLBACK(OnDragDrop), this);
    g_signal_connect(m_widget, "drag-data-received", G_CALLBACK(OnDragData), this);
}

int32_t CLxGtkComponentImp::SendDrag(int16_t type) {
    LxPlatformEvent event;
    event.type = type;
    event.kind = LxEventKind::Drag;
    event.drag = m_drop.get();
    event.dropEffect = kLxDropNone;
    Deliver(event);
    if (type == kLxMsgDragEnter || type == kLxMsgDragOver) m_drop->SetEffect(event.dropEffect);
    return event.dropEffect;
}

void CLxGtkComponentImp::EndDrag() {
    if (m_leaveSource != 0) g_source_remove(m_leaveSource);
    m_leaveSource = 0;
    m_drop.reset();
    m_dropEntered = false;
    m_dropped = false;
    m_dropPending = 0;
}

namespace {

void AnswerStatus(GdkDragContext* context, int32_t effect, guint time) {
    GdkDragAction offered = gdk_drag_context_get_actions(context);
    auto action = static_cast<GdkDragAction>(CLxGtkDragImp::ActionsOf(effect) & offered);
    // One action: copy before move when both are allowed.
    if (action & GDK_ACTION_COPY) action = GDK_ACTION_COPY;
    gdk_drag_status(context, action, time);
}

}  // namespace

gboolean CLxGtkComponentImp::OnDragMotion(GtkWidget* widget, GdkDragContext* context, gint x,
                                          gint y, guint time, gpointer self) {
    auto* component = static_cast<CLxGtkComponentImp*>(self);
    if (component->m_owner == nullptr) return FALSE;
    if (component->m_leaveSource != 0) {  // back in before the leave went out
        g_source_remove(component->m_leaveSource);
        component->m_leaveSource = 0;
    }
    if (!component->m_drop) {
        // Every flavour the source offers that a drop can take (text once, in its first
        // form), so that the drop sees the data as a paste of it would: the text with its
        // styles. Enter follows when all of them have arrived.
        std::vector<GdkAtom> wanted;
        GtkTargetList* known = gtk_drag_dest_get_target_list(widget);
        bool text = false;
        for (GList* item = gdk_drag_context_list_targets(context); item; item = item->next) {
            const auto atom = static_cast<GdkAtom>(item->data);
            guint info = 0;
            if (!gtk_target_list_find(known, atom, &info)) continue;
            if (info == kLxScrapUnicodeText) {
                if (text) continue;
                text = true;
            }
            wanted.push_back(atom);
        }
        if (wanted.empty()) {
            gdk_drag_status(context, static_cast<GdkDragAction>(0), time);
            return TRUE;
        }
        component->m_drop = std::make_unique<CLxGtkDragImp>();
        component->m_drop->SetAllowedEffects(
            CLxGtkDragImp::EffectsOf(gdk_drag_context_get_actions(context)));
        // GTK gives the pointer in the widget's coordinates; the drag record holds the
        // screen's, as on every backend.
        component->m_drop->SetPosition(component->ComponentToScreen({x, y}));
        component->m_dropPending = static_cast<int>(wanted.size());
        for (GdkAtom target : wanted) gtk_drag_get_data(widget, context, target, time);
        return TRUE;
    }
    component->m_drop->SetPosition(component->ComponentToScreen({x, y}));
    if (!component->m_dropEntered) return TRUE;  // still waiting for the data
    AnswerStatus(context, component->SendDrag(kLxMsgDragOver), time);
    return TRUE;
}

void CLxGtkComponentImp::OnDragData(GtkWidget*, GdkDragContext* context, gint, gint,
                                    GtkSelectionData* data, guint, guint time, gpointer self) {
    auto* component = static_cast<CLxGtkComponentImp*>(self);
    if (!component->m_drop || component->m_owner == nullptr) return;
    if (!component->m_dropEntered && component->m_dropPending > 0) {
        // A flavour that cannot be read is left out; the others still make the drop.
        component->m_drop->TakeSelection(data);
        if (--component->m_dropPending > 0) return;
        if (!component->m_drop->HasData()) {
            gdk_drag_status(context, static_cast<GdkDragAction>(0), time);
            return;
        }
        component->m_dropEntered = true;
        AnswerStatus(context, component->SendDrag(kLxMsgDragEnter), time);
    }
}

void CLxGtkComponentImp::OnDragLeave(GtkWidget*, GdkDragContext*, guint, gpointer self) {
    auto* component = static_cast<CLxGtkComponentImp*>(self);
    if (!component->m_drop || component->m_leaveSource != 0) return;
    // GTK sends a leave before every drop: wait a turn to see whether the drop comes.
    component->m_leaveSource = g_idle_add(
        [](gpointer data) -> gboolean {
            auto* target = static_cast<CLxGtkComponentImp*>(data);
            target->m_leaveSource = 0;
            if (!target->m_dropped) {
                if (target->m_dropEntered) target->SendDrag(kLxMsgDragLeave);
                target->EndDrag();
            }
            return G_SOURCE_REMOVE;
        },
        component);
}

gboolean CLxGtkComponentImp::OnDragDrop(GtkWidget*, GdkDragContext* context, gint x, gint y,
                                        guint time, gpointer self) {
    auto* component = static_cast<CLxGtkComponentImp*>(self);
    if (!component->m_drop || !component->m_dropEntered || component->m_owner == nullptr) {
        gtk_drag_finish(context, FALSE, FALSE, time);
        component->EndDrag();
        return TRUE;
    }
    component->m_dropped = true;
    component->m_drop->SetPosition(component->ComponentToScreen({x, y}));
    int32_t effect = component->m_drop->Effect();
    component->SendDrag(kLxMsgDrop);
    gtk_drag_finish(context, effect != kLxDropNone, effect == kLxDropMove, time);
    component->EndDrag();
    return TRUE;
}
