/** @file CFolianInspectorWindow.cpp
 ** The object inspector window: its controls, the list of objects, the panel of the selected
 ** object, Apply and Remove, and its place in the preferences. **/
#include "CFolianInspectorWindow.h"

#include <algorithm>

#include "CFolianObjectListView.h"
#include "CFolianObjectPanel.h"
#include "CFolianRichText.h"
#include "CLxApplication.h"
#include "CLxBorderLayout.h"
#include "CLxButton.h"
#include "CLxCardLayout.h"
#include "CLxCommand.h"
#include "CLxCommandHandler.h"
#include "CLxFlowLayout.h"
#include "CLxGlobalVars.h"
#include "CLxGridLayout.h"
#include "CLxLabel.h"
#include "CLxListbox.h"
#include "CLxMessage.h"
#include "CLxObjectList.h"
#include "CLxPanel.h"
#include "CLxProgressbar.h"
#include "FolianCommands.h"
#include "FolianObjectKinds.h"
#include "FolianObjects.h"
#include "FolianPanelLayout.h"
#include "ILxSystemImp.h"
#include "LxLayoutConstraints.h"
#include "LxLayoutGeometry.h"
#include "LxMessageTypes.h"
#include "LxSystemServices.h"
#include "LxWindowPosition.h"

namespace {

// Id of the scroll bar beside the list; only this file's handler uses it.
constexpr int32_t kListBarId = 2005;
const LxSize kInitialSize{340, 460};
// Text colour of rows that FolianMarkOf marks; unmarked rows are black.
const CLxColor kMarkedRed(0xC0, 0x00, 0x00);

// A floating window of kInitialSize; the constructor later moves it to the saved or default place.
LxWindowDesc InspectorDesc() {
    LxWindowDesc desc;
    desc.className = "Folian Inspector";
    desc.initialSize = kInitialSize;
    desc.floating = true;
    return desc;
}

CLxString Narrow(const char* text) { return CLxString::FromNarrow(text); }

// Whether `object` is still one of the document's objects (an object the panel was editing may
// have been deleted meanwhile, and its record freed).
bool StillInDocument(const CFolianRichText& document, const LxObjectRecord* object, uint32_t kind) {
    // Walks the list by address. A matching address with a different kind counts as gone, since a
    // freed record's memory may now hold another object.
    const CLxObjectList& objects = document.Objects();
    for (const LxObjectRecord* record = objects.First(); !objects.IsEnd(record);
         record = record->next) {
        if (record == object) return record->kind == kind;
    }
    return false;
}

}  // namespace

// The window's own commands (the filter, the list's scroll bar, Apply, Remove) and its close
// box, which only hides it.
class CFolianInspectorWindow::Handler : public CLxCommandHandler {
public:
    explicit Handler(CFolianInspectorWindow& window) : m_window(window) {
        // The popup's index is the filter index, because the constructor adds one item per
        // kFolianObjectFilters entry in order; SetFilter rejects out-of-range values.
        Add(kFilterPopupId,
            [this](CLxCommand&) { m_window.SetFilter(m_window.m_filterPopup->Selection()); });
        // Only scroll-bar commands carry a position; any other command with this id is ignored.
        // ScrollTo clamps the value.
        Add(kListBarId, [this](CLxCommand& command) {
            if (auto* scroll = dynamic_cast<CLxScrollbarCommand*>(&command))
                m_window.m_listView->ScrollTo(scroll->position);
        });
        // Apply is enabled only with a row selected and a shown panel whose kind is not
        // kFolianNoKind.
        Add(
            kApplyId, [this](CLxCommand&) { m_window.Apply(); },
            [this](CLxCommand& command) {
                command.enabled = m_window.m_selectedRow >= 0 && m_window.m_panel &&
                                  m_window.m_panel->Kind() != kFolianNoKind;
            });
        Add(
            kRemoveId, [this](CLxCommand&) { m_window.Remove(); },
            [this](CLxCommand& command) { command.enabled = m_window.m_selectedRow >= 0; });
    }

