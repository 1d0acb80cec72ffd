// The intro's scenes.
#include "game/story/intro/IntroScenes.h"

#include "core/fibers/FiberAnimation.h"
#include "core/fibers/FiberCtrl.h"
#include "core/fibers/FiberHelper.h"
#include "engine/audio/AudioSource.h"
#include "engine/rendering/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Messages.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SoundDefinition.h"
#include "game/presentation/effects/SpineExtensions.h"
#include "game/story/decorations/DecorationRandom.h"
#include "game/story/intro/StoryIntroView.h"
#include "runtime/util/random/IRandom.h"
#include "services/accounts/api/IAccount.h"
#include "ui/toolkit/elements/camera/UICamera.h"

#include <algorithm>
#include <cmath>

namespace story {

using Fibers::Coroutine;
using Fibers::FiberHelper;
using engine::Vector3;

namespace {

// Runs the intro's scenes as coroutines that yield waits, animations and nested routines in order.
// Objects and sounds are reached through null-checked helpers and references, so a part the
// template leaves out drops its step and not the scene. Enter prepares what must be in place
// outside the routine, and exit handlers undo what a routine cut short would leave behind. Input
// is shared across scenes: the alarm turns it off once play is pressed, and the kitten scene turns
// it on for the shot and off again after it.
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* go = object.Get()) go->SetActive(shown);
}

// Does nothing without a view or its audio service. An empty `music` is passed on as null, which
// is how the scenes ask for no track.
void SetMusic(StoryIntroView* view, const SoundRef& music, bool loop) {
    if (view && view->services.audio) view->services.audio->SetMusic(music.get(), loop);
}

// Hands back the playing source so that a caller can stop it later, as the alarm does. An empty
// sound gives null.
engine::AudioSource* PlaySound(const SoundRef& sound) { return sound ? sound->Play() : nullptr; }

Coroutine Wait(float seconds) { return FiberHelper::Wait(seconds); }

}  // namespace

// ---- Alarm -----------------------------------------------------------------------------------

void AlarmState::Enter() {
    StoryState::Enter();
    if (eyes) {
        // The eyes get a fiber of their own because they animate alongside Play; yielded from Play
        // they would hold up its timed steps. Exit or Destroy releases it.
        eyesFiber = Fibers::FiberCtrl::Pool().AllocateFiber(Fibers::FiberBucket::Update);
        eyesFiber->Start(PlayEyes(eyes));
    }
    SetShown(alarmPivot, false);
}

void AlarmState::Exit() {
    StoryState::Exit();
    if (eyesFiber) Fibers::FiberCtrl::Pool().ReleaseFiber(eyesFiber);
}

void AlarmState::Destroy() {
    StoryState::Destroy();
    if (eyesFiber) Fibers::FiberCtrl::Pool().ReleaseFiber(eyesFiber);
}

Coroutine AlarmState::PlayEyes(engine::Ref<effects::SkeletonAnimation> eyes) {
    using effects::SpineExtensions;
    const float loopStart = eyes ? SpineExtensions::GetEventTime(*eyes, "animation", "Cats_loops_start") : -1.0f;
    // A negative time means there is no loop start, and missing eyes take the same way out through
    // the -1 above. Nothing is played then, not even the opening.
    if (loopStart < 0.0f) co_return;
    {
        Coroutine opening = SpineExtensions::PlayTimeline(eyes, "animation", 0.0f, loopStart, kEyesIntroSeconds, 1.0f);
        co_yield std::move(opening);
    }
    // The event names are lookup keys with mixed capitals (`start`, `Stop`), so keep their
    // spelling in step with the skeleton's data.
    Coroutine loop = SpineExtensions::PlayLoopBetweenEvents(eyes, "animation", "Cats_loops_start", "Cats_loops_Stop", 0.0f);
    co_yield std::move(loop);
}

