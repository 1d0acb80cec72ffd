// Scripted stand-ins of the in-level offer: a claimer whose video the test answers, a recorder of
// the placement-displayed events and saga tutorials that count their runs.
#pragma once

#include "tests/services/ads/AdsFakes.h"

#include "game/ads/AdsDataGatherer.h"
#include "game/ads/InLevelAds.h"
#include "game/screens/tutorials/SagaTutorials.h"

namespace ads_test {

namespace Game = Fablewick::Ads;

// Plays the claimer for the bubble. A claim stays suspended until the test fills watched, which
// leaves time to press again or look at the offer while the video runs.
class ScriptedOffer final : public Game::IInLevelAdsClaimer {
public:
    void Setup() override { ++setups; }
    bool CanClaim() override { return canClaim; }
    // The result is taken by value, so the coroutine keeps its own handle while suspended; the
    // caller reads the answer through the handle it kept.
    Fibers::Coroutine Claim(Fibers::EnumeratorResult<Game::InLevelAdsClaimResult> result) override {
        ++claims;
        while (!watched) co_yield nullptr;
        result.Set({reward, *watched});
        // Uses up the answer, so that a later claim waits for its own instead of ending at once
        // with this one.
        watched.reset();
    }
    // The reward is filled in even when canClaim is false, so an offer has to go by the first
    // value and not by the presence of a reward.
    Game::RewardedAdInitialization GetAdInitialization() override { return {canClaim, reward, gift}; }
    bool ShouldShowGiftIcon() override { return gift; }

    bool canClaim = true, gift = false;
    game::ItemAmount reward{"BoosterExtraMoves", 5};
    // Empty means the video is still running, true that it was watched and false that it was
    // closed early.
    std::optional<bool> watched;
    int setups = 0, claims = 0;
};

class RecordingVideoAnalytics final : public Ads::IRewardedVideoAnalytics {
public:
    void LogVideoImpression(const Ads::RewardedVideoParameters&, const std::string&) override {}
    void LogVideoCompleted(const Ads::RewardedVideoParameters&, const std::string&, const std::string&) override {}
    void LogVideoPlacementDisplayed(const Ads::RewardedVideoParameters& data) override {
        // One line for each event, as context, type and amount: "InLevel BoosterExtraMoves 5".
        displayed.push_back(data.AdGroupContext.ToString() + " " + data.RewardType + " " + std::to_string(data.RewardAmount));
    }
    std::vector<std::string> displayed;
};

class CountingTutorials final : public VantrelModules::ViewTutorials::ISagaTutorials {
public:
    std::shared_ptr<VantrelModules::ViewTutorials::TutorialDefinition> GetTutorialDefinition(const std::string&) const override { return nullptr; }
    // The condition is asked at the moment of the call, so a run is recorded only if the offer
    // made it true beforehand. completed is not looked at here: holding back a finished tutorial
    // is left to the code under test.
    void TryToRunTutorial(const std::string& id) override {
        if (condition && condition->CanRun()) runs.push_back(id);
    }
    void TryToRunTutorial(const std::shared_ptr<VantrelModules::ViewTutorials::TutorialDefinition>&) override {}
    bool HasCompletedTutorial(const std::string&) const override { return completed; }
    void MarkTutorialAsCompleted(const std::string&) override { completed = true; }
    std::shared_ptr<Game::InLevelAdsTutorialCondition> condition;
    std::vector<std::string> runs;
    bool completed = false;
};

// An offer over the scripted claimer, with what it gave recorded.
class BubbleTest : public AdsTest {
public:
    BubbleTest() {
        // The tutorials and the handler inside offer share this one condition, so what the handler
        // changes is what TryToRunTutorial sees.
        tutorials->condition = condition;
        subscription = offer.BoosterActivated().Subscribe([this](const std::string& item, int amount) {
            given.push_back(item + " " + std::to_string(amount));
        });
    }
    void Seconds(float seconds) {
        // Advances the engine in steps of 0.1 s, cutting off any part of a step: 2.5 seconds are
        // 25 steps.
        for (int i = 0; i < static_cast<int>(seconds * 10); ++i) engine.Step(0.1f);
    }
    const VantrelModules::PuzzleCore::LevelPlaying::AdsLevelData& Figures() { return gatherer->LevelData(); }

    std::shared_ptr<ScriptedOffer> claimer = std::make_shared<ScriptedOffer>();
    std::shared_ptr<RecordingVideoAnalytics> analytics = std::make_shared<RecordingVideoAnalytics>();
    std::shared_ptr<Game::AdsDataGatherer> gatherer = std::make_shared<Game::AdsDataGatherer>();
    std::shared_ptr<Game::InLevelAdsTutorialCondition> condition = std::make_shared<Game::InLevelAdsTutorialCondition>(claimer);
    std::shared_ptr<CountingTutorials> tutorials = std::make_shared<CountingTutorials>();
    Game::InLevelAdsOffer offer{claimer, analytics, gatherer, std::make_shared<Game::InLevelAdsTutorialHandler>(condition, tutorials)};
    std::vector<std::string> given;
    // Declared last and so destroyed first, before the offer it listens to and the given list its
    // callback writes to.
    engine::Subscription subscription;
};

}  // namespace ads_test
