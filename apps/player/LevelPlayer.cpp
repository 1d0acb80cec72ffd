#include "apps/player/LevelPlayer.h"
#include "apps/player/LifeCharges.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "apps/player/TurnLines.h"
#include "apps/player/ViewTaps.h"
#include "engine/scene/Engine.h"
#include "engine/scene/ObjectCast.h"
#include "game/mapevents/hotstreak/ui/HotStreakProgressView.h"
#include "core/bootstrap/ManagerRepository.h"
#include "game/inventory/scheduled/ScheduledBoosterViews.h"
#include "services/liveops/features/manager/FeatureManager.h"
#include "game/presentation/views/BoosterViews.h"
#include "game/board/headless/AutoAimer.h"
#include "game/board/headless/ShotScript.h"
#include "game/board/session/DatabaseLevelProxy.h"
#include "game/board/session/GameBallQueue.h"
#include "game/board/session/LevelSession.h"
#include "game/board/turn/TurnLogic.h"
#include "game/boot/Boot.h"
#include "game/flow/continues/OutOfMovesView.h"
#include "game/flow/pause/LoseLiveConsequence.h"
#include "game/flow/start/FBWLevelStartView.h"
#include "game/flow/start/PreGameBoosters.h"
#include "services/economy/ports/IInventoryManager.h"
#include "game/levels/ILevelDatabaseCollection.h"
#include "game/levels/MapLevelDatabase.h"
#include "game/map/core/MainMapFlow.h"
#include "game/powers/boss/BossLevelController.h"
#include "game/presentation/views/LevelStartDialog.h"
#include "game/screens/flows/hooks/IFlowStack.h"
#include "game/screens/menus/Dialogs.h"
#include "game/screens/tutorials/TutorialStepContent.h"
#include "game/screens/widgets/buttons/ButtonWithTitle.h"
#include "core/bootstrap/ManagerRepository.h"
#include "services/analytics/events/IAnalytics.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "game/store/shop/views/ShopViews.h"
#include "game/store/lives/views/LifeWidgets.h"
#include "game/screens/menus/Dialogs.h"

namespace apps::player {

namespace {

namespace LevelPlaying = VantrelModules::PuzzleCore::LevelPlaying;

std::vector<std::string> TapsFor(ContinueAnswer answer) {
    switch (answer) {
        case ContinueAnswer::Coins: return {"ContinueInfo/BuyButton"};
        case ContinueAnswer::Ad: return {"AdsPivot/AdButton"};
        // The decline, then the lose-a-life panel's own dismissal.
        case ContinueAnswer::No: break;
    }
    return {"DismissButton", "DismissButton"};
}

std::string Names(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& item : items) out += (out.empty() ? "" : ",") + item;
    return out.empty() ? "none" : out;
}

}  // namespace

const char* ToString(ContinueAnswer answer) {
    switch (answer) {
        case ContinueAnswer::Coins: return "coins";
        case ContinueAnswer::Ad: return "ad";
        case ContinueAnswer::No: break;
    }
    return "no";
}

