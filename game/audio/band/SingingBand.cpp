/*
 * Runs four singer slots as one band, from choosing the cats to playing and animating them.
 * ConfigureSingers has to come before SetMultiTrack, since parts are shared out by each slot's
 * singer, and SetMultiTrack before StartSinging, since it assigns the clips. For an entrance,
 * PrepareForDrop lifts the cats and records where they belong, then AnimateDropFromAbove brings
 * each one down when its part begins. All of this goes through the cached list from Slots, where a
 * null entry stands for a slot without a character.
 */
#include "game/audio/band/SingingBand.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/audio/AudioManager.h"
#include "game/audio/band/SingerDatabase.h"
#include "game/audio/band/SingingCharacter.h"
#include "game/audio/band/VoiceAssigner.h"
#include "game/story/decorations/DecorationFields.h"
#include "runtime/util/collections/CollectionExtensions.h"
#include "ui/toolkit/elements/templates/InstantiatorBase.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/elements/UILayout.h"
#include "ui/toolkit/elements/UIWidget.h"

#include <algorithm>
#include <set>

namespace band {

namespace {

// Accepts a null slot or one without a shadow widget, so callers need no check of their own.
void SetShadowAlpha(SingingCharacter* slot, float alpha) {
    if (!slot) return;
    if (OmbrelUI::UIWidget* shadow = slot->Shadow()) shadow->SetAlpha(alpha);
}

}  // namespace

void SingingBand::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    // The inner setter captures only the member pointer, by value, so it holds no reference to
    // this call's locals. It returns false, leaving the curve as it was, for another component
    // type or an unreadable value.
    auto curveField = [&registry, className](const char* name, engine::AnimationCurve SingingBand::*member) {
        registry.RegisterField(className, name, [member](engine::Component& target, const engine::AssetValue& value) {
            auto* band = dynamic_cast<SingingBand*>(&target);
            auto curve = story::CurveFromAsset(value);
            if (!band || !curve) return false;
            band->*member = std::move(*curve);
            return true;
        });
    };
    curveField("dropCurve", &SingingBand::dropCurve);
    curveField("landCurve", &SingingBand::landCurve);
    registry.RegisterField(className, "slotInstantiators", [](engine::Component& target, const engine::AssetValue& value) {
        auto* band = dynamic_cast<SingingBand*>(&target);
        auto paths = story::TextsFromAsset(value);
        if (!band || !paths) return false;
        band->slotInstantiatorPaths = std::move(*paths);
        return true;
    });
    registry.RegisterField(className, "lowBand", &SingingBand::lowBand);
    registry.RegisterField(className, "highBand", &SingingBand::highBand);
}

// Reuses an audio source already on the object. One added here has playOnAwake off, so the
// background waits for StartSinging.
void SingingBand::Awake() {
    audioSource = GetComponent<engine::AudioSource>();
    if (!audioSource) {
        engine::AudioSource* added = gameObject()->AddComponent<engine::AudioSource>();
        added->playOnAwake = false;
        audioSource = added;
    }
}

// The drop fibers live in a runner with the Manual bucket, and this step moves them on.
// AnimateDropFromAbove therefore depends on the band receiving updates.
void SingingBand::Update() { delayedRunner.Step(); }

std::vector<OmbrelUI::InstantiatorBase*> SingingBand::SlotInstantiators() {
    std::vector<OmbrelUI::InstantiatorBase*> hosts;
    for (const std::string& path : slotInstantiatorPaths) {
        engine::Transform* t = story::FindRelative(transform(), path);
        hosts.push_back(t ? t->gameObject()->GetComponent<OmbrelUI::InstantiatorBase>() : nullptr);
    }
    // Callers index by slot number, so the list is brought to exactly four: two paths give two
    // hosts and two nulls, and a fifth path is ignored.
    hosts.resize(kSlotCount, nullptr);
    return hosts;
}

const std::vector<SingingCharacter*>& SingingBand::Slots() {
    if (!slotsCached) {
        // The lookup happens once, even if some entries come out null, so the instantiators and
        // their paths must be in place before the first call.
        slotsCached = true;
        cachedSlots.clear();
        for (OmbrelUI::InstantiatorBase* host : SlotInstantiators()) {
            engine::GameObject* instance = host ? host->GetInstance() : nullptr;
            SingingCharacter* character = instance ? instance->GetComponent<SingingCharacter>() : nullptr;
            if (instance && !character) character = instance->GetComponentInChildren<SingingCharacter>(true);
            cachedSlots.push_back(character);
        }
    }
    return cachedSlots;
}

