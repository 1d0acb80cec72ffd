#include "apps/player/EconomyPlayer.h"

#include "engine/scene/ObjectCast.h"
#include "game/flow/start/FBWLevelStartView.h"
#include "game/presentation/views/LevelStartDialog.h"

#include <cstdio>

#include "core/bootstrap/ManagerRepository.h"
#include "engine/scene/Engine.h"
#include "apps/player/ViewTaps.h"
#include "game/boot/Boot.h"
#include "game/flow/pause/PauseMenuView.h"
#include "game/presentation/level/view/GameView.h"
#include "game/store/endlessoffer/model/EndlessOfferFeatureHandler.h"
#include "game/store/endlessoffer/views/EndlessOfferViews.h"
#include "game/store/offers/feature/SpecialOffersHandler.h"
#include "game/store/offers/screen/SpecialOfferViews.h"
#include "services/liveops/features/manager/IFeatureManager.h"
#include "game/map/core/MainMapFlow.h"
#include "game/map/features/mainmap/MainMapButtonsViewExtension.h"
#include "game/progression/mainlevels/IMainProgression.h"
#include "game/rewards/view/SagaRewardView.h"
#include "game/screens/flows/hooks/IFlowStack.h"
#include "game/screens/menus/Dialogs.h"
#include "game/screens/widgets/coins/CoinsButton.h"
#include "game/screens/widgets/coins/CurrencyOverlay.h"
#include "game/store/lives/views/LifeWidgets.h"
#include "game/store/shop/views/ShopViews.h"
#include "platform/billing/BillingPlugin.h"
#include "services/device/bridges/ActivityManager.h"
#include "services/economy/ports/IInventoryManager.h"
#include "services/economy/ports/IShopManager.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace apps::player {

namespace {

namespace LevelPlaying = VantrelModules::PuzzleCore::LevelPlaying;

// Frames a real-money purchase may wait for the billing service before the player is back in the
// game (the billing dialog closed without an answer).
constexpr int kBillingPatience = 60 * 5;
// Frames the endless offer's row may take to be ready to press (or to slide on after a claim)
// before the player closes the view.
constexpr int kEndlessPatience = 60 * 30;

namespace EO = VantrelModules::EndlessOffer;

EO::EndlessOfferTierWidget* FrontTier(EO::EndlessOfferView& view) {
    auto& row = view.GetWidgets();
    return row.empty() ? nullptr : engine::ObjectCast<EO::EndlessOfferTierWidget>(row.front());
}

// The front tier can be pressed: the UI's input is off while a claimed tier's rewards fly and the
// row slides.
bool FrontTierReady(EO::EndlessOfferView& view) {
    EO::EndlessOfferTierWidget* front = FrontTier(view);
    return front && front->CanPress() && !(view.endlessOfferWidgetsAnimator && view.endlessOfferWidgetsAnimator->AnimationOngoing()) &&
           !OmbrelUI::UICamera::InputDisabled();
}

// The progress of the endless offer's active instance; -1 without one.
int EndlessProgress(VantrelModules::FeatureManager::IFeatureManager* features) {
    if (!features) return -1;
    for (const auto& handler : features->GetAllFeatureHandlers())
        if (auto endless = std::dynamic_pointer_cast<EO::IEndlessOfferFeatureHandler>(handler)) {
            const auto data = endless->InstanceCustomData();
            return data ? data->Progress : -1;
        }
    return -1;
}

}  // namespace