    // The close box only hides the window and is always consumed, so the base never closes it. The
    // place is saved only while the window is shown. Other messages reach the current panel before
    // the commands.
    bool HandleMessage(int16_t type, CLxMessage* message, CLxMessageHandlerChain& rest) override {
        if (type == kLxMsgCloseBox) {
            if (m_window.IsShown()) {
                m_window.SavePlace();
                m_window.Show(false);
            }
            return true;
        }
        if (m_window.m_panel && m_window.m_panel->PanelMessage(type, message)) return true;
        return CLxCommandHandler::HandleMessage(type, message, rest);
    }

private:
    CFolianInspectorWindow& m_window;
};

// In the application's chain: Edit Objects (329) shows the window, and every menu change (9)
// refreshes its list.
class CFolianInspectorWindow::AppHandler : public CLxCommandHandler {
public:
    explicit AppHandler(CFolianInspectorWindow& window) : m_window(window) {
        Add(kCmdEditObjects, [this](CLxCommand&) { m_window.ShowInspector(); });
    }
    // Returns false on a menu change so the rest of the application's chain still sees it. A
    // hidden window skips the rebuild; ShowInspector refreshes before showing.
    bool HandleMessage(int16_t type, CLxMessage* message, CLxMessageHandlerChain& rest) override {
        if (type == kLxMsgMenusChanged) {
            if (m_window.IsShown()) m_window.Refresh();
            return false;
        }
        return CLxCommandHandler::HandleMessage(type, message, rest);
    }

private:
    CFolianInspectorWindow& m_window;
};

// Removing the window from the window list keeps it out of close-all and quit.
CFolianInspectorWindow::CFolianInspectorWindow() : CLxWindow(InspectorDesc()) {
    // A palette, not a document: it takes no part in closing all windows or quitting.
    if (List()) List()->Remove(this);
    SetLayout(std::make_unique<CLxBorderLayout>());

    // North area: the title label and the "Show:" row with the filter popup.
    auto* top = new CLxPanel(0, this);
    FolianColumnLayout(*top);
    m_title = new CLxLabel(0, top);
    FolianAddToColumn(*top, m_title);
    auto* showRow = new CLxPanel(0, top);
    showRow->SetLayout(std::make_unique<CLxFlowLayout>());
    showRow->AddChild(new CLxLabel(0, showRow, Narrow("Show:")));
    m_filterPopup = new CLxPopup(kFilterPopupId, showRow);
    for (const FolianObjectFilter& filter : kFolianObjectFilters)
        m_filterPopup->AddItem(Narrow(filter.text));
    m_filterPopup->SetSelection(0);
    showRow->AddChild(m_filterPopup);
    FolianAddToColumn(*top, showRow);
    AddChild(top, LxSlotConstraint(kLxBorderNorth));

    // Centre area: the list, whose rows, colours and choices all come back through these callbacks
    // into this window, with the scroll bar on its east side.
    auto* listArea = new CLxPanel(0, this);
    listArea->SetLayout(std::make_unique<CLxBorderLayout>());
    CFolianObjectListView::Source source;
    source.rowCount = [this] { return RowCount(); };
    source.rowText = [this](int32_t row) { return RowText(row); };
    source.rowColour = [this](int32_t row) {
        return RowMark(row) == FolianObjectMark::None ? CLxColor(0, 0, 0) : kMarkedRed;
    };
    source.chosen = [this](int32_t row) { SelectRow(row); };
    m_listView = new CFolianObjectListView(kObjectListId, listArea, std::move(source));
    listArea->AddChild(m_listView, LxSlotConstraint(kLxBorderCentre));
    m_listBar = new CLxScrollbar(kListBarId, listArea);
    m_listBar->SetAcceptsFocus(false);
    m_listBar->SetSize({16, 100});
    listArea->AddChild(m_listBar, LxSlotConstraint(kLxBorderEast));
    // Each scroll of the list, including one made by keys or clicks, brings the scroll bar into
    // step.
    m_listView->SetScrollListener([this] { UpdateScrollbar(); });
    AddChild(listArea, LxSlotConstraint(kLxBorderCentre));

    // South area: header and problem lines, the panel cards, then Apply and Remove.
    auto* bottom = new CLxPanel(0, this);
    bottom->SetLayout(std::make_unique<CLxBorderLayout>());
    auto* headerArea = new CLxPanel(0, bottom);
    FolianColumnLayout(*headerArea);
    m_header = new CLxLabel(0, headerArea);
    FolianAddToColumn(*headerArea, m_header);
    m_problem = new CLxLabel(0, headerArea);
    FolianAddToColumn(*headerArea, m_problem);
    bottom->AddChild(headerArea, LxSlotConstraint(kLxBorderNorth));
    m_panelArea = new CLxPanel(0, bottom);
    // The raw pointer is taken before ownership moves to the panel area; ShowPanelFor uses it to
    // switch cards.
    auto cards = std::make_unique<CLxCardLayout>();
    m_cards = cards.get();
    m_panelArea->SetLayout(std::move(cards));
    // The blank card is added first; one panel per editable kind follows.
    m_blank = new CFolianBlankPanel(m_panelArea);
    m_panelArea->AddChild(m_blank);
    for (uint32_t kind : {kFolianAnchor, kFolianLink, kFolianHeading, kFolianComment, kFolianImage,
                          kFolianRule, kFolianTab, kFolianSidebar})
        m_panelArea->AddChild(CFolianObjectPanel::Create(kind, m_panelArea));
    bottom->AddChild(m_panelArea, LxSlotConstraint(kLxBorderCentre));
    auto* buttons = new CLxPanel(0, bottom);
    buttons->SetLayout(std::make_unique<CLxFlowLayout>(kLxFlowRight));
    m_apply = new CLxButton(kApplyId, buttons, Narrow("Apply"));
    buttons->AddChild(m_apply);
    m_remove = new CLxButton(kRemoveId, buttons, Narrow("Remove"));
    buttons->AddChild(m_remove);
    bottom->AddChild(buttons, LxSlotConstraint(kLxBorderSouth));
    AddChild(bottom, LxSlotConstraint(kLxBorderSouth));

    // The application handler is kept so the destructor can remove it from the application's
    // chain.
    AddHandler(new Handler(*this), true);
    if (CLxApplication* application = Application()) {
        m_appHandler = new AppHandler(*this);
        application->AddHandler(m_appHandler, true);
    }

    // Default place is 40,40 at the initial size; saved preferences override it, and the result is
    // then kept inside the work area.
    LxRect bounds{40, 40, kInitialSize.width, kInitialSize.height};
    if (IPrefsImp* prefs = CLxGlobalVars::Get().Preferences())
        LxLoadWindowPosition(*prefs, kPlacePrefix, &bounds);
    SetBounds(LxKeepInsideWorkArea(bounds, LxSystemServices().WorkArea()));
    ShowPanelFor(nullptr);
    UpdateTitle();
}