// The waits add up: the screen plays at 2 seconds, the television sound and music start at 2.5,
// the alarm at 4 and the buttons appear at 4.5. Changing one wait shifts everything after it.
Coroutine AlarmState::Play(AlarmState* self) {
    SetShown(self->playButton, false);
    SetShown(self->logInButtonPivot, false);
    co_yield Wait(2.0f);
    if (engine::KeyframeAnimation* screen = self->screenAnimation.Get()) screen->Play();
    co_yield Wait(0.5f);
    PlaySound(self->tvSound);
    SetMusic(self->introView, self->music, true);
    co_yield Wait(1.5f);
    SetShown(self->alarmPivot, true);
    // Kept as a reference and not a bare pointer, since the source may be gone by the time the
    // exit handler looks for it.
    engine::Ref<engine::AudioSource> alarm = PlaySound(self->alarmSound);
    // The alarm loops; leaving the scene (however it ends) silences it.
    auto stopAlarm = [alarm] {
        if (engine::AudioSource* source = alarm.Get()) source->Stop();
    };
    co_yield Fibers::OnExit(std::move(stopAlarm));
    co_yield Wait(0.5f);
    SetShown(self->playButton, true);
    StoryIntroView* view = self->introView;
    // A missing view or account counts as not logged in, so the log-in offer is shown in that
    // case.
    const bool loggedIn = view && view->services.account && view->services.account->IsUserLoggedIn();
    SetShown(self->logInButtonPivot, !loggedIn);
    // The flag is shared with the callback stored in the view, so the callback never writes into a
    // coroutine frame that has already ended.
    auto pressed = std::make_shared<bool>(false);
    if (view) view->playClicked = [pressed] { *pressed = true; };
    while (!*pressed) co_yield nullptr;
    if (view) view->playClicked = nullptr;
    // Input stays off for the scenes that follow; WaitForRescue has the matching EnableInput.
    OmbrelUI::UICamera::DisableInput();
}

// ---- Cat introduction ------------------------------------------------------------------------

void CatIntroductionState::Enter() {
    StoryState::Enter();
    // Hides the whole cast first; Play then shows the characters one at a time.
    for (const CharacterPivot& character : characterPivots) SetShown(character.characterPivot, false);
    if (introView && introView->services.audio) introView->services.audio->SetMusic(nullptr, false);
}

// Wraps a time past loopStart back into the loop by removing whole spans. With a loop from 2 to 5,
// time 9 is 7 past the start; two spans of 3 come off, leaving 1, so the result is 3. Time 5 lands
// on 2. Times up to loopStart, and loops with no positive length, come back unchanged.
float CatIntroductionState::LoopedTime(float time, float loopStart, float loopEnd) {
    const float span = loopEnd - loopStart;
    if (time <= loopStart || span <= 0.0f) return time;
    const float offset = time - loopStart;
    // The clamp absorbs float rounding, which could otherwise put the remainder slightly outside
    // the span.
    const float remainder = std::clamp(offset - std::floor(offset / span) * span, 0.0f, span);
    return loopStart + remainder;
}

// Builds the slide that ends where the name stands now, so it must be called before anything else
// moves the name. A character without a name gets an empty wait, which RunParallel can take like
// any other routine.
Coroutine CatIntroductionState::NameSlide(const CharacterPivot& character) const {
    engine::Transform* name = character.nameTransform.Get();
    if (!name) return FiberHelper::Wait(0.0f);
    const Vector3 offset{character.nameFromLeft ? -kNameSlideDistance : kNameSlideDistance, 0.0f, 0.0f};
    // The offset is measured along the name's own axes and scale, so it goes through world space
    // and back into the parent's space, the one MoveLocalTransform works in. Without a parent,
    // world and local space are the same.
    Vector3 from = name->TransformPoint(offset);
    if (engine::Transform* parent = name->parent()) from = parent->InverseTransformPoint(from);
    // A duration of 0 plays the curve's own length.
    return Fibers::FiberAnimation::MoveLocalTransform(name, from, name->localPosition(), nameMoveCurve, 0.0f);
}

