// The popups' test world: the model's fixture with the five popups registered over a recording
// map plug-in, recording views and a recording gift presenter, and a runner that plays one popup
// sequence as the map does: each popup asked in order, each routine run to its end.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/fibers/Fiber.h"
#include "game/map/core/LevelVictoryPorts.h"
#include "game/mapevents/levelrush/popups/LevelRushPopups.h"
#include "game/mapevents/levelrush/popups/LevelRushRewardFlow.h"
#include "game/mapevents/levelrush/popups/LevelRushViewHelper.h"
#include "tests/game/mapevents/levelrush/model/LevelRushFakes.h"

namespace levelrush_popups_test {

using namespace levelrush_test;

// The counter is touched from inside the coroutine, so it must outlive the routine; the fakes pass
// their own fields. The yield makes a caller wait a step instead of finishing at once.
inline Fibers::Coroutine OneStep(int* counter) {
    ++*counter;
    co_yield nullptr;
}

// Counts calls instead of moving anything on a map: tests read from it that a start dropped the
// presents and that claims rebuilt them.
class RecordingPlugin final : public LR::IMainMapPlugin {
public:
    void ViewsCreated(const levels::MapIdentifier&, VantrelModules::SagaCore::MapContentController&, VantrelModules::SagaCore::MapFlow&) override {}
    void ViewsDestroyed(const levels::MapIdentifier&, VantrelModules::SagaCore::MapContentController&) override {}
    Fibers::Coroutine DropPresents() override { return OneStep(&drops); }
    void RebuildPresents() override { ++rebuilds; }
    int drops = 0;
    int rebuilds = 0;
};

// Arguments are stored when a method is called, while the counters rise inside the returned
// routine. Ended views have a counter of their own, so tests can tell them from start and reward
// views.
class RecordingViews final : public LR::ILevelRushViews {
public:
    Fibers::Coroutine ShowStartView(bool reminder) override {
        startViews.push_back(reminder);
        return OneStep(&shown);
    }
    Fibers::Coroutine ShowEndedView() override { return OneStep(&endedViews); }
    Fibers::Coroutine ShowRewardView(LR::Reward reward, int rewardIndex) override {
        // The reward needs at least one item, since front() on an empty list is undefined.
        rewardViews.push_back({reward.Items.front().ItemId, rewardIndex});
        return OneStep(&shown);
    }
    std::vector<bool> startViews;
    std::vector<std::pair<std::string, int>> rewardViews;
    int endedViews = 0;
    int shown = 0;
};

// Each gift stays open for `framesOpen` steps, so a second tap can land while it shows.
class RecordingGifts final : public VantrelModules::SagaCore::IGiftPresenter {
public:
    struct Gift {
        std::string firstItem;
        std::string tier;
        std::string tag;
    };
    // This is a plain function that returns a coroutine, so the gift is on record as soon as it is
    // asked for, even if the routine is never run to its end. A gift without items is recorded
    // under an empty name.
    Fibers::Coroutine GivePresent(std::vector<game::ItemAmount> items, std::string, std::string, bool, std::string giftTier,
                                  std::string analyticsTag) override {
        gifts.push_back({items.empty() ? std::string() : items.front().ItemId, giftTier, analyticsTag});
        return Open(framesOpen);
    }
    // Static and given the count by value, so a routine under way is not affected when a test
    // changes framesOpen. With 0 it ends without yielding.
    static Fibers::Coroutine Open(int frames) {
        for (int i = 0; i < frames; ++i) co_yield nullptr;
    }
    std::vector<Gift> gifts;
    int framesOpen = 1;
};

// Only registration does anything here. The popups are kept in the order they arrive, which
// RunSequence relies on both for playing them and for naming them.
class KeepingPopups final : public placements::IMapPopupManager {
public:
    bool IsPopupFlowRunning() const override { return false; }
    std::shared_ptr<placements::IPopupManagerProvider> popupManagerProvider() const override { return nullptr; }
    const placements::PopupResult& popupResult() const override { return result; }
    void ConsumeNewSession() override {}
    void RegisterPopupObject(std::shared_ptr<placements::IMapPopup> popup) override { popups.push_back(std::move(popup)); }
    Fibers::Coroutine Run(std::shared_ptr<placements::IPopupManagerProvider>, bool, int) override { return {}; }
    Fibers::Coroutine RunCustomLocation(std::shared_ptr<placements::IPopupManagerProvider>, bool, int, placements::PopupLocation) override {
        return {};
    }
    std::vector<std::shared_ptr<placements::IMapPopup>> popups;
    placements::PopupResult result;
};

inline void RunToEnd(Fibers::Coroutine routine) {
    Fibers::Fiber fiber(std::move(routine), Fibers::FiberBucket::Manual);
    // The cap of 100 steps turns a routine that never ends into a failure instead of a hang.
    for (int i = 0; i < 100 && !fiber.IsTerminated(); ++i) fiber.Step();
    // A failed ASSERT leaves only this helper, so the calling test carries on after it.
    ASSERT_TRUE(fiber.IsTerminated());
}

class PopupTest : public LevelRushTest {
public:
    PopupTest() {
        LR::RegisterLevelRushPopups(Services(), mapPopups);
    }
    // The popups get the same shared objects the test holds, so what a test changes or reads is
    // what they work with.
    LR::LevelRushPopupServices Services() { return {activation, rush, plugin, views, rewardFlow}; }

    // Asks every popup as one run of the sequence does (all first, then the routines in order)
    // and names the popups that offered something, by their registration order.
    std::vector<int> RunSequence(int unlockedLevelIndex) {
        std::vector<placements::PopupFlow> flows;
        std::vector<int> offered;
        for (std::size_t i = 0; i < mapPopups.popups.size(); ++i) {
            flows.emplace_back(mapPopups.popups[i]);
            // A popup only fills in its flow here; nothing is played until all of them have been
            // asked.
            mapPopups.popups[i]->TryShowPopup(unlockedLevelIndex, flows.back());
            if (flows.back().NeedsToRun()) offered.push_back(static_cast<int>(i));
        }
        for (auto& flow : flows) {
            // A popup's silent actions run before its routines, and both before the next popup's
            // turn, so a later popup already finds the run as the earlier ones left it.
            for (const auto& action : flow.GetSilentActions()) action();
            for (auto& popup : flow.GetPopups()) RunToEnd(std::move(popup));
        }
        return offered;
    }

    std::shared_ptr<RecordingPlugin> plugin = std::make_shared<RecordingPlugin>();
    std::shared_ptr<RecordingViews> views = std::make_shared<RecordingViews>();
    std::shared_ptr<RecordingGifts> gifts = std::make_shared<RecordingGifts>();
    std::shared_ptr<LR::LevelRushViewHelper> viewHelper = std::make_shared<LR::LevelRushViewHelper>(configGetter);
    // Members are built in the order they are declared, so gifts and viewHelper must stay above
    // this line. All of them exist before the constructor's body registers the popups.
    std::shared_ptr<LR::LevelRushRewardFlow> rewardFlow = std::make_shared<LR::LevelRushRewardFlow>(gifts, viewHelper);
    KeepingPopups mapPopups;
};

// The values must follow the order in which RegisterLevelRushPopups registers, because RunSequence
// reports plain positions: {0, 3} reads as Startup and RewardPopup. A popup moved there has to
// move here too.
enum Popup { Startup = 0, Started, LocalStarted, RewardPopup, Ended };

}  // namespace levelrush_popups_test
