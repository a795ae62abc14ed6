#include "content/GameAssets.h"

#include "content/Services.h"

namespace Pelotrix::Content {

namespace {
GameAssets* g_installed = nullptr;
}  // namespace

std::unique_ptr<GameAssets> GameAssets::Load(const std::string& assetsDir) {
    auto path = [&assetsDir](const std::string& relative) {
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
    if (g_installed != nullptr)
        return *g_installed;
    static const std::unique_ptr<GameAssets> loaded = Load();
    return *loaded;
}

void GameAssets::Install(GameAssets* assets) {
    g_installed = assets;
}

}  // namespace Pelotrix::Content