CFolianInspectorWindow::~CFolianInspectorWindow() {
    SavePlace();
    if (Application() && m_appHandler) Application()->RemoveHandler(m_appHandler);
}

void CFolianInspectorWindow::SavePlace() {
    if (IPrefsImp* prefs = CLxGlobalVars::Get().Preferences())
        LxSaveWindowPosition(*prefs, kPlacePrefix, OuterBounds());
}

// Only a different document resets the name, the rows and the selection. Setting the same document
// again just refreshes the title and the list.
void CFolianInspectorWindow::SetDocument(CFolianRichText* document) {
    if (document != m_document) {
        m_document = document;
        m_documentName.Clear();
        m_selectedRow = -1;
        m_selectedObject = nullptr;
        m_rows.clear();
        ShowPanelFor(nullptr);
    }
    UpdateTitle();
    Refresh();
}

void CFolianInspectorWindow::SetDocumentName(const CLxString& name) {
    m_documentName = name;
    UpdateTitle();
}

// Examples: no document gives "Objects for: <No files open>"; a document without a name gives
// "Objects for: Untitled".
CLxString CFolianInspectorWindow::TitleText() const {
    CLxString title = Narrow("Objects for: ");
    if (!m_document)
        title.Append(Narrow("<No files open>"));
    else
        title.Append(m_documentName.IsEmpty() ? Narrow("Untitled") : m_documentName);
    return title;
}

void CFolianInspectorWindow::UpdateTitle() {
    const CLxString title = TitleText();
    m_title->SetText(title);
    SetTitle(title);
    FolianLayoutTree(*this);
}

