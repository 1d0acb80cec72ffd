/*
 * Mirrors the active season into tally_ and taps claim buttons on the two season views it knows.
 * AnswerViews refreshes the tally first, then offers the top view to AnswerEnded, and last looks
 * for the first stage's free claim, which it taps once at most. That order matters because
 * ReadSeason also sets firstStage_, which the claim is matched against. Both taps are paced by the
 * same gap_, and a view without its claim button turns the run's state to Stuck.
 */
#include "apps/player/features/SeasonPassPlay.h"

#include <algorithm>
#include <cstdio>

#include "apps/player/FlowOnTop.h"
#include "apps/player/MapPlayer.h"
#include "apps/player/ViewTaps.h"
#include "engine/scene/ObjectCast.h"
#include "game/map/core/MainMapFlow.h"
#include "game/seasonpass/model/SeasonPassData.h"
#include "game/seasonpass/model/SeasonPassFeatureHandler.h"
#include "game/seasonpass/views/screens/SeasonPassScreens.h"
#include "game/seasonpass/views/mainview/SeasonPassMainView.h"
#include "services/liveops/features/manager/IFeatureManager.h"

namespace apps::player {

namespace SP = VantrelModules::SeasonPass;

SeasonPassPlay::SeasonPassPlay(std::shared_ptr<VantrelModules::FeatureManager::IFeatureManager> features, const screens::IFlowStack& flows,
                               MapPlayerListener& listener, const char* command, SeasonTally& tally)
    : features_(std::move(features)), flows_(flows), listener_(listener), command_(command), tally_(tally) {}

void SeasonPassPlay::ReadSeason() {
    // Only active and firstStage_ are reset up front. After an early return the name, points and
    // stages still hold the last full read, so they mean something only while active is on.
    tally_.active = false;
    firstStage_ = -1;
    if (!features_) return;
    for (const auto& handler : features_->GetAllFeatureHandlers()) {
        auto* season = engine::ObjectCast<SP::ISeasonPassFeatureHandler>(handler.get());
        if (!season) continue;
        const auto instance = features_->GetActivatedFeature(*season);
        // The first season handler settles the read: if it has no activated instance, later
        // handlers are not tried.
        if (!instance) return;
        const auto data = instance->GetCustomInstanceData();
        const auto* record = engine::ObjectCast<SP::SeasonPassInstanceCustomData>(data.get());
        const auto meta = features_->GetFeatureInstanceMetaData<SP::SeasonPassMetadata>(instance->FeatureData());
        if (!record || !meta) return;
        tally_.active = true;
        tally_.name = meta->SeasonName;
        tally_.points = record->AccumulatedPoints;
        tally_.stages = static_cast<int>(meta->Rewards.size());
        tally_.stage = 0;
        tally_.claimedFree.clear();
        for (std::size_t i = 0; i < meta->Rewards.size(); ++i) {
            const SP::SeasonPassRewardsConfig& stage = meta->Rewards[i];
            // The last threshold met wins, which relies on ascending points: with stages at 0, 50
            // and 120 and 60 points collected, i = 0 and i = 1 pass and the stage ends as 2.
            if (stage.Points <= record->AccumulatedPoints) tally_.stage = static_cast<int>(i) + 1;
            const auto& collected = record->FreeRewardsStagesCollected;
            // The record lists Stage values while the tally keeps places counted from 1, so the
            // two numberings are translated here.
            if (std::find(collected.begin(), collected.end(), stage.Stage) != collected.end()) tally_.claimedFree.push_back(static_cast<int>(i) + 1);
        }
        tally_.passBought = record->SeasonPassPurchased;
        firstStage_ = meta->Rewards.empty() ? -1 : meta->Rewards.front().Stage;
        return;
    }
}

// Has to name the same classes that AnswerViews handles, since a caller may derive noSeasonView
// from it and a class left out would then go unanswered.
bool SeasonPassPlay::SeasonView(OmbrelUI::IUIView* top) {
    return engine::ObjectCast<SP::SeasonPassMainView>(top) || engine::ObjectCast<SP::SeasonPassEndedView>(top);
}

bool SeasonPassPlay::AnswerViews(OmbrelUI::IUIView* top, bool noSeasonView, IRunPlayer::State& state) {
    auto* view = noSeasonView ? nullptr : engine::ObjectCast<SP::SeasonPassMainView>(top);
    // The season's views show over the main map; a level leaves its state unread until the map
    // or the season's view is back.
    if (view || mainMapOnTop_(flows_)) ReadSeason();
    // With no season view on top the refresh was the only work, and the frame stays free for
    // others.
    if (noSeasonView) return false;
    if (AnswerEnded(top, state)) return true;
    // Tested after AnswerEnded, so a free claim made earlier does not keep an ended season from
    // being claimed.
    if (claimed_ || !view || view->IsClosing()) return false;
    // The first stage's free reward, while its claim button shows (the column template the view
    // copies is no stage's).
    SP::SeasonPassMainViewRewardElement* claim = nullptr;
    for (SP::SeasonPassMainViewRewardElement* element : view->gameObject()->GetComponentsInChildren<SP::SeasonPassMainViewRewardElement>(true))
        if (element->Category() == SP::SeasonPassRewardsCategoryEnum::Free && element->ClaimButtonOffered() && element->Stage() == firstStage_)
            claim = element;
    if (!claim) return false;
    // The frame is held while the gap runs, but claimed_ stays off, so the tap is still to come.
    if (gap_.Waiting(*view)) return true;
    claimed_ = true;
    listener_.Line("season pass  main view  free claim of stage " + std::to_string(claim->Stage()) + " tapped");
    if (!Click(*claim, "ClaimButton")) {
        std::fprintf(stderr, "%s: the season's free reward has no claim button\n", command_);
        state = IRunPlayer::State::Stuck;
        return true;
    }
    // Counts only clicks that found their button; the failure path has returned by now.
    ++tally_.claimsTapped;
    return true;
}

bool SeasonPassPlay::AnswerEnded(OmbrelUI::IUIView* top, IRunPlayer::State& state) {
    // A season that ended while rewards it gave were unclaimed offers them on a view whose only way
    // out is its claim button.
    auto* ended = engine::ObjectCast<SP::SeasonPassEndedView>(top);
    if (!ended || ended->IsClosing()) return false;
    // No flag like claimed_ guards this tap: an ended view that stays on top comes through here
    // again, and gap_ decides when it is tapped next.
    if (gap_.Waiting(*ended)) return true;
    listener_.Line("season pass  ended view  claim tapped");
    if (!Click(*ended, "ClaimButton")) {
        std::fprintf(stderr, "%s: the ended season's view has no claim button\n", command_);
        state = IRunPlayer::State::Stuck;
        return true;
    }
    gap_.Tapped();
    tally_.endedClaimed = true;
    return true;
}

}  // namespace apps::player
