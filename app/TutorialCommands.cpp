/*
 * Answers the `hint` command with one JSON line read from the current scene, changing nothing. The
 * handler calls HintQuery, which gathers the tutorial board's tile, the active overlays with their
 * pointer targets, and the pulsing navigation buttons. Nothing is kept between calls, so an answer
 * describes only the moment it was asked for.
 */
#include "app/TutorialCommands.h"

#include <nlohmann/json.hpp>
#include <string>

#include "app/Options.h"
#include "app/ScriptRunner.h"
#include "content/MahjongTutorialBoard.h"
#include "mahjong/GridManagerTutorial.h"
#include "mahjong/PlayerTileManager.h"
#include "mahjong/TileTutorial.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "shell/NextStepHint.h"
#include "shell/SceneController.h"
#include "shell/TutorialPointer.h"

namespace Pelotrix::App {

namespace {

using Json = nlohmann::ordered_json;

// The six stages' overlays, then our own hint for the moments between them.
const char* const kOverlays[] = {"TapTutorial",     "DNABuyTutorial",  "IncubatorTutorial", "MergeTutorial",
                                 "LibraryTutorial", "MahjongTutorial", "FirstRunHint"};

// There is no default case, so compilers that check switches can warn when a location is added.
// The empty name is reached only by a value outside the cases.
const char* ButtonOf(Location location) {
    switch (location) {
        case Location::Laboratory:
            return SceneController::kLaboratoryButtonName;
        case Location::Incubator:
            return SceneController::kIncubatorButtonName;
        case Location::Nurseling:
            return SceneController::kNurseryButtonName;
        case Location::Mahjong:
            return SceneController::kMahjongButtonName;
        case Location::Library:
            return SceneController::kLibraryButtonName;
    }
    return "";
}

// The tile the tutorial board's guidance asks for: while its first text shows, the first tile
// an arrow points at; after that ("clear the board"), an open tile, first one that joins a kind
// waiting in a slot (the tile the board's own idle pulse picks).
const GameObject* TutorialBoardTile(const Scene& scene) {
    const GridManagerTutorial* board = GridManagerTutorial::Instance();
    if (board == nullptr)
        return nullptr;
    // This picks the mode for the whole loop. While the text shows, only a tile with an active
    // arrow counts; if there is none, `open` stays empty and the result is null, even with open
    // tiles on the board.
    const bool firstText = scene.FindActiveByName("TutorialBoardFirstMessage") != nullptr;
    std::vector<const Tile*> open;
    for (const Ref<Tile>& handle : board->tiles) {
        const Tile* tile = handle.Get();
        if (tile == nullptr || !tile->IsOpened || !tile->gameObject().activeInHierarchy())
            continue;
        if (firstText) {
            const auto* guided = dynamic_cast<const TileTutorial*>(tile);
            if (guided != nullptr && guided->ArrowObject() != nullptr &&
                guided->ArrowObject()->activeInHierarchy())
                return &tile->gameObject();
        } else if (tile->gameObject().layer == Content::MahjongTileLayer()) {
            open.push_back(tile);
        }
    }
    if (open.empty())
        return nullptr;
    // Board order decides, not slot order, because tiles are the outer loop. With open tiles of
    // kinds C, A, B and slots holding one A and two B, C matches nothing and A is returned. Slots
    // with a count other than 1 or 2 are passed over.
    if (const PlayerTileManager* slots = PlayerTileManager::Instance())
        for (const Tile* tile : open)
            for (const Ref<PlayerTile>& handle : slots->playerTiles)
                if (const PlayerTile* slot = handle.Get(); slot != nullptr &&
                                                           (slot->MobCount == 1 || slot->MobCount == 2) &&
                                                           slot->MobTileType() == tile->MobType)
                    return &tile->gameObject();
    // With no slot manager or no matching kind, the first open tile in board order is the answer.
    return &open.front()->gameObject();
}

Json HintQuery(const Scene& scene) {
    // Made as explicit arrays, so an empty list prints as [] and not as null.
    Json overlays = Json::array();
    Json targets = Json::array();
    // The board is listed only when it has a tile to point at, and it comes before the overlays.
    if (const GameObject* tile = TutorialBoardTile(scene)) {
        overlays.push_back("TutorialBoard");
        targets.push_back(AddressOf(scene, *tile));
    }
    for (const char* name : kOverlays) {
        GameObject* overlay = scene.FindActiveByName(name);
        if (overlay == nullptr)
            continue;
        overlays.push_back(name);
        // An overlay without a pointer adds no target and one with several may add more, so the
        // two lists do not match by index. Inactive targets are left out because NAME#K counts
        // active objects only.
        if (auto* pointer = overlay->GetComponent<UI::TutorialPointer>())
            for (const Ref<GameObject>& target : pointer->targets)
                if (const GameObject* object = target.Get(); object != nullptr && object->activeInHierarchy())
                    targets.push_back(AddressOf(scene, *object));
    }
    Json pulsing = Json::array();
    for (const UI::NextStepHint* hint : scene.FindObjectsOfType<UI::NextStepHint>())
        if (auto location = hint->Pulsing())
            pulsing.push_back(ButtonOf(*location));
    // Each pair with a string first becomes an object member, and the ordered type keeps this key
    // order: {"hint":{"overlays":["TapTutorial"],"targets":[],"pulsing":[]}}.
    return Json{{"hint", {{"overlays", overlays}, {"targets", targets}, {"pulsing", pulsing}}}};
}

}  // namespace

void RegisterTutorialCommands(ScriptRunner& runner) {
    runner.Register("hint", [&runner](const auto& words, const auto&) {
        // The command name is itself the first word, so a size of 1 means no arguments.
        if (words.size() != 1)
            throw UsageError("usage: hint");
        // The engine and scene are looked up on each call, so the query follows scene changes made
        // after registration.
        runner.PrintLine(HintQuery(Engine::Current().scene()).dump());
    });
}

}  // namespace Pelotrix::App