EconomyPlayer::EconomyPlayer(engine::Engine& engine, const Fablewick::Boot& boot, int levels, MapPlayerListener& listener, const char* command,
                             std::shared_ptr<EconomyTally> tally, bool signIn, bool supportAnswers)
    : engine_(engine),
      views_(*OmbrelUI::UIViewManager::Instance()),
      command_(command),
      listener_(listener),
      tallyHolder_(tally ? std::move(tally) : std::make_shared<EconomyTally>()),
      tally_(*tallyHolder_),
      levels_(levels) {
    map_ = std::make_unique<MapPlayer>(engine, *boot.GetBuildResult<screens::IFlowStack>(), views_, *boot.GetBuildResult<LevelPlaying::IPlayFlowEvents>(),
                                       boot.GetBuildResult<VantrelModules::PuzzleGame::MainLevels::IMainProgression>(), levels, listener, command);
    // The run's first out-of-moves offer is answered with a video.
    map_->WatchFirstVideo(true);
    map_->AcceptNotificationPrompt(true);
    ads_ = std::make_unique<AdsPlay>(tallyHolder_->ads);
    // Nobody signed in: the player signs in from the settings before its first level on the map.
    signIn_ = std::make_unique<SignInPlay>(boot, listener, command, tallyHolder_->signIn, signIn);
    map_->HoldDotTaps([this] {
        return ads_->Showing() || signIn_->BeforeDotTap(map_->Map()) || BeforeDotTap() || dailyQuest_->BeforeDotTap(map_->Map()) ||
               achievements_->BeforeDotTap(map_->Map()) || livesExchange_->BeforeDotTap(map_->Map()) ||
               support_->BeforeDotTap(map_->Map(), map_->LevelsCompleted());
    });
    // Once the levels are played, the player writes to support from the settings.
    support_ = std::make_unique<SupportPlay>(boot, listener, command, levels, tallyHolder_->support, supportAnswers);
    hunt_ = std::make_unique<TreasureHuntPlay>(boot, listener, command, tallyHolder_->hunt);
    dailyQuest_ = std::make_unique<DailyQuestPlay>(boot, listener, command, tallyHolder_->dailyQuest);
    achievements_ = std::make_unique<AchievementsPlay>(boot, listener, command, tallyHolder_->achievements);
    livesExchange_ = std::make_unique<LivesExchangePlay>(boot, listener, command, tallyHolder_->livesExchange);
    sideViews_ = std::make_unique<SideViewsPlay>(listener, command);
    map_->LevelMapOf([this] {
        return hunt_->InHunt()                 ? std::string("TreasureHunt")
               : dailyQuest_->OnQuestMap()     ? std::string("DailyQuest")
               : tournaments_->OnTournamentMap() ? std::string("Tournament")
                                               : std::string();
    });
    map_->PlayPastTheLevels([this] { return tournaments_->OnTournamentMap(); });
    map_->TapBeforePlay([this] {
        if (boosterTaken_ || !inventory_ || inventory_->Coins() < Price(kPreGameBoosterItem)) return std::vector<std::string>();
        boosterTaken_ = true;
        boosterBuying_ = true;
        listener_.Line("start view  take pre-game booster");
        return std::vector<std::string>{kPreGameBoosterButton};
    });
    inventory_ = boot.GetBuildResult<economy::IInventoryManager>();
    shopItems_ = boot.GetBuildResult<economy::IShopManager>();
    features_ = boot.GetBuildResult<VantrelModules::FeatureManager::IFeatureManager>();
    screens::IFlowStack& flows = *boot.GetBuildResult<screens::IFlowStack>();
    season_ = std::make_unique<SeasonPassPlay>(features_, flows, listener, command, tallyHolder_->season);
    tournaments_ = std::make_unique<TournamentsPlay>(engine, flows, features_, listener, command, tallyHolder_->tournaments);
    if (inventory_)
        subscriptions_ += inventory_->InventoryChanged().Subscribe([this](const economy::ItemChangeInfo* change) {
            if (!change) return;
            // Lives come and go with play and regeneration: they have a count of their own.
            if (change->Item == economy::InventoryItem::Life) {
                if (change->ChangeByAmount < 0) tally_.livesLost -= change->ChangeByAmount;
                return;
            }
            if (change->ChangeByAmount > 0) ++tally_.itemsGranted;
        });
    platform::billing::BillingPlugin& billing = platform::billing::BillingPlugin::ForRun();
    subscriptions_ += billing.PurchaseSucceededEvent().Subscribe([this](const platform::billing::BillingPurchase&) { billingAnswer_ = "ok"; });
    subscriptions_ += billing.PurchaseFailedEvent().Subscribe(
        [this](const std::string&, int code) { billingAnswer_ = code == 1 ? "cancelled" : "failed"; });
}

