// Typed lookups and loads as the asset models use them: which component answers, what an asset
// that is no scene object gives, the errors' texts, and when the callback runs.
#include <gtest/gtest.h>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Engine.h"
#include "engine/storage/AssetBundle.h"
#include "services/content/assets/AssetLoader.h"
#include "services/content/assets/TypeQuery.h"

namespace typequery_test {

using VantrelModules::Content::Assets::AssetLoader;
using VantrelModules::Content::Assets::TypeQuery;

// Checks how a component or asset is found by type and how the loader applies that to a bundle.
// The small views share one interface and answer with different words, so the text tells which of
// them was found. The fixture describes the component classes to the engine and builds a bundle in
// memory from template and plain texts. The tests query live objects first, then load through the
// bundle, including names that are missing and a template that is malformed.
class IGreetingView {
public:
    virtual ~IGreetingView() = default;
    virtual std::string Greeting() const = 0;
};
// No class here implements it, so a lookup for it has to end in the error.
class IUnusedView {
public:
    virtual ~IUnusedView() = default;
};

// Implements no interface and is placed ahead of the views, so a lookup has to pass over it and
// not simply take the first component.
class Plain final : public engine::Behaviour {
public:
    // The same text appears as class in the bundle's templates, and the two must stay equal for
    // the template to find this type.
    static constexpr std::string_view ClassName = "Plain";
};
class FirstView final : public engine::Behaviour, public IGreetingView {
public:
    static constexpr std::string_view ClassName = "FirstView";
    std::string Greeting() const override { return "first"; }
};
class SecondView final : public engine::Behaviour, public IGreetingView {
public:
    static constexpr std::string_view ClassName = "SecondView";
    std::string Greeting() const override { return "second"; }
};

// An asset that is no scene object.
class Settings : public engine::Object, public IGreetingView {
public:
    Settings() = default;
    std::string Greeting() const override { return "settings"; }
};

// A data asset read from its text.
struct Colours {
    std::string text;
    // The text is taken as it stands, without parsing, so red,green is accepted although it is not
    // JSON. Empty text gives null, and the error output is left untouched.
    static std::shared_ptr<Colours> FromJson(std::string_view json, std::string*) {
        if (json.empty()) return nullptr;
        return std::make_shared<Colours>(Colours{std::string(json)});
    }
};

class TypeQueryTest : public ::testing::Test {
protected:
    // The component classes are described before a template naming them is loaded. SecondView is
    // listed ahead of FirstView in Greeter, so an answer of second proves that the list order
    // decides and not the names.
    void SetUp() override {
        eng.registry().Describe<Plain>();
        eng.registry().Describe<FirstView>();
        eng.registry().Describe<SecondView>();
        bundle = engine::AssetBundle::FromAssets(
            "views", {{"Greeter", R"({"components":[{"class":"Plain"},{"class":"SecondView"},{"class":"FirstView"}]})"},
                      {"Bare", R"({"name":"Bare","components":[{"class":"Plain"}]})"},
                      {"Palette", "red,green"},
                      {"Broken", "[1, 2"}});
    }