void SingingBand::ConfigureSingers(bool randomize, const std::optional<std::vector<std::string>>& lineup) {
    // This is a copy, so shuffling leaves both the caller's line-up and the database in their own
    // order.
    std::vector<std::string> ids = lineup ? *lineup : SingerDatabase::Instance().GetDefaultBand();
    if (randomize) {
        if (random) runtime::util::CollectionExtensions::Shuffle(ids, *random);
        else runtime::util::CollectionExtensions::Shuffle(ids);
    }
    const std::vector<OmbrelUI::InstantiatorBase*> hosts = SlotInstantiators();
    const std::vector<SingingCharacter*>& slots = Slots();
    float width = 0.0f;
    for (int i = 0; i < kSlotCount; ++i) {
        OmbrelUI::InstantiatorBase* host = hosts[static_cast<std::size_t>(i)];
        if (i < static_cast<int>(ids.size())) {
            if (SingingCharacter* slot = slots[static_cast<std::size_t>(i)]) slot->SetSinger(ids[static_cast<std::size_t>(i)]);
            // Only hosts that receive a singer add to the width. With three ids and hosts 100
            // wide, the band becomes 300 wide with three columns, and the fourth host is switched
            // off.
            if (host) width += OmbrelUI::UIElementExtensions::GetElementSize(host->gameObject()).x;
        } else if (host) {
            host->gameObject()->SetActive(false);
        }
    }
    if (auto* grid = GetComponent<OmbrelUI::UIGridLayout>()) grid->numColums = static_cast<int>(ids.size());
    if (auto* element = GetComponent<OmbrelUI::UIElement>()) element->SetSizeAndDoLayout(engine::Vector2(width, element->Size().y));
}

// A null song is stored, but the singers' voices and the background clip stay as they were.
void SingingBand::SetMultiTrack(std::shared_ptr<MultiTrack> track) {
    multiTrack = std::move(track);
    if (!multiTrack) return;
    VoiceAssigner assigner(*multiTrack);
    // A copy is sorted, because the cached list must keep slot order for the drop, the line-up and
    // synchronisation.
    std::vector<SingingCharacter*> order = Slots();
    // Highest preferred voice first; stable, so equal singers keep their slot order.
    auto preferred = [](SingingCharacter* c) -> std::optional<int> {
        const SingerInfo* info = c ? c->Info() : nullptr;
        if (!info) return std::nullopt;
        return static_cast<int>(info->preferredVoice);
    };
    // "Highest" means the largest enum number: cats preferring Soprano, Bass, Tenor and Alto ask
    // for their parts in the order Bass (3), Alto (2), Tenor (1), Soprano (0).
    std::stable_sort(order.begin(), order.end(), [&](SingingCharacter* a, SingingCharacter* b) {
        const auto pa = preferred(a), pb = preferred(b);
        return pa && pb && *pa > *pb;
    });
    for (SingingCharacter* slot : order) {
        const SingerInfo* info = slot ? slot->Info() : nullptr;
        if (info) slot->SetVoice(*multiTrack, assigner.GrabVoice(info->preferredVoice), lowBand, highBand);
    }
    // Singers given the same clip would sound doubled, so only the first in slot order stays
    // audible. If slots 1 and 3 share a clip, slot 3 keeps it but gets volume 0.
    std::set<const engine::AudioClip*> seen;
    for (SingingCharacter* slot : Slots()) {
        engine::AudioSource* source = slot ? slot->AudioSource() : nullptr;
        if (!source) continue;
        if (source->clip && !seen.insert(source->clip.get()).second) source->volume = 0.0f;
    }
    if (audioSource) audioSource->clip = multiTrack->backgroundAudio;
}

void SingingBand::StartSinging(bool looping) {
    for (SingingCharacter* slot : Slots())
        if (slot && slot->gameObject()->activeInHierarchy()) slot->StartSinging(looping);
    const audio::AudioManager* manager = audio::AudioManager::Instance();
    // One of the two settings is enough, and a missing manager counts as on.
    // SingingCharacter::IsAudioEnabled applies the same rule.
    const bool audioOn = !manager || manager->SoundEffectsActive() || manager->MusicActive();
    if (audioOn && audioSource) {
        audioSource->loop = looping;
        audioSource->Play();
    }
    // The sources were started one after another, so they are aligned last, once all of them have
    // been told to play.
    SynchronizeTracks();
}

// Slot 0 leads; without its source nothing is moved. Positions are sample counts, so a lead at
// 4410 puts the others at 4410, which is the same moment only for clips of equal sample rate.
void SingingBand::SynchronizeTracks() {
    const std::vector<SingingCharacter*>& slots = Slots();
    engine::AudioSource* lead = slots[0] ? slots[0]->AudioSource() : nullptr;
    if (!lead) return;
    const int position = lead->timeSamples();
    for (int i = 1; i < kSlotCount; ++i)
        if (SingingCharacter* slot = slots[static_cast<std::size_t>(i)])
            if (engine::AudioSource* source = slot->AudioSource()) source->SetTimeSamples(position);
    if (audioSource) audioSource->SetTimeSamples(position);
}

