/*
 * Compares digests, keyed digests and both Base64 forms with known answers. Digests are checked as
 * hex text and the HMAC as raw bytes that are then turned into hex. The Base64 tests go both ways,
 * and also check that malformed text gives no value at all, which differs from the empty string
 * that empty text decodes to.
 */
#include "engine/core/hash.h"

#include <gtest/gtest.h>

#include <string>

namespace engine::hash {
namespace {

TEST(Hash, DigestsOfNothingAndOfAbc) {
    EXPECT_EQ(Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Sha1Hex(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_EQ(Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Md5Hex("abc", HexCase::Upper), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_EQ(Sha1Hex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(Hash, DigestsSeeEveryByteIncludingZeros) {
    // The length is given because a plain literal would end at the zero, making this string equal
    // to "a".
    const std::string with_zero("a\0b", 3);
    EXPECT_NE(Sha1Hex(with_zero), Sha1Hex("a"));
    EXPECT_EQ(Sha1Hex(with_zero).size(), 40U);
}

TEST(Hash, HmacSha256MatchesPublishedVectors) {
    struct Case {
        std::string key, message, expected;
    };
    const Case cases[] = {
        {std::string(20, '\x0b'), "Hi There", "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {"Jefe", "what do ya want for nothing?", "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        // A key longer than the block is hashed first.
        {std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
    };
    for (const auto& c : cases) {
        const std::string mac = HmacSha256(c.key, c.message);
        // The result is 32 raw bytes, which Hex turns into the 64 digits compared below.
        EXPECT_EQ(mac.size(), 32U);
        EXPECT_EQ(Hex(mac), c.expected) << c.message;
    }
}

TEST(Base64, StandardVectorsRoundTrip) {
    // The lengths cover each padding: one byte over a multiple of three gives two letters and
    // "==", two bytes over give three letters and "=", and none over gives no padding.
    const std::pair<std::string, std::string> cases[] = {{"", ""},
                                                         {"f", "Zg=="},
                                                         {"fo", "Zm8="},
                                                         {"foo", "Zm9v"},
                                                         {"foob", "Zm9vYg=="},
                                                         {"fooba", "Zm9vYmE="},
                                                         {"foobar", "Zm9vYmFy"}};
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(Base64Encode(bytes), text);
        EXPECT_EQ(Base64Decode(text), bytes) << text;
    }
    // Five bytes with a zero among them, so the length is given; they also bring out "/", the last
    // letter of the alphabet.
    const std::string binary("\xff\xfe\x00\x3e\x3f", 5);
    EXPECT_EQ(Base64Encode(binary), "//4APj8=");
    EXPECT_EQ(Base64Decode("//4APj8="), binary);
}

TEST(Base64, MalformedTextDecodesToNothing) {
    // In turn: a length not divisible by four, a foreign letter, a space, one letter before the
    // padding, padding alone, text after padding, and a newline where padding belongs.
    for (const char* text : {"Zg=", "Zm9v!A==", "Zm 9v", "Z===", "====", "Zg==Zg==", "Zm9vYg=\n"}) {
        EXPECT_EQ(Base64Decode(text), std::nullopt) << text;
    }
}

TEST(Base64, UrlFormHasNoPaddingAndItsOwnLetters) {
    const std::string binary("\xfb\xff\xbf", 3);  // encodes to "+/+/" in the standard alphabet
    EXPECT_EQ(Base64UrlEncode(binary), "-_-_");
    EXPECT_EQ(Base64UrlDecode("-_-_"), binary);
    EXPECT_EQ(Base64UrlEncode("f"), "Zg");
    EXPECT_EQ(Base64UrlDecode("Zg"), "f");
    EXPECT_EQ(Base64UrlDecode("Zm8"), "fo");
    // Padding and the standard letters are refused here. Five letters are refused too: the fifth
    // carries 6 bits, too few for a byte.
    for (const char* text : {"Zg==", "+/+/", "Zm9vY"}) EXPECT_EQ(Base64UrlDecode(text), std::nullopt) << text;
}

}  // namespace
}  // namespace engine::hash
