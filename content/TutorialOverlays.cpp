#include "content/TutorialOverlays.h"

#include <algorithm>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/LocationScreen.h"
#include "foundation/Counter.h"
#include "foundation/DataSaver.h"
#include "foundation/EnumTraits.h"
#include "incubation/FixPopup.h"
#include "incubation/Incubator.h"
#include "laboratory/DNAButton.h"
#include "laboratory/DNACalculator.h"
#include "laboratory/DnaTurn.h"
#include "laboratory/EggUI.h"
#include "laboratory/TapIncome.h"
#include "mahjong/PlayerTileManagerTutorial.h"
#include "mahjong/Tile.h"
#include "monetization/AdsManager.h"
#include "nursery/CardObject.h"
#include "nursery/CardSlotsController.h"
#include "nursery/NurselingCardController.h"
#include "platform/core/Scene.h"
#include "platform/render/Image.h"
#include "platform/render/TextureRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "round/LoseScreen.h"
#include "round/WinScreen.h"
#include "shell/FirstRunHint.h"
#include "shell/HiddenWhile.h"
#include "shell/NextStepHint.h"
#include "shell/SceneController.h"
#include "shell/Tutorial.h"
#include "shell/TutorialPointer.h"
#include "shell/UIBouncer.h"

namespace Pelotrix::Content {

using namespace Ui;

namespace {

// Above every location screen and pop-up, below the ads.
constexpr int kSortingOrder = 100;
constexpr Vector2 kHandSize{150, 210};
constexpr Vector2 kInstructionSize{960, 120};
constexpr Color kHandColor = Color::FromRgb(0xFFE0BD);
constexpr Color kHandEdge = Color::FromRgb(0x1D2B53);

// A hand pointing up, its fingertip at the top of the picture, a third in from the left.
Image DrawHand() {
    Image image(static_cast<int>(kHandSize.x), static_cast<int>(kHandSize.y));
    auto hand = [&](float grow, Color color) {
        image.FillRoundedRect(40 - grow, 4 - grow, 34 + 2 * grow, 120 + 2 * grow, 17 + grow,
                              color);  // finger
        image.FillRoundedRect(28 - grow, 92 - grow, 112 + 2 * grow, 112 + 2 * grow, 30 + grow,
                              color);                                                                 // fist
        image.FillRoundedRect(6 - grow, 120 - grow, 44 + 2 * grow, 30 + 2 * grow, 15 + grow, color);  // thumb
    };
    hand(5, kHandEdge);
    hand(0, kHandColor);
    for (float x : {78.0f, 104.0f})
        image.FillRect(x, 100, 4, 34, Color::FromRgb(0xD9A57E));  // knuckle creases
    return image;
}

TextureId HandTexture() {
    return TextureRegistry::Default().Memo("tutorial-hand", DrawHand);
}

// The hand mirrored top to bottom: pointing down, its fingertip at the bottom of the picture.
TextureId HandDownTexture() {
    return TextureRegistry::Default().Memo("tutorial-hand-down", [] {
        Image up = DrawHand();
        Image down(up.Width(), up.Height());
        for (int y = 0; y < up.Height(); ++y)
            for (int x = 0; x < up.Width(); ++x)
                down.SetPixel(x, up.Height() - 1 - y, up.GetPixel(x, y));
        return down;
    });
}

GameObject* Named(Scene& scene, const std::string& name) {
    return scene.FindActiveByName(name);
}

struct Overlay {
    const char* name;
    const char* instruction;  // null for a hand alone
    Vector2 anchor;
    Vector2 position;
};

// A hidden overlay: the instruction on a dark band (if it has one) and the hand, neither of
// which takes taps. The first-run hint between the stages is a hand alone: it points where
// the screen itself says what to do, and a band would cover the screens' titles.
UI::TutorialPointer& BuildOverlay(Scene& scene, Transform& area, const Overlay& overlay) {
    RectTransform& root = Element(scene, overlay.name, area);
    root.Stretch();

    GameObject* instruction = nullptr;
    if (overlay.instruction != nullptr) {
        UiImage& band = Placed(scene, std::string(overlay.name) + "Band", root.transform(), overlay.anchor,
                               overlay.position, kInstructionSize)
                            .gameObject()
                            .AddComponent<UiImage>();
        band.color = kPanel;
        band.raycastTarget = false;
        Label(scene, std::string(overlay.name) + "Text", band.transform(), overlay.instruction, 50, kGold);
        instruction = &band.gameObject();
    }

    RectTransform& hand = Element(scene, std::string(overlay.name) + "Hand", root.transform());
    hand.anchorMin = hand.anchorMax = kCentre;
    hand.pivot = {57.0f / kHandSize.x, 0};  // the fingertip
    hand.sizeDelta = kHandSize;
    auto& picture = hand.gameObject().AddComponent<UiImage>();
    picture.texture = HandTexture();
    picture.raycastTarget = false;

    auto& pointer = root.gameObject().AddComponent<UI::TutorialPointer>();
    pointer.hand = &hand;
    pointer.band = instruction;
    pointer.upTexture = HandTexture();
    pointer.downTexture = HandDownTexture();
    if (GameObject* bar = Named(scene, "NavigationBar"))
        pointer.keepClear = bar->GetComponent<RectTransform>();
    root.gameObject().SetActive(false);
    return pointer;
}

// The first DNA button in the shop whose price the balance covers: the hint comes at 26 coins,
// below the price of some strands. With none affordable, the first button of the shop.
std::vector<GameObject*> AffordableDnaButton(Scene& scene) {
    const auto* counter = DNAMain::Counter::instance.Get();
    GameObject* first = nullptr;
    for (int t = 0; t < EnumCount<DNAType>(); ++t) {
        GameObject* object = Named(scene, DNAButton::ObjectName(static_cast<DNAType>(t)));
        auto* button = object != nullptr ? object->GetComponent<DNAButton>() : nullptr;
        if (button == nullptr)
            continue;
        if (first == nullptr)
            first = object;
        if (counter != nullptr && counter->Coins() >= button->cost)
            return {object};
    }
    if (first != nullptr)
        return {first};
    return {};
}

// The buttons of the screens a tap on an incubator opens: the egg screen's, then the repair
// offer's.
constexpr const char* kIncubatorScreenButtons[] = {EggUI::kCrackButtonName, EggUI::kHatchButtonName,
                                                   Incubator::FixPopup::kBuyButtonName,
                                                   Incubator::FixPopup::kRewardButtonName};

// The incubator to tap: the first one counting an egg down, else the first holding one.

std::vector<GameObject*> IncubatorWithEgg(Scene& scene) {
    // An egg screen or a repair offer opened by the tap covers the incubators: its button is
    // the way on (a ripe egg cracks there; only a counting egg's tap ends this hint).
    for (const char* name : kIncubatorScreenButtons)
        if (GameObject* object = Named(scene, name); object != nullptr && UI::FirstRunHint::CanTake(*object))
            return {object};
    Incubator::Incubator* holding = nullptr;
    for (int i = 1; i <= 4; ++i) {
        GameObject* object = Named(scene, Incubator::Incubator::ObjectName(i));
        auto* incubator = object != nullptr ? object->GetComponent<Incubator::Incubator>() : nullptr;
        if (incubator == nullptr || incubator->IsEmpty())
            continue;
        if (incubator->State() == Incubator::IncubatorStates::Filled)
            return {object};
        if (holding == nullptr)
            holding = incubator;
    }
    if (holding != nullptr)
        return {&holding->gameObject()};
    return {};
}

// Two equal monsters (their objects share a kind-and-stars name), dragged one onto the other.
std::vector<GameObject*> MonsterPair(Scene& scene) {
    for (int m = 1; m < EnumCount<MobType>(); ++m) {
        for (Stars stars : {Stars::One, Stars::Two}) {
            std::string name = ToString(static_cast<MobType>(m)) + ToString(stars);
            GameObject* first = scene.FindActiveByName(name, 0);
            GameObject* second = scene.FindActiveByName(name, 1);
            if (first != nullptr && second != nullptr)
                return {first, second};
        }
    }
    return {};
}

// The first card a tap puts into a slot: unlocked, not chosen, of a kind no slot holds yet,
// with a slot free (the slots refuse the others).
std::vector<GameObject*> ChoosableCard(const std::vector<GameObject*>& views) {
    const CardSlotsController* slots = CardSlotsController::Instance();
    if (slots == nullptr || !slots->HaveEmptySlot())
        return {};
    for (GameObject* object : views) {
        auto* card = object->GetComponent<CardObject>();
        if (object->activeInHierarchy() && card != nullptr && card->card() && card->IsCardUnlocked() &&
            !card->IsChoosed() && !slots->IsTypeChosed(card->card()->Type))
            return {object};
    }
    return {};
}

std::vector<GameObject*> ChoosableCard(Scene& scene) {
    return ChoosableCard(scene.FindByPrefix(CardObject::kViewPrefix));
}

// The first tile a tap can take.
std::vector<GameObject*> OpenTile(Scene& scene) {
    for (GameObject* object : scene.FindByPrefix("Tile_")) {
        auto* tile = object->GetComponent<Tile>();
        if (object->activeInHierarchy() && tile != nullptr && tile->IsOpened)
            return {object};
    }
    return {};
}

// Every object of these names, active or not (screens built hidden).
std::vector<Ref<GameObject>> NamedAll(Scene& scene, const std::vector<std::string>& names) {
    std::vector<Ref<GameObject>> found;
    for (const std::string& name : names)
        for (GameObject* object : scene.FindByPrefix(name))
            if (object->name == name)
                found.emplace_back(object);
    return found;
}

std::vector<GameObject*> Live(const std::vector<Ref<GameObject>>& refs) {
    std::vector<GameObject*> objects;
    for (const Ref<GameObject>& ref : refs)
        if (GameObject* object = ref.Get())
            objects.push_back(object);
    return objects;
}

bool IncubatorsFull() {
    const DataSaver* saver = DataSaver::Instance();
    return saver != nullptr && saver->AllIncubatorsFilled();
}

// Whether the library holds an unlocked card that could still go into a slot. A slot takes
// one card per kind, so each kind with a star level reached counts once, and every chosen
// card is of one of those kinds.
bool CardWaitsInLibrary() {
    const DataSaver* saver = DataSaver::Instance();
    if (saver == nullptr || saver->CanPlayMahjong())
        return false;
    int unlockedKinds = 0;
    // The kinds between Empty and NextEvolution have cards.
    for (int m = 1; m < EnumCount<MobType>() - 1; ++m) {
        // A damaged level (reported where the cards are shown) unlocks nothing here.
        try {
            if (saver->CanBeUnlocked(static_cast<MobType>(m), Stars::One))
                ++unlockedKinds;
        } catch (const std::out_of_range&) {
        }
    }
    return saver->AmountOfChosedCards() < std::min(unlockedKinds, saver->MaxChosenCards());
}

// A tap takes ten seconds off a countdown: an egg this close to ripe is a few taps away.
constexpr float kNearlyReadySeconds = 60;

float SecondsLeft(const Incubator::Incubator& incubator) {
    const Timer* timer = incubator.timer();
    return timer != nullptr ? timer->RemainingSeconds() : 0;
}

bool RewardedVideoReady() {
    const Ads::AdsManager* ads = Ads::AdsManager::Instance();
    return ads != nullptr && ads->IsRewardedReady();
}

// Whether the repair offer can be taken now, for coins or for a video.
bool CanPayRepair(const Incubator::FixPopup* repair) {
    const auto* counter = DNAMain::Counter::instance.Get();
    if (repair != nullptr && counter != nullptr && counter->Coins() >= repair->CostForFix())
        return true;
    return RewardedVideoReady();
}

// The incubators and the speed-up video, the quickest way to a ripe egg first: a ripe egg; an
// egg a few taps from ripe; a broken incubator (a tap offers the repair) whose egg would ripen
// before every counting one, when the repair can be paid; the video that takes thirty minutes
// off every counting egg; the counting eggs, nearest their end first (taps shorten them); the
// other broken incubators.
std::vector<GameObject*> QuickestWaysToARipeEgg(const std::vector<Ref<Incubator::Incubator>>& incubators,
                                                const std::vector<GameObject*>& speedUp,
                                                const Incubator::FixPopup* repair) {
    using Incubator::IncubatorStates;
    std::vector<Incubator::Incubator*> ready, counting, brokenWithEgg, brokenEmpty;
    for (const Ref<Incubator::Incubator>& ref : incubators) {
        Incubator::Incubator* incubator = ref.Get();
        if (incubator == nullptr)
            continue;
        switch (incubator->State()) {
            case IncubatorStates::Ready:
                ready.push_back(incubator);
                break;
            case IncubatorStates::Filled:
                counting.push_back(incubator);
                break;
            case IncubatorStates::Broken:
                (incubator->IsEmpty() ? brokenEmpty : brokenWithEgg).push_back(incubator);
                break;
            case IncubatorStates::Empty:
                break;
        }
    }
    auto sooner = [](const Incubator::Incubator* a, const Incubator::Incubator* b) {
        return SecondsLeft(*a) < SecondsLeft(*b);
    };
    std::stable_sort(counting.begin(), counting.end(), sooner);
    std::stable_sort(brokenWithEgg.begin(), brokenWithEgg.end(), sooner);

    std::vector<GameObject*> order;
    auto add = [&order](Incubator::Incubator* incubator) {
        GameObject* object = &incubator->gameObject();
        if (std::find(order.begin(), order.end(), object) == order.end())
            order.push_back(object);
    };
    for (Incubator::Incubator* incubator : ready)
        add(incubator);
    const float soonest =
        counting.empty() ? std::numeric_limits<float>::infinity() : SecondsLeft(*counting.front());
    if (soonest <= kNearlyReadySeconds)
        add(counting.front());
    if (!brokenWithEgg.empty() && SecondsLeft(*brokenWithEgg.front()) < soonest && CanPayRepair(repair))
        add(brokenWithEgg.front());
    if (!counting.empty() && soonest > kNearlyReadySeconds && RewardedVideoReady())
        order.insert(order.end(), speedUp.begin(), speedUp.end());
    for (Incubator::Incubator* incubator : counting)
        add(incubator);
    for (Incubator::Incubator* incubator : brokenWithEgg)
        add(incubator);
    for (Incubator::Incubator* incubator : brokenEmpty)
        add(incubator);
    return order;
}

// What a new player taps where the stages say nothing, by location.
std::function<std::vector<GameObject*>()> FirstRunCandidates(Scene& scene, GameObject& holder,
                                                             Location location) {
    switch (location) {
        case Location::Laboratory: {
            // The judged egg's screen: its hatch button, or for an egg that could be
            // upgraded the button that declines the video.
            auto eggScreen = NamedAll(scene, {EggUI::kHatchButtonName, EggUI::kHatchNoThanksButtonName});
            std::vector<Ref<GameObject>> shop;
            for (int t = 0; t < EnumCount<DNAType>(); ++t)
                shop.emplace_back(Named(scene, DNAButton::ObjectName(static_cast<DNAType>(t))));
            Ref<GameObject> tapArea = Named(scene, TapIncome::kObjectName);
            Ref<DnaTurn> turn = &holder.AddComponent<DnaTurn>();
            auto incubators = NamedAll(scene, {SceneController::kIncubatorButtonName});
            return [eggScreen, shop, tapArea, turn, incubators] {
                std::vector<GameObject*> order = Live(eggScreen);
                // While the egg screen is up, nothing behind it is offered, even before its
                // buttons have faded in.
                if (std::any_of(order.begin(), order.end(),
                                [](const GameObject* object) { return object->activeInHierarchy(); }))
                    return order;
                // With every incubator taken the shop is closed: the eggs are where the game goes on.
                if (IncubatorsFull())
                    return Live(incubators);
                // The strand in turn once the balance pays for it; until then the tap area
                // earns the coins. Offering whatever is affordable instead would skip the
                // dearer Atom for ever, and every chain would make the same monster.
                const DNAType next = turn ? turn->Next() : DNAType::Atom;
                if (GameObject* button = shop[static_cast<size_t>(next)].Get())
                    order.push_back(button);
                if (GameObject* area = tapArea.Get())
                    order.push_back(area);
                return order;
            };
        }
        case Location::Incubator: {
            // The egg screen, then the repair offer of a broken incubator.
            auto eggScreen =
                NamedAll(scene, {std::begin(kIncubatorScreenButtons), std::end(kIncubatorScreenButtons)});
            std::vector<Ref<Incubator::Incubator>> incubators;
            for (int i = 1; i <= 4; ++i)
                if (GameObject* object = Named(scene, Incubator::Incubator::ObjectName(i)))
                    incubators.emplace_back(object->GetComponent<Incubator::Incubator>());
            auto speedUp = NamedAll(scene, {"SpeedUpButton"});
            Ref<Incubator::FixPopup> repair = scene.FindObjectOfType<Incubator::FixPopup>(true);
            auto away = NamedAll(scene, {SceneController::kLaboratoryButtonName});
            return [eggScreen, incubators, speedUp, repair, away] {
                std::vector<GameObject*> order = Live(eggScreen);
                std::vector<GameObject*> ways =
                    QuickestWaysToARipeEgg(incubators, Live(speedUp), repair.Get());
                order.insert(order.end(), ways.begin(), ways.end());
                if (!IncubatorsFull()) {
                    auto rest = Live(away);
                    order.insert(order.end(), rest.begin(), rest.end());
                }
                return order;
            };
        }
        case Location::Nurseling: {
            // A card unlocked and not yet in a slot waits in the library; without this the
            // player, past the library's own pulse, would never go back to fill the slots.
            auto popup = NamedAll(scene, {NurselingCardController::kCloseButtonName});
            auto library = NamedAll(scene, {SceneController::kLibraryButtonName});
            auto away = NamedAll(scene, {SceneController::kLaboratoryButtonName});
            return [popup, library, away] {
                std::vector<GameObject*> order = Live(popup);
                if (CardWaitsInLibrary()) {
                    auto next = Live(library);
                    order.insert(order.end(), next.begin(), next.end());
                }
                auto rest = Live(away);
                order.insert(order.end(), rest.begin(), rest.end());
                return order;
            };
        }
        case Location::Library: {
            // The card views get their names once the list is laid out, after this hint is
            // built: they are looked up on the first call that finds them, then kept.
            auto away = NamedAll(scene, {SceneController::kLaboratoryButtonName});
            auto views = std::make_shared<std::vector<Ref<GameObject>>>();
            return [&scene, views, away] {
                if (views->empty())
                    for (GameObject* view : scene.FindByPrefix(CardObject::kViewPrefix))
                        views->emplace_back(view);
                std::vector<GameObject*> order = ChoosableCard(Live(*views));
                auto rest = Live(away);
                order.insert(order.end(), rest.begin(), rest.end());
                return order;
            };
        }
        case Location::Mahjong: {
            // A finished round's way on: its claim (or the decline of the video beside it), or
            // another board after a defeat. The video that multiplies the reward is not offered.
            auto result = NamedAll(scene, {WinScreen::kClaimButtonName, WinScreen::kNoThanksButtonName,
                                           LoseScreen::kRestartButtonName});
            return [result] { return Live(result); };
        }
    }
    return nullptr;
}

void AddFirstRunHint(Scene& scene, Transform& area, GameObject& holder, Location location,
                     Tutorial& tutorial) {
    auto candidates = FirstRunCandidates(scene, holder, location);
    if (!candidates)
        return;
    auto& pointer = BuildOverlay(scene, area, {"FirstRunHint", nullptr, kTop, {}});
    auto& hint = holder.AddComponent<UI::FirstRunHint>();
    hint.pointer = &pointer;
    hint.candidates = std::move(candidates);
    for (const Ref<GameObject>& overlay :
         {tutorial.tapTutorial, tutorial.dnaBuyTutorial, tutorial.incubatorTutorial,
          tutorial.mergeMonstersTutorial, tutorial.libraryTutorial, tutorial.mahjongTutorial})
        if (overlay)
            hint.stageOverlays.push_back(overlay);
    hint.nextStep = holder.GetComponent<UI::NextStepHint>();
}

void AddNextStepHint(Scene& scene, GameObject& holder, Location location) {
    auto pulse = [&](const char* name) -> Ref<UI::UIBouncer> {
        GameObject* button = Named(scene, name);
        if (button == nullptr)
            return nullptr;
        auto* bouncer = button->GetComponent<UI::UIBouncer>();
        if (bouncer == nullptr) {
            bouncer = &button->AddComponent<UI::UIBouncer>();
            bouncer->isBouncing = false;
            bouncer->bounceKoef = 0.12f;
        }
        return bouncer;
    };
    auto& hint = holder.AddComponent<UI::NextStepHint>();
    hint.location = location;
    hint.laboratoryPulse = pulse(SceneController::kLaboratoryButtonName);
    hint.libraryPulse = pulse(SceneController::kLibraryButtonName);
    hint.mahjongPulse = pulse(SceneController::kMahjongButtonName);
}

}  // namespace

void AddTutorialOverlays(Scene& scene, Location location) {
    GameObject& canvasObject = scene.CreateObject("TutorialCanvas");
    canvasObject.AddComponent<RectTransform>();
    canvasObject.AddComponent<Canvas>().sortingOrder = kSortingOrder;
    RectTransform& area = Element(scene, "TutorialArea", canvasObject.transform());
    area.Stretch();
    area.gameObject().AddComponent<SafeArea>();
    Transform& root = area.transform();

    auto& tutorial = canvasObject.AddComponent<Tutorial>();
    tutorial.location = location;

    // Coins change wherever the coin display is; outside the laboratory the DNA hint points
    // back to it.
    if (location == Location::Laboratory) {
        auto& tap =
            BuildOverlay(scene, root, {"TapTutorial", "Tap the screen to earn coins", kCentre, {0, -260}});
        if (GameObject* target = Named(scene, TapIncome::kObjectName))
            tap.targets = {target};
        tutorial.tapTutorial = &tap.gameObject();

        auto& dna =
            BuildOverlay(scene, root, {"DNABuyTutorial", "Buy DNA to build an egg", kCentre, {0, 80}});
        dna.chooseTargets = [&scene] { return AffordableDnaButton(scene); };
        tutorial.dnaBuyTutorial = &dna.gameObject();
    } else {
        auto& dna =
            BuildOverlay(scene, root, {"DNABuyTutorial", "Buy DNA in the laboratory", kBottom, {0, -480}});
        if (GameObject* target = Named(scene, SceneController::kLaboratoryButtonName))
            dna.targets = {target};
        tutorial.dnaBuyTutorial = &dna.gameObject();
    }

    switch (location) {
        case Location::Incubator: {
            auto& incubator = BuildOverlay(
                scene, root, {"IncubatorTutorial", "Tap the egg to hatch it sooner", kTop, {0, 300}});
            incubator.chooseTargets = [&scene] { return IncubatorWithEgg(scene); };
            // Its band speaks of the incubators: over the egg screen only the hand shows.
            for (GameObject* band : scene.FindByPrefix("IncubatorTutorialBand")) {
                auto& hider = band->AddComponent<UI::HiddenWhile>();
                hider.group = &band->AddComponent<CanvasGroup>();
                hider.otherNames = {EggUI::kMainName};
            }
            tutorial.incubatorTutorial = &incubator.gameObject();
            break;
        }
        case Location::Nurseling: {
            auto& merge = BuildOverlay(
                scene, root, {"MergeTutorial", "Drag a monster onto its twin to merge", kTop, {0, 300}});
            merge.chooseTargets = [&scene] { return MonsterPair(scene); };
            tutorial.mergeMonstersTutorial = &merge.gameObject();
            break;
        }
        case Location::Library: {
            auto& library = BuildOverlay(
                scene, root, {"LibraryTutorial", "Tap a card to put it in a slot", kTop, {0, 200}});
            library.chooseTargets = [&scene] { return ChoosableCard(scene); };
            tutorial.libraryTutorial = &library.gameObject();
            break;
        }
        case Location::Mahjong: {
            // The tutorial board's slots raise no tap, so this hint waits for the first normal
            // board: without an overlay here, its start shows nothing and marks nothing done.
            if (scene.FindObjectOfType<PlayerTileManagerTutorial>() != nullptr)
                break;
            auto& mahjong = BuildOverlay(
                scene, root, {"MahjongTutorial", "Tap a tile to send it to the row", kTop, {0, 300}});
            // Once the round is over the tiles lie under its end screen: nothing to point at.
            std::vector<Ref<GameObject>> roundOver = NamedAll(scene, {WinScreen::kName, LoseScreen::kName});
            mahjong.chooseTargets = [&scene, roundOver] {
                for (GameObject* screen : Live(roundOver))
                    if (screen->activeInHierarchy())
                        return std::vector<GameObject*>{};
                return OpenTile(scene);
            };
            tutorial.mahjongTutorial = &mahjong.gameObject();
            break;
        }
        case Location::Laboratory:
            break;
    }

    // The egg screen, the repair offer and a round's end screens give their own instructions:
    // while one is up, no stage's band is shown over it.
    std::vector<Ref<GameObject>> screens = NamedAll(
        scene, {EggUI::kMainName, Incubator::FixPopup::kPopupName, WinScreen::kName, LoseScreen::kName});
    for (const Ref<GameObject>& overlay :
         {tutorial.tapTutorial, tutorial.dnaBuyTutorial, tutorial.incubatorTutorial,
          tutorial.mergeMonstersTutorial, tutorial.libraryTutorial, tutorial.mahjongTutorial})
        if (GameObject* object = overlay.Get())
            if (auto* pointer = object->GetComponent<UI::TutorialPointer>())
                pointer->coveringScreens = screens;

    AddNextStepHint(scene, canvasObject, location);
    AddFirstRunHint(scene, root, canvasObject, location, tutorial);
}

}  // namespace Pelotrix::Content
