/** @file ControlStatusTest.cpp
 ** Controls and their commands: status updates enable, disable and check them; clicks run
 ** their commands through the chain; the property channel carries their text. **/
#include <functional>
#include <memory>

#include "CLxButton.h"
#include "CLxCheckbox.h"
#include "CLxCustomControl.h"
#include "CLxImagePanel.h"
#include "CLxLabel.h"
#include "CLxListbox.h"
#include "CLxPanel.h"
#include "CLxProgressbar.h"
#include "CLxTextField.h"
#include "ComponentFixture.h"

namespace {

using ControlStatusTest = ComponentTest;

// Builds the framework's string from a UTF-16 literal.
CLxString Text(const char16_t* text) { return CLxString(text); }

// Copies exactly Length() code units from Text(), so the result does not rely on a terminator.
std::u16string Str(const CLxString& text) { return std::u16string(text.Text(), text.Length()); }

using MakeControl = std::function<CLxComponent*(int32_t id, CLxContainer* parent)>;

// A name for SCOPED_TRACE and a factory that makes the control with a given id and parent.
struct ControlKind {
    const char* name;
    MakeControl make;
};

// Every control that sends its id as a command.
const ControlKind kCommandControls[] = {
    {"button", [](int32_t id, CLxContainer* p) { return new CLxButton(id, p); }},
    {"check box", [](int32_t id, CLxContainer* p) { return new CLxCheckbox(id, p); }},
    {"radio button", [](int32_t id, CLxContainer* p) { return new CLxRadiobutton(id, p); }},
    {"text field", [](int32_t id, CLxContainer* p) { return new CLxTextField(id, p); }},
    {"multi-line field",
     [](int32_t id, CLxContainer* p) { return new CLxMultilineTextField(id, p); }},
    {"list box", [](int32_t id, CLxContainer* p) { return new CLxListbox(id, p); }},
    {"pop-up", [](int32_t id, CLxContainer* p) { return new CLxPopup(id, p); }},
    {"scroll bar", [](int32_t id, CLxContainer* p) { return new CLxScrollbar(id, p); }},
    {"slider", [](int32_t id, CLxContainer* p) { return new CLxSlider(id, p); }},
};

// For each kind, 101 should end enabled, 102 disabled, and 103, which no handler answers, disabled
// as well.
TEST_F(ControlStatusTest, AControlWhoseCommandNobodyAnswersIsDisabledAfterTheNextMenuChange) {
    auto* handler = new RecordingHandler;
    handler->status[101] = {true, false};   // answered and enabled
    handler->status[102] = {false, false};  // answered and disabled
    window->AddHandler(handler, true);
    for (const ControlKind& kind : kCommandControls) {
        SCOPED_TRACE(kind.name);
        struct Case {
            int32_t id;
            bool enabledAfter;
        };
        for (const Case& c : {Case{101, true}, Case{102, false}, Case{103, false}}) {
            SCOPED_TRACE(c.id);
            CLxComponent* control = kind.make(c.id, window);
            ASSERT_TRUE(window->AddChild(control));
            // Starts from the opposite state so the check shows that the update changed it.
            control->Enable(!c.enabledAfter);
            // The menus-changed message makes each control ask for its command's status.
            window->SendMessage(kLxMsgMenusChanged, nullptr);
            EXPECT_EQ(control->IsEnabled(), c.enabledAfter);
            // Slot 59 on the control alone asks the same question.
            control->Enable(!c.enabledAfter);
            control->UpdateStatus();
            EXPECT_EQ(control->IsEnabled(), c.enabledAfter);
            // Deleting takes the control out of the window, which ends with no children.
            delete control;
        }
    }
    EXPECT_EQ(window->ChildCount(), 0);
}

TEST_F(ControlStatusTest, StatusUpdatesReachControlsInsideNestedContainers) {
    auto* handler = new RecordingHandler;
    // Only 7 is answered; 8 is not.
    handler->status[7] = {true, false};
    auto* panel = new CLxPanel(0, window);
    window->AddChild(panel);
    auto* group = new CLxGroupbox(0, panel, Text(u"Options"));
    panel->AddChild(group);
    auto* known = new CLxButton(7, group);
    auto* unknown = new CLxButton(8, group);
    group->AddChild(known);
    group->AddChild(unknown);
    // The handler sits on the inner panel: the query bubbles from the button to it.
    panel->AddHandler(handler, true);
    // Both start opposite to what the update should give them.
    unknown->Enable(true);
    known->Enable(false);
    window->SendMessage(kLxMsgMenusChanged, nullptr);
    EXPECT_TRUE(known->IsEnabled());
    EXPECT_FALSE(unknown->IsEnabled());
    // Containers, labels and progress bars show no command's status and stay as they are.
    EXPECT_TRUE(panel->IsEnabled());
    EXPECT_TRUE(group->IsEnabled());
}

TEST_F(ControlStatusTest, StaticControlsAreLeftAloneByStatusUpdates) {
    const ControlKind kinds[] = {
        {"label", [](int32_t id, CLxContainer* p) { return new CLxLabel(id, p); }},
        {"progress bar", [](int32_t id, CLxContainer* p) { return new CLxProgressbar(id, p); }},
        {"panel", [](int32_t id, CLxContainer* p) { return new CLxPanel(id, p); }},
        {"custom control", [](int32_t id, CLxContainer* p) { return new CLxCustomControl(id, p); }},
        {"button without command", [](int32_t, CLxContainer* p) { return new CLxButton(0, p); }},
    };
    for (const ControlKind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        CLxComponent* control = kind.make(55, window);
        window->AddChild(control);
        // No handler is installed, yet each kind stays enabled after the update.
        window->SendMessage(kLxMsgMenusChanged, nullptr);
        EXPECT_TRUE(control->IsEnabled());
        delete control;
    }
}

TEST_F(ControlStatusTest, CheckBoxesAndRadioButtonsShowTheCheckedByteOfTheAnswer) {
    auto* handler = new RecordingHandler;
    window->AddHandler(handler, true);
    const ControlKind kinds[] = {
        {"check box", [](int32_t id, CLxContainer* p) { return new CLxCheckbox(id, p); }},
        {"radio button", [](int32_t id, CLxContainer* p) { return new CLxRadiobutton(id, p); }},
    };
    for (const ControlKind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        // Both kinds are driven through CLxCheckbox's checked-state calls, as the cast requires.
        auto* box = static_cast<CLxCheckbox*>(kind.make(40, window));
        window->AddChild(box);
        struct Case {
            const char* name;
            RecordingHandler::Answer answer;
            bool checked;
        };
        const Case cases[] = {
            {"checked", {true, true}, true},
            {"cleared", {true, false}, false},
            {"checked while disabled", {false, true}, true},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // Sets the opposite check first so each case proves the answer set it.
            box->SetChecked(!c.checked);
            handler->status[40] = c.answer;
            window->SendMessage(kLxMsgMenusChanged, nullptr);
            EXPECT_EQ(box->IsChecked(), c.checked);
            // The platform part holds the checked state as 1 or 0.
            EXPECT_EQ(Headless(*box)->Checked(), c.checked ? 1 : 0);
            // A disabled answer still sets the check; only enabled follows the answer's enabled
            // flag.
            EXPECT_EQ(box->IsEnabled(), c.answer.enabled);
        }
        delete box;
    }
}

TEST_F(ControlStatusTest, ClickingAButtonRunsItsCommandThroughTheChain) {
    auto* panel = new CLxPanel(0, window);
    window->AddChild(panel);
    auto* button = new CLxButton(31, panel, Text(u"Run"));
    panel->AddChild(button);
    auto* handler = new RecordingHandler;
    window->AddHandler(handler, true);

    // Nobody answers the status yet: the click runs nothing.
    EXPECT_TRUE(driver.Click(button->Imp()));
    EXPECT_TRUE(handler->ran.empty());

    // Answered but disabled: the click still runs nothing.
    handler->status[31] = {false, false};
    EXPECT_TRUE(driver.Click(button->Imp()));
    EXPECT_TRUE(handler->ran.empty());

    handler->status[31] = {true, false};
    EXPECT_TRUE(driver.Click(button->Imp()));
    EXPECT_EQ(handler->ran, std::vector<int32_t>({31}));

    // A handler nearer the button is asked first and keeps the command from the window.
    auto* nearer = new RecordingHandler;
    nearer->status[31] = {true, false};
    panel->AddHandler(nearer, true);
    EXPECT_TRUE(driver.Click(button->Imp()));
    EXPECT_EQ(nearer->ran, std::vector<int32_t>({31}));
    EXPECT_EQ(handler->ran, std::vector<int32_t>({31}));
}

TEST_F(ControlStatusTest, ControlsOfEachKindSendTheirCommandsWhenUsed) {
    auto* handler = new RecordingHandler;
    window->AddHandler(handler, true);
    // All six ids are answered enabled.
    for (int32_t id : {1, 2, 3, 4, 5, 6}) handler->status[id] = {true, false};
    auto* check = new CLxCheckbox(1, window);
    auto* list = new CLxListbox(2, window);
    auto* popup = new CLxPopup(3, window);
    auto* bar = new CLxScrollbar(4, window);
    auto* field = new CLxTextField(5, window);
    auto* radio = new CLxRadiobutton(6, window);
    for (CLxComponent* control :
         std::initializer_list<CLxComponent*>{check, list, popup, bar, field, radio})
        window->AddChild(control);
    // Items give the list and the pop-up rows to choose.
    list->AddItem(Text(u"one"));
    list->AddItem(Text(u"two"));
    popup->AddItem(Text(u"a"));
    popup->AddItem(Text(u"b"));

    EXPECT_TRUE(driver.Click(check->Imp()));
    EXPECT_TRUE(check->IsChecked());
    EXPECT_TRUE(driver.SelectRow(list->Imp(), 1));
    EXPECT_EQ(list->Selection(), 1);
    EXPECT_TRUE(driver.ChooseItem(popup->Imp(), 0));
    EXPECT_TRUE(driver.Scroll(bar->Imp(), 5, 40));
    // Scrolling leaves the bar at the value given, 40.
    EXPECT_EQ(bar->Value(), 40);
    EXPECT_TRUE(driver.Click(field->Imp()));
    // The click gave the field focus, so the typed x lands in it.
    EXPECT_TRUE(driver.TypeCharacter(u'x'));
    EXPECT_EQ(Str(field->Text()), u"x");
    EXPECT_TRUE(driver.Click(radio->Imp()));
    EXPECT_TRUE(radio->IsChecked());
    // Each use sent its control's command once, in the order used.
    EXPECT_EQ(handler->ran, std::vector<int32_t>({1, 2, 3, 4, 5, 6}));
}

// Reads the text both through the control and as the platform holds it.
struct TextCase {
    const char* name;
    // Makes the control with id 9 and a starting text.
    std::function<CLxComponent*(CLxContainer*, const CLxString&)> make;
    std::function<CLxString(CLxComponent&)> get;
    std::function<void(CLxComponent&, const CLxString&)> set;
};

// Fits each class with an (id, parent, text) constructor and Text and SetText; the group box uses
// Title and SetTitle, so its case is written out.
template <class T>
TextCase TextOf(const char* name) {
    return {name,
            [](CLxContainer* parent, const CLxString& text) -> CLxComponent* {
                return new T(9, parent, text);
            },
            [](CLxComponent& c) { return static_cast<T&>(c).Text(); },
            [](CLxComponent& c, const CLxString& text) { static_cast<T&>(c).SetText(text); }};
}

TEST_F(ControlStatusTest, EachControlKindReadsAndWritesItsTextThroughThePropertyChannel) {
    const TextCase cases[] = {
        TextOf<CLxButton>("button"),
        TextOf<CLxCheckbox>("check box"),
        TextOf<CLxRadiobutton>("radio button"),
        TextOf<CLxLabel>("label"),
        TextOf<CLxTextField>("text field"),
        TextOf<CLxMultilineTextField>("multi-line field"),
        {"group box",
         [](CLxContainer* parent, const CLxString& text) -> CLxComponent* {
             return new CLxGroupbox(9, parent, text);
         },
         [](CLxComponent& c) { return static_cast<CLxGroupbox&>(c).Title(); },
         [](CLxComponent& c, const CLxString& text) {
             static_cast<CLxGroupbox&>(c).SetTitle(text);
         }},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each control starts with "First", checked both on the control and on its headless
        // platform part.
        CLxComponent* control = c.make(window, Text(u"First"));
        window->AddChild(control);
        EXPECT_EQ(Str(c.get(*control)), u"First");
        EXPECT_EQ(Str(Headless(*control)->Text()), u"First");
        // Non-ASCII characters must round-trip unchanged.
        c.set(*control, Text(u"Caf\u00e9 \u2663"));
        EXPECT_EQ(Str(c.get(*control)), u"Caf\u00e9 \u2663");
        EXPECT_EQ(Str(Headless(*control)->Text()), u"Caf\u00e9 \u2663");
        // An empty string reads back as empty.
        c.set(*control, CLxString());
        EXPECT_EQ(Str(c.get(*control)), u"");
        delete control;
    }
}

TEST_F(ControlStatusTest, TextFieldsKeepTheirModesAndSelection) {
    auto* field = new CLxTextField(3, window, Text(u"Hello world"));
    window->AddChild(field);
    // The end 99 lies past the 11-character text.
    field->SetSelection(6, 99);
    int32_t start = -1;
    int32_t end = -1;
    field->GetSelection(&start, &end);
    EXPECT_EQ(start, 6);
    EXPECT_EQ(end, 11);  // clamped to the text

    field->SetReadOnly(true);
    EXPECT_TRUE(field->IsReadOnly());
    EXPECT_TRUE(Headless(*field)->IsReadOnly());
    // Mode and stored value read back as given: 7 and -12.
    field->SetMode(7);
    EXPECT_EQ(field->Mode(), 7);
    field->SetStoredValue(-12);
    EXPECT_EQ(field->StoredValue(), -12);

    field->SetReadOnly(false);
    // Read-only is cleared first; with limit 4 the 7-character text is cut to "abcd".
    field->SetLimit(4);
    EXPECT_EQ(field->Limit(), 4);
    field->SetText(Text(u"abcdefg"));
    EXPECT_EQ(Str(field->Text()), u"abcd");
}

TEST_F(ControlStatusTest, ListsAndRangesGoThroughThePropertyChannel) {
    auto* list = new CLxListbox(1, window);
    window->AddChild(list);
    list->AddItem(Text(u"b"));
    // Index 0 goes before "b"; 99 lies past the end and appends, giving a, b, c.
    list->InsertItem(0, Text(u"a"));
    list->InsertItem(99, Text(u"c"));
    ASSERT_EQ(list->ItemCount(), 3);
    EXPECT_EQ(Str(list->Item(0)), u"a");
    EXPECT_EQ(Str(list->Item(2)), u"c");
    // An index past the end reads as empty.
    EXPECT_EQ(Str(list->Item(3)), u"");
    // -1 means nothing is selected.
    EXPECT_EQ(list->Selection(), -1);
    EXPECT_TRUE(list->SetSelection(2));
    // Only indexes 0 to 2 exist, so 3 is refused and the selection stays at 2.
    EXPECT_FALSE(list->SetSelection(3));
    EXPECT_EQ(list->Selection(), 2);
    EXPECT_TRUE(list->RemoveItem(0));
    // Removing item 0 moves the selected row from 2 to 1.
    EXPECT_EQ(list->Selection(), 1);
    list->RemoveAllItems();
    EXPECT_EQ(list->ItemCount(), 0);

    auto* progress = new CLxProgressbar(0, window);
    window->AddChild(progress);
    int32_t minimum = -1;
    int32_t maximum = -1;
    // The default range is 0 to 100.
    progress->GetRange(&minimum, &maximum);
    EXPECT_EQ(minimum, 0);
    EXPECT_EQ(maximum, 100);
    // 150 is clamped to the maximum, 100.
    progress->SetValue(150);
    EXPECT_EQ(progress->Value(), 100);
    // Narrowing the range to 0..10 clamps the current value to 10.
    progress->SetRange(0, 10);
    EXPECT_EQ(progress->Value(), 10);
}

}  // namespace
