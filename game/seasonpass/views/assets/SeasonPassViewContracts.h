// The season's screens as the asset factory hands them out: each is the component of a bundle
// template that implements one of these interfaces.
// Port: filled by the season's main view and screens (their view components in the "season-pass"
// bundle); the factory only finds and returns them.
#pragma once

namespace VantrelModules::SeasonPass {

class ISeasonPassView {
public:
    virtual ~ISeasonPassView() = default;
};

class ISeasonPassPurchaseRewardView : public virtual ISeasonPassView {};
class ISeasonPassInfoView : public virtual ISeasonPassView {};
class ISeasonPassPointsInfoView : public virtual ISeasonPassView {};
class ISeasonPassBuyPassView : public virtual ISeasonPassView {};
class ISeasonPassMainView : public virtual ISeasonPassView {};
class ISeasonPassEndedView : public virtual ISeasonPassView {};
class ISeasonPassUpdateToPlayView : public virtual ISeasonPassView {};
class ISeasonPassReminderView : public virtual ISeasonPassView {};
class ISeasonPassIntroView : public virtual ISeasonPassView {};

}  // namespace VantrelModules::SeasonPass
