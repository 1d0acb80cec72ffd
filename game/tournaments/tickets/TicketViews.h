// The ticket shop (the packs of one rank at a time, the best offer marked with its saving), one
// pack's cell, and the ticket panel that shows the player's tickets and flies tickets in and out.
//
// TicketShopView: shown with no parameters, then Initialize(tournament, the rank the player
// needs). Closes with 0 on dismiss, with 1 after a purchase (bought or not) of a pack of the
// required rank.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/fibers/Fiber.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "game/screens/widgets/frames/DefaultRewardTarget.h"
#include "game/screens/widgets/views/ExtensibleView.h"
#include "game/tournaments/ranked/data/TournamentData.h"
#include "services/economy/ports/IShopManager.h"

namespace engine {
class ComponentRegistry;
}
namespace OmbrelUI {
class UILabel;
class UISprite;
}  // namespace OmbrelUI
namespace VantrelModules::Tournament {
class ITournament;
class ITournamentRankSelectButton;
}  // namespace VantrelModules::Tournament

namespace Fablewick::Tournament {

// Template parts, when unset: labels "Amount", "SaveTitle", "SaveAmount", "Price"; sprite
// "TicketIcon"; object "BestOffer"; the stacks "Stacks/Stack0", "Stacks/Stack1", ... Its button
// buys.
class TicketShopItem : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "TicketShopItem";
    static constexpr std::string_view kTemplate = "Tournament/TicketShopItem";
    using Callback = std::function<void(TicketShopItem*)>;

    engine::Ref<OmbrelUI::UILabel> amountOfTickets, saveTitle, saveAmount, price;
    engine::Ref<OmbrelUI::UISprite> ticketIcon;
    engine::Ref<engine::GameObject> bestOfferSticker;
    std::vector<engine::Ref<engine::GameObject>> ticketStaks;

    // discount: the best offer's saving; none shows no saving.
    void Init(std::shared_ptr<const economy::ShopItem> shopItem, bool bestOffer, std::optional<std::string> discount,
              VantrelModules::Tournament::TournamentRank rank, int tier, Callback callback);
    void ButtonClicked();
    const std::shared_ptr<const economy::ShopItem>& GetShopItem() const { return shopItem_; }
    VantrelModules::Tournament::TournamentRank Rank() const { return rank_; }
    engine::Vector3 GetTicketSpawnPos() const;

protected:
    void Awake() override;

private:
    std::shared_ptr<const economy::ShopItem> shopItem_;
    VantrelModules::Tournament::TournamentRank rank_ = VantrelModules::Tournament::TournamentRank::None;
    int tier_ = 0;
    Callback callback_;
    engine::Subscription click_;
};

// Template parts, when unset: "Bronze/Amount", "Bronze/Icon", and the same under "Silver" and
// "Gold" (a panel may have only the bronze group). flyingTicketTemplate names the flying ticket's
// template; none flies nothing.
class TicketPanel : public engine::Behaviour, public widgets::IRewardTarget {
public:
    static constexpr std::string_view ClassName = "TicketPanel";
    static constexpr float kFlightSeconds = 0.5f;
    enum class AnimationDirection { IntoPanel = 0, FromPanel = 1 };

    struct Group {
        engine::Ref<OmbrelUI::UILabel> amount;
        engine::Ref<OmbrelUI::UISprite> icon;
    };
    Group bronze, silver, gold;
    std::string flyingTicketTemplate;

    void InjectDependencies(std::shared_ptr<VantrelModules::Tournament::ITournament> tournament);
    void SetRank(VantrelModules::Tournament::TournamentRank rank);
    VantrelModules::Tournament::TournamentRank Rank() const { return rank_; }
    void UpdateAmount();
    void SetAmountForType(VantrelModules::Tournament::TournamentRank rank, int amount);
    void IncreaseAmountForType(VantrelModules::Tournament::TournamentRank rank);
    // Each group shows its tickets less the count still to be celebrated under its rank (1 to 3).
    void UpdateAllAmounts(const std::map<int, int>& nonCelebratedRewards);
    engine::Vector3 GetTicketPositionForRank(VantrelModules::Tournament::TournamentRank rank) const;
    [[nodiscard]] Fibers::Coroutine AnimateTicket(VantrelModules::Tournament::TournamentRank rank, AnimationDirection direction, engine::Vector3 otherPos);
    bool ForcedAmounts() const { return forcedAmounts_; }
    // Tickets flown so far (each flight counts once it has started).
    int TicketsFlown() const { return ticketsFlown_; }

