// The daily quest map: the quests as nodes along the drawn path, the player's avatar on the
// current quest, and one of three bottom areas: Play with a coin-priced skip, the cooldown's
// countdown with a coin-priced skip of the wait, or Claim. Passive: the map flow feeds it
// snapshots and listens to its events. Made from "DailyQuest/DailyQuestSagaView".
#pragma once

#include "core/fibers/Coroutine.h"
#include "core/fibers/Fiber.h"
#include "engine/math/Math.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "game/sidefeatures/dailyquest/model/DailyQuest.h"
#include "game/sidefeatures/dailyquest/views/DailyQuestNode.h"
#include "game/screens/widgets/views/ExtensibleView.h"
#include "ui/toolkit/views/IUIViewManager.h"
#include "ui/toolkit/views/UIView.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {
class ComponentRegistry;
}
namespace economy {
class IShopManager;
class IShopSystemHelper;
}  // namespace economy
namespace OmbrelUI {
class UILabel;
class UISprite;
}  // namespace OmbrelUI

namespace VantrelModules::DailyQuest {

class DailyQuestSpline;

inline constexpr std::string_view kSkipPlayShopItem = "ShopItemSkipPlayDailyQuest";
inline constexpr std::string_view kSkipWaitShopItem = "ShopItemSkipWaitDailyQuest";
inline constexpr std::string_view kPlayerAvatarTemplate = "DailyQuest/DailyQuestPlayerAvatar";

// What the map needs besides the model: the cooldown text, the item kinds and the shop.
struct DailyQuestMapServices {
    std::function<std::string()> timeLabelUpdateCallback;
    ItemClassifier classify;
    // None: the skip buttons buy nothing and show no price.
    std::shared_ptr<economy::IShopSystemHelper> shop;
    std::shared_ptr<economy::IShopManager> shopItems;
};

// What the game adds to the map, as a component on the map's object; a map without one skips
// these calls. Filled by DailyQuestViewExtension.h.
class IDailyQuestSagaViewExtension {
public:
    virtual ~IDailyQuestSagaViewExtension() = default;
    // Asked with each snapshot: visible only while no reward is pending.
    virtual void UpdateCloseButtonVisibility(bool isVisible) = 0;
    // Coins that a friend sent fly from a point of the world to the coin counter.
    virtual void AnimateCoinsForFriend(engine::Vector3 fromWorldPos, int amount) = 0;
};

// Parts: "Path" (the spline, its node children), "PlayPivot", "ClaimPivot", "WaitPivot",
// "WaitPivot/TimeLeft", "PlayPivot/SkipPrice", "WaitPivot/SkipPrice", "ClaimRewardBackFill",
// "FocusedChestPivot". Buttons: "PlayPivot/PlayButton", "PlayPivot/SkipButton",
// "WaitPivot/SkipButton", "ClaimPivot/ClaimButton", "CloseButton".
class DailyQuestSagaView : public widgets::ExtensibleView<IDailyQuestSagaViewExtension> {
public:
    using IExtension = IDailyQuestSagaViewExtension;
    static constexpr std::string_view ClassName = "DailyQuestSagaView";
    static constexpr std::string_view TemplatePath = "DailyQuest/DailyQuestSagaView";
    static constexpr float kCrossOutInterval = 0.3f;
    static constexpr float kAvatarMoveSeconds = 0.2f;

    DailyQuestSagaView();
    ~DailyQuestSagaView() override;

    engine::Ref<DailyQuestSpline> path;
    engine::Ref<engine::GameObject> playPivot, claimPivot, waitPivot, focusedChestPivot;
    engine::Ref<OmbrelUI::UILabel> timeLeft, skipPlayingPriceLabel, skipWaitingPriceLabel;
    engine::Ref<OmbrelUI::UISprite> claimRewardBackFill;

    // Builds the nodes of the configured quests (hiding the slots past them), draws the path and
    // places the avatar on the current quest.
    void Initialize(std::vector<DailyQuestInfo> infos, std::shared_ptr<DailyQuest> dailyQuestManager, DailyQuestMapServices services);
    void UpdateFromState(const DailyQuestChallengeState& state);
    [[nodiscard]] Fibers::Coroutine AnimateCrossingOutMissedQuests(int missed, int furthestAvailableQuestIndex);
    [[nodiscard]] Fibers::Coroutine MoveAvatar(int questIndex);
    // Toggles that node's bubble and closes every other; none closes all.
    void NodeRewardClicked(DailyQuestNode* node);
    DailyQuestNode* GetNode(int index) const;
    int NodeCount() const { return static_cast<int>(nodes.size()); }
    std::string CountDownText() const;
    engine::GameObject* Avatar() const { return avatar.Get(); }

