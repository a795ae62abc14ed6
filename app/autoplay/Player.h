#pragma once

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <sstream>

#include "app/ScriptRunner.h"
#include "app/Session.h"
#include "app/autoplay/Invariants.h"
#include "app/autoplay/Plot.h"
#include "app/autoplay/StoreReaders.h"
#include "foundation/Catalogue.h"
#include "foundation/Counter.h"
#include "foundation/DataSaver.h"
#include "foundation/DataTransferManager.h"
#include "foundation/EnumTraits.h"
#include "foundation/MonsterList.h"
#include "foundation/SavableValue.h"
#include "foundation/StreamTraits.h"
#include "incubation/FixPopup.h"
#include "incubation/Incubator.h"
#include "laboratory/DNAButton.h"
#include "laboratory/DNAChain.h"
#include "laboratory/DNACreator.h"
#include "laboratory/EggBonus.h"
#include "laboratory/EggUI.h"
#include "laboratory/Position.h"
#include "laboratory/TapBonus.h"
#include "laboratory/TapIncome.h"
#include "mahjong/Tile.h"
#include "nursery/CardObject.h"
#include "nursery/IslandsController.h"
#include "nursery/LibraryContent.h"
#include "nursery/NurselingCardController.h"
#include "platform/ads/AdMediation.h"
#include "platform/ads/AdOverlay.h"
#include "platform/ads/ScriptedAdNetwork.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/Graphics.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerDispatch.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "round/Dynamometr.h"
#include "round/LoseScreen.h"
#include "round/WinScreen.h"
#include "shell/LibraryPopup.h"
#include "shell/MainCanvas.h"
#include "shell/SceneController.h"

namespace Pelotrix::App::Bot {

constexpr int kFramesPerSecond = 60;
constexpr double kLaboratoryStaySeconds = 90;  // play in the laboratory between round trips
constexpr int kIncubatorTapsPerVisit = 30;
constexpr long long kBonusPauseSeconds = 45;
constexpr double kHeartbeatSeconds = 1;
constexpr double kLongestVisitSeconds =
    600;  // a visit of another location, at most  // simulated seconds between two progress.json files

enum BuildIndex { Loading = 0, Laboratory = 1, Incubators = 2, Nursery = 3, Mahjong = 4, Library = 5 };

// Plays the game through pointer input on the scene's named objects, as a diligent player
// would, and counts what happened for the report.
class Player {
public:
    Player(Session& session, ScriptRunner& runner, ScriptedAdNetwork& network)
        : _session(session),
          _runner(runner),
          _network(network),
          _random(session.engine().scene().buildIndex()) {}

    void Seed(uint64_t seed) { _random.seed(seed); }

    // One decision and the frames it takes (at least one).
    void Step() {
        long long before = Frames();
        if (int scene = _session.engine().scene().buildIndex(); scene != _visitScene) {
            _visitScene = scene;  // arrived, by the navigation bar or sent on by the game
            _visitFrames = Frames();
        }
        if (Active(AdOverlayView::kName)) {
            if (_network.EndShownAd(true))
                ++videosWatched;
            Run(1);
        } else if (Interactable(LibraryPopup::kCloseButtonName) && Tap(LibraryPopup::kCloseButtonName)) {
        } else if (SecondsHere() > kLongestVisitSeconds &&
                   _session.engine().scene().buildIndex() != Laboratory && _awayFor <= 0) {
            // Nothing moved for a long while (a round whose last tiles take no tap, say): the
            // player gives up and goes back to the laboratory; the summary counts it.
            ++visitsGivenUp;
            GoTo(Laboratory);
        } else {
            switch (_session.engine().scene().buildIndex()) {
                case Laboratory:
                    PlayLaboratory();
                    break;
                case Incubators:
                    PlayIncubators();
                    break;
                case Nursery:
                    PlayNursery();
                    break;
                case Mahjong:
                    PlayMahjong();
                    break;
                case Library:
                    PlayLibrary();
                    break;
                default:
                    Run(10);
                    break;
            }
        }
        if (Frames() == before && !_away)
            Run(1);
    }

