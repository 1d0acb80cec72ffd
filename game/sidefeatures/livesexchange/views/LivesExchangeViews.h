// The lives exchange's six views and the asset model that makes them from the templates of the
// same names under "LivesExchange/". Buttons without a receiver send their method to the view:
// "CloseClicked" everywhere, "SendLivesClicked", "RequestLivesClicked", "InboxClicked",
// "OpenInboxClicked".
#pragma once

#include "engine/scene/Object.h"
#include "game/sidefeatures/livesexchange/views/LivesExchangeViewPorts.h"
#include "game/sidefeatures/livesexchange/views/LivesExchangeWidgets.h"
#include "ui/toolkit/views/UIView.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class ComponentRegistry;
}
namespace widgets {
class LifeBar;
}

namespace VantrelModules::LivesExchange {

// The close button and the closing every view shares.
template <class Face>
class LivesExchangeViewBase : public OmbrelUI::UIView, public Face {
public:
    LivesExchangeViewBase() {
        OnMessage("CloseClicked", [this] { this->RaiseCloseClicked(); });
    }
    ViewFramework::IView& FrameworkView() override { return *this; }
    void CloseView(int result) override {
        if (!IsClosing()) Close(std::any(result));
    }

protected:
    void Awake() override;
};

// Parts: "RequestLivesBadge", "SendLivesBadge", "InboxBadge".
class LivesExchangeMainView final : public LivesExchangeViewBase<ILivesExchangeMainView> {
public:
    static constexpr std::string_view ClassName = "LivesExchangeMainView";
    LivesExchangeMainView();
    engine::Ref<LivesExchangeNotificationBadge> requestBadge, sendBadge, inboxBadge;
    ILivesExchangeNotificationBadge& RequestLivesNotification() override { return Badge(requestBadge); }
    ILivesExchangeNotificationBadge& SendLivesNotification() override { return Badge(sendBadge); }
    ILivesExchangeNotificationBadge& InboxNotification() override { return Badge(inboxBadge); }

protected:
    void Awake() override;

private:
    ILivesExchangeNotificationBadge& Badge(const engine::Ref<LivesExchangeNotificationBadge>& badge);
};

// Parts: groups "Normal", "Cooldown", "InboxFull"; labels "Title", "CooldownLabel"; a life bar.
class LivesExchangeRequestLivesView final : public LivesExchangeViewBase<ILivesExchangeRequestLivesView> {
public:
    static constexpr std::string_view ClassName = "LivesExchangeRequestLivesView";
    LivesExchangeRequestLivesView();
    engine::Ref<engine::GameObject> normalGroup, cooldownGroup, inboxFullGroup;
    engine::Ref<OmbrelUI::UILabel> titleLabel, cooldownLabel;
    engine::Ref<widgets::LifeBar> lifeBar;
    void DisplayNormalState(bool isAskingForFavourBack, const std::string& lifeType) override;
    void DisplayCooldownState() override;
    void UpdateCooldownTimer(runtime::util::TimeSpan timeLeft) override;
    void DisplayInboxFullState() override;

protected:
    void Awake() override;

private:
    void ShowOnly(const engine::Ref<engine::GameObject>& group);
};

class LivesExchangeRequestLivesResultView final : public LivesExchangeViewBase<ILivesExchangeRequestLivesResultView> {
public:
    static constexpr std::string_view ClassName = "LivesExchangeRequestLivesResultView";
};

class LivesExchangeTutorialView final : public LivesExchangeViewBase<ILivesExchangeTutorialView> {
public:
    static constexpr std::string_view ClassName = "LivesExchangeTutorialView";
};

// Parts: groups "NoCooldown", "ActiveCooldown"; "DisabledSendButton" with its label "Title";
// the chest "Chest" and the progress bar "ProgressBar".
class LivesExchangeSendLivesView final : public LivesExchangeViewBase<ILivesExchangeSendLivesView> {
public:
    static constexpr std::string_view ClassName = "LivesExchangeSendLivesView";
    LivesExchangeSendLivesView();
    engine::Ref<engine::GameObject> noCooldownGroup, activeCooldownGroup;
    engine::Ref<OmbrelUI::UILabel> disabledButtonTitle;
    engine::Ref<LivesExchangeChest> chest;
    engine::Ref<LivesExchangeProgressBar> progressBar;
    void Initialize(const std::optional<LivesExchangeConfig::Reward>& reward, int currentProgress) override;
    void DisplayNormalState() override;
    void DisplayCooldownState() override;
    void UpdateTimer(runtime::util::TimeSpan timeLeft) override;
    void SetProgressBar(int current, int required) override;
    void HideRewardBubble() override;
    void SetRewardItems(const std::vector<game::ItemAmount>& items) override;

protected:
    void Awake() override;
};

// Parts: "Title", the list's parent "Items", the empty-inbox group "EmptyInbox"; entries are made
// from "entryTemplate".
class LivesExchangeInboxView final : public LivesExchangeViewBase<ILivesExchangeInboxView> {
public:
    static constexpr std::string_view ClassName = "LivesExchangeInboxView";
    engine::Ref<OmbrelUI::UILabel> titleLabel;
    engine::Ref<engine::GameObject> itemsParent, emptyInboxGroup;
    std::string entryTemplate = "LivesExchange/LivesExchangeInboxItem";

    void Initialize(std::shared_ptr<widgets::IInventoryDisplayHelper> displayHelper) override { displayHelper_ = std::move(displayHelper); }
    void InitializeInboxItemList(const std::vector<LivesExchangeInboxItemData>& items) override;
    void UpdateTitleLabel(bool areAllLivesFull) override;
    void OnInboxItemChanged(const LivesExchangeInboxItemData& data) override;
    void TryToEnableAllClaimButtons() override;
    void DisableAllClaimButtons() override;
    const LivesExchangeInboxList& List() const override { return list_; }
    const std::vector<engine::Ref<LivesExchangeVisualInboxItem>>& Entries() const { return entries_; }

protected:
    void Awake() override;

private:
    void Refresh();
    LivesExchangeInboxList list_;
    std::vector<engine::Ref<LivesExchangeVisualInboxItem>> entries_;
    std::vector<engine::Subscription> clicks_;
    std::shared_ptr<widgets::IInventoryDisplayHelper> displayHelper_;
};

// Makes each view from "LivesExchange/<view name>"; none when the template is missing or carries no such view.
class AssetModel final : public IAssetModel {
public:
    static constexpr std::string_view kFolder = "LivesExchange/";
    ILivesExchangeMainView* CreateLivesExchangeMainView() override;
    ILivesExchangeInboxView* CreateLivesExchangeInboxView() override;
    ILivesExchangeRequestLivesView* CreateLivesExchangeRequestLivesView() override;
    ILivesExchangeSendLivesView* CreateLivesExchangeSendLivesView() override;
    ILivesExchangeRequestLivesResultView* CreateLivesExchangeRequestLivesResultView() override;
    ILivesExchangeTutorialView* CreateLivesExchangeTutorialView() override;
};

// The views and widgets, under their class names.
void RegisterLivesExchangeViewComponents(engine::ComponentRegistry& registry);

}  // namespace VantrelModules::LivesExchange
