// The in-level tutorial's views: the message bubble closed by a tap (TutorialMessageView), and the
// hint (TutorialHintArrowView): the bubble placed near what it talks about, a pointing finger that
// may drive the cannon's aim, and holes in a dark mask over the board. ViewTutorialViews shows them
// through the view manager for the tutorial logic.
#pragma once

#include "core/fibers/Coroutine.h"
#include "core/fibers/Fiber.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "game/board/tutorial/TutorialLogic.h"
#include "ui/toolkit/views/UIView.h"

#include <memory>
#include <string>
#include <vector>

namespace board {
class GameCannon;
class LevelSession;
struct TutorialStep;
}  // namespace board
namespace engine {
class ComponentRegistry;
}
namespace OmbrelUI {
class IUIViewManager;
class UILabel;
class UIViewState;
}  // namespace OmbrelUI
namespace gameview {
class GameView;
}
namespace hud {
class PowerSlot;
}

namespace leveldialogs {

// The bubble with its message; shows only for a non-empty message.
class TutorialSpeechBubble {
public:
    const std::string& Message() const { return message_; }
    // Shows the bubble's object only for a non-empty text; its label types the text in again
    // from the start.
    void SetMessage(const std::string& text);
    bool Shown() const { return shown_; }
    // Moves the bubble, and its object when it has one, to that world height.
    void MoveTo(float y);
    // The bubble's world position; the view moves it near what the step talks about.
    engine::Vector3 position;
    float height = 300.0f;
    // The template's bubble and its typing label; either may be absent.
    engine::Ref<engine::GameObject> object;
    engine::Ref<OmbrelUI::UILabel> label;
    // Fills both from the view's "Bubble" and "Bubble/Message" children.
    void FillIn(const engine::Component& view);

private:
    std::string message_;
    bool shown_ = false;
};

// The animated finger. Its fiber is stepped by the finger itself, twice a frame, so it runs only
// while the finger's object is active, at twice the nominal speed in frame time.
class TutorialFinger : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "TutorialFinger";
    enum class FingerState { Disabled = 0, Up = 1, Down = 2 };

    TutorialFinger();
    ~TutorialFinger() override;

    engine::AnimationCurve wiggleCurve;
    engine::AnimationCurve bigWiggleCurve;

    // Points at a world position; with a cannon the pressed finger drives its aim. `customWaitCode`
    // runs before the finger shows. The cannon must outlive the pointing, which End ends.
    void Begin(engine::Vector3 worldPos, board::GameCannon* cannon, bool slowAiming, Fibers::Coroutine customWaitCode = {});
    void End();
    void UpdateFingerSprites(FingerState state);

    FingerState State() const { return state_; }
    float UpAlpha() const { return upAlpha_; }
    engine::Vector3 WorldPos() const { return worldPos; }
    bool TracerEnabled() const { return enableTracer; }
    bool PingShown() const { return pingShown_; }
    // Fiber steps so far; two a frame while the finger shows.
    int Steps() const { return steps_; }

protected:
    void Update() override;

private:
    Fibers::Coroutine FingerRoutine(Fibers::Coroutine customWaitCode);
    void AimAt(engine::Vector3 world);
    void ResetCannon();

    engine::Vector3 worldPos;
    // The level screen's cannon; a gone one is left alone.
    engine::Ref<board::GameCannon> cannon;
    bool enableTracer = false;
    bool slowAiming = false;
    Fibers::Fiber fiber{Fibers::FiberBucket::Manual};
    FingerState state_ = FingerState::Disabled;
    float upAlpha_ = 0.0f;
    bool pingShown_ = false;
    int steps_ = 0;
};

// Parameters: [0] the LevelSession (which outlives the view's showing).
class TutorialMessageView : public OmbrelUI::UIView {
public:
    static constexpr const char* ClassName = "TutorialMessageView";
    static void Describe(engine::ComponentRegistry& registry);

    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;
    void ViewWillAppear() override;
    // The button: closes with 0.
    void ButtonDimiss();

    TutorialSpeechBubble& Bubble() { return bubble; }

protected:
    void Awake() override;

private:
    TutorialSpeechBubble bubble;
    board::LevelSession* session = nullptr;
};

// Parameters: [0] the LevelSession. Set up when it will appear, torn down when it will disappear;
// the session, its board and the game view outlive its showing.
class TutorialHintArrowView : public OmbrelUI::UIView {
public:
    static constexpr const char* ClassName = "TutorialHintArrowView";
    static void Describe(engine::ComponentRegistry& registry);
    static constexpr float kFrameOffset = 200.0f;
    static constexpr float kChargeLocationSize = 600.0f;
    static constexpr float kBossHighlightSize = 350.0f;
    // The bubble sits this far from the boss, below it.
    static constexpr float kBossFrameOffset = -500.0f;

    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;
    void ViewWillAppear() override;
    void ViewWillDisappear() override;
    engine::Vector2 CalculateViewSizeForScreen(engine::Vector2 screenSize) const override;
    // The button: hides itself and closes with 0.
    void ButtonClicked();

    TutorialSpeechBubble& Bubble() { return bubble; }
    TutorialFinger* Finger();
    bool ButtonShown() const { return buttonShown_; }
    bool ListensToPowers() const { return powerListener_.Connected(); }
    bool PowerActivated() const { return powerActivated; }

protected:
    void Awake() override;

private:
    void FingerAndHighlight(bool doHighlight, engine::Vector3 wp, float size, float frameMoveAmount,
                            Fibers::Coroutine customWaitCode = {});
    void MoveFrame(float y);
    void HandlePowerActivated(const board::MatchFlag& colour);

    TutorialSpeechBubble bubble;
    bool buttonShown_ = false;
    board::LevelSession* session = nullptr;
    gameview::GameView* gameView = nullptr;
    std::vector<hud::PowerSlot*> activePowerSlots;
    bool powerActivated = false;
    engine::Ref<TutorialFinger> finger_;
    engine::Subscription powerListener_;
};

// The tutorial's views through the view manager, by class name.
class ViewTutorialViews final : public board::ITutorialViews {
public:
    // The manager outlives the level screen; none shows nothing (each view reads as closed).
    explicit ViewTutorialViews(OmbrelUI::IUIViewManager* manager) : manager_(manager) {}
    std::shared_ptr<board::ITutorialView> Show(const std::string& viewName, board::LevelSession* session) override;

private:
    OmbrelUI::IUIViewManager* manager_;
};

// The full step the tutorial runs now; none without a running tutorial step.
const board::TutorialStep* CurrentTutorialStep(const board::LevelSession& session);

}  // namespace leveldialogs
