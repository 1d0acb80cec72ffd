/*
 * Switches objects and particle systems in step with a skeleton's animations. Reading the fields
 * only stores paths; the first Update turns them into references. Each Update then looks at the
 * entry playing on every track and subscribes to those it has not met before. The handlers pass
 * the animation's name and the kind of event to TryPivots, which applies the matching pivots.
 */
#include "game/story/behaviours/SpinePivotEnabler.h"

#include "engine/rendering/ParticleSystem.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/skeleton/AnimationState.h"
#include "game/presentation/effects/SkeletonAnimation.h"
#include "game/story/decorations/DecorationFields.h"

namespace story {

void SpinePivotEnabler::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "spine", &SpinePivotEnabler::spinePath);
    registry.RegisterField(className, "pivots", [](engine::Component& target, const engine::AssetValue& value) {
        auto* enabler = dynamic_cast<SpinePivotEnabler*>(&target);
        const auto* items = value.AsArray();
        if (!enabler || !items) return false;
        // The list is built aside and moved in whole, so an item that is not an object leaves the
        // old pivots in place. A missing or mistyped key only keeps its default.
        std::vector<Pivot> read;
        for (const engine::AssetValue& item : *items) {
            if (!item.AsObject()) return false;
            Pivot p;
            auto text = [&item](const char* key) {
                const engine::AssetValue* v = item.Find(key);
                const std::string* s = v ? v->AsString() : nullptr;
                return s ? *s : std::string();
            };
            p.pivotPath = text("pivot");
            p.particleSystemPath = text("particleSystem");
            p.animName = text("animName");
            p.eventName = text("eventName");
            if (const engine::AssetValue* v = item.Find("enable"); v && v->AsBool()) p.enable = *v->AsBool();
            // Only the number 1 selects AnimEnded; 0, 2 or another number gives SpineEvent.
            if (const engine::AssetValue* v = item.Find("eventType"); v && v->AsNumber()) p.eventType = *v->AsNumber() == 1.0 ? EventType::AnimEnded : EventType::SpineEvent;
            read.push_back(std::move(p));
        }
        enabler->pivots = std::move(read);
        return true;
    });
}

void SpinePivotEnabler::TryPivots(const std::string& animName, const std::string& eventName, EventType type) {
    for (Pivot& p : pivots) {
        if (p.animName != animName || p.eventType != type) continue;
        // The event name counts for SpineEvent alone, so an AnimEnded pivot matches on its
        // animation name whatever its eventName holds.
        if (type == EventType::SpineEvent && p.eventName != eventName) continue;
        if (engine::GameObject* go = p.pivot.Get()) go->SetActive(p.enable);
        if (engine::ParticleSystem* particles = p.particleSystem.Get()) {
            if (p.enable) particles->Play();
            else particles->Stop();
            particles->emissionEnabled = p.enable;
        }
    }
}

void SpinePivotEnabler::Subscribe(engine::TrackEntry& entry) {
    // The engine raises events per entry: each entry is listened to once, as it shows on a track.
    const int track = entry.trackIndex;
    // The event is matched under the animation now current on the track, not the one that raised
    // it. An entry still fading out thus reports under its successor's name; its own is used only
    // when the track has no current entry.
    subscriptions += entry.EventFired().Subscribe([this, track](engine::TrackEntry& fired, const engine::SkeletonEvent& e) {
        effects::SkeletonAnimation* s = spine.Get();
        engine::AnimationState* state = s ? s->AnimationState() : nullptr;
        std::shared_ptr<engine::TrackEntry> current = state ? state->GetCurrent(track) : nullptr;
        const engine::Animation* animation = current ? current->animation : fired.animation;
        if (animation && e.data) TryPivots(animation->name, e.name(), EventType::SpineEvent);
    });
    subscriptions += entry.End().Subscribe([this](engine::TrackEntry& ended) {
        if (ended.animation) TryPivots(ended.animation->name, std::string(), EventType::AnimEnded);
    });
}

void SpinePivotEnabler::Update() {
    if (!isInitialized) {
        // Set before the lookups, so they run once: a path that finds nothing on the first Update
        // is not tried again.
        isInitialized = true;
        if (!spine && !spinePath.empty())
            if (engine::Transform* t = FindRelative(transform(), spinePath)) spine = t->gameObject()->GetComponent<effects::SkeletonAnimation>();
        for (Pivot& p : pivots) {
            if (!p.pivot && !p.pivotPath.empty())
                if (engine::Transform* t = FindRelative(transform(), p.pivotPath)) p.pivot = t->gameObject();
            if (!p.particleSystem && !p.particleSystemPath.empty())
                if (engine::Transform* t = FindRelative(transform(), p.particleSystemPath)) p.particleSystem = t->gameObject()->GetComponent<engine::ParticleSystem>();
        }
    }
    effects::SkeletonAnimation* s = spine.Get();
    engine::AnimationState* state = s ? s->AnimationState() : nullptr;
    if (!state) return;
    for (int track = 0; track < state->trackCount(); ++track) {
        std::shared_ptr<engine::TrackEntry> entry = state->GetCurrent(track);
        if (!entry) continue;
        bool known = false;
        // The pointers are weak so that this list keeps no finished entry alive. An expired one
        // locks to null and cannot equal the non-null entry.
        for (const auto& weak : listened)
            if (weak.lock() == entry) known = true;
        if (known) continue;
        // Expired entries are dropped just when a new one is added, which keeps the list from
        // growing with each animation played.
        std::erase_if(listened, [](const std::weak_ptr<engine::TrackEntry>& w) { return w.expired(); });
        listened.push_back(entry);
        Subscribe(*entry);
    }
}

}  // namespace story
