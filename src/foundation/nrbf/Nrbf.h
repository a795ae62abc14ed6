#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/nrbf/Base64.h"
#include "foundation/nrbf/DecodeError.h"
#include "foundation/nrbf/EncodeError.h"

// The binary object stream (MS-NRBF) in which every persistent value is stored, as JSON graphs:
// a class object is {"$class":NAME, member...} in stream order, an array a JSON array, references
// are resolved in place and a reference back into the object being expanded is {"$ref":ID}.
// Primitives: booleans and integers up to 2^53 in magnitude as JSON values; larger 64-bit integers
// as decimal text; Single and Double as numbers ("NaN", "Infinity", "-Infinity" as text); Char as a
// one-character string; Decimal as a number when a double holds it exactly, else its text;
// TimeSpan as its tick count (100 ns); DateTime as "yyyy-MM-ddTHH:mm:ss.fffffff" with "Z" for UTC.
namespace Pelotrix::Nrbf {

// Decodes one complete stream (nothing may follow the message end). Throws DecodeError.
nlohmann::ordered_json Decode(std::span<const uint8_t> bytes);

// Encodes a graph as the game writes it (see NrbfWriter for the inferred types of other graphs);
// a null graph gives the empty stream the game stores for a null reference. Throws EncodeError.
std::vector<uint8_t> Encode(const nlohmann::ordered_json& graph);

// The display name of the library that holds the game's own types.
std::string LibraryDisplayName();

// True when the text is valid Base64 whose bytes start with a stream header of version 1.0.
bool LooksLikeStream(std::string_view base64Text);

}  // namespace Pelotrix::Nrbf
