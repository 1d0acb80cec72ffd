// Templates: object trees from JSON with registered components, fields set by name, Awake after set-up.
#include "engine/scene/Engine.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace engine {
namespace {

class Spinner : public Behaviour {
public:
    float speed = 0.0f;
    std::string label;
    Color tint = Color::white();
    Vector2 offset;
    float speedSeenInAwake = -99.0f;

protected:
    void Awake() override { speedSeenInAwake = speed; }
};

class Templates : public ::testing::Test {
protected:
    void SetUp() override {
        engine.application().dataPath = std::string(BUBBLES_FIXTURES_DIR) + "/engine";
        auto& r = engine.registry();
        r.Register<Spinner>("Spinner");
        r.RegisterField<Spinner>("Spinner", "speed", &Spinner::speed);
        r.RegisterField<Spinner>("Spinner", "label", &Spinner::label);
        r.RegisterField<Spinner>("Spinner", "tint", &Spinner::tint);
        r.RegisterField<Spinner>("Spinner", "offset", &Spinner::offset);
    }
    Engine engine;
};

TEST_F(Templates, BuildsTheTreeWithFieldsBeforeAwake) {
    GameObject* parent = engine.CreateGameObject("Board");
    parent->transform()->SetPosition({10, 0, 0});
    GameObject* launcher = engine.Instantiate("Launcher", parent->transform());
    ASSERT_NE(launcher, nullptr);
    EXPECT_EQ(launcher->name(), "Launcher");
    EXPECT_EQ(launcher->layer(), 8);
    EXPECT_EQ(launcher->transform()->parent(), parent->transform());
    EXPECT_EQ(launcher->transform()->position(), Vector3(10, -4, 1));  // local placement under the parent

    auto* spinner = launcher->GetComponent<Spinner>();
    ASSERT_NE(spinner, nullptr);
    EXPECT_EQ(spinner->speed, 2.5f);
    EXPECT_EQ(spinner->speedSeenInAwake, 2.5f);
    EXPECT_EQ(spinner->label, "main");
    EXPECT_EQ(Color32(spinner->tint), Color32(255, 128, 0, 255));
    EXPECT_EQ(spinner->offset, Vector2(1, 2));

    Transform* barrel = launcher->transform()->Find("Barrel");
    ASSERT_NE(barrel, nullptr);
    EXPECT_NEAR(barrel->localEulerAngles().z, 90.0f, 1e-3f);
    EXPECT_EQ(barrel->localScale(), Vector3(0.5f, 0.5f, 0.5f));
    auto* barrelSpinner = barrel->gameObject()->GetComponent<Spinner>();
    EXPECT_FALSE(barrelSpinner->enabled());
    EXPECT_EQ(barrelSpinner->speedSeenInAwake, -1.0f);  // awake even while disabled
    Transform* tip = launcher->transform()->Find("Barrel/Tip");
    ASSERT_NE(tip, nullptr);
    EXPECT_FALSE(tip->gameObject()->activeSelf());

    // Each instance is a new tree.
    GameObject* second = engine.Instantiate("Launcher");
    EXPECT_NE(second, launcher);
    EXPECT_EQ(engine.Instantiate<Spinner>("Launcher")->speed, 2.5f);
}

TEST_F(Templates, ProblemsAreLoggedAndSkipped) {
    GameObject* launcher = engine.Instantiate("Launcher");
    ASSERT_NE(launcher, nullptr);
    EXPECT_TRUE(engine.console().Contains("unknown component class 'Unknown'"));
    EXPECT_TRUE(engine.console().Contains("field 'speed' of Spinner does not take that value"));
    EXPECT_TRUE(engine.console().Contains("Spinner has no field 'nope'"));
    EXPECT_EQ(launcher->transform()->Find("Base")->gameObject()->GetComponent<Spinner>()->speed, 0.0f);

    EXPECT_EQ(engine.Instantiate("Broken"), nullptr);
    EXPECT_TRUE(engine.console().Contains("Template 'Broken' is not a JSON object"));
    EXPECT_EQ(engine.Instantiate("Missing"), nullptr);
    EXPECT_EQ(engine.Instantiate("../Templates/Launcher"), nullptr);
    EXPECT_TRUE(engine.console().Contains("No template named 'Missing'"));
}

TEST_F(Templates, InMemoryTemplatesAndAssetReader) {
    std::string error;
    auto parsed = AssetValue::Parse(R"({"name":"Dot","components":[{"class":"Spinner","fields":{"label":"\u00e9\ud83d\ude00"}}]})", &error);
    ASSERT_TRUE(parsed) << error;
    engine.RegisterTemplate("Dot", *parsed);
    EXPECT_EQ(engine.Instantiate<Spinner>("Dot")->label, "\xc3\xa9\xf0\x9f\x98\x80");

    for (const char* bad : {"", "{", "[1,]", "{\"a\" 1}", "tru", "\"\\x\"", "1 2", "{\"a\":\"\n\"}"})
        EXPECT_FALSE(AssetValue::Parse(bad)) << bad;
    std::string deep(1000, '[');
    EXPECT_FALSE(AssetValue::Parse(deep, &error));
    EXPECT_NE(error.find("deep"), std::string::npos);

    // A leading byte-order mark is skipped; one anywhere else is text that is not JSON.
    auto marked = AssetValue::Parse("\xEF\xBB\xBF{\"name\":\"Dot\"}", &error);
    ASSERT_TRUE(marked) << error;
    EXPECT_EQ(*marked->Find("name")->AsString(), "Dot");
    EXPECT_FALSE(AssetValue::Parse(" \xEF\xBB\xBF{}"));
}

// A node's and a component entry's members are each taken from the first member of that key, as a
// look-up by key finds it; other keys, also of the same length, are left alone.
TEST_F(Templates, EachMemberIsTheFirstOfItsKey) {
    struct Case {
        const char* json;
        const char* name;
        int layer;
        float speed;
        bool enabled;
        bool active;
    };
    const Case cases[] = {
        {R"({"name":"A","name":"B","layer":3,"layer":5})", "A", 3, 0, true, true},
        {R"({"name":5,"name":"B","layer":2})", "Label", 2, 0, true, true},
        {R"({"nome":"X","layers":4,"actve":false,"scale":1})", "Label", 0, 0, true, true},
        {R"({"active":true,"active":false,"components":[{"class":"Spinner","fields":{"speed":1}}]})", "Label", 0, 1, true, true},
        {R"({"components":[{"class":"Spinner","class":"Nope","enabled":false,"enabled":true,"fields":{"speed":4},"fields":{"speed":6}}],
             "components":[{"class":"Nope"}]})", "Label", 0, 4, false, true},
        {R"({"children":[{"name":"Kid","active":false,"active":true}],"children":[]})", "Label", 0, 0, true, false},
    };
    for (const Case& c : cases) {
        std::string error;
        auto parsed = AssetValue::Parse(c.json, &error);
        ASSERT_TRUE(parsed) << c.json << ": " << error;
        GameObject* go = engine.InstantiateDescription(*parsed, "Label");
        ASSERT_NE(go, nullptr) << c.json;
        EXPECT_EQ(go->name(), c.name) << c.json;
        EXPECT_EQ(go->layer(), c.layer) << c.json;
        auto* spinner = go->GetComponent<Spinner>();
        EXPECT_EQ(spinner ? spinner->speed : 0.0f, c.speed) << c.json;
        EXPECT_EQ(spinner ? spinner->enabled() : true, c.enabled) << c.json;
        if (Transform* kid = go->transform()->Find("Kid")) {
            EXPECT_EQ(kid->gameObject()->activeSelf(), c.active) << c.json;
        }
    }
    EXPECT_FALSE(engine.console().Contains("unknown component class"));
}