EconomyPlayer::~EconomyPlayer() = default;

EconomyPlayer::State EconomyPlayer::AfterFrame() {
    // A pointer pressed in the frame before is lifted now.
    if (pointerPressed_) {
        engine_.input().ReleaseMouseButton(0);
        pointerPressed_ = false;
        return State::Playing;
    }
    ads_->Update();
    tally_.ads.videosWatched = map_->VideosWatched();
    tally_.ads.videoMoves = map_->VideoMoves();
    tally_.notificationPromptLevel = map_->PromptShownAtLevel();
    OmbrelUI::IUIView* top = views_.GetTopLayerView();
    // A level's game view on top is none of the views that the economy and the features answer
    // (nor a presentation): their looks at the top view are left out of its frames, and what
    // they read of the flows and of the features still runs.
    const TopKinds kinds = KindsOf(top);
    const bool levelOnTop = kinds.level;
    if (kinds.economy) CountPresentation(top);
    // Read once for the watches below: they only read, so the flows stay as they are.
    const bool inLevel = map_->InLevel();
    if (kinds.achievementNotice) achievements_->Watch(top, inLevel);
    tournaments_->Watch();
    // Asked first, as it answers no in a level: the walk over the flows for the quest's map is left out.
    const int mainLevels = map_->LevelsCompleted();
    if (livesExchange_->Watches(mainLevels, inLevel) && !hunt_->InHunt() && !dailyQuest_->OnQuestMap() && !tournaments_->OnTournamentMap())
        livesExchange_->Watch(mainLevels, inLevel);
    SettleCoinPurchase(top);
    if (offerPurchase_ && !billingAnswer_.empty()) {
        tally_.purchases[*offerPurchase_].outcome = billingAnswer_;
        offerPurchase_.reset();
    }
    // A payment left pending, whatever view waits on it: the billing dialog closes and the player is
    // back in the game; the purchase stays pending.
    bool resumed = false;  // the billing dialog closed: another view may be on top
    if ((shop_ == Shop::Buying || offerPurchase_) && billingAnswer_.empty() && ++billingWait_ == kBillingPatience) {
        if (platform::billing::BillingPlugin::ForRun().PendingCount() > 0) {
            VantrelModules::DeviceUtils::ActivityManager::onResume();
            resumed = true;
        }
        offerPurchase_.reset();
    }
    if (signIn_->AfterFrame(top)) return State::Playing;
    if (support_->AfterFrame(top)) return State::Playing;
    State state = State::Playing;
    // The levels are played: the star tournament's leaderboard is read before the run ends.
    if (ending_) {
        if (tournaments_->AfterFrame(top, !kinds.star, state)) return state;
        return tournaments_->BeforeEnd() ? State::Playing : State::Done;
    }
    if (kinds.economy && AnswerShop(top, state)) return state;
    if (kinds.economy && (AnswerBuyItem(top) || AnswerOutOfLives(top) || AnswerSpecialOffer(top) || AnswerEndlessOffer(top))) return State::Playing;
    if (QuitLevel(top, levelOnTop, kinds.economy)) return State::Playing;
    if (outOfLivesEnds_) return State::Done;
    if (hunt_->AfterFrame(top, !kinds.huntInfo, state) || (!levelOnTop && dailyQuest_->AfterFrame(top, kinds.quest, state)) ||
        livesExchange_->AfterFrame(top, state) || (kinds.sideView && sideViews_->AfterFrame(top, state)) || season_->AfterFrame(top, !kinds.season, state) ||
        tournaments_->AfterFrame(top, !kinds.star, state))
        return state;
    if (visitingSupport_ && !support_->Pending()) return EndAfterLevels();
    // What taps above keeps the frame, so the top view is still the one read above (unless the
    // billing dialog closed): the map player is handed it.
    const State mapState = resumed ? map_->AfterFrame() : map_->AfterFrame(MapPlayer::FrameTop{top, levelOnTop});
    // The levels are played and the next level's start view shows: it is closed for the visit to
    // support, which then has the idle map (the map player still answers the gift presentation).
    if (mapState == State::Done && !visitingSupport_ && support_->Pending()) {
        auto* start = engine::ObjectCast<LevelPlaying::FBWLevelStartView>(top);
        if (!start || !start->Dialog() || !Click(*start->Dialog(), "ButtonClose")) return EndAfterLevels();
        listener_.Line("start view  closed ButtonClose  for support");
        visitingSupport_ = true;
        return State::Playing;
    }
    return mapState == State::Done ? EndAfterLevels() : mapState;
}

