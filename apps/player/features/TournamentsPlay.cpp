#include "apps/player/features/TournamentsPlay.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "apps/player/FlowOnTop.h"
#include "apps/player/MapPlayer.h"
#include "apps/player/MapDots.h"
#include "apps/player/ViewTaps.h"
#include "core/bootstrap/ManagerRepository.h"
#include "engine/scene/Engine.h"
#include "engine/scene/ObjectCast.h"
#include "game/flow/start/FBWLevelStartView.h"
#include "game/map/core/MainMapFlow.h"
#include "game/map/features/sidebuttons/SideButtonsArea.h"
#include "game/presentation/views/LevelStartDialog.h"
#include "game/screens/flows/hooks/IFlowStack.h"
#include "game/screens/menus/Dialogs.h"
#include "game/screens/widgets/buttons/ButtonWithTitle.h"
#include "game/tournaments/map/flows/TournamentFlows.h"
#include "game/tournaments/ranked/cloud/ITournamentCloud.h"
#include "game/tournaments/ranked/model/ITournament.h"
#include "game/tournaments/star/feature/StarTournamentData.h"
#include "game/tournaments/star/feature/StarTournamentFeatureHandler.h"
#include "game/tournaments/star/sidebutton/StarTournamentSideMapButton.h"
#include "game/tournaments/star/stars/StarsRoad.h"
#include "game/tournaments/star/views/StarTournamentLeaderboardView.h"
#include "game/tournaments/star/views/StarTournamentViews.h"
#include "game/tournaments/views/leaderboard/TournamentLeaderboardView.h"
#include "game/tournaments/views/messages/TournamentMessageViews.h"
#include "game/tournaments/views/select/TournamentSelectViews.h"
#include "runtime/prefs/LocalStorageJSONObject.h"
#include "runtime/prefs/SignedPrefString.h"
#include "services/liveops/features/manager/IFeatureManager.h"
#include "ui/toolkit/text/labels/UILabel.h"

