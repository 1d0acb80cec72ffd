// The request body, its text and its headers: the envelope members, decorations, metadata, and the
// duplicate-key rule.
#include <gtest/gtest.h>

#include "runtime/json/MiniJSON.h"
#include "services/web/request/envelope/BodyParts.h"
#include "services/web/request/envelope/CloudRequestConfiguration.h"
#include "services/web/request/envelope/EndpointWildcardMatcher.h"
#include "services/web/request/envelope/RequestBuilder.h"
#include "services/web/request/envelope/RequestSignature.h"
#include "tests/services/web/request/RequestFakes.h"

using namespace webrequest_test;
using namespace VantrelModules::VantrelCloud::RequestManagement;
namespace JSON = VantrelModules::JSON;
using VantrelModules::VantrelCloud::AuthenticationProviding::AuthenticationProviderRepository;

namespace {

// Either text may be empty, which lets a test check that the decorator drops such an entry.
class Decoration : public IContextDecorationProvider {
public:
    Decoration(std::string key, std::string value) : key(std::move(key)), value(std::move(value)) {}
    std::string GetKey() override { return key; }
    std::string GetValue() override { return value; }
    std::string key, value;
};

// Gives the same value for whichever endpoint it is asked about. Where it applies is decided by
// the patterns from GetEndPoints alone.
class MetaData : public IRequestMetaDataDecorator {
public:
    MetaData(std::string key, JSON::JsonValue value, std::vector<std::string> endPoints)
        : key(std::move(key)), value(std::move(value)), endPoints(std::move(endPoints)) {}
    std::string GetMetaDataKey() override { return key; }
    JSON::JsonValue GetMetaDataValue(std::string_view) override { return value; }
    std::vector<std::string> GetEndPoints() override { return endPoints; }
    std::string key;
    JSON::JsonValue value;
    std::vector<std::string> endPoints;
};

// Parses the text anew on each call, so two bodies in one test never start from the same table.
JSON::JsonValue Params(std::string_view json) { return JSON::MiniJSON::jsonDecode(json); }

// The tests and the builder's parts share these objects, so a test changes a field and the next
// body shows it. The facts are read while a body is built and not when the builder is made: a
// version code changed inside a test still takes effect.
class RequestBuilderTest : public ::testing::Test {
protected:
    // The order of these members matters. Their initializers run in order of declaration, and
    // configuration, signature and builder each use members above them; moved below its user, a
    // pointer would be read before it is set.
    std::shared_ptr<FakeSystemInfo> systemInfo = std::make_shared<FakeSystemInfo>();
    std::shared_ptr<MemoryPersistedState> state = std::make_shared<MemoryPersistedState>();
    std::shared_ptr<ScriptedRandom> random = std::make_shared<ScriptedRandom>();
    std::shared_ptr<MemoryInstallId> installId = std::make_shared<MemoryInstallId>();
    std::shared_ptr<AuthenticationProviderRepository> repository = std::make_shared<AuthenticationProviderRepository>();
    std::shared_ptr<CloudRequestConfiguration> configuration =
        std::make_shared<CloudRequestConfiguration>(systemInfo, "https://cloud.example", kSharedSecret);
    std::shared_ptr<ContextDecorator> decorator = std::make_shared<ContextDecorator>();
    std::shared_ptr<RequestMetaDataDecoratorRegistry> metaData = std::make_shared<RequestMetaDataDecoratorRegistry>();
    // Shares the state with the body parts, so the nonce value inside the signing key is the one
    // the body carries.
    std::shared_ptr<RequestSignature> signature = std::make_shared<RequestSignature>(
        std::make_shared<SharedSecretGenerator>(configuration, state, repository), std::make_shared<HmacHashGenerator>());
    RequestBuilder builder{metaData, signature,
                           std::make_shared<RequestBodyPartFactory>(configuration, state, random,
                                                                    std::make_shared<FixedBuildProperties>(),
                                                                    std::make_shared<SignatureHasher>(systemInfo),
                                                                    installId),
                           decorator};

