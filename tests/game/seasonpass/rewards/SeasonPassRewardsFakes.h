// The claims' test world: the season pass model over the recording feature manager, a shop that
// records each purchase, answers free ones at once and in-app ones when the test says, and hands
// the items of a successful one to the game's registry of supported game items, which holds a
// recorder of "Inventory" items and the season pass's own handler.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/fibers/FiberCtrl.h"
#include "engine/scene/Engine.h"
#include "game/seasonpass/purchase/SeasonPassGameItems.h"
#include "game/seasonpass/rewards/SeasonPassRewards.h"
#include "tests/game/seasonpass/model/SeasonPassFakes.h"

namespace seasonpass_rewards_test {

namespace SP = VantrelModules::SeasonPass;
namespace P = VantrelModules::Purchasing;
namespace GI = VantrelModules::GameItems;
using SP::SeasonPassRewardsCategoryEnum;

// The constructor lets stage tables write {"Coin", 50} and leave out the special id, which then
// stays empty.
struct Reward {
    Reward(std::string itemId, int amount, std::string specialItemId = {}) : itemId(std::move(itemId)), amount(amount), specialItemId(std::move(specialItemId)) {}
    std::string itemId;
    int amount = 0;
    std::string specialItemId;
};

// An aggregate filled by position, so the order of the fields matters to TwoStages and EvenStages.
// points is the total needed to reach the stage, not the step from the stage before.
struct Stage {
    int stage = 0;
    int points = 0;
    std::vector<Reward> free;
    std::vector<Reward> premium;
};

// Builds the array by hand: {"Coin", 50} becomes
// [{"itemId":"Coin","specialItemId":"","amount":50}] and an empty list becomes []. Ids go in
// unescaped, so they must not hold quotes or backslashes.
inline std::string RewardsJson(const std::vector<Reward>& rewards) {
    std::string json = "[";
    for (std::size_t i = 0; i < rewards.size(); ++i)
        json += (i ? "," : "") + std::string(R"({"itemId":")") + rewards[i].itemId + R"(","specialItemId":")" + rewards[i].specialItemId +
                R"(","amount":)" + std::to_string(rewards[i].amount) + "}";
    return json + "]";
}

// The range of stages and the amount for the extra stages offer. The defaults let callers pass {}
// for a season whose three numbers are 0.
struct Extra {
    Extra(int from = 0, int until = 0, int amount = 0) : from(from), until(until), amount(amount) {}
    int from;
    int until;
    int amount;
};

inline std::string SeasonJson(const std::vector<Stage>& stages, const std::string& seasonId, const Extra& extra,
                              const std::string& iapIdentifier = "SeasonPass") {
    // Closes the iap object and leaves extraStagesPurchase open; the piece that starts the rewards
    // array closes it. Moving a piece means matching these braces again.
    std::string json = R"({"seasonId":")" + seasonId + R"(","iap":{"iapIdentifier":")" + iapIdentifier + R"("},"extraStagesPurchase":{)" +
                       R"("extraStagesIAPIdentifier":"SeasonPassExtra","offerFromStage":)" + std::to_string(extra.from) +
                       R"(,"offerUntilStage":)" + std::to_string(extra.until) + R"(,"extraStagesAmount":)" + std::to_string(extra.amount) +
                       R"(},"rewards":[)";
    // Both reward arrays are written for a stage even when they are empty, so the keys are present
    // in the JSON regardless of the table.
    for (std::size_t i = 0; i < stages.size(); ++i)
        json += (i ? "," : "") + std::string(R"({"stage":)") + std::to_string(stages[i].stage) + R"(,"points":)" +
                std::to_string(stages[i].points) + R"(,"freeReward":)" + RewardsJson(stages[i].free) + R"(,"premiumReward":)" +
                RewardsJson(stages[i].premium) + "}";
    return json + "]}";
}

// Stages Stage 1 (0 points; free 50 coins; premium 100 coins) and Stage 2 (100 points; free one
// booster; premium 200 coins).
inline std::vector<Stage> TwoStages() {
    return {{1, 0, {{"Coin", 50}}, {{"Coin", 100}}}, {2, 100, {{"BoosterShield", 1}}, {{"Coin", 200}}}};
}

// Stage values 1.., every stage worth 100 points more than the one before, from 0.
inline std::vector<Stage> EvenStages(int count) {
    std::vector<Stage> stages;
    // A count of 3 gives stages 1, 2 and 3 at 0, 100 and 200 points; a count of 0 gives an empty
    // list.
    for (int i = 0; i < count; ++i) stages.push_back({i + 1, i * 100, {{"Coin", 10}}, {{"Coin", 20}}});
    return stages;
}

