// The constants provider, its iterator, the build constants and their settings file.
#include <gtest/gtest.h>

#include <map>

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Constants.h"
#include "core/reflection/ConstantsProvider.h"
#include "core/reflection/RegisterCoreReflectionTypes.h"
#include "core/reflection/SettingsFile.h"

namespace {

using core::reflection::TypeOf;
using core::reflection::Visibility;
using VantrelModules::Foundation::ConstantsProvider;
using VantrelModules::Foundation::ConstantsTypeAttribute;
using VantrelModules::Foundation::ConstantsTypeIterator;

// Checks how named string constants are registered, looked up by name and overridden from
// settings, using small constants classes in a scoped reflection registry. The fixture registers
// the core types before each test and afterwards restores the defaults and the editor provider,
// since both are static state that outlives a test. Provider tests add repositories and then
// compare looked-up values or failure texts. Settings tests pass a directory and an environment
// lookup to LoadSettings and then read the static members. The flat JSON parser is tested without
// the fixture.
const std::string kFixtures = std::string(BUBBLES_FIXTURES_DIR) + "/core/reflection/";

// Covers three kinds of string member: a public static, a static that is registered as private,
// and an instance field. The provider serves only the first.
struct MoreConstants {
    static inline std::string EXTRA = "extra";
    static inline std::string HIDDEN = "hidden";
    std::string INSTANCE = "instance";
};
// Reuses the name GAME_ID from the build constants, so one provider cannot hold both classes.
struct Clashing {
    static inline std::string GAME_ID = "other";
};
struct Numeric {
    static inline int LEVEL = 3;
};
// Marked with the attribute in the iterator test but still left out of its result, because an
// abstract class is not collected.
struct AbstractConstants {
    virtual ~AbstractConstants() = default;
    virtual void F() = 0;
};
// Has no pure virtual function; it counts as an interface because it is registered through
// Interface.
struct IConstants {
    virtual ~IConstants() = default;
};
struct StaticConstants {
    static inline std::string STATIC_ONE = "1";
};

// Turns a thrown exception into its text so that tests can compare it. An action that does not
// throw yields "no failure", which matches none of the expected texts. Exceptions not derived from
// std::exception pass through to the test framework.
std::string FailureOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "no failure";
}

class ConstantsTest : public ::testing::Test {
protected:
    void SetUp() override { core::reflection::RegisterCoreReflectionTypes(scope.Get()); }
    void TearDown() override {
        Constants::ResetToDefaults();
        VantrelModules::Foundation::Editor::EditorConstantsProvider::Reset();
    }
    // As a member, the scope exists before SetUp registers into it and is still alive while
    // TearDown runs.
    core::reflection::ScopedRegistry scope;
};

TEST_F(ConstantsTest, ProviderServesEveryBuildConstantWithStoreValues) {
    auto provider = VantrelModules::Foundation::CreateFilledConstantsProvider();
    const std::map<std::string, std::string> expected{
        {"ANDROID_TARGET_SDK", "33"}, {"ANDROID_MIN_SDK", "21"},          {"ANDROID_COMPILE_SDK", "33"},
        {"ANDROID_BUILD_TOOLS", "30.0.2"}, {"GAME_ID", "fablewick"},      {"CROSS_PROMOTION_GAME_ID", "FBW"},
        {"VANTREL_ANALYTICS_APP_ID", "fablewick"}, {"GAME_URL_SCHEME", "vantrelfablewick"}, {"FACEBOOK_APP_DISPLAY_NAME", "Fablewick"},
    };
    for (const auto& [name, value] : expected) EXPECT_EQ(provider->GetConstantValue(name), value) << name;
    // Covers the names whose values are not listed above: an entry in the table that the provider
    // cannot find would throw.
    for (const auto& candidates : Constants::CandidateTable()) EXPECT_NO_THROW(provider->GetConstantValue(candidates.name));
    EXPECT_EQ(Constants::CandidateTable().size(), 31u);
    EXPECT_EQ(FailureOf([&] { provider->GetConstantValue("NOPE"); }), "Could not find a constant with name NOPE");
}

TEST_F(ConstantsTest, CandidatesAndSelect) {
    // The third argument, the store candidate, is chosen, and a fourth argument does not change
    // that.
    EXPECT_EQ(Constants::Select("l", "a", "s"), "s");
    EXPECT_EQ(Constants::Select("l", "a", "s", "b"), "s");
    for (const auto& c : Constants::CandidateTable()) {
        if (c.name != "ANDROID_PUBLIC_KEY") continue;
        EXPECT_TRUE(c.adhoc.empty());
        EXPECT_EQ(c.local.size(), 392u);
        EXPECT_EQ(c.store.size(), 392u);
        EXPECT_NE(c.local, c.store);
    }
    EXPECT_EQ(Constants::ANDROID_PUBLIC_KEY.size(), 392u);
    EXPECT_TRUE(Constants::SHARED_GAME_SECRET.empty()) << "secrets are not in the code";
}