    // Declared before the bundle, so the engine is destroyed after it.
    engine::Engine eng;
    std::shared_ptr<engine::AssetBundle> bundle;
};

TEST_F(TypeQueryTest, TheFirstImplementingComponentAnswers) {
    engine::GameObject* object = eng.CreateGameObject("o");
    object->AddComponent<Plain>();
    object->AddComponent<SecondView>();
    object->AddComponent<FirstView>();
    EXPECT_EQ(TypeQuery::FindImplementationOfTypeOnTemplate<IGreetingView>(*object).Greeting(), "second");
    EXPECT_EQ(TypeQuery::FindImplementationOfTypeOnAsset<IGreetingView>(*object).Greeting(), "second");
    // Through the engine's root type too.
    engine::Object& asObject = *object;
    EXPECT_EQ(TypeQuery::FindImplementationOfTypeOnAsset<IGreetingView>(asObject).Greeting(), "second");
}

TEST_F(TypeQueryTest, ErrorsNameTheInterface) {
    engine::GameObject* object = eng.CreateGameObject("o");
    object->AddComponent<Plain>();
    struct Case {
        std::function<void()> ask;
        std::string message;
    };
    // It does implement IGreetingView, so the second case fails because of the interface asked for
    // and not because the asset has none.
    Settings settings;
    const Case cases[] = {
        {[&] { TypeQuery::FindImplementationOfTypeOnTemplate<IGreetingView>(*object); },
         "No component of the template implements interface typequery_test::IGreetingView"},
        {[&] { TypeQuery::FindImplementationOfTypeOnAsset<IUnusedView>(settings); }, "Asset does not implement interface typequery_test::IUnusedView"},
    };
    // The exact text is compared, so the namespace and the wording differing between template and
    // asset are part of what must be kept.
    for (const Case& c : cases) {
        try {
            c.ask();
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(error.what(), c.message);
        }
    }
}

TEST_F(TypeQueryTest, AnAssetThatIsNoSceneObjectIsItsOwnImplementation) {
    Settings settings;
    IGreetingView& found = TypeQuery::FindImplementationOfTypeOnAsset<IGreetingView>(settings);
    // The interface is the second base of Settings, so its address may differ from that of the
    // whole object. Casting first compares the same base part on both sides.
    EXPECT_EQ(&found, static_cast<IGreetingView*>(&settings));
}

TEST_F(TypeQueryTest, ConcreteTypes) {
    EXPECT_TRUE(TypeQuery::IsTypeConcrete<FirstView>());
    EXPECT_FALSE(TypeQuery::IsTypeConcrete<IGreetingView>());
}

TEST_F(TypeQueryTest, GetAssetLoadsByTheFileNameAlone) {
    std::vector<std::string> calls;
    const auto callback = [&](engine::GameObject& loaded) {
        // Runs on the template before a component is taken: what it adds is seen by the lookup.
        calls.push_back(loaded.name() + (loaded.GetComponent<IGreetingView>() ? " with view" : ""));
        // Bare has no view of its own, so the load below succeeds only because this component is
        // added before the lookup.
        if (!loaded.GetComponent<FirstView>()) loaded.AddComponent<FirstView>();
    };
    // The folders and the extension are dropped: Views/Popups/Bare.prefab asks the bundle for
    // Bare.
    FirstView& view = AssetLoader::GetAsset<FirstView>(*bundle, "Views/Popups/Bare.prefab", callback);
    EXPECT_EQ(view.Greeting(), "first");
    // One entry shows that the callback ran once, and the missing suffix shows that no view was
    // there when it did.
    EXPECT_EQ(calls, std::vector<std::string>{"Bare"});
    engine::GameObject& object = AssetLoader::GetAsset<engine::GameObject>(*bundle, "Greeter.prefab");
    EXPECT_EQ(object.name(), "Greeter");
    // What is returned is the template itself, which stays inactive; it is not a live copy in the
    // scene.
    EXPECT_FALSE(object.activeInHierarchy());
    // Kept for the run: the same template again.
    EXPECT_EQ(&AssetLoader::GetAsset<engine::GameObject>(*bundle, "Greeter"), &object);

    // The requested type decides how the same entry is read: Colours goes through its FromJson,
    // TextAsset gives the raw text.
    EXPECT_EQ(AssetLoader::GetAsset<Colours>(*bundle, "Data/Palette.txt")->text, "red,green");
    EXPECT_EQ(AssetLoader::GetAsset<engine::TextAsset>(*bundle, "Palette.txt")->text, "red,green");
}

TEST_F(TypeQueryTest, GetAssetImplementingTypeGivesTheFirstImplementation) {
    bool called = false;
    IGreetingView& view = AssetLoader::GetAssetImplementingType<IGreetingView>(*bundle, "Views/Greeter.prefab",
                                                                               [&](engine::GameObject&) { called = true; });
    EXPECT_TRUE(called);
    EXPECT_EQ(view.Greeting(), "second");
    // Bare still has only Plain here. The test that adds a view to it works on another fixture
    // object with its own engine and bundle.
    EXPECT_THROW(AssetLoader::GetAssetImplementingType<IGreetingView>(*bundle, "Bare.prefab"), std::runtime_error);
}

TEST_F(TypeQueryTest, NothingLoadedIsAnErrorNamingTheAsset) {
    const std::function<void()> asks[] = {
        [&] { AssetLoader::GetAsset<FirstView>(*bundle, "Views/Missing.prefab"); },
        [&] { AssetLoader::GetAsset<engine::GameObject>(*bundle, "Missing"); },
        [&] { AssetLoader::GetAsset<Colours>(*bundle, "Missing.txt"); },
        [&] { AssetLoader::GetAssetImplementingType<IGreetingView>(*bundle, "Missing.prefab"); },
    };
    // Folder, extension and requested type vary, yet the message has to name the bare Missing in
    // all four cases.
    for (const auto& ask : asks) {
        try {
            ask();
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "Null object loaded from asset bundle : Missing");
        }
    }
    try {
        // Unlike Missing, this entry exists, but its text is a cut-off array. It is reported in
        // the same way as an asset that is not there.
        AssetLoader::GetAsset<engine::GameObject>(*bundle, "Broken.prefab");
        ADD_FAILURE() << "a malformed template loaded";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Null object loaded from asset bundle : Broken");
    }
    // Here the template does load but has no SecondView, so the failure comes from the component
    // lookup. Only the type of the error is checked.
    EXPECT_THROW(AssetLoader::GetAsset<SecondView>(*bundle, "Bare.prefab"), std::runtime_error);
}

}  // namespace typequery_test
