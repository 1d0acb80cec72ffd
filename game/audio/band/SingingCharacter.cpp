/*
 * Shows one singing cat: a cloned singer template whose mouth and body follow the loudness of its
 * voice clip. SetSinger chooses the cat and builds its skeleton, SetVoice supplies the clip and
 * the analyser's settings, and SingingUpdated turns each level into a body scale and a mouth pose.
 * Update runs after the analyser's own update and closes the mouth when nothing is playing.
 */
#include "game/audio/band/SingingCharacter.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateAssets.h"
#include "engine/scene/Transform.h"
#include "game/audio/AudioManager.h"
#include "game/presentation/effects/SkeletonAnimation.h"
#include "game/story/decorations/DecorationFields.h"
#include "ui/toolkit/elements/UIWidget.h"

#include <algorithm>

namespace band {

void SingingCharacter::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    // The analyser's fields are registered under this class name too, so one asset entry can set
    // both.
    AudioAnalyser::DescribeFields(registry, className);
    registry.RegisterField(className, "openCloseAnimName", &SingingCharacter::openCloseAnimName);
    registry.RegisterField(className, "squashStretchPivot", &SingingCharacter::squashStretchPivotPath);
    registry.RegisterField(className, "dropPivot", &SingingCharacter::dropPivotPath);
    registry.RegisterField(className, "shadow", &SingingCharacter::shadowPath);
}

// The pivot is found by path on first need and then kept; while the reference is empty, each call
// searches again. DropPivot and Shadow work the same way.
engine::Transform* SingingCharacter::SquashStretchPivot() {
    if (!squashStretchPivot) squashStretchPivot = story::FindRelative(transform(), squashStretchPivotPath);
    return squashStretchPivot.Get();
}

engine::Transform* SingingCharacter::DropPivot() {
    if (!dropPivot) dropPivot = story::FindRelative(transform(), dropPivotPath);
    return dropPivot.Get();
}

OmbrelUI::UIWidget* SingingCharacter::Shadow() {
    if (!shadow && !shadowPath.empty())
        if (engine::Transform* t = story::FindRelative(transform(), shadowPath)) shadow = t->gameObject()->GetComponent<OmbrelUI::UIWidget>();
    return shadow.Get();
}

void SingingCharacter::HideShadow() {
    if (OmbrelUI::UIWidget* s = Shadow()) s->gameObject()->SetActive(false);
}

// Looked up afresh on each call, and null while the id is unknown to the database.
const SingerInfo* SingingCharacter::Info() const { return SingerDatabase::Instance().FindInfo(singerId); }

void SingingCharacter::SetSinger(const std::string& id) {
    // The id is stored before the template is looked for, so Info follows the new singer even if
    // no template is found and the earlier skeleton stays.
    singerId = id;
    engine::GameObject* source = SingerDatabase::Instance().LoadTemplateFromResources(id);
    if (!source) return;
    if (effects::SkeletonAnimation* previous = spine.Get()) engine::Engine::Current().Destroy(previous->gameObject());
    // Cleared at once, so a clone that fails does not leave a reference to the destroyed skeleton.
    spine = nullptr;
    engine::Transform* pivot = SquashStretchPivot();
    // The clone hangs under the squash pivot so that the body scaling in SingingUpdated moves it;
    // without a pivot it hangs under the character itself.
    engine::GameObject* made = engine::Clone(*source, pivot ? pivot : transform(), false);
    if (!made) return;
    made->transform()->SetLocalPosition(engine::Vector3(0.0f, 0.0f, -1.0f));
    made->transform()->SetLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f));
    made->SetLayerRecursively(gameObject()->layer());
    spine = made->GetComponent<effects::SkeletonAnimation>();
    if (!spine) spine = made->GetComponentInChildren<effects::SkeletonAnimation>(true);
    if (OmbrelUI::UIWidget* s = Shadow()) s->gameObject()->SetActive(true);
}

void SingingCharacter::SetVoice(const MultiTrack& song, std::optional<MultiTrack::Voice> given, int lowBand, int highBand) {
    voice = std::move(given);
    lowFFTBand = lowBand;
    highFFTBand = highBand;
    bodyReactionValue.coolDownThreshold = song.mouthThreshold;
    mouthReactionValue.coolDownThreshold = song.mouthThreshold;
    // A cat without a part gets a null clip, so no clip from an earlier song remains on its
    // source.
    if (engine::AudioSource* source = AudioSource()) source->clip = voice ? voice->clip : nullptr;
}

bool SingingCharacter::IsAudioEnabled() const {
    const audio::AudioManager* manager = audio::AudioManager::Instance();
    return !manager || manager->SoundEffectsActive() || manager->MusicActive();
}

// Returns false when there is no skeleton or no animation of that name, which lets Update tell
// whether a pose was applied.
bool SingingCharacter::PoseMouth(float time) {
    effects::SkeletonAnimation* s = spine.Get();
    if (!s || !s->skeleton() || !s->skeletonData()) return false;
    const engine::Animation* animation = s->skeletonData()->FindAnimation(openCloseAnimName);
    if (!animation) return false;
    engine::ApplyAnimation(*animation, *s->skeleton(), time);
    return true;
}

void SingingCharacter::SingingUpdated(float level) {
    if (!basicAnimFiber.IsTerminated()) basicAnimFiber.Terminate();
    // Squaring holds quiet sounds down and the cap limits loud ones: a level of 0.2 feeds 0.2,
    // while 0.5 would give 1.25 and feeds 1.
    bodyReactionValue.Feed(std::min(5.0f * level * level, 1.0f));
    mouthReactionValue.Feed(level);
    const float b = std::clamp(bodyReactionValue.Value, 0.0f, 1.0f);
    // The body grows taller as it narrows: a reaction of 1 gives 0.85 by 1.2, and 0.5 gives 0.925
    // by 1.1.
    if (engine::Transform* pivot = SquashStretchPivot()) pivot->SetLocalScale(engine::Vector3(1.0f - 0.15f * b, 1.0f + 0.2f * b, 1.0f));
    effects::SkeletonAnimation* s = spine.Get();
    if (!s || !s->skeletonData()) return;
    const engine::Animation* animation = s->skeletonData()->FindAnimation(openCloseAnimName);
    if (!animation) return;
    // The mouth has two poses and no blend: the animation's last moment above the song's
    // threshold, its first moment otherwise.
    const float time = mouthReactionValue.Value > mouthReactionValue.coolDownThreshold ? animation->duration : 0.0f;
    PoseMouth(time);
    lastTime = time;
}

void SingingCharacter::Update() {
    AudioAnalyser::Update();
    // A cat that is not singing keeps its mouth shut, whatever the level did this frame.
    if (!isPlaying() && PoseMouth(1.0f)) {
        PoseMouth(0.0f);
        lastTime = 0.0f;
    }
}

void SingingCharacter::OnDisable() {
    if (!animationFiber.IsTerminated()) animationFiber.Terminate();
}

}  // namespace band