// The levels (and the support visit) are done: the star tournament's leaderboard is read before
// the run ends.
EconomyPlayer::State EconomyPlayer::EndAfterLevels() {
    if (!tournaments_->BeforeEnd()) return State::Done;
    ending_ = true;
    return State::Playing;
}

bool EconomyPlayer::BeforeDotTap() {
    if (shop_ == Shop::Done) return false;
    if (shop_ != Shop::NotYet) return true;
    auto* buttons = map_->Map() && map_->Map()->ButtonsView()
                        ? map_->Map()->ButtonsView()->gameObject()->GetComponentInChildren<VantrelModules::SagaCore::MainMapButtonsViewExtension>(true)
                        : nullptr;
    widgets::CurrencyOverlay* overlay = buttons ? buttons->CurrencyOverlay() : nullptr;
    OmbrelUI::UIButton* counter = overlay && overlay->coinButton ? overlay->coinButton->GetComponent<OmbrelUI::UIButton>() : nullptr;
    // Without the counter's view (a data folder that lists none) the shop opens as its tap opens it.
    const auto services = VantrelModules::Foundation::ManagerRepository::TryGet<VantrelModules::SagaCore::MainMapButtonsServices>();
    if (!counter && !(services && services->storeViews)) {
        std::fprintf(stderr, "%s: the map has no coin counter and no shop to open; the shop is left out\n", command_);
        shop_ = Shop::Done;
        return false;
    }
    listener_.Line(counter ? "tap  coin counter" : "shop  opened as the coin counter opens it");
    shop_ = Shop::Opening;
    if (counter)
        counter->OnClick();
    else
        services->storeViews->ShowShopView(0);
    return true;
}
bool EconomyPlayer::AnswerShop(OmbrelUI::IUIView* top, State& state) {
    auto* shop = engine::ObjectCast<storeviews::ShopView>(top);
    if (!shop || shop->IsClosing()) return false;
    if (seen_.Get() != shop) {
        seen_ = engine::Ref<engine::Component>(shop);
        wait_ = MapPlayer::kTapGap;
        return true;
    }
    if (shop_ == Shop::Opening) {
        if (--wait_ > 0) return true;
        storeviews::ShopViewItem* pack = nullptr;
        for (const auto& cell : shop->Cells())
            if (cell.Get() && cell->Item() && cell->Item()->TypeText() == kCoinPack) pack = cell.Get();
        if (!pack) {
            std::fprintf(stderr, "%s: the shop sells no %s\n", command_, kCoinPack);
            state = State::Stuck;
            return true;
        }
        listener_.Line(std::string("shop  buy ") + kCoinPack);
        coinsBefore_ = inventory_ ? inventory_->Coins() : 0;
        billingAnswer_.clear();
        shop_ = Shop::Buying;
        billingWait_ = 0;
        pack->Clicked();
        return true;
    }
    if (shop_ == Shop::Buying) {
        if (shop->Buying()) return true;
        tally_.purchases.push_back({kCoinPack, "real money", RealMoneyOutcome()});
        listener_.Line("shop  " + tally_.purchases.back().outcome + "  closed CloseButton");
        shop_ = Shop::Done;
        shop->CloseButtonClicked();
        return true;
    }
    // A shop that opened by itself (coins short for a purchase): nothing is bought there.
    listener_.Line("shop  closed CloseButton");
    shop->CloseButtonClicked();
    return true;
}

