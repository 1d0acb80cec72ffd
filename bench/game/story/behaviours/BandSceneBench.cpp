// One headless frame of the title screen's band singing over a busy scene: the four cats of the
// shipped band, each reading its voice's 64-bin spectrum and posing its body and mouth, and 1,000
// decoration and skeleton behaviours (bounces, spins, pulses, bobbing, steps; looped frame
// ranges, event-switched pivots, slot-alpha followers, delayed starts, effect spawners), each on
// an object of its own. Beside it the floor: the engine's frame over as many behaviours whose
// update does nothing. Goal: the band and the scene under a millisecond a frame (`goal_us`).
#include "engine/audio/AudioSource.h"
#include "engine/rendering/RenderingRegistration.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/storage/AssetJson.h"
#include "game/audio/AudioManager.h"
#include "game/audio/band/MultiTrack.h"
#include "game/audio/band/RegisterBandTypes.h"
#include "game/audio/band/SingingBand.h"
#include "game/audio/band/SingingCharacter.h"
#include "game/presentation/effects/IEffectPool.h"
#include "game/presentation/effects/RegisterEffectComponents.h"
#include "game/presentation/effects/SkeletonAnimation.h"
#include "game/story/behaviours/BoneAlphaFollower.h"
#include "game/story/behaviours/EffectSpawner.h"
#include "game/story/behaviours/RegisterBehaviourTypes.h"
#include "game/story/behaviours/SpinePivotEnabler.h"
#include "game/story/behaviours/SpineTimelineAnimation.h"
#include "game/story/decorations/BounceAnimation.h"
#include "game/story/decorations/RegisterDecorationTypes.h"
#include "game/story/decorations/RotationAnimation.h"
#include "game/story/decorations/ScalePulsator.h"
#include "game/story/decorations/StepRotator.h"
#include "game/story/decorations/WaterBobbing.h"
#include "ui/toolkit/ToolkitRegistration.h"
#include "ui/toolkit/text/UISprite.h"

#include "bench/support/Allocations.h"
#include "bench/support/IdleFrameFloor.h"
#include "bench/support/Goals.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

namespace {

// One number serves three places: the `goal_us` counter of the band frame, the same argument of
// the idle floor, and the limit that main holds the band frame to.
constexpr double kGoalMicroseconds = 1000.0;
// The benchmark name in main spells this value out as "/1000", so the two change together.
constexpr int kBehaviours = 1000;
// Past the last cat's entry, so every voice is singing when the frames are timed.
constexpr int kWarmUpFrames = 120;

// BuildScene refers to this skeleton by string: "Open" and "Long" as animations, "Show" as the
// event fired 0.1 s into "Open", and "glow" as the slot. Renaming one here means renaming it
// there. "Open" turns the arm through 90 degrees in 0.5 s, and "Long" slides it 20 units in 2 s.
constexpr const char* kSkeleton = R"({
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root"}],
  "slots": [{"name": "glow", "bone": "arm", "attachment": "glow"}],
  "skins": {"default": {"glow": {"glow": {"width": 10, "height": 10}}}},
  "events": ["Show"],
  "animations": {
    "Open": {"duration": 0.5, "events": [{"time": 0.1, "name": "Show"}],
             "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 90}]}}},
    "Long": {"duration": 2.0, "bones": {"arm": {"translate": [{"time": 0, "x": 0}, {"time": 2, "x": 20}]}}}
  }
})";

// A pool with nothing in it: the spawners draw their intervals and find no effect to place.
class EmptyPool final : public effects::IEffectPool {
public:
    engine::GameObject* PoolObject() const override { return nullptr; }
    bool AnyEffectsPlaying() const override { return false; }
    // Null is the answer to every request, so a spawner's cost in the frame is its own timing and
    // this call, with no effect object created.
    effects::SpawnedEffect* SpawnEffect(std::string_view, engine::Vector3, int, effects::EffectParameters) override { return nullptr; }
    void ValidateEffectForDestruction(effects::SpawnedEffect&) override {}
    void DespawnEffect(engine::Transform*) override {}
    // Finishes without waiting on anything, since no effect can be playing in this pool.
    Fibers::Coroutine WaitForNoEffectWithNamePlaying(std::string) override { co_return; }
    void TerminateAllRunningEffects() override {}
};

