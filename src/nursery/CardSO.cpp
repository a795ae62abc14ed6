/*
 * Turns the JSON card catalogue into card assets, rejecting the whole document with an exception
 * at the first bad entry. LoadFile reads the file and passes it to FromJson, which walks the rows
 * in order, has ReadEntry check and build each asset, and refuses a kind it has already seen.
 * ReadEntry fills in kind, faces, stats and star levels, then calls SetType to copy kind and faces
 * into the cards. That copy is made once, so code that changes an asset's Type or Shirt later must
 * call SetType again.
 */
#include "nursery/CardSO.h"

#include <set>

#include <nlohmann/json.hpp>

#include "foundation/CatalogueError.h"

namespace Pelotrix {

void CardSO::SetType() {
    for (const CardPtr& card : {OneStar, TwoStars, ThreeStars}) {
        if (!card)
            continue;
        card->Type = Type;
        card->Shirt = Shirt;
    }
}

namespace {

// Does not return, so callers may use the iterator or optional they have just checked without an
// else branch.
[[noreturn]] void Fail(const std::string& source, const std::string& what) {
    throw CatalogueError(source + ": " + what);
}

float ReadShare(const nlohmann::json& stats, const char* field, const std::string& source,
                const std::string& where) {
    auto it = stats.find(field);
    if (it == stats.end() || !it->is_number())
        Fail(source, where + ".stats needs a number \"" + field + "\"");
    float value = it->get<float>();
    // The negated form also refuses NaN, for which both comparisons are false; 0 and 1 themselves
    // pass.
    if (!(value >= 0 && value <= 1))
        Fail(source, where + ".stats." + field + " must lie between 0 and 1");
    return value;
}

CardSOPtr ReadEntry(const nlohmann::json& entry, const std::map<DNAType, ShirtSOPtr>& shirts,
                    const std::string& source, const std::string& where) {
    if (!entry.is_object())
        Fail(source, where + " must be an object");
    auto asset = std::make_shared<CardSO>();

    auto type = entry.find("type");
    // A missing field, a value that is not a string and an unknown name all become nullopt, so one
    // message covers them.
    auto kind =
        type != entry.end() && type->is_string() ? TryParse<MobType>(type->get<std::string>()) : std::nullopt;
    if (!kind || *kind == MobType::Empty || *kind == MobType::NextEvolution)
        Fail(source, where + ".type must name a monster kind");
    asset->Type = *kind;

    auto dna = entry.find("dna");
    auto dnaType =
        dna != entry.end() && dna->is_string() ? TryParse<DNAType>(dna->get<std::string>()) : std::nullopt;
    if (!dnaType)
        Fail(source, where + ".dna must name a DNA kind");
    // A null pointer in the map counts as absent. The bare set is then made anew for this entry,
    // not shared with other kinds of the same DNA.
    if (auto shirt = shirts.find(*dnaType); shirt != shirts.end() && shirt->second) {
        asset->Shirt = shirt->second;
    } else {
        asset->Shirt = std::make_shared<ShirtSO>();
        asset->Shirt->Type = *dnaType;
    }

    auto name = entry.find("name");
    if (name == entry.end() || !name->is_string() || name->get<std::string>().empty())
        Fail(source, where + " needs a non-empty \"name\"");
    asset->Stats.Name = name->get<std::string>();
    asset->Description = entry.value("description", std::string());

    auto stats = entry.find("stats");
    if (stats == entry.end() || !stats->is_object())
        Fail(source, where + " needs an object \"stats\"");
    asset->Stats.atomAmount = ReadShare(*stats, "atom", source, where);
    asset->Stats.agilityAmount = ReadShare(*stats, "agility", source, where);
    asset->Stats.strengthAmount = ReadShare(*stats, "strength", source, where);
    asset->Stats.loveAmount = ReadShare(*stats, "love", source, where);

    // SetType copies only kind and faces, so each card's star level has to be set here.
    asset->OneStar->Star = Stars::One;
    asset->TwoStars->Star = Stars::Two;
    asset->ThreeStars->Star = Stars::Three;
    asset->SetType();
    return asset;
}

}  // namespace

std::vector<CardSOPtr> CardSO::FromJson(const nlohmann::json& document,
                                        const std::map<DNAType, ShirtSOPtr>& shirts,
                                        const std::string& source) {
    if (!document.is_object())
        Fail(source, "the card catalogue must be an object");
    auto cards = document.find("cards");
    if (cards == document.end() || !cards->is_array())
        Fail(source, "\"cards\" must be a list");
    std::vector<CardSOPtr> catalogue;
    std::set<MobType> seen;
    for (size_t i = 0; i < cards->size(); ++i) {
        // The index counts from zero: a bad love value in the third row is reported as
        // "cards[2].stats.love".
        std::string where = "cards[" + std::to_string(i) + "]";
        CardSOPtr asset = ReadEntry((*cards)[i], shirts, source, where);
        // The entry has been read in full by now, so a malformed duplicate reports its own error
        // before the repetition.
        if (!seen.insert(asset->Type).second)
            Fail(source, where + " repeats the kind " + ToString(asset->Type));
        catalogue.push_back(std::move(asset));
    }
    return catalogue;
}

std::vector<CardSOPtr> CardSO::LoadFile(const std::string& path,
                                        const std::map<DNAType, ShirtSOPtr>& shirts) {
    return FromJson(ReadCatalogueFile(path), shirts, path);
}

}  // namespace Pelotrix
