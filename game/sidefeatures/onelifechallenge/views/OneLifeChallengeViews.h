// What the player sees of the one-life challenge apart from the map itself: the start information
// view, the level result view with its row of progress dots, the chest reward view, the buttons
// view over the challenge's map, the map's level dots and the main map's side button; and the
// game's provider that shows them, the ended message and the prize. Views, dots and the button
// find the challenge anew on every use.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/fibers/Coroutine.h"
#include "core/fibers/Fiber.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Messages.h"
#include "engine/scene/Object.h"
#include "game/map/features/sidebuttons/SideMapButton.h"
#include "game/map/core/SagaMapView.h"
#include "game/map/features/sidebuttons/SideMapButtonSystem.h"
#include "game/mapevents/base/views/EventMapViews.h"
#include "game/screens/rewards/ChestReveal.h"
#include "game/sidefeatures/onelifechallenge/flows/OneLifeChallengeFlows.h"
#include "game/sidefeatures/onelifechallenge/model/OneLifeChallengeManager.h"
#include "ui/toolkit/views/UIView.h"

namespace engine {
class ComponentRegistry;
}
namespace effects {
class SkeletonAnimation;
}
namespace OmbrelUI {
class UILabel;
}
namespace rewards {
class SagaRewardGrid;
}
namespace widgets {
class ButtonWithTitle;
class DialogFrame;
}  // namespace widgets
namespace VantrelModules::SagaCore {
class IGiftPresenter;
}
namespace screens {
class IFlowStack;
}

namespace Fablewick {

// None without a feature manager in the manager repository or without the challenge in it.
std::shared_ptr<OneLifeChallengeManager> FindOneLifeChallenge();

// The level result and reward views' music and sounds.
// Port: filled by game/boot/liveevents/OneLifeChallengeAdapters.h (the sound database through the
// run's audio manager); stand-in: RecordingAudio in
// tests/game/sidefeatures/onelifechallenge/views/OneLifeChallengeViewsTests.cpp.
class IOneLifeChallengeAudio {
public:
    virtual ~IOneLifeChallengeAudio() = default;
    // Stops the music and plays the level-failed sound.
    virtual void LevelFailed() = 0;
    // The map's music again, looping.
    virtual void MapMusic() = 0;
    // The reward chest's sound.
    virtual void RewardChestOpen() = 0;
};

// [0] a bool, continuing (the session-start form): the button reads "Continue!" instead of
// "Begin!". "Continue" closes with 1, "Dismiss" with 0. Parts found by name when unset:
// "RewardGrid" (with its "ItemArea"), "TimeLeft", "Button" (a ButtonWithTitle).
class OneLifeChallengeStartInfoView : public OmbrelUI::UIView {
public:
    static constexpr std::string_view ClassName = "OneLifeChallengeStartInfoView";
    static constexpr std::string_view TemplatePath = "OneLifeChallenge/OneLifeChallengeStartInfoView";
    OneLifeChallengeStartInfoView();

    engine::Ref<rewards::SagaRewardGrid> rewardGrid;
    engine::Ref<OmbrelUI::UILabel> timeLeftLabel;
    engine::Ref<widgets::ButtonWithTitle> buttonInstantiator;
    float lastUpdated = -1.0f;

    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;
    void Continue() { Close(std::any(1)); }
    void Dismiss() { Close(std::any(0)); }

protected:
    void Update() override;
};

// One dot of the result view's progress row. Parts found by name when unset: "Completed",
// "Uncompleted", "Number", "Checkmark", "Failmark".
class OneLifeChallengeLevelResultDot final : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "OneLifeChallengeLevelResultDot";
    static constexpr float kMarkDelay = 0.2f;
    static constexpr float kMarkPopSeconds = 0.2f;
    static constexpr float kMarkStartScale = 8.0f;

    engine::Ref<engine::GameObject> completedRoot, uncompletedRoot, checkmark, failmark;
    engine::Ref<OmbrelUI::UILabel> levelNumber;

    void SetDotRoot(int levelNumberShown, bool completed, bool showCompletedMark);
    // Completed look; the check mark (completed) or the fail mark, at once or popping in.
    [[nodiscard]] Fibers::Coroutine AnimateMark(bool completed, bool instantly);

protected:
    void Awake() override;
};

