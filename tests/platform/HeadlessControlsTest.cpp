/** @file HeadlessControlsTest.cpp
 ** Headless controls: the property channel of each kind, preferred sizes, insets, focus, and
 ** what clicks, typing and list choices send. **/
#include "HeadlessFixture.h"
#include "LxHeadlessGraphics.h"

namespace {

using HeadlessControlsTest = HeadlessTest;

// Wraps a UTF-16 literal in a CLxString so its address can be passed through the untyped Property
// channel, which takes a pointer to a live object of the value type for each code.
CLxString Text(const char16_t* text) { return CLxString(text); }

// Reads a control's text through kLxPropGetText and records a non-fatal failure if the kind
// refuses that code. The result is built from Text() and Length(), so the reported length decides
// how many characters are compared.
std::u16string Read(ILxComponentImp& control) {
    CLxString text;
    EXPECT_TRUE(control.Property(kLxPropGetText, &text));
    return std::u16string(text.Text(), text.Length());
}

// Each kind in the list must start with empty text and give back exactly what was set. The window
// is then titled through the same set code and read back through Title().
TEST_F(HeadlessControlsTest, EveryKindReadsAndWritesItsTextThroughCodesOneAndTwo) {
    RecordingSink windowSink("window", log);
    RecordingSink sink("control", log);
    auto window = MakeWindow(windowSink);
    // Only the kinds that carry text appear here; progress bars, scroll bars, sliders, combos,
    // image buttons and custom views are left out.
    const int32_t kinds[] = {
        kLxKindButton,    kLxKindCheckbox,          kLxKindRadioButton, kLxKindLabel,
        kLxKindTextField, kLxKindListbox,           kLxKindGroupBox,    kLxKindPopup,
        kLxKindPanel,     kLxKindMultilineTextField};
    for (int32_t kind : kinds) {
        // Labels any failure with the kind number, so one failing kind can be told apart from the
        // others in the loop.
        SCOPED_TRACE(kind);
        // Each pass makes a fresh control with id 1 on the same sink, so earlier kinds leave no
        // text behind.
        auto control = MakeControl(kind, 1, sink, window.Get());
        EXPECT_EQ(Read(*control), u"");
        // The accented character checks that non-ASCII UTF-16 survives the round trip unchanged.
        CLxString text = Text(u"Caf\u00e9 au lait");
        EXPECT_TRUE(control->Property(kLxPropSetText, &text));
        EXPECT_EQ(Read(*control), u"Caf\u00e9 au lait");
    }
    CLxString title = Text(u"Book Information");
    EXPECT_TRUE(window->Property(kLxPropSetText, &title));
    EXPECT_EQ(std::u16string(window->Title().Text()), u"Book Information");
}

// Property must return true exactly when the kind supports the code. When it refuses, it must not
// write through the pointer. The last row uses 999, a code that no kind accepts.
TEST_F(HeadlessControlsTest, EachKindHasOnlyItsOwnProperties) {
    RecordingSink windowSink("window", log);
    RecordingSink sink("control", log);
    auto window = MakeWindow(windowSink);
    struct Case {
        int32_t kind;
        int32_t code;
        bool has;
    };
    const Case cases[] = {
        {kLxKindCheckbox, kLxPropGetChecked, true},
        {kLxKindRadioButton, kLxPropSetChecked, true},
        {kLxKindButton, kLxPropGetChecked, false},
        {kLxKindLabel, kLxPropSetChecked, false},
        {kLxKindProgressBar, kLxPropGetValue, true},
        {kLxKindScrollbar, kLxPropSetRange, true},
        {kLxKindSlider, kLxPropGetRange, true},
        {kLxKindTextField, kLxPropGetValue, false},
        {kLxKindListbox, kLxPropItemCount, true},
        {kLxKindPopup, kLxPropGetSelection, true},
        {kLxKindCombo, kLxPropItemCount, true},
        {kLxKindLabel, kLxPropItemCount, false},
        {kLxKindButton, kLxPropGetDefault, true},
        {kLxKindCheckbox, kLxPropGetDefault, false},
        {kLxKindTextField, kLxPropGetReadOnly, true},
        {kLxKindListbox, kLxPropGetReadOnly, false},
        {kLxKindMultilineTextField, kLxPropGetTextSelection, true},
        {kLxKindButton, 999, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " code " + std::to_string(c.code));
        auto control = MakeControl(c.kind, 1, sink, window.Get());
        // Big enough for any of the value types, and recognisable when left alone.
        LxPropTextRange value{77, 77};
        // All three holders start at 77 so that a refused code can be seen to have left them
        // alone.
        int32_t number = 77;
        LxPropRange range{77, 77};
        // Picks the holder that matches the code's value type: a text range for the text
        // selection, an LxPropRange for either range code, and an int32_t for every other code.
        void* pointer = c.code == kLxPropGetTextSelection ? static_cast<void*>(&value)
                        : c.code == kLxPropGetRange || c.code == kLxPropSetRange
                            ? static_cast<void*>(&range)
                            : static_cast<void*>(&number);
        // A set-range code needs a sensible range to be accepted, so {0, 10} replaces the 77
        // placeholder before the call.
        if (c.code == kLxPropSetRange) range = {0, 10};
        EXPECT_EQ(control->Property(c.code, pointer), c.has);
        // For refused codes, the int32_t holder and the start of the text range must still read
        // 77.
        if (!c.has) {
            EXPECT_EQ(number, 77);
            EXPECT_EQ(value.start, 77);
        }
    }
}

// A progress bar defaults to 0..100 and clamps every value into its range. Setting 140 reads back
// 100, setting -3 reads back 0, and shrinking the range to 10..50 pulls the current value of 0 up
// to 10.
TEST_F(HeadlessControlsTest, RangesKeepTheValueInside) {
    RecordingSink windowSink("window", log);
    RecordingSink sink("bar", log);
    auto window = MakeWindow(windowSink);
    auto bar = MakeControl(kLxKindProgressBar, 1, sink, window.Get());
    LxPropRange range;
    ASSERT_TRUE(bar->Property(kLxPropGetRange, &range));
    EXPECT_EQ(range.minimum, 0);
    EXPECT_EQ(range.maximum, 100) << "a progress bar runs 0 to 100 until told otherwise";
    struct Case {
        const char* name;
        int32_t set;
        int32_t read;
    };
    const Case cases[] = {{"inside", 40, 40}, {"above", 140, 100}, {"below", -3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same variable carries the value in and is then overwritten with what the bar
        // reports.
        int32_t value = c.set;
        ASSERT_TRUE(bar->Property(kLxPropSetValue, &value));
        ASSERT_TRUE(bar->Property(kLxPropGetValue, &value));
        EXPECT_EQ(value, c.read);
    }
    // The last case left the value at 0, which lies below the new minimum of 10.
    LxPropRange narrower{10, 50};
    ASSERT_TRUE(bar->Property(kLxPropSetRange, &narrower));
    int32_t value = 0;
    ASSERT_TRUE(bar->Property(kLxPropGetValue, &value));
    EXPECT_EQ(value, 10) << "a narrower range moves the value inside it";
}

// Rows are appended in order, then moved by an insert and two removals. After each step the
// selected index must still point at the same text, or become -1 once that row is gone.
// Out-of-range indexes are refused, and removing all rows takes no argument.
TEST_F(HeadlessControlsTest, ListRowsAndTheSelectionFollowInsertionsAndRemovals) {
    RecordingSink windowSink("window", log);
    RecordingSink sink("list", log);
    auto window = MakeWindow(windowSink);
    auto list = MakeControl(kLxKindListbox, 1, sink, window.Get());
    for (const char16_t* row : {u"alpha", u"beta", u"gamma"}) {
        CLxString text = Text(row);
        ASSERT_TRUE(list->Property(kLxPropAddItem, &text));
    }
    // Asks for the count first, then fetches each row by index, so the result always matches the
    // list's own numbering.
    auto rows = [&] {
        std::vector<std::u16string> out;
        int32_t count = 0;
        EXPECT_TRUE(list->Property(kLxPropItemCount, &count));
        for (int32_t i = 0; i < count; ++i) {
            LxPropItem item;
            item.index = i;
            EXPECT_TRUE(list->Property(kLxPropGetItem, &item));
            out.emplace_back(item.text.Text(), item.text.Length());
        }
        return out;
    };
    auto selection = [&] {
        // Starts at -2 so that an unwritten result can be told apart from the -1 meaning no
        // selection.
        int32_t row = -2;
        EXPECT_TRUE(list->Property(kLxPropGetSelection, &row));
        return row;
    };
    EXPECT_EQ(selection(), -1);
    // Selects "beta". Inserting "zero" at row 0 then pushes it to row 2.
    int32_t row = 1;
    ASSERT_TRUE(list->Property(kLxPropSetSelection, &row));
    LxPropItem first{0, Text(u"zero")};
    ASSERT_TRUE(list->Property(kLxPropInsertItem, &first));
    EXPECT_EQ(rows(), (std::vector<std::u16string>{u"zero", u"alpha", u"beta", u"gamma"}));
    EXPECT_EQ(selection(), 2) << "the selected row moves down with its text";
    // Removing "zero" shifts "beta" back up to row 1.
    row = 0;
    ASSERT_TRUE(list->Property(kLxPropRemoveItem, &row));
    EXPECT_EQ(selection(), 1);
    // Row 1 is now the selected "beta", so removing it clears the selection.
    row = 1;
    ASSERT_TRUE(list->Property(kLxPropRemoveItem, &row));
    EXPECT_EQ(selection(), -1) << "removing the selected row clears the selection";
    // Only three rows remain, so row 7 and item 9 both lie past the end and are refused.
    row = 7;
    EXPECT_FALSE(list->Property(kLxPropSetSelection, &row));
    LxPropItem past{9, CLxString()};
    EXPECT_FALSE(list->Property(kLxPropGetItem, &past));
    // Remove-all takes nullptr because it carries no value.
    ASSERT_TRUE(list->Property(kLxPropRemoveAllItems, nullptr));
    EXPECT_TRUE(rows().empty());
}

// A limit of 5 cuts "overlong" to "overl". A selection of {-4, 99} is then clamped to {0, 5}, the
// start and end of the five-character text.
TEST_F(HeadlessControlsTest, TextFieldsKeepTheirLimitAndSelectionInsideTheText) {
    RecordingSink windowSink("window", log);
    RecordingSink sink("field", log);
    auto window = MakeWindow(windowSink);
    auto field = MakeControl(kLxKindTextField, 1, sink, window.Get());
    int32_t limit = 5;
    ASSERT_TRUE(field->Property(kLxPropSetLimit, &limit));
    CLxString text = Text(u"overlong");
    ASSERT_TRUE(field->Property(kLxPropSetText, &text));
    EXPECT_EQ(Read(*field), u"overl");
    LxPropTextRange range{-4, 99};
    ASSERT_TRUE(field->Property(kLxPropSetTextSelection, &range));
    // The same range variable is reused, so the read overwrites the out-of-range values that were
    // sent.
    ASSERT_TRUE(field->Property(kLxPropGetTextSelection, &range));
    EXPECT_EQ(range.start, 0);
    EXPECT_EQ(range.end, 5);
}

// Preferred sizes follow the text rule: for example, a button saying "OK" is 2 * 7 + 16 = 30 wide
// and 16 + 8 = 24 high. Sizes set explicitly replace the computed ones.
TEST_F(HeadlessControlsTest, PreferredSizesFollowTheTextRule) {
    RecordingSink windowSink("window", log);
    RecordingSink sink("control", log);
    auto window = MakeWindow(windowSink);
    struct Case {
        int32_t kind;
        const char16_t* text;
        LxSize preferred;
    };
    // 7 pixels a character, 16 a line, plus each kind's frame.
    const Case cases[] = {
        {kLxKindButton, u"OK", {2 * 7 + 16, 16 + 8}}, {kLxKindButton, u"Cancel", {6 * 7 + 16, 24}},
        {kLxKindCheckbox, u"Bold", {4 * 7 + 20, 16}}, {kLxKindLabel, u"Title:", {6 * 7, 16}},
        {kLxKindTextField, u"abc", {3 * 7 + 8, 22}},  {kLxKindGroupBox, u"Font", {4 * 7 + 20, 30}},
        {kLxKindImageButton, u"", {30, 30}},          {kLxKindPanel, u"ignored", {50, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind));
        auto control = MakeControl(c.kind, 1, sink, window.Get());
        CLxString text = Text(c.text);
        // The return value is ignored because some kinds here, such as the image button, are not
        // shown accepting text. The expected size then comes from the kind alone.
        control->Property(kLxPropSetText, &text);
        EXPECT_EQ(control->PreferredSize(), c.preferred);
    }
    auto list = MakeControl(kLxKindListbox, 1, sink, window.Get());
    for (const char16_t* row : {u"a", u"longest", u"mid"}) {
        CLxString text = Text(row);
        list->Property(kLxPropAddItem, &text);
    }
    // Width comes from the longest row: "longest" has 7 characters, so 7 * 7 + 24 = 73. Height is
    // three rows, so 3 * 16 + 6 = 54.
    EXPECT_EQ(list->PreferredSize(), (LxSize{7 * 7 + 24, 3 * 16 + 6}));

    auto button = MakeControl(kLxKindButton, 1, sink, window.Get());
    // Before any setter is called, a button reports a minimum of 0 x 0 and a maximum of -1 in each
    // dimension.
    EXPECT_EQ(button->MinimumSize(), (LxSize{0, 0}));
    EXPECT_EQ(button->MaximumSize(), (LxSize{-1, -1}));
    // Once set, the preferred size of 80 x 25 replaces the text rule's 24 pixel height.
    button->SetPreferredSize({80, 25});
    button->SetMinimumSize({10, 11});
    button->SetMaximumSize({200, 30});
    EXPECT_EQ(button->PreferredSize(), (LxSize{80, 25}));
    EXPECT_EQ(button->MinimumSize(), (LxSize{10, 11}));
    EXPECT_EQ(button->MaximumSize(), (LxSize{200, 30}));
    EXPECT_EQ(button->LineHeight(), 16);
    // Uses the same 7 pixels per character as the preferred sizes: 10 * 7 = 70.
    EXPECT_EQ(button->AverageCharsWidth(10), 70);
    EXPECT_EQ(window->MinimumSize(), (LxSize{100, 100}));
}

TEST_F(HeadlessControlsTest, OnlyGroupBoxesHaveInsets) {
    RecordingSink windowSink("window", log);
    RecordingSink sink("control", log);
    auto window = MakeWindow(windowSink);
    // Walks every kind number from 0 to 24. Only the group box reports non-zero insets; every
    // other kind must return a default LxInsets.
    for (int32_t kind = 0; kind <= 24; ++kind) {
        SCOPED_TRACE(kind);
        auto control = MakeControl(kind, 1, sink, window.Get());
        const LxInsets expected = kind == kLxKindGroupBox ? LxInsets{20, 10, 10, 10} : LxInsets{};
        EXPECT_EQ(control->Insets(), expected);
    }
}

// Focus order follows creation order and descends into the group: a, label, b, c, d. Labels never
// take focus, and disabled controls or controls inside a disabled container are skipped. When the
// focused control is disabled, focus moves to the next eligible control and wraps round at the
// end.
TEST_F(HeadlessControlsTest, DisablingTheFocusedControlMovesTheFocusOn) {
    RecordingSink windowSink("window", log);
    RecordingSink sink("control", log);
    auto window = MakeWindow(windowSink);
    window->Show(true);
    auto a = MakeControl(kLxKindTextField, 1, sink, window.Get());
    auto label = MakeControl(kLxKindLabel, 2, sink, window.Get());
    auto group = MakeControl(kLxKindGroupBox, 3, sink, window.Get());
    auto b = MakeControl(kLxKindCheckbox, 4, sink, group.Get());
    auto c = MakeControl(kLxKindButton, 5, sink, group.Get());
    auto d = MakeControl(kLxKindListbox, 6, sink, window.Get());
    // b is disabled before any focus moves, so it is never eligible in this sequence.
    b->Enable(false);

    label->TakeFocus();
    EXPECT_FALSE(label->HasFocus()) << "a label never takes the focus";
    b->TakeFocus();
    EXPECT_FALSE(b->HasFocus()) << "nor does a disabled control";
    a->TakeFocus();
    ASSERT_TRUE(a->HasFocus());

    // Going forward from a, the label is skipped and so is the disabled b, which leaves c.
    a->Enable(false);
    EXPECT_TRUE(c->HasFocus()) << "the label and the disabled box are passed over";
    // c now sits in a disabled container, so focus goes on to d.
    group->Enable(false);
    EXPECT_TRUE(d->HasFocus()) << "disabling a container moves the focus out of it";
    a->Enable(true);
    d->Enable(false);
    EXPECT_TRUE(a->HasFocus()) << "the order wraps round";
    // With a disabled, every control is ineligible: the label always, b and c through the group,
    // and d itself. The window's focus is therefore null.
    a->Enable(false);
    EXPECT_FALSE(a->HasFocus());
    EXPECT_EQ(driver.Headless(window.Get())->Focus(), nullptr) << "no control is left";
}

// Each click logs a button down and a button up at 25,25, the centre of the default 50 x 50
// bounds, followed by a command carrying the control's id. The label gets the mouse events but no
// command, and the focus stays on OK.
TEST_F(HeadlessControlsTest, ClicksSendTheControlsIdAsACommandToTheFocusedControl) {
    RecordingSink windowSink("window", log);
    RecordingSink boldSink("bold", log);
    RecordingSink smallSink("small", log);
    RecordingSink largeSink("large", log);
    RecordingSink okSink("ok", log);
    RecordingSink labelSink("label", log);
    auto window = MakeWindow(windowSink);
    window->Show(true);
    auto bold = MakeControl(kLxKindCheckbox, 294, boldSink, window.Get());
    auto small = MakeControl(kLxKindRadioButton, 290, smallSink, window.Get());
    auto large = MakeControl(kLxKindRadioButton, 291, largeSink, window.Get());
    auto ok = MakeControl(kLxKindButton, 1, okSink, window.Get());
    auto label = MakeControl(kLxKindLabel, 9, labelSink, window.Get());
    // Clears the events logged while the controls were built, so only the clicks are compared.
    log.clear();

    auto checked = [](ILxComponentImp& box) {
        int32_t state = -1;
        EXPECT_TRUE(box.Property(kLxPropGetChecked, &state));
        return state;
    };
    // The first click turns the box from 0 to 1, and the second turns it back to 0.
    ASSERT_TRUE(driver.Click(bold.Get()));
    EXPECT_EQ(checked(*bold), 1);
    driver.Click(bold.Get());
    EXPECT_EQ(checked(*bold), 0) << "a check box toggles";
    // small and large share the window as their parent, so checking large unchecks small.
    driver.Click(small.Get());
    driver.Click(large.Get());
    EXPECT_EQ(checked(*small), 0) << "radio buttons of one container exclude each other";
    EXPECT_EQ(checked(*large), 1);
    driver.Click(ok.Get());
    driver.Click(label.Get());  // a label sends no command and keeps no focus
    EXPECT_EQ(log, (std::vector<std::string>{
                       "bold: 1 mouse 0 b1 25,25 m0",
                       "bold: 1 mouse 1 b1 25,25 m0",
                       "bold: 7 cmd 294",
                       "bold: 1 mouse 0 b1 25,25 m0",
                       "bold: 1 mouse 1 b1 25,25 m0",
                       "bold: 7 cmd 294",
                       "small: 1 mouse 0 b1 25,25 m0",
                       "small: 1 mouse 1 b1 25,25 m0",
                       "small: 7 cmd 290",
                       "large: 1 mouse 0 b1 25,25 m0",
                       "large: 1 mouse 1 b1 25,25 m0",
                       "large: 7 cmd 291",
                       "ok: 1 mouse 0 b1 25,25 m0",
                       "ok: 1 mouse 1 b1 25,25 m0",
                       "ok: 7 cmd 1",
                       "label: 1 mouse 0 b1 25,25 m0",
                       "label: 1 mouse 1 b1 25,25 m0",
                   }));
    EXPECT_TRUE(ok->HasFocus());

    log.clear();
    ok->Enable(false);
    // A disabled control makes Click return false and logs nothing, not even the mouse events.
    EXPECT_FALSE(driver.Click(ok.Get())) << "a disabled button takes no click";
    EXPECT_TRUE(log.empty());
}

// Each typed character is offered to the sink as a key event and then reported as a command with
// the field's id, 332. The backspace takes "c" back off, so "ab c" becomes "ab ".
TEST_F(HeadlessControlsTest, TypingEditsTheFocusedFieldAndReportsEachChange) {
    RecordingSink windowSink("window", log);
    RecordingSink fieldSink("field", log);
    auto window = MakeWindow(windowSink);
    window->Show(true);
    auto field = MakeControl(kLxKindTextField, 332, fieldSink, window.Get());
    field->TakeFocus();
    log.clear();

    ASSERT_TRUE(driver.TypeText(u"ab c"));
    driver.PressKey(kLxKeyBackspace);
    EXPECT_EQ(Read(*field), u"ab ");
    EXPECT_EQ(log, (std::vector<std::string>{
                       "field: 5 key 0 char 97 m0",
                       "field: 7 cmd 332",
                       "field: 5 key 0 char 98 m0",
                       "field: 7 cmd 332",
                       "field: 5 key 16 char 32 m0",
                       "field: 7 cmd 332",
                       "field: 5 key 0 char 99 m0",
                       "field: 7 cmd 332",
                       "field: 5 key 7 char 8 m0",
                       "field: 7 cmd 332",
                   }));

    // A handler that takes the key keeps it from the field; a read-only field stays as it is.
    fieldSink.handles.insert(kLxMsgKey);
    // With key messages marked as handled by the sink, the "x" never reaches the field.
    driver.TypeText(u"x");
    fieldSink.handles.clear();
    // A read-only field ignores the typed "y", so the text stays "ab ".
    int32_t readOnly = 1;
    field->Property(kLxPropSetReadOnly, &readOnly);
    driver.TypeText(u"y");
    EXPECT_EQ(Read(*field), u"ab ");
}

TEST_F(HeadlessControlsTest, ListsAndScrollBarsSendTheirOwnCommands) {
    RecordingSink windowSink("window", log);
    RecordingSink listSink("list", log);
    RecordingSink barSink("bar", log);
    auto window = MakeWindow(windowSink);
    window->Show(true);
    auto list = MakeControl(kLxKindListbox, 60, listSink, window.Get());
    auto bar = MakeControl(kLxKindScrollbar, 61, barSink, window.Get());
    for (const char16_t* row : {u"one", u"two", u"three"}) {
        CLxString text = Text(row);
        list->Property(kLxPropAddItem, &text);
    }
    log.clear();
    EXPECT_TRUE(driver.SelectRow(list.Get(), 1));
    EXPECT_TRUE(driver.DoubleClickRow(list.Get(), 2));
    // The list has only three rows (0 to 2), so row 3 is refused.
    EXPECT_FALSE(driver.SelectRow(list.Get(), 3)) << "there is no fourth row";
    LxPropRange range{0, 500};
    bar->Property(kLxPropSetRange, &range);
    EXPECT_TRUE(driver.Scroll(bar.Get(), 5, 900));
    EXPECT_EQ(
        log, (std::vector<std::string>{"list: 7 list 60 dbl 0 row 1", "list: 7 list 60 dbl 1 row 2",
                                       "list: 7 list 60 dbl 0 row 2",
                                       // like every control's notification, to the
                                       // focused control, the list
                                       "list: 7 scroll 61 5 500"}));
}

// A new control starts at 0,0 with a size of 50 x 50. SetBounds and SetLocation each log one
// event. SetLocation moves the control but keeps the 30 x 40 size.
TEST_F(HeadlessControlsTest, MovingAComponentReportsItsNewBounds) {
    RecordingSink windowSink("window", log);
    RecordingSink panelSink("panel", log);
    auto window = MakeWindow(windowSink);
    auto panel = MakeControl(kLxKindPanel, 1, panelSink, window.Get());
    log.clear();
    EXPECT_EQ(panel->Bounds(), (LxRect{0, 0, 50, 50})) << "a new control is 50 x 50 at (0, 0)";
    panel->SetBounds({10, 20, 30, 40});
    panel->SetLocation({5, 6});
    EXPECT_EQ(panel->Bounds(), (LxRect{5, 6, 30, 40}));
    EXPECT_EQ(log, (std::vector<std::string>{"panel: 24", "panel: 24"}));
    // Client coordinates of the window start under its title bar.
    EXPECT_EQ(panel->ComponentToScreen({1, 2}), (LxPoint{100 + 5 + 1, 100 + 20 + 6 + 2}));
    // The screen-to-component mapping is the exact inverse of the line above.
    EXPECT_EQ(panel->ScreenToComponent({106, 128}), (LxPoint{1, 2}));
}

// The view covers 0..100 and the bar sits just right of it at x = 100. While the view holds the
// capture, events over the bar are sent to the view with coordinates translated into the view's
// space: the bar's 4,5 becomes 100 + 4, 0 + 5 = 104,5. After the release, events go back to the
// control under the mouse.
TEST_F(HeadlessControlsTest, WhileAControlHoldsTheCaptureEveryMouseEventGoesToIt) {
    RecordingSink windowSink("window", log);
    RecordingSink viewSink("view", log);
    RecordingSink barSink("bar", log);
    auto window = MakeWindow(windowSink);
    window->Show(true);
    auto view = MakeControl(kLxKindCustom, 7, viewSink, window.Get());
    auto bar = MakeControl(kLxKindScrollbar, 8, barSink, window.Get());
    view->SetBounds({0, 0, 100, 100});
    bar->SetBounds({100, 0, 16, 100});
    log.clear();

    driver.MouseMove(view.Get(), {10, 10});
    // Shift is held here, and it appears as m1 in the logged button down.
    driver.MouseDown(view.Get(), {10, 10}, kLxButtonPrimary, kLxModShift);
    view->CaptureMouse();
    driver.MouseMove(bar.Get(), {4, 5});  // over the scroll bar: still the view's, as a drag
    driver.MouseUp(bar.Get(), {4, 5});
    view->ReleaseMouse();
    driver.MouseMove(bar.Get(), {4, 5});
    EXPECT_EQ(log, (std::vector<std::string>{
                       "view: 1 mouse 3 b0 10,10 m0",
                       "view: 1 mouse 0 b1 10,10 m1",
                       "view: 1 mouse 2 b0 104,5 m0",
                       "view: 1 mouse 1 b1 104,5 m0",
                       "bar: 1 mouse 3 b0 4,5 m0",
                   }));
    // Only the button down could have given the view focus, since TakeFocus is never called on it.
    EXPECT_TRUE(view->HasFocus()) << "a button down focuses the control";
}

// Offering a key asks the focused control whether it acts on that key itself. consumed starts as
// the opposite of the expected answer, so a control that never writes the field fails the check.
TEST_F(HeadlessControlsTest, AFocusedControlKeepsTheKeysItActsOnWhenADialogOffersThem) {
    RecordingSink windowSink("window", log);
    RecordingSink sink("control", log);
    auto window = MakeWindow(windowSink);
    struct Case {
        int32_t kind;
        int32_t key;
        bool consumed;
    };
    // The GTK backend's native controls keep the same keys (tests/gui/GtkInputTest.cpp).
    const Case cases[] = {
        {kLxKindMultilineTextField, kLxKeyReturn, true},
        {kLxKindMultilineTextField, kLxKeyEscape, false},
        {kLxKindMultilineTextField, kLxKeyUp, true},
        {kLxKindMultilineTextField, kLxKeyPageDown, true},
        {kLxKindMultilineTextField, kLxKeyLeft, true},
        {kLxKindMultilineTextField, kLxKeyTab, false},
        {kLxKindTextField, kLxKeyReturn, false},
        {kLxKindTextField, kLxKeyLeft, true},
        {kLxKindTextField, kLxKeyRight, true},
        {kLxKindTextField, kLxKeyHome, true},
        {kLxKindTextField, kLxKeyEnd, true},
        {kLxKindTextField, kLxKeyUp, false},
        {kLxKindTextField, kLxKeyPageUp, false},
        {kLxKindTextField, kLxKeyEscape, false},
        {kLxKindListbox, kLxKeyDown, true},
        {kLxKindListbox, kLxKeyHome, true},
        {kLxKindMultiListbox, kLxKeyPageUp, true},
        {kLxKindListbox, kLxKeyLeft, false},
        {kLxKindListbox, kLxKeyReturn, false},
        {kLxKindButton, kLxKeyReturn, false},
        {kLxKindButton, kLxKeySpace, false},
        {kLxKindCustom, kLxKeyLeft, false},
        {kLxKindPopup, kLxKeyDown, false},
    };
    // Each case uses a fresh control, so what earlier keys did to state has no effect on the
    // answer.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " key " + std::to_string(c.key));
        auto control = MakeControl(c.kind, 1, sink, window.Get());
        LxPropKeyOffer offer{c.key, 0, !c.consumed};
        ASSERT_TRUE(control->Property(kLxPropOfferKey, &offer));
        EXPECT_EQ(offer.consumed, c.consumed);
    }
}

// A key the focused control keeps logs nothing at the sink. Any other key reaches the sink as a
// key event, and Return on a single-line field is logged twice. On the multi-line field, Return
// edits the text and reports a command with id 22 instead.
TEST_F(HeadlessControlsTest, KeysTheFocusedControlKeepsNeverReachTheHandlers) {
    RecordingSink windowSink("window", log);
    RecordingSink sink("control", log);
    auto window = MakeWindow(windowSink);
    window->Show(true);
    auto field = MakeControl(kLxKindTextField, 21, sink, window.Get());
    auto lines = MakeControl(kLxKindMultilineTextField, 22, sink, window.Get());
    auto list = MakeControl(kLxKindListbox, 23, sink, window.Get());
    struct Case {
        const char* name;
        ILxComponentImp* focus;
        int32_t key;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"field Left", field.Get(), kLxKeyLeft, {}},
        {"field End", field.Get(), kLxKeyEnd, {}},
        {"field Up is the framework's", field.Get(), kLxKeyUp, {"control: 5 key 12 char 0 m0"}},
        {"field Escape", field.Get(), kLxKeyEscape, {"control: 5 key 1 char 27 m0"}},
        {"field Return", field.Get(), kLxKeyReturn,
         {"control: 5 key 9 char 13 m0", "control: 5 key 9 char 13 m0"}},
        {"multi-line Down", lines.Get(), kLxKeyDown, {}},
        // The field makes its new line once, and reports the change.
        {"multi-line Return", lines.Get(), kLxKeyReturn, {"control: 7 cmd 22"}},
        {"list Page Down", list.Get(), kLxKeyPageDown, {}},
        {"list Escape", list.Get(), kLxKeyEscape, {"control: 5 key 1 char 27 m0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Focus moves before the log is cleared, so events caused by the focus change are left out
        // of the comparison.
        c.focus->TakeFocus();
        log.clear();
        driver.PressKey(c.key);
        EXPECT_EQ(log, c.expected);
    }
    // Of all the keys pressed, only the multi-line Return changed any text, adding a single
    // carriage return.
    EXPECT_EQ(Read(*lines), u"\r");
}

// The paint handler fills the left 10 x 10 of a 20 x 10 view. driver.Paint hands back the headless
// context so its recorded operations can be checked. CopyImageInto renders the view into an image
// whose unpainted area stays white.
TEST_F(HeadlessControlsTest, ACustomControlPaintsIntoItsOffscreenContextAndImage) {
    RecordingSink windowSink("window", log);
    RecordingSink viewSink("view", log);
    auto window = MakeWindow(windowSink);
    auto view = MakeControl(kLxKindCustom, 7, viewSink, window.Get());
    view->SetSize({20, 10});
    // All events other than paint are ignored. The paint rectangle must cover the whole 20 x 10
    // control.
    viewSink.onEvent = [](LxPlatformEvent& event) {
        if (event.kind != LxEventKind::Paint) return;
        EXPECT_EQ(event.paintRect, (LxRect{0, 0, 20, 10}));
        event.context->SetPenColour(CLxColor(255, 0, 0));
        event.context->FillRect({0, 0, 10, 10});
    };
    log.clear();
    std::unique_ptr<ILxGraphicsContextImp> context = driver.Paint(view.Get());
    ASSERT_NE(context, nullptr);
    // The cast is needed to reach Records(), which belongs to the headless context.
    const auto& records = static_cast<CLxHeadlessGraphicsContextImp&>(*context).Records();
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back().op, LxDrawOp::FillRect);
    EXPECT_EQ(records.back().rect, (LxRect{0, 0, 10, 10}));

    std::unique_ptr<ILxImageImp> image = ILxImageImp::Create();
    ASSERT_TRUE(view->CopyImageInto(*image));
    ASSERT_EQ(image->Size(), (LxSize{20, 10}));
    // Pixels are stored row by row. Index 0 is column 0 of row 0, inside the filled square; index
    // 15 is column 15 of row 0, outside it.
    EXPECT_EQ(image->Pixels()[0], 0xFFFF0000u) << "the left half is what the control drew";
    EXPECT_EQ(image->Pixels()[15], 0xFFFFFFFFu) << "the rest stays white";
    // The log was cleared before driver.Paint, and two paint events follow: one for each of the
    // two calls that draw the view.
    EXPECT_EQ(log, (std::vector<std::string>{"view: 0 paint", "view: 0 paint"}));
}

}  // namespace
