/*
 * Checks that KeyCodeName and KeyCodeFromName undo each other from Space to F12, and that lookup
 * ignores case and accepts a few aliases.
 */
#include <gtest/gtest.h>

#include "platform/input/InputEvent.h"

using namespace Pelotrix;

TEST(KeyCode, NamesRoundTrip) {
    // Counts by integer value, so each one in this range needs a name that maps back to it.
    for (int k = static_cast<int>(KeyCode::Space); k <= static_cast<int>(KeyCode::F12); ++k) {
        auto key = static_cast<KeyCode>(k);
        std::string name(KeyCodeName(key));
        EXPECT_NE(name, "None") << k;
        EXPECT_EQ(KeyCodeFromName(name), key) << name;
    }
    const std::pair<const char*, KeyCode> aliases[] = {
        {"space", KeyCode::Space},  {"ESCAPE", KeyCode::Escape}, {"Esc", KeyCode::Escape},
        {"enter", KeyCode::Return}, {"7", KeyCode::Alpha7},      {"f10", KeyCode::F10},
        {"", KeyCode::None},        {"Spacebar", KeyCode::None}, {"None", KeyCode::None},
    };
    for (auto [name, key] : aliases)
        EXPECT_EQ(KeyCodeFromName(name), key) << name;
}
