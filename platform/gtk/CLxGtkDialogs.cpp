/** @file CLxGtkDialogs.cpp
 ** Alerts as GTK message dialogs; open, save and folder dialogs as native file choosers. **/
#include "CLxGtkDialogs.h"

#include <gtk/gtk.h>

#include "CLxGtkWindowImp.h"
#include "GtkShared.h"
#include "LxGtkPlatform.h"

namespace {

// Shows alerts as modal GTK message dialogs, and open, save and folder pickers as native file
// choosers; each call blocks until the user answers. ParentOf gives a dialog a parent window only
// when the owner is a CLxGtkWindowImp; any other owner, or none, leaves the dialog without one. An
// alert's text is split at its first blank line into a message and a secondary text, the requested
// buttons are added, and GTK's response is mapped back to an answer. Both choosers follow the same
// steps: set a start folder, run, copy the filename out and free it, then release the chooser.
GtkWindow* ParentOf(ILxWindowImp* owner) {
    auto* window = dynamic_cast<CLxGtkWindowImp*>(owner);
    return window != nullptr ? window->NativeWindow() : nullptr;
}

}  // namespace

LxAlertAnswer CLxGtkAlertImp::Run(const LxAlertRequest& request) {
    // Any icon other than Warning or Error shows as an information message.
    GtkMessageType type = GTK_MESSAGE_INFO;
    if (request.icon == LxAlertIcon::Warning) type = GTK_MESSAGE_WARNING;
    if (request.icon == LxAlertIcon::Error) type = GTK_MESSAGE_ERROR;
    // The message, and the detail after a blank line as the secondary text.
    std::string text = LxGtkUtf8(request.text);
    std::string detail;
    // Only the first blank line splits: "Save?\n\nChanges are lost" gives blank = 5, message
    // "Save?" and detail "Changes are lost"; later blank lines stay inside the detail.
    size_t blank = text.find("\n\n");
    if (blank != std::string::npos) {
        detail = text.substr(blank + 2);
        text.resize(blank);
    }
    // The text goes through a "%s" format, so a percent sign in it is shown as written; the
    // buttons are added below because the request chooses them.
    GtkWidget* dialog = gtk_message_dialog_new(ParentOf(request.owner), GTK_DIALOG_MODAL, type,
                                               GTK_BUTTONS_NONE, "%s", text.c_str());
    if (!detail.empty())
        gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(dialog), "%s", detail.c_str());
    gtk_window_set_title(GTK_WINDOW(dialog), LxGtkUtf8(request.title).c_str());
    switch (request.buttons) {
        case LxAlertButtons::Ok:
            gtk_dialog_add_button(GTK_DIALOG(dialog), "_OK", GTK_RESPONSE_OK);
            break;
        case LxAlertButtons::OkCancel:
            gtk_dialog_add_buttons(GTK_DIALOG(dialog), "_Cancel", GTK_RESPONSE_CANCEL, "_OK",
                                   GTK_RESPONSE_OK, nullptr);
            break;
        case LxAlertButtons::YesNoCancel:
            gtk_dialog_add_buttons(GTK_DIALOG(dialog), "_Cancel", GTK_RESPONSE_CANCEL, "_No",
                                   GTK_RESPONSE_NO, "_Yes", GTK_RESPONSE_YES, nullptr);
            break;
    }
    // Enter picks Yes in a three-button alert and OK in the others.
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), request.buttons == LxAlertButtons::YesNoCancel
                                                            ? GTK_RESPONSE_YES
                                                            : GTK_RESPONSE_OK);
    // gtk_dialog_run blocks in a nested main loop until a response arrives; the dialog is
    // destroyed before the answer is mapped.
    gint response = gtk_dialog_run(GTK_DIALOG(dialog));
    gtk_widget_destroy(dialog);
    switch (response) {
        case GTK_RESPONSE_OK: return LxAlertAnswer::Ok;
        case GTK_RESPONSE_YES: return LxAlertAnswer::Yes;
        case GTK_RESPONSE_NO: return LxAlertAnswer::No;
        case GTK_RESPONSE_CANCEL: return LxAlertAnswer::Cancel;
        // Closing the window (or any other response) counts as OK when OK is the only button, and
        // as Cancel otherwise.
        default:  // closed
            return request.buttons == LxAlertButtons::Ok ? LxAlertAnswer::Ok : LxAlertAnswer::Cancel;
    }
}

// Returns true and writes *path only when the user accepts a choice that has a local filename;
// otherwise *path is left as it was.
bool CLxGtkFileDialogImp::Run(const LxFileDialogRequest& request, std::string* path) {
    GtkFileChooserNative* chooser = gtk_file_chooser_native_new(
        LxGtkUtf8(request.title).c_str(), ParentOf(request.owner),
        request.save ? GTK_FILE_CHOOSER_ACTION_SAVE : GTK_FILE_CHOOSER_ACTION_OPEN, nullptr,
        nullptr);
    GtkFileChooser* files = GTK_FILE_CHOOSER(chooser);
    // An empty folder leaves the chooser's own starting folder.
    if (!request.folder.empty()) gtk_file_chooser_set_current_folder(files, request.folder.c_str());
    if (request.save) {
        // Save dialogs ask before an existing file is replaced.
        gtk_file_chooser_set_do_overwrite_confirmation(files, TRUE);
        if (!request.defaultName.empty())
            gtk_file_chooser_set_current_name(files, request.defaultName.c_str());
    }
    for (const LxFileType& type : request.types) {
        GtkFileFilter* filter = gtk_file_filter_new();
        gtk_file_filter_set_name(filter, LxGtkUtf8(type.description).c_str());
        // The extension is appended as given, so ".txt" gives "*.txt"; an empty extension gives
        // "*", which matches every file.
        std::string pattern = type.extension.empty() ? "*" : "*" + type.extension;
        gtk_file_filter_add_pattern(filter, pattern.c_str());
        gtk_file_chooser_add_filter(files, filter);  // takes the filter
    }
    bool chosen = gtk_native_dialog_run(GTK_NATIVE_DIALOG(chooser)) == GTK_RESPONSE_ACCEPT;
    if (chosen) {
        gchar* name = gtk_file_chooser_get_filename(files);
        // A null filename (a choice with no local path) counts as no choice.
        chosen = name != nullptr;
        if (chosen) *path = name;
        g_free(name);
    }
    g_object_unref(chooser);
    return chosen;
}

// *folder is both input and output: a non-empty value is the start folder, and it is replaced only
// when a folder is accepted.
bool LxGtkChooseFolder(GtkWindow* parent, const CLxString& prompt, std::string* folder) {
    GtkFileChooserNative* chooser = gtk_file_chooser_native_new(
        LxGtkUtf8(prompt).c_str(), parent, GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER, nullptr, nullptr);
    if (!folder->empty())
        gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(chooser), folder->c_str());
    bool chosen = gtk_native_dialog_run(GTK_NATIVE_DIALOG(chooser)) == GTK_RESPONSE_ACCEPT;
    if (chosen) {
        gchar* name = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(chooser));
        chosen = name != nullptr;
        if (chosen) *folder = name;
        g_free(name);
    }
    g_object_unref(chooser);
    return chosen;
}
