// The turn modules' effects through the effect pool: the shipped bonus pickup and one-turn stamp
// spawned by name with their parameters, and `finished` called once, when they played out or at
// once when they cannot be shown.
#include "game/presentation/level/effects/BonusPieceCollectedEffect.h"
#include "game/presentation/level/effects/ModuleEffects.h"

#include "../LevelEffectsFixture.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/board/pieces/MatchFlag.h"

#include <gtest/gtest.h>

#include <optional>

namespace leveleffects {
namespace {

using engine::Vector3;
using testing::kFrame;
using testing::LevelEffectsTest;

// Ends inside its spawn.
class InstantEffect : public effects::SpawnedEffect {
public:
    static constexpr std::string_view ClassName = "InstantEffect";
    Fibers::Coroutine AnimationLogic(effects::EffectParameters) override { co_return; }
};

class ModuleEffectsTest : public LevelEffectsTest {
protected:
    void SetUp() override {
        BonusPieceCollectedEffect::isShowing = false;
        engine.registry().Describe<InstantEffect>();
        Template("InstantEffect", R"({"components": [{"class": "InstantEffect"}]})");
    }
    void TearDown() override { BonusPieceCollectedEffect::isShowing = false; }

    // Spawns through the port and counts the calls of `finished`, with the frame of the first.
    struct Watch {
        int calls = 0;
        int firstFrame = -1;
    };
    void SpawnWatched(board::IModuleEffects& port, const board::ModuleEffect& effect, Watch& watch) {
        port.Spawn(effect, [this, &watch] {
            if (!watch.calls++) watch.firstFrame = frame_;
        });
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.Step(kFrame);
            ++frame_;
        }
    }
    effects::SpawnedEffect* LastSpawned() {
        const auto& running = Pool().runningEffects();
        return running.empty() ? nullptr : running.back().Get();
    }

    int frame_ = 0;
};

TEST_F(ModuleEffectsTest, FinishedRunsOnceWhenTheEffectPlayedOutOrAtOnceWhenItCannotBeShown) {
    struct Case {
        const char* what;
        const char* name;
        std::optional<board::MatchFlag> color;
        std::optional<Vector3> position;
        bool withPool;
        int earliest, latest;  // the frame in which `finished` runs
    };
    const Case cases[] = {
        // 0.4 s of flight, then until 0.3 s before the cat's 2.2 s animation ends (from 0.133 s).
        {"the bonus pickup", "BonusPieceCollectedEffect", board::MatchFlag::Purple, Vector3(300, 300, 0), true, 100, 115},
        {"the one-turn stamp: 0.1 s hidden, 0.2 s landing, 0.3 s shaking, 0.5 s after", "OneTurnBoosterStampEffect", std::nullopt,
         std::nullopt, true, 66, 69},
        {"an unknown effect", "NoSuchEffect", std::nullopt, std::nullopt, true, 0, 0},
        {"an effect that ends inside its spawn", "InstantEffect", std::nullopt, std::nullopt, true, 0, 0},
        {"no pool", "OneTurnBoosterStampEffect", std::nullopt, std::nullopt, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ModuleEffects port(c.withPool ? Pool().shared_from_this() : nullptr);
        board::ModuleEffect effect{c.name, 5, c.color, c.position};
        frame_ = 0;
        Watch watch;
        SpawnWatched(port, effect, watch);
        Frames(200);
        EXPECT_EQ(watch.calls, 1);
        EXPECT_GE(watch.firstFrame, c.earliest);
        EXPECT_LE(watch.firstFrame, c.latest);
    }
}

TEST_F(ModuleEffectsTest, TheBonusPickupGetsItsColourAndStartAndFliesToTheOriginOnTheModulesLayer) {
    ModuleEffects port(Pool().shared_from_this());
    Watch watch;
    SpawnWatched(port, {"BonusPieceCollectedEffect", 5, board::MatchFlag::Purple, Vector3(300, 300, 0)}, watch);
    auto* pickup = dynamic_cast<BonusPieceCollectedEffect*>(LastSpawned());
    ASSERT_NE(pickup, nullptr);
    EXPECT_EQ(pickup->gameObject()->layer(), 5);
    EXPECT_EQ(pickup->transform()->position(), Vector3(300, 300, BonusPieceCollectedEffect::kOverlayZ));
    effects::SkeletonAnimation* cat = pickup->spine.Get(pickup->transform());
    ASSERT_NE(cat, nullptr);
    ASSERT_NE(cat->skeleton()->skin(), nullptr);
    EXPECT_EQ(cat->skeleton()->skin()->name, "pink");
    Frames(30);
    EXPECT_EQ(pickup->transform()->position(), Vector3(0, 0, BonusPieceCollectedEffect::kOverlayZ));
    EXPECT_EQ(watch.calls, 0);

    // A second pickup while one shows ends after a frame, and says so.
    Watch second;
    SpawnWatched(port, {"BonusPieceCollectedEffect", 5, board::MatchFlag::Red, Vector3(10, 10, 0)}, second);
    EXPECT_EQ(second.calls, 0);
    Frames(1);
    EXPECT_EQ(second.calls, 1);
    EXPECT_EQ(watch.calls, 0);
}

TEST_F(ModuleEffectsTest, ACallbackIsNeverLeftOnAnInstanceForItsNextUseOrCalledWhenCutShort) {
    ModuleEffects port(Pool().shared_from_this());
    Watch instant;
    SpawnWatched(port, {"InstantEffect", 0, std::nullopt, std::nullopt}, instant);
    EXPECT_EQ(instant.calls, 1);
    // The same pooled instance again, spawned by the pool itself.
    ASSERT_NE(Pool().SpawnEffect("InstantEffect", Vector3::zero(), 0), nullptr);
    Frames(2);
    EXPECT_EQ(instant.calls, 1);

    Watch stamp;
    SpawnWatched(port, {"OneTurnBoosterStampEffect", 0, std::nullopt, std::nullopt}, stamp);
    effects::SpawnedEffect* shown = LastSpawned();
    ASSERT_NE(shown, nullptr);
    Frames(3);
    shown->Terminate();
    Frames(60);
    EXPECT_EQ(stamp.calls, 0);
}

}  // namespace
}  // namespace leveleffects
