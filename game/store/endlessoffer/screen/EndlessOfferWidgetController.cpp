/*
 * Fills a row of tier widgets from the offer's progress and turns a press into a purchase followed
 * by a reward sequence. Init connects the view's events to the handlers here; a successful
 * purchase starts RunRewardFlow on the controller's fiber, which shows the rewards, slides the row
 * and refills its back. The claiming flag spans the purchase and the sequence and blocks further
 * presses. Ending the sequence's fiber runs the exit handler that clears the flag and gives the
 * input back.
 */
#include "game/store/endlessoffer/screen/EndlessOfferWidgetController.h"

#include <functional>
#include <stdexcept>

namespace VantrelModules::EndlessOffer {

// With duplicate numbers the first entry wins. The returned reference points into entries, so it
// lasts only as long as the setup is unchanged.
const EndlessOfferChestData& EndlessOfferChestSetup::Find(std::int32_t chest) const {
    for (const auto& entry : entries)
        if (entry.tier == chest) return entry;
    throw std::logic_error("Cannot find chest entry for chest: " + std::to_string(chest) + " in EndlessOfferChestSetup");
}

// With 4 widgets, a duration of 0.5 and an overlap of 0.1 the result is 0, 0, 0.4, 0.8: the factor
// i − 1 is what makes the second widget start together with the front one. No widgets give an
// empty list.
std::vector<float> EndlessOfferMoveDelays(std::int32_t widgets, float duration, float delayBetweenMovements) {
    std::vector<float> delays;
    if (widgets <= 0) return delays;
    delays.push_back(0.0f);
    for (std::int32_t i = 1; i < widgets; ++i) delays.push_back(static_cast<float>(i - 1) * (duration - delayBetweenMovements));
    return delays;
}

EndlessOfferWidgetController::EndlessOfferWidgetController(Parts parts) : parts(std::move(parts)) {
    const auto& p = this->parts;
    if (!p.offer) throw std::invalid_argument("offer");
    if (!p.handler) throw std::invalid_argument("handler");
    if (!p.tierDataProvider) throw std::invalid_argument("tierDataProvider");
    if (!p.purchaser) throw std::invalid_argument("purchaser");
    if (!p.analytics) throw std::invalid_argument("analytics");
    if (!p.rewardFlow) throw std::invalid_argument("rewardFlow");
    if (!p.input) throw std::invalid_argument("input");
}

// Ends the fiber while every member is still alive, because the sequence's exit handler uses
// claiming and parts.input.
EndlessOfferWidgetController::~EndlessOfferWidgetController() { fiber.Terminate(); }

EndlessOfferWidgetDTO EndlessOfferWidgetController::MakeDTO(const EndlessOfferTierData& tier, std::int32_t index) const {
    EndlessOfferWidgetDTO dto;
    // Chest number 0 means no chest and leaves both names empty; any other number must have an
    // entry, or Find throws.
    if (tier.RewardChest != 0) {
        const auto& chest = parts.chestSetup.Find(tier.RewardChest);
        dto.ChestName = chest.assetName;
        dto.SkinName = chest.skinName;
    }
    dto.PriceTxt = parts.purchaser->GetPrice(tier.IapIdentifier);
    dto.WidgetIndex = index;
    dto.WidgetData = tier;
    return dto;
}

void EndlessOfferWidgetController::Init(IEndlessOfferView& newView) {
    view = &newView;
    // Drops the handlers of an earlier Init, so a repeated call does not handle each event twice.
    subscriptions.clear();
    subscriptions.push_back(view->OnDismissButtonClicked().Subscribe([this] { fiber.Terminate(); }));
    subscriptions.push_back(view->GetWidgetsAnimation().OnAnimationStepFinished().Subscribe([this](std::int32_t i) { OnAnimationStepFinished(i); }));
    auto& widgets = view->GetWidgets();
    const auto tiers = parts.tierDataProvider->GetNextTiers(static_cast<std::int32_t>(widgets.size()), 0);
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        IEndlessOfferTierWidget* widget = widgets[i];
        if (i < tiers.size())
            widget->InitializeWidget(MakeDTO(tiers[i], static_cast<std::int32_t>(i)));
        else
            widget->Hide();
        // The handler is bound to the widget itself, not to its place, so it stays right as the
        // row's order changes. Hidden widgets are subscribed too.
        subscriptions.push_back(
            widget->OnWidgetButtonClicked().Subscribe([this, widget](const EndlessOfferClaimRequest& r) { OnWidgetButtonClicked(widget, r); }));
        subscriptions.push_back(widget->OnTooltipShown().Subscribe([this](const EndlessOfferWidgetDTO& dto) { OnTooltipShown(dto); }));
    }
}

