/*
 * Checks the coin counter from the stored balance to the screen. A test puts an encoded balance in
 * the fake store, Build creates a screen and runs one frame so that the counter starts and reads
 * it, and then Add and Remove change it. Each accepted change must reach the store, the label, the
 * tap hint and the listeners, with the store written before listeners are called. A balance that
 * cannot be read switches this off: nothing is written or announced, and a notice appears instead.
 */
#include "foundation/Counter.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "foundation/FakeStore.h"
#include "foundation/SavableValue.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/ui/Text.h"
#include "shell/MainCanvas.h"

namespace Pelotrix::DNAMain {
namespace {

class CounterTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::TakeLines();
        // Emptied before connecting, so the list holds just what the counter announces during the
        // test.
        raised.clear();
        listener.Connect(Counter::OnCoinsAmountChanged, [this](int32_t coins) {
            raised.push_back(coins);
            // Listeners always see a balance that is already stored.
            EXPECT_EQ(StoredCoins(), coins);
        });
    }

    // A location screen with the tap hint and a counter whose label is its child; one frame
    // runs the starts.
    Counter& Build(Location location = Location::Laboratory, bool hintActive = false) {
        Scene& scene = engine.scene();
        Counter* counter = nullptr;
        {
            // The inner block ends the creation step before the frame runs, so the hint reference
            // and the label are in place by the time the counter starts.
            Scene::CreationStep step(scene);
            GameObject& screen = scene.CreateObject("MainCanvas");
            screen.AddComponent<MainCanvas>().location = location;
            hint = &scene.CreateObject("TapTutorialHint", &screen.transform());
            hint->SetActive(hintActive);
            GameObject& object = scene.CreateObject("Coins", &screen.transform());
            counter = &object.AddComponent<Counter>();
            counter->tapToBoost = hint;
            label = &scene.CreateObject("CoinsText", &object.transform()).AddComponent<Text>();
        }
        engine.RunFrame();
        return *counter;
    }

    // The store holds the boxed, encoded form and not plain digits. Call this before Build,
    // because the counter takes its balance from the store when it starts.
    void StoreCoins(int32_t coins) { store.SetString("coins_", Utils::EncodeBoxed(coins)); }
    int32_t StoredCoins() const { return Utils::DecodeStored<int32_t>(store.GetString("coins_"), "coins_"); }

    Testing::FakeStore store;
    Engine engine;
    GameObject* hint = nullptr;
    Text* label = nullptr;
    std::vector<int32_t> raised;
    // Declared last and so destroyed first: its callback uses the store and the list above, which
    // must outlive it.
    Subscription listener;
};

TEST_F(CounterTest, FreshInstallStartsAtZeroStoresItAndShowsTheHint) {
    Counter& counter = Build();
    ASSERT_TRUE(store.HasKey("coins_"));
    EXPECT_EQ(StoredCoins(), 0);
    EXPECT_EQ(counter.Coins(), 0);
    EXPECT_EQ(label->text, "0");
    EXPECT_TRUE(hint->activeSelf());
    // Starting counts as an announcement even at zero, so listeners get a first value without
    // asking.
    EXPECT_EQ(raised, std::vector<int32_t>{0});
    EXPECT_EQ(Counter::instance.Get(), &counter);
}

TEST_F(CounterTest, StoredBalanceIsShownAndAnnouncedAtStart) {
    StoreCoins(1234567);
    Counter& counter = Build();
    EXPECT_EQ(counter.Coins(), 1234567);
    EXPECT_EQ(label->text, "1234567");
    EXPECT_EQ(raised, std::vector<int32_t>{1234567});
}

