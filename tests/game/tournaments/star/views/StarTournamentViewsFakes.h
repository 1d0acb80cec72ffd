// The star tournament's screens over the shipped templates: the core's activation over the
// recording feature manager with an instance whose group goals the test sets, results made from a
// response, prizes from the settable section, the goals' claims into an in-memory inventory, and
// stand-ins that record the presents, the record's saves, the portraits and the user pictures.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/rendering/Material.h"
#include "game/leaderboards/placeholders/RandomPortraitsAndNames.h"
#include "game/tournaments/star/controllers/ViewFactory.h"
#include "game/tournaments/star/views/StarTournamentGroupRewardsWidget.h"
#include "game/tournaments/star/views/StarTournamentLeaderboardView.h"
#include "game/tournaments/star/views/StarTournamentViews.h"
#include "tests/game/tournaments/star/StarTournamentFakes.h"
#include "ui/toolkit/ToolkitRegistration.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/views/UIViewTypeNames.h"

namespace startour_screens_test {

using namespace startour_test;
using game::ItemAmount;

// Each present as asked; a present lasts `framesPerPresent` frames. At each present the inventory
// and the claimed count are read, to show what was granted before it.
class RecordingPresents final : public ST::IStarTournamentPresents {
public:
    // A snapshot per present. A test can compare the coins and claims at that moment with the
    // present itself and so prove that the grant came first, which final totals could not show.
    struct Shown {
        Present present;
        int coinsHeld = 0;
        int claimedCount = 0;
    };
    std::vector<Shown> shown;
    int framesPerPresent = 0;
    // These readers give 0 until someone sets them, so the recorder also works alone. The screens
    // fixture points them at its inventory and its claimed count.
    std::function<int()> coins = [] { return 0; };
    std::function<int()> claimed = [] { return 0; };
    std::function<void()> onShow;

    // The present is recorded and onShow runs before the first yield, so both belong to its start.
    // With framesPerPresent at 0 the loop is skipped and the coroutine finishes without waiting;
    // with 3 it yields three times.
    Fibers::Coroutine ShowGranted(Present present) override {
        shown.push_back(Shown{std::move(present), coins(), claimed()});
        if (onShow) onShow();
        for (int i = 0; i < framesPerPresent; ++i) co_yield nullptr;
    }
};

class CountingSave final : public ST::IStarTournamentRecordSave {
public:
    int saves = 0;
    std::function<void()> onSave;
    void Save() override {
        // The count goes up before the callback runs, so a callback that reads it sees the current
        // save included.
        ++saves;
        if (onSave) onSave();
    }
};

// One texture per seed, kept, so the same seed gives the same portrait; each seed asked for.
class SeededPortraits final : public VantrelModules::PuzzleCloud::IRandomPortraitsAndNames {
public:
    std::vector<std::int32_t> seeds;
    std::shared_ptr<engine::Texture> GetRandomPortrait(std::int32_t seed) override {
        // Repeated requests are recorded too, even when the texture already exists, so the list
        // shows calls and not distinct seeds.
        seeds.push_back(seed);
        // The map's operator adds an empty pointer for a new seed, which the next line fills. A
        // known seed keeps its texture, so tests can compare pointers.
        auto& texture = textures[seed];
        if (!texture) texture = std::make_shared<engine::Texture2D>(1, 1);
        return texture;
    }
    std::string GetRandomName(std::int32_t seed) override { return "name-" + std::to_string(seed); }

private:
    std::map<std::int32_t, std::shared_ptr<engine::Texture>> textures;
};

class RecordingUserImages final : public ST::IStarTournamentUserImages {
public:
    std::vector<std::string> calls;  // "me", or "user <device> <type> <id>"
    // The widget is ignored; the order and the arguments of the calls are what tests compare.
    void SetCurrentUser(VantrelModules::PuzzleGame::MapStreaming::UserImageWidget&) override { calls.push_back("me"); }
    void SetUser(VantrelModules::PuzzleGame::MapStreaming::UserImageWidget&, const std::string& deviceId, const std::string& accountType,
                 const std::string& userId) override {
        calls.push_back("user " + deviceId + " " + accountType + " " + userId);
    }
};

// The level defaults to 10 for tests that do not look at it. Parameter order matters, as stars and
// level are both plain integers and a swap would compile.
inline ST::Entry Row(const std::string& user, const std::string& device, int stars, int maxLevel = 10) {
    return ST::Entry{user, device, ST::StarTournamentScore{stars, maxLevel}};
}

struct Goal {
    int requiredStars;
    std::vector<ItemAmount> rewards;
};

class StarTournamentScreens {
public:
    // The body runs after all members below are built. The component types must be registered
    // before a test creates its first view, since the views come from templates.
    StarTournamentScreens() {
        // The camera state is static and outlives a fixture, so it is cleared here and again in
        // the destructor to keep one test's cameras out of the next.
        OmbrelUI::UICamera::ResetStaticState();
        engine.application().dataPath = BUBBLES_DATA_DIR;
        OmbrelUI::RegisterUIToolkitComponents(engine.registry());
        ST::RegisterStarTournamentViews(engine.registry());
        manager->RegisterFeatureHandler(handler);
        // These three go in through the shared Current object and not through the view factory's
        // constructor, so they must be set before views that use them are created.
        ST::StarTournamentViewServices& services = ST::StarTournamentViewServices::Current();
        services.presents = presents;
        services.inventory = inventory;
        services.userImages = userImages;
        presents->coins = [this] { return inventory->GetAmount(economy::InventoryItem("Coin")); };
        presents->claimed = [this] { return Claimed(); };
        // The leaderboard test expects exactly these amounts as prize texts, so a change here has
        // to be made there too.
        config->section->Rewards = std::vector<ST::StarTournamentConfig::Reward>{
            {1, {ItemAmount{"Coin", 500}}}, {2, {ItemAmount{"Coin", 300}}}, {3, {ItemAmount{"Coin", 100}}}};
        progression->farthestUnlocked = 8;  // 7 completed
    }
    ~StarTournamentScreens() {
        OmbrelUI::UIViewTypeNames::Reset();
        OmbrelUI::UICamera::ResetStaticState();
    }

