/** @file CommandHandlerTest.cpp
 ** Command handlers by concern: rows of ids with their status and action, several handlers
 ** side by side in one chain, and what each leaves to the others. **/
#include <gtest/gtest.h>

#include "CLxCommandHandler.h"
#include "ChainTestSupport.h"
#include "LxCommandStatus.h"

namespace {

using Log = std::vector<std::string>;

// Two concerns, as the shell has them: each knows only its own commands.
struct Concerns {
    // Both handlers are members, so the chain is told not to own them.
    Concerns() {
        file.Add(101, [this](CLxCommand& c) { ran.push_back("file " + std::to_string(c.id)); });
        file.Add(
            102, [this](CLxCommand&) { ran.push_back("file 102"); },
            [this](CLxCommand& c) { c.enabled = documentOpen; });
        edit.Add(
            201, [this](CLxCommand&) { ran.push_back("edit 201"); },
            [this](CLxCommand& c) {
                c.enabled = true;
                c.checked = wrap;
                c.SetText(CLxString(u"Wrap lines"));
            });
        // The range includes both ends: 210 and 219 are handled, 220 is not.
        edit.AddRange(210, 219,
                      [this](CLxCommand& c) { ran.push_back("edit " + std::to_string(c.id)); });
        chain.AddHandler(&file, false);
        chain.AddHandler(&edit, false);
    }
    CLxCommandHandler file, edit;
    CLxMessageHandlerChain chain;
    bool documentOpen = false;
    bool wrap = true;
    Log ran;
};

TEST(CommandHandler, EachConcernAnswersItsOwnCommands) {
    struct Case {
        const char* name;
        int32_t id;
        bool handled;
        bool enabled;
        bool checked;
        const char16_t* text;  // null: none given
    };
    const Case cases[] = {
        {"row without status is enabled", 101, true, true, false, nullptr},
        {"status follows the document", 102, true, false, false, nullptr},
        {"status with check mark and text", 201, true, true, true, u"Wrap lines"},
        {"first id of a range", 210, true, true, false, nullptr},
        {"last id of a range", 219, true, true, false, nullptr},
        {"past the range", 220, false, false, false, nullptr},
        {"nobody's command", 999, false, false, false, nullptr},
    };
    Concerns concerns;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The query reports handled only when some row in the chain knows the id. It reports
        // enabled, checked and text as that row's status set them.
        const LxCommandStatus status = LxQueryCommandStatus(concerns.chain, c.id);
        EXPECT_EQ(c.handled, status.handled);
        EXPECT_EQ(c.enabled, status.enabled);
        EXPECT_EQ(c.checked, status.checked);
        // ShownEnabled needs both handled and enabled. Command 102 is handled but disabled, so it
        // shows disabled.
        EXPECT_EQ(c.handled && c.enabled, status.ShownEnabled());
        EXPECT_EQ(c.text != nullptr, status.hasText);
        if (c.text) {
            EXPECT_EQ(0, status.text.Compare(CLxString(c.text)));
        }
    }
}

TEST(CommandHandler, CommandsRunThroughTheirOwnHandler) {
    Concerns concerns;
    EXPECT_TRUE(concerns.chain.SendCommand(101));
    EXPECT_TRUE(concerns.chain.SendCommand(215));
    // SendCommand queries the status first. A disabled command does not run and reports false.
    EXPECT_FALSE(concerns.chain.SendCommand(102));  // disabled: no document
    EXPECT_FALSE(concerns.chain.SendCommand(999));
    concerns.documentOpen = true;
    EXPECT_TRUE(concerns.chain.SendCommand(102));
    EXPECT_EQ((Log{"file 101", "edit 215", "file 102"}), concerns.ran);
}

TEST(CommandHandler, LaterRowForAnIdTakesPrecedence) {
    Log ran;
    CLxCommandHandler handler;
    handler.AddRange(1, 9, [&](CLxCommand& c) { ran.push_back("range " + std::to_string(c.id)); });
    handler.Add(
        5, [&](CLxCommand&) { ran.push_back("single 5"); },
        [](CLxCommand& c) { c.enabled = false; });
    // The bounds are reversed, so no row is added. Knows(9) below is true only because of the
    // first range.
    handler.AddRange(9, 1, [&](CLxCommand&) { ran.push_back("empty range"); });  // ignored
    CLxMessageHandlerChain chain;
    chain.AddHandler(&handler, false);
    EXPECT_TRUE(chain.SendCommand(4));
    // The later single row for 5 overrides the range. Its status disables the command, so neither
    // action runs.
    EXPECT_FALSE(chain.SendCommand(5));  // the later row disables it
    EXPECT_TRUE(handler.Knows(9));
    EXPECT_FALSE(handler.Knows(10));
    EXPECT_EQ((Log{"range 4"}), ran);
}

TEST(CommandHandler, OtherMessagesAreLeftToTheOthers) {
    Log log;
    CLxCommandHandler handler;
    handler.Add(1, nullptr);
    CLxMessageHandlerChain chain;
    LogHandler below("below", log);
    chain.AddHandler(&below, false);
    // Both messages reach "below", which shows the command handler passed on everything that is
    // not a command.
    chain.AddHandler(&handler, false);
    chain.SendMessage(kLxMsgKey, nullptr);
    chain.SendMessage(kLxMsgMenusChanged, nullptr);
    EXPECT_EQ((Log{"below 5", "below 9"}), log);
}

TEST(CommandHandler, ActionRemovingItsOwnHandler) {
    LogHandler::deleted = 0;
    CLxMessageHandlerChain chain;
    auto* handler = new CLxCommandHandler();
    int ran = 0;
    handler->Add(7, [&](CLxCommand&) {
        ++ran;
        // The handler removes itself from the chain during its own action. It is owned by the
        // chain, so the rest of the action still touches it before the dispatch ends.
        chain.RemoveHandler(handler);
        // Rows added now go into a handler that is still whole until the dispatch ends.
        handler->Add(8, nullptr);
    });
    chain.AddHandler(handler, true);
    EXPECT_TRUE(chain.SendCommand(7));
    // The second send finds no handler left, and the action ran only once.
    EXPECT_FALSE(chain.SendCommand(7));  // gone
    EXPECT_EQ(1, ran);
    EXPECT_EQ(0, chain.HandlerCount());
}

}  // namespace
