/*
 * Tests how the screens react to the round's state and how their buttons act back on it. Most
 * tests build the objects by hand, run a frame so that they wire themselves, then change the state
 * or invoke a button's event and look at the outcome. RecordingScreen stands in for real screens
 * and logs the calls of the controller, while money, vibration and level progress are checked
 * through the keys in the fake store. Tests about loading register scenes with the engine and see
 * which one gets built.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/FakeStore.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "round/DefeatScreen.h"
#include "round/GameManager.h"
#include "round/InGameUI.h"
#include "round/LevelFence.h"
#include "round/LoadSystem.h"
#include "round/MainMenuUI.h"
#include "round/UIController.h"
#include "round/VictoryScreen.h"
#include "shell/UIElement.h"

namespace Pelotrix {
namespace {

using Managers::GameManager;
using Managers::GameState;

// A screen that writes what it was asked into a shared log, noting whether its object was
// active when asked to show.
class RecordingScreen : public UI::UIElement {
public:
    // Borrowed from the test and shared by several screens, which keeps their calls in one
    // sequence. Note dereferences it, so it must be set before the first show or hide.
    std::vector<std::string>* log = nullptr;
    // The controller has to activate an object before showing it; the wrong order would leave
    // "show while inactive" in the log.
    void Show() override { Note(gameObject().activeSelf() ? "show" : "show while inactive"); }
    void Hide() override { Note("hide"); }
    void ShowInstantly() override { Note("show instantly"); }
    void HideInstantly() override { Note("hide instantly"); }

private:
    void Note(const std::string& what) { log->push_back(gameObject().name + " " + what); }
};

class GenericRoundScreensTest : public ::testing::Test {
protected:
    void SetUp() override { Debug::TakeLines(); }

    RecordingScreen& Screen(const std::string& name, bool active) {
        GameObject& object = GameObject::Create(name);
        auto& screen = object.AddComponent<RecordingScreen>();
        screen.log = &log;
        object.SetActive(active);
        return screen;
    }

    // The round with its controller and four screens; only the main menu starts active.
    UI::UIController& Round() {
        manager = &GameObject::Create("GameManager").AddComponent<GameManager>();
        auto& controller = GameObject::Create("UIController").AddComponent<UI::UIController>();
        controller.mainMenu = &Screen("Menu", true);
        controller.mainGame = &Screen("InGame", false);
        controller.victoryScreen = &Screen("Victory", false);
        controller.defeatScreen = &Screen("Defeat", false);
        engine.RunFrame();  // the round starts: Game
        return controller;
    }

    // Runs the listeners directly, without any pointer input, so a button nobody wired does
    // nothing.
    static void Click(Button& button) { button.onClick.Invoke(); }

    Testing::FakeStore store;
    Engine engine;
    GameManager* manager = nullptr;
    std::vector<std::string> log;
};

// The cases run in sequence on one controller. InGame is hidden for Victory and again for Defeat,
// although nothing showed it in between, so the hide follows from the new state and not from what
// is visible. Victory and Defeat start inactive yet log a plain "show", because they are activated
// first.
TEST_F(GenericRoundScreensTest, TheControllerShowsTheScreenOfEachState) {
    struct Case {
        GameState state;
        std::vector<std::string> log;
    };
    const std::vector<Case> cases{
        {GameState::Victory, {"InGame hide", "Victory show"}},
        {GameState::Defeat, {"InGame hide", "Defeat show"}},
        {GameState::Fight, {}},
        {GameState::None, {}},
        {GameState::Game, {"Menu hide", "InGame show"}},
    };
    Round();
    EXPECT_EQ(log, (std::vector<std::string>{"Menu hide", "InGame show"})) << "the round starts in Game";
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.state));
        log.clear();
        manager->ChangeState(c.state);
        EXPECT_EQ(log, c.log);
    }
    // Screens are only hidden, never deactivated.
    for (const char* name : {"Menu", "InGame", "Victory", "Defeat"})
        EXPECT_NE(engine.scene().FindActiveByName(name), nullptr) << name;
}

TEST_F(GenericRoundScreensTest, AMissingScreenIsNamedAndTheStateStillChanges) {
    UI::UIController& controller = Round();
    // Clearing the reference leaves one step of the Victory change impossible: the in-game screen
    // is still hidden, one error is logged and the state is stored all the same.
    controller.victoryScreen.Reset();
    size_t errors = Debug::ErrorCount();
    log.clear();
    manager->ChangeState(GameState::Victory);
    EXPECT_EQ(manager->State(), GameState::Victory);
    EXPECT_EQ(log, (std::vector<std::string>{"InGame hide"}));
    EXPECT_EQ(Debug::ErrorCount(), errors + 1);
}

TEST_F(GenericRoundScreensTest, EachVictoryPaysFifteenHundredCoinsAndCountsThemUp) {
    UI::UIController& controller = Round();
    GameObject& screenObject = GameObject::Create("VictoryScreen");
    auto& victory = screenObject.AddComponent<UI::VictoryScreen>();
    Text& counter = GameObject::Create("CoinCounter", &screenObject.transform()).AddComponent<Text>();
    victory.coinCounter = &counter;
    // The recording element shares its object with the real VictoryScreen, so when the controller
    // activates the object to show the element, the payout component wakes with it.
    auto& element = screenObject.AddComponent<RecordingScreen>();
    element.log = &log;
    screenObject.SetActive(false);
    controller.victoryScreen = &element;
    store.SetInt("coins_", 40);
    engine.RunFrame();

    struct Step {
        GameState state;
        int coins;  // the "Coins" key afterwards
    };
    // The screen is inactive until the controller opens it in the first victory's before-event,
    // and it still hears that victory's after-event.
    const std::vector<Step> steps{
        {GameState::Fight, -1}, {GameState::Victory, 1500}, {GameState::Victory, 3000}};
    for (const Step& step : steps) {
        SCOPED_TRACE(ToString(step.state));
        manager->ChangeState(step.state);
        EXPECT_EQ(store.GetInt("Coins", -1), step.coins);
        if (step.state != GameState::Victory)
            continue;
        engine.RunFrame();
        EXPECT_LT(std::stoi(counter.text), 100) << "the count starts from 0";
        // A quarter of a second in, the count stands between 600 and 900, and 0.3 s later it has
        // reached 1500. After the second victory it ends at 1500 again, although 3000 is stored:
        // it shows the award, not the balance.
        engine.RunFor(0.25);
        int quarter = std::stoi(counter.text);
        EXPECT_GT(quarter, 600);
        EXPECT_LT(quarter, 900);
        engine.RunFor(0.3);
        EXPECT_EQ(counter.text, "1500");
        engine.RunFor(2.0);
        EXPECT_EQ(counter.text, "1500") << "and stays";
    }
    EXPECT_EQ(store.GetInt("coins_"), 40) << "the coin counter's balance is another key";
}

// One click must raise three events in a fixed order. If the load came before the loader's counter
// moved, it would use the old level number. Scenes 0 to 2 are all registered so that a wrong
// choice would build a different, recognisable scene.
TEST_F(GenericRoundScreensTest, NextLevelAdvancesTheFenceThenTheLoaderThenLoads) {
    engine.RegisterScene(0, [](Scene& scene) { scene.CreateObject("Scene0"); });
    engine.RegisterScene(1, [](Scene& scene) { scene.CreateObject("Scene1"); });
    engine.RegisterScene(2, [](Scene& scene) { scene.CreateObject("Scene2"); });
    engine.RegisterScene(3, [](Scene& scene) {
        GameObject& object = scene.CreateObject("Round");
        auto& victory = object.AddComponent<UI::VictoryScreen>();
        victory.nextLevelButton = &object.AddComponent<Button>();
        // The fence starts at position 0 here and the click moves it to 1. The marker count is the
        // one view hook this scene sets.
        object.AddComponent<LevelFence>().view.markerCount = [] { return 4; };
        object.AddComponent<LoadSystem>();
    });
    engine.LoadSceneNow(3);
    engine.RunFrame();
    // Declared ahead of the subscriptions that write to it, so it outlives them when the test
    // ends.
    std::vector<std::string> order;
    Subscription fence(LevelFence::OnLevelFenceUpdateEvent, [&order] { order.push_back("fence"); });
    Subscription change(LoadSystem::OnLevelChangeEvent,
                        [&order] { order.push_back("level " + std::to_string(LoadSystem::TempLvl())); });
    Subscription load(LoadSystem::LoadLevelEvent, [&order] { order.push_back("load"); });
    // Registered after the scene's own handlers: each sees the state its event left.
    Click(*engine.scene().FindActiveByName("Round")->GetComponent<Button>());
    EXPECT_EQ(order, (std::vector<std::string>{"fence", "level 2", "load"}));
    EXPECT_EQ(store.GetInt("LvlForFence"), 1);
    EXPECT_EQ(store.GetInt("tempLvl"), 2);
    // The click only asks for the load; the new scene is looked for after another frame.
    engine.RunFrame();
    EXPECT_NE(engine.scene().FindActiveByName("Scene2"), nullptr) << "the loader's counter names scene 2";
}

// With neither a fence nor a loader in the scene, nobody advances a counter or loads a level, so
// both keys stay absent and the scene stays.
TEST_F(GenericRoundScreensTest, NextLevelWithoutListenersDoesNothing) {
    GameObject& object = GameObject::Create("Victory");
    auto& victory = object.AddComponent<UI::VictoryScreen>();
    Button& button = object.AddComponent<Button>();
    victory.nextLevelButton = &button;
    engine.RunFrame();
    Click(button);
    engine.RunFrame();
    EXPECT_NE(engine.scene().FindActiveByName("Victory"), nullptr);
    EXPECT_FALSE(store.HasKey("LvlForFence"));
    EXPECT_FALSE(store.HasKey("tempLvl"));
}

TEST_F(GenericRoundScreensTest, TheMenuIconFollowsItsOwnVibrationFlag) {
    struct Case {
        int stored;  // -1: absent
        std::vector<int> afterPresses;
    };
    // An absent flag counts as on, so the first press turns it off: -1 gives 0 then 1, just as a
    // stored 1 does. Only a stored 0 starts with the off colour and goes to 1 first.
    const std::vector<Case> cases{{-1, {0, 1}}, {1, {0, 1}}, {0, {1, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // The store lives through all cases, so the flag left by the previous one has to go before
        // "absent" can be tested.
        store.DeleteKey("ZRVibrationsActive");
        if (c.stored >= 0)
            store.SetInt("ZRVibrationsActive", c.stored);
        store.SetInt("vibration", 1);
        GameObject& object = GameObject::Create("Menu");
        auto& menu = object.AddComponent<UI::MainMenuUI>();
        menu.playButton = &GameObject::Create("Play", &object.transform()).AddComponent<Button>();
        Button& vibration = GameObject::Create("Vibration", &object.transform()).AddComponent<Button>();
        menu.vibrationButton = &vibration;
        UiImage& icon = GameObject::Create("Icon", &object.transform()).AddComponent<UiImage>();
        menu.vibrationIcon = &icon;
        engine.RunFrame();
        auto colour = [](int on) { return on == 1 ? UI::MainMenuUI::kIconOn : UI::MainMenuUI::kIconOff; };
        EXPECT_EQ(icon.color, colour(c.stored == 0 ? 0 : 1));
        for (int expected : c.afterPresses) {
            Click(vibration);
            EXPECT_EQ(icon.color, colour(expected));
            EXPECT_EQ(store.GetInt("ZRVibrationsActive", -1), expected);
        }
        EXPECT_EQ(store.GetInt("vibration"), 1) << "the haptics' own switch is another key";
        // Removes this menu before the next case builds its own under the same name.
        Object::Destroy(&object);
        engine.RunFrame();
    }
}

TEST_F(GenericRoundScreensTest, TheMenuShowsTheCoinsKeyAndItsPlayButtonStartsTheRound) {
    store.SetInt("Coins", 4500);
    manager = &GameObject::Create("GameManager").AddComponent<GameManager>();
    GameObject& object = GameObject::Create("Menu");
    auto& menu = object.AddComponent<UI::MainMenuUI>();
    Button& play = GameObject::Create("Play", &object.transform()).AddComponent<Button>();
    menu.playButton = &play;
    Text& coins = GameObject::Create("Coins", &object.transform()).AddComponent<Text>();
    menu.coinsText = &coins;
    engine.RunFrame();
    EXPECT_EQ(coins.text, "4500");
    // The manager entered Game in the first frame, so the state is moved away first; otherwise the
    // check after the click would pass without the button doing anything.
    manager->ChangeState(GameState::MainMenu);
    Click(play);
    EXPECT_EQ(manager->State(), GameState::Game);
}

// The menu's wiring depends on its play button: without one, a press on the vibration button
// writes no flag. The missing key also shows that the start alone stores nothing.
TEST_F(GenericRoundScreensTest, WithoutAPlayButtonTheVibrationButtonIsNotWired) {
    GameObject& object = GameObject::Create("Menu");
    auto& menu = object.AddComponent<UI::MainMenuUI>();
    Button& vibration = GameObject::Create("Vibration", &object.transform()).AddComponent<Button>();
    menu.vibrationButton = &vibration;
    engine.RunFrame();
    Click(vibration);
    EXPECT_FALSE(store.HasKey("ZRVibrationsActive"));
}

TEST_F(GenericRoundScreensTest, RestartButtonsReloadTheActiveScene) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas in the table capture nothing;
        // passing null leaves the screen without its button.
        void (*wire)(GameObject&, Button*);
        bool withButton;
    };
    const std::vector<Case> cases{
        {"in game", [](GameObject& o, Button* b) { o.AddComponent<UI::InGameUI>().restartInGameButton = b; },
         true},
        {"defeat",
         [](GameObject& o, Button* b) { o.AddComponent<UI::DefeatScreen>().restartLevelButton = b; }, true},
        {"in game, no button",
         [](GameObject& o, Button* b) { o.AddComponent<UI::InGameUI>().restartInGameButton = b; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int builds = 0;
        // Registering index 2 again gives each case its own builder, whose references to `builds`
        // and `c` are meant for this pass of the loop alone. The first load makes `builds` 1, and
        // a working restart button makes it 2.
        engine.RegisterScene(2, [&builds, &c](Scene& scene) {
            ++builds;
            GameObject& object = scene.CreateObject("Screen");
            Button& button = scene.CreateObject("Restart").AddComponent<Button>();
            c.wire(object, c.withButton ? &button : nullptr);
        });
        engine.LoadSceneNow(2);
        engine.RunFrame();
        Click(*engine.scene().FindActiveByName("Restart")->GetComponent<Button>());
        engine.RunFrame();
        EXPECT_EQ(builds, c.withButton ? 2 : 1);
    }
}

}  // namespace
}  // namespace Pelotrix