Coroutine CatIntroductionState::Play(CatIntroductionState* self) {
    co_yield Wait(0.25f);
    // The reference to the character is held across yields, so characterPivots must not change
    // while the scene runs.
    for (const CharacterPivot& character : self->characterPivots) {
        if (engine::Transform* overlay = self->overlayPivot.Get()) {
            if (engine::Transform* target = character.overlayTarget.Get()) {
                overlay->SetPosition(target->position());
                overlay->SetLocalRotation(target->localRotation());
                overlay->gameObject()->SetActive(true);
            } else {
                // One overlay serves all the characters, so it is hidden here or it would stay at
                // the previous character's target.
                overlay->gameObject()->SetActive(false);
            }
        }
        PlaySound(character.sound);
        SetShown(character.characterPivot, true);
        if (effects::SkeletonAnimation* skeleton = character.skeleton.Get()) {
            engine::AnimationState* state = skeleton->AnimationState();
            if (std::shared_ptr<engine::TrackEntry> entry = state ? state->GetCurrent(0) : nullptr) {
                entry->trackTime = character.startAnimTime;
                // Both ends at zero mean the character has no time loop and its animation runs on
                // by itself.
                if (character.loopStart > 0.0f || character.loopEnd > 0.0f) {
                    // Held weakly so the subscription doesn't keep the entry alive; once the entry
                    // is gone the handler does nothing.
                    std::weak_ptr<engine::TrackEntry> looped = entry;
                    const float loopStart = character.loopStart;
                    const float loopEnd = character.loopEnd;
                    self->loops_ += skeleton->_UpdateLocal().Subscribe([looped, loopStart, loopEnd](effects::SkeletonAnimation& anim) {
                        std::shared_ptr<engine::TrackEntry> kept = looped.lock();
                        if (!kept || kept->trackTime <= loopStart) return;
                        kept->trackTime = LoopedTime(kept->trackTime, loopStart, loopEnd);
                        // Changing the time alone leaves the skeleton posed for the old one, so
                        // the state is applied again to show the wrapped time in this same update.
                        if (anim.AnimationState() && anim.skeleton()) anim.AnimationState()->Apply(*anim.skeleton());
                    });
                }
            }
        }
        const Vector3 stretched{self->nameStretchSize.x, self->nameStretchSize.y, 1.0f};
        Coroutine slide = self->NameSlide(character);
        Coroutine stretch = Fibers::FiberAnimation::ScaleTransform(character.nameStretchTransform, Vector3{1.0f, 1.0f, 1.0f},
                                                                   stretched, self->nameStretchCurve, 0.0f);
        // The delay runs beside the slide and the stretch, so it overlaps them and is not added to
        // their length.
        Coroutine all = FiberHelper::RunParallel(std::move(slide), std::move(stretch), Wait(self->delayBetweenCharacters));
        co_yield std::move(all);
    }
    co_yield Wait(self->endDelay);
}

// ---- Flag, ship, octopus ---------------------------------------------------------------------

void Flag::Enter() {
    StoryState::Enter();
    SetMusic(introView, music, true);
}

Coroutine Flag::Play(Flag* self) {
    engine::Ref<effects::SkeletonAnimation> flag = self->flag;
    // Without a flag the scene ends at once, skipping the loop time as well.
    if (!flag) co_return;
    {
        Coroutine toLoop = effects::SpineExtensions::PlayUntilEvent(flag, "animation", "Loop Start");
        co_yield std::move(toLoop);
    }
    Coroutine loop = effects::SpineExtensions::PlayLoopBetweenEvents(flag, "animation", "Loop Start", "loop End", kLoopSeconds);
    co_yield std::move(loop);
}

Coroutine ShipApproaching::Play(ShipApproaching* self) {
    // The pivot gets one extra Update message before the wait begins.
    if (engine::GameObject* go = self->pivot.Get()) engine::SendMessage(go, "Update");
    co_yield Wait(kSeconds);
}

Coroutine MamaOctopus::Logic() { return Wait(kSeconds); }

// ---- Kitten in bubble ------------------------------------------------------------------------

namespace {

// Puts the piece `distance` below its tile and brings it back up, turning from a random angle.
Coroutine RaisePiece(StoryTile tile, float distance, float delay, float seconds) {
    engine::Transform* piece = tile.piece.Get();
    if (!piece) co_return;
    // Placed below before the delay, so a piece waiting its turn is not seen resting on its tile.
    piece->SetPosition(tile.worldPosition - Vector3{0.0f, distance, 0.0f});
    if (delay > 0.0f) co_yield Wait(delay);
    // Looks only: the cosmetic stream, so the level's own draws stay as the seed plays them.
    const float angle = DecorationRandom::Current().RangeFloat(0.0f, 90.0f);
    Coroutine move = Fibers::FiberAnimation::MoveTransform(tile.piece, tile.worldPosition - Vector3{0.0f, distance, 0.0f},
                                                           tile.worldPosition, engine::AnimationCurve(), seconds);
    Coroutine turn = Fibers::FiberAnimation::RotateTransform(tile.piece, Vector3{0.0f, 0.0f, angle}, Vector3{}, engine::AnimationCurve(),
                                                             seconds);
    Coroutine both = FiberHelper::RunParallel(std::move(move), std::move(turn));
    co_yield std::move(both);
}

// Pushes the neighbours away from the goal, harder the closer they are: with an area of 200, a
// piece 50 away gets (200 - 50) / 200 * 10 = 7.5. Rows after the goal's are left out because
// RaisePiece is moving them. The lower bound of 1 leaves out the goal's own piece once it has
// arrived.
void Wobble(const std::vector<StoryTile>& tiles, const StoryTile& goal, float springArea) {
    if (springArea <= 0.0f) return;
    for (const StoryTile& tile : tiles) {
        if (tile.row > goal.row || !tile.spring) continue;
        engine::Transform* piece = tile.piece.Get();
        if (!piece) continue;
        const float r = (piece->position() - goal.worldPosition).magnitude();
        if (r >= 1.0f && r < springArea) tile.spring(goal.worldPosition, (springArea - r) / springArea * KittenInBubble::kWobbleForce);
    }
}

}  // namespace