// Runs before anything is instantiated: StartBand loads its template and song by path, and
// BuildScene adds components from the families registered here.
void Register(engine::Engine& engine) {
    engine.application().dataPath = BUBBLES_DATA_DIR;
    engine::RegisterRenderingComponents(engine.registry());
    OmbrelUI::RegisterUIToolkitComponents(engine.registry());
    effects::RegisterEffectComponents(engine.registry());
    band::RegisterBandComponents(engine.registry());
    story::RegisterDecorationTypes(engine.registry());
    story::RegisterBehaviourComponents(engine.registry());
}

// The shipped band with its default line-up, singing the title song on a loop; null when the
// band's template or song cannot be read.
band::SingingBand* StartBand(engine::Engine& engine) {
    auto* made = engine.Instantiate<band::SingingBand>("Band/SingingBand");
    std::shared_ptr<band::MultiTrack> song = band::LoadMultiTrack("Music/TitleSong");
    // Both results are checked together, so a caller that gets a band back also has its song
    // loaded.
    if (!made || !song) return nullptr;
    // The singers are set up first, then given their voices through the multitrack, and only then
    // started.
    made->ConfigureSingers(false, std::nullopt);
    made->SetMultiTrack(song);
    made->StartSinging(true);
    return made;
}

engine::GameObject* Child(engine::Engine& engine, engine::GameObject& parent, const char* name) {
    engine::GameObject* child = engine.CreateGameObject(name);
    child->transform()->SetParent(parent.transform(), false);
    return child;
}

// Builds one object per behaviour under a single root, cycling through ten kinds, so 1,000 gives
// 100 of each and 0 leaves just the empty root. All skeleton kinds share the one `skeleton`. The
// spawners keep a plain pointer to `pool`, so it has to stay alive while the engine steps.
void BuildScene(engine::Engine& engine, int behaviours, const std::shared_ptr<const engine::SkeletonData>& skeleton, EmptyPool& pool) {
    engine::GameObject* root = engine.CreateGameObject("Scene");
    for (int i = 0; i < behaviours; ++i) {
        engine::GameObject* go = Child(engine, *root, "Behaviour");
        // Kept inactive while its components are added and their fields filled in, so the object
        // first becomes active fully configured.
        go->SetActive(false);
        // Lays the objects out in rows of 40: index 85 lands at x = 5, y = 2, because `i / 40` is
        // an integer division.
        go->transform()->SetLocalPosition({static_cast<float>(i % 40), static_cast<float>(i / 40), 0.0f});
        // Puts a skeleton on the current object and loops the named animation on track 0. Kinds 6
        // and 7 need the returned component to wire up their behaviour; kind 8 ignores it.
        const auto animated = [&](const char* animation) {
            auto* spine = effects::SkeletonAnimation::AddToGameObject(*go, skeleton);
            spine->AnimationState()->SetAnimation(0, animation, true);
            return spine;
        };
        switch (i % 10) {
            case 0: go->AddComponent<story::BounceAnimation>()->phasePerPos = true; break;
            case 1: go->AddComponent<story::RotationAnimation>(); break;
            case 2: go->AddComponent<story::ScalePulsator>()->randomPhase = true; break;
            case 3: {
                auto* bobbing = go->AddComponent<story::WaterBobbing>();
                bobbing->speed = 1.3f;
                bobbing->mag = 0.1f;
                break;
            }
            case 4: go->AddComponent<story::StepRotator>(); break;
            // The skeleton is added without starting an animation here; the name and the frame
            // range 15 to 45 go to the timeline behaviour instead.
            case 5: {
                effects::SkeletonAnimation::AddToGameObject(*go, skeleton);
                auto* timeline = go->AddComponent<story::SpineTimelineAnimation>();
                timeline->animationName = "Long";
                timeline->startFrame = 15.0f;
                timeline->endFrame = 45.0f;
                break;
            }
            case 6: {
                auto* enabler = go->AddComponent<story::SpinePivotEnabler>();
                enabler->spine = animated("Open");
                engine::GameObject* pivot = Child(engine, *go, "Pivot");
                using Type = story::SpinePivotEnabler::EventType;
                // Both entries name the same pivot with opposite flags: true for the "Show" event
                // inside "Open", false for the end of "Open".
                enabler->pivots = {{pivot, nullptr, "Open", "Show", true, Type::SpineEvent, "", ""},
                                   {pivot, nullptr, "Open", "", false, Type::AnimEnded, "", ""}};
                break;
            }
            case 7: {
                auto* spine = animated("Open");
                auto* widget = Child(engine, *go, "Glow")->AddComponent<OmbrelUI::UISprite>();
                auto* follower = go->AddComponent<story::BoneAlphaFollower>();
                // "glow" is the name of a slot in kSkeleton, whose bones are "root" and "arm".
                follower->boneName = "glow";
                follower->SetWidget(widget);
                follower->SetSkeletonRenderer(spine);
                break;
            }
            case 8: {
                animated("Long");
                // Only indices ending in 8 get here, so `i % 20` is 8 or 18 and the delays
                // alternate between 0.8 and 1.8.
                go->AddComponent<story::SkeletonAnimationDelay>()->delay = static_cast<float>(i % 20) * 0.1f;
                break;
            }
            default: {
                auto* spawner = go->AddComponent<story::EffectSpawner>();
                spawner->pool = &pool;
                auto entry = std::make_shared<story::EffectSpawner::Spawner>();
                entry->Effect = "Sparkle";
                entry->spawnLocation = go->transform();
                entry->minFrequency = 0.2f;
                entry->maxFrequency = 0.6f;
                spawner->spawners.push_back(entry);
                break;
            }
        }
        go->SetActive(true);
    }
}

