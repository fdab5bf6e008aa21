/** @file CFolianObjectPanel.h
 ** The editor panels of the document object kinds, shared by the object inspector and the
 ** insert dialog: each loads an object into its fields, checks them and writes them back. **/
#pragma once

#include <cstdint>
#include <memory>

#include "CFolianImageEntry.h"
#include "CLxCustomControl.h"
#include "CLxRef.h"
#include "CLxString.h"
#include "CMemBuffer.h"
#include "LxStatus.h"

class CFolianRichText;
class CLxImagePanel;
class CLxLabel;
class CLxMultilineTextField;
class CLxPopup;
class CLxRadiobutton;
class CLxSlider;
class CLxTextField;
struct LxObjectRecord;

// The kind of the blank panel, which edits nothing.
inline constexpr uint32_t kFolianNoKind = 0x474E444E;  // 'GNDN'

// A panel is a custom control laid out by a border layout: its label north, its controls in
// the centre. Writing an object replaces its U+FFFC by a new object of the same kind made
// from the fields, as one undoable step, and leaves the new object selected.
class CFolianObjectPanel : public CLxCustomControl {
public:
    ~CFolianObjectPanel() override;

    // 81: the kind the panel edits.
    uint32_t Kind() const { return m_kind; }
    // 83: the insert dialog's title ("Insert Anchor"); empty for the blank panel.
    const CLxString& InsertTitle() const { return m_insertTitle; }
    // 84: fills the fields from an object of the panel's kind in `document`.
    virtual void LoadObject(CFolianRichText& document, const LxObjectRecord& object);
    // 85: fills the fields for a new object (and offers the document's values, as the link
    // panel offers its anchors).
    virtual void LoadDefaults(CFolianRichText& document);
    // 86: whether the fields make a valid object; `problem` says why not.
    virtual bool CheckFields(CLxString& problem) const;
    // 87: the data block of an object made from the fields.
    virtual LxStatus MakeData(CMemBuffer& data) const;
    // 88: writes the fields into `object` of `document` (checked first).
    virtual LxStatus WriteObject(CFolianRichText& document, const LxObjectRecord& object);
    // 89: inserts a new object at the document's selection (checked first).
    virtual LxStatus InsertNewObject(CFolianRichText& document);
    // 90: after an object was written or inserted (the sidebar panel stores its body then).
    virtual void Written(CFolianRichText& document, const LxObjectRecord& object);
    // 91: the list line of an object; false for an object of another kind.
    virtual bool DescribeObject(const CFolianRichText& document, const LxObjectRecord& object,
                                CLxString& line) const;

    // The label shown at the top.
    CLxLabel* Label() const { return m_label; }

    // The panel for a kind, placed in `parent`; the blank panel for kinds without one.
    static CFolianObjectPanel* Create(uint32_t kind, CLxContainer* parent);

    // Status of an insertion or write that the fields refused.
    static constexpr LxStatus kFieldsRefused = -50;

protected:
    CFolianObjectPanel(uint32_t kind, const char* insertTitle, const char* label,
                       CLxContainer* parent);
    // The container of the panel's controls (the centre of the border layout).
    CLxContainer* Body() const { return m_body; }

private:
    uint32_t m_kind;
    CLxString m_insertTitle;
    CLxLabel* m_label = nullptr;
    CLxContainer* m_body = nullptr;
};

// Messages of the blank panel.
inline constexpr const char* kFolianCannotEdit = "Folian does not know how to edit this object.";
inline constexpr const char* kFolianSidebarsNotEditable =
    "Sidebars and footnotes cannot be edited with this version of Folian.";
inline constexpr const char* kFolianBookPlateNoProperties =
    "Book Plates have no properties which can be edited.";
inline constexpr const char* kFolianNothingSelected =
    "No object is currently selected. To edit an object, select it in the list above.";

