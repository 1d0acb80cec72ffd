// The decorations in the class table: the shipped templates carry them with their fields, and
// values of the wrong shape are refused.
#include "tests/game/story/decorations/DecorationFixture.h"

#include "engine/rendering/Collider2D.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/TextureResources.h"
#include "engine/scene/TemplateAssets.h"
#include "game/story/decorations/BounceAnimation.h"
#include "game/story/decorations/LaneAnimation.h"
#include "game/story/decorations/LoadBytesTextureForRenderer.h"
#include "game/story/decorations/MovementAnimation.h"
#include "game/story/decorations/PolygonColliderToMeshAsset.h"
#include "game/story/decorations/RotationAnimation.h"
#include "game/story/decorations/ScalePulsator.h"
#include "game/story/decorations/ScrollingResourceQuad.h"
#include "game/story/decorations/StepRotator.h"
#include "game/story/decorations/WaterBobbing.h"

#include <string>
#include <vector>

namespace story::testing {
namespace {

// Checks the decorations as the shipped templates describe them, from the class names through the
// field values to a run of some frames. The constructor points the engine at the real data and
// registers plain textures for two resource paths, and the destructor takes the registrations
// away. Load puts one template in the scene, and Complaints counts what the console holds beyond
// plain logs. The last test goes round the templates and hands values straight to the registry, to
// see the ill-shaped ones turned down.
class DecorationTemplatesTest : public DecorationTest {
protected:
    DecorationTemplatesTest() {
        engine_.application().dataPath = BUBBLES_DATA_DIR;
        // The function makes the texture, so the river and the sign board need no image files for
        // these two paths.
        for (const char* path : {"Decorations/RiverWater", "Decorations/SignBoard"})
            engine::TextureResources::Register(path, [] { return std::make_shared<engine::Texture2D>(8, 8); });
    }
    // The registrations are made through a static call and don't belong to the engine of this
    // fixture, so they would reach into later tests without the reset.
    ~DecorationTemplatesTest() override { engine::TextureResources::Reset(); }

