// The season's screens as the asset factory hands them out: each is the component of a bundle
// template that implements one of these interfaces.
// Port: filled by the season's main view and screens (their view components in the "season-pass"
// bundle); the factory only finds and returns them.
#pragma once

#include <memory>
#include <string>

#include "engine/scene/Event.h"
#include "runtime/util/time/DateTime.h"

namespace engine {
class GameObject;
}
namespace OmbrelUI {
// A forward declaration is enough for the pointer returned below, but a view that returns itself
// from AsUIView needs the full definition, because converting a derived pointer to its base
// requires a complete type.
class UIView;
}

namespace VantrelModules::SeasonPass {

class ISeasonPassActivation;
class ISeasonPassRewardsWidget;

// The screen interfaces below inherit this virtually, so a component that implements several of
// them still holds one ISeasonPassView and needs a single AsUIView override. The virtual functions
// also make the type polymorphic, which the bundle model's dynamic_cast from a component to its
// view interface relies on.
class ISeasonPassView {
public:
    virtual ~ISeasonPassView() = default;
    // The view component itself, to show and wait on; none for a port with no view behind it.
    virtual OmbrelUI::UIView* AsUIView() { return nullptr; }
};

// Not a screen: it has no ISeasonPassView base and is reached through the buy-pass and reminder
// views, which hand it out as a raw pointer that carries no ownership.
class ISeasonPassExtraStagesPurchaseButton {
public:
    virtual ~ISeasonPassExtraStagesPurchaseButton() = default;
    virtual engine::EventView<> OnButtonPressed() = 0;
    virtual engine::EventView<> OnInfoButtonPressed() = 0;
    virtual void SetActive(bool active) = 0;
    virtual void SetTooltipActive(bool tooltipActive) = 0;
    // Both arguments are plain ints, so swapping them still compiles: with (5, 30), extraStages is
    // 5 and expirationStage is 30.
    virtual void UpdateButtonInfo(int extraStages, int expirationStage) = 0;
    virtual void SetPriceText(const std::string& priceText) = 0;
};

class ISeasonPassPurchaseRewardView : public virtual ISeasonPassView {
public:
    virtual engine::EventView<> OnContinue() = 0;
    // The season name comes before the player name and the current lives before the new ones; the
    // compiler does not catch either pair being swapped.
    virtual void Initialize(const std::string& seasonName, const std::string& playerName, int currentNumberOfLives,
                            int newNumberOfLives, bool activateEffects) = 0;
};
class ISeasonPassInfoView : public virtual ISeasonPassView {
public:
    virtual engine::GameObject* SpecialRewardPivot() = 0;
    virtual void Show() = 0;
};
class ISeasonPassPointsInfoView : public virtual ISeasonPassView {
public:
    virtual void Initialize(const std::string& seasonName) = 0;
    virtual engine::EventView<> OnContinue() = 0;
    virtual void Show() = 0;
};
class ISeasonPassBuyPassView : public virtual ISeasonPassView {
public:
    virtual engine::GameObject* SpecialRewardPivot() = 0;
    virtual ISeasonPassRewardsWidget* SeasonPassPreviewRewardsWidget() = 0;
    virtual ISeasonPassExtraStagesPurchaseButton* SeasonPassExtraStagesPurchaseButton() = 0;
    virtual void SetPriceText(const std::string& priceText) = 0;
    virtual void SetSeasonName(const std::string& seasonName) = 0;
    virtual void SetExtraStagesPurchaseAvailable(bool available) = 0;
    virtual engine::EventView<> OnBuyButtonPressed() = 0;
    virtual engine::EventView<> OnInfoButtonPressed() = 0;
    virtual engine::EventView<> OnCloseClicked() = 0;
};
// Adds no members, yet must stay a type of its own: a dynamic_cast to it matches only components
// that declare it, while one to ISeasonPassView would match any season screen.
class ISeasonPassMainView : public virtual ISeasonPassView {};
class ISeasonPassEndedView : public virtual ISeasonPassView {
public:
    // A state to read, not an event: nothing here signals when it changes, so the caller has to
    // check it.
    virtual bool ClaimPressed() const = 0;
    virtual ISeasonPassRewardsWidget* SeasonPassRewardsWidget() = 0;
    virtual void UpdateSeasonName(const std::string& seasonName) = 0;
    virtual void UpdateGoldenPass(bool boughtSeasonPass) = 0;
    virtual engine::EventView<> OnInfoButtonPressed() = 0;
};
class ISeasonPassUpdateToPlayView : public virtual ISeasonPassView {
public:
    virtual void SetSeasonName(const std::string& seasonName) = 0;
    virtual engine::EventView<> OnUpdateButtonPressed() = 0;
    virtual engine::EventView<> OnClosePressed() = 0;
};
class ISeasonPassReminderView : public virtual ISeasonPassView {
public:
    virtual engine::EventView<> OnBuyPassClicked() = 0;
    virtual engine::EventView<> OnInfoClicked() = 0;
    virtual engine::EventView<> OnViewClosed() = 0;
    virtual ISeasonPassRewardsWidget* SeasonPassRewardsWidget() = 0;
    virtual ISeasonPassExtraStagesPurchaseButton* SeasonPassExtraStagesPurchaseButton() = 0;
    virtual void SetPurchaseWithExtraStagesAvailable(bool available) = 0;
    virtual void UpdatePriceText(const std::string& priceText) = 0;
    virtual void UpdateSeasonName(const std::string& seasonName) = 0;
    // Takes the moment of the end, not the time remaining.
    virtual void UpdateTimer(runtime::util::DateTime endsAtTime) = 0;
};
class ISeasonPassIntroView : public virtual ISeasonPassView {
public:
    virtual engine::EventView<> OnCloseClicked() = 0;
    virtual engine::EventView<> OnContinueClicked() = 0;
    // The shared pointer is passed by value, so a view can keep the activation alive by storing
    // it.
    virtual void Initialize(std::shared_ptr<ISeasonPassActivation> activation) = 0;
};

}  // namespace VantrelModules::SeasonPass
