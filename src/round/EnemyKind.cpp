/*
 * Turns a JSON document into the two lists of enemy kinds and stops at the first entry that breaks
 * a rule. LoadFile passes its path on as the source, FromJson checks the root, and Kinds builds
 * one list entry by entry with HexColor and Positive. These checks report through Fail, which
 * throws, so a half-filled result is never returned.
 */
#include "round/EnemyKind.h"

#include <cstdint>

#include <nlohmann/json.hpp>

#include "foundation/CatalogueError.h"

namespace Pelotrix::Units {

namespace {

[[noreturn]] void Fail(const std::string& source, const std::string& what) {
    throw CatalogueError(source + ": " + what);
}

// A number above 0 (or at least 0 when `zeroAllowed`).
float Positive(const nlohmann::json& kind, const char* field, const std::string& source,
               const std::string& where, bool zeroAllowed = false) {
    auto value = kind.find(field);
    // The order matters: a missing field must not be read, and get would throw the library's own
    // error on a value that is not a number.
    bool ok = value != kind.end() && value->is_number() &&
              (zeroAllowed ? value->get<float>() >= 0 : value->get<float>() > 0);
    if (!ok)
        Fail(source, where + "." + field +
                         (zeroAllowed ? " must be a number of 0 or more" : " must be a number above 0"));
    return value->get<float>();
}

Color HexColor(const nlohmann::json& kind, const std::string& source, const std::string& where) {
    auto value = kind.find("body");
    const std::string digits = "0123456789abcdefABCDEF";
    // The length is tested first, so reading index 0 and searching from 1 stay in range. The
    // search skips the '#': "#6A4C93" passes, "#6A4C9G" does not.
    if (value == kind.end() || !value->is_string() || value->get<std::string>().size() != 7 ||
        (*value).get<std::string>()[0] != '#' ||
        value->get<std::string>().find_first_not_of(digits, 1) != std::string::npos)
        Fail(source, where + ".body must be a colour \"#RRGGBB\"");
    // Six checked hex digits give at most 0xFFFFFF, so stoul can neither fail nor overflow here.
    return Color::FromRgb(
        static_cast<uint32_t>(std::stoul(value->get<std::string>().substr(1), nullptr, 16)));
}

std::vector<EnemyKind> Kinds(const nlohmann::json& document, const char* list, const std::string& source) {
    auto kinds = document.find(list);
    if (kinds == document.end() || !kinds->is_array() || kinds->empty())
        Fail(source, std::string("\"") + list + "\" must be a non-empty list");
    std::vector<EnemyKind> result;
    for (size_t i = 0; i < kinds->size(); ++i) {
        const nlohmann::json& entry = (*kinds)[i];
        // The second entry of "normal" gets the prefix "normal[1]", so a bad size is reported as
        // "normal[1].size must be a number above 0".
        std::string where = std::string(list) + "[" + std::to_string(i) + "]";
        if (!entry.is_object())
            Fail(source, where + " must be an object");
        EnemyKind kind;
        auto name = entry.find("name");
        if (name == entry.end() || !name->is_string() || name->get<std::string>().empty())
            Fail(source, where + ".name must be a non-empty text");
        kind.name = name->get<std::string>();
        kind.body = HexColor(entry, source, where);
        kind.hitPoints = Positive(entry, "hitPoints", source, where);
        kind.damage = Positive(entry, "damage", source, where, true);
        kind.attackSpeed = Positive(entry, "attackSpeed", source, where);
        kind.size = Positive(entry, "size", source, where);
        auto horns = entry.find("horns");
        // The test looks at the JSON type, so 2 is accepted and 2.0 is refused.
        if (horns == entry.end() || !horns->is_number_integer() || horns->get<int>() < 0)
            Fail(source, where + ".horns must be a whole number of 0 or more");
        kind.horns = horns->get<int>();
        result.push_back(std::move(kind));
    }
    return result;
}

}  // namespace

EnemyKinds EnemyKinds::FromJson(const nlohmann::json& document, const std::string& source) {
    if (!document.is_object())
        Fail(source, "must be an object with \"normal\" and \"tutorial\" lists");
    // Braces evaluate from left to right, so a fault in "normal" is reported before one in
    // "tutorial".
    return EnemyKinds{Kinds(document, "normal", source), Kinds(document, "tutorial", source)};
}

EnemyKinds EnemyKinds::LoadFile(const std::string& path) {
    return FromJson(ReadCatalogueFile(path), path);
}

}  // namespace Pelotrix::Units