bool EconomyPlayer::AnswerBuyItem(OmbrelUI::IUIView* top) {
    auto* buy = engine::ObjectCast<storeviews::BuyShopItemView>(top);
    if (!buy || buy->IsClosing()) return false;
    if (seen_.Get() != buy) {
        seen_ = engine::Ref<engine::Component>(buy);
        wait_ = MapPlayer::kTapGap;
        return true;
    }
    if (--wait_ > 0) return true;
    if (wait_ < 0) return true;  // tapped; the purchase runs until the view closes
    const std::string item = buy->Item() ? buy->Item()->TypeText() : std::string("?");
    if (!boosterBuying_) {
        listener_.Line("buy item  " + item + "  closed");
        buy->CloseButtonPressed();
        return true;
    }
    boosterBuying_ = false;
    listener_.Line("buy item  " + item + "  for " + std::to_string(buy->BuyPrice()) + " coins");
    tally_.purchases.push_back({item, "coins", "pending"});
    coinPurchase_ = CoinPurchase{tally_.purchases.size() - 1, inventory_ ? inventory_->Coins() : 0, engine::Ref<engine::Component>(buy)};
    buy->BuyButtonPressed();
    return true;
}

bool EconomyPlayer::AnswerOutOfLives(OmbrelUI::IUIView* top) {
    auto* outOfLives = engine::ObjectCast<storeviews::NoMoreLivesView>(top);
    if (!outOfLives || outOfLives->IsClosing()) return false;
    if (seen_.Get() != outOfLives) {
        seen_ = engine::Ref<engine::Component>(outOfLives);
        wait_ = MapPlayer::kTapGap;
        return true;
    }
    if (--wait_ != 0) return true;
    if (!inventory_ || inventory_->Coins() < Price(kRefillItem)) {
        // No refill to be had: the player leaves the game until its lives come back.
        listener_.Line("out of lives  closed, no coins for a refill");
        outOfLives->ButtonCloseClicked();
        outOfLivesEnds_ = true;
        return true;
    }
    listener_.Line("out of lives  refill for coins");
    ++tally_.refills;
    lives_ = Lives::Refilled;
    tally_.purchases.push_back({kRefillItem, "coins", "pending"});
    coinPurchase_ = CoinPurchase{tally_.purchases.size() - 1, inventory_ ? inventory_->Coins() : 0, engine::Ref<engine::Component>(outOfLives)};
    outOfLives->BuyLives();
    return true;
}

bool EconomyPlayer::AnswerSpecialOffer(OmbrelUI::IUIView* top) {
    auto* offer = engine::ObjectCast<VantrelModules::SpecialOffers::SpecialOfferView>(top);
    if (!offer || offer->IsClosing()) return false;
    if (seen_.Get() != offer) {
        seen_ = engine::Ref<engine::Component>(offer);
        wait_ = MapPlayer::kTapGap;
        return true;
    }
    if (wait_ <= 0) {
        // Bought: the view stays only after a purchase that did not go through, and is dismissed.
        if (offerPurchase_) return true;
        if (--wait_ % MapPlayer::kTapGap != 0) return true;
        listener_.Line("special offer  dismissed");
        if (!Click(*offer, "DismissButton")) std::fprintf(stderr, "%s: the special offer has no dismiss button\n", command_);
        return true;
    }
    if (--wait_ > 0) return true;
    const std::string id = ActiveOfferId();
    listener_.Line("special offer  " + id + "  buy");
    if (!Click(*offer, "BuyButton")) {
        std::fprintf(stderr, "%s: the special offer's buy button cannot be tapped\n", command_);
        return true;
    }
    billingAnswer_.clear();
    billingWait_ = 0;
    tally_.purchases.push_back({"offer " + id, "real money", "pending"});
    offerPurchase_ = tally_.purchases.size() - 1;
    return true;
}

