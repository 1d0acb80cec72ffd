// Events: order, subscriptions that own their disconnection, and what handlers may do during a raise.
#include "engine/scene/Event.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

using Log = std::vector<std::string>;

// Subscribing through View() files into the same list as subscribing on the event, so c takes
// third place after a and b. The call operator and Invoke raise alike, each running all three
// handlers before returning.
TEST(Event, HandlersRunInTheOrderTheySubscribedWithTheRaisedValues) {
    Event<int, const std::string&> event;
    Log log;
    const Subscription a = event.Subscribe([&](int n, const std::string& s) { log.push_back("a" + std::to_string(n) + s); });
    const Subscription b = event.Subscribe([&](int n, const std::string& s) { log.push_back("b" + std::to_string(n) + s); });
    const Subscription c = event.View().Subscribe([&](int n, const std::string& s) { log.push_back("c" + std::to_string(n) + s); });
    event(1, "x");
    event.Invoke(2, "y");
    EXPECT_EQ(log, (Log{"a1x", "b1x", "c1x", "a2y", "b2y", "c2y"}));
    EXPECT_EQ(event.size(), 3u);
}

TEST(Event, ASubscriptionEndsWithItsOwnerOrEarlierAndMovesWithoutEnding) {
    Event<> event;
    int calls = 0;
    {
        // The handler lives as long as this block: the raise inside takes calls to 1, and the one
        // after the closing brace finds no one to call.
        const Subscription scoped = event.Subscribe([&] { ++calls; });
        event();
    }
    event();
    EXPECT_EQ(calls, 1) << "destroyed: unsubscribed";

    Subscription early = event.Subscribe([&] { ++calls; });
    EXPECT_TRUE(early.Connected());
    early.Unsubscribe();
    early.Unsubscribe();  // a second time does nothing
    EXPECT_FALSE(early.Connected());
    event();
    EXPECT_EQ(calls, 1) << "unsubscribed early";

    Subscription moved = event.Subscribe([&] { ++calls; });
    // The moved-from subscription reads as unconnected, and its destructor must leave the handler
    // alone, since target now owns it.
    Subscription target = std::move(moved);
    EXPECT_FALSE(moved.Connected());
    event();
    EXPECT_EQ(calls, 2) << "moving keeps the one handler";

    int others = 0;
    // The handler target held until now is dropped by the assignment, so the next raise reaches
    // just the new lambda: calls stays at 2, others becomes 1.
    target = event.Subscribe([&] { ++others; });
    event();
    EXPECT_EQ(calls, 2) << "assigning over a subscription ends the old one";
    EXPECT_EQ(others, 1);
    EXPECT_EQ(event.size(), 1u);
}

TEST(Event, ASubscriptionThatOutlivesItsEventDoesNothing) {
    // Both are declared outside the block so that they outlive the event. Unsubscribe and Clear
    // then run with no event left to reach.
    Subscription subscription;
    Subscriptions several;
    {
        Event<int> event;
        subscription = event.Subscribe([](int) {});
        several += event.Subscribe([](int) {});
        EXPECT_TRUE(subscription.Connected());
    }
    EXPECT_FALSE(subscription.Connected());
    subscription.Unsubscribe();
    several.Clear();
}

TEST(Event, DetachedHandlersStayForTheEventsLifeAndClearTakesEveryHandler) {
    Event<> event;
    int calls = 0;
    // Without Detach the temporary subscription would end with this statement and take its handler
    // along, and the raise below would count 1, not 2.
    event.Subscribe([&] { ++calls; }).Detach();
    Subscription kept = event.Subscribe([&] { ++calls; });
    event();
    EXPECT_EQ(calls, 2);
    event.Clear();
    EXPECT_TRUE(event.empty());
    EXPECT_FALSE(kept.Connected());
    event();
    EXPECT_EQ(calls, 2);
}

TEST(Event, AHandlerMayUnsubscribeItselfOrALaterOneAndSubscribedOnesWaitForTheNextRaise) {
    Event<> event;
    Log log;
    // These are declared before the handlers because the first lambda captures them by reference,
    // and it needs its own subscription to be able to leave during its call.
    Subscription first, second, third, added;
    first = event.Subscribe([&] {
        log.push_back("first");
        // The lambda goes on using its captures after this line, so the event has to keep a
        // handler alive until its call returns, even once it is unsubscribed.
        first.Unsubscribe();
        third.Unsubscribe();
        // Subscribed while the first raise is under way, this handler is passed over by it and
        // runs after second in the next raise.
        if (!added.Connected()) added = event.Subscribe([&] { log.push_back("added"); });
    });
    second = event.Subscribe([&] { log.push_back("second"); });
    third = event.Subscribe([&] { log.push_back("third"); });
    event();
    EXPECT_EQ(log, (Log{"first", "second"}));
    event();
    EXPECT_EQ(log, (Log{"first", "second", "second", "added"}));
    EXPECT_EQ(event.size(), 2u);
}

