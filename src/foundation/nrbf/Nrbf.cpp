/*
 * Gives each decode or encode call its own reader or writer, and offers a quick test of whether a
 * text could be a stream.
 */
#include "foundation/nrbf/Nrbf.h"

#include "foundation/nrbf/NrbfReader.h"
#include "foundation/nrbf/NrbfWriter.h"

namespace Pelotrix::Nrbf {

nlohmann::ordered_json Decode(std::span<const uint8_t> bytes) {
    return NrbfReader(bytes).Read();
}

std::vector<uint8_t> Encode(const nlohmann::ordered_json& graph) {
    return NrbfWriter().Write(graph);
}

std::string LibraryDisplayName() {
    return std::string(PELOTRIX_LIBRARY_NAME) + ", Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
}

// Looks only at the leading bytes, so true does not promise that Decode will succeed. Bad Base64
// gives false instead of an exception.
bool LooksLikeStream(std::string_view base64Text) {
    std::vector<uint8_t> bytes;
    try {
        bytes = Base64::Decode(base64Text);
    } catch (const DecodeError&) {
        return false;
    }
    // The last read below starts at offset 13 and takes four bytes, so 17 are needed.
    if (bytes.size() < 17)
        return false;
    auto int32At = [&](size_t offset) {
        return static_cast<int32_t>(uint32_t{bytes[offset]} | (uint32_t{bytes[offset + 1]} << 8) |
                                    (uint32_t{bytes[offset + 2]} << 16) |
                                    (uint32_t{bytes[offset + 3]} << 24));
    };
    return bytes[0] == 0 && int32At(9) == 1 && int32At(13) == 0;
}

}  // namespace Pelotrix::Nrbf