// Needs the view's parameters already filled in; without a game view Play ends straight away. The
// camera size is read here, before any zoom, because every later zoom is a factor of it. Read
// again after the close zoom, a size of 400 would be taken as 100.
void KittenInBubble::Initialize() {
    StoryState::Initialize();
    gameView = introView && introView->parameters ? introView->parameters->gameView : nullptr;
    engine::Camera* cam = gameView ? gameView->camera() : nullptr;
    camera = cam;
    if (cam) cameraOriginalSize = cam->orthographicSize;
}

Coroutine KittenInBubble::MoveCamera(engine::Vector2 from, engine::Vector2 to, float fromZoom, float toZoom, float seconds) const {
    engine::Ref<engine::Camera> cam = camera;
    const float size = cameraOriginalSize;
    auto lerp = [cam, from, to, fromZoom, toZoom, size](float t) {
        engine::Camera* c = cam.Get();
        if (!c) return;
        // Depth is read back on each step and kept, since only x and y are animated.
        const float z = c->transform()->position().z;
        c->transform()->SetPosition({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, z});
        // With a size of 400 and a zoom from 0.25 to 1, t = 0.5 gives a factor of 0.625 and a size
        // of 250.
        c->orthographicSize = size * (fromZoom + (toZoom - fromZoom) * t);
    };
    return Fibers::FiberAnimation::Animate(seconds, engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f), std::move(lerp), false);
}

Coroutine KittenInBubble::Play(KittenInBubble* self) {
    std::shared_ptr<IStoryLevelStage> stage = self->gameView;
    if (!stage) co_return;
    stage->Reveal();
    // A level without a goal piece has nothing to reveal around: the camera stays and the player
    // still takes the shot.
    const std::optional<StoryTile> goal = stage->FindGoalTile();
    if (goal) {
        if (engine::Camera* cam = self->camera.Get()) {
            // Same position and zoom as the start of zoomOut below, so the camera does not jump
            // when that move begins.
            cam->transform()->SetPosition({goal->worldPosition.x, goal->worldPosition.y, cam->transform()->position().z});
            cam->orthographicSize = self->cameraOriginalSize * kCloseZoom;
        }
        const std::vector<StoryTile> tiles = stage->OccupiedTiles();
        std::vector<Coroutine> rises;
        rises.push_back(RaisePiece(*goal, kGoalRise, 0.0f, 1.0f));
        const float springArea = stage->PiecesSpringArea();
        // Captures copies because it runs a second later, at the moment the goal's one-second rise
        // is due to end.
        auto wobble = [tiles, goalTile = *goal, springArea] { Wobble(tiles, goalTile, springArea); };
        rises.push_back(FiberHelper::RunDelayed(1.0f, std::move(wobble)));
        int below = 0;
        for (const StoryTile& tile : tiles) {
            // Also skips the goal, whose row is equal, so it is not raised a second time.
            if (tile.row <= goal->row) continue;
            // The third piece below waits 1 + 0.01 * 2 = 1.02 seconds, so these rows start only
            // once the goal's rise is due to be over.
            rises.push_back(RaisePiece(tile, kBelowRise, kBelowDelay + kBelowStagger * static_cast<float>(below), kBelowRiseSeconds));
            ++below;
        }
        {
            Coroutine all = FiberHelper::RunParallel(std::move(rises));
            co_yield std::move(all);
        }
        co_yield Wait(0.3f);
        {
            Coroutine zoomOut = self->MoveCamera({goal->worldPosition.x, goal->worldPosition.y}, {0.0f, 0.0f}, kCloseZoom, 1.0f, 2.0f);
            co_yield std::move(zoomOut);
        }
        co_yield Wait(0.3f);
    }

    stage->StartStartupSequence();
    {
        StoryIntroView* view = self->introView;
        SoundRef music = self->music;
        auto startMusic = [view, music] { SetMusic(view, music, true); };
        // The rescue starts alongside the delayed music, so the player can aim without waiting for
        // it.
        Coroutine both = FiberHelper::RunParallel(FiberHelper::RunDelayed(kMusicDelay, std::move(startMusic)), WaitForRescue(self));
        co_yield std::move(both);
    }
    co_yield Wait(0.25f);
    // Comes last because the game view closes with the others, and the pan in WaitForRescue still
    // needs its camera.
    if (self->introView && self->introView->services.closeOtherViews) self->introView->services.closeOtherViews();
}

