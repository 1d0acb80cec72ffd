/*
 * Plays the exchange as a sequence of steps that only moves forward. Watch arms the quit, the
 * inventory subscription sees the life go and moves on to the overlay, BeforeDotTap opens the
 * exchange, and AfterFrame answers its screens until Leave takes the final counts. Whatever cannot
 * be started goes straight to Done, which also stops Busy from holding the run. The taps on the
 * screens share one wait, kept by Due for the pair of view and button.
 */
#include "apps/player/features/LivesExchangePlay.h"

#include <cstdio>

#include "apps/player/MapPlayer.h"
#include "apps/player/ViewTaps.h"
#include "core/bootstrap/ManagerRepository.h"
#include "engine/scene/ObjectCast.h"
#include "game/boot/Boot.h"
#include "game/map/core/MainMapFlow.h"
#include "game/map/features/mainmap/MainMapButtonsViewExtension.h"
#include "game/screens/widgets/lives/LivesOverlay.h"
#include "game/sidefeatures/livesexchange/model/LivesExchangeManager.h"
#include "game/sidefeatures/livesexchange/views/LivesExchangeViews.h"
#include "services/economy/ports/IInventoryManager.h"

namespace apps::player {

namespace {

namespace LE = VantrelModules::LivesExchange;

// The inbox's claim puts the life into the inventory under this cause.
constexpr const char* kInboxClaimCause = "livesExchangeInboxItemClaimed";
// Frames the exchange may take to show its next screen before the player gives up on it.
constexpr int kScreenPatience = 600;

bool GroupShown(const engine::Ref<engine::GameObject>& part) { return part.Get() && part->activeInHierarchy(); }

}  // namespace

LivesExchangePlay::LivesExchangePlay(const Fablewick::Boot& boot, MapPlayerListener& listener, const char* command, LivesExchangeTally& tally)
    : listener_(listener), command_(command), tally_(tally) {
    manager_ = VantrelModules::Foundation::ManagerRepository::TryGet<LE::ILivesExchangeManager>();
    inventory_ = boot.GetBuildResult<economy::IInventoryManager>();
    if (!inventory_) return;
    lifeLost_ = inventory_->InventoryChanged().Subscribe([this](const economy::ItemChangeInfo* change) {
        if (!change || !(change->Item == economy::InventoryItem::Life)) return;
        // A life lost in any other step is ignored, so only the quit that Watch asked for opens
        // the way to the overlay.
        if (change->ChangeByAmount < 0 && step_ == Step::Quitting) {
            listener_.Line("lives exchange  a life lost");
            step_ = Step::Overlay;
        }
        if (change->ChangeByAmount > 0 && change->ProductOrCause == std::string(kInboxClaimCause)) tally_.claimed += change->ChangeByAmount;
    });
}

LivesExchangePlay::~LivesExchangePlay() = default;

void LivesExchangePlay::Watch(int mainLevels, bool inLevel) {
    if (!Watches(mainLevels, inLevel)) return;
    // The quit needs a life to lose. Ending here also means Watches stays false for the rest of
    // the run, even if lives come back later.
    if (!manager_ || !inventory_ || inventory_->Lives() < 1) {
        step_ = Step::Done;
        return;
    }
    listener_.Line("lives exchange  next level quit for a life");
    step_ = Step::Quitting;
}

bool LivesExchangePlay::BeforeDotTap(VantrelModules::SagaCore::MainMapFlow* map) {
    if (step_ == Step::Screens) {
        // The map has been idle with none of the exchange's screens on it: the player has left it.
        Leave();
        // Returning false leaves the map free for its dot in this same frame.
        return false;
    }
    if (step_ != Step::Overlay) return false;
    auto* buttons = map && map->ButtonsView()
                        ? map->ButtonsView()->gameObject()->GetComponentInChildren<VantrelModules::SagaCore::MainMapButtonsViewExtension>(true)
                        : nullptr;
    widgets::LivesOverlay* overlay = buttons ? buttons->LivesOverlay() : nullptr;
    listener_.Line("lives exchange  tap  lives overlay");
    if (!overlay || !Click(*overlay, "SafeArea/LifeBar")) {
        std::fprintf(stderr, "%s: the map has no lives overlay to tap; the lives exchange is left out\n", command_);
        step_ = Step::Done;
        return false;
    }
    tally_.opened = true;
    step_ = Step::Screens;
    patience_ = 0;
    return true;
}

void LivesExchangePlay::Leave() {
    step_ = Step::Done;
    // Both counts are taken once, at the end, so they include the life claimed in the inbox.
    tally_.inbox = manager_ ? manager_->GetItemAmountInInbox(economy::InventoryItem::Life.ToString()) : 0;
    tally_.lives = inventory_ ? inventory_->Lives() : 0;
    listener_.Line("lives exchange  left");
}

bool LivesExchangePlay::Due(engine::Component& view, const std::string& button) {
    // The first sight of a view and button pair only starts the wait, and so does a change of
    // either one. Moving from a claim to the close button of the same inbox therefore gets a full
    // gap of its own.
    if (seen_.Get() != &view || seenButton_ != button) {
        seen_ = engine::Ref<engine::Component>(&view);
        seenButton_ = button;
        wait_ = MapPlayer::kTapGap;
        return false;
    }
    if (--wait_ > 0) return false;
    // A view that stays as it is (a close ignored while a claim runs) gets the tap again later.
    wait_ = MapPlayer::kTapGap;
    return true;
}

bool LivesExchangePlay::Tap(engine::Component& view, const std::string& button, const std::string& line, IRunPlayer::State& state) {
    // The frame is taken while the wait runs too, so nothing else acts on the map player's behalf
    // under an open exchange screen.
    if (!Due(view, button)) return true;
    listener_.Line("lives exchange  " + line);
    if (!Click(view, button)) {
        std::fprintf(stderr, "%s: the lives exchange's view has no %s\n", command_, button.c_str());
        state = IRunPlayer::State::Stuck;
    }
    return true;
}

bool LivesExchangePlay::AfterFrame(OmbrelUI::IUIView* top, IRunPlayer::State& state) {
    if (step_ != Step::Screens) return false;
    auto* view = engine::ObjectCast<OmbrelUI::UIView>(top);
    if (!view || view->IsClosing()) {
        // Frames with no view, or with one that is closing, add up until an exchange screen resets
        // them; the 601st gives up. Another open view neither adds to the count nor clears it.
        if (++patience_ > kScreenPatience) {
            std::fprintf(stderr, "%s: the lives exchange showed no screen\n", command_);
            Leave();
        }
        return false;
    }
    if (auto* main = engine::ObjectCast<LE::LivesExchangeMainView>(view)) {
        patience_ = 0;
        // The main screen is met twice: before the request it leads on to the request screen, and
        // once asked_ is set it is closed.
        return Tap(*main, asked_ ? "CloseButton" : "RequestLivesButton", asked_ ? "main screen  closed" : "main screen  RequestLives", state);
    }
    const std::string life = economy::InventoryItem::Life.ToString();
    if (auto* request = engine::ObjectCast<LE::LivesExchangeRequestLivesView>(view)) {
        patience_ = 0;
        if (!asked_ && GroupShown(request->normalGroup)) {
            if (!Due(*request, "Normal/RequestLivesButton")) return true;
            // Read just before the tap, as the result screen reports the difference: 2 lives
            // before and 5 after make 3 requested. The manager needs no check, since Watch does
            // not start the exchange without one.
            inboxBefore_ = manager_->GetItemAmountInInbox(life);
            listener_.Line("lives exchange  request screen  RequestLives");
            asked_ = true;
            if (!Click(*request, "Normal/RequestLivesButton")) {
                std::fprintf(stderr, "%s: the request screen has no request button\n", command_);
                state = IRunPlayer::State::Stuck;
            }
            return true;
        }
        // Setting asked_ here makes the refusal noted only once, and sends the main screen to its
        // close button afterwards.
        if (!asked_) {
            // Refused: the cooldown runs, or the inbox is full; the screen is closed as it shows.
            tally_.refused = GroupShown(request->cooldownGroup)
                                 ? "request cooldown" + (request->cooldownLabel.Get() ? " " + request->cooldownLabel->Text() : std::string())
                                 : std::string("inbox full");
            listener_.Line("lives exchange  request refused (" + tally_.refused + ")");
            asked_ = true;
        }
        return Tap(*request, "CloseButton", "request screen  closed", state);
    }
    if (auto* result = engine::ObjectCast<LE::LivesExchangeRequestLivesResultView>(view)) {
        patience_ = 0;
        tally_.requested = manager_->GetItemAmountInInbox(life) - inboxBefore_;
        return Tap(*result, "CloseButton", "result screen  closed", state);
    }
    if (auto* inbox = engine::ObjectCast<LE::LivesExchangeInboxView>(view)) {
        patience_ = 0;
        const auto& entries = inbox->List().Entries();
        // The data entries and their views are paired by index, so the loop stops at the shorter
        // list. It settles on the first entry that can be claimed and has a view. The wait belongs
        // to the inbox rather than the entry, so it goes on if another entry becomes the first.
        for (std::size_t i = 0; !claimTapped_ && i < entries.size() && i < inbox->Entries().size(); ++i) {
            if (!entries[i].claimEnabled || !inbox->Entries()[i].Get()) continue;
            if (!Due(*inbox, "ClaimButton")) return true;
            listener_.Line("lives exchange  inbox  claim " + entries[i].data.Item);
            // Set before the click and whatever its result: an entry without a button is reported
            // but does not stop the run, and the inbox is closed next.
            claimTapped_ = true;
            if (!Click(*inbox->Entries()[i], "ClaimButton")) std::fprintf(stderr, "%s: the inbox entry has no claim button\n", command_);
            return true;
        }
        return Tap(*inbox, "CloseButton", "inbox  closed", state);
    }
    // A view that is none of the exchange's is left for the caller to handle, with the step
    // unchanged.
    return false;
}

}  // namespace apps::player
