#include "shell/MainCanvas.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/DataSaver.h"
#include "foundation/FakeStore.h"
#include "foundation/SavableValue.h"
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

GameObject& MakeButton(Scene& scene, const char* name, Transform* parent) {
    GameObject& object = scene.CreateObject(name, parent);
    object.AddComponent<RectTransform>();
    object.AddComponent<UiImage>();
    object.AddComponent<Button>();
    return object;
}

class LocationScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        Haptics::SetBackend(nullptr);
        store.SetInt("vibration", 1);
        engine.RegisterScene(0, [](Scene&) {});
        engine.RegisterScene(5, [](Scene& scene) { scene.CreateObject("Library"); });
        engine.LoadSceneNow(0);
    }

    void Build(Location location, bool libraryAvailable, bool mahjongInteractable = false) {
        store.SetString("libraryAvailable", Utils::EncodeBoxed(libraryAvailable));
        Scene& scene = engine.scene();
        {
            Scene::CreationStep step(scene);
            scene.CreateObject("DataSaver").AddComponent<DataSaver>();
            scene.CreateObject("VibrationManager").AddComponent<VibrationManager>();
            GameObject& screen = scene.CreateObject("MainCanvas");
            canvas = &screen.AddComponent<MainCanvas>();
            canvas->location = location;

            GameObject& popupObject = scene.CreateObject("LibraryPopup", &screen.transform());
            popupObject.AddComponent<RectTransform>();
            group = &popupObject.AddComponent<CanvasGroup>();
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
        engine.RunFrame();
        Haptics::TakePlayed();
    }

    bool PopupOpen() const { return group->alpha == 1 && group->interactable && group->blocksRaycasts; }
    bool PopupClosed() const { return group->alpha == 0 && !group->interactable && !group->blocksRaycasts; }
    void ClickMahjong() { mahjongButton->OnPointerClick(PointerEventData{}); }

    Testing::FakeStore store;
    Engine engine;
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
        engine.LoadSceneNow(0);
        for (GameObject* root : engine.scene().RootObjects())
            Object::DestroyImmediate(root);  // the registry survives loads; start afresh
    }
}

TEST_F(LocationScreenTest, InteractableMahjongButtonRelaysNothing) {
    int pressed = 0;
    Subscription listener(MahjongButton::OnMahjongPressed, [&] { ++pressed; });
    Build(Location::Laboratory, true, true);
    ClickMahjong();
    EXPECT_EQ(pressed, 0);
    EXPECT_TRUE(PopupClosed());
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
        EXPECT_EQ(Haptics::TakePlayed(), std::vector<HapticPattern>{HapticPattern::SoftImpact});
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
    engine.RunFrame();
    EXPECT_EQ(engine.scene().buildIndex(), 5);
    EXPECT_NE(engine.scene().FindActiveByName("Library"), nullptr);
}

TEST_F(LocationScreenTest, NoRegistryMeansNoInvitationAndNoNotice) {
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
            notice->SetActive(false);
            locationCanvas.locationObject = notice;
        }
        engine.RunFrame();
        EXPECT_EQ(notice->activeSelf(), c.shown);
        for (GameObject* root : engine.scene().RootObjects())
            Object::DestroyImmediate(root);
    }
}

}  // namespace
}  // namespace Pelotrix
