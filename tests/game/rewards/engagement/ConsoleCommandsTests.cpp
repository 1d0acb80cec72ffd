// Tests of the engagement rewards' console commands over the module as composed and the loopback
// game web service: what each logs, and a command whose fiber still runs starting no second one.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/fibers/FiberCtrl.h"
#include "core/logging/Log.h"
#include "game/rewards/engagement/EngagementRewardsConsoleCommands.h"
#include "tests/core/logging/RecordingTransport.h"
#include "tests/game/rewards/engagement/EngagementOverPeer.h"

namespace engagement_commands_test {

using VantrelModules::EngagementRewards::EngagementRewardsConsoleCommands;

// The log and the module that the commands work on are static, shared by the whole process. The
// fixture therefore sets the log up anew and clears both again afterwards.
class ConsoleCommandsTest : public engagement_test::EngagementOverPeerTest {
public:
    // The base constructor has composed the module by now, so the recording starts empty of
    // anything logged during set-up.
    ConsoleCommandsTest() {
        VantrelModules::VantrelLogging::Log::Reset();
        VantrelModules::VantrelLogging::Log::AddTransport(log);
    }
    // Runs before the base destructor and before the members go. The static log and commands let
    // go of this test's transport and module here, so the next test cannot reach them.
    ~ConsoleCommandsTest() override {
        VantrelModules::VantrelLogging::Log::Reset();
        EngagementRewardsConsoleCommands::SetEngagementRewards({});
    }
    // Steps the fiber pool, where the commands run, until `line` has been logged; false when it
    // never is. Only the pool: the engine's frames would move the requests' clock, and a loaded
    // machine would then see them time out.
    bool StepUntilLogged(const std::string& line) {
        // The count is looked at before the first step, so a line logged already returns at once.
        // 20000 rounds of at least 200 microseconds bound the wait at four seconds or more.
        for (int i = 0; i < 20000 && log->Count(line) == 0; ++i) {
            Fibers::FiberCtrl::Pool().Step();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        // The loop also ends when the rounds run out, so the count decides the answer and not the
        // loop's end.
        return log->Count(line) > 0;
    }
    // Filtered by the module's name, which keeps lines logged by the request core or other parts
    // out of the exact comparisons.
    std::vector<std::string> Logged() const { return log->Messages("EngagementRewards"); }

    std::shared_ptr<logging_test::RecordingTransport> log = std::make_shared<logging_test::RecordingTransport>();
};

TEST_F(ConsoleCommandsTest, WithoutPendingIdsEachCommandSaysSoAndAsksNothing) {
    EngagementRewardsConsoleCommands::GetRewards();
    EngagementRewardsConsoleCommands::ConsumeRewards();
    EngagementRewardsConsoleCommands::PrintPendingRewardIdentifiers();
    // The pool was not stepped at all: with nothing pending the commands log within the call. The
    // printing command words its line differently from the other two.
    EXPECT_EQ(Logged(), (std::vector<std::string>{"No rewards identifiers", "No rewards identifiers", "No Reward Identifiers."}));
}

TEST_F(ConsoleCommandsTest, GetRewardsLogsEachPendingRewardOnceEvenWhenCalledAgainMeanwhile) {
    rewards->Add(engagement_test::CoinsAndShields("spring"));
    Open("scheme://engagement-reward/spring");
    // "ghost" has a link but no reward at the service, so its fetch fails. Being opened second, it
    // also gives the last line to wait for.
    Open("scheme://engagement-reward/ghost");
    EngagementRewardsConsoleCommands::PrintPendingRewardIdentifiers();
    EngagementRewardsConsoleCommands::GetRewards();
    // The fiber of the first call has not been stepped yet. A second fiber would show as a second
    // "Fetch reward for identifier: spring" in the log.
    EngagementRewardsConsoleCommands::GetRewards();
    ASSERT_TRUE(StepUntilLogged("Rewards could not be fetched this time."));
    EXPECT_EQ(Logged(), (std::vector<std::string>{
                            "Reward Identifier=spring",
                            "Reward Identifier=ghost",
                            "Fetch reward for identifier: spring",
                            "Network=facebook",
                            "Reward gameItem=Type=Inventory, Id=Coin, Amount=100",
                            "Reward gameItem=Type=Inventory, Id=BoosterShield, Amount=2",
                            "Fetch reward for identifier: ghost",
                            "Rewards could not be fetched this time.",
                        }));
    // Asking leaves both pending; once the fiber ended the command runs again.
    EXPECT_EQ(Pending(), (std::vector<std::string>{"spring", "ghost"}));
    // Logged within the call, with no step of the pool between. The count is two: one from the
    // earlier pair of calls together and one from this call.
    EngagementRewardsConsoleCommands::GetRewards();
    EXPECT_EQ(log->Count("Fetch reward for identifier: spring"), 2);
}

TEST_F(ConsoleCommandsTest, ConsumeRewardsClaimsEachPendingRewardAndLogsTheOutcome) {
    rewards->Add(engagement_test::CoinsAndShields("spring"));
    Open("scheme://engagement-reward/spring");
    Open("scheme://engagement-reward/ghost");
    EngagementRewardsConsoleCommands::ConsumeRewards();
    // The ids are claimed in the order their links were opened, so the failure of "ghost" comes
    // last and marks the end of the run.
    ASSERT_TRUE(StepUntilLogged("Consume failed"));
    EXPECT_EQ(Logged(), (std::vector<std::string>{"Consume reward for identifier: spring", "Consume succeeded",
                                                  "Consume reward for identifier: ghost", "Consume failed"}));
    EXPECT_TRUE(rewards->ClaimedBy("spring").has_value());
    // "ghost" is gone as well, although its claim failed. This differs from a claim that ends in
    // HTTP 500, which keeps its id.
    EXPECT_TRUE(Pending().empty());
}

TEST_F(ConsoleCommandsTest, TheCommandsWorkOnTheModuleComposedLast) {
    Open("scheme://engagement-reward/spring");
    // The link went to the module composed before. The new one finds the id in the stored entry,
    // and the commands print it without the test naming the new module to them.
    Compose();
    EngagementRewardsConsoleCommands::PrintPendingRewardIdentifiers();
    // With no module set, printing reports no identifiers as if the list were empty, while
    // fetching says that the rewards are not set up.
    EngagementRewardsConsoleCommands::SetEngagementRewards({});
    EngagementRewardsConsoleCommands::PrintPendingRewardIdentifiers();
    EngagementRewardsConsoleCommands::GetRewards();
    EXPECT_EQ(Logged(), (std::vector<std::string>{"Reward Identifier=spring", "No Reward Identifiers.", "The engagement rewards are not set up"}));
}

}  // namespace engagement_commands_test