    // An active instance with these goals, `claimed` of them claimed already.
    void RunInstance(bool groupRewardsEnabled, const std::vector<Goal>& goals, int claimed = 0) {
        std::string list;
        for (const Goal& goal : goals) {
            std::string items;
            for (const ItemAmount& item : goal.rewards)
                items += (items.empty() ? "" : ",") + std::string(R"({"Type":")") + item.ItemId + R"(","Amount":)" + std::to_string(item.Amount) + "}";
            list += (list.empty() ? "" : ",") + std::string(R"({"RequiredStars":)") + std::to_string(goal.requiredStars) + R"(,"Rewards":[)" + items + "]}";
        }
        // The offer has to come before Activate, which needs an instance to activate.
        manager->Offer(kInstance, "star-tournament",
                       Table(std::string(R"({"GroupRewardsEnabled":)") + (groupRewardsEnabled ? "true" : "false") + R"(,"GroupRewards":[)" + list + "]}"), 1);
        activation->Activate();
        // A failed assertion leaves this function but not the calling test. It stands before the
        // next line because the custom data belongs to an active instance.
        ASSERT_TRUE(activation->HasActiveFeature());
        activation->GetInstanceCustomData()->GroupRewardsClaimed = claimed;
    }
    int Claimed() {
        const auto data = activation->GetInstanceCustomData();
        // The -1 keeps "no active instance" apart from "nothing claimed yet", which is 0.
        return data ? data->GroupRewardsClaimed : -1;
    }
    // The rows of the service's answer, the player's own entry among them or not.
    void SetRows(std::vector<ST::Entry> entries, std::optional<ST::Entry> own, std::vector<Api::CloudUserDTO> users = {}) {
        ST::StarTournamentResponse response;
        response.Entries = std::move(entries);
        response.OwnEntry = std::move(own);
        response.Users = std::move(users);
        // The response and the call carry the same instance id, so the answer belongs to the
        // instance it is set for.
        response.FeatureId = kInstance;
        results->SetResults(response, kInstance);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Step(1.0f / 60.0f);
    }
    int Coins() const { return inventory->GetAmount(economy::InventoryItem("Coin")); }

    // Members are initialised in declaration order, and many take earlier ones as arguments:
    // activation needs manager, handler, progression and config, and viewFactory needs templates,
    // rewards, groupRewards, progression and portraits. Moving one above something it is built
    // from would pass on an unbuilt object.
    StarTournamentTypes types;
    ScopedLocalization localization;
    engine::Engine engine;
    std::shared_ptr<liveops_test::FakeFeatureManager> manager = std::make_shared<liveops_test::FakeFeatureManager>();
    std::shared_ptr<SettableConfig> config = std::make_shared<SettableConfig>();
    std::shared_ptr<StarsProgression> progression = std::make_shared<StarsProgression>();
    std::shared_ptr<ST::StarTournamentFeatureHandler> handler =
        std::make_shared<ST::StarTournamentFeatureHandler>(std::make_shared<ST::StateMerger>(), config, std::make_shared<FixedNotificationText>());
    std::shared_ptr<ST::Activation> activation = std::make_shared<ST::Activation>(manager, handler, progression, config);
    std::shared_ptr<NamedAccount> account = std::make_shared<NamedAccount>();
    std::shared_ptr<ST::IResults> results =
        std::make_shared<ST::ResultsFactory>(std::make_shared<ST::ResultsDataPreparationFactory>(account))->CreateResults();
    std::shared_ptr<economy::InMemoryInventory> inventory = std::make_shared<economy::InMemoryInventory>();
    std::shared_ptr<ST::Rewards> rewards = std::make_shared<ST::Rewards>(config, inventory);
    std::shared_ptr<ST::GroupRewards> plainGoals = std::make_shared<ST::GroupRewards>(activation, results);
    std::shared_ptr<CountingSave> save = std::make_shared<CountingSave>();
    // This wraps plainGoals and adds the inventory and the save. The view factory receives the
    // wrapper, so claims made from a view go through it.
    std::shared_ptr<ST::ClaimingGroupRewards> groupRewards = std::make_shared<ST::ClaimingGroupRewards>(plainGoals, inventory, save);
    std::shared_ptr<RecordingPresents> presents = std::make_shared<RecordingPresents>();
    std::shared_ptr<SeededPortraits> portraits = std::make_shared<SeededPortraits>();
    std::shared_ptr<RecordingUserImages> userImages = std::make_shared<RecordingUserImages>();
    std::shared_ptr<ST::TemplateAssetFactory> templates = std::make_shared<ST::TemplateAssetFactory>(engine);
    std::shared_ptr<ST::ViewFactory> viewFactory = std::make_shared<ST::ViewFactory>(templates, rewards, groupRewards, progression, portraits);
};

}  // namespace startour_screens_test