// The level's caller on the flow stack: it runs the composed play flow for the level, lets it
// retry as the script says and chooses the victory screen's action.
class LevelPlayer::CallerFlow final : public screens::IFlow,
                                      public LevelPlaying::IPlayFlowContext,
                                      public std::enable_shared_from_this<CallerFlow> {
public:
    CallerFlow(std::shared_ptr<LevelPlaying::IPlayFlowFactory> factory, levels::LevelProxy level, const LevelScript& script)
        : factory_(std::move(factory)), level_(std::move(level)), retries_(script.retries), victory_(script.victory),
          description_("Level " + std::to_string(script.number)) {}

    Fibers::Coroutine Run() override { return RunLevel(shared_from_this()); }
    void OnExit() override {}

    bool ConsumesNormalLives() const override { return true; }
    bool AllowRetries() const override { return retries_; }
    bool SkipLevelStartView() const override { return false; }
    Fibers::Coroutine ShowVictoryScreenAndChooseAction(std::shared_ptr<LevelPlaying::ILevelAttempt>,
                                                       Fibers::EnumeratorResult<LevelPlaying::PostLevelPlayedAction> chosen) override {
        chosen.Set(victory_);
        victory_ = LevelPlaying::PostLevelPlayedAction::NextLevel;
        co_return;
    }
    std::string GetLevelDescriptionForEndUser() const override { return description_; }

    bool ended = false;

private:
    // The play flow holds its context, this caller: only the routine's frame holds the flow, so
    // that a level left on a loss (the routine's fiber ended) frees both.
    static Fibers::Coroutine RunLevel(std::shared_ptr<CallerFlow> self) {
        std::shared_ptr<Fibers::IFiberRunnable> runnable = self->factory_->CreateCorePlayFlow(self->level_, self);
        co_yield std::move(runnable);
        self->ended = true;
    }

    std::shared_ptr<LevelPlaying::IPlayFlowFactory> factory_;
    levels::LevelProxy level_;
    bool retries_;
    LevelPlaying::PostLevelPlayedAction victory_;
    std::string description_;
};

LevelPlayer::LevelPlayer(engine::Engine& engine, const Fablewick::Boot& boot, LevelScript script, LevelLines& lines, LevelOutcome& outcome,
                         const char* command)
    : engine_(engine), boot_(boot), script_(std::move(script)), lines_(lines), outcome_(outcome), command_(command),
      flows_(*boot.GetBuildResult<screens::IFlowStack>()), views_(*OmbrelUI::UIViewManager::Instance()) {
    // The run's holdings, set on the composed inventory (the lives manager counts its "Life")
    // before the level asks for them.
    if (auto inventory = boot.GetBuildResult<economy::IInventoryManager>()) {
        lifeCharges_ = std::make_unique<LifeCharges>(inventory, boot.GetBuildResult<Fablewick::Lives::ILivesManager>(),
                                                     [this](const LifeCharges::Charge& charge) {
                                                         lines_.Line(LifeCharges::Line(charge), LifeCharges::Json(charge, JsonString));
                                                     });
        // Untagged: the script's holdings are the scene, not the player's earnings.
        inventory->SetAmount(economy::kLife, script_.lives, std::nullopt);
        inventory->SetAmount(economy::kCoin, script_.coins, std::nullopt);
        for (const char* booster : kStartBoosters)
            inventory->SetAmount(booster, std::count(script_.boosters.begin(), script_.boosters.end(), booster) > 0 ? 1 : 0, std::nullopt);
    }
    // The shop's purchases are counted as they are logged; the shop screen a coin purchase opens
    // is recorded, and closed without buying (AnswerViews).
    if (auto analytics = boot.GetBuildResult<VantrelModules::Analytics::IAnalytics>()) analytics->RegisterDecorator(outcome_.shop);
    if (auto coins = std::dynamic_pointer_cast<Fablewick::Economy::CoinPurchaseProvider>(
            VantrelModules::Foundation::ManagerRepository::TryGet<VantrelModules::Purchasing::ICoinPurchaseProvider>()))
        shopScreen_ = coins->ShopScreenShown().Subscribe([this](int needed) {
            lines_.Line("shop screen  coins needed " + std::to_string(needed), "{\"shopScreen\":true,\"coinsNeeded\":" + std::to_string(needed) + "}");
        });
    created_ = boot.GetBuildResult<LevelPlaying::IPlayFlowEvents>()->PlayFlowCreated().Subscribe(
        [this](const std::shared_ptr<LevelPlaying::ICorePlayFlow>& flow) { Watch(flow); });
}

LevelPlayer::~LevelPlayer() = default;

bool LevelPlayer::InLevel() const { return caller_ && !caller_->ended; }

board::LevelSession* LevelPlayer::Session() const {
    auto game = flow_ ? PlayLevelOf(*flow_) : nullptr;
    return game ? game->Session().get() : nullptr;
}

