#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/nrbf/DecodeError.h"

namespace Pelotrix::Base64 {

// Standard alphabet, '=' padding, no line breaks.
std::string Encode(std::span<const uint8_t> bytes);

// Strict: the length must be a multiple of four, only the standard alphabet, padding only at the
// end and unused bits of the last symbol zero. Anything else throws Nrbf::DecodeError("not valid Base64").
std::vector<uint8_t> Decode(std::string_view text);

}  // namespace Pelotrix::Base64
