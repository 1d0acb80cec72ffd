// The season's screens at their placements, over the real model on the recording feature manager:
// a view controllers factory, an account, a spinner, level attempts and the season's unclaimed
// rewards that write what they are asked into one journal, so a test reads the order.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/fibers/Fiber.h"
#include "game/seasonpass/flow/SeasonPassMainViewFlow.h"
#include "tests/game/seasonpass/model/SeasonPassFakes.h"

namespace seasonflow_test {

namespace SP = VantrelModules::SeasonPass;
using Journal = std::shared_ptr<std::vector<std::string>>;

// Steps the routine on the spot until it has ended. The test gets control back only then, so
// whatever the routine waits for has to be arranged before the call. Inline because several test
// files may include this header.
inline void RunToEnd(Fibers::Coroutine routine) {
    Fibers::Fiber fiber(std::move(routine));
    fiber.StepUntilTerminated();
}

// Every view closes at once; the main view reports a purchase when `buy` is set.
class Views final : public SP::ISeasonPassViewControllersFactory {
public:
    explicit Views(Journal journal) : journal(std::move(journal)) {}
    // The three interfaces share a ShowView without arguments, so one override serves them all and
    // the name tells in the journal which view it was.
    struct Shown final : SP::ISeasonPassIntroViewController, SP::ISeasonPassEndedViewController, SP::ISeasonPassUpdateToPlayViewController {
        Shown(Journal journal, std::string name) : journal(std::move(journal)), name(std::move(name)) {}
        Fibers::Coroutine ShowView() override {
            // Written when the view is shown, not when its controller is created, so a controller
            // that is made and then dropped leaves no trace.
            journal->push_back(name);
            co_return;
        }
        Journal journal;
        std::string name;
    };
    // The main view and the reminder share the ShowView that reports whether a purchase was
    // initiated, so one class stands in for both.
    struct Purchasing final : SP::ISeasonPassMainViewController, SP::ISeasonPassReminderViewController {
        Purchasing(Journal journal, std::string name, bool buy) : journal(std::move(journal)), name(std::move(name)), buy(buy) {}
        Fibers::Coroutine ShowView(Fibers::EnumeratorResult<bool> initiated) override {
            journal->push_back(name);
            // Set before the routine ends, because the caller reads the result once the view has
            // closed.
            initiated.Set(buy);
            co_return;
        }
        void ToggleListPanel(bool) override {}
        Journal journal;
        std::string name;
        bool buy;
    };
    using Presenter = std::shared_ptr<OmbrelUI::IViewPresenter>;
    // Both overloads give the same fake, so the journal does not tell whether a presenter was
    // passed.
    std::shared_ptr<SP::ISeasonPassMainViewController> CreateMainViewController(Presenter) override { return Main(); }
    std::shared_ptr<SP::ISeasonPassMainViewController> CreateMainViewController() override { return Main(); }
    std::shared_ptr<SP::ISeasonPassReminderViewController> CreateReminderViewController() override { return Reminder(); }
    std::shared_ptr<SP::ISeasonPassReminderViewController> CreateReminderViewController(Presenter) override { return Reminder(); }
    std::shared_ptr<SP::ISeasonPassEndedViewController> CreateEndedViewController() override { return std::make_shared<Shown>(journal, "ended"); }
    // Null, like the other controllers below that have no fake. A test whose flow opens one of
    // these screens has to supply it first.
    std::shared_ptr<SP::ISeasonPassInfoViewController> CreateInfoViewController() override { return nullptr; }
    std::shared_ptr<SP::ISeasonPassBuyPassViewController> CreateBuyPassViewController() override { return nullptr; }
    std::shared_ptr<SP::ISeasonPassPointsInfoViewController> CreatePointsInfoViewController() override { return nullptr; }
    std::shared_ptr<SP::ISeasonPassUpdateToPlayViewController> CreateUpdateToPlayViewController() override {
        return std::make_shared<Shown>(journal, "update");
    }
    std::shared_ptr<SP::ISeasonPassPurchaseRewardViewController> CreatePurchaseRewardViewController() override { return nullptr; }
    std::shared_ptr<SP::ISeasonPassIntroViewController> CreateIntroViewController(Presenter) override { return std::make_shared<Shown>(journal, "intro"); }

