#include <nlohmann/json.hpp>

#include "app/MahjongCommands.h"
#include "app/Options.h"
#include "app/ScriptRunner.h"
#include "foundation/EnumTraits.h"
#include "mahjong/Tile.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace Pelotrix::App {

namespace {

using Json = nlohmann::ordered_json;

// Every live tile of the scene with the index a `NAME#K` argument gives it: its place among
// the active objects of its name, in creation order.
Json TilesQuery(const Scene& scene) {
    Json tiles = Json::array();
    for (Tile* tile : scene.FindObjectsOfType<Tile>()) {
        const GameObject& object = tile->gameObject();
        if (object.destroyPending())
            continue;
        int index = 0;
        for (const GameObject* same : scene.FindByPrefix(object.name)) {
            if (same == &object)
                break;
            if (same->name == object.name && same->activeInHierarchy())
                ++index;
        }
        tiles.push_back(Json{{"name", object.name},
                             {"index", index},
                             {"kind", ToString(tile->MobType)},
                             {"open", tile->IsOpened}});
    }
    return Json{{"tiles", tiles}};
}

}  // namespace

void RegisterMahjongCommands(ScriptRunner& runner) {
    runner.Register("tiles", [&runner](const auto& words, const auto&) {
        if (words.size() != 1)
            throw UsageError("usage: tiles");
        runner.PrintLine(TilesQuery(Engine::Current().scene()).dump());
    });
}

}  // namespace Pelotrix::App