// After each played chain level: "Well Done!" or "You Failed!", the chain's dots up to the level
// just played, its mark popping in once the view appeared. The button closes with 0 and puts the
// map's music back. Parts found by name when unset: "Dialog", "Button", "Completed", "Failed" and
// the dots "Dots/0", "Dots/1", ... (one per chain level).
class OneLifeChallengeLevelResultView : public OmbrelUI::UIView {
public:
    static constexpr std::string_view ClassName = "OneLifeChallengeLevelResultView";
    static constexpr std::string_view TemplatePath = "OneLifeChallenge/OneLifeChallengeLevelResultView";
    OneLifeChallengeLevelResultView();
    ~OneLifeChallengeLevelResultView() override;

    engine::Ref<widgets::DialogFrame> dialogInstantiator;
    engine::Ref<widgets::ButtonWithTitle> confirmButtonInstatiator;
    engine::Ref<engine::GameObject> levelCompletedPivot, levelFailedPivot;
    std::vector<engine::Ref<OneLifeChallengeLevelResultDot>> progressDots;
    Fibers::Fiber animFiber{Fibers::FiberBucket::Manual};
    bool failed = false;
    // The dot whose mark pops in; -1 for none.
    int markedDot = -1;

    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;
    void ViewDidAppear() override;
    void ViewWillDisappear() override;
    void OnButtonClicked();

    // The run's audio, the reward view's too; none plays nothing.
    static void SetAudio(std::shared_ptr<IOneLifeChallengeAudio> audio);

protected:
    void Update() override;

private:
    void FillInParts();
};

// A chest over the challenge's prize, which no part of the game shows. It rumbles over the hidden
// prize; "Claim" runs once: input off, the disabled button shown, the chest opens, after
// `chestOpenAnimationDelay` the prize shows and flies to the counters over a dimmed background,
// then the view closes with 1. It grants nothing itself: the prize must be in the inventory before.
// Parts found by name when unset: "ClaimButton", "ClaimButtonDisabled", "Present" (a skeleton with
// "rumble", "open" and "open cycle") and "RewardGrid" (with its "ItemArea").
class OneLifeChallengeRewardView : public OmbrelUI::UIView {
public:
    static constexpr std::string_view ClassName = "OneLifeChallengeRewardView";
    static constexpr std::string_view TemplatePath = "OneLifeChallenge/OneLifeChallengeRewardView";
    OneLifeChallengeRewardView();

    engine::Ref<engine::GameObject> ClaimButton;
    engine::Ref<engine::GameObject> ClaimButtonDisabled;
    engine::Ref<effects::SkeletonAnimation> presentSpine;
    engine::Ref<rewards::SagaRewardGrid> rewardGrid;
    float chestOpenAnimationDelay = 0.5f;

    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;
    void ViewWillDisappear() override;
    void Claim();
    bool Claimed() const { return claim.Claimed(); }

protected:
    void Update() override;

private:
    void FillInParts();
    rewards::ChestClaim claim;
};

// A dot of the challenge's map, over the challenge's progress. Children "Number" (a label),
// "Enabled", "Disabled", "Completed", "Scale".
class OneLifeChallengeLevelDot final : public VantrelModules::MapEvents::EventMapDot, public engine::MessageReceiver {
public:
    static constexpr std::string_view ClassName = "OneLifeChallengeLevelDot";
    OneLifeChallengeLevelDot();

    engine::Ref<OmbrelUI::UILabel> lvlNumber;
    engine::Ref<engine::GameObject> enabledRoot, disabledRoot, completedRoot, scalePivot;

    std::shared_ptr<levels::LevelDatabase> LevelContext() const override;
    levels::LevelProxy LevelProxy() const;
    void UpdateUI(bool isGameRunning) override;
    void LevelDotClicked();
    float Scale() const;
    void SetScale(float scale);

protected:
    void Awake() override;
    int FarthestCompletedLevel() const override;
};

// The main map's side button, on the left: shown while a run is active, switched on, unclaimed and
// with time left; the time left once a second; a tap with time left opens the challenge's map.
class OneLifeChallengeMapButton final : public VantrelModules::SideMapButtons::SideMapButton {
public:
    static constexpr std::string_view ClassName = "OneLifeChallengeMapButton";
    static constexpr std::string_view TemplatePath = "OneLifeChallenge/OneLifeChallengeMapButton";

    engine::Ref<OmbrelUI::UILabel> timerLabel;
    void UpdateOncePerSecond() override;
    VantrelModules::SideMapButtons::AreaSide Side() const override { return VantrelModules::SideMapButtons::AreaSide::Left; }
    bool VisibilityChecker(const std::any& data) override;
    engine::Vector2 Size() const override { return ElementSize(); }
    std::any Data() const override { return {}; }
    void ButtonClicked();

protected:
    void Awake() override;

private:
    engine::Subscription clicked_;
};

