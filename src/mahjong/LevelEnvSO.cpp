/*
 * Turns the authored JSON of the level asset into shared tile data and selection entries, and
 * finds either by kind. The catalogue is read first, because each selection entry is resolved
 * against the tiles already built and then shares that tile object instead of copying it. A failed
 * check throws through Fail with the source and the place of the entry, so the caller gets no
 * half-built asset.
 */
#include "mahjong/LevelEnvSO.h"

#include <set>

#include <nlohmann/json.hpp>

namespace Pelotrix {

TileSOPtr LevelEnvSO::MobTile(MobType type) const {
    for (const TileSOPtr& tile : mobTiles) {
        if (tile && tile->MobType() == type)
            return tile;
    }
    return nullptr;
}

// The result points into the live vector. Adding or removing selection entries can leave it
// dangling, so look the entry up again after such a change.
Level* LevelEnvSO::Level(MobType type) {
    for (Pelotrix::Level& entry : levelTiles) {
        if (entry.Type == type)
            return &entry;
    }
    return nullptr;
}

namespace {

[[noreturn]] void Fail(const std::string& source, const std::string& what) {
    throw CatalogueError(source + ": " + what);
}

// A missing field reaches this as a JSON null and fails the string test. Empty and NextEvolution
// are real enum names but cannot be authored as a kind.
MobType ParseKind(const nlohmann::json& value, const std::string& source, const std::string& where) {
    if (!value.is_string())
        Fail(source, where + " must name a mob kind");
    auto kind = TryParse<MobType>(value.get<std::string>());
    if (!kind || *kind == MobType::Empty || *kind == MobType::NextEvolution)
        Fail(source, where + " names no monster kind: \"" + value.get<std::string>() + "\"");
    return *kind;
}

float ReadPositive(const nlohmann::json& entry, const char* field, const std::string& source,
                   const std::string& where) {
    auto it = entry.find(field);
    if (it == entry.end() || !it->is_number())
        Fail(source, where + " needs a number \"" + field + "\"");
    float value = it->get<float>();
    // The negated test refuses 0 and negative values, and would refuse a NaN as well.
    if (!(value > 0))
        Fail(source, where + " has a \"" + field + "\" that is not above 0");
    return value;
}

TileSOPtr ReadTile(const nlohmann::json& entry, const std::string& source, const std::string& where) {
    if (!entry.is_object())
        Fail(source, where + " must be an object");
    auto tile = std::make_shared<TileSO>();
    tile->mobType = ParseKind(entry.value("mobType", nlohmann::json()), source, where + ".mobType");
    // Without a "mobSprite" the kind's own name is used, so mobType has to be set first.
    tile->mobSprite = entry.value("mobSprite", std::string(ToString(tile->mobType)));
    tile->mobHealth = ReadPositive(entry, "mobHealth", source, where);
    tile->mobDamage = ReadPositive(entry, "mobDamage", source, where);
    tile->mobAttackSpeed = ReadPositive(entry, "mobAttackSpeed", source, where);
    tile->mobNextEvolutionHealth = ReadPositive(entry, "mobNextEvolutionHealth", source, where);
    tile->mobNextEvolutionDamage = ReadPositive(entry, "mobNextEvolutionDamage", source, where);
    tile->mobNextEvolutionAttackSpeed = ReadPositive(entry, "mobNextEvolutionAttackSpeed", source, where);
    return tile;
}

}  // namespace

std::shared_ptr<LevelEnvSO> LevelEnvSO::FromJson(const nlohmann::json& document, const std::string& source) {
    if (!document.is_object())
        Fail(source, "the level asset must be an object");
    auto asset = std::make_shared<LevelEnvSO>();

    auto tiles = document.find("mobTiles");
    if (tiles == document.end() || !tiles->is_array() || tiles->empty())
        Fail(source, "\"mobTiles\" must be a non-empty list");
    std::set<MobType> seen;
    for (size_t i = 0; i < tiles->size(); ++i) {
        TileSOPtr tile = ReadTile((*tiles)[i], source, "mobTiles[" + std::to_string(i) + "]");
        // MobTile returns the first match, so a second tile of the same kind could never be looked
        // up.
        if (!seen.insert(tile->MobType()).second)
            Fail(source, "mobTiles[" + std::to_string(i) + "] repeats the kind " + ToString(tile->MobType()));
        asset->mobTiles.push_back(std::move(tile));
    }

    auto selection = document.find("levelTiles");
    if (selection == document.end() || !selection->is_array() || selection->empty())
        Fail(source, "\"levelTiles\" must be a non-empty list");
    for (size_t i = 0; i < selection->size(); ++i) {
        const nlohmann::json& entry = (*selection)[i];
        std::string where = "levelTiles[" + std::to_string(i) + "]";
        if (!entry.is_object())
            Fail(source, where + " must be an object");
        MobType kind = ParseKind(entry.value("mobTile", nlohmann::json()), source, where + ".mobTile");
        TileSOPtr tile = asset->MobTile(kind);
        if (!tile)
            Fail(source, where + ".mobTile names a kind missing from mobTiles: " + ToString(kind));
        // A missing level counts as 0. Only JSON integers pass, so 1 is accepted while 1.0 and "1"
        // are refused.
        auto level = entry.value("level", nlohmann::json(0));
        if (!level.is_number_integer() || level.get<int>() < 0 || level.get<int>() > 2)
            Fail(source, where + ".level must be 0, 1 or 2");
        // The count has no default, but 0 and negative integers load; the board deal sorts those
        // out when it draws them.
        auto count = entry.value("mobCount", nlohmann::json());
        if (!count.is_number_integer())
            Fail(source, where + " needs an integer \"mobCount\"");
        Pelotrix::Level built;
        // SetTile takes over the kind too, which is what Level(type) matches on later.
        built.SetTile(tile, static_cast<Stars>(level.get<int>()));
        built.mobCount = count.get<int>();
        asset->levelTiles.push_back(std::move(built));
    }
    return asset;
}

std::shared_ptr<LevelEnvSO> LevelEnvSO::LoadFile(const std::string& path) {
    // The path doubles as the source name, so the error text points to the file.
    return FromJson(ReadCatalogueFile(path), path);
}

}  // namespace Pelotrix
