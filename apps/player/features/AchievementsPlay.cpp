/*
 * Claims one achievement through the map's own buttons and keeps a tally of what was unlocked,
 * claimed and granted. The constructor subscribes to the inventory and to completed achievements,
 * so those entries arrive by event, while Watch looks for the notification on each call.
 * BeforeDotTap walks the page through its states, one step a call, and returns true when it has
 * used the frame, which the caller should then leave alone.
 */
#include "apps/player/features/AchievementsPlay.h"

#include <algorithm>
#include <cstdio>

#include "apps/player/MapPlayer.h"
#include "apps/player/ViewTaps.h"
#include "core/bootstrap/ManagerRepository.h"
#include "engine/scene/ObjectCast.h"
#include "game/boot/Boot.h"
#include "game/map/core/MainMapFlow.h"
#include "game/map/features/mainmap/MainMapButtonsViewExtension.h"
#include "game/sidefeatures/achievements/model/AchievementsManager.h"
#include "game/sidefeatures/achievements/views/AchievementItem.h"
#include "game/sidefeatures/achievements/views/AchievementsListModel.h"
#include "game/sidefeatures/achievements/views/AchievementsNotificationView.h"
#include "game/sidefeatures/achievements/views/AchievementsView.h"
#include "services/economy/ports/IInventoryManager.h"

namespace apps::player {

namespace {

namespace AC = VantrelModules::Achievements;

}  // namespace

AchievementsPlay::AchievementsPlay(const Fablewick::Boot& boot, MapPlayerListener& listener, const char* command, AchievementsTally& tally)
    : listener_(listener), command_(command), tally_(tally) {
    manager_ = VantrelModules::Foundation::ManagerRepository::TryGet<AC::AchievementsManager>();
    // Subscribed before the manager is checked, and kept in a member so that the subscription
    // lasts as long as this object.
    if (const auto inventory = boot.GetBuildResult<economy::IInventoryManager>())
        granted_ = inventory->InventoryChanged().Subscribe([this](const economy::ItemChangeInfo* change) {
            // Only gains tagged as achievement gifts count; spending and grants from other causes
            // are passed over. A gain of 3 is noted as "3x" and the item's name.
            if (change && change->ChangeByAmount > 0 && change->ProductOrCause == std::string(AC::kAchievementsGiftTag))
                tally_.reward.push_back(std::to_string(change->ChangeByAmount) + "x" + change->Item.ToString());
        });
    if (!manager_) return;
    // Claims made before this run are listed apart, so that they are not taken for the player's
    // own.
    for (const auto& achievement : manager_->GetAllMetaData())
        if (achievement && manager_->IsAchievementClaimed(*achievement)) tally_.claimedEarlier.push_back(achievement->Id());
    completed_ = manager_->OnAchievementCompleted().Subscribe([this](const AC::AchievementAsset& achievement) {
        tally_.unlocked.push_back(achievement.Id());
        listener_.Line("achievement  " + achievement.Id() + "  unlocked");
    });
}

AchievementsPlay::~AchievementsPlay() = default;

bool AchievementsPlay::NoticeView(OmbrelUI::IUIView* top) { return engine::ObjectCast<AC::AchievementsNotificationView>(top) != nullptr; }

void AchievementsPlay::Watch(OmbrelUI::IUIView* top, bool inLevel) {
    // The flag keeps it to one line a run, however many frames the notification stays on top.
    if (inLevel && !tally_.notifiedInLevel && NoticeView(top)) {
        tally_.notifiedInLevel = true;
        listener_.Line("achievement  notification shown in a level");
    }
}

bool AchievementsPlay::BeforeDotTap(VantrelModules::SagaCore::MainMapFlow* map) {
    // Done is final: after one pass, or a missing menu button, later calls leave the frame to the
    // caller.
    if (page_ == Page::Done || !manager_) return false;
    auto* buttons = MapButtonsOf(map);
    if (!buttons) return false;
    if (page_ == Page::Closed) {
        // With nothing to claim the state stays Closed, so an achievement unlocked later still
        // opens the page.
        if (manager_->GetTotalUnclaimedAchievements() == 0) return false;
        listener_.Line("achievements  bottom menu  Achievements");
        if (!Click(*buttons, "BottomMenu/Achievements")) {
            std::fprintf(stderr, "%s: the map's bottom menu has no Achievements; the claim is left out\n", command_);
            page_ = Page::Done;
            return false;
        }
        // The page is read on the next call, not in the frame of the tap that opens it.
        page_ = Page::Opened;
        return true;
    }
    if (page_ == Page::Opened) {
        auto* list = buttons->gameObject()->GetComponentInChildren<AC::AchievementsView>(true);
        const std::vector<AC::AchievementItem*> items = list ? list->Items() : std::vector<AC::AchievementItem*>();
        // An item counts as claimable by its button being visible, not by the manager's figures,
        // so the tap goes to something a player could see.
        const auto offered = std::find_if(items.begin(), items.end(), [](AC::AchievementItem* item) {
            return item->ClaimButton.Get() && item->ClaimButton->activeInHierarchy();
        });
        if (offered == items.end()) {
            std::fprintf(stderr, "%s: the achievements page offers no claim; the claim is left out\n", command_);
        } else {
            const std::string id = (*offered)->Achievement() ? (*offered)->Achievement()->Id() : std::string("?");
            listener_.Line("achievements  " + id + "  ClaimButton");
            // The id is tallied only when the button took the tap; the line above is written
            // either way.
            if (Click(**offered, "ClaimButton")) tally_.claimed.push_back(id);
        }
        // Entered even when no claim was offered, so the next call still goes back to the home
        // page.
        page_ = Page::Claiming;
        return true;
    }
    // The claim's gift has been opened and the map is idle again: the home page.
    if (auto* list = buttons->gameObject()->GetComponentInChildren<AC::AchievementsView>(true); list && list->IsClaiming()) return true;
    // Reached only when the list no longer reports a claim in progress; until then each call holds
    // the frame. Done is set before the tap, so Home is tried once, whether or not its button is
    // found.
    page_ = Page::Done;
    listener_.Line("achievements  bottom menu  Home");
    Click(*buttons, "BottomMenu/Home");
    return true;
}

}  // namespace apps::player