class OneLifeChallengeMapButtonProvider final : public VantrelModules::SideMapButtons::ISideMapButtonControllerProvider {
public:
    std::vector<std::shared_ptr<VantrelModules::SideMapButtons::ISideMapButtonController>> CreateButtonControllers() override;
};

// The challenge map's view: 1280 high whatever the screen, as wide as the screen's aspect makes it.
class OneLifeChallengeMapSagaView final : public VantrelModules::SagaCore::SagaMapView {
public:
    static constexpr std::string_view ClassName = "OneLifeChallengeMapSagaView";
    static constexpr float kViewHeight = 1280.0f;
    // Width 0 for a screen without height.
    engine::Vector2 CalculateViewSizeForScreen(engine::Vector2 screenSize) const override;
};

// The game's side of the challenge over the run's view manager, flow stack and gifts.
class OneLifeChallengeManagerProvider final : public IOneLifeChallengeProvider {
public:
    static constexpr const char* kRewardTitle = "Kitty Climb";
    static constexpr const char* kRewardText = "Where there is a way, there are countless paws-ibilities";
    static constexpr const char* kGiftTier = "BRONZE";
    static constexpr const char* kEndedTitle = "Pindle Heist";
    static constexpr const char* kEndedMessage = "The Pindle Heist is over! Better luck next time!";
    static constexpr const char* kNotification = "There are only {0} hours left of the Pindle Heist!";

    // std::invalid_argument without the gifts or the configuration. The flow stack outlives it.
    OneLifeChallengeManagerProvider(std::shared_ptr<VantrelModules::SagaCore::IGiftPresenter> gifts, screens::IFlowStack* flowStack,
                                    std::shared_ptr<VantrelModules::PuzzleGames::Configuration::IConfigGetter<OneLifeChallengeConfig>> config);

    // The configuration's prize as a bronze gift; an empty prize shows and pays nothing.
    Fibers::Coroutine ClaimReward() override;
    // The start view; closed with 1 it opens the challenge's map.
    Fibers::Coroutine ShowEventStartView() override;
    Fibers::Coroutine ShowEventStartSessionView() override;
    Fibers::Coroutine ShowEventEndedView() override;
    Fibers::Coroutine ShowLevelResultView() override;
    // {0}: the total hours as a number in the invariant form.
    std::string GetNotificationText(const runtime::util::TimeSpan& timeSpan,
                                    const std::shared_ptr<FM::ActivatedFeatureInstanceData>& instanceData) override;
    OneLifeChallengeConfig Config() const;

private:
    static Fibers::Coroutine Present(std::shared_ptr<VantrelModules::SagaCore::IGiftPresenter> gifts, std::vector<game::ItemAmount> rewards);
    static Fibers::Coroutine StartView(screens::IFlowStack* flowStack);

    std::shared_ptr<VantrelModules::SagaCore::IGiftPresenter> gifts_;
    screens::IFlowStack* flowStack_;
    std::shared_ptr<VantrelModules::PuzzleGames::Configuration::IConfigGetter<OneLifeChallengeConfig>> config_;
};

void RegisterOneLifeChallengeViewComponents(engine::ComponentRegistry& registry);

}  // namespace Fablewick

namespace Shared::OneLifeChallenge {

// The buttons view over the challenge's map: an event map's overlay showing the challenge's time
// left, the exit and the back key, and the lives button offering the out-of-lives view at 0 lives.
class OneLifeChallengeMapButtonsView : public VantrelModules::MapEvents::EventMapOverlayView {
public:
    static constexpr std::string_view ClassName = "OneLifeChallengeMapButtonsView";
    static constexpr std::string_view TemplatePath = "OneLifeChallenge/OneLifeChallengeMapButtonsView";

protected:
    std::optional<std::string> TimeLeftText() override;
};

// The map flows' overlay over the run's view manager.
class ViewManagerOneLifeChallengeOverlay final : public IOneLifeChallengeMapOverlay {
public:
    void ShowMapButtonView(std::function<void()> exitClicked) override;
    void CloseMapButtonView() override;

private:
    engine::Ref<OneLifeChallengeMapButtonsView> buttonView_;
    engine::Subscription exit_;
};

}  // namespace Shared::OneLifeChallenge
