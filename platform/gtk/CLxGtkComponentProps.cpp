/** @file CLxGtkComponentProps.cpp
 ** The property channel of GTK components: text, check state, values and ranges, list rows
 ** and selection, default button, and the text fields' modes and selection. **/
#include <algorithm>

#include "CLxGtkComponentImp.h"
#include "GtkShared.h"
#include "LxControlKeys.h"

namespace {

// Marks the program's own changes to a control while it lives, so that the notifications they
// cause send no command; nested uses (a notification reading a property) keep the outer mark.
class QuietScope {
public:
    // Saves the flag's current value and raises it. An inner scope opened while an outer one is
    // live saves true, so its end leaves the outer mark in place.
    explicit QuietScope(bool& flag) : m_flag(flag), m_old(flag) { m_flag = true; }
    // Puts back the value seen at construction. Early returns inside a scope therefore still lower
    // the flag only when no outer scope holds it.
    ~QuietScope() { m_flag = m_old; }

private:
    // Refers to the component's m_quiet, so the scope must not outlive the component.
    bool& m_flag;
    bool m_old;
};

// Only called for the multiline text field kind, where m_control is a GtkTextView.
GtkTextBuffer* BufferOf(GtkWidget* control) {
    return gtk_text_view_get_buffer(GTK_TEXT_VIEW(control));
}

}  // namespace

// The upper bound is raised to the minimum when the range is inverted, which keeps std::clamp's
// lower bound at or below its upper. With {0, 100}, 150 gives 100 and -3 gives 0. With {10, 5},
// every value gives 10.
int32_t CLxGtkComponentImp::Clamp(int32_t value) const {
    return std::clamp(value, m_range.minimum, std::max(m_range.minimum, m_range.maximum));
}

// Dispatches by code and kind in a fixed order: text, key offer, list rows, check state or value,
// text field settings, then default button. Each step returns once it handles the code. False
// means this kind does not handle the code.
bool CLxGtkComponentImp::Property(int32_t code, void* value) {
    // Without a control widget, no code is handled, the key offer included.
    if (m_control == nullptr) return false;
    if (code == kLxPropGetText || code == kLxPropSetText) return TextProperty(code, value);
    if (code == kLxPropOfferKey) {
        // Every kind answers: a control that acts on the key itself keeps it.
        auto* offer = static_cast<LxPropKeyOffer*>(value);
        offer->consumed = LxControlKeepsKey(m_kind, offer->key);
        return true;
    }
    // List and combo kinds try the row codes first. Codes they do not handle fall through to
    // ValueProperty and the later steps.
    if (IsList() || IsCombo()) {
        if (ListProperty(code, value)) return true;
    }
    // Tried for every kind. It returns false unless the kind is checkable or ranged.
    if (ValueProperty(code, value)) return true;
    if (IsTextField()) {
        bool multi = m_kind == kLxKindMultilineTextField;
        switch (code) {
            case kLxPropSetReadOnly: {
                // Only the value 1 makes the field read-only. Any other value, 2 included, makes
                // it editable.
                bool readOnly = *static_cast<const int32_t*>(value) == 1;
                if (multi)
                    gtk_text_view_set_editable(GTK_TEXT_VIEW(m_control), !readOnly);
                else
                    gtk_editable_set_editable(GTK_EDITABLE(m_control), !readOnly);
                return true;
            }
            // Writes 1 for read-only and 0 for editable.
            case kLxPropGetReadOnly:
                *static_cast<int32_t*>(value) =
                    multi ? !gtk_text_view_get_editable(GTK_TEXT_VIEW(m_control))
                          : !gtk_editable_get_editable(GTK_EDITABLE(m_control));
                return true;
            case kLxPropSetMode:
                // The mode is only stored here; this method makes no widget call for it.
                m_mode = *static_cast<const int32_t*>(value);
                return true;
            case kLxPropSetLimit:
                // A negative limit is stored as 0. GTK reads an entry's maximum length of 0 as no
                // limit.
                m_limit = std::max(0, *static_cast<const int32_t*>(value));
                // The multiline field has no widget limit. m_limit reaches it only when the
                // program sets its text in TextProperty.
                if (!multi) gtk_entry_set_max_length(GTK_ENTRY(m_control), m_limit);
                return true;
            case kLxPropGetTextSelection:
            case kLxPropSetTextSelection: {
                // GTK counts characters; the framework code units. They agree inside the
                // basic plane, which is all the device character set holds.
                auto* range = static_cast<LxPropTextRange*>(value);
                if (multi) {
                    GtkTextBuffer* buffer = BufferOf(m_control);
                    GtkTextIter start, end;
                    if (code == kLxPropGetTextSelection) {
                        // With no selection, GTK gives the insertion point as both bounds, so
                        // start equals end at the caret.
                        gtk_text_buffer_get_selection_bounds(buffer, &start, &end);
                        range->start = gtk_text_iter_get_offset(&start);
                        range->end = gtk_text_iter_get_offset(&end);
                    } else {
                        // Offsets past the end give the end; an end before the start is the start.
                        gint first = std::max(0, range->start);
                        gtk_text_buffer_get_iter_at_offset(buffer, &start, first);
                        gtk_text_buffer_get_iter_at_offset(buffer, &end, std::max(first, range->end));
                        gtk_text_buffer_select_range(buffer, &start, &end);
                    }
                } else {
                    gint start = 0, end = 0;
                    if (code == kLxPropGetTextSelection) {
                        // Without a selection, both ends report the caret position, as the
                        // multiline branch does.
                        if (!gtk_editable_get_selection_bounds(GTK_EDITABLE(m_control), &start,
                                                               &end))
                            start = end = gtk_editable_get_position(GTK_EDITABLE(m_control));
                        range->start = start;
                        range->end = end;
                    } else {
                        gint length = gtk_entry_get_text_length(GTK_ENTRY(m_control));
                        // Both ends are kept within 0..length and the end at or after the start.
                        // With length 4, {-2, 9} selects 0..4 and {3, 1} selects nothing at 3.
                        gint first = std::clamp(range->start, 0, length);
                        gtk_editable_select_region(GTK_EDITABLE(m_control), first,
                                                   std::clamp(range->end, first, length));
                    }
                }
                return true;
            }
            default:
                return false;
        }
    }
    if (m_kind == kLxKindButton || m_kind == kLxKindImageButton) {
        if (code == kLxPropGetDefault) {
            *static_cast<int32_t*>(value) = m_default;
            return true;
        }
        if (code == kLxPropSetDefault) {
            // Any nonzero value is stored as 1, so the get code reports only 0 or 1.
            m_default = *static_cast<const int32_t*>(value) != 0;
            // GTK lets a widget grab the default only once it can be the default, so this must
            // come first.
            gtk_widget_set_can_default(m_control, TRUE);
            if (m_default) gtk_widget_grab_default(m_control);
            return true;
        }
    }
    return false;
}

