/*
 * Turns a graph into the bytes of its JSON dump and back, and carries bytes as Base64 text. Going
 * out, a graph passes through the graph encoder and then the Base64 one; coming in, the order is
 * reversed. Both decoders throw the DecodeError declared here, so one catch covers the whole way
 * in. The functions are inline and share no state.
 */
#pragma once
// Temporary stand-in for the stream codec until it is merged: the graph travels as JSON
// text instead of a binary stream. Same API; deleted once the codec is in the tree.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Pelotrix::Nrbf {

class DecodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline nlohmann::ordered_json Decode(std::span<const uint8_t> bytes) {
    try {
        return nlohmann::ordered_json::parse(std::string(bytes.begin(), bytes.end()));
    } catch (const nlohmann::json::exception& e) {
        // The parser's own exception type stops here, so callers need to catch only DecodeError.
        throw DecodeError(e.what());
    }
}

inline std::vector<uint8_t> Encode(const nlohmann::ordered_json& graph) {
    std::string text = graph.dump();
    return {text.begin(), text.end()};
}

inline std::string LibraryDisplayName() {
    return std::string(PELOTRIX_LIBRARY_NAME) + ", Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
}

}  // namespace Pelotrix::Nrbf

namespace Pelotrix::Base64 {

inline constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

inline std::string Encode(std::span<const uint8_t> bytes) {
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        // Three bytes make 24 bits, read out as four 6-bit indices: 4D 61 6E gives 19, 22, 5, 46,
        // or "TWFu". Missing bytes count as zero bits, so 4D alone gives "TQ==".
        uint32_t chunk = static_cast<uint32_t>(bytes[i]) << 16;
        if (i + 1 < bytes.size())
            chunk |= static_cast<uint32_t>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size())
            chunk |= bytes[i + 2];
        out += kAlphabet[(chunk >> 18) & 63];
        out += kAlphabet[(chunk >> 12) & 63];
        out += i + 1 < bytes.size() ? kAlphabet[(chunk >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kAlphabet[chunk & 63] : '=';
    }
    return out;
}

inline std::vector<uint8_t> Decode(std::string_view text) {
    if (text.size() % 4 != 0)
        throw Nrbf::DecodeError("Base64 text length is not a multiple of 4");
    std::vector<uint8_t> out;
    for (size_t i = 0; i < text.size(); i += 4) {
        uint32_t chunk = 0;
        int pad = 0;
        for (size_t j = 0; j < 4; ++j) {
            char c = text[i + j];
            uint32_t v = 0;
            // Padding counts only in the last two places of the final group; elsewhere '=' goes to
            // the alphabet lookup, which does not find it.
            if (c == '=' && i + 4 == text.size() && j >= 2) {
                ++pad;
            } else {
                auto pos = kAlphabet.find(c);
                // A symbol after padding, as in "TQ=u", is refused as well.
                if (pos == std::string_view::npos || pad)
                    throw Nrbf::DecodeError("invalid Base64 character");
                v = static_cast<uint32_t>(pos);
            }
            chunk = (chunk << 6) | v;
        }
        out.push_back(static_cast<uint8_t>(chunk >> 16));
        if (pad < 2)
            out.push_back(static_cast<uint8_t>(chunk >> 8));
        if (pad < 1)
            out.push_back(static_cast<uint8_t>(chunk));
    }
    return out;
}

}  // namespace Pelotrix::Base64
