/*
 * Keeps the state of the level's booster buttons and turns taps into coroutines on the bar's
 * fiber. Initialize ends the old flow, resets what lasts for one level and builds the buttons;
 * ButtonClicked then starts the buying or the using flow, and Update steps it. The flows are
 * static and hold copies of the services, so they reach the bar only through a callback guarded by
 * the shared alive_ flag. Whether the paintbrush is free is worked out from the level's facts when
 * the buttons are built or enabled again.
 */
#include "game/presentation/level/hud/BoosterBar.h"

#include "ui/toolkit/text/UISprite.h"

#include "game/presentation/level/hud/HudRules.h"
#include "ui/toolkit/views/IUIView.h"

#include <algorithm>
#include <cstdio>

namespace hud {

namespace {
constexpr const char* kPaintbrush = "BoosterPaintbrush";
constexpr const char* kPaintbrushTutorial = "PaintbrushTutorial";

void Emit(const BoosterBarServices& services, board::GameEventType type, const InventoryItem& id) {
    if (services.gameEvents) services.gameEvents->Emit(type, id, 1);
}
}  // namespace

// An any_cast matches the exact type only, so a stored BuyResult would not be found as an int and
// is tried first. The pointer form gives null on a mismatch instead of throwing. A stored
// FailedToBuy gives 1, an empty result the fallback.
int DialogResultOr(const std::any& result, int fallback) {
    if (const BuyResult* bought = std::any_cast<BuyResult>(&result)) return static_cast<int>(*bought);
    return OmbrelUI::ViewResultOr<int>(result, fallback);
}

void ConfigureSprite(const BoosterMetaData& meta, OmbrelUI::UISprite& sprite) {
    if (!meta.iconSpriteName.empty()) sprite.SetSpriteName(meta.iconSpriteName);
}

// ---- BoosterButton ----

BoosterButtonLooks BoosterButton::Looks(int ownedAmount) const {
    const bool d = disabled;
    const bool lockedLook = Locked();
    BoosterButtonLooks looks;
    looks.disabledPivot = d;
    if (hasLockedPivot) {
        looks.lockedPivot = lockedLook;
        looks.enabledPivot = !d && !lockedLook;
    } else {
        looks.enabledPivot = !d;
    }
    // The next three exclude one another, with free ahead of the hot streak: a button with both
    // flags shows just the free look.
    looks.freePivot = !d && free;
    looks.badgePivot = !d && !free && !hotStreakReward;
    looks.hotStreakPivot = !d && !free && hotStreakReward;
    looks.selectedPivot = !d && selected;
    looks.checkMark = selected && !d && !unlimited;
    looks.unlimitedCheckMark = selected && !d && unlimited;
    looks.unlimitedPivot = !d && unlimited;
    // Owning 3 shows the amount "3", owning 0 shows the plus. A selected or unlimited button shows
    // neither, though the text is still filled.
    if (looks.badgePivot) {
        looks.amountText = std::to_string(ownedAmount);
        looks.amountPivot = ownedAmount >= 1 && !selected && !unlimited;
        looks.plusPivot = ownedAmount <= 0 && !selected && !unlimited;
    }
    looks.dimmed = d ? 0.5f : 1.0f;
    return looks;
}

std::string BoosterButton::UnlimitedTimerText(int secondsLeft) {
    if (secondsLeft <= 0) return "00:00:00";
    char text[32];
    // 3725 seconds give 1 hour, 62 % 60 = 2 minutes and 5 seconds, "01:02:05". Hours do not wrap
    // into days: 90000 seconds read "25:00:00".
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", secondsLeft / 3600, secondsLeft / 60 % 60, secondsLeft % 60);
    return text;
}

// ---- BoosterBar ----

BoosterBar::BoosterBar(BoosterBarServices services) : services_(std::move(services)) {}

// The flag is cleared before the fiber ends, so a flow callback that still runs from here on
// leaves the bar alone.
BoosterBar::~BoosterBar() {
    *alive_ = false;
    fiber.Terminate();
}

void BoosterBar::Initialize(const std::vector<InventoryItem>& boostersAvailable, std::optional<BoosterBarLevel> level) {
    // A flow of the last level must not use a booster in this one.
    fiber.Terminate();
    // Has to be set before BuildButtons, whose free rule reads the level's facts.
    level_ = std::move(level);
    disabledButtons.clear();
    // Cleared before the buttons are built, so a new attempt at the unlock level offers the
    // paintbrush free again from its first frame.
    wasFreePaintbrushUsed = false;
    BuildButtons(boostersAvailable);
    unlimitedRefreshIn_ = 0.0f;
}

void BoosterBar::Update(float deltaTime) {
    Step();
    unlimitedRefreshIn_ -= deltaTime;
    if (unlimitedRefreshIn_ <= 0.0f) {
        // Set to a full second, not added to: after a frame of 2.5 seconds the labels refresh
        // once, not several times to catch up.
        unlimitedRefreshIn_ = 1.0f;
        UpdateUnlimitedTimerLabels();
    }
}

void BoosterBar::UpdateUnlimitedTimerLabels() {
    for (auto& button : buttons) {
        if (!button->unlimited) continue;
        const int left = services_.unlimited ? services_.unlimited->GetTimeLeftInSeconds(button->BoosterId()) : 0;
        button->unlimitedTimerLabel = BoosterButton::UnlimitedTimerText(left);
    }
}

// Destroys the old buttons, so pointers from FindButton do not survive it. The new ones start with
// default flags, apart from free.
void BoosterBar::BuildButtons(const std::vector<InventoryItem>& ids) {
    buttons.clear();
    for (std::size_t i = 0; i < ids.size(); ++i) {
        auto button = std::make_unique<BoosterButton>(BoosterButtonName(static_cast<int>(i), ids[i]), ids[i]);
        button->free = ShouldBoosterBeFree(ids[i]);
        buttons.push_back(std::move(button));
    }
    // The qualifier is needed: inside the class the plain name finds the member getter instead of
    // the function that takes a count.
    plankWidth_ = hud::PlankWidth(static_cast<int>(buttons.size()));
}

bool BoosterBar::ShouldBoosterBeFree(const InventoryItem& id) const {
    // No other booster is ever free by this rule; a tutorial can still offer one through
    // DisableAllButtons.
    if (id != kPaintbrush) return false;
    FreeBoosterFacts facts;
    facts.wasFreePaintbrushUsed = wasFreePaintbrushUsed;
    facts.hasSession = level_.has_value();
    if (level_) {
        facts.isMainLevelDatabase = level_->isMainLevelDatabase;
        facts.levelIndex = level_->levelIndex;
    }
    facts.paintbrushTutorialCompleted = services_.hasCompletedTutorial && services_.hasCompletedTutorial(kPaintbrushTutorial);
    if (services_.inventory)
        if (auto meta = services_.inventory->GetBoosterMetaData(id)) facts.unlockAtLevelIndex = meta->unlockAtLevelIndex;
    return hud::ShouldBoosterBeFree(id, facts);
}

// Leaves disabledButtons alone, so EnableAllButtons can later restore the level's own state. The
// offered button is switched on even if its id is in that set.
void BoosterBar::DisableAllButtons(const InventoryItem& exceptThis) {
    for (auto& button : buttons) {
        const bool offered = !exceptThis.empty() && button->BoosterId() == exceptThis;
        button->disabled = !offered;
        button->free = offered;
    }
}

void BoosterBar::EnableAllButtons() {
    for (auto& button : buttons) {
        button->disabled = disabledButtons.count(button->BoosterId()) > 0;
        button->free = ShouldBoosterBeFree(button->BoosterId());
    }
}

// An id without a button is not remembered. A remembered one stays off through EnableAllButtons
// until the next Initialize.
void BoosterBar::DisableButtonWithBoosterId(const std::string& boosterId) {
    if (BoosterButton* button = FindButton(boosterId)) {
        disabledButtons.insert(boosterId);
        button->disabled = true;
    }
}

BoosterButton* BoosterBar::FindButton(const InventoryItem& id) {
    auto it = std::find_if(buttons.begin(), buttons.end(), [&](const auto& b) { return b->BoosterId() == id; });
    return it == buttons.end() ? nullptr : it->get();
}

void BoosterBar::ButtonClicked(const InventoryItem& payload) {
    if (!ButtonsEnabled || !ButtonsEnabled()) return;
    BoosterButton* button = FindButton(payload);
    if (!button || button->disabled) return;
    const InventoryItem id = button->BoosterId();
    if (level_) {
        // An active beehive blocks every booster, while a waiting special piece blocks just those
        // thrown as a ball. A booster without metadata passes the second check.
        if (level_->beehiveActive && level_->beehiveActive()) return;
        if (level_->specialPieceWaiting && level_->specialPieceWaiting()) {
            auto meta = services_.inventory ? services_.inventory->GetBoosterMetaData(id) : std::nullopt;
            if (meta && meta->isThrownAsBall) return;
        }
    }
    const int owned = services_.inventory ? services_.inventory->GetNumberOfBoosters(id) : 0;
    // Held weakly and checked for its value too: the pointer may have expired with the bar, or the
    // destructor may be running with the flag already false.
    std::weak_ptr<bool> alive = alive_;
    auto announce = [this, alive, id] {
        if (auto a = alive.lock(); a && *a) boosterActivated_(id);
    };
    // Free wins over the count: owning 0 of a free booster uses it, owning 0 of another opens the
    // shop.
    if (owned < 1 && !button->free) {
        fiber.Start(BuyBooster(services_, id, announce));
        return;
    }
    const bool wasFree = button->free;
    // A free use skips the confirmation and with it the Consume call, so owning 3 leaves 3. The
    // callback clears the free state after the use, so a flow that ends early keeps the offer.
    fiber.Start(UseBoosterFlow(services_, id, !wasFree, [this, alive, id, wasFree, announce] {
        if (auto a = alive.lock(); !a || !*a) return;
        if (wasFree) {
            // Looked up again by id instead of keeping the pointer across the flow, as the buttons
            // can be rebuilt.
            if (BoosterButton* used = FindButton(id)) used->free = false;
            if (id == kPaintbrush) wasFreePaintbrushUsed = true;
        }
        announce();
    }));
}

Fibers::Coroutine BoosterBar::UseBoosterFlow(BoosterBarServices services, InventoryItem id, bool askForConfirmation,
                                             std::function<void()> onBoosterUsed) {
    // Sent before the confirmation, so a cancelled use has a BoosterSelected without a
    // BoosterUsed.
    Emit(services, board::GameEventType::BoosterSelected, id);
    if (askForConfirmation) {
        if (!services.dialogs) co_return;
        Fibers::EnumeratorResult<std::any> result;
        co_yield services.dialogs->ShowConfirmUse(id, result);
        // A confirmation closed without a result (CloseAll) cancels: "use" is 0, so it must not
        // be the fallback.
        if (DialogResultOr(result.value(), 1) != 0) co_return;
        // Taken only on the confirmed path; callers that pass false have to settle the amount
        // themselves. It comes before BoosterUsed, so listeners find the amount already lowered.
        if (services.inventory) services.inventory->Consume(id, 1, INVENTORY_CONTEXT);
    }
    Emit(services, board::GameEventType::BoosterUsed, id);
    if (onBoosterUsed) onBoosterUsed();
}

Fibers::Coroutine BoosterBar::BuyBooster(BoosterBarServices services, InventoryItem id,
                                         std::function<void()> onBoosterBoughtAndUsed) {
    if (!services.inventory || !services.shop || !services.dialogs) co_return;
    const std::optional<BoosterMetaData> meta = services.inventory->GetBoosterMetaData(id);
    if (!meta) co_return;
    std::shared_ptr<const economy::ShopItem> item = services.shop->GetShopItem(meta->InGameShopItemIdentifier);
    if (!item) co_return;
    Fibers::EnumeratorResult<std::any> result;
    co_yield services.dialogs->ShowBuyShopItem(item, false, result);
    // SuccessfullyBought is 0 too: a dialog closed without a result bought nothing.
    if (DialogResultOr(result.value(), static_cast<int>(BuyResult::FailedToBuy)) != static_cast<int>(BuyResult::SuccessfullyBought))
        co_return;
    // The booster is taken here because the flow below runs without confirmation and so does not
    // consume. If the purchase brought the amount to 3, 2 remain.
    services.inventory->Consume(id, 1, INVENTORY_CONTEXT);
    // BoosterSelected is sent in this step, so a failed purchase emits neither event and never
    // runs the callback.
    co_yield UseBoosterFlow(services, id, false, std::move(onBoosterBoughtAndUsed));
}

}  // namespace hud
