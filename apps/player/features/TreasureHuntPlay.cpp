#include "apps/player/features/TreasureHuntPlay.h"

#include <algorithm>
#include <cstdio>

#include "apps/player/FlowOnTop.h"
#include "apps/player/MapDots.h"
#include "apps/player/MapPlayer.h"
#include "apps/player/ViewTaps.h"
#include "engine/scene/ObjectCast.h"
#include "game/boot/Boot.h"
#include "game/map/core/MainMapFlow.h"
#include "game/map/core/MapContentController.h"
#include "game/mapevents/treasurehunt/TreasureHuntData.h"
#include "game/mapevents/treasurehunt/TreasureHuntManager.h"
#include "game/mapevents/treasurehunt/TreasureHuntMapFlow.h"
#include "game/mapevents/treasurehunt/views/TreasureHuntViews.h"
#include "game/screens/flows/hooks/IFlowStack.h"
#include "services/economy/ports/IInventoryManager.h"
#include "services/liveops/features/manager/FeatureManager.h"

namespace apps::player {

namespace {

namespace TH = VantrelModules::PuzzleGames::TreasureHunt;

// Frames a tapped start popup may stay up before the hunt's map takes the screen.
constexpr int kInfoPatience = 600;

}  // namespace

TreasureHuntPlay::TreasureHuntPlay(const Fablewick::Boot& boot, MapPlayerListener& listener, const char* command, HuntTally& tally)
    : listener_(listener), command_(command), tally_(tally) {
    features_ = boot.GetBuildResult<VantrelModules::FeatureManager::IFeatureManager>();
    flows_ = boot.GetBuildResult<screens::IFlowStack>();
    if (const auto inventory = boot.GetBuildResult<economy::IInventoryManager>())
        granted_ = inventory->InventoryChanged().Subscribe([this](const economy::ItemChangeInfo* change) {
            if (change && change->ChangeByAmount > 0 && change->ProductOrCause == std::string(TH::kRewardTag))
                tally_.chest.push_back(std::to_string(change->ChangeByAmount) + "x" + change->Item.ToString());
        });
    if (!features_) return;
    listUpdated_ = features_->OnFeatureListUpdated().Subscribe([this] { tally_.scheduleReceived = true; });
    activated_ = features_->OnFeatureActivated().Subscribe([this](const auto& instance) {
        if (!instance || !instance->FeatureData()) return;
        const auto& data = *instance->FeatureData();
        const std::string entry = data.Type + (data.Id.rfind("local-", 0) == 0 ? " (local)" : "");
        if (std::find(tally_.featuresActivated.begin(), tally_.featuresActivated.end(), entry) == tally_.featuresActivated.end())
            tally_.featuresActivated.push_back(entry);
    });
}

TreasureHuntPlay::~TreasureHuntPlay() = default;

std::shared_ptr<TH::TreasureHuntManager> TreasureHuntPlay::Hunt() const {
    auto* manager = engine::ObjectCast<VantrelModules::FeatureManager::FeatureManager>(features_.get());
    return manager ? manager->GetFeatureHandler<TH::TreasureHuntManager>() : nullptr;
}

TH::TreasureHuntMapFlow* TreasureHuntPlay::MapOnTop() const {
    return flows_ ? engine::ObjectCast<TH::TreasureHuntMapFlow>(flows_->Top().get()) : nullptr;
}

bool TreasureHuntPlay::InHunt() const {
    const auto map = map_.lock();
    return map && !map->Ended();
}

TH::TreasureHuntMapFlow* TreasureHuntPlay::Watch() {
    // The hunt's state is read over the main map and the hunt's map, where its views show; a level
    // or another feature's map leaves it unread until a map is back.
    const bool overMap = flows_ && mapOnTop_(*flows_);
    TH::TreasureHuntMapFlow* const top = overMap ? MapOnTop() : nullptr;
    if (overMap) ReadHunt();
    if (top) {
        if (!tally_.mapShown) listener_.Line("treasure hunt  map shown");
        tally_.mapShown = true;
        map_ = std::shared_ptr<TH::TreasureHuntMapFlow>(flows_->Top(), top);
    }
    // Its end is told once.
    if (!tally_.ended) WatchEnd();
    return top;
}

void TreasureHuntPlay::WatchEnd() {
    if (const auto held = map_.lock(); held && held->Ended()) {
        tally_.ended = true;
        listener_.Line("treasure hunt  map ended");
    }
}

void TreasureHuntPlay::ReadHunt() {
    // A hunt of the schedule that an earlier run ended: looked for now and then, as the schedule
    // and the stored feature state come in after the start.
    if (tally_.instanceId.empty() && tally_.endedEarlier.empty() && ++sinceEndedCheck_ >= 60) {
        sinceEndedCheck_ = 0;
        auto* manager = engine::ObjectCast<VantrelModules::FeatureManager::FeatureManager>(features_.get());
        const auto hunt = Hunt();
        if (manager && hunt)
            for (const auto& data : manager->GetDeactivatedFeatures())
                if (data && data->Type == hunt->FeatureType()) tally_.endedEarlier = data->Id;
    }
    if (const auto hunt = Hunt(); hunt && hunt->ActiveInstance()) {
        if (tally_.instanceId.empty()) tally_.instanceId = hunt->ActiveInstance()->Id();
        // The chest is the set's last dot.
        tally_.levels = std::max(0, hunt->LevelCount() - 1);
        tally_.levelsCompleted = std::max(tally_.levelsCompleted, hunt->FarthestCompletedLevel() + 1);
    }
}

bool TreasureHuntPlay::InfoView(OmbrelUI::IUIView* top) { return engine::ObjectCast<TH::TreasureHuntRewardInfoView>(top) != nullptr; }

bool TreasureHuntPlay::AnswerViews(OmbrelUI::IUIView* top, bool noInfoView, IRunPlayer::State& state) {
    // The watch only reads: the flow on top is the same after it.
    TH::TreasureHuntMapFlow* const map = Watch();
    auto* info = noInfoView ? nullptr : engine::ObjectCast<TH::TreasureHuntRewardInfoView>(top);
    if (info && !info->IsClosing()) {
        if (seenInfo_.Get() != info) {
            seenInfo_ = engine::Ref<engine::Component>(info);
            ++infoShown_;
            wait_ = MapPlayer::kTapGap;
            tappedInfo_ = false;
        }
        // Continue leaves the popup up until the hunt's map has taken the screen.
        if (tappedInfo_) {
            if (++wait_ > kInfoPatience) {
                std::fprintf(stderr, "%s: the hunt's map did not open after Continue\n", command_);
                state = IRunPlayer::State::Stuck;
            }
            return true;
        }
        if (--wait_ > 0) return true;
        // The first showing is the start popup's; a later one is an offer the player has answered.
        const char* button = infoShown_ == 1 ? "Continue" : "Dismiss";
        listener_.Line(std::string("treasure hunt  information view  ") + button);
        if (!Click(*info, button)) {
            std::fprintf(stderr, "%s: the hunt's information view has no %s\n", command_, button);
            state = IRunPlayer::State::Stuck;
            return true;
        }
        tappedInfo_ = true;
        wait_ = 0;
        return true;
    }
    if (!map || !map->IsMapIdle()) {
        idle_ = 0;
        return false;
    }
    if (++idle_ < MapPlayer::kIdleBeforeTap) return true;
    idle_ = 0;
    // Held through the tap, which may take the map off the stack.
    const std::shared_ptr<screens::IFlow> held = flows_->Top();
    const int dot = map->GetFarthestUnlockedDotIndex();
    if (TapStreamedDot(*map, dot)) {
        listener_.Line("treasure hunt  tap  dot " + std::to_string(dot));
        return true;
    }
    std::fprintf(stderr, "%s: dot %d is not placed on the hunt's map\n", command_, dot);
    state = IRunPlayer::State::Stuck;
    return true;
}

}  // namespace apps::player