// Uses the stage unchecked: Play has already returned if there is none.
Coroutine KittenInBubble::WaitForRescue(KittenInBubble* self) {
    std::shared_ptr<IStoryLevelStage> stage = self->gameView;
    OmbrelUI::UICamera::EnableInput();
    // The hand-over and the rescue's disable are one pair: a scene cut short in between (the view
    // destroyed while the player aims) takes input away again, so the count is as the rescue leaves it.
    auto handedOver = std::make_shared<bool>(true);
    // Runs twice on the normal path, once before the pan and once from the exit handler. The
    // shared flag makes the second call do nothing, so input is disabled once for the one enable
    // above.
    auto takeBack = [handedOver] {
        if (*handedOver) OmbrelUI::UICamera::DisableInput();
        *handedOver = false;
    };
    stage->ShrinkSavedKittens();
    auto saved = std::make_shared<bool>(false);
    // Shared so that the callback can reach a handle that exists only after Subscribe has
    // returned.
    auto subscription = std::make_shared<engine::Subscription>();
    *subscription = stage->SubscribeKittenSpawned([saved, subscription](float& fallingDuration) {
        if (*saved) return;
        *saved = true;
        // The duration comes by reference, so this lengthens the fall itself: 2 seconds become 3.
        fallingDuration += kKittenExtraFall;
        subscription->Unsubscribe();
    });
    // Gone with the routine, whichever way it ends (a state keeps one exit handler: both go in it).
    auto leave = [subscription, takeBack] {
        subscription->Unsubscribe();
        takeBack();
    };
    co_yield Fibers::OnExit(std::move(leave));
    while (!*saved && !stage->LevelCompleted()) co_yield nullptr;

    // Reached through a spawned kitten or a completed level; the second ends the wait even when no
    // spawn was reported.
    stage->PlayCannonCatLookUp();
    SetMusic(self->introView, nullptr, false);
    PlaySound(self->rescueMusic);
    takeBack();
    // Starts from the centre at full zoom, where zoomOut left the camera.
    Coroutine pan = self->MoveCamera({0.0f, 0.0f}, {0.0f, -180.0f}, 1.0f, 0.6f, 3.0f);
    co_yield std::move(pan);
}

// ---- To the rescue ---------------------------------------------------------------------------

Coroutine ToTheRescue::Play(ToTheRescue* self) {
    SetMusic(self->introView, self->music, false);
    co_yield Wait(kSeconds);
    if (self->introView && self->introView->services.fadeFrontFillOpaque) {
        OmbrelUI::UICamera::DisableInput();
        // Input comes back however the fade ends, cut short with the view included.
        auto fading = std::make_shared<bool>(true);
        auto giveBack = [fading] {
            if (*fading) OmbrelUI::UICamera::EnableInput();
            *fading = false;
        };
        // Passed as a copy because it is called again below; both copies share the flag, so input
        // is enabled once.
        co_yield Fibers::OnExit(giveBack);
        {
            Coroutine fade = self->introView->services.fadeFrontFillOpaque();
            co_yield std::move(fade);
        }
        giveBack();
    }
    // Closing reports to the flow through `done`, so it follows the fade and the return of input.
    if (self->introView) self->introView->CloseView();
}

}  // namespace story