    Journal journal;
    // Copied into the main view's controller when that is created, so a test has to set it before
    // the flow asks for the view.
    bool buy = false;

private:
    std::shared_ptr<SP::ISeasonPassMainViewController> Main() { return std::make_shared<Purchasing>(journal, "main", buy); }
    // Passes false whatever `buy` says: the reminder does not report a purchase.
    std::shared_ptr<SP::ISeasonPassReminderViewController> Reminder() { return std::make_shared<Purchasing>(journal, "reminder", false); }
};

// A player's profile with two switches: `valid` says whether there is one now, `made` whether
// asking for one succeeds.
class Account final : public SP::ISeasonPassProfileAccount {
public:
    explicit Account(Journal journal) : journal(std::move(journal)) {}
    bool HasValidProfile() override { return valid; }
    Fibers::Coroutine EnsureProfileExists(Fibers::EnumeratorResult<VantrelModules::AccountModule::PS::ProfilePtr> result) override {
        journal->push_back("ensure profile");
        namespace PS = VantrelModules::AccountModule::PS;
        // Takes over the outcome, so HasValidProfile agrees with the result from here on. With
        // `made` left at false, even an account that was valid before becomes invalid.
        valid = made;
        // A failure is reported as the shared Null profile, not as an empty result, so the caller
        // has to compare against it.
        result.Set(made ? std::make_shared<PS::Profile>(PS::ProfileData{}) : PS::Profile::Null);
        co_return;
    }
    Journal journal;
    // Valid by default, so a flow meets the profile step only when a test sets this to false.
    bool valid = true;
    bool made = false;
};

// Writes the opening and closing of the spinner, so a test can check that it encloses the waiting
// step.
class Spinner final : public VantrelModules::OmbrelUi::SharedViewControllers::ISpinnerViewController {
public:
    explicit Spinner(Journal journal) : journal(std::move(journal)) {}
    OmbrelUI::IUIView* ShowSpinnerView(const std::optional<std::string>& message) override {
        // The message follows a blank. Without a message the entry is still "spinner " with that
        // blank, which an exact comparison has to include.
        journal->push_back("spinner " + message.value_or(""));
        // There is no view to hand out. CloseSpinnerView ignores its argument, so the null can be
        // passed back to it.
        return nullptr;
    }
    void CloseSpinnerView(OmbrelUI::IUIView*) override { journal->push_back("spinner closed"); }
    Journal journal;
};

// Counts all levels and reports zero attempts for them. Clearing is the one call that leaves an
// entry.
class Attempts final : public SP::ISeasonPassLevelAttempts {
public:
    explicit Attempts(Journal journal) : journal(std::move(journal)) {}
    bool ShouldCountAttemptsOnLevel(const levels::LevelProxy&) override { return true; }
    int GetNumberOfAttempts(const levels::LevelProxy&) override { return 0; }
    void Clear() override { journal->push_back("attempts cleared"); }
    Journal journal;
};

// Answers from one list that the test fills. The current pass's unclaimed and free rewards come
// from it, while the premium, previous and immediately claimable ones are empty.
class Unclaimed final : public SP::ISeasonPassUnclaimedRewards {
public:
    using Rewards = std::vector<SP::SeasonPassItemRewardData>;
    // Returned as given: entries for the same item are not merged, so a test that needs aggregated
    // rewards has to supply them that way.
    Rewards GetAggregatedRewardsData(const Rewards& given) override { return given; }
    // Season and category are ignored, so asking for premium rewards here gives the same list as
    // asking for free ones.
    Rewards GetUnclaimedRewards(const std::string&, SP::SeasonPassRewardsCategoryEnum) override { return rewards; }
    Rewards GetAllPreviousUnclaimedRewards() override { return {}; }
    Rewards GetAllUnclaimedRewardsForCurrentPass() override { return rewards; }
    Rewards GetAllUnclaimedPremiumRewardsForCurrentPassAggregated() override { return {}; }
    Rewards GetAllUnclaimedFreeRewardsForCurrentPassAggregated() override { return rewards; }
    Rewards GetAllUnclaimedRewardsForCurrentPassAggregated() override { return rewards; }
    Rewards GetAllImmediatelyClaimablePremiumRewardsOnBuyingSeasonPass() override { return {}; }
    Rewards rewards;
};

// Answers whether the assets are ready and has no views to offer. It fits conditions that ask for
// readiness, not code that goes on to use a created view.
class Assets final : public SP::ISeasonPassAssetFactory {
public:
    SP::SeasonPassMapButton* GetSeasonPassMapButton() override { return nullptr; }
    std::shared_ptr<SP::ISeasonPassQuitConsequencesDisplay> CreateSeasonPassQuitConsequencesDisplay() override { return nullptr; }
    std::shared_ptr<SP::ISeasonPassPurchaseRewardView> CreateSeasonPassPurchaseRewardView() override { return nullptr; }
    std::shared_ptr<SP::ISeasonPassInfoView> CreateSeasonPassInfoView() override { return nullptr; }
    std::shared_ptr<SP::ISeasonPassPointsInfoView> CreateSeasonPassPointsInfoView() override { return nullptr; }
    std::shared_ptr<SP::ISeasonPassBuyPassView> CreateSeasonPassBuyPassView() override { return nullptr; }
    std::shared_ptr<SP::ISeasonPassMainView> CreateSeasonPassMainView() override { return nullptr; }
    std::shared_ptr<SP::ISeasonPassEndedView> CreateSeasonPassEndedView() override { return nullptr; }
    std::shared_ptr<SP::ISeasonPassReminderView> CreateSeasonPassReminderView() override { return nullptr; }
    std::shared_ptr<SP::ISeasonPassUpdateToPlayView> CreateSeasonPassUpdateToPlayView() override { return nullptr; }
    std::shared_ptr<SP::ISeasonPassIntroView> CreateAndShowSeasonPassIntroView() override { return nullptr; }
    std::shared_ptr<SP::ISeasonPassRewardCardAppearanceData> GetSeasonPassRewardCardAppearanceData() override { return nullptr; }
    std::shared_ptr<SP::ISeasonPassSpotlightSizes> GetSeasonPassSpotlightSizes() override { return nullptr; }
    std::shared_ptr<SP::ISeasonPassChestSetup> GetSeasonPassChestSetup() override { return nullptr; }
    std::shared_ptr<SP::ISeasonPassStageBadgeAppearanceData> GetSeasonPassStageBadgeAppearanceData() override { return nullptr; }
    SP::SeasonPassGameBoardWidget* GetSeasonPassGameBoardWidget() override { return nullptr; }
    bool AreAssetsReady() override { return ready; }
    std::shared_ptr<SP::ISeasonPassAssetsDownloader> SeasonPassAssetsDownloader() override { return nullptr; }
    // Ready by default; a test sets it to false to hold a view back until the assets have arrived.
    bool ready = true;
};

// Answers with a flag the test can change at any time, since it is read anew on each call.
class SettableUpdate final : public SP::ISeasonPassUpdateToPlayCondition {
public:
    bool SeasonPassRequiresClientUpdate() override { return needed; }
    bool needed = false;
};

// A single flag and not a count: one consume clears it however often it was set, and consuming
// with nothing pending changes nothing.
class DeepLinks final : public SP::ISeasonPassDeepLinkRegistry {
public:
    bool HasPendingDeepLink() override { return pending; }
    void ConsumePendingDeepLink() override { pending = false; }
    bool pending = false;
};

// Knows the special rewards of these ids.
class KnownSpecialRewards final : public SP::ISeasonPassSpecialRewardProvider {
public:
    explicit KnownSpecialRewards(std::vector<std::string> ids) : ids(std::move(ids)) {}
    // An exact match on the id. With an empty list no reward is special.
    bool DoesSpecialRewardExists(const std::string& id) override { return std::find(ids.begin(), ids.end(), id) != ids.end(); }
    std::optional<std::string> GetLocalizedPrizeNameForReward(const std::string&) override { return std::nullopt; }
    void LoadAndDisplaySpecialReward(engine::GameObject*, const std::string&, int) override {}
    void LoadSpecialReward(const std::string&) override {}
    // Ends at once and leaves no record, so a test cannot tell from this fake whether the reward
    // was animated.
    Fibers::Coroutine AnimateReward(std::shared_ptr<OmbrelUI::IViewPresenter>, SP::GameItem) override { co_return; }
    // Decided by the item's id alone; its type plays no part.
    bool IsGameItemSpecialReward(const SP::GameItem& item) override { return DoesSpecialRewardExists(item.ItemId); }
    std::optional<std::string> GetCategory(const std::string&) override { return std::nullopt; }
    int GetPriority() override { return 0; }
    std::vector<std::string> ids;
};

// A copy of a season's metadata that a test edits, with no stored type record.
class FixedMetadata final : public SP::ISeasonPassFeatureDataProvider {
public:
    // Copies the metadata object itself, so replacing a field here leaves the season's own
    // untouched. `from` is dereferenced and must not be null.
    explicit FixedMetadata(const std::shared_ptr<SP::SeasonPassMetadata>& from) : metadata(std::make_shared<SP::SeasonPassMetadata>(*from)) {}
    // Hands out the same object on each call, so an edit made through `metadata` is also seen by
    // code that fetched it earlier.
    std::shared_ptr<SP::SeasonPassMetadata> GetSeasonPassMetadata() override { return metadata; }
    std::shared_ptr<SP::SeasonPassTypeCustomData> GetSeasonPassTypeCustomData() override { return nullptr; }
    std::shared_ptr<SP::SeasonPassMetadata> metadata;
};

}  // namespace seasonflow_test
