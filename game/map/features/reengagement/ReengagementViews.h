// The two welcome views (plain views whose one button closes them with 0; their content comes from
// their templates) and the views port over the shared view manager.
#pragma once

#include <string>
#include <string_view>

#include "game/map/features/reengagement/ReengagementPorts.h"
#include "ui/toolkit/views/UIView.h"

namespace engine {
class ComponentRegistry;
}

namespace VantrelModules::PuzzleGame::ReengagementRewards {

// A welcome view: "CloseClicked" closes it with 0; its template's "CloseButton" sends it.
class PlainWelcomeView : public OmbrelUI::UIView {
public:
    PlainWelcomeView();
    void CloseClicked() { Close(0); }

protected:
    void Awake() override;
};

class ReengagementRewardsView : public PlainWelcomeView {
public:
    static constexpr std::string_view ClassName = "ReengagementRewardsView";
};

class ReengagementRewardsGateView : public PlainWelcomeView {
public:
    static constexpr std::string_view ClassName = "ReengagementRewardsGateView";
};

// Shows the two welcome views, by their class names, through UIViewManager::Instance(); ends at
// once for another name, without a manager, or when the view cannot be shown, so the welcome goes
// on without it.
class ReengagementViewsOnScreen final : public IReengagementViews {
public:
    Fibers::Coroutine ShowAndWait(std::string viewName) override;
};

void RegisterReengagementComponents(engine::ComponentRegistry& registry);

}  // namespace VantrelModules::PuzzleGame::ReengagementRewards