// The bar's range is 0 to the list's last top row, and its value is the top row. Example: 30 rows
// with 10 visible gives 0..20. Each is set only when it differs.
void CFolianInspectorWindow::UpdateScrollbar() {
    int32_t minimum = 0, maximum = 0;
    m_listBar->GetRange(&minimum, &maximum);
    const int32_t last = m_listView->LastTopRow();
    if (minimum != 0 || maximum != last) m_listBar->SetRange(0, last);
    if (m_listBar->Value() != m_listView->TopRow()) m_listBar->SetValue(m_listView->TopRow());
}

void CFolianInspectorWindow::RebuildRows() {
    m_rows = m_document ? FolianListObjects(*m_document, FolianFilterKind(m_filter))
                        : std::vector<FolianListedObject>();
}

// Rows are rebuilt first, then the selected object is looked up by address among them. If the
// selection no longer matches, it is dropped and the blank panel is shown. The list is told the
// row afterwards, and the document's own selection may then pick a row.
void CFolianInspectorWindow::Refresh() {
    RebuildRows();
    int32_t row = -1;
    if (m_selectedObject) {
        for (size_t i = 0; i < m_rows.size(); ++i) {
            if (m_rows[i].object == m_selectedObject) {
                row = static_cast<int32_t>(i);
                break;
            }
        }
        // A record of another kind at the same address is another object.
        if (row >= 0 && m_rows[static_cast<size_t>(row)].object->kind != m_selectedKind) row = -1;
    }
    // The panel is reset only when an existing selection was lost, so an unselected window does
    // not reload its blank panel.
    if (row < 0 && m_selectedObject) {
        m_selectedObject = nullptr;
        m_selectedRow = -1;
        ShowPanelFor(nullptr);
    }
    m_selectedRow = row;
    m_listView->SetSelectedRow(row);
    m_listView->RowsChanged();
    FollowDocumentSelection();
    UpdateHeader();
    UpdateScrollbar();
    UpdateStatus();
}

void CFolianInspectorWindow::ShowInspector() {
    Refresh();
    Show(true);
}

// Out-of-range indexes are ignored. The list returns to its top, because the old scroll position
// means nothing under another filter.
void CFolianInspectorWindow::SetFilter(int32_t index) {
    if (index < 0 || index >= kFolianFilterCount) return;
    m_filter = index;
    if (m_filterPopup->Selection() != index) m_filterPopup->SetSelection(index);
    m_listView->ScrollTo(0);
    Refresh();
}

// Out-of-range rows or no document give empty text; the text is made on each call.
CLxString CFolianInspectorWindow::RowText(int32_t row) const {
    if (!m_document || row < 0 || row >= RowCount()) return CLxString();
    return FolianDescribeObject(*m_document, *m_rows[static_cast<size_t>(row)].object);
}

FolianObjectMark CFolianInspectorWindow::RowMark(int32_t row) const {
    if (!m_document || row < 0 || row >= RowCount()) return FolianObjectMark::None;
    return FolianMarkOf(*m_document, *m_rows[static_cast<size_t>(row)].object);
}

// An invalid row or no document clears the whole selection and shows the blank panel. Otherwise
// the object and its kind are recorded, which Refresh and SelectedObjectIsCurrent later check
// against.
void CFolianInspectorWindow::SelectRow(int32_t row) {
    if (row < 0 || row >= RowCount() || !m_document) {
        m_selectedRow = -1;
        m_selectedObject = nullptr;
        m_listView->SetSelectedRow(-1);
        ShowPanelFor(nullptr);
        UpdateHeader();
        UpdateStatus();
        return;
    }
    const FolianListedObject& listed = m_rows[static_cast<size_t>(row)];
    m_selectedRow = row;
    m_selectedObject = listed.object;
    m_selectedKind = listed.object->kind;
    m_listView->SetSelectedRow(row);
    // An object takes one position, so selecting position..position+1 selects exactly that object
    // in the document.
    m_document->SetSelection(listed.position, listed.position + 1);
    ShowPanelFor(listed.object);
    // Another panel may have taken more of the window: the row is kept in sight.
    m_listView->ScrollIntoView(row);
    UpdateHeader();
    UpdateStatus();
}

