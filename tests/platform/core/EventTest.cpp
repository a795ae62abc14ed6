/*
 * Checks in what order Event calls its handlers, what happens when the handler list changes during
 * a raise, and how Subscription ties a handler to its own lifetime. The handlers write to captured
 * locals, so the counts show who was called and how often. Add returns the id that Remove needs,
 * and a raise works on the handlers present when it began. The last test changes the list from
 * several threads and raises after they have joined.
 */
#include "platform/core/Event.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace Pelotrix {
namespace {

TEST(EventTest, RaiseCallsEveryHandlerInTheOrderAddedWithTheValue) {
    Event<int> event;
    std::vector<std::string> calls;
    event.Add([&](int v) { calls.push_back("a" + std::to_string(v)); });
    event.Add([&](int v) { calls.push_back("b" + std::to_string(v)); });
    event.Raise(3);
    event(4);
    EXPECT_EQ(calls, (std::vector<std::string>{"a3", "b3", "a4", "b4"}));
    EXPECT_EQ(event.HandlerCount(), 2u);
}

TEST(EventTest, RaisingWithoutSubscribersDoesNothing) {
    Event<> plain;
    Event<std::string> withValue;
    EXPECT_NO_THROW(plain.Raise());
    EXPECT_NO_THROW(withValue.Raise("unheard"));
    HandlerId id = plain.Add([] {});
    plain.Remove(id);
    EXPECT_NO_THROW(plain.Raise());
    EXPECT_EQ(plain.HandlerCount(), 0u);
}

TEST(EventTest, AHandlerAddedDuringARaiseIsFirstCalledByTheNextRaise) {
    Event<> event;
    int lateCalls = 0;
    bool added = false;
    event.Add([&] {
        if (!added) {
            added = true;
            event.Add([&] { ++lateCalls; });
        }
    });
    event.Raise();
    EXPECT_EQ(lateCalls, 0);
    event.Raise();
    EXPECT_EQ(lateCalls, 1);
}

TEST(EventTest, AHandlerRemovedDuringARaiseIsStillCalledByThatRaiseOnly) {
    Event<> event;
    int secondCalls = 0;
    HandlerId second = 0;
    // Captures second by reference because its id is known only after the next Add. This handler
    // runs first, so the removal comes before the second handler's turn.
    event.Add([&] { event.Remove(second); });
    second = event.Add([&] { ++secondCalls; });
    event.Raise();
    EXPECT_EQ(secondCalls, 1) << "the raise works on the list it started with";
    event.Raise();
    EXPECT_EQ(secondCalls, 1);
}

TEST(EventTest, RemovalIsByIdentityNotByLookalike) {
    Event<int> event;
    int total = 0;
    auto handler = [&](int v) { total += v; };
    HandlerId first = event.Add(handler);
    HandlerId second = event.Add(handler);
    EXPECT_NE(first, second);
    EXPECT_TRUE(event.Remove(first));
    EXPECT_FALSE(event.Remove(first)) << "already gone";
    EXPECT_FALSE(event.Remove(HandlerId{999999999}));
    event.Raise(5);
    // One of the two equal handlers is left: 10 would mean none was removed, 0 that both were.
    EXPECT_EQ(total, 5);
    event.Clear();
    event.Raise(5);
    EXPECT_EQ(total, 5);
}

TEST(EventTest, SubscriptionRemovesItsHandlerWhenResetDestroyedOrMoved) {
    Event<bool> event;
    int calls = 0;
    {
        Subscription sub(event, [&](bool) { ++calls; });
        EXPECT_TRUE(sub.Connected());
        event.Raise(true);
        // The move hands the registration over without adding one, so the next raise counts once
        // and calls ends at 2.
        Subscription moved = std::move(sub);
        EXPECT_FALSE(sub.Connected());
        event.Raise(true);
        EXPECT_EQ(event.HandlerCount(), 1u);
    }
    EXPECT_EQ(event.HandlerCount(), 0u);
    EXPECT_EQ(calls, 2);

    Subscription sub;
    sub.Connect(event, [&](bool) { ++calls; });
    sub.Connect(event, [&](bool) { calls += 10; });  // reconnecting replaces the first handler
    event.Raise(false);
    // 2 from the block above plus 10; a first handler still connected would make it 13.
    EXPECT_EQ(calls, 12);
    sub.Reset();
    sub.Reset();
    event.Raise(false);
    EXPECT_EQ(calls, 12);
}

TEST(EventTest, ConcurrentAddAndRemoveFromSeveralThreadsLosesNothing) {
    Event<> event;
    std::atomic<int> calls{0};
    constexpr int kThreads = 4;
    constexpr int kPerThread = 400;
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            // Holds the threads back until all are created, so that their changes overlap.
            while (!go.load())
                std::this_thread::yield();
            std::vector<HandlerId> mine;
            for (int i = 0; i < kPerThread; ++i) {
                mine.push_back(event.Add([&] { calls.fetch_add(1); }));
                // Every other handler goes again while the other threads keep adding.
                if (i % 2 == 1) {
                    // i - 1 is even here: i = 1 removes entry 0, i = 3 removes entry 2. The 200
                    // odd entries of each thread stay.
                    EXPECT_TRUE(event.Remove(mine[static_cast<size_t>(i - 1)]));
                }
            }
        });
    }
    go.store(true);
    for (auto& thread : threads)
        thread.join();
    // 4 * 400 / 2 = 800 handlers are left.
    EXPECT_EQ(event.HandlerCount(), static_cast<size_t>(kThreads * kPerThread / 2));
    event.Raise();
    EXPECT_EQ(calls.load(), kThreads * kPerThread / 2);
}

}  // namespace
}  // namespace Pelotrix
