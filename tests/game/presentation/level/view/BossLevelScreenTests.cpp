// The boss level on the shipped game view: the figure, kittens, camera and cannon made by the
// boss factory from the shipped templates over the view's objects, the introduction over them,
// the noise loop kept in step with the sound-effects switch, and the view let go of.
#include "tests/game/presentation/level/GameViewFixture.h"

#include "engine/rendering/Camera.h"
#include "engine/rendering/ParticleSystem.h"
#include "game/board/setup/GameBoard.h"
#include "game/board/tutorial/GameEventType.h"
#include "game/sidefeatures/gameevents/GameEventManager.h"
#include "game/powers/boss/BossLevelBoard.h"
#include "game/presentation/boss/BossLevelSetup.h"
#include "game/presentation/effects/SkeletonAnimation.h"
#include "game/presentation/level/cannon/CannonOperator.h"
#include "game/presentation/level/queue/CannonBallQueue.h"

namespace gameview::testing {
namespace {

using bosspresentation::BossLevelIntroKitten;
using bosspresentation::BossLevelOnScreen;
using bosspresentation::BossLevelScreen;
using bosspresentation::BossVisuals;

struct FakeLoop final : bosspresentation::INoiseLoop {
    bool alive = true, playing = false;
    bool IsAlive() const override { return alive; }
    bool IsPlaying() const override { return playing; }
    void Pause() override { playing = false; }
    void Resume() override { playing = true; }
    void Stop() override { alive = playing = false; }
};

// Hands out one loop and answers the switch the test sets.
struct SwitchedLoops final : bosspresentation::IBossLoopSounds {
    std::vector<std::string> started;
    std::shared_ptr<FakeLoop> loop = std::make_shared<FakeLoop>();
    bool effectsOn = true;
    std::shared_ptr<bosspresentation::INoiseLoop> StartLoop(const board::SoundDefinitionRef& sound) override {
        started.push_back(sound.asset);
        return loop;
    }
    bool SoundEffectsOn() const override { return effectsOn; }
};

class BossLevelScreenTest : public GameViewTest {
protected:
    BossLevelScreenTest() {
        environment->services.sounds = std::make_shared<RecordingSounds>(log);
        environment->services.soundDatabase = NamedSoundDatabase();
        environment->makeBoss = bosspresentation::MakeBossFactory(BUBBLES_DATA_DIR, events, loops);
    }
    // The shipped view with boss-01 and its boss's screen, before the first frame of its start-up.
    GameView* ShowBoss() {
        GameView* shown = ShowThroughViewManager(NewSession(Level("boss-01")));
        if (!shown) return nullptr;
        boss = dynamic_cast<BossLevelOnScreen*>(shown->Boss());
        screen = boss ? &boss->Screen() : nullptr;
        return screen && shown->ViewCamera() && shown->bossLevelAreas ? shown : nullptr;
    }
    // The kittens shown in the view's slots.
    int KittensShown(const GameView& shown) const {
        int on = 0;
        for (engine::GameObject* slot : shown.bossLevelAreas->kittenInstantiators) {
            const auto* kitten = slot->GetComponentInChildren<BossLevelIntroKitten>(true);
            on += kitten && kitten->gameObject()->activeInHierarchy() ? 1 : 0;
        }
        return on;
    }
    // Until the first stage stands and the boss walks.
    bool IntroductionDone() const { return boss->Character() && boss->Character()->State() == powers::BossState::ACTIVE; }

