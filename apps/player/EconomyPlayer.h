// The scripted player's economy, on top of its map play (MapPlayer.h): on the idle map it taps the
// coin counter and buys the first coin pack in the shop with real money, watches its gift and closes
// the shop; a special offer's popup it buys with its buy button; at an endless offer's popup it
// claims the front tier when it is free (once a run, with the tier's own claim button) and closes
// the view; at the first start view where its coins cover a pre-game booster it takes one, bought in
// the buy-item view, and plays with it; with one level of its run left to play it quits that level
// through the pause menu after a shot, again and again (each quit costs a life) until the
// out-of-lives view shows, refills the lives there for coins and plays on (it starts quitting only
// with the coins for the refill; out of lives without them, it closes the view and stops). Everything goes through the
// views' own buttons. It keeps a tally of what it bought and what it was given, for the summary.
#pragma once

#include "apps/player/features/AchievementsPlay.h"
#include "apps/player/features/AdsPlay.h"
#include "apps/player/features/DailyQuestPlay.h"
#include "apps/player/features/LivesExchangePlay.h"
#include "apps/player/features/SeasonPassPlay.h"
#include "apps/player/features/SideViewsPlay.h"
#include "apps/player/features/SignInPlay.h"
#include "apps/player/features/TournamentsPlay.h"
#include "apps/player/features/TreasureHuntPlay.h"
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "apps/player/MapPlayer.h"
#include "apps/player/TopViewKinds.h"
#include "apps/player/features/SupportPlay.h"
#include "engine/scene/Event.h"

namespace Fablewick {
class Boot;
}
namespace VantrelModules::FeatureManager {
class IFeatureManager;
}
namespace economy {
class IInventoryManager;
class IShopManager;
}

namespace apps::player {

struct EconomyPurchase {
    // The shop item, or "offer <instance id>".
    std::string what;
    // "real money" or "coins".
    std::string paid;
    // "ok", "cancelled", "failed" or "pending".
    std::string outcome;
};

struct EconomyTally {
    std::vector<EconomyPurchase> purchases;
    // Gift and reward views that showed, each once.
    int presentations = 0;
    // Grants that reached the inventory (an item each time its amount rose).
    int itemsGranted = 0;
    // Lives the play flow charged, and refills bought in the out-of-lives view.
    int livesLost = 0;
    int refills = 0;
    // The treasure hunt the run played, if any.
    HuntTally hunt;
    DailyQuestTally dailyQuest;
    AchievementsTally achievements;
    LivesExchangeTally livesExchange;
    AdsTally ads;
    SignInTally signIn;
    SeasonTally season;
    TournamentsTally tournaments;
    // The farthest unlocked level when the notification prompt showed (and was accepted); 0: it did not show.
    int notificationPromptLevel = 0;
    SupportTally support;
};

class EconomyPlayer final : public IRunPlayer {
public:
    static constexpr const char* kCoinPack = "ShopItemCoinPack1";
    // The start view's first booster button (BoosterSuperAim) and the catalogue item it buys.
    static constexpr const char* kPreGameBoosterButton = "BoosterButtons/Button0";
    static constexpr const char* kPreGameBoosterItem = "ShopBoosterSuperAim";
    static constexpr const char* kRefillItem = "ShopItemExtraLives";

    // Everything outlives the player; `command` starts the lines it prints on stderr. The tally is
    // kept in `tally`, which the caller reads once the run has ended. `signIn` off: the player
    // stays signed out.
    EconomyPlayer(engine::Engine& engine, const Fablewick::Boot& boot, int levels, MapPlayerListener& listener, const char* command,
                  std::shared_ptr<EconomyTally> tally, bool signIn = true, bool supportAnswers = false);
    // Asked once the levels are played: true for a player new this run, who writes to support.
    void NewPlayerIs(std::function<bool()> newPlayer) { support_->NewPlayerIs(std::move(newPlayer)); }
    ~EconomyPlayer();

