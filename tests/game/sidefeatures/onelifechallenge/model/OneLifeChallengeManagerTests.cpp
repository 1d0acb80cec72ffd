// The one-life challenge's model over the real feature manager: the stored record and its merge,
// the chain an instance plays, the progress and its texts, the prize's claim (once, also across a
// restart during its gift), and the three map popups.
#include "tests/game/sidefeatures/onelifechallenge/OneLifeChallengeFakes.h"

#include <climits>

#include "game/screens/placements/MapPopupManager.h"
#include "game/sidefeatures/onelifechallenge/model/OneLifeChallengePopups.h"
#include "runtime/json/JsonSerializer.h"
#include "runtime/util/text/TextHash.h"
#include "tests/game/screens/placements/MapPopupFakes.h"

namespace olc_model_test {

using namespace olc_test;
using Fablewick::OneLifeChallengeInstanceCustomData;

TEST_F(OneLifeChallengeTest, TheTypeStartsEachRunAtNoProgressAndRaisesTheRevisionAtEveryChange) {
    EXPECT_EQ(handler->FeatureType(), "one-life-challenge");
    EXPECT_FALSE(handler->AllowMultipleFeatureInstances());
    EXPECT_EQ(handler->MetaDataVersion(), 0);
    // The upgrade call must throw even for null data, so a caller cannot take it for a successful
    // upgrade.
    EXPECT_THROW(handler->UpgradeMetaData(nullptr, 0, 1), std::logic_error);

    // Progress is stored on the active instance. With none there is nothing to write to, so the
    // call is dropped and reading gives -1.
    handler->SetFarthestCompletedLevel(3);
    EXPECT_EQ(handler->FarthestCompletedLevel(), -1) << "no run: nothing changes";
    ASSERT_TRUE(Activate());
    // The exact text is checked because stored records are read back by these keys, so a changed
    // key would lose saved progress. A fresh run has revision 0, progress -1 and no claim.
    EXPECT_EQ(JsonSerializer::Encode(core::reflection::Value::From(handler->CustomData())), R"({"rv":0,"pr":-1,"c":false,"sv":1})");
    // Counted after the activation, so that its own saves do not mix with those of the three
    // changes below.
    const int saves = settings->saves;
    handler->LevelCompleted(handler->GetNextLevel());
    handler->LevelCompleted(handler->GetNextLevel());
    EXPECT_EQ(handler->FarthestCompletedLevel(), 1);
    handler->ResetProgress();
    EXPECT_EQ(handler->FarthestCompletedLevel(), -1);
    // Two wins take progress from -1 to 0 and 1, and the reset takes it back to -1. All three
    // raise the revision and save. The reset has to count too, or an older copy with more progress
    // could undo it in a merge.
    EXPECT_EQ(handler->CustomData()->Revision, 3);
    EXPECT_EQ(settings->saves, saves + 3);
}

TEST(OneLifeChallengeConstruction, AMissingFeatureManagerOrProviderIsNamed) {
    Fablewick::OneLifeChallengeServices none;
    try {
        // Every service is missing here, so the name in the error also shows that the feature
        // manager is checked before the provider.
        Fablewick::OneLifeChallengeManager manager(none);
        FAIL();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "featureManager");
    }
}

TEST_F(OneLifeChallengeTest, AMissingProviderIsNamedAfterTheFeatureManager) {
    auto services = Services();
    // The other services stay as the fixture made them, so the null provider is the one reason
    // left for the throw.
    services.provider = nullptr;
    try {
        Fablewick::OneLifeChallengeManager broken(services);
        FAIL();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "provider");
    }
}

