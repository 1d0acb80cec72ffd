// The smaller views around a level's end: the quit confirmation (QuitLevelView), the goal-achieved
// banner (LevelCompleteSlideInView), the level-failed screen (LevelFailedView), the view whose label
// types itself in (AfterMathView) and the remaining-goals behaviour with nothing of its own.
#pragma once

#include "core/fibers/Fiber.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "game/flow/api/PlayFlowValues.h"
#include "game/presentation/views/ConsequencePages.h"
#include "ui/toolkit/views/UIView.h"

#include <string>

namespace board {
class LevelSession;
}
namespace engine {
class ComponentRegistry;
class ParticleSystem;
}  // namespace engine
namespace OmbrelUI {
class UILabel;
}

namespace leveldialogs {

// Parameters: [0] the LevelSession* (kept by its flow while the dialog shows). Closes with the
// integer 0 (quit) or 1 (stay).
class QuitLevelView : public OmbrelUI::UIView {
public:
    static constexpr const char* ClassName = "QuitLevelView";
    static void Describe(engine::ComponentRegistry& registry);
    static constexpr int kQuit = 0, kStay = 1;

    engine::Ref<OmbrelUI::UILabel> message;
    ConsequencePages pages;

    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;
    void ButtonYesClicked();
    void ButtonCancelClicked() { Close(kStay); }
    void DismissButton() { Close(kStay); }

    const std::string& MessageText() const { return messageText_; }
    bool SeasonPassPageShown() const { return pages.isSeasonPassPanelActive; }

private:
    board::LevelSession* session = nullptr;
    std::string messageText_;
};

// The goal-achieved banner: closes with 0 after 2 s of frame time or at a press.
class LevelCompleteSlideInView : public OmbrelUI::UIView {
public:
    static constexpr const char* ClassName = "LevelCompleteSlideInView";
    static void Describe(engine::ComponentRegistry& registry);
    static constexpr float kShownSeconds = 2.0f;
    static constexpr const char* kSound = "goalAchieved";

    engine::Ref<engine::ParticleSystem> particles;

    void ViewWillAppear() override;
    void ViewDidAppear() override;

private:
    [[nodiscard]] Fibers::Coroutine ShowThenClose();
    Fibers::Fiber fiber{Fibers::FiberBucket::Update};
};

// Closes with PostLevelPlayedAction Exit or Retry.
class LevelFailedView : public OmbrelUI::UIView {
public:
    static constexpr const char* ClassName = "LevelFailedView";
    static void Describe(engine::ComponentRegistry& registry);
    static constexpr const char* kSound = "levelFailed";
    using PostLevelPlayedAction = VantrelModules::PuzzleGames::GameCore::PostLevelPlayedAction;

    // The host of the piggy bank's coin collector.
    engine::Ref<engine::GameObject> piggyBankCollector;

    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;
    void DismissClicked() { Close(PostLevelPlayedAction::Exit); }
    void RetryButtonClicked() { Close(PostLevelPlayedAction::Retry); }
    bool IsPiggyBankActive() const;
    bool CollectorShown() const { return collectorShown_; }

private:
    bool collectorShown_ = false;
};

// Types its label in over 1 s once the view's entry animation is over.
class AfterMathView : public OmbrelUI::UIView {
public:
    static constexpr const char* ClassName = "AfterMathView";
    static void Describe(engine::ComponentRegistry& registry);
    static constexpr float kTypingSeconds = 1.0f;

    engine::Ref<OmbrelUI::UILabel> Label;

    Fibers::Coroutine AnimateIn() override;
    Fibers::Coroutine GetBaseAnimateIn() { return UIView::AnimateIn(); }
    float TypingProgress() const { return typing_; }

private:
    void SetTyping(float progress);
    float typing_ = 1.0f;
};

// A behaviour of the remaining-goals picture with nothing to do of its own.
class InkedRemainingGoalsView : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "InkedRemainingGoalsView";
    static void Describe(engine::ComponentRegistry& registry);
};

}  // namespace leveldialogs