    long long Frames() const { return _session.manualClock()->frames(); }
    double PlayedSeconds() const { return static_cast<double>(Frames()) / kFramesPerSecond; }
    double SimulatedSeconds() const { return PlayedSeconds() + awaySeconds; }
    // The player may leave the game until `limit` simulated seconds at most.
    void SetSimulatedLimit(double limit) { _simulatedLimit = limit; }

    int taps = 0, dnaBought = 0, videosWatched = 0, incubatorTaps = 0, hatchedToNursery = 0;
    int repairsForCoins = 0, repairsForVideo = 0, merges = 0, cardsChosen = 0;
    int roundsWon = 0, roundsLost = 0, tilesTapped = 0;
    int locationVisits = 0;
    int visitsGivenUp = 0;
    double awaySeconds = 0;  // the game was put away: wall time passed with no frames
    int timesAway = 0;
    std::map<std::string, int> eggsByRarity;

private:
    // --- input, through the frame's pointer dispatch
    GameObject* Find(const std::string& name) const { return _runner.FindNamed(name); }
    bool Active(const std::string& name) const { return Find(name) != nullptr; }
    bool Interactable(const std::string& name) const {
        GameObject* object = Find(name);
        const Button* button = object ? object->GetComponent<Button>() : nullptr;
        return button != nullptr && button->IsInteractable();
    }
    std::string TextOf(const std::string& name) const {
        GameObject* object = Find(name);
        const Text* text = object ? object->GetComponentInChildren<Text>() : nullptr;
        return text ? text->text : std::string();
    }
    void Run(long long frames) { _runner.RunFrames(frames); }
    bool TapObject(const GameObject& object) {
        auto point = PointerDispatch::ScreenPoint(object);
        if (!point)
            return false;
        Input::Push(InputEvent::Pointer(InputEventType::PointerDown, *point));
        Run(1);
        Input::Push(InputEvent::Pointer(InputEventType::PointerUp, *point));
        Run(1);
        return true;
    }
    bool Tap(const std::string& name) {
        GameObject* object = Find(name);
        return object != nullptr && TapObject(*object);
    }
    bool Drag(GameObject& from, GameObject& to) {
        auto start = PointerDispatch::ScreenPoint(from);
        auto end = PointerDispatch::ScreenPoint(to);
        if (!start || !end)
            return false;
        DragPoints(*start, *end);
        return true;
    }
    void DragPoints(Vector2 start, Vector2 end) {
        Input::Push(InputEvent::Pointer(InputEventType::PointerDown, start));
        Run(1);
        constexpr int kMoveFrames = 10;
        Vector2 at = start;
        for (int i = 1; i <= kMoveFrames; ++i) {
            at = start + (end - start) * (static_cast<float>(i) / kMoveFrames);
            Input::Push(InputEvent::Pointer(InputEventType::PointerMove, at));
            Run(1);
        }
        Input::Push(InputEvent::Pointer(InputEventType::PointerUp, at));
        Run(1);
    }

    // --- moving between locations with the navigation bar
    void GoTo(BuildIndex location) {
        static const std::map<int, const char*> kButtons = {
            {Laboratory, SceneController::kLaboratoryButtonName},
            {Incubators, SceneController::kIncubatorButtonName},
            {Nursery, SceneController::kNurseryButtonName},
            {Mahjong, SceneController::kMahjongButtonName},
            {Library, SceneController::kLibraryButtonName}};
        _visitFrames = Frames();
        _visitActions = 0;
        ++locationVisits;
        if (!Tap(kButtons.at(location)))
            Run(30);
        else
            Run(2);
    }
    double SecondsHere() const { return static_cast<double>(Frames() - _visitFrames) / kFramesPerSecond; }

