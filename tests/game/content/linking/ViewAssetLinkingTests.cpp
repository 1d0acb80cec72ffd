// Linking over small templates and a catalogue made in the test: what each tag gets, what is
// skipped, the errors, and nested templates that refer to each other.
#include <gtest/gtest.h>

#include "engine/scene/Engine.h"
#include "engine/scene/TemplateAssets.h"
#include "engine/storage/AssetJson.h"
#include "game/content/linking/ViewAssetLinking.h"
#include "ui/toolkit/ToolkitRegistration.h"
#include "ui/toolkit/elements/templates/InstantiatorBase.h"
#include "ui/toolkit/text/UISprite.h"

#include <map>

namespace {

namespace Linking = VantrelModules::ViewAssetBundles;
using OmbrelUI::Instantiator;
using OmbrelUI::UISprite;

constexpr const char* kAtlasPath = "Assets/Atlases/DefaultAtlas.prefab";

class CountingLinker final : public Linking::IComponentLinker {
public:
    // Calls are counted by object name, so two objects of one name would share a count. The tests
    // give their objects different names for this reason.
    void LinkReferencesOnObject(engine::GameObject& object) override { ++calls[object.name()]; }
    std::map<std::string, int> calls;
};

class ViewAssetLinkingTest : public ::testing::Test {
protected:
    // Prepares what the linker reads: the component classes named in the JSON, a catalogue with an
    // atlas row and two rows for Row.prefab, and the template that the later of these names.
    // Old/Row is not registered here, so only the later row leads to a template this fixture
    // provides.
    void SetUp() override {
        eng.application().dataPath = BUBBLES_DATA_DIR;
        OmbrelUI::RegisterUIToolkitComponents(eng.registry());
        Linking::RegisterViewAssetLinkingComponents(eng.registry());
        catalogue = Linking::StrippedAssets::FromJson(R"({"assets":[
            {"assetPath":"Assets/Atlases/DefaultAtlas.prefab","atlas":"Atlases/DefaultAtlas"},
            {"assetPath":"Assets/Views/Row.prefab","template":"Old/Row"},
            {"assetPath":"Assets/Views/Row.prefab","template":"Tests/Row"}]})");
        // A fatal failure in SetUp makes the test framework skip the test body, so no test goes on
        // with a null catalogue.
        ASSERT_TRUE(catalogue);
        eng.RegisterTemplate("Tests/Row", *engine::AssetValue::Parse(R"({"name":"Row","components":[{"class":"UIElement"}]})"));
        linker = Linking::ViewAssetLinkerFactory::Build(catalogue);
    }
    // Builds a live object from a JSON description. The text must parse, as the result is
    // dereferenced at once. A failed build is reported here but still returned as null, and the
    // callers use the pointer without another check.
    engine::GameObject* Make(const std::string& json) {
        engine::GameObject* object = eng.InstantiateDescription(*engine::AssetValue::Parse(json), "view");
        EXPECT_TRUE(object);
        return object;
    }

    engine::Engine eng;
    std::shared_ptr<Linking::StrippedAssets> catalogue;
    std::shared_ptr<Linking::ViewAssetLinker> linker;
};

// Three children cover three outcomes. Icon is inactive and must be linked all the same, List gets
// its template, and Loose carries a template tag with no Instantiator beside it, which must pass
// without an error. An atlas tag with no UISprite is treated differently: it throws, as the Errors
// test shows.
TEST_F(ViewAssetLinkingTest, TagsGetTheirAtlasAndTemplateFromTheCatalogue) {
    engine::GameObject* view = Make(R"({"name":"View","children":[
        {"name":"Icon","active":false,"components":[{"class":"UISprite","fields":{"mSpriteName":"Star"}},
                                                    {"class":"StrippedSpriteAtlasTag","fields":{"atlasPath":"Assets/Atlases/DefaultAtlas.prefab"}}]},
        {"name":"List","components":[{"class":"Instantiator"},
                                     {"class":"StrippedInstantiatorTemplateTag","fields":{"templatePath":"Assets/Views/Row.prefab"}}]},
        {"name":"Loose","components":[{"class":"StrippedInstantiatorTemplateTag","fields":{"templatePath":"Assets/Views/Row.prefab"}}]}]})");
    auto* icon = view->transform()->Find("Icon")->gameObject()->GetComponent<UISprite>();
    auto* list = view->transform()->Find("List")->gameObject()->GetComponent<Instantiator>();
    ASSERT_TRUE(icon && list);
    // The state before linking: no atlas and no instance, so whatever is found afterwards came
    // from LinkAssets.
    EXPECT_FALSE(icon->Atlas());
    EXPECT_EQ(list->GetInstance(), nullptr);

    linker->LinkAssets(*view);
    EXPECT_EQ(icon->Atlas(), OmbrelUI::UIAtlas::Load("Atlases/DefaultAtlas"));
    // The sprite is found by its name, Star, once there is an atlas to look in.
    ASSERT_TRUE(icon->Sprite());
    // The later of the two rows of one path, and the live host makes its instance at once.
    EXPECT_EQ(list->Template(), "Tests/Row");
    ASSERT_NE(list->GetInstance(), nullptr);
    EXPECT_EQ(list->GetInstance()->name(), "Row_instance");
}

