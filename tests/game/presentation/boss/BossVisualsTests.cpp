// The boss's figure, the kittens and the introduction's camera and cannon moves, on simulated time.
#include "game/presentation/boss/BossLevelPresentation.h"
#include "game/presentation/boss/BossVisuals.h"

#include "core/fibers/Fiber.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/skeleton/SkeletonData.h"
#include "game/board/session/LevelSessionPorts.h"
#include "game/powers/boss/BossLevelBoard.h"
#include "game/presentation/effects/SkeletonAnimation.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace bosspresentation {
namespace {

// Length of one simulated frame in seconds. Animations end on whole frames, so the time checks
// allow a few multiples of it: 2 * kFrame is 0.04 s.
constexpr float kFrame = 0.02f;

// Stands in for the board's stage state. The number left decides how many kittens the controller
// shows, and a test changes it before building the controller.
struct Stages : board::IBossStages {
    int left = 1;
    bool IsChangingStages() const override { return false; }
    int BossStagesLeft() const override { return left; }
};

class BossPresentationTest : public ::testing::Test {
protected:
    BossPresentationTest() {
        engine_.application().dataPath = BUBBLES_DATA_DIR;
        // The database is set through a static function and outlives a test, so every test starts
        // from a default one.
        powers::BossLevelDatabase::SetDatabase(powers::BossLevelDatabase{});
    }

    // A figure with its points, three damage effects and a bubble system with one child.
    BossVisuals* MakeBoss() {
        engine::GameObject* go = engine_.CreateGameObject("Boss");
        // The object stays inactive while its parts are wired. Activating it at the end and
        // stepping one frame lets Start run with all the points, effects and the sound callback in
        // place.
        go->SetActive(false);
        auto* anim = effects::SkeletonAnimation::AddToGameObject(*go, engine::SkeletonData::Load("Skeletons/Boss"));
        auto* visuals = go->AddComponent<BossVisuals>();
        visuals->skeletonAnimation = anim;
        visuals->suckPoint = Child(go, "Suck", engine::Vector3(0.0f, 50.0f, 0.0f));
        visuals->kittenSpawnPoint = Child(go, "KittenSpawn", engine::Vector3(0.0f, -40.0f, 0.0f));
        visuals->spawnBubblesPoint = Child(go, "SpawnBubbles", engine::Vector3(0.0f, -60.0f, 0.0f));
        for (int i = 0; i < 3; ++i)
            visuals->stageParticles.push_back(Child(go, "Damage", {})->gameObject()->AddComponent<engine::ParticleSystem>());
        visuals->spawnBubblesParticles = Child(go, "Bubbles", {})->gameObject()->AddComponent<engine::ParticleSystem>();
        // A system nested under the bubble system, there to show that switching the bubbles
        // reaches children as well.
        bubbleChild_ = Child(visuals->spawnBubblesParticles->gameObject(), "More", {})->gameObject()->AddComponent<engine::ParticleSystem>();
        visuals->openDoorParticles = Child(go, "Door", {})->gameObject()->AddComponent<engine::ParticleSystem>();
        visuals->sound = [this](const std::string& name) { sounds_.push_back(name); };
        go->SetActive(true);
        engine_.Step(kFrame);  // Start
        return visuals;
    }
    // The parent is set without keeping the world position, and the point is then given in the
    // parent's local space. It therefore moves along with the figure.
    engine::Transform* Child(engine::GameObject* parent, const std::string& name, engine::Vector3 at) {
        engine::GameObject* child = engine_.CreateGameObject(name);
        child->transform()->SetParent(parent->transform(), false);
        child->transform()->SetLocalPosition(at);
        return child->transform();
    }
    // Steps until the fiber ends; the seconds it took.
    float Run(Fibers::Fiber& fiber, float limit = 10.0f) {
        float t = 0.0f;
        // The engine's step advances the fiber; nothing steps it here. A fiber that never ends
        // gives back about the limit, so the caller's time check fails instead of the test
        // hanging.
        while (!fiber.IsTerminated() && t < limit) {
            engine_.Step(kFrame);
            t += kFrame;
        }
        return t;
    }
    // Reads as an empty string when no animation is set.
    static std::string Playing(const BossVisuals& boss) { return boss.skeletonAnimation->AnimationName().value_or(""); }