TEST_F(ConstantsTest, ProviderFailures) {
    ConstantsProvider empty;
    // A provider without repositories fails with its own message, even for a name that the build
    // constants do have.
    EXPECT_EQ(FailureOf([&] { empty.GetConstantValue("GAME_ID"); }),
              "No constant providers registered. Make sure to invoke method ConstantsProvider.AddConstantRepository to add at "
              "least one constants type!");

    auto& r = scope.Get();
    // Visibility comes from the registration and not from C++: HIDDEN is a public member of the
    // struct and private only in the registry.
    r.Class<MoreConstants>("T.MoreConstants")
        .StaticField("EXTRA", &MoreConstants::EXTRA)
        .StaticField("HIDDEN", &MoreConstants::HIDDEN, Visibility::Private)
        .Field("INSTANCE", &MoreConstants::INSTANCE);
    r.Class<Clashing>("T.Clashing").StaticField("GAME_ID", &Clashing::GAME_ID);
    r.Class<Numeric>("T.Numeric").StaticField("LEVEL", &Numeric::LEVEL);

    ConstantsProvider provider;
    provider.AddConstantRepository(TypeOf<MoreConstants>());
    EXPECT_EQ(provider.GetConstantValue("EXTRA"), "extra");
    // Private and instance members are reported exactly like unknown names.
    EXPECT_EQ(FailureOf([&] { provider.GetConstantValue("HIDDEN"); }), "Could not find a constant with name HIDDEN");
    EXPECT_EQ(FailureOf([&] { provider.GetConstantValue("INSTANCE"); }), "Could not find a constant with name INSTANCE");

    provider.AddConstantRepository(TypeOf<Constants>());
    // The order matters: GAME_ID clashes only because Constants was added to this provider just
    // before.
    EXPECT_THROW(provider.AddConstantRepository(TypeOf<Clashing>()), std::invalid_argument);
    // The exception type tells this from a name clash: an int value is not converted to a string
    // constant.
    EXPECT_THROW(provider.AddConstantRepository(TypeOf<Numeric>()), core::reflection::BadValueCast);
}

TEST_F(ConstantsTest, IteratorFindsMarkedConcreteAndStaticClassesOfRuntimeUnits) {
    auto& r = scope.Get();
    // The chosen unit applies to the registrations that follow, so the next three types belong to
    // "Bubbles" and the one after the second call to the editor unit.
    r.UseAssembly("Bubbles");
    r.Class<AbstractConstants>("T.AbstractConstants").Attribute(ConstantsTypeAttribute{});
    r.Interface<IConstants>("T.IConstants").Attribute(ConstantsTypeAttribute{});
    r.Class<StaticConstants>("T.StaticConstants").Static().Attribute(ConstantsTypeAttribute{}).StaticField("STATIC_ONE", &StaticConstants::STATIC_ONE);
    r.UseAssembly("com.vantrel.foundation.editor");
    // This class is concrete and marked, so its unit is what keeps it out of the expected list.
    r.Class<MoreConstants>("T.EditorConstants").Attribute(ConstantsTypeAttribute{});
    EXPECT_EQ(ConstantsTypeIterator().GetConstantsTypes(),
              (std::vector<const core::reflection::TypeInfo*>{TypeOf<Constants>(), TypeOf<StaticConstants>()}));
    // No repository is added here; the static editor provider finds the marked class by itself.
    EXPECT_EQ(VantrelModules::Foundation::Editor::EditorConstantsProvider::GetConstantValue("STATIC_ONE"), "1");
}

