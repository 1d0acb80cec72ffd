// EffectPool: the one source of pooled visual effects, spawned by name and recycled when their routine ends.
#pragma once

#include "game/presentation/effects/IEffectPool.h"
#include "game/presentation/effects/SpawnPool.h"

#include "engine/scene/Event.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace effects {

// Lifetime: made once at start-up by CreateInstance and kept in Instance for the run (tests
// replace or reset it). Its root object "[EffectPool]" and the "Effects" spawn pool on it belong
// to the engine that was current then. Main thread only.
class EffectPool final : public IEffectPool, public std::enable_shared_from_this<EffectPool> {
public:
    // The effect names: each is the template name of one effect in the effect folder.
    static constexpr std::string_view BonusPieceCollectedEffect = "BonusPieceCollectedEffect";
    static constexpr std::string_view BubblePopSmoke = "BubblePopSmoke";
    static constexpr std::string_view BurnEffect = "BurnEffect";
    static constexpr std::string_view CatPowerReadyEffect = "CatPowerReadyEffect";
    static constexpr std::string_view CollectEffect = "CollectEffect";
    static constexpr std::string_view ColorChangeHelicopterEffect = "ColorChangeHelicopterEffect";
    static constexpr std::string_view ColorChangePaintEffect = "ColorChangePaintEffect";
    static constexpr std::string_view DriftingPoints = "DriftingPoints";
    static constexpr std::string_view FinalPowerHitEffect = "FinalPowerHitEffect";
    static constexpr std::string_view FlyingInk = "FlyingInk";
    static constexpr std::string_view FlyingMoves = "FlyingMoves";
    static constexpr std::string_view FlyingPlusMoves = "FlyingPlusMoves";
    static constexpr std::string_view FrogHitEffect = "FrogHitEffect";
    static constexpr std::string_view HotStreakEffect = "HotStreakEffect";
    static constexpr std::string_view IceExplode = "IceExplode";
    static constexpr std::string_view InkSplatter = "InkSplatter";
    static constexpr std::string_view OmbrelStarHitEffect = "OmbrelStarHitEffect";
    static constexpr std::string_view OmbrelStarSingleHitEffect = "OmbrelStarSingleHitEffect";
    static constexpr std::string_view NoteHitEffect = "NoteHitEffect";
    static constexpr std::string_view OneTurnBoosterStampEffect = "OneTurnBoosterStampEffect";
    static constexpr std::string_view QuickRewardWidget = "QuickRewardWidget";
    static constexpr std::string_view SavedKittenEffect = "SavedKittenEffect";
    static constexpr std::string_view SeagullEffect = "SeagullEffect";
    static constexpr std::string_view SharkEatBubbleEffect = "SharkEatBubbleEffect";
    static constexpr std::string_view SquidLandEffect = "SquidLandEffect";
    static constexpr std::string_view SummaryPoints = "SummaryPoints";
    static constexpr std::string_view VignetteEffect = "VignetteEffect";
    static const std::array<std::string_view, 27> AllEffectNames;

    // Makes the pool on the current engine and stores it in Instance; with preLoadPools every
    // effect template of the folder is loaded and pooled now, otherwise on first use.
    static std::shared_ptr<EffectPool> CreateInstance(bool preLoadPools);
    static inline std::shared_ptr<EffectPool> Instance;

    engine::GameObject* PoolObject() const override { return poolObject.Get(); }
    bool AnyEffectsPlaying() const override { return spawnedEffectsCounter > 0; }
    SpawnedEffect* SpawnEffect(std::string_view templateName, engine::Vector3 worldPos, int layer,
                               EffectParameters parameters = {}) override;
    // By template, without the EffectSpawned callback.
    SpawnedEffect* SpawnEffect(engine::Transform* effectTemplate, engine::Vector3 worldPos, int layer,
                               EffectParameters parameters = {});
    // Takes a running effect that is being destroyed out of the running list and the counts.
    void ValidateEffectForDestruction(SpawnedEffect& effect) override;
    void DespawnEffect(engine::Transform* effect) override;
    Fibers::Coroutine WaitForNoEffectWithNamePlaying(std::string name) override;
    void TerminateAllRunningEffects() override;

    // Every effect template of the folder (roots carrying a SpawnedEffect), by name.
    std::vector<SpawnedEffect*> EnumerateAllEffects() const;
    std::vector<std::string> EnumerateAllPooledEffectNames() const;
    // Pools the template with its PrewarmAmount preloaded; a name already pooled is refused
    // (logged) and nothing is made.
    void CreatePool(SpawnedEffect& effectTemplate);

    // Raised after each successful spawn by name.
    engine::EventView<const std::string&, SpawnedEffect*> EffectSpawned() { return effectSpawned_; }

    SpawnPool* pool() const { return pool_.Get(); }
    int spawnedEffectsCounter = 0;
    const std::map<std::string, int, std::less<>>& spawnCounterPerName() const { return spawnCounterPerName_; }
    const std::vector<engine::Ref<SpawnedEffect>>& runningEffects() const { return runningEffects_; }
    bool preLoadPools() const { return preLoadPools_; }

private:
    EffectPool() = default;
    engine::Event<const std::string&, SpawnedEffect*> effectSpawned_;
    bool IsRunning(const SpawnedEffect* effect) const;

    engine::Ref<engine::GameObject> poolObject;
    engine::Ref<SpawnPool> pool_;
    std::map<std::string, int, std::less<>> spawnCounterPerName_;
    std::vector<engine::Ref<SpawnedEffect>> runningEffects_;
    bool preLoadPools_ = false;
    std::map<std::string, engine::Ref<engine::Transform>, std::less<>> nameToTemplate;
};

}  // namespace effects