// Stands for the player's inventory in the registry. It takes items by their type alone, so an
// unknown id of type "Inventory" is recorded too.
class InventoryRecorder final : public GI::ISupportedGameItems {
public:
    bool IsItemSupported(const GI::GameItem& item) override { return item.ItemType == "Inventory"; }
    // Filters the list again by type, so a purchase that mixes inventory items with others leaves
    // just the former in given.
    void GiveItems(const std::vector<GI::GameItem>& items, const GI::PurchaseInfoDto&) override {
        for (const auto& item : items)
            if (IsItemSupported(item)) given.push_back(item);
    }
    // Sums over the deliveries so far: 50 coins and then 20 coins give 70, and an id that was not
    // given gives 0.
    int Amount(const std::string& id) const {
        int sum = 0;
        for (const auto& item : given) sum += item.ItemId == id ? item.Amount : 0;
        return sum;
    }
    std::vector<GI::GameItem> given;
};

// Takes the place of the store and its queue: purchases do not wait for one another here. A free
// one runs to its end in its first step, an in-app one is held until storeAnswer has a value.
class RecordingShop final : public P::IShop {
public:
    // Recorded when the purchase starts, so calls also lists those that fail or still wait for an
    // answer.
    struct Call {
        std::shared_ptr<const P::Purchase> purchase;
        std::string tag;
        bool inApp = false;
    };
    explicit RecordingShop(std::shared_ptr<GI::ISupportedGameItemsRegistry> items) : items(std::move(items)) {}

    // The purchase and the tag are taken by value because the coroutine can outlive the call: its
    // frame keeps them across the frames spent waiting.
    Fibers::Coroutine Purchase(std::shared_ptr<const P::Purchase> purchase, std::string tag, Fibers::EnumeratorResult<P::PurchaseResult> result) override {
        const bool inApp = dynamic_cast<const P::IAPPurchase*>(purchase.get()) != nullptr;
        calls.push_back({purchase, tag, inApp});
        while (inApp && !storeAnswer) co_yield nullptr;
        // storeAnswer can be read here because the loop above lets an in-app purchase through only
        // once it has a value.
        const bool succeeded = inApp ? *storeAnswer : freeSucceeds;
        // Uses the answer up, so that the next in-app purchase waits for its own instead of
        // repeating this one.
        if (inApp) storeAnswer.reset();
        // The items are handed over before the result is set, so whoever waits for a successful
        // result finds them already given. A failure skips this step but still sets its result,
        // which ends the wait.
        if (succeeded) items->GiveItems(purchase->Rewards(), GI::PurchaseInfoDto{tag, std::nullopt, std::nullopt});
        result.Set(P::PurchaseResult{succeeded});
    }
    // The store's answer to the waiting in-app purchase, taken at the next frame.
    void Answer(bool succeeded) {
        storeAnswer = succeeded;
        // Steps the fibers within this call, so the test can check the outcome on its next line
        // without running frames.
        Fibers::FiberCtrl::ForceUpdate();
    }

    std::vector<Call> calls;
    bool freeSucceeds = true;
    // Empty means no answer yet, while false is a refusal. An answer set with no purchase waiting
    // stays here for the next in-app one.
    std::optional<bool> storeAnswer;

private:
    std::shared_ptr<GI::ISupportedGameItemsRegistry> items;
};

// Answers the lives questions with fixed values and records the changes of the maximum.
class RecordingLives final : public Fablewick::Lives::ILivesManager {
public:
    bool IsOutOfLives() const override { return false; }
    bool HasUnlimitedLives() const override { return false; }
    int GetTimeLeftForInfiniteLives() const override { return 0; }
    void UseLifeIfNotUnlimited(const std::string&) override {}
    engine::EventView<const Fablewick::Lives::LivesChangedInfo&> LivesChanged() override { return livesChanged; }
    engine::EventView<int> FilledUpByLoggingIn() override { return filled; }
    engine::EventView<> LifeWasRegenerated() override { return plain; }
    engine::EventView<> LivesFilled() override { return plain; }
    engine::EventView<> UnlimitedLivesChanged() override { return plain; }
    engine::EventView<const Fablewick::Lives::MaxLivesChangedInfo&> MaxLivesChanged() override { return maxChanged; }
    int LifeRegenerationMaxCount() const override { return 5; }
    int GetRegenerationTimeLeft() const override { return 0; }
    // Just records the new maximum: no event is raised and LifeRegenerationMaxCount stays at 5.
    void ChangeMaxLives(int newCount) override { maxLives.push_back(newCount); }

    std::vector<int> maxLives;
    engine::Event<const Fablewick::Lives::LivesChangedInfo&> livesChanged;
    engine::Event<int> filled;
    // Shared by LifeWasRegenerated, LivesFilled and UnlimitedLivesChanged, so invoking it reaches
    // the listeners of all three.
    engine::Event<> plain;
    engine::Event<const Fablewick::Lives::MaxLivesChangedInfo&> maxChanged;
};

