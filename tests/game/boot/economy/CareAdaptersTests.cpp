// The user care as the composition hands it out: the game view's booster care, the death view's
// care of its coins and the continues' stop all reach one care, and the next start after a crash
// gives back through the inventory what they recorded.
#include "game/boot/economy/CareAdapters.h"

#include "core/bootstrap/ManagerRepository.h"
#include "game/boot/economy/InventoryAdapters.h"
#include "game/flow/continues/RegisterGameFlowContinuesTypes.h"
#include "tests/game/inventory/InventoryFixture.h"

#include <functional>
#include <map>

namespace {

namespace Economy = Fablewick::Economy;
namespace LevelPlaying = VantrelModules::PuzzleCore::LevelPlaying;
using VantrelModules::Foundation::ManagerRepository;

struct CrashFlag final : VantrelModules::CrashReporting::ICrashReporter {
    bool crashed = false;
    bool DidCrashInLastSession() override { return crashed; }
};

class CareAdaptersTest : public inventory_test::InventoryTest {
protected:
    CareAdaptersTest() {
        LevelPlaying::RegisterGameFlowContinuesTypes(registry.Get());
        ManagerRepository::Reset();
    }
    ~CareAdaptersTest() override {
        leveldialogs::EndLevelServices::Set(nullptr);
        ManagerRepository::Reset();
    }
    // A start of the game over the same stored preferences and inventory.
    std::shared_ptr<VantrelModules::Inventory::UserCareManager> Start(bool previousCrashed) {
        ManagerRepository::Reset();
        leveldialogs::EndLevelServices::Set(nullptr);
        crash.crashed = previousCrashed;
        changes.clear();
        return Economy::RegisterUserCare(crash, manager);
    }
    std::map<std::string, int> GivenBack() const {
        std::map<std::string, int> given;
        for (const auto& heard : changes)
            if (heard.change.ProductOrCause == "UserCareRestore") given[heard.change.Item] += heard.change.ChangeByAmount;
        return given;
    }

    CrashFlag crash;
};

TEST_F(CareAdaptersTest, WhatTheLevelsPortsCaredForIsGivenBackAfterACrash) {
    struct Case {
        const char* what;
        bool viewDisappeared;
        std::map<std::string, int> given;
    };
    const Case cases[] = {
        {"a crash in the level", false, {{"BoosterShield", 1}, {"Coin", 150}}},
        {"a crash after the level's view disappeared", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Stored("BoosterShield", 2);
        Stored("Coin", 500);
        Economy::GameViewInventory gameView(manager, Start(false));
        gameView.StartBoosterCare();
        gameView.Consume("BoosterShield", 1, "LevelStarted");
        // The death view buys a continue under care; the continue offer stops the care once it is used.
        leveldialogs::EndLevelServices::Current().care->StartCare("Coin");
        manager->ConsumeCoins(150, "ContinueAfterDeathWithBooster");
        ManagerRepository::Get<LevelPlaying::IUserCare>()->StopCare("Coin");
        if (c.viewDisappeared) gameView.StopBoosterCare();

        Start(true);
        EXPECT_EQ(GivenBack(), c.given);
        EXPECT_EQ(ManagerRepository::TryGet<VantrelModules::Inventory::UserCareManager>()->CrashedInLastSession(), !c.given.empty());
    }
}

TEST_F(CareAdaptersTest, AProgramsOwnEndLevelCareIsKept) {
    struct LentCare final : leveldialogs::IUserCare {
        void StartCare(const std::string&) override {}
        void StopCare(const std::string&) override {}
    };
    auto lent = std::make_shared<leveldialogs::EndLevelServices>();
    lent->care = std::make_shared<LentCare>();
    leveldialogs::EndLevelServices::Set(lent);
    Economy::RegisterUserCare(crash, manager);
    EXPECT_EQ(leveldialogs::EndLevelServices::Current().care, lent->care);
    EXPECT_NE(ManagerRepository::TryGet<LevelPlaying::IUserCare>(), nullptr);
}

}  // namespace