    // --- locations
    void PlayLaboratory() {
        if (Active(EggUI::kMainName)) {
            PlayEggScreen();
            return;
        }
        _eggTitle.clear();
        _upgradeTried = false;
        _takeUpgrade = -1;
        // Between stays in the laboratory, a round of the other locations: merges, cards, a
        // round of mahjong. With every incubator taken the round ends at the incubators, from
        // where the player may leave the game while every egg counts down.
        if (!_trip.empty()) {
            BuildIndex next = _trip.front();
            _trip.pop_front();
            GoTo(next);
            return;
        }
        if (_awayFor > 0) {
            LeaveTheGame();
            return;
        }
        bool full = Active(MainCanvas::kIncubatorsFullName);
        if (full || Frames() - _lastTripFrames > kLaboratoryStaySeconds * kFramesPerSecond) {
            _lastTripFrames = Frames();
            _trip = {Nursery, Library, Mahjong};
            if (full)
                _trip.push_back(Incubators);
            return;
        }
        // A bonus video now and then, as a player accepts an offer, not at every frame it shows.
        if (Frames() >= _nextBonusFrame) {
            for (const char* bonus : {TapBonus::kButtonName, EggBonus::kButtonName}) {
                if (Interactable(bonus) && Tap(bonus)) {
                    _nextBonusFrame = Frames() + kBonusPauseSeconds * kFramesPerSecond;
                    return;
                }
            }
        }
        // A strand of a kind chosen ahead, bought as soon as the coins cover it: a mixed chain,
        // not one of whatever is cheapest.
        static const DNAType kStrands[] = {DNAType::Atom, DNAType::Agility, DNAType::Strength, DNAType::Love};
        if (_atomShare < 0) {
            // The Atom share of a chain decides its egg's rarity (more Atom, commoner and
            // quicker to hatch): mostly common eggs, now and then a rare one.
            static const double kShares[] = {0.9, 0.7, 0.5, 0.3, 0.1};
            std::discrete_distribution<int> share({40, 25, 18, 11, 6});
            _atomShare = kShares[share(_random)];
        }
        if (_wantedStrand < 0) {
            std::uniform_int_distribution<int> other(1, static_cast<int>(std::size(kStrands)) - 1);
            _wantedStrand = std::bernoulli_distribution(_atomShare)(_random) ? 0 : other(_random);
        }
        if (std::string strand = DNAButton::ObjectName(kStrands[_wantedStrand]); Interactable(strand)) {
            int before = DNAMain::Counter::instance ? DNAMain::Counter::instance->Coins() : 0;
            if (Tap(strand)) {
                if (DNAMain::Counter::instance && DNAMain::Counter::instance->Coins() < before)
                    ++dnaBought;
                _wantedStrand = -1;
                return;
            }
        }
        if (Tap(TapIncome::kObjectName))
            ++taps;
    }

    // The egg screen after a full chain: a video upgrade when offered, else hatch.
    void PlayEggScreen() {
        if (_eggTitle.empty())
            _eggTitle = TextOf(EggUI::kTitleName);
        // Half of the offered upgrades are taken: each makes the egg rarer and its hatch longer.
        if (!_upgradeTried && Interactable(EggUI::kUpgradeButtonName)) {
            if (_takeUpgrade < 0)
                _takeUpgrade = std::bernoulli_distribution(0.5)(_random) ? 1 : 0;
            if (_takeUpgrade == 1) {
                _upgradeTried = Tap(EggUI::kUpgradeButtonName);
            } else if (Interactable(EggUI::kHatchNoThanksButtonName)) {
                // Declining hatches the egg as it is.
                std::string title = TextOf(EggUI::kTitleName).empty() ? _eggTitle : TextOf(EggUI::kTitleName);
                if (Tap(EggUI::kHatchNoThanksButtonName))
                    EggSent(title);
            }
            Run(30);
            return;
        }
        if (Interactable(EggUI::kHatchButtonName)) {
            std::string title = TextOf(EggUI::kTitleName).empty() ? _eggTitle : TextOf(EggUI::kTitleName);
            if (Tap(EggUI::kHatchButtonName)) {
                EggSent(title);
                Run(30);
                return;
            }
        }
        Run(15);
    }