// Adds the shop, the claims and the unclaimed rewards to the model fixture, whose manager, config,
// handler, provider, activation and progression the members below are built from.
class SeasonPassRewardsTest : public seasonpass_test::SeasonPassModelTest {
public:
    SeasonPassRewardsTest() {
        // Differs from the 5 that RecordingLives reports, so a change made by the purchase can be
        // told from the regular maximum.
        config->section->NumberOfLivesAfterSeasonPassPurchase = 8;
        registry->RegisterSupportedGameItems(inventory);
        registry->RegisterSupportedGameItems(seasonItems);
    }
    // A purchase still waiting for its answer would otherwise stay among the fibers after the
    // test. This body runs before the members go, so the fibers end while the shop and the
    // registry still exist.
    ~SeasonPassRewardsTest() override { Fibers::FiberCtrl::TerminateAll(); }

    // Offers a season and makes it the active one, and returns its record, or null if activation
    // gave none. The seasonId is also part of the offer's key, which lets one test hold "s1" and
    // then "s2".
    std::shared_ptr<SP::SeasonPassInstanceCustomData> Season(const std::vector<Stage>& stages, int points = 0, Extra extra = {},
                                                             const std::string& seasonId = "s1") {
        manager->Offer("season-" + seasonId, SP::SeasonPassFeatureHandler::FEATURE_TYPE_ID,
                       seasonpass_test::Table(SeasonJson(stages, seasonId, extra)), 7);
        activation->ActivateFeature();
        auto record = activation->GetInstanceCustomData();
        // Written straight into the record and not through progression->OnPointsAdded, so a test
        // that then reads stored rewards calls persister->Refresh() first.
        if (record) record->AccumulatedPoints = points;
        return record;
    }
    // The whole in-app purchase of the pass, answered by the store at once.
    void BuyPass(bool succeeded = true) {
        // Starts the purchase, which waits in the shop; the answer then ends it in the same call.
        items->BuySeasonPass();
        shop->Answer(succeeded);
    }
    std::vector<SP::SeasonPassItemRewardData> Stored(const std::string& seasonId, SeasonPassRewardsCategoryEnum category) {
        return persister->GetUnclaimedRewards(seasonId, category);
    }

    // Steps the purchase fiber.
    engine::Engine engine;
    std::shared_ptr<GI::SupportedGameItemsRegistry> registry = std::make_shared<GI::SupportedGameItemsRegistry>(nullptr);
    std::shared_ptr<InventoryRecorder> inventory = std::make_shared<InventoryRecorder>();
    std::shared_ptr<SP::SeasonPassSupportedGameItems> seasonItems =
        std::make_shared<SP::SeasonPassSupportedGameItems>(provider, handler, progression, activation);
    std::shared_ptr<RecordingShop> shop = std::make_shared<RecordingShop>(registry);
    std::shared_ptr<SP::SeasonPassGameItemsHandler> items = std::make_shared<SP::SeasonPassGameItemsHandler>(handler, shop, provider, progression);
    std::shared_ptr<RecordingLives> lives = std::make_shared<RecordingLives>();
    std::shared_ptr<SP::SeasonPassRewardsController> controller =
        std::make_shared<SP::SeasonPassRewardsController>(progression, provider, items, manager, lives, config);
    std::shared_ptr<SP::SeasonPassSpecialRewardsRegistry> specials = std::make_shared<SP::SeasonPassSpecialRewardsRegistry>();
    // Comes last because it takes the controller and the special rewards registry. It follows
    // changes through the objects it is given, so tests mostly read Stored without a refresh of
    // their own.
    std::shared_ptr<SP::SeasonPassUnclaimedRewardsPersister> persister =
        std::make_shared<SP::SeasonPassUnclaimedRewardsPersister>(provider, activation, progression, controller, settings, specials);
};

// A reward list's items as "type/id/amount".
inline std::vector<std::string> Texts(const std::vector<GI::GameItem>& items) {
    std::vector<std::string> texts;
    for (const auto& item : items) texts.push_back(item.ItemType + "/" + item.ItemId + "/" + std::to_string(item.Amount));
    return texts;
}

// Gives "Coin 50" for an ordinary reward and "special X 3" for a special one. When both ids are
// set, the special one is shown and ItemId is left out.
inline std::vector<std::string> Texts(const std::vector<SP::SeasonPassItemRewardData>& rewards) {
    std::vector<std::string> texts;
    for (const auto& reward : rewards)
        texts.push_back((reward.SpecialItemId.empty() ? reward.ItemId : "special " + reward.SpecialItemId) + " " + std::to_string(reward.Amount));
    return texts;
}

}  // namespace seasonpass_rewards_test