class CFolianBlankPanel : public CFolianObjectPanel {
public:
    explicit CFolianBlankPanel(CLxContainer* parent, const char* message = kFolianNothingSelected);
    void SetMessage(const char* message);
    CLxString Message() const;
    bool CheckFields(CLxString& problem) const override;
    bool DescribeObject(const CFolianRichText& document, const LxObjectRecord& object,
                        CLxString& line) const override;
};

class CFolianAnchorPanel : public CFolianObjectPanel {
public:
    explicit CFolianAnchorPanel(CLxContainer* parent);
    void LoadObject(CFolianRichText& document, const LxObjectRecord& object) override;
    void LoadDefaults(CFolianRichText& document) override;
    bool CheckFields(CLxString& problem) const override;
    LxStatus MakeData(CMemBuffer& data) const override;
    bool DescribeObject(const CFolianRichText& document, const LxObjectRecord& object,
                        CLxString& line) const override;
    CLxTextField* NameField() const { return m_name; }

private:
    CLxTextField* m_name = nullptr;
};

class CFolianLinkPanel : public CFolianObjectPanel {
public:
    explicit CFolianLinkPanel(CLxContainer* parent);
    void LoadObject(CFolianRichText& document, const LxObjectRecord& object) override;
    void LoadDefaults(CFolianRichText& document) override;
    bool CheckFields(CLxString& problem) const override;
    LxStatus MakeData(CMemBuffer& data) const override;
    bool DescribeObject(const CFolianRichText& document, const LxObjectRecord& object,
                        CLxString& line) const override;
    // The pop-up of the document's anchors, in name order; a link's own target that is no
    // anchor is offered too, so that loading and applying changes nothing.
    CLxPopup* AnchorPopup() const { return m_anchors; }
    // Selects the anchor of that name; false when the pop-up lacks it.
    bool ChooseAnchor(const CLxString& name);

private:
    void FillAnchors(CFolianRichText& document, const CLxString* extra);
    CLxPopup* m_anchors = nullptr;
};

class CFolianHeadingPanel : public CFolianObjectPanel {
public:
    explicit CFolianHeadingPanel(CLxContainer* parent);
    void LoadObject(CFolianRichText& document, const LxObjectRecord& object) override;
    void LoadDefaults(CFolianRichText& document) override;
    LxStatus MakeData(CMemBuffer& data) const override;
    bool DescribeObject(const CFolianRichText& document, const LxObjectRecord& object,
                        CLxString& line) const override;
    // 0 chapter, 1 to 4 headings.
    int32_t Depth() const;
    void SetDepth(int32_t depth);
    CLxRadiobutton* DepthButton(int32_t depth) const { return m_depth[depth]; }

private:
    CLxRadiobutton* m_depth[5] = {};
    // The title of the heading loaded (kept as it was: the panel edits the depth).
    bool m_hasTitle = false;
    CLxString m_title;
};

class CFolianCommentPanel : public CFolianObjectPanel {
public:
    explicit CFolianCommentPanel(CLxContainer* parent);
    void LoadObject(CFolianRichText& document, const LxObjectRecord& object) override;
    void LoadDefaults(CFolianRichText& document) override;
    bool CheckFields(CLxString& problem) const override;
    LxStatus MakeData(CMemBuffer& data) const override;
    bool DescribeObject(const CFolianRichText& document, const LxObjectRecord& object,
                        CLxString& line) const override;
    CLxMultilineTextField* TextField() const { return m_text; }

private:
    CLxMultilineTextField* m_text = nullptr;
};

class CFolianImagePanel : public CFolianObjectPanel {
public:
    static constexpr int32_t kChooseFileId = 422;
    // The note shows for pictures at least this wide or this high.
    static constexpr int32_t kThumbnailWidth = 159;
    static constexpr int32_t kThumbnailHeight = 149;
    static constexpr const char* kThumbnailNote =
        "Note: This image may appear as a thumbnail on certain handheld devices.";