// Notes each Awake, by its object's name, in a log the test owns.
class NamedWaker : public Behaviour {
public:
    std::vector<std::string>* log = nullptr;

protected:
    void Awake() override { log->push_back(name()); }
};

// Each node is made under its parent, never listed as a root: only the tree's root joins the
// scene's roots, each node is active as its own flag and those above it say, the placement is
// local to the parent, and the tree wakes from the top once it is placed somewhere active.
TEST_F(Templates, NodesAreMadeUnderTheirParentsAndWakeWithTheTree) {
    std::vector<std::string> awoken;
    engine.registry().Register("Waker", [&awoken] {
        auto waker = Behaviour::Make<NamedWaker>();
        waker->log = &awoken;
        return waker;
    });
    auto parsed = AssetValue::Parse(R"({"name":"Root","components":[{"class":"Waker"}],"children":[
        {"name":"On","position":[1,0],"components":[{"class":"Waker"}],
         "children":[{"name":"Deep","position":[0,2],"components":[{"class":"Waker"}]}]},
        {"name":"Off","active":false,"components":[{"class":"Waker"}],
         "children":[{"name":"Below","components":[{"class":"Waker"}]}]}]})");
    ASSERT_TRUE(parsed);
    struct Node {
        const char* path;  // below the root; "" for the root
        const char* parent;
        bool activeSelf;
        bool activeInHierarchy;  // once the tree is under an active place
        Vector3 position;        // under a place at (10, 0, 0)
    };
    const Node nodes[] = {
        {"", "Place", true, true, {10, 0, 0}},
        {"On", "Root", true, true, {11, 0, 0}},
        {"On/Deep", "On", true, true, {11, 2, 0}},
        {"Off", "Root", false, false, {10, 0, 0}},
        {"Off/Below", "Off", true, false, {10, 0, 0}},
    };
    const std::vector<std::string> wakeOrder = {"Root", "On", "Deep"};
    struct Case {
        const char* what;
        bool placeActive;
    };
    for (const Case c : {Case{"under an active place", true}, Case{"under an inactive place, then activated", false}}) {
        awoken.clear();
        GameObject* place = engine.CreateGameObject("Place");
        place->transform()->SetPosition({10, 0, 0});
        place->SetActive(c.placeActive);
        const std::size_t roots = engine.rootObjects().size();
        GameObject* root = engine.InstantiateDescription(*parsed, "Label", place->transform());
        ASSERT_NE(root, nullptr) << c.what;
        EXPECT_EQ(engine.rootObjects().size(), roots) << c.what;
        EXPECT_EQ(awoken, c.placeActive ? wakeOrder : std::vector<std::string>{}) << c.what;
        place->SetActive(true);
        EXPECT_EQ(awoken, wakeOrder) << c.what;
        for (const Node& n : nodes) {
            Transform* t = *n.path ? root->transform()->Find(n.path) : root->transform();
            ASSERT_NE(t, nullptr) << c.what << ": " << n.path;
            EXPECT_EQ(t->parent()->gameObject()->name(), n.parent) << c.what << ": " << n.path;
            EXPECT_EQ(t->gameObject()->activeSelf(), n.activeSelf) << c.what << ": " << n.path;
            EXPECT_EQ(t->gameObject()->activeInHierarchy(), n.activeInHierarchy) << c.what << ": " << n.path;
            EXPECT_EQ(t->position(), n.position) << c.what << ": " << n.path;
        }
        // The inactive branch wakes once it is activated itself.
        root->transform()->Find("Off")->gameObject()->SetActive(true);
        EXPECT_EQ(awoken, (std::vector<std::string>{"Root", "On", "Deep", "Off", "Below"})) << c.what;
        EXPECT_TRUE(root->transform()->Find("Off/Below")->gameObject()->activeInHierarchy()) << c.what;
    }
}

