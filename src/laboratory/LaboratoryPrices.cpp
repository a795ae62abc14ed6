/*
 * Turns a JSON document into checked prices and throws at the first rule broken, so a caller never
 * receives a half-filled result. LoadFile passes the path on as the source, which then heads the
 * messages raised here.
 */
#include "laboratory/LaboratoryPrices.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "foundation/CatalogueError.h"
#include "foundation/EnumTraits.h"

namespace Pelotrix {

namespace {

[[noreturn]] void Fail(const std::string& source, const std::string& what) {
    throw CatalogueError(source + ": " + what);
}

// The where prefix carries its own dot, giving names such as offers[2].cost; top-level fields pass
// an empty one.
int32_t Coins(const nlohmann::json& object, const char* field, const std::string& source,
              const std::string& where) {
    auto value = object.find(field);
    // The type test must precede the reads, and it turns away 40.0 as well as text. Reading 64
    // bits lets 3000000000 be seen as too large instead of being cut down to 32 bits first.
    if (value == object.end() || !value->is_number_integer() || value->get<int64_t>() <= 0 ||
        value->get<int64_t>() > INT32_MAX)
        Fail(source, where + field + " must be a whole number above 0");
    return value->get<int32_t>();
}

}  // namespace

LaboratoryPrices LaboratoryPrices::FromJson(const nlohmann::json& document, const std::string& source) {
    if (!document.is_object())
        Fail(source, "must be an object with \"tapIncome\" and \"offers\"");
    LaboratoryPrices prices;
    prices.tapIncome = Coins(document, "tapIncome", source, "");
    auto offers = document.find("offers");
    if (offers == document.end() || !offers->is_array() || offers->empty())
        Fail(source, "\"offers\" must be a non-empty list");
    for (size_t i = 0; i < offers->size(); ++i) {
        const nlohmann::json& entry = (*offers)[i];
        std::string where = "offers[" + std::to_string(i) + "]";
        if (!entry.is_object())
            Fail(source, where + " must be an object");
        auto type = entry.find("type");
        // A missing, non-text or unknown type all end as nullopt and share one error.
        std::optional<DNAType> dna = type != entry.end() && type->is_string()
                                         ? TryParse<DNAType>(type->get<std::string>())
                                         : std::nullopt;
        if (!dna)
            Fail(source, where + ".type must name a DNA type");
        // Compares with the offers accepted so far, so the later duplicate is the one reported.
        for (const Offer& earlier : prices.offers) {
            if (earlier.type == *dna)
                Fail(source, where + ".type " + ToString(*dna) + " is offered twice");
        }
        prices.offers.push_back(Offer{*dna, Coins(entry, "cost", source, where + ".")});
    }
    return prices;
}

LaboratoryPrices LaboratoryPrices::LoadFile(const std::string& path) {
    return FromJson(ReadCatalogueFile(path), path);
}

}  // namespace Pelotrix
