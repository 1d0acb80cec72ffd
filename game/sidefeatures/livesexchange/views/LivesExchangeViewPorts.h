// What the lives exchange's controllers see of its six views: click events and what to show.
// Views take no decisions; each belongs to the scene and lives until its controller closes it.
#pragma once

#include "core/game/ItemAmount.h"
#include "engine/math/Math.h"
#include "engine/scene/Event.h"
#include "game/sidefeatures/livesexchange/model/LivesExchangeConfig.h"
#include "game/sidefeatures/livesexchange/model/LivesExchangeInbox.h"
#include "runtime/util/time/TimeSpan.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace VantrelModules::ViewFramework {
class IView;
}
namespace widgets {
class IInventoryDisplayHelper;
}

namespace VantrelModules::LivesExchange {

// "hh:mm:ss" of the remainder; whole days are not shown, so 30 h 5 min reads "06:05:00".
std::string FormatCooldown(runtime::util::TimeSpan left);

class ILivesExchangeNotificationBadge {
public:
    virtual ~ILivesExchangeNotificationBadge() = default;
    virtual void Hide() = 0;
    virtual void DisplayNumber(int number) = 0;
    virtual void DisplayAlert() = 0;
};

class ILivesExchangeView {
public:
    virtual ~ILivesExchangeView() = default;
    virtual ViewFramework::IView& FrameworkView() = 0;
    virtual void CloseView(int result) = 0;
    engine::EventView<> CloseClicked() { return closeClicked_; }
    void RaiseCloseClicked() { closeClicked_(); }

protected:
    engine::Event<> closeClicked_;
};

class ILivesExchangeMainView : public virtual ILivesExchangeView {
public:
    engine::EventView<> SendLivesClicked() { return sendLivesClicked_; }
    engine::EventView<> RequestLivesClicked() { return requestLivesClicked_; }
    engine::EventView<> InboxClicked() { return inboxClicked_; }
    void RaiseSendLivesClicked() { sendLivesClicked_(); }
    void RaiseRequestLivesClicked() { requestLivesClicked_(); }
    void RaiseInboxClicked() { inboxClicked_(); }
    virtual ILivesExchangeNotificationBadge& RequestLivesNotification() = 0;
    virtual ILivesExchangeNotificationBadge& SendLivesNotification() = 0;
    virtual ILivesExchangeNotificationBadge& InboxNotification() = 0;

protected:
    engine::Event<> sendLivesClicked_, requestLivesClicked_, inboxClicked_;
};

class ILivesExchangeRequestLivesView : public virtual ILivesExchangeView {
public:
    engine::EventView<> RequestLivesClicked() { return requestLivesClicked_; }
    engine::EventView<> OpenInboxClicked() { return openInboxClicked_; }
    void RaiseRequestLivesClicked() { requestLivesClicked_(); }
    void RaiseOpenInboxClicked() { openInboxClicked_(); }
    virtual void DisplayNormalState(bool isAskingForFavourBack, const std::string& lifeType) = 0;
    virtual void DisplayCooldownState() = 0;
    virtual void UpdateCooldownTimer(runtime::util::TimeSpan timeLeft) = 0;
    virtual void DisplayInboxFullState() = 0;

protected:
    engine::Event<> requestLivesClicked_, openInboxClicked_;
};

class ILivesExchangeRequestLivesResultView : public virtual ILivesExchangeView {};
class ILivesExchangeTutorialView : public virtual ILivesExchangeView {};

class ILivesExchangeSendLivesView : public virtual ILivesExchangeView {
public:
    engine::EventView<> SendLivesClicked() { return sendLivesClicked_; }
    void RaiseSendLivesClicked() { sendLivesClicked_(); }
    // The progress bar against the reward's requirement and its items in the chest; none shows no reward.
    virtual void Initialize(const std::optional<LivesExchangeConfig::Reward>& reward, int currentProgress) = 0;
    virtual void DisplayNormalState() = 0;
    virtual void DisplayCooldownState() = 0;
    // The title of the disabled send button.
    virtual void UpdateTimer(runtime::util::TimeSpan timeLeft) = 0;
    virtual void SetProgressBar(int current, int required) = 0;
    virtual void HideRewardBubble() = 0;
    virtual void SetRewardItems(const std::vector<game::ItemAmount>& items) = 0;

protected:
    engine::Event<> sendLivesClicked_;
};

// One listed inbox entry as the view holds it.
struct LivesExchangeInboxEntry {
    LivesExchangeInboxItemData data;
    bool claimEnabled = false;
    // Where the entry's icon is, for the claimed item to fly from.
    engine::Vector3 iconPosition{};
};

// The inbox's list logic, shared by every inbox view: entries are listed once when the view opens
// and never added or removed while it is open, so an emptied entry stays with 0.
class LivesExchangeInboxList {
public:
    void Initialize(const std::vector<LivesExchangeInboxItemData>& items);
    // Claiming lives is allowed exactly when not all lives are full.
    void SetAllLivesFull(bool full) { livesClaimingEnabled_ = !full; }
    bool MayClaim(const LivesExchangeInboxItemData& data) const;
    // The first entry with the same item and obtain type takes the amount; false when none matches.
    bool OnInboxItemChanged(const LivesExchangeInboxItemData& data);
    void TryToEnableAllClaimButtons();
    void DisableAllClaimButtons();
    bool ShowsEmptyGroup() const { return entries_.empty(); }
    std::vector<LivesExchangeInboxEntry>& Entries() { return entries_; }
    const std::vector<LivesExchangeInboxEntry>& Entries() const { return entries_; }

private:
    std::vector<LivesExchangeInboxEntry> entries_;
    bool livesClaimingEnabled_ = true;
};

class ILivesExchangeInboxView : public virtual ILivesExchangeView {
public:
    // The index of the entry in the list.
    engine::EventView<int> ClaimItemClicked() { return claimItemClicked_; }
    void RaiseClaimItemClicked(int entry) { claimItemClicked_(entry); }
    virtual void Initialize(std::shared_ptr<widgets::IInventoryDisplayHelper> displayHelper) = 0;
    virtual void InitializeInboxItemList(const std::vector<LivesExchangeInboxItemData>& items) = 0;
    virtual void UpdateTitleLabel(bool areAllLivesFull) = 0;
    virtual void OnInboxItemChanged(const LivesExchangeInboxItemData& data) = 0;
    virtual void TryToEnableAllClaimButtons() = 0;
    virtual void DisableAllClaimButtons() = 0;
    virtual const LivesExchangeInboxList& List() const = 0;

protected:
    engine::Event<int> claimItemClicked_;
};

// Makes the six views from their templates; none when a template cannot be had.
class IAssetModel {
public:
    virtual ~IAssetModel() = default;
    virtual ILivesExchangeMainView* CreateLivesExchangeMainView() = 0;
    virtual ILivesExchangeInboxView* CreateLivesExchangeInboxView() = 0;
    virtual ILivesExchangeRequestLivesView* CreateLivesExchangeRequestLivesView() = 0;
    virtual ILivesExchangeSendLivesView* CreateLivesExchangeSendLivesView() = 0;
    virtual ILivesExchangeRequestLivesResultView* CreateLivesExchangeRequestLivesResultView() = 0;
    virtual ILivesExchangeTutorialView* CreateLivesExchangeTutorialView() = 0;
};

// The texts the views show, translated.
std::string RequestTitle(bool isAskingForFavourBack);
std::string InboxTitle(bool areAllLivesFull);
// None for an obtain type the template's own text stays for.
std::optional<std::string> OriginText(const LivesExchangeInboxItemData& data);

}  // namespace VantrelModules::LivesExchange
