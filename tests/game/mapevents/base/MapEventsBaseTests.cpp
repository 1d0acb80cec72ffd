// The handler list's order and single hand-over, and the join to every play flow's level end.
#include <gtest/gtest.h>

#include "core/fibers/Fiber.h"
#include "game/mapevents/base/FeatureHandlerList.h"
#include "game/mapevents/base/LevelEndedHooks.h"
#include "tests/game/flow/HookOnlyFlow.h"
#include "tests/services/liveops/features/manager/ManagerFakes.h"

namespace mapevents_base_test {

namespace ME = VantrelModules::MapEvents;
namespace FM = VantrelModules::FeatureManager;
namespace lp = VantrelModules::PuzzleCore::LevelPlaying;

// A handler known by its type key, which notes each sync point in one shared list.
std::shared_ptr<features_test::StarHandler> Named(const std::string& type, std::vector<std::string>* faded = nullptr) {
    // The type key is copied into the callback because the handler outlives this call, while the
    // list is held by pointer and must outlive the handler. Without a list the handler notes
    // nothing.
    auto handler = std::make_shared<features_test::StarHandler>(type);
    if (faded) handler->onFade = [faded, type] { faded->push_back(type); };
    return handler;
}

std::vector<std::string> Types(const std::vector<ME::FeatureHandlerList::HandlerPtr>& handlers) {
    std::vector<std::string> types;
    for (const auto& handler : handlers) types.push_back(handler->FeatureType());
    return types;
}

// The slots are filled last to first, yet come out in the fixed order. Handlers added with
// AddExisting follow the slots, and the one passed to Ordered closes the list.
TEST(FeatureHandlerListTest, SlotsKeepTheStartUpOrderWhateverOrderTheyAreFilledIn) {
    ME::FeatureHandlerList list;
    list.AddExisting(Named("hard-levels"));
    list.Set(ME::EventSlot::OneLifeChallenge, Named("one-life-challenge"));
    list.Set(ME::EventSlot::HotStreak, Named("hot-streak"));
    list.Set(ME::EventSlot::LevelRush, Named("level-rush"));
    EXPECT_EQ(Types(list.Ordered(Named("fade"))),
              (std::vector<std::string>{"level-rush", "hot-streak", "one-life-challenge", "hard-levels", "fade"}));
    // A slot takes one handler only; a second is refused, not swapped in. A null handler is
    // refused even though its slot is still free, and with a different exception type.
    EXPECT_THROW(list.Set(ME::EventSlot::HotStreak, Named("again")), std::logic_error);
    EXPECT_THROW(list.Set(ME::EventSlot::TreasureHunt, nullptr), std::invalid_argument);
}

class HandOverTest : public features_test::ManagerTest {};

TEST_F(HandOverTest, TheListIsHandedOnceAndTheManagerAsksItInOrder) {
    ME::FeatureHandlerList list;
    std::vector<std::string> faded;
    list.Set(ME::EventSlot::EndlessChallenge, Named("endless-challenge", &faded));
    list.Set(ME::EventSlot::HotStreak, Named("hot-streak", &faded));
    // The hand-over closes the list: the Set further down throws although the LevelRush slot was
    // never filled. The manager then calls the handlers in slot order, so hot-streak notes its
    // fade before endless-challenge, which was set first.
    list.RegisterWith(*manager, Named("fade", &faded));
    manager->FadedToBlack();
    EXPECT_EQ(faded, (std::vector<std::string>{"hot-streak", "endless-challenge", "fade"}));
    EXPECT_THROW(list.Set(ME::EventSlot::LevelRush, Named("level-rush")), std::logic_error);
    try {
        // The manager takes one registration in its lifetime, which is why the list gathers all
        // handlers first. The message is compared letter for letter.
        manager->RegisterFeatureHandlers({Named("late")});
        ADD_FAILURE() << "a second registration was taken";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "RegisterFeatureHandlers can only be invoked once. Please registerall IFeatureTypeHandlers in one invocation");
    }
}

TEST(LevelEndedHooksTest, EveryFlowCreatedWhileItLivesRunsTheCallbackAfterEachAttempt) {
    flow_fakes::FlowEvents events;
    std::vector<lp::AttemptPtr> seen;
    auto before = events.NewFlow();
    std::shared_ptr<flow_fakes::HookOnlyFlow> during;
    {
        // Only flows created between this line and the end of the block get the callback. The one
        // made before has no hook added afterwards, and the one made after finds the helper gone.
        ME::LevelEndedHooks hooks(events, [&seen](lp::AttemptPtr attempt) {
            seen.push_back(std::move(attempt));
            return Fibers::Coroutine();
        });
        during = events.NewFlow();
    }
    auto after = events.NewFlow();
    EXPECT_EQ(before->levelEnded.size(), 0u);
    EXPECT_EQ(after->levelEnded.size(), 0u);
    ASSERT_EQ(during->levelEnded.size(), 1u);
    // The registration outlives the helper: the flow's own list keeps it.
    Fibers::Fiber fiber(during->levelEnded.InvokeAll(nullptr), Fibers::FiberBucket::Manual);
    while (fiber.Step()) {}
    EXPECT_EQ(seen.size(), 1u);
}

}  // namespace mapevents_base_test