    engine::Engine engine_;
    std::vector<std::string> sounds_;
    // Null until MakeBoss has run.
    engine::ParticleSystem* bubbleChild_ = nullptr;
};

TEST_F(BossPresentationTest, TheWalkFollowsTheFigureAndWaitsForOneShotAnimations) {
    BossVisuals* boss = MakeBoss();
    EXPECT_EQ(Playing(*boss), "Intro_Fly_up");
    boss->EnableMovementAnimation(true);
    struct Move { engine::Vector3 d; const char* anim; };
    // The larger part of the move picks the direction, so {-10, 2} is a flight to the left. On a
    // tie the vertical part wins: {5, 5} goes up and {5, -5} goes down. Standing still also shows
    // "Fly_up".
    const Move moves[] = {{{0, 0, 0}, "Fly_up"},  {{10, 0, 0}, "Fly_Right"}, {{-10, 2, 0}, "Fly_Left"},
                          {{0, -10, 0}, "Fly_down"}, {{5, 5, 0}, "Fly_up"},   {{5, -5, 0}, "Fly_down"}};
    for (const Move& m : moves) {
        // The move comes before the step because the figure works out its direction from how far
        // it has gone since the previous frame.
        boss->transform()->Translate(m.d);
        engine_.Step(kFrame);
        EXPECT_EQ(Playing(*boss), m.anim) << m.d.x << "," << m.d.y;
    }

    // "Hit" lasts 1 s; moving meanwhile does not replace it, and the walk takes over after it.
    Fibers::Fiber hit(boss->PlayHitAnimation());
    // The sound is there before any frame has passed, so creating the fiber already runs the
    // routine up to its first wait.
    EXPECT_EQ(sounds_, std::vector<std::string>{"bossHit"});
    for (int frame = 0; frame < 10; ++frame) {
        boss->transform()->Translate(engine::Vector3(10, 0, 0));
        engine_.Step(kFrame);
        EXPECT_EQ(Playing(*boss), "Hit");
    }
    // The ten frames above used 0.2 s of the animation, so Run should add about 0.8 s to reach the
    // full second.
    const float took = 10 * kFrame + Run(hit);
    EXPECT_NEAR(took, 1.0f, 2 * kFrame);
    // A fresh move is needed, since the direction is taken from the latest frame and not
    // remembered from before the hit.
    boss->transform()->Translate(engine::Vector3(10, 0, 0));
    engine_.Step(kFrame);
    EXPECT_EQ(Playing(*boss), "Fly_Right");

    // "Bubbles" ends 0.1 s early and leaves the bubbles off.
    boss->EnableBubbleParticles(true);
    Fibers::Fiber bubbles(boss->PlayBubblesAnimation());
    EXPECT_NEAR(Run(bubbles), 1.1f, 2 * kFrame);
    // Checked on the nested system, so turning the bubbles off must reach the children too.
    EXPECT_FALSE(bubbleChild_->emissionEnabled);

    // After "Die3" the figure is gone and no walk follows.
    Fibers::Fiber die(boss->PlayDieAnimation());
    EXPECT_NEAR(Run(die), 2.0f, 2 * kFrame);
    EXPECT_FALSE(boss->gameObject()->activeSelf());
    EXPECT_FALSE(boss->MovementAnimationEnabled());
    EXPECT_EQ(sounds_.back(), "bossDestroyed");
}

TEST_F(BossPresentationTest, DamageEffectsBubblesAndDoorParticles) {
    BossVisuals* boss = MakeBoss();
    // Reads which damage effects are active at the moment of the call, in their list order.
    const auto shown = [&] {
        std::vector<bool> on;
        for (auto* p : boss->stageParticles) on.push_back(p->gameObject()->activeSelf());
        return on;
    };
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false}));
    // A level of n shows the first n effects, so 2 gives on, on, off. Going back to 0 must hide
    // them again, not merely stop adding more.
    boss->SetDestructionLevel(2);
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, false}));
    boss->SetDestructionLevel(0);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false}));

    EXPECT_FALSE(boss->spawnBubblesParticles->emissionEnabled);
    boss->EnableBubbleParticles(true);
    EXPECT_TRUE(boss->spawnBubblesParticles->emissionEnabled);
    EXPECT_TRUE(bubbleChild_->emissionEnabled);
    boss->PlayOpenDoorParticles();
    EXPECT_TRUE(boss->openDoorParticles->isPlaying());
    // The boss still stands at the origin here, so the world positions equal the local offsets
    // given in MakeBoss.
    EXPECT_NEAR(boss->KittenSpawnPos().y, -40.0f, 1e-4f);
    EXPECT_NEAR(boss->SuckPos().y, 50.0f, 1e-4f);

    boss->transform()->SetLocalPosition(engine::Vector3(0.0f, 0.0f, -2.0f));
    // Takes x and y from the target and keeps the figure's own depth: z stays at -2 although the
    // target says 7.
    boss->MoveTo(engine::Vector3(120.0f, -340.0f, 7.0f));
    EXPECT_NEAR(boss->transform()->localPosition().x, 120.0f, 1e-4f);
    EXPECT_NEAR(boss->transform()->localPosition().y, -340.0f, 1e-4f);
    EXPECT_NEAR(boss->transform()->localPosition().z, -2.0f, 1e-4f);
}