// Acts only when the document selects a single position holding an object that is not already
// selected. The row is found by position; an object the filter hides leaves the selection
// unchanged.
void CFolianInspectorWindow::FollowDocumentSelection() {
    if (!m_document) return;
    int32_t start = 0, end = 0;
    m_document->GetSelection(&start, &end);
    if (end != start + 1) return;
    LxObjectRecord* object = nullptr;
    if (m_document->GetObjectAt(start, &object) != kLxOk || !object) return;
    if (object == m_selectedObject && m_selectedRow >= 0) return;
    const int32_t row = FolianFindListedObject(m_rows, start);
    if (row < 0) return;
    SelectRow(row);
}

CLxString CFolianInspectorWindow::HeaderText() const {
    if (m_selectedRow < 0 || !m_selectedObject) return Narrow("No Object Selected");
    CLxString header = Narrow("Editing ");
    header.Append(Narrow(FolianObjectDisplayName(*m_selectedObject)));
    return header;
}

// Layout is redone only when the text actually changes.
void CFolianInspectorWindow::UpdateHeader() {
    const CLxString header = HeaderText();
    if (m_header->Text().Compare(header) == 0) return;
    m_header->SetText(header);
    FolianLayoutTree(*this);
}

// Clears the message line, then picks the card whose kind matches; with no match the blank card
// shows a message for nothing selected, a book plate, or a kind that cannot be edited. A card is
// loaded only for a real object in a document.
void CFolianInspectorWindow::ShowPanelFor(const LxObjectRecord* object) {
    m_problem->SetText(CLxString());
    const uint32_t kind = object ? object->kind : kFolianNoKind;
    // Every panel is a card of the panel area, made once, so that the window keeps its
    // layout while the selection moves from kind to kind.
    CFolianObjectPanel* shown = m_blank;
    for (int32_t i = 0; i < m_cards->CardCount(); ++i) {
        auto* card = static_cast<CFolianObjectPanel*>(m_cards->CardAt(i));
        if (card != m_blank && card->Kind() == kind) shown = card;
    }
    if (shown == m_blank) {
        m_blank->SetMessage(kind == kFolianNoKind      ? kFolianNothingSelected
                            : kind == kFolianBookPlate ? kFolianBookPlateNoProperties
                                                       : kFolianCannotEdit);
    }
    m_panel = shown;
    m_cards->ShowCard(shown);
    if (object && m_document) m_panel->LoadObject(*m_document, *object);
    FolianLayoutTree(*this);
}

CLxString CFolianInspectorWindow::Problem() const { return m_problem->Text(); }

// Returns false, and clears the selection, when the object has left the document, so Apply and
// Remove never touch a freed record.
bool CFolianInspectorWindow::SelectedObjectIsCurrent() {
    if (!m_document || m_selectedRow < 0 || !m_selectedObject) return false;
    if (StillInDocument(*m_document, m_selectedObject, m_selectedKind)) return true;
    // The object went (deleted, or undone) while its panel was open: nothing to apply it to.
    m_selectedObject = nullptr;
    m_selectedRow = -1;
    ShowPanelFor(nullptr);
    Refresh();
    return false;
}

// The position is kept before writing, because WriteObject replaces the record. The new record is
// found again by position and becomes the selection before Refresh, so the row stays selected. A
// failed write leaves the message line as it was.
bool CFolianInspectorWindow::Apply() {
    if (!SelectedObjectIsCurrent() || !m_panel) return false;
    CLxString problem;
    if (!m_panel->CheckFields(problem)) {
        m_problem->SetText(problem);
        FolianLayoutTree(*this);
        return false;
    }
    const int32_t position = m_selectedObject->position;
    const LxStatus status = m_panel->WriteObject(*m_document, *m_selectedObject);
    if (status != kLxOk) return false;
    m_problem->SetText(CLxString());
    // The written object is a new record at the same place.
    LxObjectRecord* written = nullptr;
    m_document->GetObjectAt(position, &written);
    m_selectedObject = written;
    if (written) m_selectedKind = written->kind;
    Refresh();
    return true;
}

// The one position holding the object is deleted. The selection is cleared before Refresh, so
// Refresh does not search for the removed record.
bool CFolianInspectorWindow::Remove() {
    if (!SelectedObjectIsCurrent()) return false;
    const int32_t position = m_selectedObject->position;
    if (m_document->Delete(position, position + 1) != kLxOk) return false;
    m_selectedObject = nullptr;
    m_selectedRow = -1;
    ShowPanelFor(nullptr);
    Refresh();
    return true;
}
