// The effect pool: templates pooled from the effect folder, spawns placed in depth, counts and despawns.
#include "game/presentation/effects/EffectPool.h"

#include "game/presentation/effects/EffectPoolSettings.h"
#include "game/presentation/effects/SpawnPoolsDict.h"

#include "engine/console/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateAssets.h"
#include "runtime/util/assets/AssetPathUtility.h"

#include <algorithm>

namespace effects {

// Hands out effect instances from pooled templates and keeps track of which are running. A spawn
// by name finds its template, loading it on demand when the pools were not filled in advance, and
// passes it to the spawn by transform, which places, counts, lists and starts the instance.
// Despawning reverses this. The list of running effects and the two kinds of counter must change
// together: being listed is what entitles an effect to be counted down, once. The wait by name and
// the depth of new effects rely on those counters.
const std::array<std::string_view, 27> EffectPool::AllEffectNames = {
    BonusPieceCollectedEffect, BubblePopSmoke,      BurnEffect,          CatPowerReadyEffect,
    CollectEffect,             ColorChangeHelicopterEffect, ColorChangePaintEffect, DriftingPoints,
    FinalPowerHitEffect,       FlyingInk,           FlyingMoves,         FlyingPlusMoves,
    FrogHitEffect,             HotStreakEffect,     IceExplode,          InkSplatter,
    OmbrelStarHitEffect,       OmbrelStarSingleHitEffect, NoteHitEffect, OneTurnBoosterStampEffect,
    QuickRewardWidget,         SavedKittenEffect,   SeagullEffect,       SharkEatBubbleEffect,
    SquidLandEffect,           SummaryPoints,       VignetteEffect,
};

EffectPoolSettings& EffectPoolSettings::Instance() {
    // Built on the first call and shared by all callers from then on.
    static EffectPoolSettings settings;
    return settings;
}

std::string EffectPoolSettings::EffectTemplateFolderResourcePath() const {
    return VantrelModules::RuntimeTools::AssetPathUtility::AssetPathToResourcePath(effectTemplatesFolderAssetPath);
}

std::shared_ptr<EffectPool> EffectPool::CreateInstance(bool preLoadPools) {
    // Held by a shared pointer from the start, which weak_from_this in the wait by name requires.
    std::shared_ptr<EffectPool> created(new EffectPool());
    engine::GameObject* root = engine::GameObject::Create("[EffectPool]");
    created->poolObject = engine::Ref<engine::GameObject>(root);
    created->pool_ = engine::Ref<SpawnPool>(Quayward::Pools.Create("Effects", *root));
    if (!created->pool_) {
        // A pool named "Effects" is already registered (a second instance): this one gets its own,
        // unregistered, so that spawning still works.
        engine::Debug::LogError("EffectPool: a pool named 'Effects' exists already");
        created->pool_ = engine::Ref<SpawnPool>(root->AddComponent<SpawnPool>());
    }
    created->spawnedEffectsCounter = 0;
    created->preLoadPools_ = preLoadPools;
    // Set before the templates are pooled. A later call replaces it with the newer pool.
    Instance = created;
    if (preLoadPools)
        for (SpawnedEffect* effect : created->EnumerateAllEffects()) created->CreatePool(*effect);
    return created;
}

std::vector<SpawnedEffect*> EffectPool::EnumerateAllEffects() const {
    std::vector<SpawnedEffect*> out;
    // Assets in the folder that carry no SpawnedEffect are passed over.
    for (engine::GameObject* asset : engine::LoadAllTemplateAssets(EffectPoolSettings::Instance().EffectTemplateFolderResourcePath()))
        if (auto* effect = asset->GetComponent<SpawnedEffect>()) out.push_back(effect);
    return out;
}

// Lists what is pooled so far. Without preloading, that grows only as effects are first spawned by
// name.
std::vector<std::string> EffectPool::EnumerateAllPooledEffectNames() const {
    std::vector<std::string> names;
    for (auto& entry : nameToTemplate) names.push_back(entry.first);
    return names;
}

void EffectPool::CreatePool(SpawnedEffect& effectTemplate) {
    const std::string& name = effectTemplate.gameObject()->name();
    // The object's name is the key, so two templates of the same name cannot coexist: the first
    // stays and the second is refused.
    if (nameToTemplate.count(name)) {
        engine::Debug::LogError("EffectPool: an effect named '" + name + "' is pooled already");
        return;
    }
    SpawnPool* spawnPool = pool_.Get();
    if (!spawnPool) return;
    auto templatePool = std::make_shared<TemplatePool>(effectTemplate.transform());
    // Set before the template pool is handed over, so that the amount is known when it is
    // registered.
    templatePool->preloadAmount = effectTemplate.PrewarmAmount;
    spawnPool->CreateTemplatePool(templatePool);
    nameToTemplate.emplace(name, engine::Ref<engine::Transform>(effectTemplate.transform()));
}

SpawnedEffect* EffectPool::SpawnEffect(std::string_view templateName, engine::Vector3 worldPos, int layer,
                                       EffectParameters parameters) {
    auto found = nameToTemplate.find(templateName);
    // Loading on demand happens only without preloading; with it, an unknown name just gives null.
    // An entry whose template is gone counts as missing too.
    if ((found == nameToTemplate.end() || !found->second) && !preLoadPools_) {
        // The dead entry has to go first, as CreatePool refuses a name that is still in the map.
        if (found != nameToTemplate.end()) nameToTemplate.erase(found);
        std::string path = EffectPoolSettings::Instance().EffectTemplateFolderResourcePath() + std::string(templateName);
        if (engine::GameObject* asset = engine::LoadTemplateAsset(path))
            if (auto* effect = asset->GetComponent<SpawnedEffect>()) CreatePool(*effect);
        // Looked up afresh, because the erase invalidated the old iterator and the load may have
        // added an entry.
        found = nameToTemplate.find(templateName);
    }
    if (found == nameToTemplate.end() || !found->second) return nullptr;
    SpawnedEffect* effect = SpawnEffect(found->second.Get(), worldPos, layer, std::move(parameters));
    // Sent after the effect has started, so listeners may receive one that already ended in its
    // first step and was despawned.
    if (effect) effectSpawned_.Invoke(std::string(templateName), effect);
    return effect;
}

SpawnedEffect* EffectPool::SpawnEffect(engine::Transform* effectTemplate, engine::Vector3 worldPos, int layer,
                                       EffectParameters parameters) {
    SpawnPool* spawnPool = pool_.Get();
    if (!effectTemplate || !spawnPool) return nullptr;
    // The caller's z is ignored. Each counted effect shifts the next by 0.1: with a base of 10 and
    // three counted, the new one lies at 9.7. The depth returns as effects end, so values are
    // reused.
    const float z = EffectPoolSettings::Instance().placementInWorldZ - 0.1f * static_cast<float>(spawnedEffectsCounter);
    engine::Transform* instance = spawnPool->Spawn(effectTemplate, {worldPos.x, worldPos.y, z}, engine::Quaternion::identity());
    if (!instance) return nullptr;
    const std::string& name = effectTemplate->gameObject()->name();
    // The instance takes its template's exact name, because despawning finds the per-name counter
    // through the object's name. Renaming a running effect would break that match.
    instance->gameObject()->SetName(name);
    instance->gameObject()->SetLayerRecursively(layer);
    auto* effect = instance->gameObject()->GetComponent<SpawnedEffect>();
    if (!effect) {
        engine::Debug::LogError("EffectPool: template '" + name + "' carries no SpawnedEffect");
        // Given back before anything was counted or listed, so there is nothing else to undo.
        spawnPool->Despawn(instance);
        return nullptr;
    }
    // Counted and listed before the routine starts: a routine that ends in its first step is
    // despawned inside StartEffect and must find itself counted.
    if (effect->SpawnCountingEnabled()) ++spawnedEffectsCounter;
    // Counts every started effect, even one with spawn counting disabled; that switch affects only
    // the overall counter used for depth.
    ++spawnCounterPerName_[name];
    // Keeps one entry per effect. With two, a despawn would remove only one and the effect would
    // still seem to be running.
    if (!IsRunning(effect)) runningEffects_.emplace_back(effect);
    effect->StartEffect(true, std::move(parameters));
    return effect;
}

bool EffectPool::IsRunning(const SpawnedEffect* effect) const {
    return std::any_of(runningEffects_.begin(), runningEffects_.end(),
                       [&](const engine::Ref<SpawnedEffect>& r) { return r.Get() == effect; });
}

void EffectPool::ValidateEffectForDestruction(SpawnedEffect& effect) {
    // A running effect destroyed with its new parent (a board, say) would otherwise stay counted
    // for ever, and waits on its name would never end.
    auto listed = std::find_if(runningEffects_.begin(), runningEffects_.end(),
                               [&](const engine::Ref<SpawnedEffect>& r) { return r.Get() == &effect; });
    // An effect already despawned is no longer listed, so it is not counted down a second time.
    if (listed == runningEffects_.end()) return;
    runningEffects_.erase(listed);
    if (effect.SpawnCountingEnabled()) --spawnedEffectsCounter;
    if (auto count = spawnCounterPerName_.find(effect.gameObject()->name()); count != spawnCounterPerName_.end()) --count->second;
}

void EffectPool::DespawnEffect(engine::Transform* effectTransform) {
    if (!effectTransform) return;
    auto* effect = effectTransform->gameObject()->GetComponent<SpawnedEffect>();
    // Unlisted first: the despawn releases the routine's fiber, whose exit step despawns again.
    auto listed = std::find_if(runningEffects_.begin(), runningEffects_.end(),
                               [&](const engine::Ref<SpawnedEffect>& r) { return effect && r.Get() == effect; });
    const bool wasRunning = listed != runningEffects_.end();
    if (wasRunning) runningEffects_.erase(listed);
    // Copied before the despawn, which can run the routine's exit step; the counter below needs
    // the name as it was while running.
    std::string name = effectTransform->gameObject()->name();
    if (SpawnPool* spawnPool = pool_.Get()) spawnPool->Despawn(effectTransform);
    // The nested call from the exit step finds the effect unlisted and leaves here, so only the
    // outer call counts down. It also stops objects without a SpawnedEffect, so the pointer is
    // valid below.
    if (!wasRunning) return;
    if (effect->SpawnCountingEnabled()) --spawnedEffectsCounter;
    if (auto count = spawnCounterPerName_.find(name); count != spawnCounterPerName_.end()) --count->second;
    // Brought back below the pool's root, so that it is not destroyed along with a parent it was
    // given while running.
    if (engine::GameObject* root = poolObject.Get()) effectTransform->SetParent(root->transform(), true);
}

namespace {

// Holds the pool weakly, so a wait does not keep it alive and simply ends once the pool is gone. A
// name never spawned, or back at zero, ends it without a single yield.
Fibers::Coroutine WaitWhileCounted(std::weak_ptr<EffectPool> pool, std::string name) {
    for (;;) {
        auto alive = pool.lock();
        if (!alive) co_return;
        auto count = alive->spawnCounterPerName().find(name);
        if (count == alive->spawnCounterPerName().end() || count->second < 1) co_return;
        // The strong reference is dropped before yielding; kept in the suspended routine, it would
        // hold the pool alive between frames.
        alive.reset();
        co_yield nullptr;
    }
}

}  // namespace

Fibers::Coroutine EffectPool::WaitForNoEffectWithNamePlaying(std::string name) {
    return WaitWhileCounted(weak_from_this(), std::move(name));
}

void EffectPool::TerminateAllRunningEffects() {
    // Takes the front entry anew each round instead of iterating, because ending one effect
    // changes the list and may remove others.
    while (!runningEffects_.empty()) {
        engine::Ref<SpawnedEffect> first = runningEffects_.front();
        SpawnedEffect* effect = first.Get();
        if (!effect) {
            runningEffects_.erase(runningEffects_.begin());
            continue;
        }
        // Cleared first, so that ending the effect by force does not call its completion handler.
        effect->onFinished = nullptr;
        // The routine's exit step despawns it, which unlists it and takes it out of the counts.
        if (std::shared_ptr<Fibers::Fiber> fiber = effect->logic; fiber && !effect->isDestroyed) fiber->Terminate();
        // An effect without a live routine has no exit step to unlist it. Despawning it directly
        // makes sure the list shrinks and the loop ends.
        if (!runningEffects_.empty() && runningEffects_.front() == first) DespawnEffect(effect->transform());
        if (engine::GameObject* root = poolObject.Get()) effect->transform()->SetParent(root->transform(), true);
    }
}

}  // namespace effects
