#include "apps/player/MapPlayer.h"

#include <cstdio>
#include <cstdlib>

#include "apps/player/MapDots.h"
#include "apps/player/ViewTaps.h"
#include "core/bootstrap/ManagerRepository.h"
#include "engine/scene/ObjectCast.h"
#include "game/leaderboards/scores/Leaderboards.h"
#include "engine/rendering/Camera.h"
#include "engine/scene/Engine.h"
#include "game/board/headless/AutoAimer.h"
#include "game/board/session/LevelSession.h"
#include "game/board/turn/TurnLogic.h"
#include "game/flow/level/ManagedGameViews.h"
#include "game/flow/level/PlayLevelImplementation.h"
#include "game/flow/start/FBWLevelStartView.h"
#include "game/presentation/views/LevelStartDialog.h"
#include "game/map/core/MainMapFlow.h"
#include "game/map/features/mainmap/MainMapButtonsViewExtension.h"
#include "game/map/core/SagaMapView.h"
#include "game/map/streaming/dots/MapDot.h"
#include "game/map/streaming/segments/MapSegment.h"
#include "game/powers/boss/BossLevelController.h"
#include "game/presentation/level/view/GameView.h"
#include "game/notifications/AskForNotification.h"
#include "game/rewards/engagement/EngagementRewardViews.h"
#include "game/store/piggybank/views/PiggyBankViews.h"
#include "game/leaderboards/view/LeaderboardItem.h"
#include "game/mapevents/hotstreak/ui/HotStreakProgressView.h"
#include "game/mapevents/levelrush/popups/views/LevelRushViews.h"
#include "game/sidefeatures/review/ReviewViews.h"
#include "game/tournaments/map/flows/TournamentFlows.h"
#include "game/tournaments/views/messages/TournamentMessageViews.h"
#include "game/tournaments/views/select/TournamentSelectViews.h"
#include "game/accounts/screens/FacebookExpiringWarning.h"
#include "game/ads/crosspromotion/CrossPromotionInterstitials.h"
#include "game/accounts/screens/LogoutNotificationFlow.h"
#include "game/accounts/screens/UnsupportedAccountLogout.h"
#include "game/leaderboards/view/LevelLeaderboardView.h"
#include "game/presentation/views/LevelResultView.h"
#include "game/progression/mainlevels/IMainProgression.h"
#include "game/progression/mainlevels/MainLevelDatabase.h"
#include "game/rewards/presenter/SagaRewardsPresenter.h"
#include "game/rewards/view/SagaRewardView.h"
#include "game/screens/flows/hooks/IFlowStack.h"
#include "game/screens/menus/Dialogs.h"
#include "game/screens/tutorials/TutorialStepContent.h"
#include "game/screens/widgets/buttons/ButtonWithSpinner.h"
#include "game/screens/widgets/buttons/ButtonWithTitle.h"
#include "game/sidefeatures/livesexchange/views/LivesExchangeViews.h"
#include "game/seasonpass/views/mainview/SeasonPassMainView.h"
#include "game/seasonpass/views/screens/SeasonPassScreens.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/UIViewManager.h"

namespace apps::player {

namespace {

namespace LevelPlaying = VantrelModules::PuzzleCore::LevelPlaying;
namespace Saga = VantrelModules::SagaCore;
namespace Streaming = VantrelModules::PuzzleGame::MapStreaming;

}  // namespace

// The classes of the view on top that AnswerTopView answers, each null unless the view is of it.
struct MapPlayer::TopCasts {
    LevelPlaying::FBWLevelStartView* start = nullptr;
    DeathTriggeredView* death = nullptr;
    OutOfMovesView* outOfMoves = nullptr;
    menus::MessageBoxView* message = nullptr;
    Fablewick::EngagementRewards::EngagementRewardView* engagementReward = nullptr;
    Fablewick::Notifications::AskForNotificationView* notificationPrompt = nullptr;
    VantrelModules::CrossPromotion::Interstitials::CrossPromotionInterstitialView* interstitial = nullptr;
    VantrelModules::PuzzleGame::HotStreak::UI::FBWHotStreakProgressView* hotStreak = nullptr;
    VantrelModules::PuzzleGames::LevelRush::LevelRushStartView* rushStart = nullptr;
    VantrelModules::PuzzleGames::LevelRush::LevelRushEndedView* rushEnded = nullptr;
    VantrelModules::Tournament::TournamentUnlockedView* tournamentUnlocked = nullptr;
    VantrelModules::Tournament::TournamentSelectView* tournamentSelect = nullptr;
    // One of the account notices the placements show: a logout from outside, an unsupported
    // account type, the expiring legacy login.
    OmbrelUI::UIView* accountNotice = nullptr;
    VantrelModules::LivesExchange::LivesExchangeTutorialView* livesExchangeTutorial = nullptr;
    VantrelModules::SeasonPass::SeasonPassIntroView* seasonIntro = nullptr;
    VantrelModules::SeasonPass::SeasonPassMainView* seasonMain = nullptr;
    VantrelModules::SeasonPass::SeasonPassReminderView* seasonReminder = nullptr;
    VantrelModules::ViewTutorials::TutorialStepOverlayView* tutorialStep = nullptr;
    VantrelModules::Review::AskForReviewView* reviewPrompt = nullptr;
    VantrelModules::PiggyBank::PiggyBankTutorialView* piggyTutorial = nullptr;
    VantrelModules::PiggyBank::PiggyBankOfferView* piggyOffer = nullptr;
    VantrelModules::PiggyBank::PiggyBankView* piggyBank = nullptr;
    VantrelModules::PuzzleCloud::LevelLeaderboardView* leaderboard = nullptr;
    leveldialogs::LevelResultView* result = nullptr;
    VantrelModules::Rewards::RewardViewBase* reward = nullptr;