LevelPlayer::State LevelPlayer::AfterFrame() {
    // A shot's finger rests on the screen for a few frames, one touch sample each.
    if (finger_.Step()) return State::Playing;
    if (pointerPressed_) {
        engine_.input().ReleaseMouseButton(0);
        pointerPressed_ = false;
    }
    if (!caller_) return Start();
    FinishTurn();
    if (caller_->ended) {
        const LevelPlaying::AttemptPtr attempt = flow_ ? flow_->FinalLevelAttempt() : nullptr;
        outcome_.ended = true;
        outcome_.offers = static_cast<int>(offers_);
        outcome_.finalAttempt = attempt ? LevelPlaying::ToString(attempt->FinalEndState()) : "none";
        outcome_.finalAction = flow_ ? LevelPlaying::ToString(flow_->FinalPostLevelAction()) : "Exit";
        if (script_.scheduledBooster)
            if (const auto system = VantrelModules::Foundation::ManagerRepository::TryGet<VantrelModules::ScheduledBoosters::IScheduledBoosterSystem>())
                if (const auto booster = system->ScheduledBoosters()->GetBooster(script_.scheduledBooster->first))
                    if (const auto data = booster->GetInstanceCustomData()) outcome_.scheduledApplied = data->NumberOfBoostersUsed > 0;
        return State::Done;
    }
    bool shown = false;
    if (const State answered = AnswerViews(shown); answered != State::Playing) return answered;
    if (!shown && !turnPending_ && flow_ && !Shoot()) return State::Stuck;
    return State::Playing;
}

bool LevelPlayer::FirstSeen(engine::Component& view) {
    if (seen_.Get() == &view) return false;
    seen_ = engine::Ref<engine::Component>(&view);
    wait_ = kTapGap;
    return true;
}

LevelPlayer::State LevelPlayer::TapWhenDue(engine::GameObject* target, const char* failure) {
    if (wait_ <= 0 || --wait_ > 0) return State::Playing;
    if (!target || !TapWithPointer(engine_, views_, *target)) {
        std::fprintf(stderr, "%s: %s\n", command_, failure);
        return State::Stuck;
    }
    pointerPressed_ = true;
    return State::Playing;
}