TEST_F(CounterTest, HintShowsInTheLaboratoryExactlyBelowTheMinimum) {
    struct Case {
        int32_t coins;
        bool shown;
    };
    // The limit is strict: 99 shows the hint and 100 hides it. A negative balance counts as below
    // the minimum.
    for (const Case& c : std::vector<Case>{{0, true}, {99, true}, {100, false}, {101, false}, {-5, true}}) {
        SCOPED_TRACE(c.coins);
        StoreCoins(c.coins);
        // The hint starts in the opposite state, so the counter has to switch it in every case; a
        // counter that did nothing would fail.
        Counter& counter = Build(Location::Laboratory, !c.shown);
        EXPECT_EQ(hint->activeSelf(), c.shown);
        // Removing the parent takes the whole screen with it, counter, hint and label, so the next
        // round builds on an empty scene.
        Object::DestroyImmediate(&counter.gameObject().transform().parent()->gameObject());
    }
}

TEST_F(CounterTest, HintCrossesTheMinimumBothWays) {
    StoreCoins(98);
    Counter& counter = Build();
    // 98 + 2 = 100 reaches the minimum and hides the hint; taking 1 leaves 99 and shows it again.
    counter.Add(2);
    EXPECT_FALSE(hint->activeSelf());
    counter.Remove(1);
    EXPECT_TRUE(hint->activeSelf());
}

TEST_F(CounterTest, OtherLocationsLeaveTheHintAsItIs) {
    for (bool active : {false, true}) {
        SCOPED_TRACE(active);
        StoreCoins(active ? 0 : 500);
        Counter& counter = Build(Location::Incubator, active);
        counter.Add(1);
        EXPECT_EQ(hint->activeSelf(), active);
        Object::DestroyImmediate(&counter.gameObject().transform().parent()->gameObject());
    }
}

TEST_F(CounterTest, AddAndRemoveSaveShowAndAnnounce) {
    StoreCoins(50);
    Counter& counter = Build();
    // Forgets the announcement of 50 made at the start, leaving 50 + 25 = 75 and 75 - 70 = 5.
    raised.clear();
    counter.Add(25);
    counter.Remove(70);
    EXPECT_EQ(counter.Coins(), 5);
    EXPECT_EQ(StoredCoins(), 5);
    EXPECT_EQ(label->text, "5");
    EXPECT_EQ(raised, (std::vector<int32_t>{75, 5}));
}

TEST_F(CounterTest, AddingZeroStillSavesAndAnnounces) {
    StoreCoins(7);
    Counter& counter = Build();
    raised.clear();
    // Counted after the start, which may write too, so the difference belongs to Add alone.
    int writes = store.stringWrites;
    counter.Add(0);
    EXPECT_EQ(store.stringWrites, writes + 1);
    EXPECT_EQ(raised, std::vector<int32_t>{7});
}

TEST_F(CounterTest, RemovingBeyondTheBalanceStoresAndShowsANegativeBalance) {
    StoreCoins(3);
    Counter& counter = Build();
    // Spending is not limited by the balance: 3 - 8 is kept as -5, and it is up to the caller to
    // check that the coins suffice.
    counter.Remove(8);
    EXPECT_EQ(StoredCoins(), -5);
    EXPECT_EQ(label->text, "-5");
}

TEST_F(CounterTest, BalanceStopsAtTheIntegerLimitsInsteadOfWrapping) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    struct Case {
        int32_t stored;
        int32_t add;  // applied with Add when positive or zero, else with Remove of its size
        int32_t balance;
    };
    // Two thousand million added to itself is 4,000,000,000, far above the largest value of
    // 2,147,483,647, so the sum must be limited before it is narrowed to 32 bits.
    const Case cases[] = {
        {kMax, 1, kMax},         {kMax - 5, 1000, kMax},
        {kMax - 5, 5, kMax},     {2'000'000'000, 2'000'000'000, kMax},
        {kMax, 0, kMax},         {kMin, -1, kMin},
        {kMin + 3, -kMax, kMin}, {kMax, -1, kMax - 1},  // away from the limit it moves as usual
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored) + " + " + std::to_string(c.add));
        StoreCoins(c.stored);
        Counter& counter = Build();
        raised.clear();
        if (c.add >= 0)
            counter.Add(c.add);
        else
            counter.Remove(-c.add);
        EXPECT_EQ(counter.Coins(), c.balance);
        EXPECT_EQ(StoredCoins(), c.balance);
        EXPECT_EQ(label->text, std::to_string(c.balance));
        // Exactly one announcement is expected even when the limit leaves the balance unchanged,
        // as with kMax plus 0 or 1.
        EXPECT_EQ(raised, std::vector<int32_t>{c.balance});
        Object::DestroyImmediate(&counter.gameObject().transform().parent()->gameObject());
    }
}

