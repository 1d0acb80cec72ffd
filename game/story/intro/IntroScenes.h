// The intro's seven scenes: the alarm that waits for play, the cats introduced one by one, the
// flag, the ship, the octopus, the story level revealed around its goal piece for the player's
// first shot, and the fade that hands back to the story flow.
#pragma once

#include "core/fibers/Fiber.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Math.h"
#include "engine/scene/Event.h"
#include "engine/scene/KeyframeAnimation.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/presentation/effects/SkeletonAnimation.h"
#include "game/story/machine/StoryState.h"

#include <memory>
#include <vector>

namespace audio {
// Declares the intro's scenes as states whose Logic hands back the coroutine that is the scene.
// Most do so through a static Play that takes the state as `self`; the routine holds that bare
// pointer, so the state must outlive it. Enter, Exit, Destroy and Initialize are overridden only
// where something has to be set up or released outside the routine. The scenes share the music,
// services and play callback through the `introView` pointer, which they do not own and check for
// null.
class SoundDefinition;
}
namespace engine {
class AudioSource;
class Camera;
}  // namespace engine

namespace story {

class StoryIntroView;
using SoundRef = std::shared_ptr<audio::SoundDefinition>;

class AlarmState final : public StoryState {
public:
    // Seconds given to the eyes' opening, from the animation's start to its loop event, whatever
    // its authored length.
    static constexpr float kEyesIntroSeconds = 3.2f;

    StoryIntroView* introView = nullptr;
    engine::Ref<engine::GameObject> playButton;
    engine::Ref<engine::KeyframeAnimation> screenAnimation;
    engine::Ref<effects::SkeletonAnimation> eyes;
    SoundRef music;
    SoundRef tvSound;
    SoundRef alarmSound;
    engine::Ref<engine::GameObject> alarmPivot;
    engine::Ref<engine::GameObject> logInButtonPivot;

    void Enter() override;
    void Exit() override;
    // Cut short (the view destroyed), the scene is never left: its eyes stop here.
    void Destroy() override;
    Fibers::Coroutine Logic() override { return Play(this); }

private:
    [[nodiscard]] static Fibers::Coroutine Play(AlarmState* self);
    // Takes the reference by value, so the routine on its separate fiber has its own copy.
    [[nodiscard]] static Fibers::Coroutine PlayEyes(engine::Ref<effects::SkeletonAnimation> eyes);
    std::shared_ptr<Fibers::Fiber> eyesFiber;
};

class CatIntroductionState final : public StoryState {
public:
    static constexpr float kNameSlideDistance = 350.0f;

    // One character's entrance. Apart from the flag and the times, every part may be empty, and
    // its step is then skipped.
    struct CharacterPivot {
        engine::Ref<engine::GameObject> characterPivot;
        // Where the shared overlay goes for this character; when empty, the overlay is hidden.
        engine::Ref<engine::Transform> overlayTarget;
        float startAnimTime = 0.0f;
        engine::Ref<effects::SkeletonAnimation> skeleton;
        // Its position in the scene is the end of the slide, not the start.
        engine::Ref<engine::Transform> nameTransform;
        engine::Ref<engine::Transform> nameStretchTransform;
        // True starts the name at -350 on its own x axis, false at +350.
        bool nameFromLeft = true;
        SoundRef sound;
        // Loop bounds on the animation's track time; leave both at zero for no loop.
        float loopStart = 0.0f;
        float loopEnd = 0.0f;
    };

    // Counted from the character's appearance, together with the name animations and not after
    // them.
    float delayBetweenCharacters = 1.0f;
    engine::Ref<engine::Transform> overlayPivot;
    std::vector<CharacterPivot> characterPivots;
    // Its own length sets how long the slide lasts, because the scene passes a duration of 0. The
    // stretch curve works the same way.
    engine::AnimationCurve nameMoveCurve;
    engine::AnimationCurve nameStretchCurve;
    float endDelay = 0.5f;
    // The x and y scale the name's stretch ends at, starting from 1; z stays at 1.
    engine::Vector2 nameStretchSize{1.0f, 1.0f};
    StoryIntroView* introView = nullptr;

    void Enter() override;
    Fibers::Coroutine Logic() override { return Play(this); }

    // Where the time of an entry that loops between loopStart and loopEnd lands.
    static float LoopedTime(float time, float loopStart, float loopEnd);

private:
    [[nodiscard]] static Fibers::Coroutine Play(CatIntroductionState* self);
    [[nodiscard]] Fibers::Coroutine NameSlide(const CharacterPivot& character) const;
    // The time loops stay for the life of the scene's skeletons.
    engine::Subscriptions loops_;
};

class Flag final : public StoryState {
public:
    // Covers the looping part only; the run-up to the loop event comes on top.
    static constexpr float kLoopSeconds = 2.0f;
    SoundRef music;
    engine::Ref<effects::SkeletonAnimation> flag;
    StoryIntroView* introView = nullptr;

    void Enter() override;
    Fibers::Coroutine Logic() override { return Play(this); }

private:
    [[nodiscard]] static Fibers::Coroutine Play(Flag* self);
};

class ShipApproaching final : public StoryState {
public:
    static constexpr float kSeconds = 4.0f;
    Fibers::Coroutine Logic() override { return Play(this); }

private:
    [[nodiscard]] static Fibers::Coroutine Play(ShipApproaching* self);
};

class MamaOctopus final : public StoryState {
public:
    static constexpr float kSeconds = 3.2f;
    Fibers::Coroutine Logic() override;
};

class KittenInBubble final : public StoryState {
public:
    // A factor of the camera's original size, so smaller is closer: 0.25 shows a quarter of the
    // usual height.
    static constexpr float kCloseZoom = 0.25f;
    static constexpr float kGoalRise = 150.0f;
    static constexpr float kBelowRise = 200.0f;
    static constexpr float kBelowDelay = 1.0f;
    // Added per piece: with 30 pieces below the goal, the last starts 0.29 seconds after the
    // first.
    static constexpr float kBelowStagger = 0.01f;
    static constexpr float kBelowRiseSeconds = 0.5f;
    // The limit of the push at zero distance; it falls evenly to nothing at the edge of the spring
    // area.
    static constexpr float kWobbleForce = 10.0f;
    static constexpr float kMusicDelay = 0.5f;
    static constexpr float kKittenExtraFall = 1.0f;

    StoryIntroView* introView = nullptr;
    SoundRef music;
    SoundRef rescueMusic;

    void Initialize() override;
    Fibers::Coroutine Logic() override { return Play(this); }

private:
    [[nodiscard]] static Fibers::Coroutine Play(KittenInBubble* self);
    [[nodiscard]] static Fibers::Coroutine WaitForRescue(KittenInBubble* self);
    [[nodiscard]] Fibers::Coroutine MoveCamera(engine::Vector2 from, engine::Vector2 to, float fromZoom, float toZoom,
                                               float seconds) const;
    // Taken from the view's parameters in Initialize; null makes the scene end at once.
    std::shared_ptr<class IStoryLevelStage> gameView;
    engine::Ref<engine::Camera> camera;
    float cameraOriginalSize = 1.0f;
};

class ToTheRescue final : public StoryState {
public:
    // The wait before the fade; the fade's own time is added to it.
    static constexpr float kSeconds = 3.0666666f;
    StoryIntroView* introView = nullptr;
    SoundRef music;
    Fibers::Coroutine Logic() override { return Play(this); }

private:
    [[nodiscard]] static Fibers::Coroutine Play(ToTheRescue* self);
};

}  // namespace story