// A handler taken out outside a raise is destroyed at once, whatever its place, and the others
// keep their order; its destruction may take out others before and after it.
TEST(Event, TakenOutHandlersGoAtOnceInAnyOrderAndTheRestKeepTheirs) {
    struct Token {
        Log* log = nullptr;
        std::string name;
        std::function<void()> atEnd;
        // The handler's capture is the last owner of its token once the loop below moves on, so
        // the "~" entry marks the very moment the event destroys that handler.
        ~Token() {
            log->push_back("~" + name);
            if (atEnd) atEnd();
        }
    };
    struct Case {
        const char* what;
        std::vector<int> takenOut;
        std::optional<int> endTakesOutFirstAndSixth;  // the handler whose destruction does
        Log destroyed, raised;
    };
    const Case cases[] = {
        {"last, first, middle", {7, 0, 4}, std::nullopt, {"~h", "~a", "~e"}, {"b", "c", "d", "f", "g"}},
        {"one whose end takes out one before and one after it", {2}, 2, {"~c", "~a", "~f"}, {"b", "d", "e", "g", "h"}},
        {"all, last first", {7, 6, 5, 4, 3, 2, 1, 0}, std::nullopt, {"~h", "~g", "~f", "~e", "~d", "~c", "~b", "~a"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Event<> event;
        Log log;
        // Declared after log, so it is destroyed first: the tokens of handlers still listed at the
        // end of a case write to a log that still exists.
        std::vector<Subscription> subscriptions(8);
        for (int k = 0; k < 8; ++k) {
            auto token = std::make_shared<Token>();
            token->log = &log;
            token->name = std::string(1, static_cast<char>('a' + k));
            // An empty optional equals no k, so in the other cases no token gets an atEnd.
            if (c.endTakesOutFirstAndSixth == k) token->atEnd = [&subscriptions] {
                subscriptions[0].Unsubscribe();
                subscriptions[5].Unsubscribe();
            };
            subscriptions[k] = event.Subscribe([&log, token] { log.push_back(token->name); });
        }
        // In the second case this is one call, for c. Its token's destructor then unsubscribes a
        // and f while that call is still running, leaving b, d, e, g and h.
        for (int k : c.takenOut) subscriptions[k].Unsubscribe();
        EXPECT_EQ(log, c.destroyed);
        EXPECT_EQ(event.size(), c.raised.size());
        for (int k = 0; k < 8; ++k)
            EXPECT_EQ(subscriptions[k].Connected(), std::count(c.raised.begin(), c.raised.end(), std::string(1, static_cast<char>('a' + k))) == 1);
        log.clear();
        event();
        EXPECT_EQ(log, c.raised);
    }
}

// Entries taken out wait to be erased together: subscribing, taking out and raising while some
// wait keeps the others listed in order, and each subscription reaching its own handler.
TEST(Event, HandlersTakenOutInNumbersBetweenSubscribesLeaveTheRestInOrder) {
    struct Round {
        std::size_t first, stride;  // taken out: every stride-th handler from first on
        int added;                  // subscribed afterwards
    };
    // A few out, more with some added, enough for the waiting ones to outnumber the rest, all.
    const Round rounds[] = {{0, 5, 0}, {1, 4, 6}, {0, 2, 3}, {0, 1, 4}};
    // One event serves all the rounds, so entries left waiting by one round are still in play for
    // the next. The listed counts go 30, 24, 24, 12, 4.
    Event<> event;
    Log log;
    std::vector<Subscription> subscriptions;
    std::vector<bool> listed;
    const auto subscribe = [&] {
        // The name is the handler's index in subscriptions, which lets the log be compared with
        // listed. Growing the vector moves the subscriptions, and each must still reach its own
        // handler.
        const std::string name = std::to_string(subscriptions.size());
        subscriptions.push_back(event.Subscribe([&log, name] { log.push_back(name); }));
        listed.push_back(true);
    };
    for (int i = 0; i < 30; ++i) subscribe();
    for (const Round& round : rounds) {
        SCOPED_TRACE(round.first * 100 + round.stride);
        for (std::size_t k = round.first; k < subscriptions.size(); k += round.stride) {
            // Strides overlap with earlier rounds: the second takes 1, 5, 9 and so on to 29, of
            // which 5 and 25 went in the first. Unsubscribing those again must not touch another
            // handler.
            subscriptions[k].Unsubscribe();
            listed[k] = false;
        }
        for (int i = 0; i < round.added; ++i) subscribe();
        Log expected;
        for (std::size_t k = 0; k < subscriptions.size(); ++k) {
            EXPECT_EQ(subscriptions[k].Connected(), listed[k]) << k;
            if (listed[k]) expected.push_back(std::to_string(k));
        }
        EXPECT_EQ(event.size(), expected.size());
        log.clear();
        event();
        EXPECT_EQ(log, expected);
    }
}

TEST(Event, AHandlerMayDestroyTheObjectHoldingTheOtherSubscriptions) {
    struct Listener {
        Log* log;
        Subscriptions subscriptions;
    };
    Event<int> event;
    Log log;
    auto listener = std::make_unique<Listener>(Listener{&log, {}});
    Subscription killer = event.Subscribe([&](int) {
        log.push_back("killer");
        // Destroying the listener ends both its subscriptions in the middle of the raise. Their
        // handlers hold a raw pointer to it, so neither may run afterwards. On the second raise
        // the reset finds null and does nothing.
        listener.reset();
    });
    listener->subscriptions += event.Subscribe([l = listener.get()](int) { l->log->push_back("dead listener"); });
    listener->subscriptions += event.Subscribe([l = listener.get()](int) { l->log->push_back("dead listener"); });
    event(1);
    event(2);
    EXPECT_EQ(log, (Log{"killer", "killer"}));
    EXPECT_EQ(event.size(), 1u);
}

TEST(Event, AHandlerMayRaiseAgainClearOrDestroyTheEvent) {
    {
        Event<int> event;
        Log log;
        const Subscription outer = event.Subscribe([&](int depth) {
            log.push_back("a" + std::to_string(depth));
            // The depth test stops the recursion after one level. The nested raise runs a and b
            // with 1 before the outer one reaches b with 0.
            if (depth == 0) event(1);
        });
        const Subscription inner = event.Subscribe([&](int depth) { log.push_back("b" + std::to_string(depth)); });
        event(0);
        EXPECT_EQ(log, (Log{"a0", "a1", "b1", "b0"})) << "a nested raise runs everyone, then the outer one goes on";
    }
    {
        Event<> event;
        int later = 0;
        // Clear removes the running handler along with the one still to come, so the first raise
        // ends here and the second finds an empty list.
        const Subscription clearing = event.Subscribe([&] { event.Clear(); });
        const Subscription skipped = event.Subscribe([&] { ++later; });
        event();
        event();
        EXPECT_EQ(later, 0);
    }
    {
        auto event = std::make_unique<Event<>>();
        int later = 0;
        Subscription survivor;
        // The event goes away inside its own call operator, so once this handler returns the raise
        // may not touch the event's members again.
        const Subscription destroying = event->Subscribe([&] { event.reset(); });
        survivor = event->Subscribe([&] { ++later; });
        (*event)();
        EXPECT_EQ(event, nullptr);
        EXPECT_EQ(later, 0) << "a destroyed event calls no one more";
        EXPECT_FALSE(survivor.Connected());
    }
}

TEST(Event, AnExceptionFromAHandlerLeavesTheEventUsable) {
    Event<> event;
    int calls = 0;
    Subscription throwing = event.Subscribe([] { throw std::runtime_error("boom"); });
    Subscription counting = event.Subscribe([&] { ++calls; });
    // The exception passes out through the raise and ends it before counting is reached, which is
    // why calls is 1, not 2, at the end.
    EXPECT_THROW(event(), std::runtime_error);
    // Taking a handler out right after the throw checks that the event no longer counts itself as
    // being raised: the handler must leave the list and the next raise must run normally.
    throwing.Unsubscribe();
    EXPECT_EQ(event.size(), 1u);
    event();
    EXPECT_EQ(calls, 1);
}

TEST(Subscriptions, AddingDropsThoseWhoseEventsHaveGone) {
    Subscriptions bag;
    Event<> lasting;
    int calls = 0;
    for (int i = 0; i < 3; ++i) {
        Event<> passing;
        // The event dies at the end of each pass, leaving a dead subscription in the bag until the
        // next addition. After three passes only the last remains.
        bag += passing.Subscribe([] {});
    }
    EXPECT_EQ(bag.size(), 1u) << "each addition dropped the one before, whose event had gone";
    // This addition drops the remaining dead one, so with the next the bag holds two, both on
    // lasting.
    bag += lasting.Subscribe([&] { ++calls; });
    bag += lasting.Subscribe([] {});
    EXPECT_EQ(bag.size(), 2u);
    lasting();
    EXPECT_EQ(calls, 1);
    // Clearing the bag unsubscribes what it holds, so the raise below leaves calls at 1.
    bag.Clear();
    EXPECT_TRUE(bag.empty());
    lasting();
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace engine
