// ILevelStartView and LevelStartView: the level start dialog as a contract (the buttons it
// reports and what it is given to show) and the abstract view the game's dialog derives from.
#pragma once

#include "engine/scene/Event.h"
#include "game/flow/api/ICorePlayFlow.h"
#include "game/flow/api/ILivesManager.h"
#include "ui/toolkit/views/UIView.h"

#include <cstdint>
#include <memory>

namespace VantrelModules::PuzzleCore::LevelPlaying {

// The view itself is reached through AsView(): UIView already implements the view interfaces, and
// a second path to them would give the dialog two copies.
class ILevelStartView {
public:
    virtual ~ILevelStartView() = default;
    virtual engine::EventView<> PlayButtonClicked() = 0;
    virtual engine::EventView<> PlayButtonWithExtraMovesClicked() = 0;
    virtual engine::EventView<> DismissButtonClicked() = 0;
    // A developer control asked to complete the level with that many stars.
    virtual engine::EventView<std::int32_t> Developer_CheatCompleteClicked() = 0;
    // Everything the dialog shows: the level, whether this is a retry, the flow's context, the
    // device tier and the game implementation.
    virtual void Initialize(const levels::LevelProxy& levelProxy, LevelStartViewOptions options, std::shared_ptr<IPlayFlowContext> context,
                            std::shared_ptr<IDeviceTier> deviceTier, std::shared_ptr<IPlayLevel> playLevelImplementation) = 0;
    virtual OmbrelUI::UIView& AsView() = 0;
};

// Raising an event that nothing has subscribed to does nothing.
class LevelStartView : public OmbrelUI::UIView, public ILevelStartView {
public:
    engine::EventView<> PlayButtonClicked() override { return playButtonClicked_; }
    engine::EventView<> PlayButtonWithExtraMovesClicked() override { return playButtonWithExtraMovesClicked_; }
    engine::EventView<> DismissButtonClicked() override { return dismissButtonClicked_; }
    engine::EventView<std::int32_t> Developer_CheatCompleteClicked() override { return developerCheatCompleteClicked_; }
    OmbrelUI::UIView& AsView() override { return *this; }

protected:
    void InvokePlayButtonClicked() { playButtonClicked_(); }
    void InvokePlayButtonWithExtraMovesClicked() { playButtonWithExtraMovesClicked_(); }
    void InvokeDismissButtonClicked() { dismissButtonClicked_(); }
    void Developer_InvokeCheatCompleteClicked(std::int32_t numStars) { developerCheatCompleteClicked_(numStars); }

private:
    engine::Event<> playButtonClicked_;
    engine::Event<> playButtonWithExtraMovesClicked_;
    engine::Event<> dismissButtonClicked_;
    engine::Event<std::int32_t> developerCheatCompleteClicked_;
};

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