// Waits for the main map to be idle with no view over it (a message box is closed), then finds the
// level and hands it to the flow stack.
LevelPlayer::State LevelPlayer::Start() {
    if (auto* message = engine::ObjectCast<menus::MessageBoxView>(views_.GetTopLayerView()); message && !message->IsClosing()) {
        idle_ = 0;
        if (FirstSeen(*message)) {
            const std::string title = message->title.Get() ? message->title->Text() : std::string();
            lines_.Line("message box  " + title + "  closed", "{\"messageBox\":" + JsonString(title) + "}");
        }
        return TapWhenDue(message->button0.Get() ? message->button0->gameObject() : nullptr, "the message box has no button to close it");
    }
    // The hot streak's progress view, shown by the map's popups, is closed after a tap gap.
    if (auto* streak = engine::ObjectCast<VantrelModules::PuzzleGame::HotStreak::UI::FBWHotStreakProgressView>(views_.GetTopLayerView());
        streak && !streak->IsClosing()) {
        idle_ = 0;
        if (FirstSeen(*streak)) lines_.Line("hot streak  progress view closed", "{\"hotStreakView\":\"closed\"}");
        if (--wait_ == 0) streak->Dismiss();
        return State::Playing;
    }
    auto map = std::dynamic_pointer_cast<VantrelModules::SagaCore::MainMapFlow>(flows_.Top());
    // The map's own buttons view may be on top; any other view is still being shown.
    OmbrelUI::IUIView* top = views_.GetTopLayerView();
    if (!map || !map->IsMapIdle() || (top && top != map->ButtonsView())) {
        idle_ = 0;
        return State::Playing;
    }
    if (++idle_ < kIdleBeforeStart) return State::Playing;

    const auto collection = boot_.GetBuildResult<levels::ILevelDatabaseCollection>();
    const auto database = collection ? collection->GetLevelDatabase(levels::MapIdentifier(script_.map)) : nullptr;
    if (!database) {
        std::string maps;
        for (const levels::MapDatabaseClass& known : levels::kMapDatabaseClasses)
            if (collection && collection->GetLevelDatabase(levels::MapIdentifier(std::string(known.mapId))))
                maps += (maps.empty() ? "" : ", ") + std::string(known.mapId);
        std::fprintf(stderr, "%s: no map named %s (maps: %s)\n", command_, board::QuoteForMessage(script_.map).c_str(), maps.c_str());
        return State::Refused;
    }
    // The level the map shows with that number; a gate sharing it is no level to play.
    int highest = 0;
    std::string why;
    std::optional<levels::LevelProxy> level;
    for (int i = 0; i < database->NumberOfAvailableLevels() && !level; ++i) {
        levels::LevelProxy proxy = database->GetLevel(i);
        highest = std::max(highest, proxy.HumanNumber());
        if (proxy.HumanNumber() != script_.number) continue;
        try {
            board::DatabaseLevelProxy loaded(proxy);
        } catch (const std::exception& error) {
            why = error.what();
            continue;
        }
        level = proxy;
    }
    if (!level) {
        if (!why.empty())
            std::fprintf(stderr, "%s: %s %d: %s\n", command_, script_.map.c_str(), script_.number, why.c_str());
        else
            std::fprintf(stderr, "%s: map %s has levels 1 to %d, not %d\n", command_, script_.map.c_str(), highest, script_.number);
        return State::Refused;
    }
    if (script_.scheduledBooster && !OfferScheduledBooster()) return State::Refused;
    lines_.Line("level " + script_.map + " " + std::to_string(script_.number) + "  asset " + level->LevelAssetName() + "  seed " +
                    std::to_string(script_.seed),
                "{\"level\":" + JsonString(script_.map + " " + std::to_string(script_.number)) + ",\"asset\":" + JsonString(level->LevelAssetName()) +
                    ",\"seed\":" + std::to_string(script_.seed) + "}");
    caller_ = std::make_shared<CallerFlow>(boot_.GetBuildResult<LevelPlaying::IPlayFlowFactory>(), *level, script_);
    flows_.Push(caller_);
    return State::Playing;
}

