/** @file CFolianInspectorWindow.h
 ** The object inspector: one floating window listing the embedded objects of the active
 ** document, filtered by kind, with an editor panel for the selected object. **/
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "CLxWindow.h"
#include "FolianObjectList.h"

class CFolianObjectListView;
class CFolianObjectPanel;
class CFolianRichText;
class CLxButton;
class CLxLabel;
class CLxPanel;
class CLxPopup;
class IPrefsImp;

// The application creates one at start-up (hidden) and tells it the active document; command
// 329 ("Edit Objects") shows it. Everything works with a bare CFolianRichText, so the window
// can be driven without the shell's document windows. The window does not own the document:
// the shell calls SetDocument(nullptr), or the next document, before a document goes.
class CFolianInspectorWindow : public CLxWindow {
public:
    // Preference prefix of the window's place ("Inspector.WindowPos.x", ...).
    static constexpr const char* kPlacePrefix = "Inspector";
    // Component ids inside the window.
    static constexpr int32_t kFilterPopupId = 2001;
    static constexpr int32_t kObjectListId = 2002;
    static constexpr int32_t kApplyId = 2003;
    static constexpr int32_t kRemoveId = 2004;

    CFolianInspectorWindow();
    // Saves the window's place.
    ~CFolianInspectorWindow() override;

    // The document whose objects are listed; null for none ("<No files open>"). Setting it
    // rebuilds the list and the title.
    void SetDocument(CFolianRichText* document);
    CFolianRichText* Document() const { return m_document; }
    // The document's name in the title ("Objects for: name"); empty shows "<No files open>"
    // when there is no document, or "Untitled".
    void SetDocumentName(const CLxString& name);

    // Rebuilds the list from the document (the shell sends 9 after edits; Refresh is the same
    // without a message). The selected object stays selected when it still exists.
    void Refresh();
    // Command 329: shows the window and brings it to the front.
    void ShowInspector();

    // The "Show:" filter, 0 ("All Objects") to 9 ("Sidebars / Footnotes").
    int32_t Filter() const { return m_filter; }
    void SetFilter(int32_t index);

    // The list: one row per object of the chosen kind, in document order.
    const std::vector<FolianListedObject>& Rows() const { return m_rows; }
    int32_t RowCount() const { return static_cast<int32_t>(m_rows.size()); }
    // A row's line text as the list shows it ("Unknown Object Type" for a kind without panel);
    // empty past the end. Made when asked: the list asks only for the rows it shows.
    CLxString RowText(int32_t row) const;
    // How the row is marked: an unresolved link or an unused anchor (FolianObjectList.h).
    FolianObjectMark RowMark(int32_t row) const;
    // -1 for none.
    int32_t SelectedRow() const { return m_selectedRow; }
    // Selects a row: the document's selection moves to the object and its panel is shown and
    // loaded. -1 selects nothing.
    void SelectRow(int32_t row);
    // Follows the document's selection: when it is exactly one object, its row is selected.
    void FollowDocumentSelection();
    // The header above the panel: "No Object Selected", or "Editing " and the kind's name.
    CLxString HeaderText() const;

    // The panel shown for the selected row (a blank panel when nothing is selected).
    CFolianObjectPanel* CurrentPanel() const { return m_panel; }
    // "Apply": checks the panel's fields and writes them into the selected object as one
    // undoable step; false when the check fails or nothing is selected.
    bool Apply();
    // "Remove": deletes the selected object from the document (one undoable step).
    bool Remove();

    CFolianObjectListView* ListView() const { return m_listView; }
    CLxPopup* FilterPopup() const { return m_filterPopup; }

    // Closing the window only hides it.
    class Handler;

private:
    void RebuildRows();
    void ShowPanelFor(const LxObjectRecord* object);
    void UpdateTitle();
    void UpdateHeader();
    void SavePlace();

    CFolianRichText* m_document = nullptr;
    CLxString m_documentName;
    int32_t m_filter = 0;
    std::vector<FolianListedObject> m_rows;
    int32_t m_selectedRow = -1;
    const LxObjectRecord* m_selectedObject = nullptr;

    CLxLabel* m_title = nullptr;
    CLxPopup* m_filterPopup = nullptr;
    CFolianObjectListView* m_listView = nullptr;
    CLxLabel* m_header = nullptr;
    CLxPanel* m_panelArea = nullptr;
    CFolianObjectPanel* m_panel = nullptr;
    CLxButton* m_apply = nullptr;
    CLxButton* m_remove = nullptr;
};
