/*
 * Checks Base64 in both directions against known pairs and all 256 byte values, then checks that
 * decoding refuses any spelling but the canonical one. That strictness gives a byte sequence a
 * single accepted text.
 */
#include <gtest/gtest.h>

#include "foundation/nrbf/Base64.h"

namespace Pelotrix {
namespace {

// The braces pick the iterator-range constructor, since pointers cannot become uint8_t elements.
std::vector<uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

TEST(Base64, EncodesTheStandardVectorsAndDecodesThemBack) {
    struct Case {
        const char* plain;
        const char* encoded;
    };
    // Lengths 0 to 6 cover each remainder modulo three, and so zero, one and two padding
    // characters.
    const Case cases[] = {{"", ""},
                          {"f", "Zg=="},
                          {"fo", "Zm8="},
                          {"foo", "Zm9v"},
                          {"foob", "Zm9vYg=="},
                          {"fooba", "Zm9vYmE="},
                          {"foobar", "Zm9vYmFy"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Base64::Encode(Bytes(c.plain)), c.encoded);
        EXPECT_EQ(Base64::Decode(c.encoded), Bytes(c.plain));
    }
    // 256 is 85 groups of three plus one byte, so this text also ends in padding.
    std::vector<uint8_t> all(256);
    for (int i = 0; i < 256; ++i)
        all[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    std::string text = Base64::Encode(all);
    EXPECT_EQ(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos);
    EXPECT_EQ(Base64::Decode(text), all);
}

TEST(Base64, RejectsEverythingButCanonicalPaddedText) {
    const char* bad[] = {
        "Zg",        // missing padding
        "Zg=",       // short padding
        "Z===",      // too much padding
        "Zm9v\n",    // line break
        "Zm 9v",     // space
        "Zm9v====",  // padding group
        "Zg==Zg==",  // padding in the middle
        "Zh==",      // unused bits set
        "Zm9=",      // unused bits set
        "Zm-v",      // URL-safe alphabet
        "Zm_v",      // URL-safe alphabet
        "Zm9\x80",   // non-ASCII
        "=Zm9",      // padding first
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        try {
            Base64::Decode(text);
            ADD_FAILURE() << "accepted";
        } catch (const Nrbf::DecodeError& error) {
            // One fixed message serves all kinds of damage, so callers cannot tell them apart by
            // text.
            EXPECT_STREQ(error.what(), "not valid Base64");
        }
    }
}

}  // namespace
}  // namespace Pelotrix
