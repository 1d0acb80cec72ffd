// The signing key, the request signature and the context signature, against fixed vectors.
#include <gtest/gtest.h>

#include "services/web/request/envelope/BodyParts.h"
#include "services/web/request/envelope/CloudRequestConfiguration.h"
#include "services/web/request/envelope/RequestSignature.h"
#include "tests/services/web/request/RequestFakes.h"

using namespace webrequest_test;
using namespace VantrelModules::VantrelCloud::RequestManagement;
using VantrelModules::VantrelCloud::AuthenticationProviding::AuthenticationProviderRepository;

TEST(SigningKey, InterleavesTheHalvesOfBothSecretsAroundTheNonce) {
    struct Case {
        const char* secretPart;
        const char* shared;
        const char* nonce;
        const char* key;
    };
    // The key is first half of the secret part, first half of the shared secret, nonce, second
    // half of the secret part, second half of the shared secret. For "abc", "xyz" and "N", half of
    // three rounds down to one, so the pieces are a, x, N, bc, yz. An empty piece simply adds
    // nothing. The accented literal is split before its "a" because the hex escape would otherwise
    // take that letter as a further digit.
    const Case cases[] = {
        {"abcdef12", kSharedSecret, "n0nce", "abcd01234567-89ab-cdefn0nceef12-0123-456789abcdef"},
        {"abcdef12", kSharedSecret, "", "abcd01234567-89ab-cdefef12-0123-456789abcdef"},
        // An odd length: the second half is the longer one.
        {"abc", "", "", "abc"},
        {"abc", "xyz", "N", "axNbcyz"},
        // Halves count characters, not bytes: "éa" halves into "é" and "a".
        {"\xC3\xA9" "a", "", "-", "\xC3\xA9-a"},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SharedSecretGenerator::BuildKey(c.secretPart, c.shared, c.nonce), c.key) << c.secretPart;
    }
}

// The same wiring as a real signature, without a request builder: the body texts are written by
// hand, so the expected values depend on nothing the builder does.
class SignatureTest : public ::testing::Test {
protected:
    std::shared_ptr<FakeSystemInfo> systemInfo = std::make_shared<FakeSystemInfo>();
    std::shared_ptr<MemoryPersistedState> state = std::make_shared<MemoryPersistedState>();
    std::shared_ptr<AuthenticationProviderRepository> repository = std::make_shared<AuthenticationProviderRepository>();
    std::shared_ptr<CloudRequestConfiguration> configuration =
        std::make_shared<CloudRequestConfiguration>(systemInfo, "https://cloud.example", kSharedSecret);
    RequestSignature signature{std::make_shared<SharedSecretGenerator>(configuration, state, repository),
                               std::make_shared<HmacHashGenerator>()};
};

TEST_F(SignatureTest, SignsThePathFollowedByTheBodyTextUnderTheRequestKey) {
    // Registered after the signature object was built, which works because the provider is looked
    // up when a signature is calculated.
    repository->Register(std::make_shared<FixedProvider>(AuthenticationMode::Device, "abcdef12"));
    // The key takes its nonce from this state and not from the body text. The body below names the
    // same value, but only as part of the signed text.
    state->value = "n0nce";
    const std::string body =
        R"({"running":[],"supportedHashes":[],"targetingParameters":{},"nonceSession":"s1","nonceValue":"n0nce",)"
        R"("cnonce":42,"context":{"versionCode":412,"deviceUid":"abcdef12","signature":"SIG","buildId":7}})";
    // Sixty-four hex digits over the path directly followed by the body. Any change to the path,
    // the body, the nonce, the secret part or the shared secret gives another value.
    EXPECT_EQ(signature.Calculate("/game/v1/ab-tests/get", body, AuthenticationMode::Device),
              "b2b665294ce1ad7826f4aff79533313ea9654090d8a9b139d0ac34a4c35fbc02");
    // The base address is no part of the signed text, and one byte more changes it.
    EXPECT_NE(signature.Calculate("https://cloud.example/game/v1/ab-tests/get", body, AuthenticationMode::Device),
              "b2b665294ce1ad7826f4aff79533313ea9654090d8a9b139d0ac34a4c35fbc02");
    // Even a trailing space counts, so the body must be sent exactly as it was signed and not
    // written out a second time in another layout.
    EXPECT_NE(signature.Calculate("/game/v1/ab-tests/get", body + " ", AuthenticationMode::Device),
              "b2b665294ce1ad7826f4aff79533313ea9654090d8a9b139d0ac34a4c35fbc02");
    // Only Device has a provider here, so User has no secret part to build a key from.
    EXPECT_THROW((void)signature.Calculate("/x", body, AuthenticationMode::User), std::logic_error)
        << "a mode without a provider";
}

TEST(ContextSignature, IsTheLowerCaseMd5OfSignatureDeviceAndClientNonce) {
    EXPECT_EQ(SignatureHasher::Hash("AppSig", "abcdef12", 42), "5217ab010a171b0550081fdaded224ea");
    // Lower-cased before hashing.
    EXPECT_EQ(SignatureHasher::Hash("APPSIG", "ABCDEF12", 42), "5217ab010a171b0550081fdaded224ea");
    auto systemInfo = std::make_shared<FakeSystemInfo>();
    SignatureHasher hasher(systemInfo);
    // The body part supplies the client nonce, while the app signature and the device id come from
    // the system info. With its defaults and 42 this is the same digest as above.
    EXPECT_EQ(hasher.GetHashedSignature(NonceBodyPart(std::nullopt, "", 42)), "5217ab010a171b0550081fdaded224ea");
}

TEST(CloudRequestConfiguration, ReadsTheVersionCodeAsADecimalNumberOrZero) {
    // Spaces around the number are allowed, but the rest must be a whole number: "4a" gives 0 and
    // not 4. A number too large for an int, such as 99999999999, gives 0 as well and is not cut
    // down to the largest int.
    const std::pair<const char*, int> cases[] = {{"412", 412}, {" 7 ", 7}, {"-3", -3}, {"", 0},
                                                 {"4a", 0},    {"1.5", 0}, {"99999999999", 0}};
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(CloudRequestConfiguration::ParseVersionCode(text), value) << text;
    }
}
