/*
 * Runs three developer console commands over a rewards facade that is held weakly in one
 * function-local state object. The fetching and claiming commands share a starter, which locks the
 * facade, checks that ids are pending, raises the command's own flag and runs a coroutine over the
 * ids on a fiber pool. The printing command reads the ids directly, without a fiber or a flag.
 * Until SetEngagementRewards has handed over a facade, the commands only log that there is nothing
 * to work on.
 */
#include "game/rewards/engagement/EngagementRewardsConsoleCommands.h"

#include <string>
#include <utility>
#include <vector>

#include "core/fibers/FiberCtrl.h"
#include "core/logging/Log.h"
#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "runtime/console/ConsoleCommand.h"

namespace VantrelModules::EngagementRewards {

namespace {

struct EngagementRewardsLogCategory {
    static inline const VantrelLogging::NamedLogCategory Instance{"EngagementRewards"};
};

// The lambda reads the line by reference, which is valid only until this function returns, so the
// callback must not be kept for later.
void Write(std::string line) {
    VantrelLogging::Log::Info(EngagementRewardsLogCategory::Instance, [&line] { return line; });
}

struct CommandsState {
    std::weak_ptr<IEngagementRewards> engagementRewards;
    // Up while a command's fiber runs: it starts no second one meanwhile. Cleared by the fiber's
    // exit handler, so a terminated fiber clears it too.
    std::shared_ptr<bool> getting = std::make_shared<bool>(false);
    std::shared_ptr<bool> consuming = std::make_shared<bool>(false);
};

// The state is built on first use, so setting the facade and running a command don't depend on the
// order in which globals are initialized.
CommandsState& State() {
    static CommandsState state;
    return state;
}

// The facade with at least one pending id; otherwise the reason is logged and none is answered.
std::shared_ptr<IEngagementRewards> FacadeWithPendingIds() {
    std::shared_ptr<IEngagementRewards> rewards = State().engagementRewards.lock();
    if (!rewards) {
        Write("The engagement rewards are not set up");
        return nullptr;
    }
    if (rewards->GetRewardIdentifiers().empty()) {
        Write("No rewards identifiers");
        return nullptr;
    }
    return rewards;
}

// Takes the facade by value: the coroutine frame then keeps it alive across the yields, even if
// the module lets go of it meanwhile. The ids are worked through one after another.
Fibers::Coroutine FetchAll(std::shared_ptr<IEngagementRewards> rewards) {
    for (const std::string& identifier : rewards->GetRewardIdentifiers()) {
        Write("Fetch reward for identifier: " + identifier);
        Fibers::EnumeratorResult<EngagementReward> reward;
        co_yield rewards->GetReward(identifier, reward);
        // The result is read only after the yield. A failure skips just this id: with ids A, B and
        // C and a failure at B, C is still fetched.
        if (!reward.value().Success) {
            Write("Rewards could not be fetched this time.");
            continue;
        }
        Write("Network=" + reward.value().Network);
        for (const GameItems::GameItem& item : reward.value().Rewards)
            Write("Reward gameItem=Type=" + item.ItemType + ", Id=" + item.ItemId + ", Amount=" + std::to_string(item.Amount));
    }
}

Fibers::Coroutine ConsumeAll(std::shared_ptr<IEngagementRewards> rewards) {
    for (const std::string& identifier : rewards->GetRewardIdentifiers()) {
        Write("Consume reward for identifier: " + identifier);
        Fibers::EnumeratorResult<ClaimOutcome> outcome;
        co_yield rewards->ConsumeReward(identifier, outcome);
        // Every outcome other than Claimed is logged as a failure, and the loop goes on to the
        // next id either way.
        Write(outcome.value() == ClaimOutcome::Claimed ? "Consume succeeded" : "Consume failed");
    }
}

// Wraps the work so that the flag falls when the fiber ends. The exit handler is yielded before
// the work; the other way round, a fiber terminated during the work would leave the flag up and
// block the command.
Fibers::Coroutine WhileRunning(std::shared_ptr<bool> running, Fibers::Coroutine work) {
    Fibers::OnExitHandler clear = [running] { *running = false; };
    co_yield Fibers::OnExit(std::move(clear));
    co_yield std::move(work);
}

// A second call while the flag is up returns silently, before the facade is looked up. Without a
// facade or pending ids the flag stays down, so the command can be tried again at once. Each
// command passes its own flag, so a fetch and a claim may overlap.
void StartUnlessRunning(const std::shared_ptr<bool>& running, Fibers::Coroutine (*routine)(std::shared_ptr<IEngagementRewards>)) {
    if (*running) return;
    std::shared_ptr<IEngagementRewards> rewards = FacadeWithPendingIds();
    if (!rewards) return;
    *running = true;
    // The flag is raised before this call: were it raised afterwards, a fiber that had already
    // ended inside Run would have its clearing overwritten.
    Fibers::FiberCtrl::Pool().Run(WhileRunning(running, routine(std::move(rewards))), true);
}

RuntimeConsole::ConsoleCommand Command(std::string name, std::string help) {
    return RuntimeConsole::ConsoleCommand(std::string(EngagementRewardsConsoleCommands::Category), std::move(name), std::move(help));
}

}  // namespace

void EngagementRewardsConsoleCommands::SetEngagementRewards(std::weak_ptr<IEngagementRewards> engagementRewards) {
    CommandsState& state = State();
    state.engagementRewards = std::move(engagementRewards);
    // A new module's commands are not held back by the last one's fibers.
    state.getting = std::make_shared<bool>(false);
    // Running fibers hold their own pointer to the old flag, so when they end they clear that one
    // and not the new one.
    state.consuming = std::make_shared<bool>(false);
}

void EngagementRewardsConsoleCommands::GetRewards() { StartUnlessRunning(State().getting, &FetchAll); }

void EngagementRewardsConsoleCommands::ConsumeRewards() { StartUnlessRunning(State().consuming, &ConsumeAll); }

// A facade that is gone and an empty id list give the same log line here, unlike in the other two
// commands.
void EngagementRewardsConsoleCommands::PrintPendingRewardIdentifiers() {
    std::shared_ptr<IEngagementRewards> rewards = State().engagementRewards.lock();
    const std::vector<std::string> identifiers = rewards ? rewards->GetRewardIdentifiers() : std::vector<std::string>{};
    if (identifiers.empty()) Write("No Reward Identifiers.");
    for (const std::string& identifier : identifiers) Write("Reward Identifier=" + identifier);
}

void EngagementRewardsConsoleCommands::Describe(core::reflection::Registry& registry) {
    registry.Class<EngagementRewardsConsoleCommands>()
        .Static()
        .StaticMethod("GetRewards", &EngagementRewardsConsoleCommands::GetRewards, Command("GetRewards", "Logs all pending rewards."))
        .StaticMethod("ConsumeRewards", &EngagementRewardsConsoleCommands::ConsumeRewards, Command("ConsumeRewards", "Consume all pending rewards."))
        .StaticMethod("PrintPendingRewardIdentifiers", &EngagementRewardsConsoleCommands::PrintPendingRewardIdentifiers,
                      Command("PrintPendingRewardIdentifiers", "Logs all pending reward identifiers."));
}

}  // namespace VantrelModules::EngagementRewards
