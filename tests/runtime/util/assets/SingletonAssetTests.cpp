// Tests of singleton assets, the build properties and their builder, and text and texture resource references.
#include "core/bootstrap/AutomaticBootstrapperFactory.h"
#include "core/bootstrap/RegisterBootstrapTypes.h"
#include "core/reflection/ClassBuilder.h"
#include "core/reflection/RegisterCoreReflectionTypes.h"
#include "engine/scene/Engine.h"
#include "runtime/json/JsonSerializer.h"
#include "runtime/util/RegisterRuntimeUtilTypes.h"
#include "runtime/util/assets/BuildSupportSystemBuilder.h"
#include "runtime/util/assets/SingletonAsset.h"
#include "runtime/util/assets/TextAssetResource.h"
#include "runtime/util/assets/TextureResource.h"
#include "tests/support/UniqueTestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

using runtime::util::SingletonAsset;
using runtime::util::SingletonAssetPath;
using runtime::util::SingletonAssets;
using VantrelModules::BuildSupport::BuildProperties;
using VantrelModules::BuildSupport::BuildSupportSystem;
using VantrelModules::BuildSupport::BuildSupportSystemBuilder;
using VantrelModules::BuildSupport::IBuildProperties;

namespace {

// The struct hands itself to its base as the template argument, so GetPath and Instance are called
// on MapSettings and Instance returns a shared pointer to this very type, with no cast in the
// tests.
struct MapSettings : SingletonAsset<MapSettings> {
    int segments = 0;
};

// Registered without its path attribute.
struct Unplaced : SingletonAsset<Unplaced> {
    int value = 0;
};

// One engine reading resources from a fresh folder of this test's own.
class AssetFolderTest : public ::testing::Test {
protected:
    // Members are constructed before this body runs, so the engine already exists when its data
    // path is pointed at the folder. The folder is removed first because leftovers of an aborted
    // run would otherwise be read as assets. The serializer and the singleton cache are static
    // state shared by the whole process, hence the resets before each test.
    AssetFolderTest() {
        root = test_support::UniqueTestFolder("util2");
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        engine.application().dataPath = root.string();
        JsonSerializer::Reset();
        SingletonAssets::ResetAll();
    }
    // A destructor body runs before the members are destroyed, so the cached singletons are
    // dropped while the engine and the registry still exist.
    ~AssetFolderTest() override {
        SingletonAssets::ResetAll();
        JsonSerializer::Reset();
        std::filesystem::remove_all(root);
    }

    // Parent folders are created on demand, so a path such as "Map/MapSettings.json" works in an
    // empty root. An existing file is truncated, and the temporary stream closes at the end of its
    // statement, so the next read sees the whole new text.
    void Write(const std::string& relativePath, const std::string& text) const {
        const auto file = root / relativePath;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    bool ConsoleHas(const std::string& fragment) { return engine.console().Contains(fragment); }

    // Declared first and therefore destroyed last: the engine goes before the registry in which
    // the tests registered their types.
    core::reflection::ScopedRegistry registry;
    std::filesystem::path root;
    engine::Engine engine;
};

class SingletonAssetTest : public AssetFolderTest {
protected:
    // Runs after the base constructor, when the registry member is already in place. MapSettings
    // gets a path attribute and Unplaced gets none; otherwise both are registered alike, so the
    // attribute is the difference the tests observe.
    SingletonAssetTest() {
        registry.Get()
            .Class<MapSettings>("Game.MapSettings")
            .Attribute(SingletonAssetPath{"Assets/[ModuleAssets]/Resources/Map/MapSettings.asset"})
            .Constructor<>()
            .Property("segments", &MapSettings::segments, JsonSerializable("segments"));
        registry.Get().Class<Unplaced>("Game.Unplaced").Constructor<>().Property("value", &Unplaced::value, JsonSerializable("value"));
    }
};

TEST_F(SingletonAssetTest, LoadsOnceFromTheResourcePathOfItsAttribute) {
    EXPECT_EQ(MapSettings::GetPath(), "Assets/[ModuleAssets]/Resources/Map/MapSettings.asset");
    // The attribute's path is reduced to what lies between "Resources/" and the extension, here
    // "Map/MapSettings", and the data is read from a .json file of that name below the data path.
    Write("Map/MapSettings.json", R"({"segments": 12})");

    // Holding the pointer keeps the object alive, so the later comparison shows that the same
    // object is returned and not another one at a reused address.
    const std::shared_ptr<MapSettings> first = MapSettings::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->segments, 12);

    // Later accesses keep the loaded object, whatever the file says now.
    Write("Map/MapSettings.json", R"({"segments": 99})");
    EXPECT_EQ(MapSettings::Instance(), first);
    EXPECT_EQ(first->segments, 12);