class BossKittensTest : public BossPresentationTest {
protected:
    // Builds the given number of kitten slots in a row, 100 apart from x = -200; five slots end at
    // x = 200. The position in the list is the kitten's index.
    BossLevelAreas* MakeAreas(int slots) {
        engine::GameObject* go = engine_.CreateGameObject("Areas");
        auto* areas = go->AddComponent<BossLevelAreas>();
        for (int i = 0; i < slots; ++i) {
            engine::GameObject* slot = engine_.CreateGameObject("Slot");
            slot->transform()->SetPosition(engine::Vector3(-200.0f + 100.0f * static_cast<float>(i), -300.0f, 0.0f));
            // Slots start hidden, so a slot seen active later was switched on by the controller.
            slot->SetActive(false);
            auto* kitten = slot->AddComponent<BossLevelIntroKitten>();
            kitten->skeletonAnimation = effects::SkeletonAnimation::AddToGameObject(*slot, engine::SkeletonData::Load("Skeletons/BossKitten"));
            kitten->shadowPivot = Child(slot, "Shadow", {})->gameObject();
            kitten->spinePivot = Child(slot, "Spine", {});
            areas->kittenInstantiators.push_back(slot);
        }
        return areas;
    }
    Stages stages_;
};

TEST_F(BossKittensTest, KittensStartInTurnAndEndInsideTheBoss) {
    BossVisuals* boss = MakeBoss();
    BossLevelAreas* areas = MakeAreas(5);
    // Four stages over five slots: the first four kittens appear and the fifth slot stays hidden.
    stages_.left = 4;
    BossKittenController kittens(*boss, stages_, *areas, [this](const std::string& s) { sounds_.push_back(s); });
    EXPECT_EQ(kittens.KittenCount(), 4);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(areas->kittenInstantiators[static_cast<std::size_t>(i)]->activeSelf(), i < 4);
    EXPECT_EQ(areas->GetKitten(0)->skeletonAnimation->AnimationName().value_or(""), "KittenBoss_happyIdle");

    // The starts are spread evenly so that the last kitten finishes at 2.0 s. With 0.8 s per
    // kitten, 1.2 s remains for the three gaps, which makes 0.4 s each.
    const float expected[] = {0.0f, 0.4f, 0.8f, 1.2f};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(kittens.StartDelay(i), expected[i], 1e-5f);

    Fibers::Fiber suck(kittens.GetSuckUpKittensAnimation());
    std::vector<float> started(4, -1.0f);
    float t = 0.0f;
    while (!suck.IsTerminated() && t < 5.0f) {
        // A hidden shadow marks the start of a kitten's flight, and -1 means it has not been seen
        // yet. Looking before the step lets the first kitten, which starts when the fiber is
        // created, count as 0 s.
        for (int i = 0; i < 4; ++i)
            if (started[static_cast<std::size_t>(i)] < 0.0f && !areas->GetKitten(i)->shadowPivot->activeSelf()) started[static_cast<std::size_t>(i)] = t;
        engine_.Step(kFrame);
        t += kFrame;
    }
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(started[static_cast<std::size_t>(i)], expected[i], 2 * kFrame) << i;
    // The last one ends allKittensSuckUpDuration after the first one's start (each nested wait
    // and animation ends on the frame after its time is up).
    EXPECT_NEAR(t, 2.0f, 5 * kFrame);
    for (int i = 0; i < 4; ++i) {
        BossLevelIntroKitten* kitten = areas->GetKitten(i);
        EXPECT_FALSE(kitten->gameObject()->activeSelf());
        // Every kitten ends at the boss's suck point wherever its slot was, shrunk to a fifth of
        // its size and fully transparent.
        EXPECT_NEAR(kitten->transform()->position().x, boss->SuckPos().x, 1e-2f);
        EXPECT_NEAR(kitten->transform()->position().y, boss->SuckPos().y, 1e-2f);
        EXPECT_NEAR(kitten->transform()->localScale().x, 0.2f, 1e-4f);
        EXPECT_NEAR(kitten->skeletonAnimation->skeleton()->color().a, 0.0f, 1e-4f);
    }
    // One meow per kitten, so the sound belongs to each flight and not to the whole group.
    EXPECT_EQ(std::count(sounds_.begin(), sounds_.end(), "bossKittenMeow"), 4);
}