// One line per flow event, from the flow's own hooks; a turn that ended the level is told first.
void LevelPlayer::Watch(const std::shared_ptr<LevelPlaying::ICorePlayFlow>& flow) {
    flow_ = flow;
    (void)flow->StartViewInitializedHook().Register([this](levels::LevelProxy, bool retrying) {
        retrying_ = retrying;
        return Fibers::Coroutine();
    });
    (void)flow->LevelStartedHook().Register([this](LevelPlaying::AttemptPtr attempt) {
        const int session = ++outcome_.sessions;
        const std::string id = attempt->LevelSession()->SessionId();
        outcome_.sessionIds.push_back(id);
        std::vector<std::string> ids;
        if (auto boosters = boot_.GetBuildResult<LevelPlaying::IPreGameBoosters>())
            if (const auto chosen = boosters->GetPreGameSelectedBoosters())
                for (const LevelPlaying::BoosterInfo& b : *chosen) ids.push_back(b.id);
        lines_.Line("session " + std::to_string(session) + "  id " + id + "  retry " + (retrying_ ? "yes" : "no") + "  boosters " + Names(ids),
                    "{\"session\":" + std::to_string(session) + ",\"id\":" + JsonString(id) + ",\"retry\":" + (retrying_ ? "true" : "false") +
                        ",\"boosters\":" + JsonString(Names(ids)) + "}");
        // The balls left as the session gets ready for its aftermath are read before the game
        // view's first step after it, which may send a ball out at once.
        aftermathBalls_ = -1;
        if (board::LevelSession* s = Session(); s && s != watchedSession_) {
            watchedSession_ = s;
            aftermath_ = s->StateChanged().Subscribe([this](board::LevelSession& changed) {
                if (changed.IsReadyForAftermath() && aftermathBalls_ < 0)
                    aftermathBalls_ = changed.BallQueue() ? changed.BallQueue()->BallsLeft() : 0;
            });
        }
        return Fibers::Coroutine();
    });
    (void)flow->LevelContinuedHook().Register([this](LevelPlaying::AttemptPtr, LevelPlaying::KeepPlayingResult k) {
        lines_.Line("continued  type " + k.continueType + "  moves " + std::to_string(k.moves),
                    "{\"continued\":" + JsonString(k.continueType) + ",\"moves\":" + std::to_string(k.moves) + "}");
        return Fibers::Coroutine();
    });
    (void)flow->LevelEndedHook().Register([this](LevelPlaying::AttemptPtr a) {
        FinishTurn();
        const board::LevelSession* session = Session();
        const int points = session ? session->Points : 0;
        if (a && a->Completed()) ++completed_;
        lines_.Line(std::string("attempt ") + LevelPlaying::ToString(a->FinalEndState()) + "  points " + std::to_string(points),
                    std::string("{\"attempt\":\"") + LevelPlaying::ToString(a->FinalEndState()) + "\",\"points\":" + std::to_string(points) + "}");
        return Fibers::Coroutine();
    });
    (void)flow->ResultsShownHook().Register([this](std::shared_ptr<LevelPlaying::ICorePlayFlow>, LevelPlaying::PostLevelPlayedAction action) {
        lines_.Line(std::string("victory ") + LevelPlaying::ToString(action),
                    std::string("{\"victory\":\"") + LevelPlaying::ToString(action) + "\"}");
        return Fibers::Coroutine();
    });
}

