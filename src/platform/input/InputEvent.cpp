/*
 * Converts key codes to names and back through one table indexed by the enum's value. Looking up a
 * name scans that table first, then tries a few aliases, and ends in None.
 */
#include "platform/input/InputEvent.h"

#include <array>
#include <cctype>
#include <string>

namespace Pelotrix {

namespace {

// The order must match KeyCode exactly. The size follows from F12 being the last key, so a
// forgotten name compiles, shifts the later ones and leaves an empty entry at the end.
constexpr std::array<std::string_view, static_cast<size_t>(KeyCode::F12) + 1> kNames = {
    "None",      "Space",     "Return",     "Escape",      "Backspace",
    "Tab",       "Delete",    "LeftArrow",  "RightArrow",  "UpArrow",
    "DownArrow", "LeftShift", "RightShift", "LeftControl", "RightControl",
    "A",         "B",         "C",          "D",           "E",
    "F",         "G",         "H",          "I",           "J",
    "K",         "L",         "M",          "N",           "O",
    "P",         "Q",         "R",          "S",           "T",
    "U",         "V",         "W",          "X",           "Y",
    "Z",         "Alpha0",    "Alpha1",     "Alpha2",      "Alpha3",
    "Alpha4",    "Alpha5",    "Alpha6",     "Alpha7",      "Alpha8",
    "Alpha9",    "F1",        "F2",         "F3",          "F4",
    "F5",        "F6",        "F7",         "F8",          "F9",
    "F10",       "F11",       "F12",
};

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    // std::tolower is undefined for negative char values, hence the casts to unsigned char.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

std::string_view KeyCodeName(KeyCode key) {
    // A negative value becomes a huge size_t, so one comparison covers both ends of the table.
    auto index = static_cast<size_t>(key);
    return index < kNames.size() ? kNames[index] : "None";
}

KeyCode KeyCodeFromName(std::string_view name) {
    // Index 0 is skipped because None is the result for no match anyway.
    for (size_t i = 1; i < kNames.size(); ++i)
        if (EqualsIgnoreCase(kNames[i], name))
            return static_cast<KeyCode>(i);
    // Common aliases: a bare digit, "Enter", "Esc".
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (name[0] - '0'));
    if (EqualsIgnoreCase(name, "Enter"))
        return KeyCode::Return;
    if (EqualsIgnoreCase(name, "Esc"))
        return KeyCode::Escape;
    return KeyCode::None;
}

}  // namespace Pelotrix