TEST_F(CounterTest, NewScreenReadsTheStoreAndBecomesTheInstance) {
    Counter& first = Build();
    first.Add(40);
    // The first screen still exists here. The second counter gets its 40 through the store, not
    // from the first counter.
    Counter& second = Build(Location::Nurseling);
    EXPECT_EQ(Counter::instance.Get(), &second);
    EXPECT_EQ(second.Coins(), 40);
}

// The notice the counter shows under its display, or null.
Text* UnreadableNotice(const Counter& counter) {
    // Looks through the texts below the counter by object name, since the balance label is one of
    // them too. The result belongs to the scene and is valid only until the screen is destroyed.
    for (Text* text : counter.GetComponentsInChildren<Text>(true)) {
        if (text->gameObject().name == Counter::UnreadableNoticeName)
            return text;
    }
    return nullptr;
}

TEST_F(CounterTest, UnreadableStoredBalanceIsLeftAloneAndThePlayerIsTold) {
    // Two ways to be unreadable: text that does not decode at all, and a properly encoded value of
    // the wrong type, a float where an int32_t is expected.
    for (const std::string& stored : {std::string("%%%"), Utils::EncodeBoxed(2.5f)}) {
        SCOPED_TRACE(stored);
        store.SetString("coins_", stored);
        raised.clear();
        Counter& counter = Build();
        // Taken after the start; together with the unchanged text it shows that Add and Remove did
        // not write even the same value again.
        int writes = store.stringWrites;
        counter.Add(10);
        counter.Remove(3);
        EXPECT_EQ(store.GetString("coins_"), stored);
        EXPECT_EQ(store.stringWrites, writes);
        EXPECT_TRUE(raised.empty());
        EXPECT_EQ(counter.Coins(), 0);
        bool logged = false;
        // Taking the lines also empties the log, so the second round cannot pass on the first
        // round's message.
        for (const std::string& line : Debug::TakeLines())
            logged = logged || line.find("coins_") != std::string::npos;
        EXPECT_TRUE(logged);
        // After the earning and spending above, the display still shows no balance it does not
        // have; a notice under it says why.
        EXPECT_NE(label->text, "0");
        // No digit at all may appear, since any number would look like a balance.
        EXPECT_EQ(label->text.find_first_of("0123456789"), std::string::npos) << label->text;
        Text* notice = UnreadableNotice(counter);
        ASSERT_NE(notice, nullptr);
        EXPECT_TRUE(notice->gameObject().activeInHierarchy());
        EXPECT_EQ(notice->text, "Your coin balance could not be read");
        EXPECT_EQ(GameObject::Find(Counter::UnreadableNoticeName), &notice->gameObject());
        Object::DestroyImmediate(&counter.gameObject().transform().parent()->gameObject());
    }
}

TEST_F(CounterTest, AReadableBalanceShowsNoNotice) {
    // The fresh round must come first: starting the counter stores a balance, so the key would no
    // longer be absent afterwards.
    for (bool fresh : {true, false}) {
        SCOPED_TRACE(fresh);
        if (!fresh)
            StoreCoins(250);
        Counter& counter = Build();
        EXPECT_EQ(UnreadableNotice(counter), nullptr);
        EXPECT_EQ(GameObject::Find(Counter::UnreadableNoticeName), nullptr);
        Object::DestroyImmediate(&counter.gameObject().transform().parent()->gameObject());
    }
}

}  // namespace
}  // namespace Pelotrix::DNAMain
