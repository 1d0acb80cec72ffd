#include "apps/player/features/TournamentsPlay.h"

#include <cstdio>
#include <cstdlib>
#include <set>

#include "apps/player/MapPlayer.h"
#include "apps/player/ViewTaps.h"
#include "core/bootstrap/ManagerRepository.h"
#include "engine/scene/Engine.h"
#include "game/map/features/sidebuttons/SideButtonsArea.h"
#include "game/tournaments/ranked/model/ITournament.h"
#include "game/tournaments/star/feature/StarTournamentData.h"
#include "game/tournaments/star/feature/StarTournamentFeatureHandler.h"
#include "game/tournaments/star/sidebutton/StarTournamentSideMapButton.h"
#include "game/tournaments/star/views/StarTournamentLeaderboardView.h"
#include "game/tournaments/star/views/StarTournamentViews.h"
#include "services/liveops/features/manager/IFeatureManager.h"
#include "ui/toolkit/text/labels/UILabel.h"

namespace apps::player {

namespace {

namespace ST = VantrelModules::StarTournament;

int LabelNumber(const engine::Ref<OmbrelUI::UILabel>& label) { return label.Get() ? std::atoi(label->Text().c_str()) : 0; }

}  // namespace

void TournamentsPlay::Watch() {
    namespace T = VantrelModules::Tournament;
    const auto tournament = VantrelModules::Foundation::ManagerRepository::TryGet<T::ITournament>();
    tally_.ranked = tournament != nullptr;
    if (tournament) {
        tally_.bronzeLevel = tournament->LevelNrRequiredForTournament(T::TournamentRank::Bronze);
        tally_.bronzeUnlocked = tournament->IsTournamentRankUnlocked(T::TournamentRank::Bronze);
        const T::TournamentRank rank = tournament->GetCurrentRank();
        tally_.rankJoined = rank == T::TournamentRank::None ? std::string() : std::string(T::RankName(rank));
        tally_.bronzeTickets = tournament->BronzeTickets();
    }
    tally_.starInstance.clear();
    tally_.starJoined = false;
    if (!features_) return;
    for (const auto& handler : features_->GetAllFeatureHandlers())
        if (auto star = std::dynamic_pointer_cast<ST::IStarTournamentFeatureHandler>(handler))
            if (const auto instance = features_->GetActivatedFeature(*star)) {
                tally_.starInstance = instance->Id();
                const auto record = std::dynamic_pointer_cast<ST::StarTournamentInstanceCustomData>(instance->GetCustomInstanceData());
                tally_.starJoined = record && record->Participating;
            }
}

bool TournamentsPlay::AfterFrame(OmbrelUI::IUIView* top, IRunPlayer::State& state) {
    auto* start = dynamic_cast<ST::StarTournamentStartView*>(top);
    auto* board = dynamic_cast<ST::StarTournamentLeaderboardView*>(top);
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

bool TournamentsPlay::BeforeEnd() {
    switch (board_) {
        case Board::NotYet: {
            board_ = Board::Done;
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
            std::fprintf(stderr, "%s: the star tournament's side button is not shown; its leaderboard is not read\n", command_);
            return false;
        }
        case Board::Opening:
            if (--opening_ > 0) return true;
            std::fprintf(stderr, "%s: the star tournament's leaderboard did not open\n", command_);
            board_ = Board::Done;
            return false;
        case Board::Read:
            // Until the leaderboard has closed.
            if (auto* board = dynamic_cast<OmbrelUI::UIView*>(gap_.Seen()); board && !board->IsClosing()) return true;
            board_ = Board::Done;
            return false;
        case Board::Done:
            return false;
    }
    return false;
}

}  // namespace apps::player