    void Initialize() override;
    bool TryGetTransformTarget(const economy::InventoryItem& item, engine::Transform*& target) override;
    bool TryGetAmountLabel(const economy::InventoryItem& item, OmbrelUI::UILabel*& label) override;
    void DisableInventoryListeners() override { forcedAmounts_ = true; }
    void ReEnableInventoryListeners() override { forcedAmounts_ = false; }

protected:
    void Awake() override;
    void Update() override;

private:
    bool HasAllGroups() const;
    Group* GroupOf(VantrelModules::Tournament::TournamentRank rank);
    Group* GroupOfItem(const economy::InventoryItem& item);
    int Tickets(VantrelModules::Tournament::TournamentRank rank) const;

    std::shared_ptr<VantrelModules::Tournament::ITournament> tournament_;
    VantrelModules::Tournament::TournamentRank rank_ = VantrelModules::Tournament::TournamentRank::Bronze;
    bool forcedAmounts_ = false;
    int ticketsFlown_ = 0;
};

class TicketShopView;
class TicketShopViewExtension {
public:
    virtual ~TicketShopViewExtension() = default;
    virtual void PurchaseSuccessful() = 0;
    virtual void AnimatedItemLandingInInventory() = 0;
};

// Template parts, when unset: "TicketList" (where the packs go), a TicketPanel below the view,
// rank buttons "RankButtons/Bronze", "RankButtons/Silver", "RankButtons/Gold", and the buttons
// "DismissButton".
class TicketShopView : public widgets::ExtensibleView<TicketShopViewExtension> {
public:
    static constexpr const char* ClassName = "TicketShopView";
    static constexpr std::string_view kAnalyticsTag = "TicketShopView";
    using IExtension = TicketShopViewExtension;

    engine::Ref<engine::GameObject> ticketList;
    engine::Ref<TicketPanel> ticketPanel;
    std::vector<VantrelModules::Tournament::ITournamentRankSelectButton*> rankButtons;
    // The packs shown at most.
    int ticketTiers = 3;

    void Initialize(std::shared_ptr<VantrelModules::Tournament::ITournament> tournament, VantrelModules::Tournament::TournamentRank rank);
    void ViewWillAppear() override;
    void SelectRank(VantrelModules::Tournament::TournamentRank rank);
    void DismissClicked() { Close(0); }
    void HandleTicketButtonClicked(TicketShopItem* item);

    VantrelModules::Tournament::TournamentRank SelectedRank() const { return selectedRank_; }
    const std::vector<engine::Ref<TicketShopItem>>& TicketElements() const { return ticketElements_; }
    bool Purchasing() const { return !purchaseFiber.IsTerminated(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void FindPanel();
    void FillPacks();
    void RefreshPacks();
    // Gives row i pack i of the selected rank; rows without a pack are hidden.
    void ShowPacks(bool lowerCaseIdentifiers);
    [[nodiscard]] Fibers::Coroutine Purchase(engine::Ref<TicketShopItem> item);

    std::shared_ptr<VantrelModules::Tournament::ITournament> tournament_;
    VantrelModules::Tournament::TournamentRank requiredRank_ = VantrelModules::Tournament::TournamentRank::Bronze;
    VantrelModules::Tournament::TournamentRank selectedRank_ = VantrelModules::Tournament::TournamentRank::Bronze;
    std::vector<engine::Ref<TicketShopItem>> ticketElements_;
    std::vector<engine::Subscription> buttons_;
    Fibers::Fiber purchaseFiber{Fibers::FiberBucket::Update};
};

void RegisterTicketViews(engine::ComponentRegistry& registry);

}  // namespace Fablewick::Tournament