    std::shared_ptr<board::GameEventBus> events = std::make_shared<board::GameEventBus>();
    std::shared_ptr<SwitchedLoops> loops = std::make_shared<SwitchedLoops>();
    BossLevelOnScreen* boss = nullptr;
    BossLevelScreen* screen = nullptr;
};

// The figure is the database's template under the board, with its skeleton, points and effects;
// the controller moves and animates that figure. The view's kitten slots show one happy kitten
// per stage, the camera is zoomed on the railing and the cannon is out of view until the
// introduction has stolen the kittens and brought camera and cannon back where they were.
TEST_F(BossLevelScreenTest, TheShippedTemplatesGiveTheBossItsFigureKittensAndIntroduction) {
    GameView* shown = ShowBoss();
    ASSERT_NE(shown, nullptr);
    engine::Camera* camera = shown->ViewCamera();
    const powers::BossLevelDatabase& db = powers::BossLevelDatabase::Database();

    BossVisuals* figure = screen->Figure();
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(boss->Character()->Visuals(), figure);
    EXPECT_TRUE(figure->transform()->IsChildOf(shown->Board()->Root()));
    EXPECT_EQ(figure->gameObject()->layer(), shown->gameObject()->layer());
    ASSERT_NE(figure->skeletonAnimation, nullptr);
    EXPECT_TRUE(figure->skeletonAnimation->valid()) << "Skeletons/Boss";
    EXPECT_NE(figure->suckPoint, nullptr);
    EXPECT_NE(figure->spawnBubblesPoint, nullptr);
    EXPECT_NE(figure->kittenSpawnPoint, nullptr);
    EXPECT_NE(figure->spawnBubblesParticles, nullptr);
    EXPECT_NE(figure->openDoorParticles, nullptr);
    auto* bossBoard = dynamic_cast<powers::BossLevelGameBoard*>(shown->Board());
    ASSERT_NE(bossBoard, nullptr);
    const int stages = bossBoard->StageCount();
    ASSERT_GT(stages, 0);
    EXPECT_GE(static_cast<int>(figure->stageParticles.size()), stages) << "one damage effect per destruction level";
    for (const engine::ParticleSystem* damage : figure->stageParticles) EXPECT_FALSE(damage->gameObject()->activeSelf());

    ASSERT_NE(screen->Presentation(), nullptr) << "made as the level begins";
    ASSERT_GE(static_cast<int>(shown->bossLevelAreas->kittenInstantiators.size()), stages);
    EXPECT_EQ(KittensShown(*shown), stages);
    for (int i = 0; i < stages; ++i) {
        BossLevelIntroKitten* kitten = shown->bossLevelAreas->GetKitten(i);
        ASSERT_NE(kitten, nullptr) << i;
        EXPECT_NE(kitten->skeletonAnimation, nullptr) << i;
        EXPECT_NE(kitten->shadowPivot, nullptr) << i;
        EXPECT_NE(kitten->spinePivot, nullptr) << i;
    }
    EXPECT_FLOAT_EQ(camera->orthographicSize, db.levelIntroCameraSize);
    ASSERT_NE(shown->topOfShipRailing.Get(), nullptr);
    EXPECT_NEAR(camera->transform()->position().y, shown->topOfShipRailing->position().y + db.levelIntroCameraSize + db.railingYOffset,
                1e-3f);
    // The ball queue stands out of view below the screen until the introduction brings it up.
    ASSERT_NE(shown->cannonBallQueue.Get(), nullptr);
    const engine::Vector3 queueHidden = shown->cannonBallQueue->transform()->position();
    EXPECT_EQ(log.front(), "Sounds.Music(ingameMusic,loop)");
    EXPECT_TRUE(Logged("Sounds.Music(bossMusic,loop)"));

    ASSERT_LT(FramesUntil([&] { return IntroductionDone(); }, 60 * 30), 60 * 30);
    EXPECT_EQ(KittensShown(*shown), 0) << "the kittens are inside the boss";
    for (const char* sound : {"bossSuction", "bossEvilLaugh", "bossDoorClose", "bossKittenUhOh", "bossKittenMeow", "bossBlowingWind"})
        EXPECT_TRUE(Logged(std::string("Sounds.Play(") + sound + ")")) << sound;
    EXPECT_TRUE(Logged("Sounds.Next(bossBlowingSingleBubble)"));
    EXPECT_NEAR(engine::Vector3::Distance(shown->cannonBallQueue->transform()->position(), queueHidden),
                bosspresentation::BossCannonController::kHiddenOffset, 1e-2f);
    // The figure stands where the boss walks, at its own size, over the pieces.
    const engine::Vector3 stands = shown->Board()->Root()->TransformPoint(boss->Character()->Position());
    EXPECT_NEAR(figure->transform()->position().x, stands.x, 0.5f);
    EXPECT_NEAR(figure->transform()->position().y, stands.y, 0.5f);
    EXPECT_LT(figure->transform()->localPosition().z, 0.0f);
}

// The camera and the cannon stand where they were before the level once the introduction is
// over, and so does the pooled view of a boss level that goes in the middle of it; either way
// the figure goes with its level and the slots wait with fresh kittens for the next one.
TEST_F(BossLevelScreenTest, CameraCannonAndKittensAreBackAfterTheIntroductionOrALevelThatWentDuringIt) {
    struct Left {
        float cameraSize;
        engine::Vector3 cameraAt, queueAt;
    };
    std::vector<Left> left;
    for (const bool early : {false, true}) {
        SCOPED_TRACE(early ? "left during the introduction" : "left after it");
        GameView* shown = ShowBoss();
        ASSERT_NE(shown, nullptr);
        ASSERT_NE(shown->cannonBallQueue.Get(), nullptr);
        const int stages = dynamic_cast<const powers::BossLevelGameBoard&>(*shown->Board()).StageCount();
        const engine::Ref<BossVisuals> figure(screen->Figure());
        ASSERT_NE(figure.Get(), nullptr);
        if (early) {
            Frames(60);
            ASSERT_FALSE(IntroductionDone());
        } else {
            ASSERT_LT(FramesUntil([&] { return IntroductionDone(); }, 60 * 30), 60 * 30);
        }
        engine::Camera* camera = shown->ViewCamera();
        shown->ViewDidDisappear();
        Frames(1);
        left.push_back({camera->orthographicSize, camera->transform()->position(), shown->cannonBallQueue->transform()->position()});
        EXPECT_EQ(figure.Get(), nullptr) << "the figure goes with its level";
        EXPECT_EQ(KittensShown(*shown), 0);
        EXPECT_TRUE(std::none_of(shown->bossLevelAreas->kittenInstantiators.begin(), shown->bossLevelAreas->kittenInstantiators.end(),
                                 [](const engine::GameObject* slot) { return slot->activeSelf(); }));
        for (int i = 0; i < stages; ++i) {
            BossLevelIntroKitten* kitten = shown->bossLevelAreas->GetKitten(i);
            ASSERT_NE(kitten, nullptr) << i;
            EXPECT_TRUE(kitten->gameObject()->activeSelf() && kitten->shadowPivot->activeSelf()) << "a fresh kitten for the next level";
        }
    }
    ASSERT_EQ(left.size(), 2u);
    EXPECT_NE(left[0].cameraSize, powers::BossLevelDatabase::Database().levelIntroCameraSize);
    EXPECT_FLOAT_EQ(left[1].cameraSize, left[0].cameraSize);
    EXPECT_NEAR(engine::Vector3::Distance(left[1].cameraAt, left[0].cameraAt), 0.0f, 1e-3f);
    EXPECT_NEAR(engine::Vector3::Distance(left[1].queueAt, left[0].queueAt), 0.0f, 1e-3f);
}

// The boss's noise loop starts with its flight, plays while the sound effects are on and pauses
// while they are off, every frame; it stops once the view lets go of the level. The stage
// introductions reach the bus the factory was handed.
TEST_F(BossLevelScreenTest, TheNoiseLoopFollowsTheSoundEffectsSwitchAndTheStagesReachTheBus) {
    int stages = 0;
    auto heard = events->Subscribe([&](const VantrelModules::GameEvents::GameEvent& e) { stages += e.type == board::GameEventType::BossNewStage ? 1 : 0; });
    GameView* shown = ShowBoss();
    ASSERT_NE(shown, nullptr);
    ASSERT_LT(FramesUntil([&] { return !loops->started.empty(); }, 60 * 5), 60 * 5);
    EXPECT_EQ(loops->started, std::vector<std::string>{"bossNoisesLoop"});
    Frames(1);
    EXPECT_TRUE(loops->loop->playing);
    struct Step {
        bool effectsOn;
        bool playing;
    };
    for (const Step step : {Step{false, false}, Step{false, false}, Step{true, true}, Step{false, false}, Step{true, true}}) {
        loops->effectsOn = step.effectsOn;
        Frames(1);
        EXPECT_EQ(loops->loop->playing, step.playing) << step.effectsOn;
    }
    ASSERT_LT(FramesUntil([&] { return IntroductionDone(); }, 60 * 30), 60 * 30);
    EXPECT_EQ(stages, 1);
    EXPECT_TRUE(loops->loop->alive) << "the boss keeps its noise through the stages";
    shown->ViewDidDisappear();
    EXPECT_FALSE(loops->loop->alive);
}

}  // namespace
}  // namespace gameview::testing