TEST_F(BossKittensTest, OneStageOneKittenWithoutDelayAndTooFewSlotsAreClamped) {
    BossVisuals* boss = MakeBoss();
    BossLevelAreas* areas = MakeAreas(2);
    stages_.left = 1;
    BossKittenController one(*boss, stages_, *areas);
    // With a single kitten there are no gaps to spread the starts over, and the delay must still
    // come out as zero.
    EXPECT_FLOAT_EQ(one.StartDelay(0), 0.0f);
    Fibers::Fiber surprised(one.GetKittensSurprisedAnimation());
    // Surprise delay, then "KittenBoss_Surprised" (0.5 s), then the sad idle.
    EXPECT_NEAR(Run(surprised), 0.3f + 0.5f, 3 * kFrame);
    EXPECT_EQ(areas->GetKitten(0)->skeletonAnimation->AnimationName().value_or(""), "KittenBoss_SadIdle");
    EXPECT_FALSE(areas->kittenInstantiators[1]->activeSelf());

    stages_.left = 3;  // more stages than slots: two kittens, and no kitten addressed past the last slot
    BossKittenController three(*boss, stages_, *areas);
    EXPECT_TRUE(areas->kittenInstantiators[1]->activeSelf());
    Fibers::Fiber suck(three.GetSuckUpKittensAnimation());
    Run(suck);
    // Run also returns when its time limit is reached, so this check is what proves that the
    // animation ended.
    EXPECT_TRUE(suck.IsTerminated());

    // Alpha is held between 0 and 1: 1.5 becomes 1 and -1 becomes 0. The last check reads red, so
    // fading has to bring the colour down along with the alpha.
    areas->GetKitten(0)->SetAlpha(1.5f);
    EXPECT_FLOAT_EQ(areas->GetKitten(0)->skeletonAnimation->skeleton()->color().a, 1.0f);
    areas->GetKitten(0)->SetAlpha(-1.0f);
    EXPECT_FLOAT_EQ(areas->GetKitten(0)->skeletonAnimation->skeleton()->color().r, 0.0f);
}