    // Dropping the cache is what makes the next access read the file again and see 99. The object
    // held in first is not updated by this.
    SingletonAssets::ResetAll();
    EXPECT_EQ(MapSettings::Instance()->segments, 99);
}

TEST_F(SingletonAssetTest, AMissingOrDamagedAssetStaysUnloadedAndIsTriedAgain) {
    // An absent file is an ordinary outcome: the result is null and no error is logged.
    EXPECT_EQ(MapSettings::Instance(), nullptr);
    EXPECT_EQ(engine.console().count(engine::LogType::Error), 0u);

    // The text breaks off after the comma, so it is not valid JSON. Unlike the missing file, this
    // is reported on the console.
    Write("Map/MapSettings.json", R"({"segments": 3,)");
    EXPECT_EQ(MapSettings::Instance(), nullptr);
    EXPECT_TRUE(ConsoleHas("Asset 'Map/MapSettings' does not read as Game.MapSettings"));

    // This text is valid JSON, but an array stands where an int is expected. The result is null
    // again, not an object left at its default of 0 segments.
    Write("Map/MapSettings.json", R"({"segments": [3]})");
    EXPECT_EQ(MapSettings::Instance(), nullptr);

    // No ResetAll comes between the failures and this load, which shows that a failed attempt is
    // not cached and the next access tries again.
    Write("Map/MapSettings.json", R"({"segments": 3})");
    ASSERT_NE(MapSettings::Instance(), nullptr);
    EXPECT_EQ(MapSettings::Instance()->segments, 3);
}

TEST_F(SingletonAssetTest, AClassWithoutItsPathAttributeLogsAndLoadsNothing) {
    // A readable file named after the class is present, yet Instance returns null below: the class
    // name does not serve as a fallback path.
    Write("Unplaced.json", R"({"value": 1})");
    EXPECT_EQ(Unplaced::GetPath(), std::nullopt);
    EXPECT_TRUE(ConsoleHas("Unplaced class needs [SingletonAssetPath] attribute!"));
    // GetPath has just logged the same message, so the console is emptied to make the last check
    // see only what Instance logs.
    engine.console().Clear();
    EXPECT_EQ(Unplaced::Instance(), nullptr);
    EXPECT_TRUE(ConsoleHas("Unplaced class needs [SingletonAssetPath] attribute!"));
}

TEST_F(SingletonAssetTest, OutsidePlayModeInstanceIsRefused) {
    // The asset is valid and present, so the refusal can only come from the play state.
    Write("Map/MapSettings.json", R"({"segments": 1})");
    engine.application().isPlaying = false;
    try {
        MapSettings::Instance();
        // Reached only if Instance returned normally. An exception of another type is not caught
        // below and fails the test as well.
        FAIL() << "expected the stop-mode refusal";
    } catch (const runtime::util::SingletonAssetException& error) {
        EXPECT_STREQ(error.what(), "Using SingletonAsset<>.Instance in editor stop-mode is not allowed. Use 'Editor_Asset' instead.");
    }
    // With play mode back on, the same call loads the asset, so the refusal leaves no lasting
    // failure behind.
    engine.application().isPlaying = true;
    EXPECT_NE(MapSettings::Instance(), nullptr);
}

// Folders below Resources stay part of the result, as "Map/" does in the second case, while
// everything up to and including "Resources/" is cut off.
TEST(SingletonAssetPathTest, ResourcePathIsBetweenResourcesAndTheExtension) {
    EXPECT_EQ(BuildProperties::AssetPathToResourcePath("Assets/Resources/BuildProperties.asset"), "BuildProperties");
    EXPECT_EQ(BuildProperties::AssetPathToResourcePath("Assets/[ModuleAssets]/Resources/Map/MapSystemSetup.asset"), "Map/MapSystemSetup");
}

class BuildPropertiesTest : public AssetFolderTest {
protected:
    // Uses the registration functions of the libraries themselves, so these tests also depend on
    // the build properties and the resource references being registered there correctly.
    BuildPropertiesTest() {
        core::reflection::RegisterCoreReflectionTypes(registry.Get());
        VantrelModules::Bootstrapping::RegisterCoreBootstrapTypes(registry.Get());
        runtime::util::RegisterRuntimeUtilTypes(registry.Get());
    }