// A get writes the shown text to the CLxString behind value. A set converts it to UTF-8 first. All
// writes happen under the quiet mark, so the change signals they raise send no command.
bool CLxGtkComponentImp::TextProperty(int32_t code, void* value) {
    bool get = code == kLxPropGetText;
    CLxString* out = get ? static_cast<CLxString*>(value) : nullptr;
    std::string text = get ? std::string() : LxGtkUtf8(*static_cast<const CLxString*>(value));
    QuietScope quiet(m_quiet);
    switch (m_kind) {
        case kLxKindImageButton:
            // It shows its image, not its text: the text is its tooltip.
            if (get) {
                // The tooltip comes back as a new string, hence the g_free. A missing tooltip
                // reads as an empty text.
                gchar* tip = gtk_widget_get_tooltip_text(m_control);
                *out = LxGtkString(tip != nullptr ? tip : "");
                g_free(tip);
            } else {
                // An empty text removes the tooltip rather than setting an empty one.
                gtk_widget_set_tooltip_text(m_control, text.empty() ? nullptr : text.c_str());
            }
            break;
        case kLxKindButton:
        case kLxKindCheckbox:
        case kLxKindRadioButton:
            if (get) *out = LxGtkString(gtk_button_get_label(GTK_BUTTON(m_control)));
            else gtk_button_set_label(GTK_BUTTON(m_control), text.c_str());
            break;
        case kLxKindLabel:
            if (get) *out = LxGtkString(gtk_label_get_text(GTK_LABEL(m_control)));
            else gtk_label_set_text(GTK_LABEL(m_control), text.c_str());
            break;
        case kLxKindTextField:
            if (get) {
                *out = LxGtkString(gtk_entry_get_text(GTK_ENTRY(m_control)));
            } else {
                // The entry's own limit cuts the text; the caret goes after it.
                gtk_entry_set_text(GTK_ENTRY(m_control), text.c_str());
                // Position -1 puts the caret after the last character.
                gtk_editable_set_position(GTK_EDITABLE(m_control), -1);
            }
            break;
        case kLxKindMultilineTextField: {
            GtkTextBuffer* buffer = BufferOf(m_control);
            if (get) {
                GtkTextIter start, end;
                gtk_text_buffer_get_bounds(buffer, &start, &end);
                // FALSE leaves out text the buffer does not display. The copy is owned here and
                // freed below.
                gchar* all = gtk_text_buffer_get_text(buffer, &start, &end, FALSE);
                *out = LxGtkString(all);
                g_free(all);
            } else {
                // Cut to the limit (in characters), the caret after the text.
                if (m_limit > 0 && g_utf8_strlen(text.c_str(), -1) > m_limit)
                    text.resize(static_cast<size_t>(
                        g_utf8_offset_to_pointer(text.c_str(), m_limit) - text.c_str()));
                gtk_text_buffer_set_text(buffer, text.c_str(), -1);
                GtkTextIter end;
                gtk_text_buffer_get_end_iter(buffer, &end);
                gtk_text_buffer_place_cursor(buffer, &end);
            }
            break;
        }
        case kLxKindGroupBox:
            if (get) *out = LxGtkString(gtk_frame_get_label(GTK_FRAME(m_control)));
            else gtk_frame_set_label(GTK_FRAME(m_control), text.c_str());
            break;
        // The editable combo's text lives in its entry child, not in its row list.
        case kLxKindCombo:
            if (get)
                *out = LxGtkString(gtk_entry_get_text(GTK_ENTRY(gtk_bin_get_child(GTK_BIN(m_control)))));
            else
                gtk_entry_set_text(GTK_ENTRY(gtk_bin_get_child(GTK_BIN(m_control))), text.c_str());
            break;
        // Kinds that show no text, the popup among them, keep it in m_text unconverted.
        default:
            if (get) *out = m_text;
            else m_text = *static_cast<const CLxString*>(value);
            break;
    }
    return true;
}