    // Goes the whole way from a record's JSON to the text that would be sent, which lets a test
    // compare every member and its place at once.
    std::string Text(std::string_view params, std::string_view endPoint = "/game/v1/ab-tests/get") {
        return builder.GetPostData(builder.GetRequestBody(Params(params), endPoint));
    }
};

TEST_F(RequestBuilderTest, AFreshInstallSendsAnEmptyNonceValueAndNoSessionOrInstallId) {
    // Compared as one text because the order counts too: the record's own members, then the nonce
    // members, then the context. The missing nonce session is left out, while the missing nonce
    // value is sent empty.
    EXPECT_EQ(Text(R"({"running":[]})"),
              R"({"running":[],"nonceValue":"","cnonce":42,"context":{"versionCode":412,"deviceUid":"abcdef12",)"
              R"("signature":"5217ab010a171b0550081fdaded224ea","buildId":7}})");
    // The client nonce is drawn from zero up to the largest 32-bit signed number; the 42 in the
    // body is the scripted answer to that.
    EXPECT_EQ(random->lastMin, 0);
    EXPECT_EQ(random->lastMax, 2147483647);
}

TEST_F(RequestBuilderTest, AStoredNonceInstallIdAndAppFactsAreCarried) {
    state->session = "s1";
    state->value = "n0nce";
    installId->id = "inst-1";
    systemInfo->packageName = "com.vantrel.bubbles";
    systemInfo->versionName = "5.1.3";
    // Does not parse, so the context carries versionCode 0; the member itself is not dropped.
    systemInfo->versionCode = "not a number";
    // The context signature is the same as for the fresh install, because the app signature, the
    // device id and the nonce 42 are unchanged. Package name, version name and install id have no
    // part in it.
    EXPECT_EQ(Text("{}"),
              R"({"nonceSession":"s1","nonceValue":"n0nce","cnonce":42,"context":{"packageName":"com.vantrel.bubbles",)"
              R"("versionCode":0,"versionName":"5.1.3","deviceUid":"abcdef12",)"
              R"("signature":"5217ab010a171b0550081fdaded224ea","buildId":7,"installId":"inst-1"}})");
    installId->id = "";
    EXPECT_EQ(builder.GetRequestBody(Params("{}"), "/x")->getHashtable("context")->ContainsKey("installId"), false)
        << "an empty install id counts as unset";
}

TEST_F(RequestBuilderTest, EveryBodyDrawsItsOwnClientNonceAndContextSignature) {
    // Two numbers, so that the bodies can differ. With a single one queued, both would get the
    // same client nonce.
    random->answers = {1, 2};
    auto first = builder.GetRequestBody(Params("{}"), "/x");
    auto second = builder.GetRequestBody(Params("{}"), "/x");
    EXPECT_EQ(first->getInt("cnonce"), 1);
    EXPECT_EQ(second->getInt("cnonce"), 2);
    // Signature and device id are the same in both bodies, so the difference comes from the client
    // nonces 1 and 2.
    EXPECT_NE(first->getHashtable("context")->getString("signature"),
              second->getHashtable("context")->getString("signature"));
}

TEST_F(RequestBuilderTest, DecorationsJoinTheContextUnlessEmpty) {
    // Of the three decorations only this one has both a key and a value, and only this one reaches
    // the context.
    decorator->Register(std::make_shared<Decoration>("userId", "u-9"));
    decorator->Register(std::make_shared<Decoration>("empty", ""));
    decorator->Register(std::make_shared<Decoration>("", "no key"));
    auto context = builder.GetRequestBody(Params("{}"), "/x")->getHashtable("context");
    EXPECT_EQ(context->getString("userId"), "u-9");
    EXPECT_FALSE(context->ContainsKey("empty"));
    EXPECT_EQ(context->size(), 5u) << "four own members, the signature, and the one decoration";
}

TEST_F(RequestBuilderTest, ARecordsOwnContextIsExtendedAndANullOneReplaced) {
    auto own = builder.GetRequestBody(Params(R"({"context":{"extra":true}})"), "/x")->getHashtable("context");
    // Stops the test before the lines below go through a null table.
    ASSERT_TRUE(own);
    // The table keeps its insertion order: the record's own member stays in front and the
    // builder's members are added behind it.
    EXPECT_EQ(own->begin()->first, "extra");
    EXPECT_TRUE(own->ContainsKey("deviceUid"));
    auto replaced = builder.GetRequestBody(Params(R"({"context":null})"), "/x")->getHashtable("context");
    ASSERT_TRUE(replaced);
    // A null context counts as none, and a new one is built. It begins with versionCode because
    // the package name is empty here.
    EXPECT_EQ(replaced->begin()->first, "versionCode");
}

TEST_F(RequestBuilderTest, ADuplicateKeyInBodyContextOrDecorationsRaises) {
    // A null decorationKey means that the clash comes from the params alone and no decoration is
    // registered.
    struct Case {
        const char* params;
        const char* decorationKey;
    };
    // Each row collides in another place: two with envelope members of the body, one inside the
    // record's own context, and one between a decoration and a context member. The rule is to
    // raise and not to overwrite, so neither value is lost unseen.
    const Case raising[] = {
        {R"({"cnonce":1})", nullptr},
        {R"({"nonceValue":"x"})", nullptr},
        {R"({"context":{"deviceUid":"x"}})", nullptr},
        {"{}", "deviceUid"},
    };
    for (const Case& c : raising) {
        // A new decorator for each row, so the decoration of one row can't cause the exception of
        // another.
        auto local = std::make_shared<ContextDecorator>();
        if (c.decorationKey) local->Register(std::make_shared<Decoration>(c.decorationKey, "v"));
        RequestBuilder b{metaData, signature,
                         std::make_shared<RequestBodyPartFactory>(configuration, state, random,
                                                                  std::make_shared<FixedBuildProperties>(),
                                                                  std::make_shared<SignatureHasher>(systemInfo),
                                                                  installId),
                         local};
        EXPECT_THROW((void)b.GetRequestBody(Params(c.params), "/x"), std::logic_error) << c.params;
    }
    // Register takes both without complaint; the shared key is noticed only when a body is built.
    decorator->Register(std::make_shared<Decoration>("userId", "a"));
    decorator->Register(std::make_shared<Decoration>("userId", "b"));
    EXPECT_THROW((void)builder.GetRequestBody(Params("{}"), "/x"), std::logic_error) << "two decorations, one key";
}

TEST_F(RequestBuilderTest, OnlyTheFirstMatchingMetadataPatternAppliesAndItReplaces) {
    // Patterns are tried in the order they were first registered, so this one wins for the
    // ab-tests endpoint even though the next pattern fits it as well.
    metaData->RegisterProvider(std::make_shared<MetaData>("abTests", JSON::JsonValue(1),
                                                          std::vector<std::string>{"/game/*/ab-tests/get"}));
    metaData->RegisterProvider(std::make_shared<MetaData>("later", JSON::JsonValue(2),
                                                          std::vector<std::string>{"/game/v1/*"}));
    // Registered last but with the same pattern text as the first, so it applies together with the
    // first. The rule picks one pattern, not one provider.
    metaData->RegisterProvider(std::make_shared<MetaData>("running", JSON::JsonValue("replaced"),
                                                          std::vector<std::string>{"/game/*/ab-tests/get"}));
    auto body = builder.GetRequestBody(Params(R"({"running":[]})"), "/game/v1/ab-tests/get");
    EXPECT_EQ(body->getInt("abTests"), 1);
    EXPECT_FALSE(body->ContainsKey("later"));
    // Metadata overwrites a member the record already has, where a clash with an envelope member
    // would raise.
    EXPECT_EQ(body->getString("running"), "replaced");
    // The first pattern does not fit this endpoint, so the second gets its turn. This also shows
    // that the provider passed over above does work.
    EXPECT_EQ(builder.GetRequestBody(Params("{}"), "/game/v1/other")->getInt("later"), 2);
    EXPECT_FALSE(builder.GetRequestBody(Params("{}"), "/users/v4/get")->ContainsKey("later"));
}

TEST(EndpointWildcardMatcher, StarStandsForOneOrMoreLettersOrDigitsAnywhere) {
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"/devices/v1/create-or-update", "/devices/*/create-or-update", true},
        {"https://host/devices/v12/create-or-update", "/devices/*/create-or-update", true},
        {"/devices//create-or-update", "/devices/*/create-or-update", false},
        {"/devices/v-1/create-or-update", "/devices/*/create-or-update", false},
        {"/devices/create-or-update", "/devices/*/create-or-update", false},
        {"/a.b", "/a.b", true},
        {"/aXb", "/a.b", false},  // a dot is a dot, not any character
        {"/game/v1/x", "/game/*", true},
    };
    for (const auto& [actual, pattern, match] : cases) {
        EXPECT_EQ(EndpointWildcardMatcher::IsMatch(actual, pattern), match) << actual << " ~ " << pattern;
    }
}

