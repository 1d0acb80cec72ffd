// The decorations' draws come from their cosmetic stream: the engine's stream, which the level's
// rules use, is never touched, and the same cosmetic seed gives the same scene.
#include "tests/game/story/decorations/DecorationFixture.h"

#include "game/story/decorations/LaneAnimation.h"
#include "runtime/util/random/SeededRandom.h"

#include <vector>

namespace story::testing {
namespace {

// Runs the shipped road, arrow, star and boat for a minute of frames and reports where each lane
// particle stands, with the engine's stream seeded as a level would seed it.
struct SceneRun {
    std::vector<float> positions;
    engine::RandomState::State engineStream{};
    engine::RandomState::State engineStreamBefore{};
};

SceneRun RunScene() {
    engine::Engine engine;
    engine::RegisterRenderingComponents(engine.registry());
    OmbrelUI::RegisterUIToolkitComponents(engine.registry());
    RegisterDecorationTypes(engine.registry());
    engine.application().dataPath = BUBBLES_DATA_DIR;
    engine.random().InitState(1234);
    DecorationRandom::Scope cosmetic(std::make_shared<VantrelModules::Random::SeededRandom>(DecorationRandom::kSeed));
    SceneRun run;
    run.engineStreamBefore = engine.random().GetState();
    engine::GameObject* road = engine.Instantiate("Decorations/HarbourRoad");
    for (const char* name : {"Decorations/BouncingArrow", "Decorations/PulsingStar", "Decorations/FishingBoat"})
        engine.Instantiate(name);
    for (int frame = 0; frame < 600; ++frame) engine.Step(0.1f);
    for (const auto& particle : road->GetComponent<LaneAnimation>()->ActiveParticles()) run.positions.push_back(particle->position);
    run.engineStream = engine.random().GetState();
    return run;
}

bool SameState(engine::RandomState::State a, engine::RandomState::State b) {
    return a.s0 == b.s0 && a.s1 == b.s1 && a.s2 == b.s2 && a.s3 == b.s3;
}

TEST(DecorationRandom, DecorationsNeverDrawFromTheEnginesStreamAndReplayTheSame) {
    const SceneRun first = RunScene();
    EXPECT_TRUE(SameState(first.engineStream, first.engineStreamBefore));
    EXPECT_FALSE(first.positions.empty());
    const SceneRun second = RunScene();
    EXPECT_EQ(second.positions, first.positions);
}

TEST(DecorationRandom, AScopeInstallsAStreamUntilItGoes) {
    DecorationRandom::Reset();
    const auto standard = DecorationRandom::Shared();
    {
        auto mine = std::make_shared<ScriptedRandom>();
        DecorationRandom::Scope scope(mine);
        EXPECT_EQ(DecorationRandom::Shared(), mine);
        DecorationRandom::Current().GetNextFloat();
        EXPECT_EQ(mine->floatDraws, 1);
    }
    EXPECT_EQ(DecorationRandom::Shared(), standard);
    DecorationRandom::Reset();
    EXPECT_NE(DecorationRandom::Shared(), standard);
}

}  // namespace
}  // namespace story::testing