TEST_F(BossPresentationTest, CameraZoomsOnTheRailingAndCannonRisesBack) {
    engine::GameObject* camGo = engine_.CreateGameObject("Camera");
    auto* camera = camGo->AddComponent<engine::Camera>();
    camera->orthographicSize = 10.0f;
    camGo->transform()->SetPosition(engine::Vector3(1.0f, 2.0f, -10.0f));
    // Creating the controller already moves the camera to its zoomed-in start. The size falls from
    // 10 to 8 and y becomes -3 + 8 + 0.5 = 5.5, while x keeps its value.
    BossCameraController cam(*camera, engine::Vector3(0.0f, -3.0f, 0.0f));
    EXPECT_FLOAT_EQ(camera->orthographicSize, 8.0f);
    EXPECT_NEAR(camGo->transform()->position().y, -3.0f + 8.0f + 0.5f, 1e-4f);
    EXPECT_NEAR(camGo->transform()->position().x, 1.0f, 1e-4f);

    engine::Transform* op = engine_.CreateGameObject("Operator")->transform();
    engine::Transform* queue = engine_.CreateGameObject("Queue")->transform();
    op->SetPosition(engine::Vector3(0.0f, -8.0f, 0.0f));
    queue->SetPosition(engine::Vector3(3.0f, -9.0f, 0.0f));
    queue->SetLocalEulerAngles(engine::Vector3(0.0f, 0.0f, 90.0f));  // its own down is world +x
    // Creating this controller lowers both parts by 100 along their own down direction: the
    // operator goes from y -8 to -108, and the turned queue from x 3 to 103.
    BossCannonController cannon(op, queue);
    EXPECT_NEAR(op->position().y, -108.0f, 1e-3f);
    EXPECT_NEAR(queue->position().x, 103.0f, 1e-3f);

    Fibers::Fiber zoom(cam.GetIntroZoomAndMovementAnimation());
    Fibers::Fiber rise(cannon.GetIntroZoomAndMovementAnimation());
    float t = 0.0f;
    // Stops within a frame of 1.25 s, the middle of the 2.5 s move. The half-frame margin absorbs
    // the rounding that builds up in t.
    while (t < 1.25f - kFrame / 2) {
        engine_.Step(kFrame);
        t += kFrame;
    }
    // Eased: half way at half time.
    EXPECT_NEAR(camera->orthographicSize, 9.0f, 0.1f);
    // Waits on the zoom alone. The engine steps both fibers, so the cannon's rise must have ended
    // by then as well.
    Run(zoom);
    EXPECT_TRUE(rise.IsTerminated());
    EXPECT_FLOAT_EQ(camera->orthographicSize, 10.0f);
    EXPECT_NEAR(camGo->transform()->position().y, 2.0f, 1e-4f);
    EXPECT_NEAR(op->position().y, -8.0f, 1e-3f);
    EXPECT_NEAR(queue->position().x, 3.0f, 1e-3f);
}

// A noise loop with two separate states. Pause leaves it alive so that it can resume, while Stop
// clears both flags.
struct FakeLoop : INoiseLoop {
    bool alive = true, playing = true;
    bool IsAlive() const override { return alive; }
    bool IsPlaying() const override { return playing; }
    void Pause() override { playing = false; }
    void Resume() override { playing = true; }
    void Stop() override { alive = playing = false; }
};

