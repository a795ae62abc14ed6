/*
 * Exercises a location's screen through a real engine: the popup that a click on the disabled
 * mahjong button opens, the notice for filled incubators and the marker for broken ones. Tests put
 * progress in the fake store first, create the objects inside one creation step, run a frame so
 * that they start, then act and read object state. The popup tests share Build for this, while the
 * others assemble a smaller scene by hand. Because the save registry outlives a scene load, tests
 * that loop over cases destroy the root objects before the next case.
 */
#include "shell/MainCanvas.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/DataSaver.h"
#include "foundation/FakeStore.h"
#include "foundation/SavableValue.h"
#include "incubation/CrashIncubators.h"
#include "platform/core/Engine.h"
#include "platform/haptics/Haptics.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "shell/LibraryPopup.h"
#include "shell/LocationCanvas.h"
#include "shell/MahjongButton.h"
#include "shell/VibrationManager.h"

namespace Pelotrix {
namespace {

// Returns the object rather than the Button, so that callers can add further components to it or
// fetch the Button as they need.
GameObject& MakeButton(Scene& scene, const char* name, Transform* parent) {
    GameObject& object = scene.CreateObject(name, parent);
    object.AddComponent<RectTransform>();
    object.AddComponent<UiImage>();
    object.AddComponent<Button>();
    return object;
}

class LocationScreenTest : public ::testing::Test {
protected:
    // Vibration is switched on before any VibrationManager exists, because the closing and loading
    // tests expect a haptic to be played.
    void SetUp() override {
        store.SetInt("vibration", 1);
        // Scene 0 is empty and is filled by each test. Scene 5 holds one named object, so a load
        // can be recognised by its index and by its content.
        engine.RegisterScene(0, [](Scene&) {});
        engine.RegisterScene(5, [](Scene& scene) { scene.CreateObject("Library"); });
        engine.LoadSceneNow(0);
    }

    // The mahjong button is disabled by default, since a click on the disabled button is what
    // leads to the popup. Each call overwrites the component pointers of the fixture, so they
    // refer to the latest screen only.
    void Build(Location location, bool libraryAvailable, bool mahjongInteractable = false) {
        // Written before the DataSaver below is created, so that the registry starts from this
        // case's value.
        store.SetString("libraryAvailable", Utils::EncodeBoxed(libraryAvailable));
        Scene& scene = engine.scene();
        {
            // The step stays open until location, popup and button references are assigned, so the
            // components do not start with half of their wiring.
            Scene::CreationStep step(scene);
            scene.CreateObject("DataSaver").AddComponent<DataSaver>();
            scene.CreateObject("VibrationManager").AddComponent<VibrationManager>();
            GameObject& screen = scene.CreateObject("MainCanvas");
            canvas = &screen.AddComponent<MainCanvas>();
            canvas->location = location;

            GameObject& popupObject = scene.CreateObject("LibraryPopup", &screen.transform());
            popupObject.AddComponent<RectTransform>();
            group = &popupObject.AddComponent<CanvasGroup>();
            // The popup is authored closed in all three respects that PopupClosed checks, so an
            // open popup must be the result of a click.
            group->alpha = 0;
            group->interactable = false;
            group->blocksRaycasts = false;
            popup = &popupObject.AddComponent<LibraryPopup>();
            backdrop = MakeButton(scene, "Backdrop", &popupObject.transform()).GetComponent<Button>();
            close = MakeButton(scene, "LibraryPopupClose", &popupObject.transform()).GetComponent<Button>();
            go = MakeButton(scene, "LibraryPopupGo", &popupObject.transform()).GetComponent<Button>();
            popup->panelButton = backdrop;
            popup->closeButton = close;
            popup->buyFixButton = go;
            canvas->libraryPopup = popup;

            GameObject& mahjong = MakeButton(scene, "MahjongButton", &screen.transform());
            mahjong.GetComponent<Button>()->interactable = mahjongInteractable;
            mahjongButton = &mahjong.AddComponent<MahjongButton>();
        }
        // This frame lets the components start. Emptying the haptics list afterwards means that a
        // test sees only what its own clicks played.
        engine.RunFrame();
        Haptics::TakePlayed();
    }

    // The two predicates are not opposites: a group that is visible but not interactable satisfies
    // neither. Tests that check both therefore also catch a popup left halfway.
    bool PopupOpen() const { return group->alpha == 1 && group->interactable && group->blocksRaycasts; }
    bool PopupClosed() const { return group->alpha == 0 && !group->interactable && !group->blocksRaycasts; }
    // Calls the MahjongButton component directly, so the click arrives even while the Button
    // beside it is not interactable.
    void ClickMahjong() { mahjongButton->OnPointerClick(PointerEventData{}); }