// The sprite names Star and the Instantiator is empty, yet without tags neither is filled in:
// linking acts on what a tag asks for, not on what a component lacks.
TEST_F(ViewAssetLinkingTest, AnObjectWithoutTagsIsLeftAlone) {
    engine::GameObject* view = Make(R"({"name":"Plain","components":[{"class":"UISprite","fields":{"mSpriteName":"Star"}},{"class":"Instantiator"}]})");
    EXPECT_NO_THROW(linker->LinkAssets(*view));
    EXPECT_FALSE(view->GetComponent<UISprite>()->Atlas());
    EXPECT_EQ(view->GetComponent<Instantiator>()->Template(), "");
}

// Each case is one object whose tag can't be honoured, and LinkAssets must throw with exactly the
// given message.
TEST_F(ViewAssetLinkingTest, Errors) {
    struct Case {
        const char* json;
        const char* message;
    };
    // The first two paths are missing from the catalogue, once for each kind of tag. The third
    // path is listed, but the object has no sprite to receive the atlas. The fourth is listed with
    // a template where the tag wants an atlas.
    const Case cases[] = {
        {R"({"components":[{"class":"UISprite"},{"class":"StrippedSpriteAtlasTag","fields":{"atlasPath":"Assets/Gone.prefab"}}]})",
         "Requested object reference not listed in StrippedAssets Assets/Gone.prefab"},
        {R"({"components":[{"class":"Instantiator"},{"class":"StrippedInstantiatorTemplateTag","fields":{"templatePath":"Assets/Gone.prefab"}}]})",
         "Requested object reference not listed in StrippedAssets Assets/Gone.prefab"},
        {R"({"components":[{"class":"StrippedSpriteAtlasTag","fields":{"atlasPath":"Assets/Atlases/DefaultAtlas.prefab"}}]})",
         "StrippedSpriteAtlasTag on a game object with no UISprite"},
        {R"({"components":[{"class":"UISprite"},{"class":"StrippedSpriteAtlasTag","fields":{"atlasPath":"Assets/Views/Row.prefab"}}]})",
         "The StrippedAssets entry Assets/Views/Row.prefab is not an atlas"},
    };
    for (const Case& c : cases) {
        engine::GameObject* view = Make(c.json);
        try {
            linker->LinkAssets(*view);
            // Reached only when nothing was thrown. The failure is recorded with the JSON of the
            // case, and the loop goes on to the remaining cases.
            ADD_FAILURE() << "linked: " << c.json;
        } catch (const std::exception& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

// Row A names an atlas that can't be loaded, so it is dropped while the catalogue itself stays
// usable and B is kept. A malformed catalogue is refused as a whole.
TEST_F(ViewAssetLinkingTest, ACatalogueListsItsPathsAndSkipsAtlasesThatDoNotLoad) {
    auto listed = Linking::StrippedAssets::FromJson(R"({"assets":[{"assetPath":"A","atlas":"Atlases/Missing"},{"assetPath":"B","template":"T"}]})");
    ASSERT_TRUE(listed);
    EXPECT_FALSE(listed->ShouldAssetBeStripped("A"));
    EXPECT_TRUE(listed->ShouldAssetBeStripped("B"));
    EXPECT_EQ(listed->GetAssetForPath("B").templateName, "T");
    // Three ways to be malformed: the top level is an array, a row has no assetPath, or a row has
    // a path but neither an atlas nor a template. Each gives an empty result that can be tested,
    // not an exception.
    for (const char* broken : {"[]", R"({"assets":[{"atlas":"x"}]})", R"({"assets":[{"assetPath":"A"}]})"})
        EXPECT_FALSE(Linking::StrippedAssets::FromJson(broken)) << broken;
}

TEST_F(ViewAssetLinkingTest, NestedTemplatesThatReferToEachOtherAreEachLinkedOnce) {
    // Builds a template that hosts another one and has a stripped icon of its own. nested("A",
    // "Cycle/B") gives an object named A whose Instantiator points to Cycle/B, with the child Icon
    // waiting for its atlas.
    const auto nested = [](const char* name, const char* other) {
        return *engine::AssetValue::Parse(std::string(R"({"name":")") + name + R"(","components":[
            {"class":"Instantiator","fields":{"template":")" + other + R"("}},{"class":"NestedInstantiatorLinkingTag"}],
            "children":[{"name":"Icon","components":[{"class":"UISprite","fields":{"mSpriteName":"Star"}},
                {"class":"StrippedSpriteAtlasTag","fields":{"atlasPath":"Assets/Atlases/DefaultAtlas.prefab"}}]}]})");
    };
    eng.RegisterTemplate("Cycle/A", nested("A", "Cycle/B"));
    eng.RegisterTemplate("Cycle/B", nested("B", "Cycle/A"));
    engine::GameObject* root = eng.CreateGameObject("Root");
    root->SetActive(false);  // its host stays unmade: only the templates are walked
    // The host is added after the object was made inactive, because a live one makes its instance
    // as soon as it has a template, and these two templates would nest without end.
    root->AddComponent<Instantiator>()->SetTemplate("Cycle/A");
    root->AddComponent<Linking::NestedInstantiatorLinkingTag>();

    // The walk goes from Root to Cycle/A, then to Cycle/B, whose host points back to Cycle/A. That
    // one is already collected, so the walk stops with three objects, in the order they were
    // found.
    const auto collected = Linking::ViewAssetLinker::CollectObjectsToLink(*root);
    ASSERT_EQ(collected.size(), 3u);
    EXPECT_EQ(collected[0], root);
    // The pointers match those of LoadTemplateAsset, so the template assets themselves are
    // collected and not copies of them.
    EXPECT_EQ(collected[1], engine::LoadTemplateAsset("Cycle/A"));
    EXPECT_EQ(collected[2], engine::LoadTemplateAsset("Cycle/B"));

    auto counting = std::make_shared<CountingLinker>();
    Linking::ViewAssetLinker(std::vector<std::shared_ptr<Linking::IComponentLinker>>{counting}).LinkAssets(*root);
    // The exact map also shows that Icon is absent: a linker is handed the root of each collected
    // object and has to look through its children by itself.
    EXPECT_EQ(counting->calls, (std::map<std::string, int>{{"Root", 1}, {"A", 1}, {"B", 1}}));

    linker->LinkAssets(*root);
    for (const char* name : {"Cycle/A", "Cycle/B"}) {
        // The atlas is read from the template asset, as linking changed it in place; no instance
        // of it was ever made.
        auto* sprite = engine::LoadTemplateAsset(name)->GetComponentInChildren<UISprite>(true);
        ASSERT_TRUE(sprite);
        EXPECT_TRUE(sprite->Atlas()) << name;
    }
}

// Two clients are given, and only the linkers of the last one are used: its counter sees the
// object once, the first one's stays empty.
TEST_F(ViewAssetLinkingTest, AClientsLinkersRunAfterTheBuiltInOnes) {
    struct Client final : Linking::IViewAssetLinkerFactoryClient {
        // The client keeps the linker it hands out, so the test can read the calls after linking.
        std::shared_ptr<CountingLinker> counting = std::make_shared<CountingLinker>();
        std::vector<std::shared_ptr<Linking::IComponentLinker>> MakeComponentLinkers(std::shared_ptr<Linking::IStrippedAssets>) override {
            return {counting};
        }
    };
    auto first = std::make_shared<Client>();
    auto last = std::make_shared<Client>();
    auto withClients = Linking::ViewAssetLinkerFactory::Build(catalogue, {first, last});
    engine::GameObject* view = Make(R"({"name":"V"})");
    withClients->LinkAssets(*view);
    EXPECT_TRUE(first->counting->calls.empty());
    // Indexing a map adds a missing key with 0, so a call that never came shows as 0 against 1.
    EXPECT_EQ(last->counting->calls["V"], 1);
}

}  // namespace
