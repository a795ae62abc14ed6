#pragma once

#include <cstddef>
#include <string_view>

namespace Pelotrix::Nrbf::Utf8 {

// Length of the well-formed UTF-8 sequence that starts the text, or 0 when it is malformed
// (truncated, overlong, a surrogate or above U+10FFFF).
size_t SequenceLength(std::string_view text);

bool IsValid(std::string_view text);

}  // namespace Pelotrix::Nrbf::Utf8
