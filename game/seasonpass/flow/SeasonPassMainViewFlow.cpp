/*
 * Takes the player through the season's main view at a placement: checks on the season, a profile
 * where none is valid, the intro when it is due, the main view, then the records that it was
 * shown. The factory checks the services once and makes a flow for each run of the two placement
 * runnables. Both runnables wait for the flow and then consume the pending deep link, whether or
 * not a view came up; one goes on to the reminders unless the flow was broken, the other ends
 * there. The work sits in static coroutines that hold their own shares of what they use.
 */
#include "game/seasonpass/flow/SeasonPassMainViewFlow.h"

#include <stdexcept>

#include "game/screens/placements/PlacementViewPresenter.h"

namespace VantrelModules::SeasonPass {

SeasonPassProfileAccount::SeasonPassProfileAccount(std::shared_ptr<AccountModule::IAccountFacade> account) : account(std::move(account)) {
    // The parameter hides the member and has been moved from, so the check needs this->; the bare
    // name would be null every time. The constructors below do the same.
    if (!this->account) throw std::invalid_argument("The profile check needs the account");
}

SeasonPassMainViewFlow::SeasonPassMainViewFlow(SeasonPassMainViewFlowServices services, std::shared_ptr<ISeasonPassMainViewShowCondition> showCondition)
    : services(std::move(services)), showCondition(std::move(showCondition)) {
    // Only the condition is checked here. The services are checked by
    // SeasonPassMainViewFlowFactory, and RunFlow dereferences them without looking, so a flow made
    // directly must be given a full set.
    if (!this->showCondition) throw std::invalid_argument("The main view flow needs its show condition");
}

Fibers::Coroutine SeasonPassMainViewFlow::Run(std::shared_ptr<placements::IPlacementViewMediator> viewMediator,
                                              Fibers::EnumeratorResult<bool> didBreakFlow) {
    // The services and the condition are copied into the coroutine, so it does not need this flow
    // object while a view is open.
    return RunFlow(services, showCondition, std::move(viewMediator), std::move(didBreakFlow));
}

Fibers::Coroutine SeasonPassMainViewFlow::RunFlow(SeasonPassMainViewFlowServices services, std::shared_ptr<ISeasonPassMainViewShowCondition> showCondition,
                                                  std::shared_ptr<placements::IPlacementViewMediator> viewMediator,
                                                  Fibers::EnumeratorResult<bool> didBreakFlow) {
    // The reference stays good across the yields because services is the coroutine's own copy and
    // holds a share of the activation.
    ISeasonPassActivation& activation = *services.activation;
    if (!activation.FeatureEnabled() || !activation.HasActiveFeature()) co_return;
    if (services.seasonPassAboutToDeactivateFeatureRegistry->IsAboutToDeactivateFeature()) co_return;
    // A season that should end only waits for its ended view: nothing else of it shows meanwhile.
    if (activation.ShouldDeactivateFeature()) co_return;

    if (!services.account->HasValidProfile()) {
        OmbrelUI::IUIView* spinner = services.spinnerViewController->ShowSpinnerView(std::string("Please wait"));
        // The result starts as the shared "no profile", so an account that writes nothing into it
        // counts as having failed.
        Fibers::EnumeratorResult<AccountModule::PS::ProfilePtr> profile(AccountModule::PS::Profile::Null);
        Fibers::Coroutine ensure = services.account->EnsureProfileExists(profile);
        co_yield std::move(ensure);
        // Closed before the result is looked at, so that a failed attempt does not leave the
        // spinner on screen.
        services.spinnerViewController->CloseSpinnerView(spinner);
        // The account answers its shared "no profile" when none could be made.
        if (!profile.value() || profile.value() == AccountModule::PS::Profile::Null) co_return;
    }

    // Asked after the wait for the profile, so the answer reflects the state at the moment of
    // showing.
    if (!showCondition->CanShowMainView()) co_return;
    const auto presenter = std::make_shared<placements::PlacementViewPresenter>(viewMediator);

    if (services.seasonPassIntroViewShowCondition->CanShowIntroViewThisSeason()) {
        if (auto intro = services.seasonPassViewControllersFactory->CreateIntroViewController(presenter)) {
            Fibers::Coroutine show = intro->ShowView();
            co_yield std::move(show);
        }
        // Marked once the intro has ended, so a run dropped while it is open leaves it unmarked.
        // When the factory gives no intro the mark is still set, and the attempts are still
        // cleared.
        services.seasonPassIntroViewShowCondition->MarkIntroViewAsShownThisSeason();
        // The season counts attempts from the player's first look at it.
        services.seasonPassLevelAttempts->Clear();
    }

    auto mainView = services.seasonPassViewControllersFactory->CreateMainViewController(presenter);
    // Without a main view nothing below is recorded, though an intro shown above stays marked.
    if (!mainView) co_return;
    // The view gets the caller's break result; the runnable reads it after the flow to decide on
    // the reminders.
    Fibers::Coroutine show = mainView->ShowView(didBreakFlow);
    co_yield std::move(show);

    // Reached only after the main view has ended. The early exits above skip these records, so a
    // run that showed no main view does not count as one that did.
    services.seasonPassMainViewShownRegistry->MarkMainViewAsShownAfterLaunch();
    services.seasonPassNewStageReachedRegistry->MarkReachedNewStageAsShown();
    // The instance data is fetched only now and may be absent; then this mark is skipped while the
    // two above stand.
    if (const auto record = activation.GetInstanceCustomData()) record->MainViewShownForCurrentFeatureInstance = true;
}

SeasonPassMainViewFlowFactory::SeasonPassMainViewFlowFactory(SeasonPassMainViewFlowServices services) : services(std::move(services)) {
    const auto& s = this->services;
    // One check at construction covers the flows made later, as each gets a copy of these same
    // services.
    if (!s.activation || !s.account || !s.spinnerViewController || !s.seasonPassViewControllersFactory || !s.seasonPassLevelAttempts ||
        !s.seasonPassIntroViewShowCondition || !s.seasonPassMainViewShownRegistry || !s.seasonPassAboutToDeactivateFeatureRegistry ||
        !s.seasonPassNewStageReachedRegistry)
        throw std::invalid_argument("The main view flow factory needs all its services");
}

std::shared_ptr<ISeasonPassMainViewFlow> SeasonPassMainViewFlowFactory::CreateSeasonPassMainViewFlow(
    std::shared_ptr<ISeasonPassMainViewShowCondition> showCondition) {
    // The services are copied, not moved, because the factory needs them for its next flow. A null
    // condition makes the flow's constructor throw.
    return std::make_shared<SeasonPassMainViewFlow>(services, std::move(showCondition));
}

SeasonPassMainViewPlacementRunnable::SeasonPassMainViewPlacementRunnable(std::shared_ptr<ISeasonPassMainViewFlowFactory> flowFactory,
                                                                         std::shared_ptr<ISeasonPassMainViewShowCondition> showCondition,
                                                                         std::shared_ptr<ISeasonPassDeepLinkRegistry> deepLinkRegistry,
                                                                         std::shared_ptr<ISeasonPassReminderViewConditionsResolver> reminderResolver)
    : flowFactory(std::move(flowFactory)),
      showCondition(std::move(showCondition)),
      deepLinkRegistry(std::move(deepLinkRegistry)),
      reminderResolver(std::move(reminderResolver)) {
    if (!this->flowFactory || !this->showCondition || !this->deepLinkRegistry || !this->reminderResolver)
        throw std::invalid_argument("The main view runnable needs the flow factory, its condition, the deep links and the reminders");
}

Fibers::Coroutine SeasonPassMainViewPlacementRunnable::Run(std::shared_ptr<placements::IPlacementViewMediator> placementViewMediator,
                                                           Fibers::EnumeratorResult<bool> breakFlow) {
    // Each run gets a new flow, which RunAt holds in its frame together with the registry and the
    // resolver, so the runnable itself is not needed while views are open.
    return RunAt(flowFactory->CreateSeasonPassMainViewFlow(showCondition), deepLinkRegistry, reminderResolver, std::move(placementViewMediator),
                 std::move(breakFlow));
}

Fibers::Coroutine SeasonPassMainViewPlacementRunnable::RunAt(std::shared_ptr<ISeasonPassMainViewFlow> flow,
                                                             std::shared_ptr<ISeasonPassDeepLinkRegistry> deepLinkRegistry,
                                                             std::shared_ptr<ISeasonPassReminderViewConditionsResolver> reminderResolver,
                                                             std::shared_ptr<placements::IPlacementViewMediator> mediator,
                                                             Fibers::EnumeratorResult<bool> breakFlow) {
    Fibers::Coroutine run = flow->Run(mediator, breakFlow);
    co_yield std::move(run);
    // Consumed after the flow, not before, so the request is not cleared ahead of the show
    // condition's answer. It is used up even when the flow ended early: a link followed while no
    // season runs does not open the view later.
    deepLinkRegistry->ConsumePendingDeepLink();
    // A broken flow skips the reminders. A flow that ended early has not written the result, so
    // the reminders get their turn unless the caller handed it in as true.
    if (breakFlow.value()) co_return;
    Fibers::Coroutine reminders = reminderResolver->ResolveReminderViewConditions(std::make_shared<placements::PlacementViewPresenter>(mediator), breakFlow);
    co_yield std::move(reminders);
}

SeasonPassMainViewDeepLinkPlacementRunnable::SeasonPassMainViewDeepLinkPlacementRunnable(
    std::shared_ptr<ISeasonPassMainViewFlowFactory> flowFactory, std::shared_ptr<ISeasonPassMainViewShowCondition> showCondition,
    std::shared_ptr<ISeasonPassDeepLinkRegistry> deepLinkRegistry)
    : flowFactory(std::move(flowFactory)), showCondition(std::move(showCondition)), deepLinkRegistry(std::move(deepLinkRegistry)) {
    if (!this->flowFactory || !this->showCondition || !this->deepLinkRegistry)
        throw std::invalid_argument("The deep-link runnable needs the flow factory, its condition and the deep links");
}

Fibers::Coroutine SeasonPassMainViewDeepLinkPlacementRunnable::Run(std::shared_ptr<placements::IPlacementViewMediator> placementViewMediator) {
    return RunAt(flowFactory->CreateSeasonPassMainViewFlow(showCondition), deepLinkRegistry, std::move(placementViewMediator));
}

Fibers::Coroutine SeasonPassMainViewDeepLinkPlacementRunnable::RunAt(std::shared_ptr<ISeasonPassMainViewFlow> flow,
                                                                     std::shared_ptr<ISeasonPassDeepLinkRegistry> deepLinkRegistry,
                                                                     std::shared_ptr<placements::IPlacementViewMediator> mediator) {
    // This kind of placement has no break result to report, so the flow gets a throwaway one. The
    // mediator can be moved, since no reminders need it afterwards.
    Fibers::Coroutine run = flow->Run(std::move(mediator), Fibers::EnumeratorResult<bool>());
    co_yield std::move(run);
    // As at the other placement, the link is used up whether or not the view came up, so one
    // request does not open it again at the next.
    deepLinkRegistry->ConsumePendingDeepLink();
}

}  // namespace VantrelModules::SeasonPass