namespace apps::player {

namespace {

namespace ST = VantrelModules::StarTournament;
namespace T = VantrelModules::Tournament;
using VantrelModules::Foundation::ManagerRepository;

int LabelNumber(const engine::Ref<OmbrelUI::UILabel>& label) { return label.Get() ? std::atoi(label->Text().c_str()) : 0; }

// The standings show positions as "#2".
int PositionNumber(const engine::Ref<OmbrelUI::UILabel>& label) {
    if (!label.Get()) return 0;
    const std::string& text = label->Text();
    return std::atoi(text.c_str() + (text.rfind('#', 0) == 0 ? 1 : 0));
}

}  // namespace

void TournamentsPlay::ReadState() {
    // The tournaments' views show only over the main map and the tournament map. While another flow
    // has the screen (a level, the daily quest's map) nothing here is answered, and the first frame
    // back on a map reads it all again: the reads (the unlock's walk over the progression among
    // them) wait for it.
    if (!mapOnTop_(flows_)) return;
    const auto tournament = ManagerRepository::TryGet<T::ITournament>();
    tally_.ranked = tournament != nullptr;
    if (tournament) {
        tally_.bronzeLevel = tournament->LevelNrRequiredForTournament(T::TournamentRank::Bronze);
        tally_.bronzeUnlocked = tournament->IsTournamentRankUnlocked(T::TournamentRank::Bronze);
        const T::TournamentRank rank = tournament->GetCurrentRank();
        tally_.rankJoined = rank == T::TournamentRank::None ? std::string() : std::string(T::RankName(rank));
        tally_.bronzeTickets = tournament->BronzeTickets();
        tally_.dotPoints = tally_.rankJoined.empty() ? 0 : DotPoints(0);
        // Without the standings of this run, the position of the tournament's last state.
        if (const auto cloud = tournament->Cloud(); cloud && ranked_ != Ranked::Left && !tally_.rankJoined.empty()) {
            const auto rows = cloud->SortedOverallScores();
            const T::TournamentScore own = cloud->GetMyOverallScore();
            tally_.standings = static_cast<int>(rows.size());
            tally_.position = own.score > 0 && own.position <= tally_.standings ? own.position : 0;
        }
    }
    tally_.starInstance.clear();
    tally_.starJoined = false;
    if (!features_) return;
    // Read every frame: the casts come from the cast table.
    for (const auto& handler : features_->GetAllFeatureHandlers())
        if (auto* star = engine::ObjectCast<ST::IStarTournamentFeatureHandler>(handler.get()))
            if (const auto instance = features_->GetActivatedFeature(*star)) {
                tally_.starInstance = instance->Id();
                const auto data = instance->GetCustomInstanceData();
                const auto* record = engine::ObjectCast<ST::StarTournamentInstanceCustomData>(data.get());
                tally_.starJoined = record && record->Participating;
            }
}

int TournamentsPlay::DotPoints(int dot) const {
    const auto tournament = ManagerRepository::TryGet<T::ITournament>();
    const auto cloud = tournament ? tournament->Cloud() : nullptr;
    return cloud ? cloud->GetMyLeaderboardScore(tournament->GetLevelFromDotId(dot).Index()).score : 0;
}

bool TournamentsPlay::TapWhileShown(engine::Component& view, const char* button, const std::string& line, IRunPlayer::State& state) {
    if (rankedGap_.Waiting(view)) return true;
    if (rankedGap_.Taps() > kMostTaps) {
        std::fprintf(stderr, "%s: the tournament's %s stays after its taps\n", command_, button);
        state = IRunPlayer::State::Stuck;
        return true;
    }
    if (rankedGap_.Taps() == 0) listener_.Line(line);
    if (!Click(view, button)) {
        std::fprintf(stderr, "%s: the tournament's view has no %s\n", command_, button);
        state = IRunPlayer::State::Stuck;
        return true;
    }
    rankedGap_.Tapped();
    return true;
}

bool TournamentsPlay::AnswerRanked(OmbrelUI::IUIView* top, IRunPlayer::State& state) {
    // Back on the main map for good, or away with no tournament map on top: nothing to answer.
    if (ranked_ == Ranked::Left) return false;
    const bool mapOnTop = tournamentMapOnTop_(flows_);
    if (ranked_ == Ranked::Away && !mapOnTop) return false;
    const auto& onTop = flows_.Top();
    auto* const map = mapOnTop ? engine::ObjectCast<T::TournamentMapFlow>(onTop.get()) : nullptr;
    if (ranked_ == Ranked::Away && map) {
        ranked_ = Ranked::Joining;
        listener_.Line("tournament  map shown");
    }
    if (!OnTournamentMap()) return false;
    // Held: the taps below may take the map's flow off the stack.
    const std::shared_ptr<screens::IFlow> flow = onTop;
    if (!map && engine::ObjectCast<VantrelModules::SagaCore::MainMapFlow>(flow.get())) {
        ranked_ = Ranked::Left;
        listener_.Line("tournament  back on the main map");
        return false;
    }
    if (auto* box = engine::ObjectCast<menus::MessageBoxView>(top); box && !box->IsClosing()) {
        // The map's data error: the map player answers it "Quit", which leaves the map.
        if (map && box->button1.Get() && box->button1->gameObject()->activeInHierarchy()) tally_.rankedUnavailable = true;
        return false;
    }
    if (auto* select = engine::ObjectCast<T::TournamentSelectView>(top); select && !select->IsClosing()) {
        // Bronze once, with a ticket; the view may stay while the join goes out. One that stays
        // after it, or comes back, is dismissed.
        if (!joinTapped_ && tally_.bronzeTickets > 0) {
            const bool handled = TapWhileShown(*select, "JoinablePivot/JoinButton", "tournament  select view  join Bronze", state);
            joinTapped_ = rankedGap_.Seen() == select && rankedGap_.Taps() > 0;
            return handled;
        }
        if (joinTapped_ && tally_.rankJoined.empty() && rankedGap_.Seen() == select) return true;
        if (rankedGap_.Seen() == select && joinTapped_ && !dismissing_) {
            dismissing_ = true;
            rankedGap_.Forget();
        }
        return TapWhileShown(*select, "DismissButton", "tournament  select view dismissed", state);
    }
    if (auto* tutorial = engine::ObjectCast<T::TournamentTutorialView>(top); tutorial && !tutorial->IsClosing())
        return TapWhileShown(*tutorial, "ContinueButton", "tournament  tutorial  continued", state);
    if (auto* board = engine::ObjectCast<T::TournamentLeaderboardView>(top); board && !board->IsClosing()) {
        if (ranked_ == Ranked::Won) {
            int rows = 0;
            for (T::TournamentLeaderboardItem* row : board->gameObject()->GetComponentsInChildren<T::TournamentLeaderboardItem>(true)) {
                ++rows;
                if (row->IsMe()) tally_.position = PositionNumber(row->positionNumber);
            }
            tally_.standings = rows;
            ranked_ = Ranked::Standings;
            listener_.Line("tournament  standings  position " + std::to_string(tally_.position) + " of " + std::to_string(rows));
        }
        return TapWhileShown(*board, "DismissButton", "tournament  standings closed", state);
    }
    if (auto* start = engine::ObjectCast<VantrelModules::PuzzleCore::LevelPlaying::FBWLevelStartView>(top); start && !start->IsClosing()) {
        // Dot 0 is played by the map player; the next dot, opened by itself after the win, is closed.
        const auto tournament = ManagerRepository::TryGet<T::ITournament>();
        if (ranked_ == Ranked::DotTapped && tournament && tournament->IsDotCompleted(0)) ranked_ = Ranked::Won;
        if (ranked_ != Ranked::Won || !start->Dialog()) return false;
        return TapWhileShown(static_cast<engine::Component&>(*start->Dialog()), "ButtonClose", "tournament  next dot's start view closed", state);
    }
    if (map) return TapOnTournamentMap(*map, top, state);
    return false;
}

bool TournamentsPlay::TapOnTournamentMap(T::TournamentMapFlow& map, OmbrelUI::IUIView* top, IRunPlayer::State& state) {
    auto* overlay = engine::ObjectCast<T::TournamentViewButtons>(top);
    if ((top && !overlay) || !map.IsMapIdle() || map.EndSequenceRunning()) {
        idle_ = 0;
        return false;
    }
    // The return's refresh and the score's submit run behind an idle map.
    if (++idle_ < kIdleBeforeTap) return true;
    idle_ = 0;
    const auto tournament = ManagerRepository::TryGet<T::ITournament>();
    switch (ranked_) {
        case Ranked::Joining:
            // A join that went out waits for its answer a while.
            if (tally_.rankJoined.empty() && joinTapped_ && ++joinWait_ < kJoinPatience) return true;
            if (tally_.rankJoined.empty()) break;
            if (!TapStreamedDot(map, 0)) {
                std::fprintf(stderr, "%s: dot 0 is not placed on the tournament map\n", command_);
                state = IRunPlayer::State::Stuck;
                return true;
            }
            listener_.Line("tournament  tap dot 0");
            ranked_ = Ranked::DotTapped;
            return true;
        case Ranked::DotTapped:
            if (tournament && tournament->PersistedUnsubmittedScore()) return true;
            // Back on the map without the next dot's start view: won and submitted, or lost (again).
            ranked_ = tournament && tournament->IsDotCompleted(0) ? Ranked::Won : Ranked::Joining;
            return true;
        case Ranked::Won:
            if (!overlay) break;
            listener_.Line("tournament  standings opened");
            if (!Click(*overlay, "LeaderboardButton")) break;
            return true;
        default:
            break;
    }
    if (!overlay) return true;
    ranked_ = Ranked::Leaving;
    listener_.Line("tournament  map left");
    if (!Click(*overlay, "BackButton")) {
        std::fprintf(stderr, "%s: the tournament map has no back button\n", command_);
        state = IRunPlayer::State::Stuck;
    }
    return true;
}

bool TournamentsPlay::StarView(OmbrelUI::IUIView* top) {
    return engine::ObjectCast<ST::StarTournamentEndedView>(top) || engine::ObjectCast<ST::StarTournamentRewardView>(top) ||
           engine::ObjectCast<ST::StarTournamentStartView>(top) || engine::ObjectCast<ST::StarTournamentLeaderboardView>(top);
}

bool TournamentsPlay::AnswerStar(OmbrelUI::IUIView* top, IRunPlayer::State& state) {
    if (AnswerStarPrize(top, state)) return true;
    auto* start = engine::ObjectCast<ST::StarTournamentStartView>(top);
    auto* board = engine::ObjectCast<ST::StarTournamentLeaderboardView>(top);
    OmbrelUI::UIView* view = start ? static_cast<OmbrelUI::UIView*>(start) : board;
    if (!view || view->IsClosing()) return false;
    // The leaderboard's rows come with the service's answer, the spinner turning until then; the
    // tap gap starts once they are there.
    if (board && (!board->PlayerItem() || (board->loadingSpinner.Get() && board->loadingSpinner->activeInHierarchy()))) return true;
    if (gap_.Waiting(*view)) return true;
    if (board) {
        // The player's row sits outside the list; every row once, by its place.
        std::set<int> places;
        int group = 0;
        for (ST::StarTournamentLeaderboardItem* row : board->gameObject()->GetComponentsInChildren<ST::StarTournamentLeaderboardItem>(true))
            if (places.insert(LabelNumber(row->positionLabel)).second) group += LabelNumber(row->scoreLabel);
        tally_.starRead = true;
        tally_.stars = LabelNumber(board->PlayerItem()->scoreLabel);
        tally_.rank = LabelNumber(board->PlayerItem()->positionLabel);
        tally_.rows = static_cast<int>(places.size());
        tally_.groupStars = group;
        board_ = Board::Read;
        listener_.Line("star tournament  leaderboard  rank " + std::to_string(tally_.rank) + " of " + std::to_string(tally_.rows) + "  closed");
    } else {
        listener_.Line("star tournament  start view closed");
    }
    if (!Click(*view, "CloseButton")) {
        std::fprintf(stderr, "%s: the star tournament's %s has no CloseButton\n", command_, board ? "leaderboard" : "start view");
        state = IRunPlayer::State::Stuck;
    }
    return true;
}

bool TournamentsPlay::AnswerStarPrize(OmbrelUI::IUIView* top, IRunPlayer::State& state) {
    // A star tournament the player took part in has ended with a prize for its rank: OK claims it,
    // and the reward view's Claim presents it.
    auto* ended = engine::ObjectCast<ST::StarTournamentEndedView>(top);
    auto* reward = ended ? nullptr : engine::ObjectCast<ST::StarTournamentRewardView>(top);
    OmbrelUI::UIView* view = ended ? static_cast<OmbrelUI::UIView*>(ended) : reward;
    if (!view || view->IsClosing()) return false;
    if (gap_.Waiting(*view)) return true;
    if (reward)
        if (auto* look = reward->gameObject()->GetComponentInChildren<ST::StarTournamentRewardViewExtension>(true)) tally_.starPrizeRank = look->rank;
    const char* button = ended ? "OkButton" : "ClaimButton";
    listener_.Line(std::string("star tournament  ") + (ended ? "ended view " : "reward view ") + button);
    if (!Click(*view, button)) {
        std::fprintf(stderr, "%s: the star tournament's %s has no %s\n", command_, ended ? "ended view" : "reward view", button);
        state = IRunPlayer::State::Stuck;
    }
    gap_.Tapped();
    return true;
}

void TournamentsPlay::ReadQueuedStars() {
    // The record the star tournament keeps its unsent stars in, read as it reads it.
    namespace Prefs = VantrelModules::VantrelPrefs;
    auto stored = std::make_shared<Prefs::SignedPrefString>(ST::UnsubmittedStarsData::kDomain, ST::UnsubmittedStarsData::kKey);
    const ST::UnsubmittedStarsData queued = Prefs::LocalStorageJSONObject<ST::UnsubmittedStarsData>(stored).Load();
    tally_.starsQueued = !tally_.starInstance.empty() && queued.FeatureId == tally_.starInstance ? std::max(0, queued.UnsubmittedStars) : 0;
}

bool TournamentsPlay::BeforeEnd() {
    switch (board_) {
        case Board::NotYet: {
            board_ = Board::Done;
            ReadQueuedStars();
            if (tally_.starInstance.empty() || !tally_.starJoined) return false;
            for (auto* area : engine_.FindObjectsOfType<VantrelModules::SideMapButtons::SideButtonsArea>(false))
                for (auto* button : area->FindButtons<ST::StarTournamentSideMapButton>()) {
                    if (!area->IsButtonVisible(*button)) continue;
                    listener_.Line("star tournament  side button tapped");
                    auto* ui = button->gameObject()->GetComponentInChildren<OmbrelUI::UIButton>(true);
                    if (ui)
                        ui->OnClick();
                    else
                        button->RaiseClicked();
                    board_ = Board::Opening;
                    opening_ = kLeaderboardPatience;
                    return true;
                }
            // Not a fault of the run: the map shows the button only while the tournament's activation
            // has it active, and a run may end before that. The summary says the leaderboard was not read.
            return false;
        }
        case Board::Opening:
            if (--opening_ > 0) return true;
            std::fprintf(stderr, "%s: the star tournament's leaderboard did not open\n", command_);
            board_ = Board::Done;
            return false;
        case Board::Read:
            // Until the leaderboard has closed.
            if (auto* board = engine::ObjectCast<OmbrelUI::UIView>(gap_.Seen()); board && !board->IsClosing()) return true;
            board_ = Board::Done;
            return false;
        case Board::Done:
            return false;
    }
    return false;
}

}  // namespace apps::player