TEST_F(RequestBuilderTest, HeadersSignTheSentTextExceptInModeNone) {
    // Only the Device call below needs this provider, for the secret part of its key.
    repository->Register(std::make_shared<FixedProvider>(AuthenticationMode::Device, "abcdef12"));
    auto body = builder.GetRequestBody(Params("{}"), "/game/v1/ab-tests/get");
    const HeaderList none = builder.GetHeaders(AuthenticationMode::None, "/game/v1/ab-tests/get", body);
    EXPECT_EQ(none, (HeaderList{{"Content-Type", "application/json"}}));
    const HeaderList device = builder.GetHeaders(AuthenticationMode::Device, "/game/v1/ab-tests/get", body);
    // Guards the access to the second entry below.
    ASSERT_EQ(device.size(), 2u);
    EXPECT_EQ(device[1].first, "x-cloud-signature");
    // The signature is worked out again from the path and the text of the same body. It agrees
    // only if GetHeaders signs exactly what GetPostData gives.
    EXPECT_EQ(device[1].second, signature->Calculate("/game/v1/ab-tests/get", builder.GetPostData(body),
                                                     AuthenticationMode::Device));
    // The signature and the text to send come from separate calls. If one table could give two
    // texts, the header would no longer fit the body.
    EXPECT_EQ(builder.GetPostData(body), builder.GetPostData(body)) << "one table, one text";
}

}  // namespace