void EndlessOfferWidgetController::OnWidgetButtonClicked(IEndlessOfferTierWidget* widget, const EndlessOfferClaimRequest& request) {
    // One purchase at a time, whatever the widgets let through.
    if (claiming) return;
    claiming = true;
    // The callback may come after this handler has returned, so it holds its own copy of the
    // request. On failure it clears the flag and makes the widget pressable again; on success the
    // flag stays set until the reward sequence ends.
    parts.purchaser->BuyCurrentTier(request.dto.WidgetData.IapIdentifier, [this, widget, request](bool success) {
        if (!success) {
            claiming = false;
            widget->EnablePressing();
            return;
        }
        const auto& tier = request.dto.WidgetData;
        fiber.Start(RunRewardFlow(this, request));
        parts.analytics->RewardClaimed(parts.handler->GetFeatureId(), tier.Rewards, parts.offer->GetProgress(), !tier.IsFree(),
                                       parts.purchaser->GetConvertedVantrelPrice(tier.IapIdentifier), tier.IapIdentifier);
        widget->OpenChest();
    });
}

// The reported position counts from the start of the chain: with a progress of 7, the widget at
// index 2 shows position 9.
void EndlessOfferWidgetController::OnTooltipShown(const EndlessOfferWidgetDTO& dto) {
    const auto& tier = dto.WidgetData;
    const std::int32_t progress = parts.offer->GetProgress();
    parts.analytics->ChestViewed(parts.handler->GetFeatureId(), tier.Rewards, progress + dto.WidgetIndex, !tier.IsFree(),
                                 parts.purchaser->GetConvertedVantrelPrice(tier.IapIdentifier), progress);
}

// The index is a place in the row, looked up in the order the row has when the event arrives. An
// index outside the row is ignored.
void EndlessOfferWidgetController::OnAnimationStepFinished(std::int32_t index) {
    if (!view) return;
    auto& widgets = view->GetWidgets();
    if (index < 0 || static_cast<std::size_t>(index) >= widgets.size()) return;
    IEndlessOfferTierWidget* widget = widgets[static_cast<std::size_t>(index)];
    widget->UpdateIndex(index);
    widget->RefreshBuyButton();
    widget->UnlockAnimation();
    widget->RefreshSkin();
    widget->RefreshShimmers();
}

// Takes the request by value, since the coroutine runs on after the press that started it. The
// steps depend on their order: the front widget fades before the slide carries it to the back, and
// only then is it filled with a new tier.
Fibers::Coroutine EndlessOfferWidgetController::RunRewardFlow(EndlessOfferWidgetController* self, EndlessOfferClaimRequest request) {
    // The controller outlives its fiber: destroying it, or dismissing the view, ends the fiber,
    // and the input comes back however the sequence ends.
    self->parts.input->SetUIInput(false);
    Fibers::OnExitHandler restore = [self] {
        self->claiming = false;
        self->parts.input->SetUIInput(true);
    };
    // Registered before the first long step, so that ending the fiber during the rewards or the
    // slide still restores the input.
    co_yield Fibers::OnExit(std::move(restore));
    co_yield self->parts.rewardFlow->Run(request.positions, request.dto.WidgetData);
    auto& animator = self->view->GetWidgetsAnimation();
    co_yield animator.FadeFrontWidget();
    co_yield animator.WaitForAnimation();
    co_yield animator.MoveWidgets();
    auto& widgets = self->view->GetWidgets();
    // With 5 widgets last is 4, so one tier is requested 4 places after the new progress; the 4
    // widgets ahead of it already show the tiers in between.
    const auto last = static_cast<std::int32_t>(widgets.size()) - 1;
    if (last >= 0) {
        // The progress has already advanced: the back widget takes the tier n − 1 places ahead.
        const auto tiers = self->parts.tierDataProvider->GetNextTiers(1, last);
        if (!tiers.empty())
            widgets.back()->InitializeWidget(self->MakeDTO(tiers.front(), last));
        else
            widgets.back()->Hide();
    }
}

}  // namespace VantrelModules::EndlessOffer
