/*
 * Decides whether a season pass reminder is due and runs the view that offers the pass. The
 * resolver goes through its gates, asks the about-to-end condition first and the targeted-stages
 * condition only outside that window, writes the reminder's record, then yields the view
 * controller's coroutine. That coroutine fills the view, subscribes to its events and polls two
 * flags which the event handlers set. The progression and the season's custom data carry the
 * memory between runs: the conditions read what the resolver wrote there, so the write has to come
 * before the next check.
 */
#include "game/seasonpass/mapbutton/reminders/SeasonPassReminders.h"

#include <any>
#include <stdexcept>
#include <utility>

#include "runtime/util/time/DateHelper.h"
#include "services/localisation/L.h"
#include "ui/toolkit/views/UIView.h"

namespace VantrelModules::SeasonPass {

namespace {
// Buy hands this to Close inside a std::any, which then holds an int; reading it back takes a cast
// to exactly that type.
constexpr int kViewResult = 0;
constexpr std::int32_t kSecondsPerDay = 24 * 60 * 60;

// Null without a provider or without metadata, so callers have a single null check to make.
std::shared_ptr<SeasonPassMetadata> Metadata(const std::shared_ptr<ISeasonPassFeatureDataProvider>& provider) {
    return provider ? provider->GetSeasonPassMetadata() : nullptr;
}
}  // namespace

// ---- About to end

SeasonPassAboutToEndReminderCondition::SeasonPassAboutToEndReminderCondition(std::shared_ptr<ISeasonPassActivation> activation,
                                                                             std::shared_ptr<ISeasonPassFeatureDataProvider> featureDataProvider,
                                                                             std::shared_ptr<ISeasonPassProgression> progression)
    : activation(std::move(activation)), featureDataProvider(std::move(featureDataProvider)), progression(std::move(progression)) {
    // The parameters share the members' names and are already moved from here, so the check has to
    // go through this->.
    if (!this->activation || !this->featureDataProvider || !this->progression)
        throw std::invalid_argument("The about-to-end reminder needs the activation, the data provider and the progression");
}

// The division drops the started day and the + 1 puts it back. With a setting of 3, 259199 seconds
// left give 2 + 1 = 3 and the window is open; 259200 give 4 and it is still closed. A setting of 0
// keeps it closed for as long as any time is left.
bool SeasonPassAboutToEndReminderCondition::IsAboutToEnd() {
    const auto metadata = Metadata(featureDataProvider);
    if (!metadata) return false;
    const std::int32_t daysLeft = activation->GetSecondsLeft() / kSecondsPerDay + 1;
    return metadata->SeasonPassAboutToEndReminderConfig.DaysBeforeEndToStartShowingView >= daysLeft;
}

// Leaves the window itself to IsAboutToEnd, so a caller has to ask both. Without metadata there
// are no limits to check and the answer is no.
bool SeasonPassAboutToEndReminderCondition::ShouldShowReminder() {
    const auto metadata = Metadata(featureDataProvider);
    if (!metadata) return false;
    const SeasonPassAboutToEndReminderConfig& config = metadata->SeasonPassAboutToEndReminderConfig;
    // The count is of views already shown, so a maximum of 2 allows a second one and refuses the
    // third; 0 turns the reminder off.
    if (progression->GetNumberOfTimesAboutToEndViewShown() >= config.MaximumTimes) return false;
    if (progression->GetStage() < config.MinimumStage) return false;
    const runtime::util::DateTime last = progression->GetAboutToEndViewShownTimestamp();
    // The epoch stands for "not shown yet", so the first reminder skips the gap check.
    if (last.Ticks() == SeasonPassInstanceCustomData::Epoch().Ticks()) return true;
    // Exactly the configured gap is enough. A device clock set back makes the difference smaller
    // or negative, which holds the reminder back until the clock catches up.
    return (runtime::util::DateTime::UtcNow() - last).TotalHours() >= config.MinimumHoursGapBetweenViews;
}

// ---- Targeted stages

SeasonPassTargetedStagesReminderCondition::SeasonPassTargetedStagesReminderCondition(
    std::shared_ptr<ISeasonPassActivation> activation, std::shared_ptr<ISeasonPassFeatureDataProvider> featureDataProvider,
    std::shared_ptr<ISeasonPassProgression> progression)
    : activation(std::move(activation)), featureDataProvider(std::move(featureDataProvider)), progression(std::move(progression)) {
    if (!this->activation || !this->featureDataProvider || !this->progression)
        throw std::invalid_argument("The targeted-stages reminder needs the activation, the data provider and the progression");
}

// Expects the targets in ascending order, as the walk from the back stops at the first one within
// reach and lets it alone decide. With targets 5, 10, 20 and stage 9, 20 fails (9 < 19) and 10
// matches (9 >= 9), so the answer is whether the record is below 10. An empty list gives false.
bool SeasonPassTargetedStagesReminderCondition::ShouldShowReminder() {
    const auto metadata = Metadata(featureDataProvider);
    const auto record = activation->GetInstanceCustomData();
    if (!metadata || !record) return false;
    const std::vector<std::int32_t>& targets = metadata->SeasonPassTargetedStagesReminderConfig.TargetStagesToShowReminder;
    const std::int32_t stage = progression->GetStage();
    for (auto target = targets.rbegin(); target != targets.rend(); ++target)
        if (stage >= *target - 1) return record->HighestStageReminderShownFor < *target;
    return false;
}

// ---- Resolver

SeasonPassReminderViewConditionsResolver::SeasonPassReminderViewConditionsResolver(Services services) : services(std::move(services)) {
    // Refers to the member, since the parameter of the same name has been moved from.
    const Services& s = this->services;
    if (!s.activation || !s.progression || !s.assetFactory || !s.aboutToEndReminderCondition || !s.targetedStagesReminderCondition ||
        !s.seasonPassViewControllersFactory)
        throw std::invalid_argument("The reminder resolver is missing one of its services");
}

Fibers::Coroutine SeasonPassReminderViewConditionsResolver::ResolveReminderViewConditions(std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter,
                                                                                          Fibers::EnumeratorResult<bool> didInitiatePurchase) {
    // The services are copied into the static coroutine, so its frame owns what it uses and does
    // not depend on this resolver staying alive.
    return Resolve(services, std::move(viewPresenter), std::move(didInitiatePurchase));
}

Fibers::Coroutine SeasonPassReminderViewConditionsResolver::Resolve(Services services, std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter,
                                                                    Fibers::EnumeratorResult<bool> didInitiatePurchase) {
    ISeasonPassActivation& activation = *services.activation;
    // Each early co_return from here on leaves didInitiatePurchase unset; callers must not read
    // "unset" as "declined".
    if (!activation.FeatureEnabled() || !activation.HasActiveFeature() || activation.ShouldDeactivateFeature()) co_return;
    if (services.aboutToDeactivateFeatureRegistry && services.aboutToDeactivateFeatureRegistry->IsAboutToDeactivateFeature()) co_return;
    if (services.progression->HasPurchasedSeasonPass() || !services.assetFactory->AreAssetsReady()) co_return;
    if (services.aboutToEndReminderCondition->IsAboutToEnd()) {
        // Inside the window the targeted reminder is not asked: the about-to-end one decides alone.
        if (!services.aboutToEndReminderCondition->ShouldShowReminder()) co_return;
        // Updates what ShouldShowReminder reads, the count and the timestamp, so the limits
        // already include this showing.
        services.progression->OnAboutToEndViewShown(runtime::util::DateTime::UtcNow());
    } else {
        if (!services.targetedStagesReminderCondition->ShouldShowReminder()) co_return;
        const std::shared_ptr<SeasonPassInstanceCustomData> record = activation.GetInstanceCustomData();
        if (!record) co_return;
        // A target matches when stage >= target - 1, so stage + 1 is at least that target. At
        // stage 12 with target 10 the record becomes 13: target 10 cannot remind again, while 20
        // still can from stage 19.
        record->HighestStageReminderShownFor = services.progression->GetStage() + 1;
        if (services.userSettings) services.userSettings->SaveLocalSettings();
    }
    std::shared_ptr<ISeasonPassReminderViewController> controller = services.seasonPassViewControllersFactory->CreateReminderViewController(viewPresenter);
    if (!controller) co_return;
    // The result is passed on, and it is the view controller that sets it.
    Fibers::Coroutine show = controller->ShowView(didInitiatePurchase);
    co_yield std::move(show);
}

// ---- Reminder view

SeasonPassReminderViewController::SeasonPassReminderViewController(std::shared_ptr<ISeasonPassReminderView> view, Services services)
    : view(std::move(view)), services(std::move(services)) {
    if (!this->view) throw std::invalid_argument("The reminder controller needs its view");
    if (!this->services.viewPresenter || !this->services.seasonPassFeatureDataProvider || !this->services.seasonPassGameItemsHandler)
        throw std::invalid_argument("The reminder controller needs the presenter, the data provider and the game items handler");
}

// shared_from_this requires the controller to be owned by a shared_ptr already; the coroutine then
// holds a share until it is done.
Fibers::Coroutine SeasonPassReminderViewController::ShowView(Fibers::EnumeratorResult<bool> initiatedPurchase) {
    return Run(shared_from_this(), std::move(initiatedPurchase));
}

Fibers::Coroutine SeasonPassReminderViewController::Run(std::shared_ptr<SeasonPassReminderViewController> self,
                                                        Fibers::EnumeratorResult<bool> initiatedPurchase) {
    // Clears what an earlier showing left behind, or the wait loop would end at once.
    self->didInitiatePurchase = false;
    self->didCloseView = false;
    ISeasonPassReminderView& view = *self->view;
    const Services& services = self->services;
    const std::shared_ptr<SeasonPassMetadata> metadata = services.seasonPassFeatureDataProvider->GetSeasonPassMetadata();
    if (metadata) {
        self->iapId = SeasonPassTicketId(metadata->GetIAPIdentifier());
        self->seasonName = Localization::L::Get(metadata->SeasonName);
    }
    const bool extraStages = services.seasonPassGameItemsHandler->CanBuySeasonPassWithExtraStages();
    view.SetPurchaseWithExtraStagesAvailable(extraStages);
    // The handlers capture a plain pointer: the controller owns the view, so a shared_ptr held by
    // the view's events would form a cycle.
    SeasonPassReminderViewController* controller = self.get();
    if (extraStages)
        if (ISeasonPassExtraStagesPurchaseButton* button = view.SeasonPassExtraStagesPurchaseButton()) {
            self->extraStagesPurchaseButtonController =
                std::make_unique<SeasonPassExtraStagesPurchaseButtonController>(*button, services.seasonPassFeatureDataProvider, services.iapProducts);
            self->extraStagesPurchaseButtonController->Initialize();
            self->subscriptions += self->extraStagesPurchaseButtonController->OnExtraStagesButtonPressed().Subscribe([controller] { controller->Buy(true); });
        }
    // The widget is optional, and so are the two services behind it; if one is absent the view
    // shows without the rewards list.
    if (ISeasonPassRewardsWidget* widget = view.SeasonPassRewardsWidget();
        widget && services.seasonPassRewardsWidgetScrollListController && services.seasonPassUnclaimedRewardsPersister) {
        self->rewardsWidgetController = std::make_unique<SeasonPassRewardsWidgetController>(*widget, services.seasonPassRewardsWidgetScrollListController);
        self->rewardsWidgetController->Initialize(services.seasonPassUnclaimedRewardsPersister->GetAllImmediatelyClaimablePremiumRewardsOnBuyingSeasonPass());
    }
    self->subscriptions += view.OnBuyPassClicked().Subscribe([controller] { controller->Buy(false); });
    self->subscriptions += view.OnInfoClicked().Subscribe([controller] { controller->OnInfoClicked(); });
    self->subscriptions += view.OnViewClosed().Subscribe([controller] { controller->OnViewClosed(); });
    // Without a formatted price the view keeps the price text it has.
    if (services.iapProducts && metadata)
        if (std::optional<std::string> price = SeasonPassFormattedPrice(*services.iapProducts, metadata->GetIAPIdentifier())) view.UpdatePriceText(*price);
    view.UpdateSeasonName(self->seasonName);
    if (services.seasonPassFeatureHandler)
        view.UpdateTimer(runtime::util::DateHelper::GetDateTimeFromUnixTimestamp(services.seasonPassFeatureHandler->GetFeatureEndTime()));
    // Taken before showing, so that the loop can notice when the view is destroyed.
    engine::Ref<OmbrelUI::UIView> alive(view.AsUIView());
    // A view that could not be shown sends no close event, so it is marked closed here to let the
    // loop end.
    if (!ShowSeasonPassView(*services.viewPresenter, view)) self->didCloseView = true;
    // A view destroyed without its close event counts as closed.
    while (!((self->didInitiatePurchase || self->didCloseView || !alive) && self->infoViewFiber.IsTerminated())) co_yield nullptr;
    // Reports a purchase that was started, not one that succeeded; a plain close gives false.
    initiatedPurchase.Set(self->didInitiatePurchase);
}

// Closing can set didCloseView as well, but Run reports didInitiatePurchase, so the result is
// still true.
void SeasonPassReminderViewController::Buy(bool withExtraStages) {
    didInitiatePurchase = true;
    if (OmbrelUI::UIView* ui = view->AsUIView(); ui && !ui->IsDestroyed()) ui->Close(std::any(kViewResult));
    if (withExtraStages)
        services.seasonPassGameItemsHandler->BuySeasonPassWithExtraStages();
    else
        services.seasonPassGameItemsHandler->BuySeasonPass();
}

// Does nothing once the factory is gone. The info view runs on its own fiber, and Run waits for
// that fiber too, even when the reminder has closed meanwhile.
void SeasonPassReminderViewController::OnInfoClicked() {
    const std::shared_ptr<ISeasonPassViewControllersFactory> factory = services.seasonPassViewControllersFactory.lock();
    if (!factory) return;
    if (std::shared_ptr<ISeasonPassInfoViewController> info = factory->CreateInfoViewController()) infoViewFiber.Start(info->ShowView());
}

// Run picks the flag up on its next pass; dropping the subscriptions stops later taps from
// reaching Buy or OnInfoClicked.
void SeasonPassReminderViewController::OnViewClosed() {
    didCloseView = true;
    subscriptions.Clear();
}

}  // namespace VantrelModules::SeasonPass