TEST_F(BossKittensTest, TheIntroductionFliesInStealsTheKittensAndZoomsOut) {
    BossVisuals* boss = MakeBoss();
    BossLevelAreas* areas = MakeAreas(5);
    areas->introStartPoint = Child(areas->gameObject(), "Start", engine::Vector3(-500.0f, 400.0f, 0.0f));
    areas->introSuckKittensPoint = Child(areas->gameObject(), "Suck", engine::Vector3(0.0f, 100.0f, 0.0f));
    areas->introCompletePoint = Child(areas->gameObject(), "Complete", engine::Vector3(0.0f, 600.0f, 0.0f));
    stages_.left = 2;
    // The sound callbacks below read this clock by reference, so each sound is stored with the
    // time of its frame. Sounds made while the fiber is being created get 0.
    float now = 0.0f;
    std::vector<std::pair<std::string, float>> heard;
    const SoundPlayer sound = [&](const std::string& s) { heard.emplace_back(s, now); };
    BossKittenController kittens(*boss, stages_, *areas, sound);
    engine::GameObject* camGo = engine_.CreateGameObject("Camera");
    auto* camera = camGo->AddComponent<engine::Camera>();
    camera->orthographicSize = 10.0f;
    BossCameraController cam(*camera, engine::Vector3(0.0f, -3.0f, 0.0f));
    engine::Transform* op = engine_.CreateGameObject("Operator")->transform();
    engine::Transform* queue = engine_.CreateGameObject("Queue")->transform();
    BossCannonController cannon(op, queue);
    auto loop = std::make_shared<FakeLoop>();
    bool effectsOn = true;

    // The parts point at objects owned by this test. Those are declared earlier, so they are
    // destroyed after the presentation that uses them.
    BossLevelPresentation::Parts parts;
    parts.visuals = boss;
    parts.areas = areas;
    parts.kittens = &kittens;
    parts.camera = &cam;
    parts.cannon = &cannon;
    parts.sound = sound;
    parts.startLoop = [&](const std::string& name) {
        heard.emplace_back(name, now);
        return loop;
    };
    parts.soundEffectsOn = [&] { return effectsOn; };
    BossLevelPresentation presentation(parts);
    EXPECT_NEAR(boss->transform()->position().x, -500.0f, 1e-3f);  // spawned at the start point, enlarged
    // The figure starts at 24 times its size and must be back at 1 by the end of the introduction.
    EXPECT_FLOAT_EQ(boss->transform()->localScale().x, 24.0f);

    Fibers::Fiber intro(presentation.Introduction());
    // -1 stands for "not seen yet", so the loop stores just the first frame at which each event
    // holds.
    float atSuckPoint = -1.0f, movementOn = -1.0f;
    bool pausedWhileOff = false;
    while (!intro.IsTerminated() && now < 15.0f) {
        engine_.Step(kFrame);
        now += kFrame;
        if (atSuckPoint < 0.0f && engine::Vector3::Distance(boss->transform()->position(), areas->IntroSuckKittensPos()) < 1e-3f) atSuckPoint = now;
        if (movementOn < 0.0f && boss->MovementAnimationEnabled()) movementOn = now;
        effectsOn = !(now > 1.0f && now < 1.5f);  // the player mutes sound effects for a moment
        // Looks from 1.2 s on, although the effects go off just after 1.0 s, which gives the
        // presentation time to notice and pause the loop. The check after the loop confirms that
        // it was resumed.
        if (now > 1.2f && now < 1.5f) pausedWhileOff = pausedWhileOff || !loop->playing;
    }
    EXPECT_TRUE(pausedWhileOff);
    EXPECT_TRUE(loop->playing);
    EXPECT_NEAR(atSuckPoint, 3.0f, 2 * kFrame);

    // Sounds at their times: flight 3 s, then the suck-up with its delayed sounds.
    std::map<std::string, float> first;
    // emplace leaves an existing entry alone, so the map keeps the first time of each sound. The
    // meow is heard once per kitten, and its first one counts.
    for (const auto& [name, at] : heard) first.emplace(name, at);
    const std::pair<const char*, float> expected[] = {
        {"bossNoisesLoop", 0.0f}, {"bossKittenUhOh", 0.3f + 0.1f}, {"bossSuction", 3.0f},
        {"bossEvilLaugh", 3.15f}, {"bossKittenMeow", 3.0f}, {"bossDoorClose", 4.9f}};
    for (const auto& [name, at] : expected) {
        // Checked before the lookup because operator[] would add a missing name with time 0, and
        // "bossNoisesLoop", expected at 0, would then pass without having been heard.
        ASSERT_TRUE(first.count(name)) << name;
        EXPECT_NEAR(first[name], at, 4 * kFrame) << name;
    }
    // The walk starts once the suck-up (2 s for two kittens) is over; the zoom-out takes 2.5 s.
    // Every nested step ends on the frame after its time is up, so a few frames gather.
    EXPECT_NEAR(movementOn, 5.0f, 10 * kFrame);
    // The walk starts at about 5 s and the zoom-out adds 2.5 s.
    EXPECT_NEAR(now, 7.5f, 15 * kFrame);
    EXPECT_FALSE(areas->kittenInstantiators[0]->activeSelf());
    EXPECT_FLOAT_EQ(camera->orthographicSize, 10.0f);
    EXPECT_NEAR(boss->transform()->position().y, 600.0f, 1e-3f);
    EXPECT_NEAR(boss->transform()->localScale().x, 1.0f, 1e-4f);

    // The noise goes on after the introduction, so it takes a separate call to end it. That call
    // must stop both the loop and the routine that watches the sound setting.
    presentation.StopNoiseLoop();
    EXPECT_FALSE(loop->alive);
    EXPECT_FALSE(presentation.IsNoiseWatcherRunning());
}

}  // namespace
}  // namespace bosspresentation