// The start view and the offers, answered by their buttons; `shown` when one of them is open.
LevelPlayer::State LevelPlayer::AnswerViews(bool& shown) {
    OmbrelUI::IUIView* top = views_.GetTopLayerView();
    // The shop screen a coin purchase opened: the scripted player buys nothing there.
    if (auto* shop = engine::ObjectCast<storeviews::ShopView>(top)) {
        shown = true;
        if (!shop->IsClosing()) shop->CloseButtonClicked();
        return State::Playing;
    }
    // A start view's booster the player holds none of opens its purchase: the scripted player buys nothing.
    if (auto* buy = engine::ObjectCast<storeviews::BuyShopItemView>(top)) {
        shown = true;
        if (!buy->IsClosing()) buy->CloseButtonPressed();
        return State::Playing;
    }
    // The reward view of a quick-shop purchase closes by itself.
    if (auto* reward = engine::ObjectCast<menus::RewardView>(top); reward && !reward->IsClosing()) {
        shown = true;
        return State::Playing;
    }
    // Out of lives before the level: the scripted player refills them for coins.
    if (auto* outOfLives = engine::ObjectCast<storeviews::NoMoreLivesView>(top); outOfLives && !outOfLives->IsClosing()) {
        shown = true;
        if (seen_.Get() != outOfLives) {
            seen_ = engine::Ref<engine::Component>(outOfLives);
            lines_.Line("out of lives  refill for coins", "{\"outOfLives\":true,\"choice\":\"coins\"}");
            outOfLives->BuyLives();
        }
        return State::Playing;
    }
    // The scheduled booster's information: the scripted player takes the booster.
    if (auto* info = engine::ObjectCast<VantrelModules::ScheduledBoosters::ScheduledBoosterInfoView>(top); info && !info->IsClosing()) {
        shown = true;
        if (infoSeen_.Get() != info) {
            infoSeen_ = engine::Ref<engine::Component>(info);
            lines_.Line("scheduled booster " + info->Type() + "  information  ok", "{\"scheduledBoosterInformation\":" + JsonString(info->Type()) + "}");
            info->OkButtonClicked();
        }
        return State::Playing;
    }
    // A tutorial step's overlay: the player reads it and taps once, a tap gap after it showed, which
    // ends a step that waits for a press (the paintbrush's, say, which holds the cannon until then).
    if (auto* step = engine::ObjectCast<VantrelModules::ViewTutorials::TutorialStepOverlayView>(top); step && !step->IsClosing()) {
        shown = true;
        if (FirstSeen(*step)) lines_.Line("tutorial  step tapped", "{\"tutorialStep\":\"tapped\"}");
        return TapWhenDue(step->gameObject(), "the tutorial step cannot be tapped");
    }
    // The boosters suggested after repeated failures: the scripted player declines them.
    if (auto* suggestion = engine::ObjectCast<leveldialogs::BoosterSuggestionView>(top); suggestion && !suggestion->IsClosing()) {
        shown = true;
        if (seen_.Get() != suggestion) {
            seen_ = engine::Ref<engine::Component>(suggestion);
            std::string text, json;
            for (const economy::ItemAmount& item : suggestion->GridItems()) {
                text += (text.empty() ? "" : ",") + item.ItemId;
                json += std::string(json.empty() ? "" : ",") + "\"" + item.ItemId + "\"";
            }
            lines_.Line("suggestion " + text + "  declined", "{\"suggestion\":[" + json + "],\"choice\":\"decline\"}");
            suggestion->DismissButton();
        }
        return State::Playing;
    }
    auto* start = engine::ObjectCast<LevelPlaying::FBWLevelStartView>(top);
    const ShownOffer offer = OfferOnTop(top);
    engine::Component* view = start ? static_cast<engine::Component*>(start) : offer.view;
    shown = view && (start ? !start->IsClosing() : !offer.view->IsClosing());
    if (!shown) return State::Playing;
    if (seen_.Get() != view) {
        seen_ = engine::Ref<engine::Component>(view);
        wait_ = kTapGap;
        pending_ = start ? StartTaps() : OfferTaps(offer.death);
        consequenceShown_ = false;
        quickShopHold_ = 0;
        // A coin continue the coins cannot pay while the offer shows its quick shop: the pack first,
        // then the continue once the quick shop has gone (the coins now cover it).
        engine::Transform* quickShop = offer && !offer.death ? offer.view->transform()->Find(kQuickShop) : nullptr;
        if (quickShop && quickShop->gameObject()->activeInHierarchy() && pending_ == TapsFor(ContinueAnswer::Coins)) {
            pending_.insert(pending_.begin(), std::string(kQuickShop) + "/PurchaseButton");
            quickShopHold_ = kAnswerWait;
            lines_.Line("offer " + std::to_string(offers_) + "  quick shop bought", "{\"offer\":" + std::to_string(offers_) + ",\"quickShop\":true}");
        }
    }
    // The continue waits while the quick shop's purchase and its rewards run, as long as an answer.
    if (offer && quickShopHold_ > 0 && pending_ == TapsFor(ContinueAnswer::Coins)) {
        engine::Transform* quickShop = offer.view->transform()->Find(kQuickShop);
        if (quickShop && quickShop->gameObject()->activeInHierarchy()) {
            --quickShopHold_;
            return State::Playing;
        }
        quickShopHold_ = 0;
    }
    if (offer && !consequenceShown_ && offer.view->GetComponentInChildren<LevelPlaying::LoseLiveConsequenceDisplay>(false)) {
        consequenceShown_ = true;
        lines_.Line("offer " + std::to_string(offers_) + "  lose-a-life shown", "{\"offer\":" + std::to_string(offers_) + ",\"loseALifeShown\":true}");
    }
    // An answer that left the offer open (coins too few for the continue) is followed by a
    // decline, as a player would back out.
    if (offer && pending_.empty() && --wait_ <= -kAnswerWait) {
        pending_ = TapsFor(ContinueAnswer::No);
        wait_ = kTapGap;
        lines_.Line("offer " + std::to_string(offers_) + "  still open, declined",
                    "{\"offer\":" + std::to_string(offers_) + ",\"stillOpen\":true,\"choice\":\"no\"}");
    }
    if (!pending_.empty() && --wait_ <= 0) {
        engine::Component& root = start ? static_cast<engine::Component&>(*start->Dialog()) : *offer.view;
        if (!Click(root, pending_.front())) {
            std::fprintf(stderr, "%s: the view has no button %s\n", command_, pending_.front().c_str());
            return State::Stuck;
        }
        pending_.erase(pending_.begin());
        wait_ = kTapGap;
    }
    return State::Playing;
}

