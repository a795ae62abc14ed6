/*
 * Answers the `tiles` script query. The registered handler takes the scene of the current engine,
 * TilesQuery turns its tiles into JSON, and the runner prints that as one line.
 */
#include <nlohmann/json.hpp>

#include "app/MahjongCommands.h"
#include "app/Options.h"
#include "app/ScriptRunner.h"
#include "foundation/EnumTraits.h"
#include "mahjong/Tile.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace Pelotrix::App {

using Json = nlohmann::ordered_json;

Json TilesQuery(const Scene& scene) {
    Json tiles = Json::array();
    for (Tile* tile : scene.FindObjectsOfType<Tile>()) {
        const GameObject& object = tile->gameObject();
        // An object waiting for destruction can still be found in the scene, so it is skipped to
        // keep the list to live tiles.
        if (object.destroyPending())
            continue;
        tiles.push_back(Json{{"name", object.name},
                             {"index", NamesakeIndex(scene, object)},
                             {"kind", ToString(tile->MobType)},
                             {"open", tile->IsOpened}});
    }
    return Json{{"tiles", tiles}};
}

void RegisterMahjongCommands(ScriptRunner& runner) {
    runner.Register("tiles", [&runner](const auto& words, const auto&) {
        // words[0] is the command, so one word means no arguments.
        if (words.size() != 1)
            throw UsageError("usage: tiles");
        runner.PrintLine(TilesQuery(Engine::Current().scene()).dump());
    });
}

}  // namespace Pelotrix::App
