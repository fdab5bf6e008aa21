/** @file MessageChainTest.cpp
 ** Handler chains: order, ownership, bubbling to the parents, commands gated by their status,
 ** and handlers that change the chain while a message is on its way. **/
#include <gtest/gtest.h>

#include <memory>

#include "CLxCommandHandler.h"
#include "ChainTestSupport.h"

namespace {

using Log = std::vector<std::string>;

class MessageChain : public ::testing::Test {
protected:
    void SetUp() override {
        LogHandler::deleted = 0;
        CountedMessage::deleted = 0;
    }
    Log log;
};

TEST_F(MessageChain, HandlerAddedLaterIsAskedFirst) {
    CLxMessageHandlerChain chain;
    LogHandler first("first", log), second("second", log), third("third", log);
    chain.AddHandler(&first, false);
    chain.AddHandler(&second, false);
    chain.AddHandler(&third, false);
    EXPECT_FALSE(chain.SendMessage(40, nullptr));
    EXPECT_EQ((Log{"third 40", "second 40", "first 40"}), log);

    // The first handler that answers ends the journey.
    log.clear();
    second.handles = true;
    EXPECT_TRUE(chain.SendMessage(41, nullptr));
    EXPECT_EQ((Log{"third 41", "second 41"}), log);
}

TEST_F(MessageChain, RemovingTakesOutTheFirstEntryOnly) {
    CLxMessageHandlerChain chain;
    LogHandler a("a", log), b("b", log);
    chain.AddHandler(&a, false);
    chain.AddHandler(&b, false);
    chain.AddHandler(&a, false);  // a is now in the chain twice
    LogHandler stranger("stranger", log);
    chain.RemoveHandler(&stranger);  // not in the chain: nothing happens
    chain.RemoveHandler(nullptr);
    EXPECT_EQ(3, chain.HandlerCount());

    chain.RemoveHandler(&a);
    EXPECT_EQ(2, chain.HandlerCount());
    chain.SendMessage(40, nullptr);
    EXPECT_EQ((Log{"b 40", "a 40"}), log);
    EXPECT_EQ(0, LogHandler::deleted);  // none was owned
}

TEST_F(MessageChain, OwnedHandlersAreDeletedByTheChain) {
    struct Case {
        const char* name;
        bool owns;
        bool removeFirst;  // removed before the chain goes, or left in it
        int deletedAfterRemove;
        int deletedAfterChain;
    };
    const Case cases[] = {
        {"owned, removed", true, true, 1, 1},
        {"owned, left in the chain", true, false, 0, 1},
        {"not owned, removed", false, true, 0, 0},
        {"not owned, left in the chain", false, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogHandler::deleted = 0;
        auto* handler = new LogHandler("h", log);
        {
            CLxMessageHandlerChain chain;
            chain.AddHandler(handler, c.owns);
            if (c.removeFirst) chain.RemoveHandler(handler);
            EXPECT_EQ(c.deletedAfterRemove, LogHandler::deleted);
        }
        EXPECT_EQ(c.deletedAfterChain, LogHandler::deleted);
        if (!c.owns) delete handler;
    }
}

// Four chains standing for a component, its container, their window and the application.
struct Road {
    explicit Road(Log& log)
        : component("component", log),
          container("container", log),
          window("window", log),
          application("application", log) {
        componentChain.SetParent(&containerChain);
        containerChain.SetParent(&windowChain);
        windowChain.SetParent(&applicationChain);
        componentChain.AddHandler(&component, false);
        containerChain.AddHandler(&container, false);
        windowChain.AddHandler(&window, false);
        applicationChain.AddHandler(&application, false);
    }
    CLxMessageHandlerChain applicationChain, windowChain, containerChain, componentChain;
    LogHandler component, container, window, application;
};

TEST_F(MessageChain, UnhandledMessagesBubbleToTheApplication) {
    Road road(log);
    EXPECT_FALSE(road.componentChain.SendMessage(kLxMsgKey, nullptr));
    EXPECT_EQ((Log{"component 5", "container 5", "window 5", "application 5"}), log);

    // A handler on the way stops it there.
    log.clear();
    road.container.handles = true;
    EXPECT_TRUE(road.componentChain.SendMessage(kLxMsgKey, nullptr));
    EXPECT_EQ((Log{"component 5", "container 5"}), log);
}

TEST_F(MessageChain, CommandRunsOnlyAfterItsStatusQueryOnTheSameRoad) {
    Road road(log);
    road.application.enables = true;  // the application enables it,
    road.window.handles = true;       // the window runs it
    EXPECT_TRUE(road.componentChain.SendCommand(12));
    const Log expected = {
        // The query travels the whole road from the component first.
        "component 8", "container 8", "window 8", "application 8",
        // Then the command; each chain that passes it on asks again from its own start.
        "component 7", "container 8", "window 8", "application 8", "container 7", "window 8",
        "application 8", "window 7"};
    EXPECT_EQ(expected, log);
}

TEST_F(MessageChain, DisabledCommandsNeverRun) {
    struct Case {
        const char* name;
        bool statusAnswered;  // a handler answers the query
        bool enabled;         // and leaves the command enabled
        bool runs;
    };
    const Case cases[] = {
        {"no handler answers the query", false, false, false},
        {"answered but left disabled", true, false, false},
        {"answered and enabled", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int ran = 0;
        CLxCommandHandler handler;
        handler.Add(
            33, [&](CLxCommand&) { ++ran; },
            [&](CLxCommand& command) { command.enabled = c.enabled; });
        CLxMessageHandlerChain chain;
        LogHandler executor("executor", log, true);  // would run anything that reaches it
        chain.AddHandler(&executor, false);
        if (c.statusAnswered) chain.AddHandler(&handler, false);
        log.clear();
        EXPECT_EQ(c.runs, chain.SendCommand(33));
        EXPECT_EQ(c.runs ? 1 : 0, ran);
        // The executor only ever saw the query: a command that is not enabled reaches nobody.
        for (const std::string& line : log) EXPECT_NE("executor 7", line);
    }
}

TEST_F(MessageChain, CommandMessagesOfTheWrongKindAreRefused) {
    CLxMessageHandlerChain chain;
    LogHandler handler("h", log, true);
    handler.enables = true;
    chain.AddHandler(&handler, false);
    CountedMessage notACommand("plain");
    EXPECT_FALSE(chain.SendMessage(kLxMsgCommand, nullptr));
    EXPECT_FALSE(chain.SendMessage(kLxMsgCommand, &notACommand));
    EXPECT_TRUE(log.empty());
}

TEST_F(MessageChain, UnknownCommandIdIsAnsweredFalse) {
    CLxCommandHandler handler;
    int ran = 0;
    handler.Add(5, [&](CLxCommand&) { ++ran; });
    CLxMessageHandlerChain chain;
    chain.AddHandler(&handler, false);
    CLxCommand query(99);
    EXPECT_FALSE(chain.SendMessage(kLxMsgCommandStatus, &query));
    EXPECT_FALSE(query.enabled);
    EXPECT_FALSE(chain.SendCommand(99));
    EXPECT_TRUE(chain.SendCommand(5));
    EXPECT_EQ(1, ran);
}

TEST_F(MessageChain, RestLetsTheRemainingHandlersSeeTheMessageFirst) {
    Road road(log);
    LogHandler late("late", log);
    late.handles = true;
    late.then = [&](CLxMessageHandlerChain& rest) {
        EXPECT_TRUE(rest.IsTemporary());
        EXPECT_EQ(2, rest.HandlerCount());
        rest.SendMessage(50, nullptr);
        log.push_back("late after");
    };
    road.componentChain.AddHandler(&late, false);
    EXPECT_TRUE(road.componentChain.SendMessage(50, nullptr));
    EXPECT_EQ((Log{"late 50", "component 50", "container 50", "window 50", "application 50",
                   "late after"}),
              log);
}

TEST_F(MessageChain, HandlerRemovingItselfWhileHandling) {
    CLxMessageHandlerChain chain;
    LogHandler after("after", log);
    chain.AddHandler(&after, false);
    auto* self = new LogHandler("self", log);
    self->then = [&chain, self](CLxMessageHandlerChain&) { chain.RemoveHandler(self); };
    chain.AddHandler(self, true);

    EXPECT_FALSE(chain.SendMessage(40, nullptr));
    // The message went on to the next handler; the removed one was deleted after the dispatch.
    EXPECT_EQ((Log{"self 40", "after 40"}), log);
    EXPECT_EQ(1, LogHandler::deleted);
    EXPECT_EQ(1, chain.HandlerCount());
    log.clear();
    chain.SendMessage(41, nullptr);
    EXPECT_EQ((Log{"after 41"}), log);
}

TEST_F(MessageChain, HandlerRemovingItselfDeepInsideANestedDispatch) {
    CLxMessageHandlerChain chain;
    auto* inner = new LogHandler("inner", log);
    chain.AddHandler(inner, true);
    LogHandler outer("outer", log);
    outer.then = [&](CLxMessageHandlerChain& rest) {
        // The inner handler removes itself during this nested dispatch; it must survive until
        // the outermost one has returned, and then be gone.
        inner->then = [&chain, inner](CLxMessageHandlerChain&) { chain.RemoveHandler(inner); };
        rest.SendMessage(60, nullptr);
        EXPECT_EQ(0, LogHandler::deleted);
    };
    chain.AddHandler(&outer, false);
    chain.SendMessage(60, nullptr);
    EXPECT_EQ(1, LogHandler::deleted);
    EXPECT_EQ((Log{"outer 60", "inner 60"}), log);
    EXPECT_FALSE(chain.Contains(inner));
}

TEST_F(MessageChain, HandlerRemovingTheNextOneWhileHandling) {
    CLxMessageHandlerChain chain;
    LogHandler last("last", log);
    chain.AddHandler(&last, false);
    auto* next = new LogHandler("next", log);
    chain.AddHandler(next, true);
    LogHandler remover("remover", log);
    remover.then = [&chain, next](CLxMessageHandlerChain&) { chain.RemoveHandler(next); };
    chain.AddHandler(&remover, false);

    chain.SendMessage(40, nullptr);
    // The removed handler is skipped at once, the one after it still asked.
    EXPECT_EQ((Log{"remover 40", "last 40"}), log);
    EXPECT_EQ(1, LogHandler::deleted);
}

TEST_F(MessageChain, HandlerAddedWhileHandlingIsAskedFromTheNextMessageOn) {
    CLxMessageHandlerChain chain;
    LogHandler newcomer("newcomer", log);
    LogHandler adder("adder", log);
    adder.then = [&](CLxMessageHandlerChain& rest) {
        rest.AddHandler(&newcomer, false);  // through the temporary chain, into the real one
        adder.then = nullptr;
    };
    chain.AddHandler(&adder, false);
    chain.SendMessage(40, nullptr);
    chain.SendMessage(41, nullptr);
    EXPECT_EQ((Log{"adder 40", "newcomer 41", "adder 41"}), log);
}

// Deletes the chain it is in when it is offered `killType`, and answers `answer`; touches
// nothing of its own afterwards, as a window deleting itself must not.
class ChainKiller : public ILxMessageHandler {
public:
    ChainKiller(CLxMessageHandlerChain* chain, int16_t killType, bool answer, Log& log)
        : m_chain(chain), m_killType(killType), m_answer(answer), m_log(log) {}
    ~ChainKiller() override { ++LogHandler::deleted; }
    bool HandleMessage(int16_t type, CLxMessage* message, CLxMessageHandlerChain&) override {
        if (type == kLxMsgCommandStatus) {
            if (CLxCommand* command = LxCommandOf(type, message)) command->enabled = true;
            return true;
        }
        if (type != m_killType) return false;
        Log& log = m_log;
        const bool answer = m_answer;
        delete m_chain;  // deletes this handler too
        log.push_back("chain deleted");
        return answer;
    }

private:
    CLxMessageHandlerChain* m_chain;
    int16_t m_killType;
    bool m_answer;
    Log& m_log;
};

TEST_F(MessageChain, HandlerDeletingItsOwnChainWhileHandling) {
    struct Case {
        const char* name;
        int16_t type;
        bool answer;
        bool fromChild;  // sent to a child chain and bubbled up to the doomed one
        bool handled;
    };
    const Case cases[] = {
        {"handled", 40, true, false, true},
        {"not handled: the message goes no further", 40, false, false, false},
        {"a command", kLxMsgCommand, true, false, true},
        {"bubbled up from a child", 40, true, true, true},
        {"command bubbled up from a child", kLxMsgCommand, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        LogHandler::deleted = 0;
        CLxMessageHandlerChain parent;
        LogHandler aboveHandler("parent", log);
        parent.AddHandler(&aboveHandler, false);
        auto* doomed = new CLxMessageHandlerChain(&parent);
        doomed->AddHandler(new LogHandler("below", log), true);
        doomed->AddHandler(new ChainKiller(doomed, c.type, c.answer, log), true);
        CLxMessageHandlerChain child(doomed);
        LogHandler childHandler("child", log);
        child.AddHandler(&childHandler, false);

        CLxMessageHandlerChain& target = c.fromChild ? child : *doomed;
        bool handled = false;
        if (c.type == kLxMsgCommand) {
            CLxCommand command(3);
            handled = target.SendMessage(c.type, &command);
        } else {
            handled = target.SendMessage(c.type, nullptr);
        }
        EXPECT_EQ(c.handled, handled);
        EXPECT_EQ(2, LogHandler::deleted);  // both handlers of the doomed chain
        // Nobody below the killer or above the doomed chain was asked afterwards.
        ASSERT_FALSE(log.empty());
        EXPECT_EQ("chain deleted", log.back());
        for (const std::string& line : log) {
            EXPECT_EQ(std::string::npos, line.find("below")) << line;
            EXPECT_EQ(std::string::npos, line.find("parent")) << line;
        }
    }
}

TEST_F(MessageChain, PostingThroughAChain) {
    // With no parent a posted message cannot be delivered and is deleted at once.
    CLxMessageHandlerChain orphan;
    orphan.PostMessage(40, new CountedMessage("lost"));
    EXPECT_EQ(1, CountedMessage::deleted);

    // Otherwise the parent takes it, also from a handler's rest.
    struct PostRecorder : CLxMessageHandlerChain {
        void PostMessage(int16_t type, CLxMessage* message, int32_t hint) override {
            posted.push_back(std::to_string(type) + " " +
                             static_cast<CountedMessage*>(message)->name + " " +
                             std::to_string(hint));
            delete message;
        }
        Log posted;
    } parent;
    CLxMessageHandlerChain chain(&parent);
    LogHandler handler("h", log);
    handler.then = [](CLxMessageHandlerChain& rest) {
        rest.PostMessage(42, new CountedMessage("from rest"));
    };
    chain.AddHandler(&handler, false);
    chain.PostMessage(41, new CountedMessage("direct"));
    chain.SendMessage(40, nullptr);
    EXPECT_EQ((Log{"41 direct 2", "42 from rest 2"}), parent.posted);
    EXPECT_EQ(3, CountedMessage::deleted);
}

}  // namespace
