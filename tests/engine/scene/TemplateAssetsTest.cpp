// Template assets: loaded once and inert, copied anew from their template with their own origin.
#include "engine/scene/Engine.h"
#include "engine/scene/TemplateAssets.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Tells an inert asset from a live copy by counting its own callbacks. The default speed of 0
// differs from the 4 the tests expect, so reading 4 shows that the field was set from the
// template.
class AwakeCounter : public Behaviour {
public:
    float speed = 0.0f;
    int awakes = 0;
    int updates = 0;

protected:
    void Awake() override { ++awakes; }
    void Update() override { ++updates; }
};

class TemplateAssets : public ::testing::Test {
protected:
    // Runs before each test on a new engine. The data path, the class and its field have to be in
    // place before the first load, which finds them by name.
    void SetUp() override {
        engine.application().dataPath = std::string(BUBBLES_FIXTURES_DIR) + "/engine";
        engine.registry().Register<AwakeCounter>("AwakeCounter");
        engine.registry().RegisterField<AwakeCounter>("AwakeCounter", "speed", &AwakeCounter::speed);
    }
    Engine engine;
};

TEST_F(TemplateAssets, AssetIsLoadedOnceNamedByItsLastPathPartAndNeverRuns) {
    GameObject* asset = LoadTemplateAsset("Kit/Puff");
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(LoadTemplateAsset("Kit/Puff"), asset);
    EXPECT_EQ(asset->name(), "Puff");
    EXPECT_FALSE(asset->activeInHierarchy());
    EXPECT_EQ(asset->GetComponent<TemplateOrigin>()->templateName(), "Kit/Puff");
    // Two frames give Awake and Update the chance to run, so the zero counts below mean something.
    engine.StepFrames(2);
    auto* counter = asset->GetComponent<AwakeCounter>();
    EXPECT_EQ(counter->awakes, 0);
    EXPECT_EQ(counter->updates, 0);
    EXPECT_FLOAT_EQ(counter->speed, 4.0f);
    // Assets survive scene loads: pools keep pointing at them.
    engine.LoadScene("Next");
    EXPECT_EQ(LoadTemplateAsset("Kit/Puff"), asset);
    EXPECT_EQ(LoadTemplateAsset("Kit/Missing"), nullptr);
}

TEST_F(TemplateAssets, CloneIsAFreshLiveTreeFromTheTemplateAndCanBeClonedAgain) {
    GameObject* asset = LoadTemplateAsset("Kit/Puff");
    asset->GetComponent<AwakeCounter>()->speed = 99.0f;  // run-time changes are not carried
    GameObject* holder = engine.CreateGameObject("Holder");
    holder->transform()->SetPosition({10, 0, 0});

    GameObject* copy = Clone(*asset, holder->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Puff");
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_EQ(copy->layer(), 3);
    EXPECT_EQ(copy->transform()->parent(), holder->transform());
    // The holder stands at x = 10, so the copy's own placement of (1, 2, 0) is kept as local to
    // its new parent.
    EXPECT_EQ(copy->transform()->position(), Vector3(11, 2, 0));
    auto* counter = copy->GetComponent<AwakeCounter>();
    // No frame has been stepped since the clone, so Awake has run by the time Clone returns.
    EXPECT_EQ(counter->awakes, 1);
    EXPECT_FLOAT_EQ(counter->speed, 4.0f);
    ASSERT_NE(copy->transform()->Find("Glow"), nullptr);

    // The new name differs from the template's, which shows that a clone takes its name from the
    // object it is given, while its origin stays the template.
    copy->SetName("Puff001");
    GameObject* second = Clone(*copy);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->name(), "Puff001");
    EXPECT_EQ(second->GetComponent<TemplateOrigin>()->templateName(), "Kit/Puff");
    EXPECT_EQ(second->transform()->parent(), nullptr);
}

TEST_F(TemplateAssets, TemplateNamesAndActiveFlagAreKeptAndPlainObjectsAreRefused) {
    GameObject* named = LoadTemplateAsset("Kit/Named");
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->name(), "Shiny");
    GameObject* copy = Clone(*named);
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->activeSelf());

    // Counted beforehand, so that exactly one new error is put down to the refused clone.
    std::size_t errors = engine.console().count(LogType::Error);
    EXPECT_EQ(Clone(*engine.CreateGameObject("Plain")), nullptr);
    EXPECT_EQ(engine.console().count(LogType::Error), errors + 1);

    auto all = LoadAllTemplateAssets("Kit/");
    ASSERT_EQ(all.size(), 2u);
    // The same pointer as the single load gave: loading all reuses assets already loaded.
    EXPECT_EQ(all[0], named);  // ordered by file name: Named, Puff
    EXPECT_EQ(all[1]->name(), "Puff");
}

}  // namespace
}  // namespace engine
