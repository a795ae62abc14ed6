/*
 * Reads the run's JSON data into one GameAssets object and hands it to the platform's service
 * container, where Current looks before it loads anything itself.
 */
#include "content/GameAssets.h"

#include "content/Services.h"

#include "platform/core/Engine.h"
#include "platform/core/Services.h"

namespace Pelotrix::Content {

std::unique_ptr<GameAssets> GameAssets::Load(const std::string& assetsDir) {
    auto path = [&assetsDir](const std::string& relative) {
        // An empty folder leaves the lookup to AssetPath; a given one is joined by hand, so "data"
        // yields "data/mahjong/boards.json".
        return assetsDir.empty() ? AssetPath(relative) : assetsDir + "/" + relative;
    };
    auto assets = std::make_unique<GameAssets>();
    assets->levelEnv = LevelEnvSO::LoadFile(path("mahjong/levelEnv.json"));
    assets->boards = BoardLayout::LoadFile(path("mahjong/boards.json"));
    assets->enemies = Units::EnemyKinds::LoadFile(path("mahjong/enemies.json"));
    assets->laboratoryPrices = LaboratoryPrices::LoadFile(path("laboratory/prices.json"));
    assets->cards = CardSO::LoadFile(path("library/cards.json"), {});
    return assets;
}

GameAssets& GameAssets::Current() {
    Platform::Services& services = Platform::Services::Current();
    if (GameAssets* kept = services.Find<GameAssets>())
        return *kept;
    // Reached only when Find came back null. Load runs with its default empty folder, so the data
    // comes from the program's own assets.
    return services.Keep(Load());
}

GameAssets& GameAssets::Give(Engine& engine, std::unique_ptr<GameAssets> assets) {
    return engine.services().Keep(std::move(assets));
}

}  // namespace Pelotrix::Content