bool EconomyPlayer::AnswerEndlessOffer(OmbrelUI::IUIView* top) {
    auto* view = engine::ObjectCast<EO::EndlessOfferView>(top);
    // Covered by the claim's reward presentation, the view keeps its state for when it is back on top.
    if (!view || view->IsClosing()) return false;
    if (seen_.Get() != view) {
        seen_ = engine::Ref<engine::Component>(view);
        wait_ = MapPlayer::kTapGap;
        endlessWait_ = 0;
        endless_ = Endless::Looking;
        return true;
    }
    if (--wait_ > 0) return true;
    const bool ready = FrontTierReady(*view);
    const bool patient = ++endlessWait_ < kEndlessPatience;
    if (endless_ == Endless::Looking) {
        if (!ready && patient) return true;
        EO::EndlessOfferTierWidget* front = FrontTier(*view);
        engine::Transform* button = front ? front->transform()->Find("ClaimButton") : nullptr;
        // Only a free tier is claimed, once a run; a paid one is left for the player's money.
        if (ready && !endlessClaimed_ && front->Current().WidgetData.IsFree() && button) {
            endlessProgressBefore_ = EndlessProgress(features_.get());
            listener_.Line("endless offer  claim free tier " + std::to_string(endlessProgressBefore_ + 1));
            if (TapWithPointer(engine_, views_, *button->gameObject())) {
                pointerPressed_ = true;
                endlessClaimed_ = true;
                endless_ = Endless::Claiming;
                endlessWait_ = 0;
                return true;
            }
            std::fprintf(stderr, "%s: the endless offer's claim button cannot be tapped\n", command_);
        }
        endless_ = Endless::Closing;
    }
    if (endless_ == Endless::Claiming) {
        // The claim is over once the row has slid along and the new front tier can be pressed.
        if ((EndlessProgress(features_.get()) <= endlessProgressBefore_ || !ready) && patient) return true;
        endless_ = Endless::Closing;
    }
    listener_.Line("endless offer  closed CloseButton");
    if (!Click(*view, "CloseButton")) {
        std::fprintf(stderr, "%s: the endless offer has no close button\n", command_);
        view->OnClose();
    }
    endless_ = Endless::Looking;
    wait_ = -1;
    return true;
}

std::string EconomyPlayer::ActiveOfferId() const {
    if (!features_) return "?";
    for (const auto& handler : features_->GetAllFeatureHandlers())
        if (auto offers = std::dynamic_pointer_cast<VantrelModules::SpecialOffers::ISpecialOffersHandler>(handler))
            for (const auto& instance : features_->GetActivatedFeatures(*offers)) return instance->Id();
    return "?";
}

EconomyPlayer::TopKinds EconomyPlayer::KindsOf(OmbrelUI::IUIView* top) {
    // A view that is no component is taken for any kind but a game view, and cast by each answer.
    static const TopKinds unknown{.level = false, .economy = true, .achievementNotice = true, .sideView = true, .star = true,
                                  .huntInfo = true, .quest = true, .season = true};
    return topKinds_(top, LookAtTop, unknown);
}

EconomyPlayer::TopKinds EconomyPlayer::LookAtTop(OmbrelUI::IUIView* top) {
    TopKinds kinds;
    if (engine::ObjectCast<gameview::GameView>(top)) {
        kinds.level = true;
        return kinds;
    }
    kinds.achievementNotice = AchievementsPlay::NoticeView(top);
    kinds.economy = engine::ObjectCast<storeviews::ShopView>(top) || engine::ObjectCast<storeviews::BuyShopItemView>(top) ||
                    engine::ObjectCast<storeviews::NoMoreLivesView>(top) ||
                    engine::ObjectCast<VantrelModules::SpecialOffers::SpecialOfferView>(top) || engine::ObjectCast<EO::EndlessOfferView>(top) ||
                    engine::ObjectCast<LevelPlaying::PauseMenuView>(top) || engine::ObjectCast<LevelPlaying::QuitLevelView>(top) ||
                    engine::ObjectCast<VantrelModules::Rewards::RewardViewBase>(top) || engine::ObjectCast<menus::RewardView>(top);
    kinds.sideView = SideViewsPlay::Answers(top);
    kinds.star = TournamentsPlay::StarView(top);
    kinds.huntInfo = TreasureHuntPlay::InfoView(top);
    kinds.quest = DailyQuestPlay::QuestView(top);
    kinds.season = SeasonPassPlay::SeasonView(top);
    return kinds;
}

