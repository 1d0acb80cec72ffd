// The ranked tournament behind the ports that lower libraries declared for it: the events view's
// tournament and cloud, the life bar's tournament lives, and the tournament half of the end-level
// views' level collections. Made at composition (not wired yet: the tournament's screens and map
// compose them).
#pragma once

#include <memory>
#include <string>

#include "game/presentation/views/EndLevelServices.h"
#include "game/screens/menus/MenuServices.h"
#include "game/screens/widgets/lives/LifeBar.h"
#include "game/tournaments/ranked/model/ITournament.h"

namespace Fablewick::Economy {

// The events view reads the model and its cloud; the two rank enumerations share their values.
class EventsViewTournament final : public menus::ITournament, public menus::ITournamentCloud {
public:
    // std::invalid_argument without the model or its cloud.
    explicit EventsViewTournament(std::shared_ptr<VantrelModules::Tournament::ITournament> tournament);
    bool IsRankUnlocked(menus::TournamentRank rank) const override;
    int LevelRequiredForRank(menus::TournamentRank rank) const override;
    bool HasJoinedCurrentTournament() const override;
    bool HasEnded() const override;
    bool IsResultReady() const override;
    std::string RemainingTimeText() const override { return tournament_->GetTimeRemainingForTournamentAsString(); }
    engine::EventView<> TournamentEndedEvent() override;

private:
    std::shared_ptr<VantrelModules::Tournament::ITournament> tournament_;
};

class LifeBarTournament final : public widgets::ITournament {
public:
    // std::invalid_argument without the model.
    explicit LifeBarTournament(std::shared_ptr<VantrelModules::Tournament::ITournament> tournament);
    int Lives() const override { return tournament_->Lives(); }

private:
    std::shared_ptr<VantrelModules::Tournament::ITournament> tournament_;
};

// A level of the tournament map's database is a tournament level; the endless challenge's half is
// asked of `endlessChallenge` (none: never one).
class TournamentLevelCollections final : public leveldialogs::ILevelCollections {
public:
    explicit TournamentLevelCollections(std::shared_ptr<leveldialogs::ILevelCollections> endlessChallenge = nullptr)
        : endlessChallenge_(std::move(endlessChallenge)) {}
    bool IsTournamentLevel(const board::LevelSession& session) const override;
    bool IsEndlessChallengeLevel(const board::LevelSession& session) const override {
        return endlessChallenge_ && endlessChallenge_->IsEndlessChallengeLevel(session);
    }

private:
    std::shared_ptr<leveldialogs::ILevelCollections> endlessChallenge_;
};

}  // namespace Fablewick::Economy
