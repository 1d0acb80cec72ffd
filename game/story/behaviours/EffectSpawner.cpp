/*
 * Runs one endless fiber per configured spawner, which waits a random interval, spawns an effect
 * from the pool at the spawner's location and starts over. Start creates the fibers and Update
 * steps them by hand, so the timing advances only with this component's updates. Each spawner
 * lists its live effects: an effect's finish callback takes it off the list, and OnDisable
 * terminates those still on it.
 */
#include "game/story/behaviours/EffectSpawner.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/presentation/effects/EffectPool.h"
#include "game/presentation/effects/SpawnedEffect.h"
#include "game/story/decorations/DecorationFields.h"
#include "game/story/decorations/DecorationRandom.h"
#include "runtime/util/random/IRandom.h"
#include "ui/toolkit/elements/UIElement.h"

#include <algorithm>

namespace story {

// Reads the whole array into a separate list and swaps it in at the end, so an item that isn't an
// object fails the field and leaves the existing spawners untouched. A key that is absent or of
// the wrong type keeps the Spawner's default.
void EffectSpawner::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "spawners", [](engine::Component& target, const engine::AssetValue& value) {
        auto* spawner = dynamic_cast<EffectSpawner*>(&target);
        const auto* items = value.AsArray();
        if (!spawner || !items) return false;
        std::vector<std::shared_ptr<Spawner>> read;
        for (const engine::AssetValue& item : *items) {
            if (!item.AsObject()) return false;
            auto s = std::make_shared<Spawner>();
            if (const engine::AssetValue* v = item.Find("Effect"); v && v->AsString()) s->Effect = *v->AsString();
            if (const engine::AssetValue* v = item.Find("spawnLocation"); v && v->AsString()) s->spawnLocationPath = *v->AsString();
            if (const engine::AssetValue* v = item.Find("minFrequency"); v && v->AsNumber()) s->minFrequency = static_cast<float>(*v->AsNumber());
            if (const engine::AssetValue* v = item.Find("maxFrequency"); v && v->AsNumber()) s->maxFrequency = static_cast<float>(*v->AsNumber());
            read.push_back(std::move(s));
        }
        spawner->spawners = std::move(read);
        return true;
    });
}

// A pool set on the component wins over the shared instance. Either may be missing, so the routine
// checks the result at each spawn.
effects::IEffectPool* EffectSpawner::Pool() const { return pool ? pool : effects::EffectPool::Instance.get(); }

void EffectSpawner::Start() {
    for (const std::shared_ptr<Spawner>& s : spawners) {
        if (!s->spawnLocation && !s->spawnLocationPath.empty()) s->spawnLocation = FindRelative(transform(), s->spawnLocationPath);
        s->spawnedEffects.clear();
        s->spawnFiber = std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Manual);
        s->spawnFiber->Start(SpawnRoutine(s));
    }
}

void EffectSpawner::Update() {
    for (const std::shared_ptr<Spawner>& s : spawners)
        if (s->spawnFiber) s->spawnFiber->Step();
}

void EffectSpawner::OnDisable() {
    for (const std::shared_ptr<Spawner>& s : spawners) {
        // The list is moved out before anything is terminated, because onFinished erases from
        // spawnedEffects and would otherwise change the vector during this loop.
        std::vector<engine::Ref<effects::SpawnedEffect>> live = std::move(s->spawnedEffects);
        s->spawnedEffects.clear();
        for (const auto& effect : live)
            if (effects::SpawnedEffect* e = effect.Get()) e->Terminate();
    }
}

// The routine holds its spawner weakly: the spawner owns the routine's fiber, and a strong hold
// would keep both alive after the component is gone.
Fibers::Coroutine EffectSpawner::SpawnRoutine(std::weak_ptr<Spawner> weak) {
    for (;;) {
        float interval = 0.0f;
        {
            // The strong hold lives only in this block. Kept across the wait below, it would sit
            // in the coroutine's frame and keep the spawner alive.
            const std::shared_ptr<Spawner> spawner = weak.lock();
            if (!spawner) co_return;
            VantrelModules::Random::IRandom& draws = random ? *random : DecorationRandom::Current();
            // Drawn anew each round: with frequencies of 2 and 5, one wait might be 2.7 and the
            // next 4.1. Larger values therefore mean rarer effects.
            interval = draws.RangeFloat(spawner->minFrequency, spawner->maxFrequency);
        }
        co_yield Fibers::Wait(interval);
        // The spawner may have gone during the wait, so it is locked again before Pool() is
        // reached through the component.
        const std::shared_ptr<Spawner> spawner = weak.lock();
        if (!spawner) co_return;
        engine::Transform* location = spawner->spawnLocation.Get();
        effects::IEffectPool* effectPool = Pool();
        // A missing location, pool or effect skips only this round; the loop draws a fresh
        // interval before it tries again.
        if (!location || !effectPool) continue;
        effects::SpawnedEffect* effect = effectPool->SpawnEffect(spawner->Effect, engine::Vector3(0.0f, 0.0f, 0.0f), location->gameObject()->layer());
        if (!effect) continue;
        effect->transform()->SetPosition(location->position());
        OmbrelUI::UIElement* place = OmbrelUI::UIElementExtensions::GetElement(location->gameObject());
        OmbrelUI::UIElement* own = OmbrelUI::UIElementExtensions::GetElement(effect->gameObject());
        // The effect takes the location's size only when both objects have a UI element; otherwise
        // it keeps its own.
        if (place && own) own->SetSizeAndDoLayout(place->Size());
        spawner->spawnedEffects.emplace_back(effect);
        engine::Ref<effects::SpawnedEffect> ref(effect);
        // The effect can outlive its spawner, so the callback holds it weakly too. Emptied handles
        // go in the same pass: if A finishes in a list of A, an empty handle and B, only B
        // remains.
        effect->onFinished = [weak, ref]() {
            if (std::shared_ptr<Spawner> s = weak.lock())
                std::erase_if(s->spawnedEffects, [&ref](const engine::Ref<effects::SpawnedEffect>& e) { return e.Get() == ref.Get() || !e; });
        };
    }
}

}  // namespace story
