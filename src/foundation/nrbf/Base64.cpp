/*
 * Converts bytes to Base64 text and back in groups of three bytes and four symbols. Encoding
 * indexes the alphabet directly, while decoding uses a reverse table computed from that same
 * alphabet at compile time, so the two cannot disagree. Every rejected input ends in Fail.
 */
#include "foundation/nrbf/Base64.h"

#include <array>

namespace Pelotrix::Base64 {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Maps a character code to its 6-bit value, 'A' to 0 and '/' to 63. All other codes, '=' included,
// stay at -1, since 0 is a real value.
constexpr std::array<int8_t, 256> MakeReverse() {
    std::array<int8_t, 256> table{};
    for (auto& entry : table)
        entry = -1;
    for (int i = 0; i < 64; ++i)
        table[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
    return table;
}

constexpr std::array<int8_t, 256> kReverse = MakeReverse();

[[noreturn]] void Fail() {
    throw Nrbf::DecodeError("not valid Base64");
}

}  // namespace

std::string Encode(std::span<const uint8_t> bytes) {
    std::string text;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    text.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        uint32_t triple = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        text.push_back(kAlphabet[(triple >> 18) & 63]);
        text.push_back(kAlphabet[(triple >> 12) & 63]);
        text.push_back(kAlphabet[(triple >> 6) & 63]);
        text.push_back(kAlphabet[triple & 63]);
    }
    size_t rest = bytes.size() - i;
    if (rest == 1) {
        uint32_t triple = uint32_t{bytes[i]} << 16;
        text.push_back(kAlphabet[(triple >> 18) & 63]);
        text.push_back(kAlphabet[(triple >> 12) & 63]);
        text.append("==");
    } else if (rest == 2) {
        uint32_t triple = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8);
        text.push_back(kAlphabet[(triple >> 18) & 63]);
        text.push_back(kAlphabet[(triple >> 12) & 63]);
        text.push_back(kAlphabet[(triple >> 6) & 63]);
        text.push_back('=');
    }
    return text;
}

std::vector<uint8_t> Decode(std::string_view text) {
    if (text.size() % 4 != 0)
        Fail();
    size_t padding = 0;
    // The length is a nonzero multiple of four here, so the second to last character exists.
    if (!text.empty() && text.back() == '=')
        padding = text[text.size() - 2] == '=' ? 2 : 1;
    std::vector<uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        bool last = i + 4 == text.size();
        // Only the final group may be short. A '=' anywhere else counts as a symbol and fails the
        // table lookup.
        size_t symbols = last ? 4 - padding : 4;
        uint32_t quad = 0;
        for (size_t k = 0; k < 4; ++k) {
            int value = 0;
            if (k < symbols) {
                value = kReverse[static_cast<uint8_t>(text[i + k])];
                if (value < 0)
                    Fail();
            }
            // Padding places shift in zero bits, so whole bytes stay at the same positions: "TQ=="
            // gives 4D0000.
            quad = (quad << 6) | static_cast<uint32_t>(value);
        }
        bytes.push_back(static_cast<uint8_t>(quad >> 16));
        if (symbols >= 3)
            bytes.push_back(static_cast<uint8_t>(quad >> 8));
        if (symbols == 4)
            bytes.push_back(static_cast<uint8_t>(quad));
        // Bits below the last whole byte must be zero, so every byte string has one spelling.
        if (symbols == 2 && (quad & 0xFFFF) != 0)
            Fail();
        // "TWE=" gives 4D6100 and passes; "TWF=" gives 4D6140, whose low byte is not zero, and
        // fails.
        if (symbols == 3 && (quad & 0xFF) != 0)
            Fail();
    }
    return bytes;
}

}  // namespace Pelotrix::Base64
