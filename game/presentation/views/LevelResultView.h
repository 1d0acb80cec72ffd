// LevelResultView: the victory screen. It counts the score up, flies in the stars the points
// earned (each with a rising sound and a camera shake), lets walking kittens and a singing band
// celebrate, and closes with the player's choice. Parameters: [0] the LevelSession* (kept by the
// level flow while the view shows). Closes with a PostLevelPlayedAction.
#pragma once

#include "core/fibers/Fiber.h"
#include "core/fibers/FiberRunner.h"
#include "engine/math/Math.h"
#include "engine/scene/Object.h"
#include "game/flow/api/PlayFlowValues.h"
#include "ui/toolkit/views/UIView.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace board {
class LevelSession;
}
namespace engine {
class ComponentRegistry;
class KeyframeAnimation;
class ParticleSystem;
class Transform;
}  // namespace engine
namespace OmbrelUI {
class ColorPulsator;
class UILabel;
class UISprite;
class UIWidget;
}  // namespace OmbrelUI

namespace leveldialogs {

class KittenArea;

class LevelResultView : public OmbrelUI::UIView {
public:
    static constexpr const char* ClassName = "LevelResultView";
    static void Describe(engine::ComponentRegistry& registry);
    using PostLevelPlayedAction = VantrelModules::PuzzleGames::GameCore::PostLevelPlayedAction;
    static constexpr const char* kStarSound = "levelResultStar";
    static constexpr const char* kFireworksSound = "levelResultFireworks";
    static constexpr float kShakeSeconds = 0.3f, kShakeAmount = 10.0f, kShakeTremor = 20.0f;

    LevelResultView();

    // One result star, flown in from `start` to where its sprite rests in the template.
    struct AnimatedStar {
        engine::Ref<OmbrelUI::UISprite> star;
        engine::Ref<OmbrelUI::UIWidget> glow;
        engine::Ref<engine::Transform> start;
        engine::Ref<OmbrelUI::ColorPulsator> colorPulsator;
        engine::Ref<engine::ParticleSystem> starGlitter, confetti;
        std::string normalSpriteName, hardSpriteName;
        engine::Vector3 endPosition;

        void Initialize(bool isHardLevel);
        void SetActive(bool active);
        bool Active() const { return active_; }
        // The view that holds the star outlives the routine (its fiber stops when the view goes).
        [[nodiscard]] Fibers::Coroutine Animate(float delay, std::function<void()> starHit);

    private:
        bool active_ = false;
    };

    // Template parts; each may be absent.
    engine::Ref<OmbrelUI::UILabel> scoreLabel;
    std::vector<AnimatedStar> stars{3};
    std::vector<engine::Ref<engine::GameObject>> hideUntilAnimated;
    engine::Ref<engine::GameObject> buttonMap, buttonRetry, buttonNext;
    engine::Ref<engine::Transform> centerButton;
    engine::Ref<engine::Transform> notLoggedInButtonsLocation, loggedInButtonsLocation, buttonsPivot;
    engine::Ref<engine::KeyframeAnimation> appearAnimation, endUIAnimation;
    engine::Ref<KittenArea> kittenArea;
    // Where the band stands while the result shows.
    engine::Ref<engine::Transform> bandAnchor;
    std::vector<int> numberOfKittensPerStar{1, 2, 3};

    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;
    void ViewDidAppear() override;
    void ViewDidDisappear() override;

    // The buttons' handlers.
    void DismissClicked() { Close(PostLevelPlayedAction::Exit); }
    void RetryButtonClicked() { Close(PostLevelPlayedAction::Retry); }
    void NextButtonClicked() { Close(PostLevelPlayedAction::NextLevel); }

    // What the screen shows.
    const std::string& ScoreText() const { return scoreText_; }
    int StarsEarned() const { return starsEarned_; }
    bool OnlyNextButton() const { return onlyNextButton_; }
    bool FinalStepShown() const { return finalStepShown_; }
    bool HiddenObjectsShown() const { return hiddenShown_; }
    const std::vector<std::string>& BandLineUp() const { return lineUp_; }
    int CameraShakes() const { return shakes_; }
    bool AnimationRunning() const { return !fiber.IsTerminated(); }
    // The count-up's effective length in seconds.
    float CountUpSeconds() const { return countUpSeconds_; }

protected:
    void Awake() override;
    void Update() override;

private:
    [[nodiscard]] Fibers::Coroutine ResultAnimation();
    [[nodiscard]] Fibers::Coroutine CountUp(int target, int starCount, bool skip);
    [[nodiscard]] Fibers::Coroutine AnimateStars(int starCount, bool skip);
    void ResetToDefaults();
    void SetLastState();
    void FinalStep(bool skipped);
    void StarHit(engine::Transform* camera);
    void SetScore(const std::string& text);
    int StarsFor(const board::LevelSession& levelSession) const;

    Fibers::Fiber fiber{Fibers::FiberBucket::Update};
    std::unique_ptr<Fibers::FiberRunner> fiberRunner;
    board::LevelSession* session = nullptr;
    std::string scoreText_;
    std::vector<std::string> lineUp_;
    int starsEarned_ = 0, shakes_ = 0;
    float countUpSeconds_ = 0.0f;
    bool onlyNextButton_ = false, finalStepShown_ = false, hiddenShown_ = false;
};

}  // namespace leveldialogs