    // The egg of a full chain went to the incubators.
    void EggSent(const std::string& title) {
        ++eggsByRarity[title.substr(0, title.find(' '))];
        _atomShare = -1;
        _takeUpgrade = -1;
        _eggTitle.clear();
        _upgradeTried = false;
        _visitFrames = Frames();
    }

    void PlayIncubators() {
        // A ready egg opens the egg screen here: crack it once, then hatch when the monster shows.
        if (Active(EggUI::kMainName)) {
            if (Interactable(EggUI::kHatchButtonName) && Tap(EggUI::kHatchButtonName)) {
                ++hatchedToNursery;
                Run(30);
            } else if (!_eggCracked && Interactable(EggUI::kCrackButtonName)) {
                _eggCracked = Tap(EggUI::kCrackButtonName);
                Run(10);
            } else {
                Run(15);
            }
            return;
        }
        _eggCracked = false;
        if (Active(Incubator::FixPopup::kPopupName)) {
            if (Interactable(Incubator::FixPopup::kBuyButtonName) && Tap(Incubator::FixPopup::kBuyButtonName))
                ++repairsForCoins;
            else if (Interactable(Incubator::FixPopup::kRewardButtonName) &&
                     Tap(Incubator::FixPopup::kRewardButtonName))
                ++repairsForVideo;
            else
                Tap(Incubator::FixPopup::kCloseButtonName);
            Run(10);
            return;
        }
        double soonest = -1;
        for (int i = 1; i <= 4; ++i) {
            std::string name = Incubator::Incubator::ObjectName(i);
            GameObject* object = Find(name);
            auto* incubator = object != nullptr ? object->GetComponent<Incubator::Incubator>() : nullptr;
            if (incubator == nullptr)
                continue;
            Incubator::IncubatorStates state = incubator->State();
            if (state == Incubator::IncubatorStates::Ready || state == Incubator::IncubatorStates::Broken) {
                Tap(name);
                Run(10);
                return;
            }
            if (state == Incubator::IncubatorStates::Filled && incubator->timer() != nullptr) {
                // Whole seconds, as the countdown shows them.
                double left = std::floor(static_cast<double>(incubator->timer()->RemainingSeconds()));
                if (soonest < 0 || left < soonest)
                    soonest = left;
                if (_visitActions < kIncubatorTapsPerVisit && Tap(name)) {
                    ++_visitActions;
                    ++incubatorTaps;
                    return;
                }
            }
        }
        // Every egg is counting and tapping is done for now: with all four busy the laboratory
        // can only wait, so the player leaves the game until the first egg is due. The
        // incubators are left first, so that they store their countdowns and the moment; on the
        // way back the idle timer credits the time away.
        if (soonest > 0 && Active(MainCanvas::kIncubatorsFullName))
            _awayFor = soonest + 1;
        GoTo(Laboratory);
    }

    // Put away: wall and local time advance with no frames. Ends by opening the incubators.
    void LeaveTheGame() {
        // Away in pieces that end on the whole simulated minutes, so that the invariants are
        // checked at each minute as in play (nothing changes meanwhile; no frame runs).
        double limit = _simulatedLimit - SimulatedSeconds();
        double toMinute = std::floor(SimulatedSeconds() / 60 + 1) * 60 - SimulatedSeconds();
        double seconds = std::min({_awayFor, limit, toMinute});
        if (seconds > 0) {
            if (!_away)
                ++timesAway;
            _away = true;
            _session.manualClock()->SkipWallSeconds(seconds);
            awaySeconds += seconds;
            _awayFor -= seconds;
        }
        if (_awayFor > 1e-9 && limit - seconds > 1e-9)
            return;
        _awayFor = 0;
        _away = false;
        GoTo(Incubators);
    }