    // EXPECT and not ASSERT, since ASSERT can't be used in a function that returns a value. A
    // template that fails to load is reported by its name and null is returned.
    engine::GameObject* Load(const char* name) {
        engine::GameObject* go = engine_.Instantiate(std::string("Decorations/") + name);
        EXPECT_NE(go, nullptr) << name;
        return go;
    }
    std::size_t Complaints() {
        return engine_.console().count(engine::LogType::Warning) + engine_.console().count(engine::LogType::Error) +
               engine_.console().count(engine::LogType::Exception);
    }
};

TEST_F(DecorationTemplatesTest, EveryDecorationIsNamedInTheClassTable) {
    // Has tells just that the name is known; the fields behind the names are checked in the tests
    // below.
    for (const char* name : {"LaneAnimation", "MovementAnimation", "BounceAnimation", "RotationAnimation", "ScalePulsator",
                             "StepRotator", "WaterBobbing", "ScrollingResourceQuad", "LoadBytesTextureForRenderer",
                             "PolygonColliderToMeshAsset"})
        EXPECT_TRUE(engine_.registry().Has(name)) << name;
}

TEST_F(DecorationTemplatesTest, EveryShippedDecorationLoadsAndRunsWithoutAComplaint) {
    const std::vector<engine::GameObject*> all = engine::LoadAllTemplateAssets("Decorations");
    // The exact count notices a template that drops out of the folder or fails to load. Adding one
    // to the folder means raising it.
    EXPECT_EQ(all.size(), 12u);
    for (engine::GameObject* asset : all) {
        // The clone is what gets switched on and run; the loaded asset stays a pattern.
        engine::GameObject* copy = engine::Clone(*asset);
        ASSERT_NE(copy, nullptr) << asset->name();
        copy->SetActive(true);
    }
    // 120 frames of 0.1 s are 12 seconds of play, so complaints that come only after a while are
    // caught too.
    for (int frame = 0; frame < 120; ++frame) engine_.Step(0.1f);
    // ADD_FAILURE doesn't stop the test, so one run lists each complaint with its own text.
    for (const engine::LogEntry& entry : engine_.console().entries())
        if (entry.type != engine::LogType::Log) ADD_FAILURE() << entry.text;
}

TEST_F(DecorationTemplatesTest, TheTemplatesSetTheFieldsTheyName) {
    // The lane is kept in a variable because it is looked at again at the end, after the engine
    // has stepped.
    auto* lane = Load("HarbourRoad")->GetComponent<LaneAnimation>();
    ASSERT_NE(lane, nullptr);
    ASSERT_EQ(lane->particleTypes.size(), 2u);
    EXPECT_EQ(lane->particleTypes[0].pivotTemplate, "Decorations/LaneCar");
    EXPECT_EQ(lane->particleTypes[1].probability, 1.0f);
    EXPECT_EQ(lane->particleTypes[1].minTime, 9.0f);
    EXPECT_EQ(lane->maxEmission, 2);
    EXPECT_EQ(lane->maxParticles, 4);
    EXPECT_FALSE(lane->Flip());

    // The movement sits on a child of the template's root, hence GetComponentInChildren; the
    // windmill and the clock are searched in the same way.
    engine::GameObject* flight = Load("SeagullFlight");
    auto* seagull = flight->GetComponentInChildren<MovementAnimation>();
    ASSERT_NE(seagull, nullptr);
    EXPECT_EQ(seagull->nodes.size(), 4u);  // resolved when it woke
    EXPECT_EQ(seagull->curve.length(), 2);
    EXPECT_FLOAT_EQ(seagull->speed, 0.125f);

    auto* bounce = Load("BouncingArrow")->GetComponent<BounceAnimation>();
    EXPECT_EQ(bounce->axis, engine::Vector3(0.0f, 0.4f, 0.0f));
    EXPECT_FLOAT_EQ(bounce->bias, 0.7f);
    EXPECT_TRUE(bounce->randomPhase);
    EXPECT_FLOAT_EQ(Load("Windmill")->GetComponentInChildren<RotationAnimation>()->zDegreesPerSecond, -45.0f);
    EXPECT_EQ(Load("PulsingStar")->GetComponent<ScalePulsator>()->scaleInfluence, engine::Vector3(0.15f, 0.15f, 0.0f));
    EXPECT_EQ(Load("TownClock")->GetComponentInChildren<StepRotator>()->steps, 60);
    EXPECT_FLOAT_EQ(Load("FishingBoat")->GetComponent<WaterBobbing>()->rotMag, 4.0f);
    EXPECT_EQ(Load("RiverSurface")->GetComponent<ScrollingResourceQuad>()->scrollSpeed, engine::Vector2(0.05f, 0.01f));
    auto* sign = Load("ShopSign")->GetComponent<LoadBytesTextureForRenderer>();
    EXPECT_EQ(sign->textureWrapMode, engine::TextureWrapMode::Clamp);

    engine::GameObject* mask = Load("HarbourMask");
    auto* tool = mask->GetComponent<PolygonColliderToMeshAsset>();
    EXPECT_EQ(tool->savePath, "Assets/MaskMeshes/");
    EXPECT_EQ(tool->assetName, "HarbourMask");
    // An ASSERT, as the next two lines go through the pointer.
    ASSERT_NE(tool->Collider(), nullptr);
    EXPECT_EQ(tool->Collider()->points.size(), 5u);
    EXPECT_EQ(tool->Collider()->offset, engine::Vector2(0.0f, 0.5f));

    // Running, the lane's types and the scrolling and signed quads have found what they use.
    engine_.Step(0.1f);
    // Two frames are enough for the lane to have exactly one particle out, below both its
    // maxEmission of 2 and its maxParticles of 4.
    engine_.Step(0.1f);
    EXPECT_EQ(lane->ActiveParticles().size(), 1u);
    // Checks the distance between the two ends, not where they lie.
    EXPECT_FLOAT_EQ(lane->particleTypes[0].max - lane->particleTypes[0].min, 1.6f);
    // The river was put in the scene above for its scroll speed and is still there, so it is found
    // by name instead of being loaded again.
    auto* river = engine_.Find("RiverSurface")->GetComponent<ScrollingResourceQuad>();
    ASSERT_NE(river->material(), nullptr);
    // The quad must hold the very material its renderer draws with; scrolling a copy would move
    // nothing on screen.
    EXPECT_EQ(river->material(), river->GetComponent<engine::Renderer>()->sharedMaterial());
    ASSERT_NE(sign->texture(), nullptr);
    // A width of 2 can't come from the 8 x 8 textures registered in the constructor, so this
    // texture was decoded from the image's bytes.
    EXPECT_EQ(sign->texture()->width(), 2);
    // Counts over the whole test, so a complaint made while loading any of the templates above
    // fails here as well.
    EXPECT_EQ(Complaints(), 0u);
}

TEST_F(DecorationTemplatesTest, DefaultsOfTheToolAndValuesOfTheWrongShapeAreRefused) {
    engine::GameObject* plain = Make("plain");
    // Added to an object without a collider: Collider() then gives null, and the save path already
    // has its default while the asset name is empty.
    auto* tool = plain->AddComponent<PolygonColliderToMeshAsset>();
    EXPECT_EQ(tool->savePath, "Assets/MaskMeshes/");
    EXPECT_EQ(tool->assetName, "");
    EXPECT_EQ(tool->Collider(), nullptr);

    struct Case {
        const char* className;
        const char* field;
        const char* json;
    };
    // Each value is sound JSON that doesn't fit its field: a curve key of three numbers or with a
    // text in it, a number among node paths, a particle type that is a bare string, a fraction for
    // a count, a point with one coordinate, a wrap mode given by its name.
    const Case cases[] = {
        {"MovementAnimation", "curve", R"([[0, 0, 1]])"},
        {"MovementAnimation", "curve", R"([[0, "one"]])"},
        {"MovementAnimation", "nodes", R"(["A", 3])"},
        {"LaneAnimation", "particleTypes", R"([{"pivot": "Decorations/LaneCar", "speed": 3}])"},
        {"LaneAnimation", "particleTypes", R"([{"minTime": "slow"}])"},
        {"LaneAnimation", "particleTypes", R"(["Decorations/LaneCar"])"},
        {"LaneAnimation", "maxParticles", R"(2.5)"},
        {"PolygonCollider2D", "points", R"([[0, 0], [1]])"},
        {"LoadBytesTextureForRenderer", "textureWrapMode", R"("Clamp")"},
    };
    for (const Case& c : cases) {
        auto value = engine::AssetValue::Parse(c.json);
        // Parsing has to succeed, so that the refusal below is about the shape of the value and
        // not about broken JSON.
        ASSERT_TRUE(value) << c.json;
        // A new component for each case, so nothing left by one value can affect the next.
        auto component = engine_.registry().Create(c.className);
        ASSERT_TRUE(component) << c.className;
        // Asks for BadValue in particular, so a refusal for some other reason doesn't count as a
        // pass.
        EXPECT_EQ(engine_.registry().SetField(c.className, *component, c.field, *value), engine::ComponentRegistry::SetResult::BadValue)
            << c.className << "." << c.field << " = " << c.json;
    }
}

}  // namespace
}  // namespace story::testing
