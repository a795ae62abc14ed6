/*
 * Checks UTF-8 one sequence at a time: SequenceLength decodes the character at the front, and
 * IsValid strips sequence after sequence until the text is empty or one fails.
 */
#include "foundation/nrbf/Utf8.h"

#include <cstdint>

namespace Pelotrix::Nrbf::Utf8 {

size_t SequenceLength(std::string_view text) {
    if (text.empty())
        return 0;
    auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    uint8_t lead = byte(0);
    if (lead < 0x80)
        return 1;
    size_t length = 0;
    uint32_t codePoint = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        codePoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        codePoint = lead & 0x07;
    } else {
        return 0;
    }
    if (text.size() < length)
        return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
        codePoint = (codePoint << 6) | (byte(i) & 0x3F);
    }
    // Indexed by length, the smallest code point that needs that many bytes: C1 81 decodes to
    // 0x41, below 0x80, so this overlong form is refused.
    static constexpr uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (codePoint < kSmallest[length] || codePoint > 0x10FFFF)
        return 0;
    if (codePoint >= 0xD800 && codePoint <= 0xDFFF)
        return 0;
    return length;
}

bool IsValid(std::string_view text) {
    while (!text.empty()) {
        size_t length = SequenceLength(text);
        // Zero has to end the loop, since removing a prefix of 0 would never shorten the text.
        if (length == 0)
            return false;
        text.remove_prefix(length);
    }
    return true;
}

}  // namespace Pelotrix::Nrbf::Utf8
