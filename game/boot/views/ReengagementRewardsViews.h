// The two popups of the re-engagement rewards; their one button ("ButtonClicked") closes them
// with result 0.
#pragma once

#include "ui/toolkit/views/UIView.h"

#include <string_view>

namespace VantrelModules::ReengagementRewards::Views {

class ReengagementRewardsViewBase : public OmbrelUI::UIView {
public:
    ReengagementRewardsViewBase();
    void ButtonClicked() { Close(0); }

protected:
    // Its "Button" sends "ButtonClicked" unless wired already.
    void Awake() override;
};

class ReengagementRewardsGateView final : public ReengagementRewardsViewBase {
public:
    static constexpr std::string_view ClassName = "ReengagementRewardsGateView";
};

class ReengagementRewardsView final : public ReengagementRewardsViewBase {
public:
    static constexpr std::string_view ClassName = "ReengagementRewardsView";
};

}  // namespace VantrelModules::ReengagementRewards::Views