bool LevelPlayer::OfferScheduledBooster() {
    namespace SB = VantrelModules::ScheduledBoosters;
    using VantrelModules::Foundation::ManagerRepository;
    const auto system = ManagerRepository::TryGet<SB::IScheduledBoosterSystem>();
    const auto features = ManagerRepository::TryGet<VantrelModules::FeatureManager::FeatureManager>();
    const auto& [type, price] = *script_.scheduledBooster;
    const auto instance = system && features ? features->ActivateLocalFeature(*system->Handler(), 3600) : nullptr;
    if (!instance || !instance->FeatureData() || !instance->FeatureData()->MetaData) {
        std::fprintf(stderr, "%s: no scheduled booster could be offered (the feature manager has no server time yet)\n", command_);
        return false;
    }
    // A local instance carries no metadata of its own: the booster's type and price are written in
    // before the booster reads them.
    instance->FeatureData()->MetaData->set("LimitedAvailabilityBoosterType", VantrelModules::JSON::JsonValue(type));
    instance->FeatureData()->MetaData->set("BoosterPrice", VantrelModules::JSON::JsonValue(price));
    const auto booster = system->Handler()->AddBoosterFor(instance);
    if (!booster || !booster->Definition()) {
        std::fprintf(stderr, "%s: no scheduled booster of type %s\n", command_, board::QuoteForMessage(type).c_str());
        return false;
    }
    lines_.Line("scheduled booster " + type + "  price " + std::to_string(price) + "  instance " + instance->Id(),
                "{\"scheduledBooster\":" + JsonString(type) + ",\"price\":" + std::to_string(price) + ",\"instance\":" + JsonString(instance->Id()) + "}");
    return true;
}

std::vector<std::string> LevelPlayer::StartTaps() {
    std::vector<std::string> taps;
    for (std::size_t i = 0; i < std::size(kStartBoosters); ++i)
        if (std::find(script_.boosters.begin(), script_.boosters.end(), kStartBoosters[i]) != script_.boosters.end())
            taps.push_back("BoosterButtons/Button" + std::to_string(i));
    if (script_.scheduledBooster) taps.push_back("ScheduledBoosterToggle/Button");
    taps.push_back("ButtonPlay");
    lines_.Line("start view  boosters " + Names(script_.boosters), "{\"startView\":" + JsonString(Names(script_.boosters)) + "}");
    return taps;
}

// The next scripted answer; declined once the script runs out. The death-triggered offer has no
// video: coins buy the shield, anything else declines.
std::vector<std::string> LevelPlayer::OfferTaps(bool death) {
    ContinueAnswer answer = offers_ < script_.continues.size() ? script_.continues[offers_] : ContinueAnswer::No;
    ++offers_;
    if (death && answer == ContinueAnswer::Ad) answer = ContinueAnswer::No;
    lines_.Line("offer " + std::to_string(offers_) + (death ? "  death piece" : "") + "  choice " + ToString(answer),
                "{\"offer\":" + std::to_string(offers_) + (death ? ",\"deathPiece\":true" : "") + ",\"choice\":\"" + ToString(answer) + "\"}");
    if (!death) return TapsFor(answer);
    if (answer == ContinueAnswer::Coins) return {kDeathOfferBuy};
    return {kDeathOfferDecline, kDeathOfferDecline};
}