// A component made from a template may register classes as it is built; the fields set after it
// still reach it through the class it was made from.
class Registrar : public Behaviour {
public:
    Registrar() {
        auto& r = Engine::Current().registry();
        for (int i = 0; i < 300; ++i) r.Register<Spinner>("Registered" + std::to_string(i));
    }
    float speed = 0.0f;
};

TEST_F(Templates, FieldsReachAComponentWhoseConstructionRegisteredClasses) {
    engine.registry().Register<Registrar>("Registrar");
    engine.registry().RegisterField<Registrar>("Registrar", "speed", &Registrar::speed);
    auto parsed = AssetValue::Parse(R"({"components":[{"class":"Registrar","fields":{"speed":3,"nope":1}},
                                                       {"class":"Registered7","fields":{"speed":1}}]})");
    ASSERT_TRUE(parsed);
    GameObject* go = engine.InstantiateDescription(*parsed, "Label");
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->GetComponent<Registrar>()->speed, 3.0f);
    EXPECT_TRUE(engine.console().Contains("Registrar has no field 'nope'"));
    // A class registered without fields makes its component; its fields are unknown.
    EXPECT_NE(go->GetComponent<Spinner>(), nullptr);
    EXPECT_TRUE(engine.console().Contains("Registered7 has no field 'speed'"));
}

