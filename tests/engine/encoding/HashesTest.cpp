// Digest, HMAC, Base64, gzip and UUID results against published vectors, and UTF-8 encoding.
#include "engine/encoding/Encoding.h"
#include "engine/encoding/Gzip.h"
#include "engine/encoding/Hashes.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

struct DigestCase {
    std::string input;
    std::string md5;
    std::string sha1;
};

// The 80-digit input is longer than the 64-byte block of both digests, so it checks that state
// carries from one block to the next; the shorter inputs fit in one.
TEST(Hashes, Md5AndSha1MatchRfcVectors) {
    const DigestCase cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"a", "0cc175b9c0f1b6a831c399e269772661", "86f7e437faa5a7fce15d1ddcb9eaeaea377667b8"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0", "c12252ceda8be8994d5fa0290a47231c1d16aae3"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a", "50abf5706a150990a08b2c5ea40fa0e585554732"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Hashes::Md5Hex(c.input), c.md5) << c.input;
        EXPECT_EQ(Hashes::Sha1Hex(c.input), c.sha1) << c.input;
    }
    // The optional second argument asks for upper-case hex; the default is lower case.
    EXPECT_EQ(Hashes::Md5Hex("abc", true), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_EQ(Hashes::Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(Hashes, HmacSha256MatchesRfc4231) {
    struct Case {
        std::string key, data, mac;
    };
    const Case cases[] = {
        {std::string(20, '\x0b'), "Hi There", "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {"Jefe", "what do ya want for nothing?", "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {std::string(20, '\xaa'), std::string(50, '\xdd'), "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
        // A key longer than the block size is hashed first.
        {std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
    };
    for (const auto& c : cases) EXPECT_EQ(Hashes::HmacSha256Hex(c.key, c.data), c.mac) << c.data;
    // An empty key and message are valid input and still give a full digest of 32 bytes, or 64 hex
    // digits.
    EXPECT_EQ(Hashes::HmacSha256Hex("", "").size(), 64u);
    // The analytics collector's published vector.
    EXPECT_EQ(Hashes::HmacSha256Hex("01234567-89ab-cdef-0123-456789abcdef", R"({"eventList":[]})"),
              "b24f337f4dba56a17e3c94b03eeb7e078094acb6d4fe680d15769b9694dcc7e1");
}

// Keys either side of the 64-byte block (padded, used as it is, hashed first) and messages whose
// padding does or does not take another block; the hex, upper-case and byte forms agree. Values
// computed independently.
TEST(Hashes, HmacSha256AtBlockBoundaries) {
    // Byte i is (i * step + offset) % 256, so the key starts 1, 8, 15 and the data 5, 18, 31. Odd
    // steps repeat only after 256 bytes, so a misplaced or skipped block changes the digest.
    const auto pattern = [](std::size_t size, int step, int offset) {
        std::string text(size, '\0');
        for (std::size_t i = 0; i < size; ++i) text[i] = static_cast<char>((static_cast<int>(i) * step + offset) % 256);
        return text;
    };
    struct Case {
        std::size_t keySize, dataSize;
        std::string mac;
    };
    const Case cases[] = {
        {63, 55, "233da74c889f1f6119c5944ec6192071e89cb53518884a0db5a00fc2b60e7730"},
        {64, 56, "3da1c57165d1cb95221c14d2381f86de1aa213809fde9446e2b9d40e39df70f5"},
        {65, 63, "38bc50c7bdde6e8d4b7c6f42e6e14526f7c76f6eeb6ae435e4626fe3ae2e1d1a"},
        {64, 64, "df6ffdebfcb73701a8047181930f9e4cf0b8044481706c7dbf65659c5b00be6d"},
        {64, 119, "cdb90a48f8fc641a4c2673d727ccdd061adc613a513ccb0371bd91bbc48ef2e1"},
        {64, 120, "199f7485a22f0e1338b5208e5ecf2f8dc8cbf538e12b2d749ff67d048505e10d"},
        {0, 1000, "70e6aafe31aaa4e17ed75c377b08ac2f67ced0f917cf385cc607a11e829c9f01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.keySize) + "-byte key, " + std::to_string(c.dataSize) + "-byte message");
        const std::string key = pattern(c.keySize, 7, 1), data = pattern(c.dataSize, 13, 5);
        EXPECT_EQ(Hashes::HmacSha256Hex(key, data), c.mac);
        std::string upper = c.mac;
        for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        EXPECT_EQ(Hashes::HmacSha256Hex(key, data, true), upper);
        EXPECT_EQ(Encoding::ToHex(Hashes::HmacSha256(key, data)), c.mac);
    }
}

// Each thread keeps a few keyed contexts: a key met again, a key pushed out by others, keys that
// share a prefix, and threads signing at once must each sign as a fresh context would. (A key and
// the same key with zero bytes after it sign alike, as HMAC pads short keys with zeros.)
TEST(Hashes, HmacSha256KeepsEachKeyApartAcrossRepeatsAndThreads) {
    // The first four are near misses of one another: Jeff has the length of Jefe, Jef is its
    // prefix and Jefe! extends it. A context looked up by length or by prefix alone would sign
    // with the wrong key.
    const std::string keys[] = {"Jefe", "Jeff", "Jef", "Jefe!", "", std::string(20, '\x0b'),
                                std::string(131, '\xaa'), "01234567-89ab-cdef-0123-456789abcdef"};
    const std::string messages[] = {"what do ya want for nothing?", "", "Hi There", std::string(1000, 'm')};
    // Filled completely before any thread starts. The threads then only read it through at(),
    // which never inserts, so it needs no lock.
    std::map<std::pair<std::string, std::string>, std::string> expected;
    for (const auto& key : keys)
        for (const auto& message : messages) expected[{key, message}] = Hashes::HmacSha256Hex(key, message);
    // Two keys, one message: distinct, and the RFC's value for its own key.
    EXPECT_EQ(expected.at({"Jefe", messages[0]}), "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    EXPECT_NE(expected.at({"Jefe", messages[0]}), expected.at({"Jefe!", messages[0]}));
    EXPECT_NE(expected.at({"Jefe", messages[0]}), expected.at({"Jef", messages[0]}));
    EXPECT_NE(expected.at({"Jefe", messages[0]}), expected.at({"Jeff", messages[0]}));

    // Signs every message with every key and returns how many results differ. The start moves on
    // by one key each round and by `offset` per caller, so with offset 1 round 0 runs keys 1 to 7
    // and then 0. Counting, instead of asserting here, leaves the verdict to the main thread.
    const auto signAll = [&](int rounds, int offset) {
        int wrong = 0;
        for (int round = 0; round < rounds; ++round)
            for (std::size_t i = 0; i < std::size(keys); ++i) {
                const std::string& key = keys[(i + offset + round) % std::size(keys)];
                for (const auto& message : messages) wrong += Hashes::HmacSha256Hex(key, message) != expected.at({key, message});
                // The same key twice in a row reuses its context.
                wrong += Hashes::HmacSha256Hex(key, messages[0]) != expected.at({key, messages[0]});
            }
        return wrong;
    };
    // One pass on the main thread first, so a failure here points to the reuse of contexts and not
    // to threads running at once.
    EXPECT_EQ(signAll(3, 0), 0);
    // Starting at -1 tells a thread that stored no count from one that found no mismatch. Each
    // thread writes only its own element, and the vector keeps its size while they run, so the
    // writes do not collide.
    std::vector<int> wrong(4, -1);
    std::vector<std::thread> threads;
    // `t` is captured by value because the loop changes it while the threads run; the rest is
    // shared by reference and outlives them.
    for (int t = 0; t < 4; ++t) threads.emplace_back([&, t] { wrong[t] = signAll(20, t); });
    // All threads must be joined before `wrong` is read.
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(wrong, std::vector<int>(4, 0));
}

// The plain texts go through each remainder of three bytes: one left over gives two padding signs,
// two give one, none gives none.
TEST(Encoding, Base64RoundTripsAndRejectsMalformedText) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(Encoding::Base64Encode(plain), encoded);
        auto decoded = Encoding::Base64Decode(encoded);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(Encoding::ToString(*decoded), plain);
    }
    // In order: a length that is no multiple of four, a trailing line break, a single data
    // character (6 bits, less than a byte), a character outside the alphabet, and padding in
    // front. Decoding is strict, so callers must strip line breaks themselves.
    for (const char* bad : {"Zg=", "Zm9v\n", "Z===", "Zm9*", "=Zm9"}) EXPECT_FALSE(Encoding::Base64Decode(bad)) << bad;
    EXPECT_EQ(Encoding::ToHex({0x00, 0xAB, 0xFF}), "00abff");
    // Hex is written in lower case but read in either. An odd number of digits or a non-hex
    // character gives no result.
    EXPECT_EQ(Encoding::FromHex("00abFF"), (Bytes{0x00, 0xAB, 0xFF}));
    EXPECT_FALSE(Encoding::FromHex("abc"));
    EXPECT_FALSE(Encoding::FromHex("zz"));
}

TEST(Gzip, RoundTripWithFixedHeaderAndRejectsDamage) {
    std::string text(5000, 'x');
    text += "some tail text";
    Bytes packed = Gzip::Compress(text);
    // A gzip stream has at least a 10-byte header and an 8-byte trailer, 18 in all, so the header
    // bytes below can be indexed.
    ASSERT_GE(packed.size(), 18u);
    EXPECT_EQ(packed[0], 0x1f);
    EXPECT_EQ(packed[1], 0x8b);
    EXPECT_EQ(packed[2], 8);  // deflate
    EXPECT_EQ((Bytes{packed[4], packed[5], packed[6], packed[7]}), (Bytes{0, 0, 0, 0}));  // MTIME 0
    // With the time field fixed at zero, the same input packs to the same bytes each time.
    EXPECT_EQ(Gzip::Compress(text), packed);
    auto unpacked = Gzip::Decompress(packed);
    ASSERT_TRUE(unpacked);
    EXPECT_EQ(Encoding::ToString(*unpacked), text);

    // Six bytes off the end leave two of the 8-byte trailer that holds the checksum and the
    // length, so the stream cannot be verified and is refused.
    Bytes truncated(packed.begin(), packed.end() - 6);
    EXPECT_FALSE(Gzip::Decompress(truncated));
    Bytes corrupt = packed;
    // Byte 12 lies beyond the ten-byte header, so the magic bytes stay valid and the damage has to
    // be found while unpacking.
    corrupt[12] ^= 0xFF;
    EXPECT_FALSE(Gzip::Decompress(corrupt));
    EXPECT_FALSE(Gzip::Decompress(Encoding::ToBytes("not gzip at all, not gzip")));
    // The text unpacks to 5014 bytes. Going over the cap fails the whole call; it does not return
    // the first 100 bytes.
    EXPECT_FALSE(Gzip::Decompress(packed, 100));  // inflates past the cap
    // Unpacking to nothing is a success: the result is present and empty, which differs from the
    // missing result of a failure.
    auto empty = Gzip::Decompress(Gzip::Compress(""));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
}

TEST(Encoding, UuidV4HasVersionAndVariantAndFollowsItsSource) {
    std::uint8_t counter = 0;
    // The source is called once for each of the 16 bytes, in order, so the counter gives 00 to 0f
    // and shows which bits are overwritten.
    auto source = [&counter] { return counter++; };
    std::string a = NewUuidV4(source);
    // Byte 6 keeps its low half and takes version 4 above it, 06 becoming 46. Byte 8 has its top
    // two bits set to 10, 08 becoming 88. From ff the same two steps give 4f and bf.
    EXPECT_EQ(a, "00010203-0405-4607-8809-0a0b0c0d0e0f");
    std::uint8_t all = 0xFF;
    std::string b = NewUuidV4([&] { return all; });
    EXPECT_EQ(b, "ffffffff-ffff-4fff-bfff-ffffffffffff");
    EXPECT_TRUE(std::regex_match(a, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")));
}

// The values sit on both sides of each change of length: 7F and 80, 7FF and 800, FFFF and 10000.
// The two forms differ only for surrogates, where the unchecked one encodes the bits as they are:
// D800 becomes ED A0 80.
TEST(Encoding, Utf8EncodesEachLengthAndTheCheckedFormReplacesWhatIsNotText) {
    struct Case {
        std::uint32_t codePoint;
        std::string checked;
        std::string unchecked;
    };
    const Case cases[] = {
        {0x41, "A", "A"},
        {0x7F, "\x7F", "\x7F"},
        {0x80, "\xC2\x80", "\xC2\x80"},
        {0x7FF, "\xDF\xBF", "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80", "\xE0\xA0\x80"},
        {0xFFFF, "\xEF\xBF\xBF", "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80", "\xF0\x90\x80\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
        // A lone surrogate: U+FFFD, or its three-byte form kept for a JSON escape's round trip.
        {0xD800, "\xEF\xBF\xBD", "\xED\xA0\x80"},
        {0xDFFF, "\xEF\xBF\xBD", "\xED\xBF\xBF"},
    };
    for (const Case& c : cases) {
        // The leading character shows that the function appends to the string and keeps what was
        // in it.
        std::string checked = "<";
        AppendUtf8(checked, c.codePoint);
        EXPECT_EQ(checked, "<" + c.checked) << std::hex << c.codePoint;
        std::string unchecked;
        AppendUtf8Unchecked(unchecked, c.codePoint);
        EXPECT_EQ(unchecked, c.unchecked) << std::hex << c.codePoint;
    }
    std::string past;
    // One past the last code point, 10FFFF, is replaced just as a surrogate is.
    AppendUtf8(past, 0x110000);
    EXPECT_EQ(past, "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace engine