// The model is the list store for list boxes and the combo box's own model otherwise. The row
// count is taken once, before any change.
bool CLxGtkComponentImp::ListProperty(int32_t code, void* value) {
    GtkTreeModel* model = IsList() ? GTK_TREE_MODEL(m_store)
                                   : gtk_combo_box_get_model(GTK_COMBO_BOX(m_control));
    gint count = gtk_tree_model_iter_n_children(model, nullptr);
    GtkTreeIter iter;
    // Combo boxes keep their rows in a list store too (GtkComboBoxText's column 0).
    GtkListStore* store = GTK_LIST_STORE(model);
    int32_t result = 0;
    // Quiet also covers selection changes, so the program's own changes send no selection or
    // change command.
    QuietScope quiet(m_quiet);
    switch (code) {
        case kLxPropAddItem:
            // Position -1 appends the row.
            gtk_list_store_insert_with_values(
                store, nullptr, -1, 0, LxGtkUtf8(*static_cast<const CLxString*>(value)).c_str(), -1);
            break;
        case kLxPropInsertItem: {
            auto* item = static_cast<const LxPropItem*>(value);
            // The index is kept within 0..count. With 3 rows, index 7 appends at 3 and -1 inserts
            // at 0.
            gtk_list_store_insert_with_values(store, nullptr, std::clamp(item->index, 0, count), 0,
                                              LxGtkUtf8(item->text).c_str(), -1);
            break;
        }
        case kLxPropRemoveAllItems:
            gtk_list_store_clear(store);
            break;
        case kLxPropRemoveItem: {
            int32_t index = *static_cast<const int32_t*>(value);
            // An index out of range makes no change and reports the code as unhandled.
            if (index < 0 || index >= count) return false;
            gtk_tree_model_iter_nth_child(model, &iter, nullptr, index);
            gtk_list_store_remove(store, &iter);
            break;
        }
        case kLxPropItemCount:
            *static_cast<int32_t*>(value) = count;
            break;
        case kLxPropGetItem: {
            auto* item = static_cast<LxPropItem*>(value);
            if (item->index < 0 || item->index >= count) return false;
            gtk_tree_model_iter_nth_child(model, &iter, nullptr, item->index);
            gchar* text = nullptr;
            // GTK returns a copy of the string, freed after conversion.
            gtk_tree_model_get(model, &iter, 0, &text, -1);
            item->text = LxGtkString(text);
            g_free(text);
            break;
        }
        case kLxPropGetSelection:
            // -1 stands for no selected row.
            result = -1;
            if (IsList()) {
                GtkTreeSelection* selection = gtk_tree_view_get_selection(GTK_TREE_VIEW(m_control));
                GList* rows = gtk_tree_selection_get_selected_rows(selection, nullptr);
                if (rows != nullptr)
                    result = gtk_tree_path_get_indices(static_cast<GtkTreePath*>(rows->data))[0];
                g_list_free_full(rows, reinterpret_cast<GDestroyNotify>(gtk_tree_path_free));
            } else {
                result = gtk_combo_box_get_active(GTK_COMBO_BOX(m_control));
            }
            *static_cast<int32_t*>(value) = result;
            break;
        case kLxPropSetSelection: {
            int32_t row = *static_cast<const int32_t*>(value);
            // Valid rows run from -1, which clears the selection, to count - 1.
            if (row >= count || row < -1) return false;
            if (IsList()) {
                GtkTreeSelection* selection = gtk_tree_view_get_selection(GTK_TREE_VIEW(m_control));
                // Clearing first leaves at most the one requested row selected, even in a
                // multi-selection list.
                gtk_tree_selection_unselect_all(selection);
                if (row >= 0) {
                    gtk_tree_model_iter_nth_child(model, &iter, nullptr, row);
                    gtk_tree_selection_select_iter(selection, &iter);
                }
            } else {
                gtk_combo_box_set_active(GTK_COMBO_BOX(m_control), row);
            }
            break;
        }
        default:
            return false;
    }
    return true;
}