    void PlayNursery() {
        // The card popup is always there, see-through and closed until a card unlocks.
        if (Interactable(NurselingCardController::kCloseButtonName)) {
            Tap(NurselingCardController::kCloseButtonName);
            Run(10);
            return;
        }
        if (_visitActions < 20) {
            // Two monsters of one kind and star level merge into the next level.
            for (int kind = 0; kind < EnumCount<MobType>(); ++kind) {
                for (Stars stars : {Stars::One, Stars::Two}) {
                    std::string name = IslandsController::MonsterName(static_cast<MobType>(kind), stars);
                    GameObject* first = Find(name);
                    GameObject* second = Find(name + "#1");
                    if (first == nullptr || second == nullptr)
                        continue;
                    size_t before = CountNamed(name);
                    if (Drag(*first, *second)) {
                        ++_visitActions;
                        Run(30);
                        if (CountNamed(name) < before)
                            ++merges;
                        return;
                    }
                }
            }
        }
        if (SecondsHere() > 3)
            GoTo(Laboratory);
        else
            Run(30);
    }

    void PlayMahjong() {
        bool won = Active(WinScreen::kName), lost = Active(LoseScreen::kName);
        if (won || lost) {
            if (!_roundOver) {
                _roundOver = true;
                ++(won ? roundsWon : roundsLost);
                _multiplied = false;
            }
            if (won && !_multiplied && Interactable(Dynamometr::kButtonName)) {
                _multiplied = Tap(Dynamometr::kButtonName);
            } else if (won && (Interactable(WinScreen::kClaimButtonName) ||
                               Interactable(WinScreen::kNoThanksButtonName))) {
                Tap(Interactable(WinScreen::kClaimButtonName) ? WinScreen::kClaimButtonName
                                                              : WinScreen::kNoThanksButtonName);
                _roundsThisVisit++;
            } else if (lost && Interactable(LoseScreen::kRestartButtonName)) {
                Tap(LoseScreen::kRestartButtonName);
                _roundsThisVisit++;
            }
            Run(20);
            return;
        }
        if (_roundOver) {
            _roundOver = false;
            _inSlots.clear();
            _refused.clear();
            if (_roundsThisVisit >= 1) {
                _roundsThisVisit = 0;
                GoTo(Laboratory);
                return;
            }
        }
        PlayTile();
    }

    // Tile policy: an open tile of the kind with most tiles already waiting in the slots (it
    // completes a three soonest), ties broken by the kind with most open tiles on the board.
    void PlayTile() {
        std::map<MobType, std::vector<Tile*>> open;
        for (Tile* tile : _session.engine().scene().FindObjectsOfType<Tile>()) {
            if (tile->IsOpened && !tile->gameObject().destroyPending() && !_refused.count(tile))
                open[tile->MobType].push_back(tile);
        }
        if (open.empty()) {
            _refused.clear();
            Run(30);
            return;
        }
        MobType best = open.begin()->first;
        auto score = [&](MobType kind) { return std::make_pair(_inSlots[kind], open[kind].size()); };
        for (const auto& [kind, tiles] : open)
            if (score(kind) > score(best))
                best = kind;
        Tile* tile = open[best].front();
        Ref<GameObject> object = &tile->gameObject();
        if (!TapObject(tile->gameObject()))
            return;
        GameObject* still = object.Get();
        Tile* after = still ? still->GetComponent<Tile>() : nullptr;
        if (after != nullptr && after->IsOpened) {
            _refused.insert(tile);
            return;
        }
        ++tilesTapped;
        _refused.clear();
        _inSlots[best] = (_inSlots[best] + 1) % 3;
        Run(40);
    }