    // Takes the route through a built system instead of asking the builder for the properties
    // directly. The fallback of -999 differs from the -1 of an absent asset, so a failed cast or
    // missing properties cannot pass for the default id.
    static int BuiltId() {
        BuildSupportSystemBuilder builder;
        auto system = std::dynamic_pointer_cast<BuildSupportSystem>(builder.Build());
        return system && system->buildProperties ? system->buildProperties->GetBuildId() : -999;
    }
};

TEST_F(BuildPropertiesTest, TheBuildIdComesFromTheAssetAndIsMinusOneWithoutIt) {
    struct Case {
        const char* asset;  // nullptr: no asset
        int buildId;
    };
    // No file, an object without the field and a field of the wrong type all end at -1; only a
    // readable number replaces it.
    const Case cases[] = {
        {nullptr, -1},
        {R"({})", -1},
        {R"({"buildId": [7]})", -1},
        {R"({"buildId": 4821})", 4821},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asset ? c.asset : "no asset");
        // Without the reset, properties loaded in one case would still be cached in the next.
        // Removing the file matters for the case that expects none; removing a file that is not
        // there is no error.
        SingletonAssets::ResetAll();
        std::filesystem::remove(root / "BuildProperties.json");
        if (c.asset) Write("BuildProperties.json", c.asset);
        // Both routes must agree: the static accessor here and, on the next line, the properties
        // carried by a freshly built system.
        EXPECT_EQ(BuildSupportSystemBuilder::GetBuildProperties()->GetBuildId(), c.buildId);
        EXPECT_EQ(BuiltId(), c.buildId);
    }
}

TEST_F(BuildPropertiesTest, TheBootstrapperOffersTheBuildProperties) {
    Write("BuildProperties.json", R"({"buildId": 77})");
    auto objects = VantrelModules::Bootstrapping::AutomaticBootstrapperFactory::Create();
    const core::reflection::TypeInfo* builder = core::reflection::TypeOf<BuildSupportSystemBuilder>();
    // The span views the local pointer itself as a sequence of one element, so no array is needed
    // to add a single builder.
    objects.composerRepository->AddComposerTypes(std::span(&builder, 1));

    auto results = objects.automaticBootstrapper->Boot();

    // The result is looked up by the interface type, not by BuildProperties, and so the value is
    // also unpacked as a pointer to the interface.
    const core::reflection::Value* offered = results->Find(core::reflection::TypeOf<IBuildProperties>());
    ASSERT_NE(offered, nullptr);
    EXPECT_EQ(offered->As<std::shared_ptr<IBuildProperties>>()->GetBuildId(), 77);
    EXPECT_EQ(BuildSupportSystemBuilder().GetSystemType(), core::reflection::TypeOf<BuildSupportSystem>());
    EXPECT_EQ(VantrelModules::NSMainBundle::Logging::LogCategory.CategoryName(), "NSMainBundle");
}

TEST_F(BuildPropertiesTest, TheShippedAssetReads) {
    // Moves the data path from the scratch folder to the data directory fixed at build time. It
    // works because the fixture has cleared the singleton cache and nothing has been loaded since.
    engine.application().dataPath = BUBBLES_DATA_DIR;
    ASSERT_NE(BuildProperties::Instance(), nullptr);
    EXPECT_EQ(engine.console().count(engine::LogType::Error), 0u);
}

// The references are registered by the same library function as the build properties.
using ResourceReferenceTest = BuildPropertiesTest;

TEST_F(ResourceReferenceTest, TextAssetResourceReadsItsPathOnEveryAccess) {
    // Decoding needs only the path. The text file does not exist yet, and the reference is still
    // created.
    auto reference = JsonSerializer::Decode<std::shared_ptr<runtime::util::TextAssetResource>>(R"({"path": "Texts/Greeting"})");
    ASSERT_NE(reference, nullptr);
    EXPECT_EQ(reference->textAsset(), std::nullopt);
    // The reference names no extension; the text is found in a file ending in .txt.
    Write("Texts/Greeting.txt", "hello");
    ASSERT_TRUE(reference->textAsset());
    EXPECT_EQ(reference->textAsset()->text, "hello");
    // Unlike a singleton asset, the reference keeps no copy, so a rewritten file shows at the next
    // access without any reset.
    Write("Texts/Greeting.txt", "hello again");
    EXPECT_EQ(reference->textAsset()->text, "hello again");
}

TEST_F(ResourceReferenceTest, TextureResourceAsksTheEngineOnEveryAccess) {
    // Texture registrations are static and outlive a test, so they are cleared here and again at
    // the end.
    engine::TextureResources::Reset();
    auto reference = JsonSerializer::Decode<std::shared_ptr<runtime::util::TextureResource>>(R"({"path": "Icons/Star"})");
    ASSERT_NE(reference, nullptr);
    EXPECT_EQ(reference->texture(), nullptr);
    int made = 0;
    // The factory counts its calls through a reference to a local variable, so it must not run
    // after this test has returned.
    engine::TextureResources::Register("Icons/Star", [&made] {
        ++made;
        return std::make_shared<engine::Texture2D>(8, 8);
    });
    const auto first = reference->texture();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->width(), 8);
    // The same pointer comes back because the engine keeps the texture it made, not because the
    // reference does: the unload below is enough to change the answer.
    EXPECT_EQ(reference->texture(), first);
    engine::TextureResources::Unload("Icons/Star");
    // Since first still owns the old texture, a different pointer proves that a second one was
    // made, which the count of 2 confirms.
    EXPECT_NE(reference->texture(), first);
    EXPECT_EQ(made, 2);
    engine::TextureResources::Reset();
}

}  // namespace