    // Declared before the engine and so destroyed after it: the store is still there while the
    // engine's objects are torn down.
    Testing::FakeStore store;
    Engine engine;
    // The scene owns the objects behind these pointers. They dangle once the roots are destroyed,
    // until the next Build sets them again.
    MainCanvas* canvas = nullptr;
    LibraryPopup* popup = nullptr;
    CanvasGroup* group = nullptr;
    Button* backdrop = nullptr;
    Button* close = nullptr;
    Button* go = nullptr;
    MahjongButton* mahjongButton = nullptr;
};

TEST_F(LocationScreenTest, DisabledMahjongButtonInvitesToTheUnlockedLibrary) {
    Build(Location::Laboratory, true);
    ClickMahjong();
    EXPECT_TRUE(PopupOpen());
}

TEST_F(LocationScreenTest, InvitationOnlyWhereAndWhenTheLibraryCanBeVisited) {
    struct Case {
        Location location;
        bool libraryAvailable;
        bool opens;
    };
    // The library being available is not enough: the Library and Mahjong locations give no
    // invitation. The last row repeats the Laboratory with the library locked, so that only the
    // flag differs from the first.
    const std::vector<Case> cases{
        {Location::Laboratory, true, true}, {Location::Incubator, true, true},
        {Location::Nurseling, true, true},  {Location::Library, true, false},
        {Location::Mahjong, true, false},   {Location::Laboratory, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.location));
        SCOPED_TRACE(c.libraryAvailable);
        Build(c.location, c.libraryAvailable);
        ClickMahjong();
        EXPECT_EQ(PopupOpen(), c.opens);
        EXPECT_EQ(PopupClosed(), !c.opens);
        // The load comes first and the surviving roots go next. A DataSaver left here would still
        // hold this case's libraryAvailable when the next Build stores a different one.
        engine.LoadSceneNow(0);
        for (GameObject* root : engine.scene().RootObjects())
            Object::DestroyImmediate(root);  // the registry survives loads; start afresh
    }
}

TEST_F(LocationScreenTest, InteractableMahjongButtonRelaysNothing) {
    int pressed = 0;
    // The event belongs to the class and not to one button, so it can be subscribed to before
    // Build creates the button.
    Subscription listener(MahjongButton::OnMahjongPressed, [&] { ++pressed; });
    Build(Location::Laboratory, true, true);
    ClickMahjong();
    EXPECT_EQ(pressed, 0);
    EXPECT_TRUE(PopupClosed());
    // The same button is switched in place, which shows that the flag is read at the time of the
    // click. The counter goes from 0 to 1 with no rebuild.
    mahjongButton->GetComponent<Button>()->interactable = false;
    ClickMahjong();
    EXPECT_EQ(pressed, 1);
}

TEST_F(LocationScreenTest, ClosingByBackdropOrCloseButtonPlaysOneSoftImpactAndStays) {
    for (bool byBackdrop : {true, false}) {
        SCOPED_TRACE(byBackdrop);
        Build(Location::Laboratory, true);
        ClickMahjong();
        (byBackdrop ? backdrop : close)->onClick.Invoke();
        EXPECT_TRUE(PopupClosed());
        // The list was emptied in Build, before the opening click. A single entry here therefore
        // also shows that opening the popup plays nothing.
        EXPECT_EQ(Haptics::TakePlayed(), std::vector<HapticPattern>{HapticPattern::SoftImpact});
        // Gives a scene load a frame in which to take effect, so that index 0 afterwards really
        // means that closing requested none.
        engine.RunFrame();
        EXPECT_EQ(engine.scene().buildIndex(), 0);
        for (GameObject* root : engine.scene().RootObjects())
            Object::DestroyImmediate(root);
    }
}

TEST_F(LocationScreenTest, LibraryButtonLoadsTheLibrary) {
    Build(Location::Laboratory, true);
    ClickMahjong();
    go->onClick.Invoke();
    EXPECT_EQ(Haptics::TakePlayed(), std::vector<HapticPattern>{HapticPattern::SoftImpact});
    // The load is carried out during this frame, which is why the haptic is checked before it and
    // the build index after it.
    engine.RunFrame();
    EXPECT_EQ(engine.scene().buildIndex(), 5);
    EXPECT_NE(engine.scene().FindActiveByName("Library"), nullptr);
}

TEST_F(LocationScreenTest, NoRegistryMeansNoInvitationAndNoNotice) {
    // Neither a DataSaver nor a libraryPopup is set up here, so the click has to cope with both
    // being absent.
    Scene& scene = engine.scene();
    GameObject* notice = nullptr;
    int actions = 0;
    Subscription listener(MainCanvas::OnActionMade, [&] { ++actions; });
    {
        Scene::CreationStep step(scene);
        GameObject& screen = scene.CreateObject("MainCanvas");
        canvas = &screen.AddComponent<MainCanvas>();
        notice = &scene.CreateObject("IncubatorsFull", &screen.transform());
        notice->SetActive(false);
        canvas->incubatorsFull = notice;
        mahjongButton =
            &MakeButton(scene, "MahjongButton", &screen.transform()).AddComponent<MahjongButton>();
        mahjongButton->GetComponent<Button>()->interactable = false;
    }
    engine.RunFrame();
    ClickMahjong();
    EXPECT_FALSE(notice->activeSelf());
    EXPECT_EQ(actions, 0);
}

TEST_F(LocationScreenTest, IncubatorNoticeShowsOnlyWhenEveryIncubatorIsFilled) {
    struct Case {
        Location location;
        int32_t filled;
        bool shown;
    };
    // Four filled incubators count as full and three do not. The last row keeps the four but
    // changes the location, so the amount alone must not show the notice.
    const std::vector<Case> cases{
        {Location::Incubator, 4, true}, {Location::Incubator, 3, false}, {Location::Laboratory, 4, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filled);
        store.SetString("amountOfFilledIncubators", Utils::EncodeBoxed(c.filled));
        Scene& scene = engine.scene();
        GameObject* notice = nullptr;
        {
            Scene::CreationStep step(scene);
            scene.CreateObject("DataSaver").AddComponent<DataSaver>();
            auto& locationCanvas = scene.CreateObject("LocationCanvas").AddComponent<LocationCanvas>();
            locationCanvas.location = c.location;
            notice = &scene.CreateObject("Full", &locationCanvas.transform());
            // Starts hidden, so if it is active after the frame, the LocationCanvas has switched
            // it on.
            notice->SetActive(false);
            locationCanvas.locationObject = notice;
        }
        engine.RunFrame();
        EXPECT_EQ(notice->activeSelf(), c.shown);
        // Removes the DataSaver along with the screen, so that the next case's registry starts
        // from its own stored amount.
        for (GameObject* root : engine.scene().RootObjects())
            Object::DestroyImmediate(root);
    }
}

// The marker of every location's screen: shown at start while a crash is pending or an
// incubator broken, and kept in step with crashes and repairs while the screen is up.
TEST_F(LocationScreenTest, TheBrokenIncubatorMarkerFollowsTheCrashScheduler) {
    // Pending crashes have happened but are not yet applied to incubators; broken ones wait for
    // repair. Either kind is enough to show the marker at start.
    struct Case {
        const char* name;
        int32_t pending;
        int32_t broken;
        bool shownAtStart;
    };
    for (Case c : {Case{"nothing", 0, 0, false}, Case{"a crash pending", 1, 0, true},
                   Case{"an incubator broken", 0, 2, true}}) {
        SCOPED_TRACE(c.name);
        store.SetString("amountOfCrashed", Utils::EncodeBoxed(c.pending));
        store.SetString("amountOfCrashedIncubator", Utils::EncodeBoxed(c.broken));
        Scene& scene = engine.scene();
        GameObject* marker = nullptr;
        CrashIncubators* crashes = nullptr;
        {
            Scene::CreationStep step(scene);
            crashes = &scene.CreateObject("CrashIncubators").AddComponent<CrashIncubators>();
            GameObject& screen = scene.CreateObject("MainCanvas");
            canvas = &screen.AddComponent<MainCanvas>();
            canvas->location = Location::Laboratory;
            marker = &scene.CreateObject("IncubatorError", &screen.transform());
            marker->SetActive(false);
            canvas->error = marker;
        }
        engine.RunFrame();
        EXPECT_EQ(marker->activeSelf(), c.shownAtStart);

        crashes->DestroyIncubator();
        EXPECT_TRUE(marker->activeSelf());
        // Taking the pending crashes turns them into broken incubators. The pending count drops,
        // but the marker must stay because repairs are now due.
        int32_t applied = crashes->GetAmountOfCrashes();  // the incubator location applies them
        EXPECT_TRUE(marker->activeSelf());
        // Runs all repairs except the last. With two incubators already broken and one crash
        // applied, i takes the values 1 and 2, and the third repair below clears the marker.
        for (int32_t i = 1; i < applied + c.broken; ++i) {
            crashes->ReduceAmountOfCrashedIncubators();
            EXPECT_TRUE(marker->activeSelf()) << i;
        }
        crashes->ReduceAmountOfCrashedIncubators();  // the last repair
        EXPECT_FALSE(marker->activeSelf());

        for (GameObject* root : engine.scene().RootObjects())
            Object::DestroyImmediate(root);
    }
}

// A disabled screen does not hear the scheduler; enabled again, it does.
TEST_F(LocationScreenTest, TheMarkerListensOnlyWhileItsScreenIsEnabled) {
    Scene& scene = engine.scene();
    CrashIncubators* crashes = nullptr;
    GameObject* marker = nullptr;
    {
        Scene::CreationStep step(scene);
        crashes = &scene.CreateObject("CrashIncubators").AddComponent<CrashIncubators>();
        GameObject& screen = scene.CreateObject("MainCanvas");
        canvas = &screen.AddComponent<MainCanvas>();
        marker = &scene.CreateObject("IncubatorError");  // outside the screen, so it stays active
        marker->SetActive(false);
        canvas->error = marker;
    }
    // The screen starts while nothing has crashed, so the marker is still hidden when the screen
    // is disabled.
    engine.RunFrame();
    canvas->gameObject().SetActive(false);
    crashes->DestroyIncubator();
    EXPECT_FALSE(marker->activeSelf());
    canvas->gameObject().SetActive(true);
    // The first crash went unheard, so a second one is made now that the screen is enabled again.
    crashes->DestroyIncubator();
    EXPECT_TRUE(marker->activeSelf());
}

}  // namespace
}  // namespace Pelotrix
