/** @file CFolianPrefsDialog.h
 ** The preferences dialog: default zoom and normal font size of new windows, and the language of
 ** the user interface (taking effect at the next start). **/
#pragma once

#include <cstdint>

#include "CLxModalDialog.h"

class CFolianPrefsManager;
class CLxButton;
class CLxLabel;
class CLxPopup;

inline constexpr int16_t kFolianMsgPrefsDialogDismissed = 121;

// Opened with the manager's current values. OK stores the choices in the manager (and its
// store); Cancel discards them. A language other than the one in use shows a note that it
// takes effect the next time the program starts.
class CFolianPrefsDialog : public CLxModalDialog {
public:
    enum : int32_t { kIdZoom = 1101, kIdNormalFont, kIdLanguage, kIdLanguageNote };

    CFolianPrefsDialog(CFolianPrefsManager& prefs, CLxWindow* ownerWindow = nullptr,
                       ILxMessageTarget* resultTarget = nullptr);

    CLxPopup* ZoomPopup() const { return m_zoom; }
    CLxPopup* NormalFontPopup() const { return m_normalFont; }
    CLxPopup* LanguagePopup() const { return m_language; }
    CLxLabel* LanguageNote() const { return m_note; }
    CLxButton* OkButton() const { return m_ok; }
    CLxButton* CancelButton() const { return m_cancel; }

    // OK stores the choices before the dismissal goes out.
    void Dismiss(int32_t resultCode, CLxType* result = nullptr, bool ownsResult = false) override;
    bool UpdateCommand(CLxCommand& command) override;
    bool DoCommand(CLxCommand& command) override;

private:
    void UpdateNote();

    CFolianPrefsManager& m_prefs;
    CLxPopup* m_zoom = nullptr;
    CLxPopup* m_normalFont = nullptr;
    CLxPopup* m_language = nullptr;
    CLxLabel* m_note = nullptr;
    CLxButton* m_ok = nullptr;
    CLxButton* m_cancel = nullptr;
};

// Opens the preferences dialog for the shared manager; the dialog deletes itself when it is
// dismissed. Null when there is no manager.
CFolianPrefsDialog* FolianOpenPrefsDialog(CLxWindow* ownerWindow = nullptr);
