#include "apps/player/features/SupportPlay.h"

#include <cstdio>

#include "apps/player/MapPlayer.h"
#include "apps/player/ViewTaps.h"
#include "engine/device/TouchScreenKeyboard.h"
#include "engine/scene/ObjectCast.h"
#include "game/boot/Boot.h"
#include "game/map/core/MainMapFlow.h"
#include "game/map/features/mainmap/MainMapButtonsViewExtension.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "game/support/model/Conversations.h"
#include "game/support/model/SupportUser.h"
#include "game/support/views/AlertView.h"
#include "game/support/views/ConversationView.h"
#include "game/support/views/MessageRenderers.h"
#include "game/support/views/SupportScreenViews.h"
#include "services/economy/ports/IInventoryManager.h"
#include "ui/toolkit/widgets/input/InputField.h"

namespace apps::player {

namespace {

namespace US = VantrelModules::UserSupport;

constexpr const char* kHelpButton = "Views/Settings/HelpButton";

// The gift icon of an answer whose attachments wait to be claimed; none while no entry shows one.
OmbrelUI::UIButton* RewardIcon(US::ConversationView& inbox) {
    for (engine::GameObject* entry : inbox.Entries())
        for (auto* renderer : entry->GetComponentsInChildren<US::MessageAttachmentRenderer>(false))
            if (renderer->TakesTouches() && renderer->button) return renderer->button.Get();
    return nullptr;
}

}  // namespace

SupportPlay::SupportPlay(const Fablewick::Boot& boot, MapPlayerListener& listener, const char* command, int levels, SupportTally& tally, bool answered)
    : listener_(listener), command_(command), levels_(levels), tally_(tally), answered_(answered) {
    inventory_ = boot.GetBuildResult<economy::IInventoryManager>();
    conversations_ = boot.GetBuildResult<US::IConversations>();
    user_ = boot.GetBuildResult<US::IUser>();
}

SupportPlay::~SupportPlay() = default;

bool SupportPlay::Leave(const char* why) {
    std::fprintf(stderr, "%s: %s; the player leaves support\n", command_, why);
    if (tally_.skipped.empty() && !tally_.opened) tally_.skipped = why;
    step_ = step_ == Step::Inbox ? Step::Home : Step::Done;
    return false;
}

bool SupportPlay::BeforeDotTap(VantrelModules::SagaCore::MainMapFlow* map, int levelsCompleted) {
    auto* buttons = MapButtonsOf(map);
    switch (step_) {
        case Step::Done:
            return false;
        case Step::NotYet: {
            if (levelsCompleted < levels_) return false;
            if (!conversations_ || !user_) return Leave("the game composed no support");
            // A player who wrote before comes back only for what an earlier run left: a message
            // not sent, or an answer not claimed.
            const bool firstContact = newPlayer_ && newPlayer_();
            const bool unsent = user_->StoredMessage().has_value();
            const auto conversation = conversations_->GetConversation();
            const bool unclaimed = conversation && !conversation->GetUnclaimedAttachments().empty();
            if (!firstContact && !unsent && !unclaimed) {
                tally_.skipped = "nothing unsent or unclaimed";
                step_ = Step::Done;
                return false;
            }
            if (!buttons || !Click(*buttons, "BottomMenu/Settings")) return Leave("the map's bottom menu has no Settings");
            listener_.Line("support  bottom menu  Settings");
            step_ = Step::SettingsPage;
            return true;
        }
        case Step::SettingsPage: {
            if (!buttons) return Leave("the map's buttons view has gone");
            if (buttons->IsSelecting()) return true;
            if (!Click(*buttons, kHelpButton)) return Leave("the settings page has no help button");
            listener_.Line("support  settings  HelpButton");
            step_ = Step::Inbox;
            patience_ = kPatience;
            gap_.Forget();
            return true;
        }
        case Step::Inbox:
            return true;
        case Step::Home:
            step_ = Step::Done;
            if (buttons) Click(*buttons, "BottomMenu/Home");
            listener_.Line("support  bottom menu  Home");
            return true;
    }
    return false;
}

bool SupportPlay::AfterFrame(OmbrelUI::IUIView* top) {
    if (step_ != Step::Inbox) return false;
    auto* view = engine::ObjectCast<OmbrelUI::UIView>(top);
    if (!view || view->IsClosing()) return false;
    auto* inbox = engine::ObjectCast<US::ConversationView>(top);
    auto* form = engine::ObjectCast<US::UserInformationInputView>(top);
    auto* claim = engine::ObjectCast<US::ClaimView>(top);
    auto* alert = engine::ObjectCast<US::AlertView>(top);
    if (!inbox && !form && !claim && !alert) return false;
    tally_.opened = true;
    const bool waiting = gap_.Waiting(*view);
    if (--patience_ <= 0 && inbox) {
        Leave(replied_ ? "no answer came" : "the inbox took no reply");
        Click(*inbox, "DismissButton");
        return true;
    }
    if (waiting) return true;
    if (alert) {
        tally_.alert = alert->label ? alert->label->Text() : std::string("?");
        ++tally_.alerts;
        listener_.Line("support  alert  " + tally_.alert);
        if (Click(*alert, "DismissButton")) gap_.Tapped();
        // Nothing more is tried this run: what was typed stays kept for a later one.
        patience_ = 0;
        return true;
    }
    if (form) {
        auto* name = widgets::template_parts::ChildComponent<OmbrelUI::InputField>(*form, "Form/Name");
        if (!name) {
            Leave("the name form has no name field");
            return true;
        }
        name->SetText(kName);
        listener_.Line(std::string("support  name form  ") + kName);
        if (Click(*form, "SubmitButton")) gap_.Tapped();
        patience_ = kPatience;
        return true;
    }
    if (claim) {
        // The first claim's: a claim view offered again by a reload claims nothing more.
        if (!claimed_) tally_.coinsBefore = inventory_ ? inventory_->Coins() : 0;
        listener_.Line("support  claim  ClaimButton");
        if (Click(*claim, "ClaimButton")) gap_.Tapped();
        claimed_ = true;
        patience_ = kPatience;
        return true;
    }
    // The inbox itself: the reply first, then the answer's gift, then out.
    if (!replied_) {
        if (!Click(*inbox, "ReplyButton")) {
            Leave("the inbox has no reply button");
            return true;
        }
        engine::TouchScreenKeyboardState& keyboard = engine::TouchScreenKeyboard::State();
        if (!keyboard.current) {
            Leave("the reply opened no keyboard");
            return true;
        }
        // A reply an earlier run could not send comes back in the box; it goes as it is.
        const std::string kept = keyboard.openings.empty() ? std::string() : keyboard.openings.back().text;
        if (kept.empty()) keyboard.current->Type(kMessage);
        tally_.sentText = kept.empty() ? std::string(kMessage) : kept;
        listener_.Line("support  reply  " + tally_.sentText);
        keyboard.current->PressDone();
        replied_ = true;
        patience_ = kPatience;
        return true;
    }
    // Without an agent there is no answer to wait for: out once the message went (the game keeps
    // it no longer).
    if (!answered_ && user_ && !user_->StoredMessage()) {
        listener_.Line("support  inbox  DismissButton");
        Click(*inbox, "DismissButton");
        step_ = Step::Home;
        return true;
    }
    if (claimed_) {
        // Out once the claim has reached the game and what it gave is in the inventory.
        const int coins = inventory_ ? inventory_->Coins() : 0;
        if (coins == tally_.coinsBefore) return true;
        tally_.coinsAfter = coins;
        listener_.Line("support  inbox  DismissButton");
        Click(*inbox, "DismissButton");
        step_ = Step::Home;
        return true;
    }
    // The answer's gift offers its claim by itself; an icon left waiting is tapped.
    if (conversations_ && conversations_->GetConversation() && !conversations_->GetConversation()->GetUnclaimedAttachments().empty())
        if (OmbrelUI::UIButton* icon = RewardIcon(*inbox)) {
            listener_.Line("support  inbox  reward icon");
            icon->OnClick();
            gap_.Again();
        }
    return true;
}

}  // namespace apps::player