    engine::EventView<> PlayClicked() { return playClicked; }
    engine::EventView<> ClickedClose() { return clickedClose; }
    engine::EventView<> ClickedClaim() { return clickedClaim; }
    engine::EventView<> QuestSkipped() { return questSkipped; }
    engine::EventView<> CooldownSkipped() { return cooldownSkipped; }

    void PlayButtonClicked() { playClicked(); }
    void CloseButtonClicked() { clickedClose(); }
    void ClaimButtonClicked() { clickedClaim(); }
    void SkipPlayingClicked() { Buy(kSkipPlayShopItem, questSkipped); }
    void SkipWaitingClicked() { Buy(kSkipWaitShopItem, cooldownSkipped); }

    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;
    void ViewWillDisappear() override;

private:
    void FillInParts();
    void Buy(std::string_view shopItem, engine::Event<>& onSuccess);
    void ShowPrice(const engine::Ref<OmbrelUI::UILabel>& label, std::string_view shopItem);
    bool DotPosition(int index, engine::Vector3& position) const;
    Fibers::Coroutine CountDown();
    Fibers::Coroutine Purchase(std::string shopItem, engine::Event<>* onSuccess);

    std::vector<engine::Ref<DailyQuestNode>> nodes;
    std::vector<engine::Subscription> nodeClicks;
    std::shared_ptr<DailyQuest> model;
    DailyQuestMapServices services;
    engine::Ref<engine::GameObject> avatar;
    engine::Event<> playClicked, clickedClose, clickedClaim, questSkipped, cooldownSkipped;
    Fibers::Fiber cooldownFiber{Fibers::FiberBucket::Update};
    Fibers::Fiber purchaseFiber{Fibers::FiberBucket::Update};
};

// The five small views; each closes with 0 from its one button ("DismissButton" or
// "CloseButton"). Shown with no parameters except the missed days' count.
class DailyQuestSmallView : public OmbrelUI::UIView {
public:
    DailyQuestSmallView();
    void Dismiss() { Close(0); }
    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;
};
class DailyQuestUnlockedView final : public DailyQuestSmallView {
public:
    static constexpr std::string_view ClassName = "DailyQuestUnlockedView";
    static constexpr std::string_view TemplatePath = "DailyQuest/DailyQuestUnlockedView";
};
class DailyQuestWelcomeView final : public DailyQuestSmallView {
public:
    static constexpr std::string_view ClassName = "DailyQuestWelcomeView";
    static constexpr std::string_view TemplatePath = "DailyQuest/DailyQuestWelcomeView";
};
class DailyQuestCompletedView final : public DailyQuestSmallView {
public:
    static constexpr std::string_view ClassName = "DailyQuestCompletedView";
    static constexpr std::string_view TemplatePath = "DailyQuest/DailyQuestCompletedView";
};
// Parameter: the number of missed days. Part: "Message".
class DailyQuestInfoDaysView final : public DailyQuestSmallView {
public:
    static constexpr std::string_view ClassName = "DailyQuestInfoDaysView";
    static constexpr std::string_view TemplatePath = "DailyQuest/DailyQuestInfoDaysView";
    engine::Ref<OmbrelUI::UILabel> message;
    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;
};
// Part: "Description", with the required level of the current configuration.
class DailyQuestLockedView final : public DailyQuestSmallView {
public:
    static constexpr std::string_view ClassName = "DailyQuestLockedView";
    static constexpr std::string_view TemplatePath = "DailyQuest/DailyQuestLockedView";
    engine::Ref<OmbrelUI::UILabel> description;
    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;
};

// Shows a view of the feature from its template (pooled on first use) and ends when it closed;
// at once when it cannot be shown.
[[nodiscard]] Fibers::Coroutine ShowAndWaitFor(std::string_view templatePath, std::type_index viewType,
                                               OmbrelUI::OptionalViewParameters parameters = std::nullopt);
// The saga view shown (pooled on first use); none when it cannot be shown.
DailyQuestSagaView* ShowSagaView();

void RegisterDailyQuestViewComponents(engine::ComponentRegistry& registry);

}  // namespace VantrelModules::DailyQuest