TEST_F(ConstantsTest, SettingsFileSuppliesSecretsAndOverrides) {
    std::map<std::string, std::string> environment{{"BUBBLES_CONSTANTS_FILE", kFixtures + "constants-override.json"},
                                                   {"BUBBLES_GAME_ID", "from-env"}};
    // Replaces the process environment for LoadSettings; nullopt means that the variable is not
    // set.
    auto lookup = [&](const std::string& name) -> std::optional<std::string> {
        auto it = environment.find(name);
        return it == environment.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
    // The directory does not exist, so the values checked below come from the file and the
    // variable in the map.
    Constants::LoadSettings("/nonexistent", lookup);
    EXPECT_TRUE(Constants::SettingsLoaded());
    EXPECT_EQ(Constants::SHARED_GAME_SECRET, "0c1f6a52-53a5-4ec1-9f45-3c55b0a3f0d2");
    EXPECT_EQ(Constants::CLOUD_URL, "http://127.0.0.1:8080/");
    // The variable is the constant's name with BUBBLES_ in front; here it replaces the default
    // "fablewick".
    EXPECT_EQ(Constants::GAME_ID, "from-env");
    EXPECT_EQ(VantrelModules::Foundation::CreateFilledConstantsProvider()->GetConstantValue("HMAC_SIGNATURE_SECRET"),
              "b6b4e1d8-3a6e-4c3e-8d1a-1f6f0e7f2a90");
}

TEST_F(ConstantsTest, ShippedSettingsFileLoads) {
    // The lookup answers nullopt to every name, so the file has to be found through the directory
    // argument.
    Constants::LoadSettings(BUBBLES_DATA_DIR, [](const std::string&) { return std::nullopt; });
    // Lengths are compared rather than values, so a replaced secret of the same length still
    // passes.
    EXPECT_EQ(Constants::SHARED_GAME_SECRET.size(), 36u);
    EXPECT_EQ(Constants::EMBRACE_SYMBOL_UPLOAD_TOKEN.size(), 32u);
    EXPECT_EQ(Constants::VANTREL_ANALYTICS_SECRET.size(), 36u);
    EXPECT_EQ(Constants::CROSS_PROMOTION_SECRET.size(), 64u);
    EXPECT_TRUE(Constants::CROSS_PROMOTION_SERVER_URL.starts_with("https://"));
}

TEST_F(ConstantsTest, BadSettingsFailClearlyWithoutLeakingOrChangingValues) {
    struct Case {
        const char* file;
        const char* messageStart;
    };
    // The cases run from an unreadable file through missing, ill-formed and unknown entries to
    // broken JSON. Only the start of each message is compared, because some go on with further
    // text after the trailing space.
    const Case cases[] = {
        {"missing.json", "Cannot read the constants settings file "},
        {"constants-missing-secret.json", "Missing secret constant EMBRACE_SYMBOL_UPLOAD_TOKEN"},
        {"constants-malformed-secret.json", "Malformed secret constant SHARED_GAME_SECRET"},
        {"constants-malformed-attribution-key.json", "Malformed secret constant ATTRIBUTION_API_KEY"},
        {"constants-malformed-link-template.json", "Malformed secret constant ATTRIBUTION_CLICK_URL_TEMPLATE"},
        {"constants-malformed-cross-promotion-secret.json", "Malformed secret constant CROSS_PROMOTION_SECRET"},
        {"constants-unknown-name.json", "Unknown constant SHARED_GAME_SECRT"},
        {"constants-broken.json", "Malformed constants settings file "},
    };
    for (const Case& c : cases) {
        const std::string path = kFixtures + c.file;
        std::string failure = FailureOf([&] {
            Constants::LoadSettings("/unused", [&](const std::string& name) -> std::optional<std::string> {
                // Only the settings file variable is answered, so no other variable can supply a
                // value that the bad file lacks.
                if (name == Constants::SettingsFileVariable) return path;
                return std::nullopt;
            });
        });
        // With position 0, rfind can match only at the very start, so this is a prefix test; any
        // other text gives npos.
        EXPECT_EQ(failure.rfind(c.messageStart, 0), 0u) << failure;
        EXPECT_EQ(failure.find("leaked-password"), std::string::npos);
        // Nothing is reset between cases, so a value left behind by a failed load would show here
        // or in a later case.
        EXPECT_TRUE(Constants::SHARED_GAME_SECRET.empty());
        EXPECT_EQ(Constants::CLOUD_URL, "https://qrv.vantrel.example/");
        EXPECT_FALSE(Constants::SettingsLoaded());
    }
}

TEST(SettingsFile, ParsesFlatObjectsAndRejectsTheRest) {
    using core::reflection::detail::ParseFlatJsonObject;
    // In this raw string the doubled backslash is an escaped backslash, so the u00e9 after it
    // stays plain text, while \" becomes a quote and \n a real line break.
    auto parsed = ParseFlatJsonObject(R"( { "a" : "x\"y\\u00e9\n", "b":"" } )");
    EXPECT_EQ(parsed.at("a"), "x\"y\\u00e9\n");
    // The first escape becomes the two UTF-8 bytes c3 a9. The surrogate pair d83d de00 is joined
    // into one code point, U+1F600, and written as the four bytes f0 9f 98 80.
    EXPECT_EQ(ParseFlatJsonObject(R"({"k":"\u00e9\ud83d\ude00"})").at("k"), "\xc3\xa9\xf0\x9f\x98\x80");
    EXPECT_TRUE(ParseFlatJsonObject("{}").empty());
    // In order: empty input, an array, a value that is not a string, a trailing comma, text after
    // the object, a repeated key, a lone high surrogate and an unclosed string.
    for (const char* bad : {"", "[]", R"({"a":1})", R"({"a":"x",})", R"({"a":"x"} x)", R"({"a":"x","a":"y"})", R"({"a":"\ud800"})",
                            "{\"a\":\"x"}) {
        EXPECT_THROW(ParseFlatJsonObject(bad), std::invalid_argument) << bad;
    }
}

} // namespace
