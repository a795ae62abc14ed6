#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "foundation/EnumTraits.h"

namespace Pelotrix::Managers {

// The phases of a mahjong round. Member names are sent as text (the fight result).
enum class GameState : int32_t {
    None = 0,
    LoadingMainMenu = 1,
    MainMenu = 2,
    SettingsMenu = 3,
    Game = 4,
    Fight = 5,
    Victory = 6,
    Defeat = 7,
};

}  // namespace Pelotrix::Managers

namespace Pelotrix {

template <>
struct EnumTraits<Managers::GameState> {
    static constexpr std::string_view className = "Pelotrix.Managers.GameState";
    static constexpr std::array<std::string_view, 8> names = {
        "None", "LoadingMainMenu", "MainMenu", "SettingsMenu", "Game", "Fight", "Victory", "Defeat",
    };
};

}  // namespace Pelotrix