void SingingBand::StopSinging() {
    // Inactive slots are stopped too, unlike in StartSinging, which passes over them.
    for (SingingCharacter* slot : Slots())
        if (slot) slot->StopSinging();
    if (audioSource) audioSource->Stop();
}

// Searches the children because a const method cannot fill the cache behind Slots. The background
// track does not count as singing.
bool SingingBand::AnySinging() const {
    for (SingingCharacter* character : GetComponentsInChildren<SingingCharacter>(true)) {
        engine::AudioSource* source = character->AudioSource();
        if (source && source->isPlaying()) return true;
    }
    return false;
}

// Call this once before each drop: it records the current local positions as the landing places,
// so they must be read before the cats are lifted.
void SingingBand::PrepareForDrop(float worldSpaceY) {
    orgLocalPos.clear();
    for (SingingCharacter* slot : Slots()) {
        if (!slot) {
            // A placeholder keeps the indexes of orgLocalPos equal to the slot numbers that
            // SingleDrop uses.
            orgLocalPos.emplace_back();
            continue;
        }
        engine::Transform* t = slot->transform();
        orgLocalPos.push_back(t->localPosition());
        const engine::Vector3 at = t->position();
        t->SetPosition(engine::Vector3(at.x, worldSpaceY, at.z));
        SetShadowAlpha(slot, 0.0f);
    }
}

// All four drops start together and each waits out its own delay, so this coroutine ends when the
// slowest has landed.
Fibers::Coroutine SingingBand::AnimateDropFromAbove() {
    for (int i = 0; i < kSlotCount; ++i) delayedRunner.Run(SingleDrop(i));
    while (!delayedRunner.IsDone()) co_yield nullptr;
}

Fibers::Coroutine SingingBand::SingleDrop(int index) {
    SingingCharacter* slot = Slots()[static_cast<std::size_t>(index)];
    if (!slot) co_return;
    // The slot can be destroyed while this coroutine is suspended, so the reference is tested
    // after each wait. It covers the transform as well, which belongs to the same object.
    engine::Ref<SingingCharacter> alive(slot);
    // A cat without a part (fewer parts than cats) drops at once.
    const float delay = slot->Voice() ? slot->Voice()->audioStartTime : 0.0f;
    engine::Transform* t = slot->transform();
    // Without PrepareForDrop the target is the current position, so start and target are equal and
    // the cat does not travel.
    const engine::Vector3 target = static_cast<std::size_t>(index) < orgLocalPos.size() ? orgLocalPos[static_cast<std::size_t>(index)] : t->localPosition();
    const engine::Vector3 start = t->localPosition();
    // The cat is stretched tall and narrow while it falls, until the landing curve takes over the
    // pivot's scale.
    if (engine::Transform* pivot = slot->DropPivot()) pivot->SetLocalScale(engine::Vector3(0.8f, 1.2f, 1.0f));
    SetShadowAlpha(slot, 0.0f);
    if (delay > 0.0f) co_yield Fibers::Wait(delay);
    if (!alive) co_return;
    slot->gameObject()->SetActive(true);
    const float dropLength = dropCurve.Duration();
    // The time is clamped and the pose applied before the exit test, so the curve's end is always
    // reached. With a length of 0.5 and frames of 0.2, it is evaluated at 0, 0.2, 0.4 and 0.5.
    for (float elapsed = 0.0f;; elapsed += engine::Engine::Current().time().deltaTime) {
        if (!alive) co_return;
        const float at = std::min(elapsed, dropLength);
        const float v = dropCurve.Evaluate(at);
        // A curve value of 0 is the start and 1 the target: falling from 800 to 0, a value of 0.25
        // gives 600. Values above 1 overshoot.
        t->SetLocalPosition(start + (target - start) * v);
        if (elapsed >= dropLength) break;
        co_yield nullptr;
    }
    SetShadowAlpha(slot, 1.0f);
    const float landLength = landCurve.Duration();
    // The landing curve blends from normal size to a wide, flat squash; 0.5 gives 1.25 by 0.85.
    // Its last value stays on the pivot, so a curve ending at 0 leaves the cat at normal size.
    const engine::Vector3 from(1.0f, 1.0f, 1.0f), to(1.5f, 0.7f, 1.0f);
    for (float elapsed = 0.0f;; elapsed += engine::Engine::Current().time().deltaTime) {
        if (!alive) co_return;
        const float v = landCurve.Evaluate(std::min(elapsed, landLength));
        if (engine::Transform* pivot = slot->DropPivot()) pivot->SetLocalScale(from + (to - from) * v);
        if (elapsed >= landLength) break;
        co_yield nullptr;
    }
}

}  // namespace band
