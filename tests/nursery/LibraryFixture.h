/*
 * Builds card assets, card views and a whole library location in code, so that gtest cases can
 * press buttons and read the outcome from views, slots and the store. A test writes its records
 * and flags first, Build then creates the objects and runs one frame, and from there the press and
 * lookup helpers work through the pointers that Build left in the fixture. The level and the card
 * assets are kept across a scene load and used again by Reopen, while the controller, slot and
 * library pointers belong to the current scene and are replaced by each Build. The free functions
 * need no fixture, so other locations can use them too.
 */
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/DataSaver.h"
#include "foundation/FakeStore.h"
#include "foundation/SavableValue.h"
#include "mahjong/LevelFixtures.h"
#include "nursery/CardCollectionPart.h"
#include "nursery/CardInSlot.h"
#include "nursery/CardObject.h"
#include "nursery/CardSO.h"
#include "nursery/CardSlot.h"
#include "nursery/CardSlotsController.h"
#include "nursery/LibraryContent.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/haptics/Haptics.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "shell/VibrationManager.h"

namespace Pelotrix::Testing {

// A card asset of `type` whose pictures carry recognisable names and textures.
inline CardSOPtr MakeCardSO(MobType type, DNAType dna = DNAType::Agility) {
    auto asset = std::make_shared<CardSO>();
    asset->Type = type;
    asset->Shirt = std::make_shared<ShirtSO>();
    asset->Shirt->Type = dna;
    asset->Shirt->Card = {"face", 11, {310, 470}};
    asset->Shirt->LockedCard = {"lockedFace", 12, {310, 470}};
    asset->Shirt->Background = {"row", 13, {1020, 530}};
    asset->Stats = {ToString(type), 0.1f, 0.2f, 0.3f, 0.4f};
    // Raised before each use, so the one, two and three star cards get textures 101, 102 and 103,
    // while all silhouettes share 99. A test can tell the star levels of one kind apart by
    // texture, but needs the sprite name to tell kinds apart.
    TextureId texture = 100;
    // The three cards are filled without being allocated here, so CardSO has to create them
    // itself.
    for (const CardPtr& card : {asset->OneStar, asset->TwoStars, asset->ThreeStars}) {
        card->MonsterSprite = {"monster_" + ToString(type), ++texture, {200, 180}};
        card->LockedMonsterSprite = {"silhouette", 99, {200, 180}};
    }
    asset->OneStar->Star = Stars::One;
    asset->TwoStars->Star = Stars::Two;
    asset->ThreeStars->Star = Stars::Three;
    return asset;
}

// Returns the three icons in creation order; the scene owns the objects and the vector only refers
// to them.
inline std::vector<Ref<GameObject>> Icons(Scene& scene, Transform& parent) {
    std::vector<Ref<GameObject>> icons;
    for (int i = 0; i < 3; ++i)
        icons.emplace_back(&scene.CreateObject("Star", &parent));
    return icons;
}

// Wires a complete view by hand, each child going into the field that expects it. No card is
// assigned, so the caller or the code under test must do that before the view shows a kind.
inline CardObject& MakeCardView(Scene& scene, Transform* parent) {
    GameObject& object = scene.CreateObject("Card", parent);
    object.AddComponent<RectTransform>();
    auto& view = object.AddComponent<CardObject>();
    view.main = &scene.CreateObject("Face", &object.transform()).AddComponent<UiImage>();
    // The face image has to exist by now, because the button takes it as its target graphic.
    object.AddComponent<Button>().targetGraphic = view.main.Get();
    view.monster = &scene.CreateObject("Monster", &object.transform()).AddComponent<UiImage>();
    view.monster->gameObject().AddComponent<RectTransform>();
    view.stars = Icons(scene, object.transform());
    view.nameTextMesh = &scene.CreateObject("Name", &object.transform()).AddComponent<Text>();
    for (int i = 0; i < 3; ++i)
        view.bars.emplace_back(&scene.CreateObject("Bar", &object.transform()).AddComponent<UiImage>());
    // Three bars face four bar sprites, each with its own texture number, so a test can see which
    // sprite a bar was given.
    view.atomBar = {"atom", 201, {}};
    view.agilityBar = {"agility", 202, {}};
    view.strengthBar = {"strength", 203, {}};
    view.loveBar = {"love", 204, {}};
    // Both locked images are children of this one object, so switching it on or off covers the
    // face and the silhouette together.
    GameObject& locked = scene.CreateObject("Locked", &object.transform());
    view.lockingObject = &locked;
    view.blockedMain = &scene.CreateObject("LockedFace", &locked.transform()).AddComponent<UiImage>();
    view.blockedMonster = &scene.CreateObject("LockedMonster", &locked.transform()).AddComponent<UiImage>();
    GameObject& chosen = scene.CreateObject("Chosen", &object.transform());
    // Starts unmarked, so RowUnmarked holds for a fresh row until something activates this object.
    chosen.SetActive(false);
    view.chosenObject = &chosen;
    return view;
}

// Has the shape of a prefab function, taking a scene and returning the new root, which lets Build
// hand it to LibraryContent as it is.
inline GameObject& MakeRow(Scene& scene) {
    GameObject& object = scene.CreateObject("CardRow");
    auto& row = object.AddComponent<CardCollectionPart>();
    row.backGround = &scene.CreateObject("Background", &object.transform()).AddComponent<UiImage>();
    // The x positions come out as -300, 0 and 300. The order of the cards matters more than their
    // place, because View uses the star value as an index into this list.
    for (int i = 0; i < 3; ++i) {
        CardObject& view = MakeCardView(scene, &object.transform());
        // Far below the slots, so that a flight has somewhere to go.
        view.transform().localPosition = Vector3(-300.0f + 300.0f * static_cast<float>(i), 1500, 0);
        row.cards.emplace_back(&view);
    }
    return object;
}

// A library location without art: the save registry, the vibration facade, five slots and the
// list of rows for the given kinds. Tests write the store first, then Build (one frame).
class LibraryFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The result is dropped on purpose: lines logged before this test must not turn up when it
        // takes the log itself.
        Debug::TakeLines();
        // Written before Build adds the VibrationManager, so the setting is already in the store
        // when that component comes to life.
        store.SetInt(VibrationManager::kVibrationKey, 1);
        engine.RegisterScene(0, [](Scene&) {});
        engine.LoadSceneNow(0);
    }

    void TearDown() override {
        // The load clears the current location first; the roots still present afterwards are those
        // that outlive loads, and they are destroyed here so that the next test starts without
        // them.
        engine.LoadSceneNow(0);
        for (GameObject* root : engine.scene().RootObjects())
            Object::DestroyImmediate(root);  // the registry survives loads
    }

    void Build(const std::vector<MobType>& kinds) {
        // Made once per test and shared by the DataSaver and all slots, also after Reopen.
        if (!level)
            level = MakeLevelEnv({MobType::Armadil, MobType::Bizun, MobType::CrabRed, MobType::CrabGreen,
                                  MobType::Owl, MobType::Pincerdeer, MobType::Blueberry, MobType::Cactus,
                                  MobType::Spiderbat, MobType::Worm});
        // The kinds count only on the first call that makes assets. Later calls keep the existing
        // list, which is why Reopen can pass an empty one and still get the same cards.
        if (assets.empty()) {
            for (MobType kind : kinds)
                assets.push_back(MakeCardSO(kind));
        }
        Scene& scene = engine.scene();
        {
            // The scope holds all creation and wiring, and closes before the frame below runs.
            Scene::CreationStep step(scene);
            scene.CreateObject("DataSaver").AddComponent<DataSaver>().levelEnvSo = level;
            scene.CreateObject("VibrationManager").AddComponent<VibrationManager>();
            GameObject& slotsObject = scene.CreateObject("CardSlots");
            controller = &slotsObject.AddComponent<CardSlotsController>();
            // The old entries point into a scene that has been left, so they go before the five
            // new ones are added.
            slots.clear();
            for (int i = 0; i < 5; ++i) {
                GameObject& slotObject =
                    scene.CreateObject("CardSlot" + std::to_string(i), &slotsObject.transform());
                // Slots stand at x 0, 200, 400, 600 and 800, all at y 100, against y 1500 for the
                // cards of a row.
                slotObject.transform().localPosition = Vector3(200.0f * static_cast<float>(i), 100, 0);
                slotObject.AddComponent<RectTransform>();
                slotObject.AddComponent<UiImage>();
                slotObject.AddComponent<Button>();
                GameObject& pictureObject = scene.CreateObject("CardInSlot", &slotObject.transform());
                pictureObject.AddComponent<RectTransform>();
                // The picture starts fully transparent, as for a slot with no card in it.
                pictureObject.AddComponent<CanvasGroup>().alpha = 0;
                auto& picture = pictureObject.AddComponent<CardInSlot>();
                picture.main =
                    &scene.CreateObject("Face", &pictureObject.transform()).AddComponent<UiImage>();
                picture.monster =
                    &scene.CreateObject("Monster", &pictureObject.transform()).AddComponent<UiImage>();
                picture.stars = Icons(scene, pictureObject.transform());
                auto& slot = slotObject.AddComponent<CardSlot>();
                slot.cardInSlot = &picture;
                slot.cardSlotIndex = i;
                slot.levelEnvSO = level;
                slots.push_back(&slot);
            }
            GameObject& list = scene.CreateObject("List");
            library = &list.AddComponent<LibraryContent>();
            library->cards = assets;
            library->cardCollectionPrefab = MakeRow;
            library->parent = &list.transform();
        }
        engine.RunFrame();
        // Discards the haptics of the opening frame, so a test sees only those its own actions
        // cause.
        Haptics::TakePlayed();
    }

    // Leaves the location and opens it again, as a new visit does; the registry survives.
    void Reopen() {
        engine.LoadSceneNow(0);
        Build({});
    }

    // Stores the numeric star value under the kind's name plus "_monster".
    void Record(MobType kind, Stars star) {
        store.SetInt(ToString(kind) + "_monster", static_cast<int>(star));
    }
    void SetFlag(const std::string& key, bool value) { store.SetString(key, Utils::EncodeBoxed(value)); }
    // A key that was never written reads as false and is not decoded.
    bool Flag(const std::string& key) const {
        return store.HasKey(key) && Utils::DecodeStored<bool>(store.GetString(key), key);
    }
    // Decodes without checking for the key, so the count must have been stored before this is
    // called.
    int32_t ChosenCount() const {
        return Utils::DecodeStored<int32_t>(store.GetString(DataSaver::kAmountOfChosedCardsKey),
                                            DataSaver::kAmountOfChosedCardsKey);
    }
    std::string SlotString(int index) const { return store.GetString(DataSaver::CardKey(index)); }

    // Identifies a row by the kind of its first card. Rows that are gone, empty or not yet given a
    // card are skipped, and null means that no row shows the kind.
    CardCollectionPart* Row(MobType kind) const {
        for (const Ref<CardCollectionPart>& row : library->Rows()) {
            if (row && !row->cards.empty() && row->cards[0]->card() && row->cards[0]->card()->Type == kind)
                return row.Get();
        }
        return nullptr;
    }
    CardObject* View(MobType kind, Stars star) const {
        CardCollectionPart* row = Row(kind);
        // The star value is the index, so it must lie within the row's three cards.
        return row == nullptr ? nullptr : row->cards[static_cast<size_t>(star)].Get();
    }
    // A click on the view's button: ignored while the button is not interactable.
    void Press(MobType kind, Stars star) {
        View(kind, star)->GetComponent<Button>()->OnPointerClick(PointerEventData{});
    }
    void TapSlot(int index) {
        slots[static_cast<size_t>(index)]->GetComponent<Button>()->OnPointerClick(PointerEventData{});
    }
    // Needs all views of the row to be marked. A row with one marked view out of three fails both
    // this and RowUnmarked, so neither is the negation of the other. The kind must have a row.
    bool RowMarked(MobType kind) const {
        for (const Ref<CardObject>& view : Row(kind)->cards) {
            if (!view->chosenObject->activeSelf())
                return false;
        }
        return true;
    }
    bool RowUnmarked(MobType kind) const {
        for (const Ref<CardObject>& view : Row(kind)->cards) {
            if (view->chosenObject->activeSelf())
                return false;
        }
        return true;
    }
    CardPtr SlotCard(int index) const { return slots[static_cast<size_t>(index)]->CardInSlot(); }
    // Looks for the text anywhere within a line, so a fragment of the message is enough.
    bool LogHas(const std::vector<std::string>& lines, const std::string& text) const {
        for (const std::string& line : lines) {
            if (line.find(text) != std::string::npos)
                return true;
        }
        return false;
    }

    // Declared before the engine and therefore destroyed after it, so the store is still there
    // while the engine shuts down.
    FakeStore store;
    Engine engine;
    std::shared_ptr<LevelEnvSO> level;
    std::vector<CardSOPtr> assets;
    CardSlotsController* controller = nullptr;
    std::vector<CardSlot*> slots;
    LibraryContent* library = nullptr;
};

}  // namespace Pelotrix::Testing