    explicit CFolianImagePanel(CLxContainer* parent);
    void LoadObject(CFolianRichText& document, const LxObjectRecord& object) override;
    void LoadDefaults(CFolianRichText& document) override;
    bool CheckFields(CLxString& problem) const override;
    LxStatus MakeData(CMemBuffer& data) const override;
    bool DescribeObject(const CFolianRichText& document, const LxObjectRecord& object,
                        CLxString& line) const override;

    // "Choose File...": the open-file dialog with the picture types, then LoadFile.
    void ChooseFile();
    // Reads a picture file as the converter does (palette, fits one record); false, with the
    // panel unchanged and the reason in Problem(), when it cannot be read.
    bool LoadFile(const CLxString& path);
    // The picture the fields stand for (null before one was chosen or found).
    const CLxRef<CFolianImageEntry>& Entry() const { return m_entry; }
    CLxString NameText() const;
    CLxString SizeText() const;
    bool ShowsThumbnailNote() const;
    CLxString Problem() const { return m_problem; }

    // "%dx%d pixels" and the file size ("%d Bytes", "%d kB", "%d MB").
    static CLxString FormatSize(int32_t width, int32_t height, uint64_t bytes);
    static bool NeedsThumbnailNote(int32_t width, int32_t height);

private:
    void ShowEntry();

    CLxRef<CFolianImageEntry> m_entry;
    CLxString m_problem;
    CLxLabel* m_name = nullptr;
    CLxLabel* m_size = nullptr;
    CLxImagePanel* m_preview = nullptr;
    CLxLabel* m_note = nullptr;
};

// Rules and tabs: a percentage edited with a slider and a text field; starts at 100.
class CFolianPercentPanel : public CFolianObjectPanel {
public:
    void LoadObject(CFolianRichText& document, const LxObjectRecord& object) override;
    void LoadDefaults(CFolianRichText& document) override;
    bool CheckFields(CLxString& problem) const override;
    LxStatus MakeData(CMemBuffer& data) const override;
    // The value the text field holds (-1 when it is no whole number).
    int32_t Percent() const;
    void SetPercent(int32_t percent);
    CLxTextField* PercentField() const { return m_field; }
    CLxSlider* PercentSlider() const { return m_slider; }
    // The slider moved: the field follows.
    void SliderMoved();

protected:
    CFolianPercentPanel(uint32_t kind, const char* insertTitle, const char* label,
                        CLxContainer* parent);

private:
    CLxSlider* m_slider = nullptr;
    CLxTextField* m_field = nullptr;
};

class CFolianRulePanel : public CFolianPercentPanel {
public:
    explicit CFolianRulePanel(CLxContainer* parent);
    bool DescribeObject(const CFolianRichText& document, const LxObjectRecord& object,
                        CLxString& line) const override;
};

class CFolianTabPanel : public CFolianPercentPanel {
public:
    explicit CFolianTabPanel(CLxContainer* parent);
    bool DescribeObject(const CFolianRichText& document, const LxObjectRecord& object,
                        CLxString& line) const override;
};

// Sidebar and footnote links: the body of the block the link opens, as raw OML text.
class CFolianSidebarPanel : public CFolianObjectPanel {
public:
    explicit CFolianSidebarPanel(CLxContainer* parent);
    void LoadObject(CFolianRichText& document, const LxObjectRecord& object) override;
    LxStatus MakeData(CMemBuffer& data) const override;
    LxStatus InsertNewObject(CFolianRichText& document) override;
    void Written(CFolianRichText& document, const LxObjectRecord& object) override;
    bool DescribeObject(const CFolianRichText& document, const LxObjectRecord& object,
                        CLxString& line) const override;
    CLxMultilineTextField* BodyField() const { return m_body; }

private:
    CLxMultilineTextField* m_body = nullptr;
    uint8_t m_kind = 0;
    CLxString m_id;
};
