// The season's main view at its placements: the flow that checks the season and the player's
// profile, shows the intro once per season and then the main view, and records what was shown; and
// the two runnables that run it, the regular one (followed by the reminders) and the deep link's.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/fibers/Coroutine.h"
#include "core/fibers/EnumeratorResult.h"
#include "game/screens/placements/IPlacementRunnable.h"
#include "game/seasonpass/flow/SeasonPassShowConditions.h"
#include "game/seasonpass/points/SeasonPassLevelAttempts.h"
#include "game/seasonpass/views/controllers/SeasonPassViewControllers.h"
#include "services/accounts/Account.h"
#include "ui/toolkit/views/SharedViewControllers.h"

namespace VantrelModules::SeasonPass {

// Run hands back a coroutine, so the call itself does not mean the view has finished. The purchase
// answer travels through didBreakFlow instead, and because that result can stay untouched, a
// caller has to treat an unset value as "no purchase".
class ISeasonPassMainViewFlow {
public:
    virtual ~ISeasonPassMainViewFlow() = default;
    // `didBreakFlow` gets whether a purchase was initiated in the main view; untouched when none showed.
    [[nodiscard]] virtual Fibers::Coroutine Run(std::shared_ptr<placements::IPlacementViewMediator> viewMediator,
                                                Fibers::EnumeratorResult<bool> didBreakFlow) = 0;
};

// The show condition is an argument of each call rather than one of the factory's services. That
// lets the regular and the deep link runnable use one factory and still differ in when the view
// may come up, through SeasonPassMainViewShowCondition or SeasonPassMainViewDeepLinkShowCondition.
class ISeasonPassMainViewFlowFactory {
public:
    virtual ~ISeasonPassMainViewFlowFactory() = default;
    virtual std::shared_ptr<ISeasonPassMainViewFlow> CreateSeasonPassMainViewFlow(std::shared_ptr<ISeasonPassMainViewShowCondition> showCondition) = 0;
};

// The account as the flow's profile check reads it.
class ISeasonPassProfileAccount {
public:
    virtual ~ISeasonPassProfileAccount() = default;
    virtual bool HasValidProfile() = 0;
    [[nodiscard]] virtual Fibers::Coroutine EnsureProfileExists(Fibers::EnumeratorResult<AccountModule::PS::ProfilePtr> result) = 0;
};

// Narrows the account facade to the two calls of the profile check. It adds no state or logic of
// its own, so both answers are the facade's.
class SeasonPassProfileAccount final : public ISeasonPassProfileAccount {
public:
    // The facade must not be null: both forwards dereference it directly.
    explicit SeasonPassProfileAccount(std::shared_ptr<AccountModule::IAccountFacade> account);
    bool HasValidProfile() override { return account->HasValidProfile(); }
    Fibers::Coroutine EnsureProfileExists(Fibers::EnumeratorResult<AccountModule::PS::ProfilePtr> result) override {
        return account->EnsureProfileExists(std::move(result));
    }

private:
    std::shared_ptr<AccountModule::IAccountFacade> account;
};

// Passed and stored by value, but its members are shared pointers, so each copy refers to the same
// services. A mark set through one copy is therefore seen through the others, and a copy keeps its
// services alive.
struct SeasonPassMainViewFlowServices {
    std::shared_ptr<ISeasonPassActivation> activation;
    std::shared_ptr<ISeasonPassProfileAccount> account;
    std::shared_ptr<OmbrelUi::SharedViewControllers::ISpinnerViewController> spinnerViewController;
    std::shared_ptr<ISeasonPassViewControllersFactory> seasonPassViewControllersFactory;
    std::shared_ptr<ISeasonPassLevelAttempts> seasonPassLevelAttempts;
    // Its mark lives in the season's record as HasSeenIntroView. The map side button's
    // VisibilityCondition reads the same flag, so the button stays hidden until the intro has been
    // marked as shown.
    std::shared_ptr<ISeasonPassIntroViewShowCondition> seasonPassIntroViewShowCondition;
    // Has to be the registry that SeasonPassMainViewShowCondition reads; with a separate instance
    // the condition would not learn that the view came up in this run.
    std::shared_ptr<ISeasonPassMainViewShownRegistry> seasonPassMainViewShownRegistry;
    std::shared_ptr<ISeasonPassAboutToDeactivateFeatureRegistry> seasonPassAboutToDeactivateFeatureRegistry;
    // Shared with the regular show condition in the same way: until MarkReachedNewStageAsShown is
    // called on it, a reached stage keeps answering yes there.
    std::shared_ptr<ISeasonPassNewStageReachedRegistry> seasonPassNewStageReachedRegistry;
};

class SeasonPassMainViewFlow final : public ISeasonPassMainViewFlow {
public:
    SeasonPassMainViewFlow(SeasonPassMainViewFlowServices services, std::shared_ptr<ISeasonPassMainViewShowCondition> showCondition);
    Fibers::Coroutine Run(std::shared_ptr<placements::IPlacementViewMediator> viewMediator, Fibers::EnumeratorResult<bool> didBreakFlow) override;

private:
    // Static, with its parameters taken by value: a coroutine copies them into its frame, so the
    // steps after a suspension do not go through a flow object that may be gone by then.
    static Fibers::Coroutine RunFlow(SeasonPassMainViewFlowServices services, std::shared_ptr<ISeasonPassMainViewShowCondition> showCondition,
                                     std::shared_ptr<placements::IPlacementViewMediator> viewMediator, Fibers::EnumeratorResult<bool> didBreakFlow);
    SeasonPassMainViewFlowServices services;
    std::shared_ptr<ISeasonPassMainViewShowCondition> showCondition;
};

class SeasonPassMainViewFlowFactory final : public ISeasonPassMainViewFlowFactory {
public:
    // std::invalid_argument without one of the services.
    explicit SeasonPassMainViewFlowFactory(SeasonPassMainViewFlowServices services);
    std::shared_ptr<ISeasonPassMainViewFlow> CreateSeasonPassMainViewFlow(std::shared_ptr<ISeasonPassMainViewShowCondition> showCondition) override;

private:
    // Fixed for the factory's life, while the show condition changes from call to call.
    SeasonPassMainViewFlowServices services;
};

// Shows the main view with the regular condition and, when no purchase was initiated there, the
// reminders; a true `breakFlow` tells the placement that the player started a purchase.
class SeasonPassMainViewPlacementRunnable final : public placements::IPlacementRunnableCanBreak {
public:
    // ID() returns a copy of this text, so changing it changes the name under which the runnable
    // is known. It must stay different from the deep link runnable's id.
    static constexpr std::string_view kId = "SeasonPassMainView";
    SeasonPassMainViewPlacementRunnable(std::shared_ptr<ISeasonPassMainViewFlowFactory> flowFactory,
                                        std::shared_ptr<ISeasonPassMainViewShowCondition> showCondition,
                                        std::shared_ptr<ISeasonPassDeepLinkRegistry> deepLinkRegistry,
                                        std::shared_ptr<ISeasonPassReminderViewConditionsResolver> reminderResolver);
    std::string ID() const override { return std::string(kId); }
    Fibers::Coroutine Run(std::shared_ptr<placements::IPlacementViewMediator> placementViewMediator,
                          Fibers::EnumeratorResult<bool> breakFlow) override;

private:
    // Takes a ready flow in place of the factory and the condition, so those two are needed only
    // before this coroutine is created. What it uses later is held by its own parameters.
    static Fibers::Coroutine RunAt(std::shared_ptr<ISeasonPassMainViewFlow> flow, std::shared_ptr<ISeasonPassDeepLinkRegistry> deepLinkRegistry,
                                   std::shared_ptr<ISeasonPassReminderViewConditionsResolver> reminderResolver,
                                   std::shared_ptr<placements::IPlacementViewMediator> mediator, Fibers::EnumeratorResult<bool> breakFlow);
    std::shared_ptr<ISeasonPassMainViewFlowFactory> flowFactory;
    std::shared_ptr<ISeasonPassMainViewShowCondition> showCondition;
    // The regular condition also answers yes while a deep link is pending, so a link that is never
    // consumed would keep bringing the view up here as well as at the deep link's placement.
    std::shared_ptr<ISeasonPassDeepLinkRegistry> deepLinkRegistry;
    std::shared_ptr<ISeasonPassReminderViewConditionsResolver> reminderResolver;
};

// Built on the no-break interface: Run has no result to fill, so the placement does not hear
// whether a purchase was started. It takes no reminder resolver either, which leaves the reminders
// to the regular runnable.
class SeasonPassMainViewDeepLinkPlacementRunnable final : public placements::IPlacementRunnableNoBreak {
public:
    static constexpr std::string_view kId = "SeasonPassMainViewDeepLink";
    SeasonPassMainViewDeepLinkPlacementRunnable(std::shared_ptr<ISeasonPassMainViewFlowFactory> flowFactory,
                                                std::shared_ptr<ISeasonPassMainViewShowCondition> showCondition,
                                                std::shared_ptr<ISeasonPassDeepLinkRegistry> deepLinkRegistry);
    std::string ID() const override { return std::string(kId); }
    Fibers::Coroutine Run(std::shared_ptr<placements::IPlacementViewMediator> placementViewMediator) override;

private:
    // Static for the same reason as the regular runnable's RunAt: the frame owns the flow, the
    // registry and the mediator while it is suspended.
    static Fibers::Coroutine RunAt(std::shared_ptr<ISeasonPassMainViewFlow> flow, std::shared_ptr<ISeasonPassDeepLinkRegistry> deepLinkRegistry,
                                   std::shared_ptr<placements::IPlacementViewMediator> mediator);
    std::shared_ptr<ISeasonPassMainViewFlowFactory> flowFactory;
    std::shared_ptr<ISeasonPassMainViewShowCondition> showCondition;
    std::shared_ptr<ISeasonPassDeepLinkRegistry> deepLinkRegistry;
};

}  // namespace VantrelModules::SeasonPass