// Call it straight after the timed loop and before setting other counters: the allocation count is
// read here, and inserting counters can itself allocate. The difference is divided by the number
// of iterations, so 30 allocations over 1,000 frames show as 0.03.
void Report(benchmark::State& state, long allocationsBefore) {
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(bench::AllocationCount() - allocationsBefore),
                                                            benchmark::Counter::kAvgIterations);
    state.counters["goal_us"] = kGoalMicroseconds;
}

// Sets up the band and the scene, warms them up, checks that the band really sings, and only then
// times bare engine steps. The argument is the number of behaviours.
void BM_BandSceneFrame(benchmark::State& state) {
    engine::Engine engine;
    Register(engine);
    // This reference is held to the end of the function, so the audio manager outlives every step;
    // sound and music are switched on before the band starts.
    std::shared_ptr<audio::IAudioManager> audio = audio::AudioManager::CreateInstance();
    audio->SetSoundEffectsActive(true);
    audio->SetMusicActive(true);
    band::SingingBand* singing = StartBand(engine);
    if (!singing) {
        state.SkipWithError("the shipped band or its title song cannot be read");
        // SkipWithError only marks the run as failed and does not leave the function, so the
        // return is needed to avoid using a null band.
        return;
    }
    EmptyPool pool;
    const int behaviours = static_cast<int>(state.range(0));
    BuildScene(engine, behaviours, engine::SkeletonData::FromAsset(*engine::AssetValue::Parse(kSkeleton), "Bench"), pool);
    for (int i = 0; i < kWarmUpFrames; ++i) engine.Step();
    int singers = 0;
    // A slot may be empty, and a cat counts only if it is both playing and has a skeleton to pose.
    for (band::SingingCharacter* cat : singing->Slots())
        if (cat && cat->isPlaying() && cat->Spine()) ++singers;
    // With fewer singers the frame would do less work and the time would look better than it is,
    // so the run fails instead of reporting it.
    if (singers != 4) {
        state.SkipWithError("not every cat of the band is singing");
        return;
    }
    // Taken after the warm-up, which keeps the allocations of loading, building and first frames
    // out of the figure.
    const long before = bench::AllocationCount();
    for (auto _ : state) engine.Step();
    Report(state, before);
    state.counters["singers"] = singers;
    state.counters["spectrum_bins"] = engine::AudioSource::kSpectrumBins;
    state.counters["behaviours"] = behaviours;
}
// Without the scene: what the band costs on its own.
BENCHMARK(BM_BandSceneFrame)->Arg(0)->Arg(kBehaviours)->Unit(benchmark::kMicrosecond);

// The floor: the engine's frame over as many behaviours that do nothing in their update.
void BM_FloorIdleFrame(benchmark::State& state) { bench::RunIdleFrameFloor(state, kBehaviours, kGoalMicroseconds); }
// Takes no argument and always uses kBehaviours, so it is the floor for the 1,000-behaviour run,
// not for the band on its own.
BENCHMARK(BM_FloorIdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // Only the run with the full scene is held to the goal; the band alone and the idle floor are
    // there for comparison.
    return bench::RunWithGoals(argc, argv, {bench::Goal::Time("band and 1,000 behaviours, one frame", "BM_BandSceneFrame/1000", kGoalMicroseconds)});
}