    State AfterFrame() override;
    bool InLevel() const override { return map_->InLevel(); }
    int LevelsCompleted() const override { return map_->LevelsCompleted(); }

private:
    enum class Shop { NotYet, Opening, Buying, Done };
    // The economy's own views; true when one had the frame.
    bool AnswerShop(OmbrelUI::IUIView* top, State& state);
    bool AnswerBuyItem(OmbrelUI::IUIView* top);
    bool AnswerOutOfLives(OmbrelUI::IUIView* top);
    bool AnswerSpecialOffer(OmbrelUI::IUIView* top);
    bool AnswerEndlessOffer(OmbrelUI::IUIView* top);
    // Which answers the top view may be for, by its class: the economy's own (its views, the pause
    // and quit dialogs, the presentations it counts), and those of the features' answers; or a
    // level's game view, which is none of them. A view's class stays what it is, so the answer is
    // kept for as long as the same view is on top: on most frames the top is none of them, and the
    // casts of each answer are left out.
    struct TopKinds {
        bool level = false;
        bool economy = false;
        bool achievementNotice = false;
        bool sideView = false;
        bool star = false;
        bool huntInfo = false;
        bool quest = false;
        bool season = false;
    };
    TopKinds KindsOf(OmbrelUI::IUIView* top);
    static TopKinds LookAtTop(OmbrelUI::IUIView* top);
    // Quitting levels: the back button after a shot, the pause menu's way to the map, the quit
    // dialog's confirmation (`levelOnTop`: the top view is the level's game view; `economyTop`: it
    // may be either dialog, KindsOf).
    bool QuitLevel(OmbrelUI::IUIView* top, bool levelOnTop, bool economyTop);
    // The special offer's instance on show; "?" when the feature manager has none active.
    std::string ActiveOfferId() const;
    void CountPresentation(OmbrelUI::IUIView* top);
    // On the idle map, before its dot is tapped: true while the economy has the map.
    bool BeforeDotTap();
    State EndAfterLevels();
    std::string RealMoneyOutcome() const;
    // A coin purchase's outcome once its view has gone: paid is ok.
    void SettleCoinPurchase(OmbrelUI::IUIView* top);
    int Price(const char* shopItem) const;

    engine::Engine& engine_;
    OmbrelUI::UIViewManager& views_;
    const char* command_;
    std::unique_ptr<MapPlayer> map_;
    std::unique_ptr<TreasureHuntPlay> hunt_;
    std::unique_ptr<DailyQuestPlay> dailyQuest_;
    std::unique_ptr<AchievementsPlay> achievements_;
    std::unique_ptr<LivesExchangePlay> livesExchange_;
    std::unique_ptr<SideViewsPlay> sideViews_;
    std::unique_ptr<AdsPlay> ads_;
    std::unique_ptr<SignInPlay> signIn_;
    std::unique_ptr<SeasonPassPlay> season_;
    std::unique_ptr<TournamentsPlay> tournaments_;
    std::unique_ptr<SupportPlay> support_;
    // The levels are played and the next one's start view closed: the support visit has the map.
    bool visitingSupport_ = false;
    std::shared_ptr<economy::IInventoryManager> inventory_;
    MapPlayerListener& listener_;
    std::shared_ptr<EconomyTally> tallyHolder_;
    EconomyTally& tally_;
    engine::Subscriptions subscriptions_;

    Shop shop_ = Shop::NotYet;
    int wait_ = 0;
    int coinsBefore_ = 0;
    // The billing service's answers heard since the purchase started: "ok", "cancelled", "failed".
    std::string billingAnswer_;
    enum class Lives { Playing, Quitting, Refilled };
    Lives lives_ = Lives::Playing;
    const int levels_;
    bool backPressed_ = false;
    // The player's levels are played; what is left to read before the run ends is being read.
    bool ending_ = false;
    // Out of lives without the coins for a refill: the run ends once the view has closed.
    bool outOfLivesEnds_ = false;
    bool boosterTaken_ = false;
    bool boosterBuying_ = false;
    struct CoinPurchase {
        std::size_t index = 0;
        int coinsBefore = 0;
        engine::Ref<engine::Component> view;
    };
    std::optional<CoinPurchase> coinPurchase_;
    // The real-money offer bought, until the billing service answers.
    std::optional<std::size_t> offerPurchase_;
    int billingWait_ = 0;
    // The endless offer's popup: its free front tier claimed once a run, then the view closed.
    enum class Endless { Looking, Claiming, Closing };
    Endless endless_ = Endless::Looking;
    bool endlessClaimed_ = false;
    int endlessProgressBefore_ = 0;
    int endlessWait_ = 0;
    bool pointerPressed_ = false;
    std::shared_ptr<VantrelModules::FeatureManager::IFeatureManager> features_;
    std::shared_ptr<economy::IShopManager> shopItems_;
    engine::Ref<engine::Component> seen_;
    engine::Ref<engine::Component> presented_;
    TopViewKinds<TopKinds> topKinds_;
};

}  // namespace apps::player