// A boss between its stages, or on its way after a hit: the next shot waits for it.
bool LevelPlayer::BossBusy(gameview::GameView& view, const board::LevelSession& session) const {
    const powers::BossLevelController* boss = view.Boss();
    return boss && boss->IsBusy() && !session.IsLevelFailed();
}

// Touches the cannon for the next shot when one may go; false when no touch can aim it.
bool LevelPlayer::Shoot() {
    gameview::GameView* view = readyView_.Of(*flow_);
    if (!view) return true;
    board::LevelSession& session = *Session();
    auto* turn = engine::ObjectCast<board::TurnLogic>(session.TurnLogic());
    if (!turn || !session.IsPlaying() || session.IsTurnResolving || turn->FloatersAreAnimating() || BossBusy(*view, session)) return true;
    if (!finger_.Ready(*view)) return true;
    if (turn != tallied_) {
        tallied_ = turn;
        tallySubscriptions_ = engine::Subscriptions();
        tally_.Watch(*turn, tallySubscriptions_);
    }
    const engine::Vector2 muzzle = finger_.MuzzleOnBoard(*view);
    const float angle = shotIndex_ < script_.angles.size() ? script_.angles[shotIndex_] : board::AutoAimer(session, *view->Board(), *turn).ChooseAngle(muzzle);
    if (!finger_.Aim(*view, angle)) {
        std::fprintf(stderr, "%s: no touch on the cannon aims it at %s degrees\n", command_, Fixed1(angle).c_str());
        return false;
    }
    ++shotIndex_;
    finger_.Step();
    tally_.StartTurn();
    turnSession_ = &session;
    turnBoard_ = view->Board();
    pointsBefore_ = session.Points;
    ball_ = session.GetNextPieceToShoot();
    angle_ = angle;
    turnPending_ = true;
    return true;
}

// Tells the turn once it has settled, or drops it when its session went away. A turn that won the
// level waits for the bonus round and the view's level-completed sequence, and is told with the
// balls the session had left as it got ready for its aftermath, as `play` tells it.
void LevelPlayer::FinishTurn() {
    if (!turnPending_ || finger_.Touching()) return;
    board::LevelSession* session = Session();
    if (session != turnSession_) {
        turnPending_ = false;
        bonusPending_ = false;
        return;
    }
    if (bonusPending_) {
        if (!session->IsLevelEnded()) return;
        turnPending_ = false;
        bonusPending_ = false;
        if (session->IsLevelCompleted()) {
            board::CountBonusRound(bonus_, tally_, session->Points - pointsBeforeBonus_);
            report_.bonus = bonus_;
        }
        lines_.Turn(report_);
        return;
    }
    auto* turn = engine::ObjectCast<board::TurnLogic>(session->TurnLogic());
    gameview::GameView* view = flow_ ? readyView_.Of(*flow_) : nullptr;
    if (!turn || session->IsTurnResolving || turn->FloatersAreAnimating() || (view && BossBusy(*view, *session))) return;
    report_ = board::ReportTurn(*session, *turn, *turnBoard_, tally_, ball_, angle_, ++turns_, pointsBefore_);
    const bool won = aftermathBalls_ >= 0 && (session->IsReadyForAftermath() || session->IsLevelCompleted());
    if (!won) {
        turnPending_ = false;
        lines_.Turn(report_);
        return;
    }
    report_.movesLeft = aftermathBalls_;
    bonus_ = board::BonusReport{};
    bonus_.balls = std::max(0, aftermathBalls_);
    bonus_.inked = session->IsDeathTriggered && !session->ShieldActive;
    pointsBeforeBonus_ = session->Points;
    tally_.StartBonusRound();
    bonusPending_ = true;
}

}  // namespace apps::player