// Registered by the test that follows, after the template naming it was first built.
class Late : public Behaviour {
public:
    int count = 0;
};

// What a built tree shows of the template below, and what building it logged.
struct Built {
    std::string label;
    bool late = false;
    int count = 0;
    std::vector<std::string> log;
    bool operator==(const Built&) const = default;
    friend void PrintTo(const Built& b, std::ostream* out) {
        *out << "label '" << b.label << "', " << (b.late ? "Late " + std::to_string(b.count) : std::string("no Late")) << ", log:";
        for (const std::string& line : b.log) *out << " [" << line << "]";
    }
};

Built WhatWasBuilt(Engine& engine, GameObject* go) {
    Built built;
    if (auto* spinner = go ? go->GetComponent<Spinner>() : nullptr) built.label = spinner->label;
    if (auto* late = go ? go->GetComponent<Late>() : nullptr) {
        built.late = true;
        built.count = late->count;
    }
    for (const LogEntry& entry : engine.console().entries()) built.log.push_back(entry.text);
    engine.console().Clear();
    return built;
}

// A kept template is built from what its first build found by name; each change to the class
// table or to the template since is seen by the next build as a build from scratch sees it.
TEST_F(Templates, AKeptTemplateIsBuiltAsFromScratchAfterEachRegistration) {
    const char* first = R"({"components":[{"class":"Spinner","fields":{"alias":"x"}},{"class":"Late","fields":{"count":3}}]})";
    const char* second = R"({"components":[{"class":"Late","fields":{"count":4}},{"class":"Spinner","fields":{"alias":"y"}}]})";
    struct Case {
        const char* what;
        std::function<void()> change;
        const char* json;  // the template as registered now
        Built expected;
    };
    auto& r = engine.registry();
    const Case cases[] = {
        {"neither the field nor the class is known", [] {}, first,
         {"", false, 0, {"Template 'Kept': Spinner has no field 'alias'", "Template 'Kept': unknown component class 'Late'"}}},
        {"the same again", [] {}, first,
         {"", false, 0, {"Template 'Kept': Spinner has no field 'alias'", "Template 'Kept': unknown component class 'Late'"}}},
        {"a field registered", [&] { r.RegisterField<Spinner>("Spinner", "alias", &Spinner::label); }, first,
         {"x", false, 0, {"Template 'Kept': unknown component class 'Late'"}}},
        {"a class registered", [&] { r.Register<Late>("Late"); }, first, {"x", true, 0, {"Template 'Kept': Late has no field 'count'"}}},
        {"its field registered", [&] { r.RegisterField<Late>("Late", "count", &Late::count); }, first, {"x", true, 3, {}}},
        {"the template registered anew", [&] { engine.RegisterTemplate("Kept", *AssetValue::Parse(second)); }, second,
         {"y", true, 4, {}}},
    };
    engine.RegisterTemplate("Kept", *AssetValue::Parse(first));
    engine.console().Clear();
    for (const Case& c : cases) {
        c.change();
        engine.console().Clear();
        const Built kept = WhatWasBuilt(engine, engine.Instantiate("Kept"));
        const Built fresh = WhatWasBuilt(engine, engine.InstantiateDescription(*AssetValue::Parse(c.json), "Kept"));
        EXPECT_EQ(kept, c.expected) << c.what;
        EXPECT_EQ(fresh, c.expected) << c.what;
    }
}

}  // namespace
}  // namespace engine