// Check state applies to checkboxes and radio buttons. Value and range apply to progress bars,
// scrollbars and sliders. Setters update the stored value first, then push it to the widget below.
bool CLxGtkComponentImp::ValueProperty(int32_t code, void* value) {
    bool ranged = m_kind == kLxKindProgressBar || m_kind == kLxKindScrollbar ||
                  m_kind == kLxKindSlider;
    bool checkable = m_kind == kLxKindCheckbox || m_kind == kLxKindRadioButton;
    if (checkable && (code == kLxPropGetChecked || code == kLxPropSetChecked)) {
        if (code == kLxPropGetChecked) {
            *static_cast<int32_t*>(value) =
                gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(m_control)) ? 1 : 0;
        } else {
            QuietScope quiet(m_quiet);
            gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(m_control),
                                         *static_cast<const int32_t*>(value) != 0);
        }
        return true;
    }
    // Only ranged kinds go on. A checkable kind reaching here has a code other than the check
    // codes.
    if (!ranged) return false;
    switch (code) {
        // Reports the stored value, not a reading from the widget.
        case kLxPropGetValue:
            *static_cast<int32_t*>(value) = m_value;
            return true;
        case kLxPropSetValue:
            m_value = Clamp(*static_cast<const int32_t*>(value));
            break;
        case kLxPropGetRange:
            *static_cast<LxPropRange*>(value) = m_range;
            return true;
        case kLxPropSetRange:
            m_range = *static_cast<const LxPropRange*>(value);
            // A new range may leave the old value outside it. Example: a value of 80 under {0, 50}
            // becomes 50.
            m_value = Clamp(m_value);
            break;
        default:
            return false;
    }
    // Quiet so the widget's value-changed signal from the update below sends no command.
    QuietScope quiet(m_quiet);
    if (m_kind == kLxKindProgressBar) {
        // Example: range {0, 200} and value 50 give a fraction of 0.25. An empty or inverted range
        // shows 0.
        double span = static_cast<double>(m_range.maximum) - m_range.minimum;
        gtk_progress_bar_set_fraction(GTK_PROGRESS_BAR(m_control),
                                      span > 0 ? (m_value - m_range.minimum) / span : 0.0);
    } else {
        // The widget's upper bound is kept at least one above its lower, while m_range stays as
        // given. Example: {5, 5} shows as 5..6.
        gtk_range_set_range(GTK_RANGE(m_control), m_range.minimum,
                            std::max(m_range.minimum + 1, m_range.maximum));
        gtk_range_set_value(GTK_RANGE(m_control), m_value);
    }
    return true;
}