bool EconomyPlayer::QuitLevel(OmbrelUI::IUIView* top, bool levelOnTop, bool economyTop) {
    namespace LP = VantrelModules::PuzzleCore::LevelPlaying;
    // Quitting is begun only with the coins for the refill that ends it.
    // The lives exchange's one quit goes first.
    if (lives_ == Lives::Playing && levels_ >= 2 && map_->LevelsCompleted() == levels_ - 1 && !map_->InLevel() && !livesExchange_->Busy())
        lives_ = inventory_ && inventory_->Coins() >= Price(kRefillItem) ? Lives::Quitting : Lives::Refilled;
    // A level's game view on top is neither dialog.
    LP::PauseMenuView* menu = nullptr;
    OmbrelUI::UIView* dialog = nullptr;
    if (economyTop) {
        menu = engine::ObjectCast<LP::PauseMenuView>(top);
        dialog = menu ? static_cast<OmbrelUI::UIView*>(menu) : engine::ObjectCast<LP::QuitLevelView>(top);
    }
    if (dialog && !dialog->IsClosing()) {
        if (seen_.Get() != dialog) {
            seen_ = engine::Ref<engine::Component>(dialog);
            wait_ = MapPlayer::kTapGap;
            return true;
        }
        if (--wait_ != 0) return true;
        // Only a player on its way out goes to the map; any other pause is dismissed.
        const bool leave = lives_ == Lives::Quitting || livesExchange_->QuitOnce();
        const char* button = menu ? (leave ? "GoToMapButton" : "DismissButton") : (leave ? "ContinueButton" : "DismissButton");
        listener_.Line(std::string(menu ? "pause menu  " : "quit level  ") + button);
        if (!Click(*dialog, button)) std::fprintf(stderr, "%s: the %s has no %s\n", command_, menu ? "pause menu" : "quit dialog", button);
        return true;
    }
    // Once a press for each attempt.
    if (!map_->InLevel() || map_->TurnsThisAttempt() == 0) backPressed_ = false;
    // The hunt's levels are played out: a life is lost on the main map's.
    if ((lives_ != Lives::Quitting && !livesExchange_->QuitOnce()) || hunt_->InHunt() || dailyQuest_->OnQuestMap() || tournaments_->OnTournamentMap() ||
        !map_->ShotLanded() || backPressed_)
        return false;
    if (!levelOnTop) return false;
    listener_.Line("back button  after a shot");
    backPressed_ = true;
    engine_.input().TapKey(engine::KeyCode::Escape);
    return true;
}

void EconomyPlayer::CountPresentation(OmbrelUI::IUIView* top) {
    auto* view = engine::ObjectCast<VantrelModules::Rewards::RewardViewBase>(top);
    auto* grid = view ? nullptr : engine::ObjectCast<menus::RewardView>(top);
    engine::Component* shown = view ? static_cast<engine::Component*>(view) : grid;
    if (!shown || presented_.Get() == shown) return;
    presented_ = engine::Ref<engine::Component>(shown);
    ++tally_.presentations;
}

void EconomyPlayer::SettleCoinPurchase(OmbrelUI::IUIView* top) {
    if (!coinPurchase_) return;
    engine::Component* view = coinPurchase_->view.Get();
    if (view && engine::ObjectCast<engine::Component>(top) == view && !engine::ObjectCast<OmbrelUI::UIView>(view)->IsClosing()) return;
    tally_.purchases[coinPurchase_->index].outcome = inventory_ && inventory_->Coins() < coinPurchase_->coinsBefore ? "ok" : "failed";
    coinPurchase_.reset();
}

int EconomyPlayer::Price(const char* shopItem) const {
    const auto item = shopItems_ ? shopItems_->GetShopItem(shopItem) : nullptr;
    return item ? item->CurrencyPrice : 0;
}

std::string EconomyPlayer::RealMoneyOutcome() const {
    if (billingAnswer_.empty()) return "pending";
    // Paid but never delivered reads as failed: the player got nothing.
    if (billingAnswer_ == "ok" && inventory_ && inventory_->Coins() <= coinsBefore_) return "failed";
    return billingAnswer_;
}

}  // namespace apps::player