TEST_F(OneLifeChallengeTest, TheMergeTakesTheNewerRevisionElseTheFartherProgressAndKeepsAClaim) {
    struct Case {
        const char* what;
        int localRevision, localProgress, cloudRevision, cloudProgress;
        bool localClaimed, cloudClaimed;
        int revision, progress;
        bool claimed;
    };
    // The revision is compared first: 6 with progress -1 beats 5 with progress 3, because a loss
    // lowers progress on purpose and a plain maximum would bring the lost climb back. At equal
    // revisions, 4 and 4, the farther progress 3 beats 1. The claim is merged apart from both, so
    // one claimed side is enough and a prize cannot become payable again.
    const Case cases[] = {
        {"equal revisions: the farther progress", 4, 1, 4, 3, false, false, 4, 3, false},
        {"a newer reset beats an older, farther climb", 6, -1, 5, 3, false, false, 6, -1, false},
        {"the cloud's newer revision wins with less progress", 2, 4, 3, 0, false, false, 3, 0, false},
        {"a claim on either side stays", 1, 4, 1, 4, false, true, 1, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OneLifeChallengeInstanceCustomData local, cloud, merged;
        local.Revision = c.localRevision;
        local.FarthestCompletedLevel = c.localProgress;
        local.RewardClaimed = c.localClaimed;
        cloud.Revision = c.cloudRevision;
        cloud.FarthestCompletedLevel = c.cloudProgress;
        cloud.RewardClaimed = c.cloudClaimed;
        handler->MergeFeatureInstanceStates(merged, &local, &cloud);
        EXPECT_EQ(merged.Revision, c.revision);
        EXPECT_EQ(merged.FarthestCompletedLevel, c.progress);
        EXPECT_EQ(merged.RewardClaimed, c.claimed);
    }
    OneLifeChallengeInstanceCustomData only, merged;
    only.Revision = 2;
    only.FarthestCompletedLevel = 1;
    handler->MergeFeatureInstanceStates(merged, &only, nullptr);
    EXPECT_EQ(merged.FarthestCompletedLevel, 1) << "a missing cloud copy keeps the local one";
}

TEST(OneLifeChallengeChainChoice, TheIdsHashPicksAChainTheSameEveryTimeEvenForNegativeHashes) {
    // The hash is read as unsigned before the remainder is taken, because a negative hash would
    // give a negative index in C++.
    EXPECT_EQ(Fablewick::ChooseChain("olc-42", 3), static_cast<int>(static_cast<std::uint32_t>(runtime::util::TextHash("olc-42")) % 3u));
    // A count of zero has to be caught before the remainder, since dividing by zero is undefined.
    // The -1 tells the caller that there is no chain.
    EXPECT_EQ(Fablewick::ChooseChain("olc-42", 0), -1) << "no chains";
    for (const char* id : {"a", "olc-1", "local-7", "zz-top", ""}) {
        const int chain = Fablewick::ChooseChain(id, 3);
        EXPECT_GE(chain, 0);
        EXPECT_LT(chain, 3);
        // The choice must depend on nothing but the id and the count. Otherwise a run could change
        // its levels between two calls.
        EXPECT_EQ(Fablewick::ChooseChain(id, 3), chain);
    }
    // INT_MIN read as unsigned is 2147483648, which is 3 * 715827882 + 2, so the index is 2. The
    // signed remainder would be -2, outside the range.
    EXPECT_EQ(runtime::util::UnsignedIndexForHash(INT_MIN, 3), 2u) << "INT_MIN read as unsigned";
}

TEST_F(OneLifeChallengeTest, TheRunPlaysItsChainAndTheDatabaseAnswersCompletedUpToTheProgress) {
    ASSERT_TRUE(Activate("olc-7"));
    // The fixture's level data has two chains, so the same call with 2 gives the chain this run
    // must play. An index path is the chain followed by the level within it.
    const int chain = Fablewick::ChooseChain("olc-7", 2);
    EXPECT_EQ(handler->GetNextLevel().IndexPath(), (std::vector<int>{chain, 0}));
    EXPECT_EQ(handler->LevelCount(), 5);
    // Level 1 is completed without level 0. Progress is a single farthest index, so level 0 counts
    // as completed as well and both answer one point, while level 2 answers none.
    handler->LevelCompleted(handler->GetLevel(1));
    for (auto [index, points] : {std::pair{0, 1}, std::pair{1, 1}, std::pair{2, 0}}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(database->GetLevelData(true, database->GetLevel(index))->Points(), points);
    }
    // The failed level is noted before the reset, and the reset must keep it. That is how a
    // failure is still known once progress is back at -1.
    handler->SetFailedLevelProxy(handler->GetLevel(2));
    handler->ResetProgress();
    EXPECT_TRUE(handler->LevelFailed());
    for (int index = 0; index < 5; ++index) EXPECT_EQ(database->GetLevelData(true, database->GetLevel(index))->Points(), 0) << index;
    EXPECT_EQ(database->GetAnalyticsDescriptor(), "oneLifeChallenge");
    EXPECT_EQ(database->GetPersistedKey(database->GetLevel(1)), "DummyEntryOneLifeChallenge");
    // People count from 1, so index 3 is shown as 4.
    EXPECT_EQ(database->GetHumanNumber(database->GetLevel(3)), 4);
    handler->LevelCompleted(handler->GetLevel(0));
    EXPECT_FALSE(handler->LevelFailed()) << "a win forgets the failure";
}

TEST_F(OneLifeChallengeTest, ActivationIsRefusedWithoutChainsAsAClientError) {
    // The database is replaced before the activation, because the chain is looked up when a run
    // starts. With zero chains there is none to choose.
    levelData.collection->databases[levels::MapIdentifier("OneLifeChallenge")] = MakeChainDatabase(0, 0);
    EXPECT_FALSE(Activate());
    EXPECT_FALSE(manager->HasActiveFeature(*handler));
    ASSERT_EQ(clientErrors.size(), 1u);
    // The search is for the error's name inside the message, so the wording around it may change.
    EXPECT_NE(clientErrors[0].find("OneLifeChallengeNoChains"), std::string::npos);
}

TEST_F(OneLifeChallengeTest, WithNoTimeLeftTheTextSaysLastChanceOnlyWithOneLevelLeft) {
    OfferRun("olc-1", 100);
    ASSERT_TRUE(Activate());
    EXPECT_NE(handler->TimeLeftAsText(), "[Ended]") << "time left: the count-down";
    Advance(200);
    // The indices run from 0 to 4. Progress 3 leaves level 4 alone and gives the last chance.
    // Progress 2 leaves two levels, 4 leaves none and -1 leaves all five, so these three read as
    // ended.
    for (auto [progress, text] : {std::pair{3, "[Last chance!]"}, std::pair{2, "[Ended]"}, std::pair{4, "[Ended]"}, std::pair{-1, "[Ended]"}}) {
        SCOPED_TRACE(progress);
        handler->CustomData()->FarthestCompletedLevel = progress;
        EXPECT_EQ(handler->TimeLeftAsText(), text);
    }
}

TEST_F(OneLifeChallengeTest, ThePrizePaysOnceAndARestartDuringItsGiftDoesNotPayItAgain) {
    ASSERT_TRUE(Activate());
    handler->CustomData()->FarthestCompletedLevel = 4;
    EXPECT_TRUE(handler->EventCompleted());
    // Keeps the claim view open, so that the fiber halts in the middle of the gift, where a
    // restart would matter.
    provider->claimCloses = false;
    const int savesBefore = settings->saves;
    Fibers::Fiber claim(handler->ClaimReward(), Fibers::FiberBucket::Manual);
    claim.Step();
    EXPECT_EQ(provider->shown, (std::vector<std::string>{"claim"}));
    EXPECT_GT(settings->saves, savesBefore) << "the claim is saved before the gift";
    // The handler no longer counts as active during the gift, yet its record can still be read for
    // the snapshot below.
    EXPECT_FALSE(handler->IsActive());

    // The app dies mid-gift: what was saved comes back.
    const std::string stored = JsonSerializer::Encode(core::reflection::Value::From(handler->CustomData()));
    const auto restored = JsonSerializer::Decode<std::shared_ptr<OneLifeChallengeInstanceCustomData>>(stored);
    ASSERT_TRUE(restored);
    EXPECT_TRUE(restored->RewardClaimed);
    // Stopping the fiber from outside must still run its clean-up. The record was encoded before
    // this, because the run goes away here.
    claim.Terminate();
    EXPECT_FALSE(manager->HasActiveFeature(*handler)) << "leaving the claim ends the run";

    ASSERT_TRUE(handler->TryActivate(OfferRun("olc-9")));
    // The saved record is put on a new run, as if it had been loaded after a restart. Its claim
    // flag is already set.
    handler->ActiveInstance()->SetCustomInstanceData(restored);
    Fibers::Fiber again(handler->ClaimReward(), Fibers::FiberBucket::Manual);
    // This claim can reach its end although the claim view is set never to close, because a
    // claimed record skips the view and only ends the run.
    RunToEnd(again);
    EXPECT_EQ(provider->shown.size(), 1u) << "no second gift";
    EXPECT_FALSE(manager->HasActiveFeature(*handler));
}

// The popups' decisions, each popup asked alone.
class OneLifeChallengePopupsTest : public OneLifeChallengeTest {
public:
    // What the popup adds: "popup", "silent" or "".
    std::string Ask(placements::IMapPopup& popup) {
        placements::PopupFlow flow(nullptr);
        popup.TryShowPopup(-1, flow);
        if (!flow.GetPopups().empty()) {
            // TryShowPopup only queues a routine. Running it to the end here makes its effects,
            // such as the activation and the shown view, visible to the caller's next check.
            for (auto& routine : flow.GetPopups()) {
                Fibers::Fiber fiber(std::move(routine), Fibers::FiberBucket::Manual);
                RunToEnd(fiber);
            }
            return "popup";
        }
        if (!flow.GetSilentActions().empty()) {
            // A silent action does nothing until it is called, so an expired claimed run would
            // stay active without this.
            for (const auto& action : flow.GetSilentActions()) action();
            return "silent";
        }
        return "";
    }
    // These initialisers run right after the base fixture's constructor, so the handler has to be
    // set by then and not later in SetUp.
    Fablewick::OneLifeChallengePopups::OneLifeChallengeStartPopup start{handler};
    Fablewick::OneLifeChallengePopups::OneLifeChallengeSessionStartPopup session{handler};
    Fablewick::OneLifeChallengePopups::OneLifeChallengeEndPopup end{handler};
};

TEST_F(OneLifeChallengePopupsTest, TheStartActivatesAnOfferAtTheRequiredLevelAndTheSessionStartRemindsOfARunningOne) {
    OfferRun();
    // 19 and 20 sit on both sides of the required level: one below is refused, and the level
    // itself is enough.
    farthestUnlocked = 19;
    EXPECT_EQ(Ask(start), "") << "below the required level";
    farthestUnlocked = 20;
    // The level is high enough by now, so the switch is the only thing that can refuse the popup.
    config->value->FeatureEnabled = false;
    EXPECT_EQ(Ask(start), "") << "switched off";
    config->value->FeatureEnabled = true;
    EXPECT_EQ(Ask(start), "popup");
    EXPECT_TRUE(manager->HasActiveFeature(*handler));
    EXPECT_EQ(Ask(start), "") << "a run is active already";
    EXPECT_EQ(Ask(session), "popup");
    EXPECT_EQ(provider->shown, (std::vector<std::string>{"start", "session start"}));
    EXPECT_EQ(Ask(end), "") << "time left";
}

TEST_F(OneLifeChallengePopupsTest, TheEndDeactivatesAnExpiredRunWithTheEndedViewOrSilentlyWhenClaimed) {
    OfferRun("olc-1", 100);
    ASSERT_TRUE(Activate());
    Advance(200);
    // The run has expired and would be ended, but the switch comes first. The run stays active
    // until the switch is on again.
    config->value->FeatureEnabled = false;
    EXPECT_EQ(Ask(end), "") << "switched off: no popup runs";
    config->value->FeatureEnabled = true;
    // The reminder is for a run that can still be played, so an expired one is left to the end
    // popup.
    EXPECT_EQ(Ask(session), "") << "no time left";
    EXPECT_EQ(Ask(end), "popup");
    EXPECT_FALSE(manager->HasActiveFeature(*handler));
    EXPECT_EQ(provider->shown, (std::vector<std::string>{"ended"}));

    OfferRun("olc-2", 100);
    ASSERT_TRUE(Activate("olc-2"));
    // The prize was already given, so the expired run is removed without telling the player that
    // it ended.
    handler->CustomData()->RewardClaimed = true;
    Advance(200);
    EXPECT_EQ(Ask(end), "silent");
    EXPECT_FALSE(manager->HasActiveFeature(*handler));
    EXPECT_EQ(provider->shown.size(), 1u) << "no ended view for a claimed run";
}

using map_popups_test::KeepingPopups;

TEST_F(OneLifeChallengeTest, ThePopupsRegisterInOrderUnderTheirConfiguredNames) {
    KeepingPopups popups;
    Fablewick::RegisterOneLifeChallengePopups(handler, popups);
    Fablewick::RegisterOneLifeChallengePopupTypes(types.registry.Get());
    std::vector<std::string> names;
    for (const auto& popup : popups.popups) names.push_back(placements::MapPopupManager::PopupClassNameOf(*popup));
    // The names are compared as an ordered list, so registering the popups in another order fails
    // as well as a changed name.
    EXPECT_EQ(names, (std::vector<std::string>{"OneLifeChallengeStartPopup", "OneLifeChallengeSessionStartPopup", "OneLifeChallengeEndPopup"}));
}

}  // namespace olc_model_test