    // Cards: one unlocked card of each kind not yet in a slot, tapped where the list shows it;
    // a card outside the list's window is brought in by dragging the list.
    void PlayLibrary() {
        if (_visitActions < 12 &&
            StoredCount(DataSaver::kAmountOfChosedCardsKey) < DataSaver::kCardSlotCount) {
            ++_visitActions;
            std::set<std::string> chosenKinds;
            for (int slot = 0; slot < DataSaver::kCardSlotCount; ++slot) {
                std::string card = _session.store().GetString(DataSaver::CardKey(slot), "null");
                if (card != "null" && !card.empty())
                    chosenKinds.insert(card.substr(0, card.find(',')));
            }
            GameObject* list = Find(LibraryContent::kListName);
            const RectTransform* window = list ? list->GetComponent<RectTransform>() : nullptr;
            std::optional<float> offscreenY;
            for (GameObject* card : _session.engine().scene().FindByPrefix(CardObject::kViewPrefix)) {
                const Button* button = card->GetComponent<Button>();
                const RectTransform* rect = card->GetComponent<RectTransform>();
                if (!card->activeInHierarchy() || button == nullptr || !button->IsInteractable() ||
                    rect == nullptr)
                    continue;
                std::string cardName = card->name.substr(std::string_view(CardObject::kViewPrefix).size());
                if (StoredFlag(cardName + CardObject::kUnlockedKeySuffix) != true ||
                    StoredFlag(cardName + CardObject::kChosenKeySuffix) == true)
                    continue;
                std::string kind = cardName;
                for (std::string_view stars : EnumTraits<Stars>::names)
                    if (kind.ends_with(stars))
                        kind.resize(kind.size() - stars.size());
                if (chosenKinds.count(kind))
                    continue;
                Vector2 at = rect->ScreenRect().Center();
                if (window != nullptr && !window->ScreenRect().Contains(at)) {
                    if (!offscreenY)
                        offscreenY = at.y;
                    continue;
                }
                int before = StoredCount(DataSaver::kAmountOfChosedCardsKey);
                if (TapObject(*card)) {
                    Run(60);
                    if (StoredCount(DataSaver::kAmountOfChosedCardsKey) > before)
                        ++cardsChosen;
                    return;
                }
            }
            if (offscreenY && window != nullptr) {
                Rect area = window->ScreenRect();
                Vector2 centre = area.Center();
                float step = area.height * 0.3f * (*offscreenY > centre.y ? -1.0f : 1.0f);
                DragPoints({centre.x, centre.y - step * 0.5f}, {centre.x, centre.y + step * 0.5f});
                Run(30);
                return;
            }
        }
        GoTo(Laboratory);
    }

    size_t CountNamed(const std::string& name) const {
        size_t n = 0;
        for (GameObject* object : _session.engine().scene().FindByPrefix(name))
            n += object->name == name && object->activeInHierarchy();
        return n;
    }

    std::optional<bool> StoredFlag(const std::string& key) const {
        if (_session.store().TypeOf(key) != StoreValueType::String)
            return std::nullopt;
        try {
            return Utils::DecodeStored<bool>(_session.store().GetString(key), key);
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }

    int StoredCount(const std::string& key) const {
        try {
            return StoredInt(_session.store(), key);
        } catch (const std::exception&) {
            return 0;
        }
    }

    Session& _session;
    ScriptRunner& _runner;
    ScriptedAdNetwork& _network;
    std::mt19937_64 _random;

    long long _visitFrames = 0;
    int _visitScene = -1;
    double _awayFor = 0;  // seconds to stay away once out of the incubators
    bool _away = false;   // the game is put away now
    double _simulatedLimit = 0;
    long long _nextBonusFrame = 0;
    int _visitActions = 0;
    std::deque<BuildIndex> _trip;  // locations still to visit on this round
    long long _lastTripFrames = 0;
    int _wantedStrand = -1;
    double _atomShare = -1;  // of the chain being filled
    int _takeUpgrade = -1;   // the decision on this egg's upgrade offer: -1 not yet, 0 no, 1 yes
    std::string _eggTitle;
    bool _eggCracked = false;
    bool _upgradeTried = false;
    bool _roundOver = false;
    bool _multiplied = false;
    int _roundsThisVisit = 0;
    std::map<MobType, int> _inSlots;
    std::set<Tile*> _refused;
};

}  // namespace Pelotrix::App::Bot
