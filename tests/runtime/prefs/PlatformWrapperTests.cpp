// Tests of the small platform wrappers: SHA-1, UTF-8, screen orientation, engine application facts.
#include <gtest/gtest.h>

#include "engine/scene/Engine.h"
#include "runtime/prefs/PlatformWrappers.h"
#include "runtime/prefs/ScreenOrientationGetter.h"

using namespace VantrelModules::RuntimeTools;

namespace {

// Writes two digits per byte, high half first, so 0xC3 becomes c3. Bytes below 16 keep their
// leading zero, which a digest comparison needs.
std::string Hex(const Wrappers::Bytes& bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    for (auto b : bytes) {
        hex.push_back(digits[b >> 4]);
        hex.push_back(digits[b & 15]);
    }
    return hex;
}

TEST(PlatformWrappers, Sha1MatchesTheReferenceVectorsAndReusesItsHasher) {
    Wrappers::VantrelSha1CryptoServiceProvider sha1;
    Wrappers::VantrelEncoding utf8;
    struct Case {
        std::string input;
        const char* digest;
    };
    const Case cases[] = {
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
    };
    // The second round runs on the same hasher, straight after the empty input. State left over
    // from an earlier digest would change the results here.
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases) EXPECT_EQ(Hex(sha1.ComputeHash(utf8.Utf8GetBytes(c.input))), c.digest) << c.input;
    }
    // Two bytes for one character show that the text is passed on as UTF-8.
    EXPECT_EQ(utf8.Utf8GetBytes("é"), (Wrappers::Bytes{0xC3, 0xA9}));
}

TEST(PlatformWrappers, OppositeOrientation) {
    engine::Engine engine;
    Orientation::ScreenOrientationGetter getter;
    using engine::ScreenOrientation;
    // The mapping is not its own inverse: LandscapeRight gives Portrait, but Portrait gives
    // LandscapeLeft. Unknown and PortraitUpsideDown are treated like Portrait.
    const std::pair<ScreenOrientation, ScreenOrientation> cases[] = {
        {ScreenOrientation::Portrait, ScreenOrientation::LandscapeLeft},
        {ScreenOrientation::LandscapeLeft, ScreenOrientation::Portrait},
        {ScreenOrientation::LandscapeRight, ScreenOrientation::Portrait},
        {ScreenOrientation::PortraitUpsideDown, ScreenOrientation::LandscapeLeft},
        {ScreenOrientation::Unknown, ScreenOrientation::LandscapeLeft},
    };
    for (const auto& [current, opposite] : cases) {
        // The getter was made before this change, so it must ask the screen on each call and not
        // keep an earlier answer.
        engine::Screen::SetOrientation(current);
        EXPECT_EQ(getter.GetOrientation(), current);
        EXPECT_EQ(getter.GetOppositeOrientation(), opposite) << static_cast<int>(current);
    }
}

TEST(PlatformWrappers, EngineApplicationForwardsToTheEngine) {
    engine::Engine engine;
    engine.application().engineVersion = "9.9.9";
    engine.application().internetReachability = engine::NetworkReachability::ReachableViaCarrierDataNetwork;
    // The wrapper is given no engine; it has to find the live one, whose fields were set above to
    // recognisable values.
    Wrappers::EngineApplication application;
    EXPECT_EQ(application.GetEngineVersion(), "9.9.9");
    EXPECT_EQ(application.GetInternetReachability(), engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    application.Quit();
    EXPECT_TRUE(engine.quitRequested());
}

}  // namespace
