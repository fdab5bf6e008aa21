/** @file CFolianAboutBox.h
 ** The about box: the application's name, its version and its build date. **/
#pragma once

#include "CLxModalDialog.h"

class CLxButton;
class CLxLabel;

inline constexpr int16_t kFolianMsgAboutDismissed = 125;

// The program's version ("0.1") and build date ("Dec 13 2026"), set by the build.
const char* FolianVersionString();
const char* FolianBuildDate();

// Titled "Folian About Box"; Escape, Return, the close box or OK close it.
class CFolianAboutBox : public CLxModalDialog {
public:
    enum : int32_t { kIdName = 1401, kIdVersion, kIdBuildDate };

    explicit CFolianAboutBox(CLxWindow* ownerWindow = nullptr);

    CLxLabel* NameLabel() const { return m_name; }
    CLxLabel* VersionLabel() const { return m_version; }
    CLxLabel* BuildDateLabel() const { return m_date; }
    CLxButton* OkButton() const { return m_ok; }

    bool UpdateCommand(CLxCommand& command) override;

private:
    CLxLabel* m_name = nullptr;
    CLxLabel* m_version = nullptr;
    CLxLabel* m_date = nullptr;
    CLxButton* m_ok = nullptr;
};

// Opens the about box (command 9); it deletes itself when closed.
CFolianAboutBox* FolianShowAboutBox(CLxWindow* ownerWindow = nullptr);