    static TopCasts Of(OmbrelUI::IUIView* top) {
        TopCasts casts;
        casts.start = engine::ObjectCast<LevelPlaying::FBWLevelStartView>(top);
        casts.death = engine::ObjectCast<DeathTriggeredView>(top);
        casts.outOfMoves = engine::ObjectCast<OutOfMovesView>(top);
        casts.message = engine::ObjectCast<menus::MessageBoxView>(top);
        casts.engagementReward = engine::ObjectCast<Fablewick::EngagementRewards::EngagementRewardView>(top);
        casts.notificationPrompt = engine::ObjectCast<Fablewick::Notifications::AskForNotificationView>(top);
        casts.interstitial = engine::ObjectCast<VantrelModules::CrossPromotion::Interstitials::CrossPromotionInterstitialView>(top);
        casts.hotStreak = engine::ObjectCast<VantrelModules::PuzzleGame::HotStreak::UI::FBWHotStreakProgressView>(top);
        casts.rushStart = engine::ObjectCast<VantrelModules::PuzzleGames::LevelRush::LevelRushStartView>(top);
        casts.rushEnded = engine::ObjectCast<VantrelModules::PuzzleGames::LevelRush::LevelRushEndedView>(top);
        casts.tournamentUnlocked = engine::ObjectCast<VantrelModules::Tournament::TournamentUnlockedView>(top);
        casts.tournamentSelect = engine::ObjectCast<VantrelModules::Tournament::TournamentSelectView>(top);
        if (auto* notice = engine::ObjectCast<Fablewick::PlatformAuthenticationViews::LogoutNotificationViewBase>(top))
            casts.accountNotice = notice;
        else if (auto* unsupported = engine::ObjectCast<Fablewick::ExternalAccountsSynchronization::UnsupportedAccountLogoutView>(top))
            casts.accountNotice = unsupported;
        else
            casts.accountNotice = engine::ObjectCast<Fablewick::FacebookExpiringWarning::MainView>(top);
        casts.livesExchangeTutorial = engine::ObjectCast<VantrelModules::LivesExchange::LivesExchangeTutorialView>(top);
        casts.seasonIntro = engine::ObjectCast<VantrelModules::SeasonPass::SeasonPassIntroView>(top);
        casts.seasonMain = engine::ObjectCast<VantrelModules::SeasonPass::SeasonPassMainView>(top);
        casts.seasonReminder = engine::ObjectCast<VantrelModules::SeasonPass::SeasonPassReminderView>(top);
        casts.tutorialStep = engine::ObjectCast<VantrelModules::ViewTutorials::TutorialStepOverlayView>(top);
        casts.reviewPrompt = engine::ObjectCast<VantrelModules::Review::AskForReviewView>(top);
        casts.piggyTutorial = engine::ObjectCast<VantrelModules::PiggyBank::PiggyBankTutorialView>(top);
        casts.piggyOffer = engine::ObjectCast<VantrelModules::PiggyBank::PiggyBankOfferView>(top);
        casts.piggyBank = engine::ObjectCast<VantrelModules::PiggyBank::PiggyBankView>(top);
        casts.leaderboard = engine::ObjectCast<VantrelModules::PuzzleCloud::LevelLeaderboardView>(top);
        casts.result = engine::ObjectCast<leveldialogs::LevelResultView>(top);
        casts.reward = engine::ObjectCast<VantrelModules::Rewards::RewardViewBase>(top);
        casts.known = casts.AnyOf();
        return casts;
    }
    // Of one of the classes; found with the casts, as the kept answer is read on every frame.
    bool known = false;
    bool AnyKnown() const { return known; }

private:
    bool AnyOf() const {
        return start || death || outOfMoves || message || engagementReward || notificationPrompt || interstitial || hotStreak || rushStart ||
               rushEnded || tournamentUnlocked || tournamentSelect || accountNotice || livesExchangeTutorial || seasonIntro || seasonMain ||
               seasonReminder || tutorialStep || reviewPrompt || piggyTutorial || piggyOffer || piggyBank || leaderboard || result || reward;
    }
};

VantrelModules::SagaCore::MainMapButtonsViewExtension* MapButtonsOf(VantrelModules::SagaCore::MainMapFlow* map) {
    return map && map->ButtonsView()
               ? map->ButtonsView()->gameObject()->GetComponentInChildren<VantrelModules::SagaCore::MainMapButtonsViewExtension>(true)
               : nullptr;
}

MapPlayer::MapPlayer(engine::Engine& engine, screens::IFlowStack& flows, OmbrelUI::UIViewManager& views,
                     LevelPlaying::IPlayFlowEvents& playFlowEvents,
                     std::shared_ptr<VantrelModules::PuzzleGame::MainLevels::IMainProgression> progression, int levels,
                     MapPlayerListener& listener, const char* command)
    : command_(command),
      engine_(engine), flows_(flows), views_(views), progression_(std::move(progression)), levels_(levels), listener_(listener),
      topCasts_(std::make_unique<TopViewKinds<TopCasts>>()) {
    created_ = playFlowEvents.PlayFlowCreated().Subscribe([this](const std::shared_ptr<LevelPlaying::ICorePlayFlow>& flow) { Watch(flow); });
}

MapPlayer::~MapPlayer() = default;

// The player's answer to the view on top, when it is one the player answers.
std::optional<MapPlayer::State> MapPlayer::AnswerTopView(OmbrelUI::IUIView* top) {
    // Cast once for each new top: a view that is no component is of none of the classes.
    static const TopCasts none{};
    const TopCasts& casts = (*topCasts_)(top, TopCasts::Of, none);
    if (!casts.AnyKnown()) return std::nullopt;
    auto* start = casts.start;
    auto* death = casts.death;
    const ShownOffer offer = death ? ShownOffer{death, true} : ShownOffer{casts.outOfMoves, false};
    auto* message = casts.message;
    engine::Component* view = start ? static_cast<engine::Component*>(start) : offer ? static_cast<engine::Component*>(offer.view) : message;
    if (view && !engine::ObjectCast<OmbrelUI::UIView>(view)->IsClosing()) {
        idle_ = 0;
        if (seen_.Get() != view) {
            seen_ = engine::Ref<engine::Component>(view);
            wait_ = kTapGap;
            if (start) {
                if (!StartViewShown()) return State::Done;
                pending_ = tapsBeforePlay_ ? tapsBeforePlay_() : std::vector<std::string>();
                pending_.push_back("ButtonPlay");
            } else if (offer && !offer.death && videoWanted_) {
                listener_.Line("offer  video asked");
                pending_.clear();
                videoTapped_ = false;
                videoWait_ = kVideoWait;
            } else if (offer) {
                // Out of moves or a death piece: the scripted player never pays, and both offers
                // name their decline button alike.
                listener_.Line(offer.death ? "offer  death piece  declined" : "offer  declined");
                ++declined_;
                pending_ = {"DismissButton", "DismissButton"};
            } else {
                // On the tournament map a box with a second button is the data error's: "Quit"
                // leaves the map, where "Try again" would ask a failing service forever.
                quitBox_ = std::dynamic_pointer_cast<VantrelModules::Tournament::TournamentMapFlow>(flows_.Top()) && message->button1.Get() &&
                           message->button1->gameObject()->activeInHierarchy();
                const std::string title = message->title.Get() ? message->title->Text() : std::string();
                const auto& chosen = quitBox_ ? message->button1 : message->button0;
                const std::string button = chosen.Get() ? chosen->gameObject()->name() : std::string("button");
                listener_.Line("message box  " + title + "  closed " + button);
                pending_ = {quitBox_ ? "button1" : "button0"};
            }
        }
        if (offer && !offer.death && videoWanted_ && pending_.empty() && AnswerWithVideo(*offer.view)) return State::Playing;
        // A finger does nothing while a fade or an animation holds the input: the tap waits for it.
        const bool held = message && OmbrelUI::UICamera::InputDisabled();
        if (!pending_.empty() && !held && --wait_ <= 0) {
            bool tapped = false;
            if (message) {
                const auto& button = quitBox_ ? message->button1 : message->button0;
                tapped = button.Get() && TapWithPointer(*button->gameObject());
                // Lifted in the next frame, as the box's button acts on release.
                boxPressed_ = tapped;
            } else {
                engine::Component& root = start ? static_cast<engine::Component&>(*start->Dialog()) : *offer.view;
                tapped = Click(root, pending_.front());
            }
            if (!tapped) {
                std::fprintf(stderr, "%s: the view has no button %s\n", command_, pending_.front().c_str());
                return State::Stuck;
            }
            pending_.erase(pending_.begin());
            wait_ = kTapGap;
        }
        return State::Playing;
    }
    if (auto* reward = casts.engagementReward;
        reward && !reward->IsClosing() && !reward->IsReadyToClose()) {
        idle_ = 0;
        return CloseEngagementRewardView(*reward) ? State::Playing : State::Stuck;
    }
    // The scripted player allows push notifications only where its command says so.
    if (auto* prompt = casts.notificationPrompt;
        prompt && !prompt->IsClosing() && prompt->ViewIsRunning()) {
        idle_ = 0;
        if (promptLevel_ == 0) promptLevel_ = progression_->GetFarthestUnlockedLevelHumanNumber();
        const bool tapped = acceptPrompt_ ? TapAfterGap(*prompt, "AcceptButton", "notification prompt  accepted", "notification prompt")
                                          : TapAfterGap(*prompt, "DismissButton", "notification prompt  dismissed", "notification prompt");
        return tapped ? State::Playing : State::Stuck;
    }
    // A promoted game's interstitial: the scripted player never follows an ad, so it closes it.
    if (auto* interstitial = casts.interstitial;
        interstitial && !interstitial->IsClosing()) {
        idle_ = 0;
        return TapAfterGap(*interstitial, "CloseButton", "cross promotion  interstitial closed", "cross-promotion interstitial") ? State::Playing
                                                                                                                                : State::Stuck;
    }
    // The hot streak's progress view, shown by the map's popups, is closed as the player has read it.
    if (auto* streak = casts.hotStreak; streak && !streak->IsClosing()) {
        idle_ = 0;
        return TapAfterGap(*streak, "CloseButton", "hot streak  progress view closed", "hot streak progress view") ? State::Playing : State::Stuck;
    }
    // The level rush's start view (also its reminder of a running rush) and its ended view, shown by
    // the map's popups, are closed as the player has read them.
    auto* rushStart = casts.rushStart;
    OmbrelUI::UIView* rush = rushStart ? static_cast<OmbrelUI::UIView*>(rushStart) : casts.rushEnded;
    if (rush && !rush->IsClosing()) {
        idle_ = 0;
        const char* what = rushStart ? "level rush start view" : "level rush ended view";
        return TapAfterGap(*rush, "DismissButton", std::string(rushStart ? "level rush  start view" : "level rush  ended view") + " dismissed", what)
                   ? State::Playing
                   : State::Stuck;
    }
    // The tournament's unlock view, shown by the map's popups once Bronze unlocks: Continue takes
    // the free tickets and opens the tournament map. The map player alone plays only the main map,
    // so it dismisses the tournament's select view without joining, which leaves the tournament map
    // (the game's player joins there first: features/TournamentsPlay.h).
    if (auto* unlocked = casts.tournamentUnlocked; unlocked && !unlocked->IsClosing()) {
        idle_ = 0;
        return TapAfterGap(*unlocked, "ContinueButton", "tournament  unlocked view  continued", "tournament unlocked view") ? State::Playing
                                                                                                                          : State::Stuck;
    }
    if (auto* select = casts.tournamentSelect; select && !select->IsClosing()) {
        idle_ = 0;
        return TapAfterGap(*select, "DismissButton", "tournament  select view dismissed", "tournament select view") ? State::Playing : State::Stuck;
    }
    // The account notices: the scripted player signs in only as the program tells it, so it closes them.
    if (OmbrelUI::UIView* notice = casts.accountNotice; notice && !notice->IsClosing()) {
        idle_ = 0;
        return TapAfterGap(*notice, "CloseButton", "account notice  closed", "account notice") ? State::Playing : State::Stuck;
    }
    // The lives exchange's tutorial, offered once at its placement, is closed as the player has read it.
    if (auto* tutorial = casts.livesExchangeTutorial; tutorial && !tutorial->IsClosing()) {
        return TapAfterGap(*tutorial, "CloseButton", "lives exchange  tutorial closed", "lives exchange tutorial") ? State::Playing : State::Stuck;
    }
    // The season pass's intro and main view, shown at their placement once a season starts: the
    // scripted player reads them and never buys the pass, so it also closes a reminder to buy it.
    if (auto* intro = casts.seasonIntro; intro && !intro->IsClosing()) {
        idle_ = 0;
        return TapAfterGap(*intro, "ContinueButton", "season pass  intro continued", "season pass intro") ? State::Playing : State::Stuck;
    }
    if (auto* season = casts.seasonMain; season && !season->IsClosing()) {
        idle_ = 0;
        return TapAfterGap(*season, "CloseButton", "season pass  main view closed", "season pass main view") ? State::Playing : State::Stuck;
    }
    if (auto* reminder = casts.seasonReminder; reminder && !reminder->IsClosing()) {
        idle_ = 0;
        return TapAfterGap(*reminder, "CloseButton", "season pass  reminder closed", "season pass reminder") ? State::Playing : State::Stuck;
    }
    // A tutorial step's overlay: the player reads it and taps, which ends a step that waits for a
    // press (the paintbrush's, say, which holds the cannon until then).
    if (auto* step = casts.tutorialStep; step && !step->IsClosing()) {
        idle_ = 0;
        return TapStepAfterGap(*step) ? State::Playing : State::Stuck;
    }
    // The review prompt of every few runs: the scripted player leaves no review.
    if (auto* ask = casts.reviewPrompt; ask && !ask->IsClosing()) {
        idle_ = 0;
        return TapAfterGap(*ask, "DismissButton", "review prompt  dismissed", "review prompt") ? State::Playing : State::Stuck;
    }
    if (const PiggyTap tap = PiggyBankTap(casts); tap.button) {
        OmbrelUI::UIView* const piggy = tap.view;
        if (!piggy->IsClosing()) {
            idle_ = 0;
            return TapOnceShown(*piggy, tap) ? State::Playing : State::Stuck;
        }
    }
    if (auto* board = casts.leaderboard; board && !board->IsClosing()) {
        idle_ = 0;
        return CloseLeaderboardWhenShown(*board) ? State::Playing : State::Stuck;
    }
    if (auto* result = casts.result; result && !result->IsClosing()) {
        idle_ = 0;
        return TapNextWhenShown(*result) ? State::Playing : State::Stuck;
    }
    if (auto* reward = casts.reward; reward && !reward->IsClosing()) {
        idle_ = 0;
        return TapGiftWhenWaiting(*reward) ? State::Playing : State::Stuck;
    }
    return std::nullopt;
}

MapPlayer::State MapPlayer::AfterFrame(std::optional<FrameTop> given) {
    // A shot's finger rests on the screen for a few frames, one touch sample each.
    if (finger_.Step()) return State::Playing;
    if (tappedResult_.Get() || giftPressed_ || boxPressed_ || stepPressed_ || (!pending_.empty() && wait_ > 0)) {
        giftPressed_ = false;
        boxPressed_ = false;
        stepPressed_ = false;
        // A pointer pressed in the frame before is lifted now.
        engine_.input().ReleaseMouseButton(0);
    }
    if (!map_) {
        map_ = std::dynamic_pointer_cast<Saga::MainMapFlow>(flows_.Top());
        if (!map_) return State::Playing;
        mapFlow_ = flows_.Top().get();
    }
    if (!buttonsShown_ && map_->ButtonsView() && map_->ButtonsView()->gameObject()->activeInHierarchy()) {
        buttonsShown_ = true;
        listener_.Line("buttons view shown");
    }
    if (!shown_ && map_->IsMapIdle()) {
        shown_ = true;
        ReportMapShown();
    }
    OmbrelUI::IUIView* const top = given ? given->view : views_.GetTopLayerView();
    // A level on the screen is none of the views the player answers: its frames go to the shot.
    const bool levelOnTop = given ? given->level : engine::ObjectCast<gameview::GameView>(top) != nullptr;
    if (!levelOnTop)
        if (const std::optional<State> answered = AnswerTopView(top)) return *answered;
    if (playFlow_ && Shoot()) {
        idle_ = 0;
        return State::Playing;
    }
    if (shown_ && map_->IsMapIdle() && flows_.Top() == map_ && ++idle_ >= kIdleBeforeTap) {
        idle_ = 0;
        if (holdDotTap_ && holdDotTap_()) return State::Playing;
        const int farthest = progression_->GetFarthestUnlockedLevelIndex();
        const auto database = progression_->GetDatabase();
        const int dots = database ? database->NumberOfAvailableLevels() : 0;
        if (farthest > progression_->MaxAvailableLevel() || farthest >= dots) {
            listener_.Line("map end  farthest dot " + std::to_string(farthest));
            return State::Done;
        }
        if (!TapDot(farthest)) return State::Stuck;
    }
    return State::Playing;
}

std::string MapPlayer::DotText(int dot) const {
    const auto database = progression_->GetDatabase();
    if (database && database->GetGateIndex(dot) >= 0) return "gate " + std::to_string(database->GetGateIndex(dot) + 1);
    return "level " + (database ? database->GetLevel(dot).DisplayName() : std::to_string(dot + 1));
}

void MapPlayer::ReportMapShown() {
    walked_ = map_->AvatarProgressedToDotIndex().Register(std::function<Fibers::Coroutine(int)>([this](int dot) {
        listener_.Line("walk  to dot " + std::to_string(dot));
        return Fibers::Coroutine();
    }));
    Saga::SagaMapView* view = map_->GetMapContentController().MapView();
    Streaming::MapStreamer* streamer = view ? view->MapStreamer() : nullptr;
    int dots = 0;
    if (streamer)
        for (const auto& [index, spawner] : streamer->SpawnedObjects())
            if (spawner->SpawnedObject() && spawner->SpawnedObject()->gameObject()->GetComponent<Streaming::MapDotBase>()) ++dots;
    const int segments = view ? static_cast<int>(view->gameObject()->GetComponentsInChildren<Streaming::MapSegment>(true).size()) : 0;
    listener_.Line("map shown  segments " + std::to_string(segments) + "  dots placed " + std::to_string(dots) + "  avatar at dot " +
                   std::to_string(map_->GetProgressMarkerDotIndex()));
}

bool MapPlayer::TapDot(int dot) {
    const std::string text = DotText(dot);
    if (!TapStreamedDot(*map_, dot)) {
        std::fprintf(stderr, "%s: dot %d is not placed on the map\n", command_, dot);
        return false;
    }
    tapped_ = true;
    listener_.Line("tap  dot " + std::to_string(dot) + "  " + text);
    return true;
}

bool MapPlayer::TapWithPointer(engine::GameObject& target) { return player::TapWithPointer(engine_, views_, target); }

bool MapPlayer::CloseLeaderboardWhenShown(VantrelModules::PuzzleCloud::LevelLeaderboardView& view) {
    // The player's row climbs first; the close button shows once it has arrived.
    if (view.SequenceRunning()) return true;
    std::string place = "none";
    const auto rows = view.Rows();
    for (VantrelModules::PuzzleCloud::LeaderboardItem* row : rows)
        if (row->IsOwn() && row->positionNumber) place = row->positionNumber->Text();
    listener_.Line("leaderboard  level " + (playFlow_ ? playFlow_->LevelProxy().DisplayName() : std::string("?")) + "  rows " +
                   std::to_string(rows.size()) + "  place " + place);
    ShownLeaderboard read;
    read.map = levelMap_ && !levelMap_().empty() ? levelMap_() : std::string("Main");
    read.level = playFlow_ ? playFlow_->LevelProxy().DisplayName() : std::string("?");
    const auto cloud = std::dynamic_pointer_cast<VantrelModules::PuzzleCloud::Leaderboards>(VantrelModules::Foundation::ManagerRepository::TryGet<VantrelModules::SagaCore::ILeaderboards>());
    read.fetched = cloud && playFlow_ && cloud->FetchedThisRun(playFlow_->LevelProxy().Index());
    read.place = std::atoi(place.c_str());
    read.rows = static_cast<int>(rows.size());
    listener_.LeaderboardRead(read);
    if (!Click(view, "Dialog/CloseButton")) {
        std::fprintf(stderr, "%s: the leaderboard has no close button\n", command_);
        return false;
    }
    return true;
}

bool MapPlayer::CloseEngagementRewardView(Fablewick::EngagementRewards::EngagementRewardView& view) {
    return TapAfterGap(view, "Button", "engagement reward  " + view.gameObject()->name() + "  closed Button", "engagement reward view");
}

bool MapPlayer::TapAfterGap(engine::Component& view, const char* button, const std::string& line, const char* what) {
    // A tap gap after it opened, as for the other views, so the view has appeared when it closes.
    if (seen_.Get() != &view) {
        seen_ = engine::Ref<engine::Component>(&view);
        wait_ = kTapGap;
        return true;
    }
    if (--wait_ > 0) return true;
    listener_.Line(line);
    if (!Click(view, button)) {
        std::fprintf(stderr, "%s: the %s has no %s\n", command_, what, button);
        return false;
    }
    return true;
}

bool MapPlayer::TapStepAfterGap(OmbrelUI::UIView& step) {
    if (seen_.Get() != &step) {
        seen_ = engine::Ref<engine::Component>(&step);
        wait_ = kTapGap;
        return true;
    }
    // One tap a step: the press is lifted in the next frame, and the overlay goes as the step ends.
    if (wait_ <= 0 || --wait_ > 0) return true;
    listener_.Line("tutorial  step tapped");
    if (!TapWithPointer(*step.gameObject())) {
        std::fprintf(stderr, "%s: the tutorial step cannot be tapped\n", command_);
        return false;
    }
    stepPressed_ = true;
    return true;
}

// The piggy bank's views: the tutorial's OK, the free opening (a paid one is never bought) or the
// close button, and the offer's close button. While the piggy empties, the view shows neither.
MapPlayer::PiggyTap MapPlayer::PiggyBankTap(const TopCasts& top) const {
    auto shown = [](const auto& part) { return part && part->gameObject()->activeInHierarchy(); };
    if (top.piggyTutorial) return {"OkButton", "piggy bank tutorial  closed OkButton", top.piggyTutorial};
    if (top.piggyOffer) return {"CloseButton", "piggy bank offer  closed CloseButton", top.piggyOffer};
    if (auto* bank = top.piggyBank) {
        if (shown(bank->closeButton)) return {"CloseButton", "piggy bank view  closed CloseButton", bank};
        if (shown(bank->openButton)) return {"OpenButton", "piggy bank view  opened for free", bank};
        return {"", "", bank};
    }
    return {};
}

bool MapPlayer::TapOnceShown(OmbrelUI::UIView& view, const PiggyTap& tap) {
    // A tap gap after it opened (or changed), so the view has appeared when it is tapped.
    const std::string key = tap.button;
    if (seen_.Get() != &view || seenButton_ != key) {
        seen_ = engine::Ref<engine::Component>(&view);
        seenButton_ = key;
        wait_ = kTapGap;
        return true;
    }
    if (key.empty() || --wait_ > 0) return true;
    listener_.Line(tap.line);
    seenButton_ = "tapped";
    if (!Click(view, key)) {
        std::fprintf(stderr, "%s: the piggy bank's view has no %s\n", command_, tap.button);
        return false;
    }
    return true;
}

bool MapPlayer::TapNextWhenShown(leveldialogs::LevelResultView& view) {
    if (!view.FinalStepShown()) return true;
    if (tappedResult_.Get() == &view) {
        if (++sinceResultTap_ <= kTapGap) return true;
        std::fprintf(stderr, "%s: the tap missed the result view's next button\n", command_);
        return false;
    }
    sinceResultTap_ = 0;
    engine::GameObject* next = view.buttonNext.Get();
    if (!next || !TapWithPointer(*next)) {
        std::fprintf(stderr, "%s: the result view's next button cannot be tapped\n", command_);
        return false;
    }
    tappedResult_ = engine::Ref<engine::Component>(&view);
    listener_.Line("result view  level " + (playFlow_ ? playFlow_->LevelProxy().DisplayName() : std::string("?")) + "  closed NextLevel");
    return true;
}

bool MapPlayer::TapGiftWhenWaiting(VantrelModules::Rewards::RewardViewBase& view) {
    // Taps go a tap gap apart until it opens: one while the texts still come in does not count.
    rewards::SagaVisualGift* gift = GiftWaitingForTap(view);
    if (!gift) {
        sinceGiftTap_ = 0;
        return true;
    }
    if (sinceGiftTap_ > 0 && --sinceGiftTap_ > 0) return true;
    if (!TapWithPointer(*gift->gameObject())) {
        std::fprintf(stderr, "%s: the present cannot be tapped\n", command_);
        return false;
    }
    giftPressed_ = true;
    sinceGiftTap_ = kTapGap;
    return true;
}

bool MapPlayer::AnswerWithVideo(engine::Component& offer) {
    auto* view = engine::ObjectCast<LevelPlaying::OutOfMovesView>(&offer);
    widgets::ButtonWithSpinner* button = view ? view->adsButtonWithSpinner.Get() : nullptr;
    const bool ready = view && view->adsPivot.Get() && view->adsPivot->activeInHierarchy() && button && !button->Disabled() && !button->Spinning();
    if (!videoTapped_ && ready) {
        if (!Click(offer, "AdsPivot/AdButton")) return false;
        listener_.Line("offer  ad button tapped");
        videoTapped_ = true;
        videoWait_ = kVideoWait;
        return true;
    }
    if (--videoWait_ > 0) return true;
    // No video came, or it closed before its reward: the offer is declined as any other.
    listener_.Line(videoTapped_ ? "offer  video not rewarded, declined" : "offer  no video, declined");
    videoWanted_ = false;
    ++declined_;
    pending_ = {"DismissButton", "DismissButton"};
    wait_ = kTapGap;
    return false;
}

bool MapPlayer::StartViewShown() {
    const std::string level = playFlow_ ? playFlow_->LevelProxy().DisplayName() : "?";
    const char* how = tapped_ ? "" : failedLast_ ? "  retry" : "  opened by itself";
    tapped_ = false;
    failedLast_ = false;
    listener_.Line("start view  level " + level + how);
    return completed_ < levels_ || (playPast_ && playPast_());
}

void MapPlayer::Watch(const std::shared_ptr<LevelPlaying::ICorePlayFlow>& flow) {
    playFlow_ = flow;
    (void)flow->LevelContinuedHook().Register([this](LevelPlaying::AttemptPtr, LevelPlaying::KeepPlayingResult k) {
        if (videoWanted_ && videoTapped_ && k.shouldContinue) {
            ++videos_;
            ++videoContinues_;
            videoMoves_ = k.moves;
            videoWanted_ = false;
            listener_.Line("continued  video  moves " + std::to_string(k.moves));
        }
        return Fibers::Coroutine();
    });
    (void)flow->LevelEndedHook().Register([this](LevelPlaying::AttemptPtr attempt) {
        videoWanted_ = false;
        auto game = PlayLevelOf(*playFlow_);
        const board::LevelSession* session = game ? game->Session().get() : nullptr;
        const int points = session ? session->Points : 0;
        const bool won = attempt && attempt->Completed();
        const std::string eventMap = levelMap_ ? levelMap_() : std::string();
        failedLast_ = !won;
        if (won && eventMap.empty()) ++completed_;
        // Registered before the main level flow's own hook: the result is saved after this line.
        listener_.Line(std::string("attempt ") + (attempt ? LevelPlaying::ToString(attempt->FinalEndState()) : "none") + "  level " +
                       (attempt ? attempt->LevelProxy().DisplayName() : "?") + "  points " + std::to_string(points));
        if (won && eventMap.empty()) attempt_ = attempt->LevelProxy().Index();
        played_ = PlayedLevel{eventMap.empty() ? std::string("Main") : eventMap, attempt ? attempt->LevelProxy().DisplayName() : "?", attempt ? LevelPlaying::ToString(attempt->FinalEndState()) : "none",
                              0, points, turns_, declined_, videoContinues_, videoContinues_ > 0 ? videoMoves_ : 0};
        turns_ = 0;
        declined_ = 0;
        return Fibers::Coroutine();
    });
    (void)flow->ResultsShownHook().Register([this](std::shared_ptr<LevelPlaying::ICorePlayFlow>, LevelPlaying::PostLevelPlayedAction action) {
        if (attempt_ >= 0)
            listener_.Line("stored le  dot " + std::to_string(attempt_) + "  stars " + std::to_string(progression_->GetNumberOfStarsInLevel(attempt_)));
        played_.stars = attempt_ >= 0 ? progression_->GetNumberOfStarsInLevel(attempt_) : 0;
        listener_.LevelPlayed(played_);
        // A video won in a failed attempt counts with the level's retry that ends it.
        videoContinues_ = 0;
        attempt_ = -1;
        listener_.Line(std::string("final action ") + LevelPlaying::ToString(action));
        return Fibers::Coroutine();
    });
}

bool MapPlayer::ShotLanded() const {
    if (!playFlow_ || !InLevel() || finger_.Touching()) return false;
    auto game = PlayLevelOf(*playFlow_);
    const board::LevelSession* session = game ? game->Session().get() : nullptr;
    return session && session->IsPlaying() && !session->IsTurnResolving && session->MovesUsed > 0;
}

bool MapPlayer::Shoot() {
    const auto [view, game] = readyView_.With(*playFlow_);
    if (!view) return false;
    board::LevelSession& session = *game->Session();
    auto* turn = engine::ObjectCast<board::TurnLogic>(session.TurnLogic());
    if (!turn || !session.IsPlaying()) return false;
    if (session.IsTurnResolving || turn->FloatersAreAnimating()) return true;
    // A boss between its stages, or on its way after a hit: the next shot waits for it.
    if (const powers::BossLevelController* boss = view->Boss(); boss && boss->IsBusy()) return true;
    if (!finger_.Ready(*view)) return true;
    const engine::Vector2 muzzle = finger_.MuzzleOnBoard(*view);
    const bool wide = (aimWide_ && aimWide_()) || (videoWanted_ && !videoTapped_);
    const float angle = wide ? kWideAngle : board::AutoAimer(session, *view->Board(), *turn).ChooseAngle(muzzle);
    if (finger_.Aim(*view, angle)) {
        finger_.Step();
        ++turns_;
    }
    return true;
}

}  // namespace apps::player
