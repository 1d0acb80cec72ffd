// A headless presentation of ten rewards of ten pieces each: the rewards come into the grid and
// fly to three counters. Figures: frames per second over both phases (`fps`, floor 60 with room
// to spare: the whole game aims at hundreds) and allocations per frame (`allocs_per_frame`).
#include "bench/support/Allocations.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/FiberHelper.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/rewards/animators/SagaRewardReceiverAnimator.h"
#include "game/rewards/animators/SagaRewardSpriteAnimator.h"
#include "game/rewards/animators/SagaRewardsInAnimator.h"
#include "game/rewards/flows/RewardFlows.h"
#include "game/rewards/presenter/SagaRewardsPresenter.h"
#include "game/rewards/view/SagaRewardView.h"
#include "game/screens/rewards/InventorySystemBuilder.h"
#include "game/screens/rewards/RewardArea.h"
#include "game/screens/rewards/RewardGrid.h"
#include "game/screens/rewards/VisualInventory.h"
#include "services/economy/ports/InMemoryInventory.h"
#include "ui/toolkit/ToolkitRegistration.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/elements/UILayout.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

namespace R = VantrelModules::Rewards;
constexpr float kFrame = 1.0f / 60.0f;
// Only reported beside the measured rate as `floor_fps`; nothing in this benchmark fails when the
// rate falls below it.
constexpr double kFloorFramesPerSecond = 60.0;

// Reports each item as rising from 0 to its full amount, so 100 coins become a change from 0 to
// 100 whatever the inventory holds.
class StartAtZero final : public R::ITransactionResolver {
public:
    R::InventoryChangeDTO GetInventoryChange(const economy::ItemAmount& item) const override { return {item.ItemId, 0, item.Amount}; }
};

// The complete object tree for one run of the animation: view, presenter, grid, entry animator and
// three receivers, wired by hand as a loaded scene would be. It is built anew for every iteration,
// because the run uses up its starting state.
struct Presentation {
    Presentation() {
        // The component classes are registered before anything adds them or names them as text in
        // a template.
        OmbrelUI::RegisterUIToolkitComponents(engine.registry());
        rewards::RegisterGameRewardsComponents(engine.registry());
        engine.RegisterTemplate("Rewards/BenchCell", *engine::AssetValue::Parse(R"({"name": "Cell", "components": [{"class": "UIElement"}, {"class": "RewardItem"}],
            "children": [{"name": "Icon", "components": [{"class": "UISprite"}]}, {"name": "Amount", "components": [{"class": "UILabel"}]}]})"));
        engine::GameObject* root = engine.CreateGameObject("SagaRewardsView");
        view = root->AddComponent<R::SagaRewardView>();
        view->rewardsPresenter = Child("Presenter", root)->AddComponent<R::SagaRewardsPresenter>();
        auto* grid = Child("Grid", root)->AddComponent<rewards::RewardGrid>();
        // Must match the name registered for the template above; the cells are looked up by this
        // string.
        grid->rewardItemTemplate = "Rewards/BenchCell";
        engine::GameObject* items = Child("Items", grid->gameObject());
        items->AddComponent<OmbrelUI::UIElement>()->SetSize({800, 300});
        grid->itemArea = items->AddComponent<OmbrelUI::UIGridLayout>();
        view->rewardGrid = grid;
        auto* in = Child("RewardsIn", root)->AddComponent<R::SagaRewardsInAnimator>();
        // At 60 frames a second this is about 18 frames of flight, and the bounce below about 6.
        in->flyingInDuration = 0.3f;
        in->bounceAnimationDuration = 0.1f;
        view->rewardsInAnimator = in;
        view->defaultRewardsReceiverAnimator = Receiver("Default", root, -200);
        view->coinsReceiverAnimator = Receiver("Coins", root, 0);
        view->livesReceiverAnimator = Receiver("Lives", root, 200);
        auto transaction = std::make_shared<rewards::VisualTransaction>();
        // One coin reward, one life reward and eight boosters make the ten rewards.
        transaction->Add({"Coin", 100}, "");
        transaction->Add({"Life", 10}, "");
        for (int i = 0; i < 8; ++i) transaction->Add({"Booster" + std::to_string(i), 10}, "");
        auto record = std::make_shared<rewards::SagaRewardData>();
        record->transaction = transaction;
        // Paused before the view receives it, so the view starts with a visual inventory that is
        // already held back.
        visual->PauseUpdates();
        view->Initialize(animators, resolver, inventory, visual, sorter, record);
    }
    // The parent is dereferenced, so it must not be null; objects are therefore created from the
    // root downwards.
    engine::GameObject* Child(const std::string& name, engine::GameObject* parent) {
        engine::GameObject* go = engine.CreateGameObject(name);
        go->transform()->SetParent(parent->transform(), false);
        return go;
    }
    // Builds one receiver with two children named after it: "Coins" gets "CoinsCounter", the
    // target element placed at x, and "CoinsPivot", the single control point for the curve.
    R::SagaRewardReceiverAnimator* Receiver(const std::string& name, engine::GameObject* root, float x) {
        engine::GameObject* go = Child(name, root);
        auto* receiver = go->AddComponent<R::SagaRewardReceiverAnimator>();
        engine::GameObject* counter = Child(name + "Counter", go);
        counter->transform()->SetPosition({x, 600, 0});
        receiver->receiverElement = counter->AddComponent<OmbrelUI::UIElement>();
        receiver->receiverElement->SetSize({40, 40});
        receiver->duration = 0.3f;
        // The cap fits the amounts below: 100 coins make ten pieces of 10, and a reward of 10
        // makes ten pieces of 1.
        receiver->maxVisualAnimatedItems = 10;
        receiver->preferredAmountsOnAnimatedItem = {1, 10, 50};
        receiver->bezierPivots = {engine::Ref<engine::Transform>(Child(name + "Pivot", go)->transform())};
        return receiver;
    }

    // Declared first, so it is built before the members that follow and destroyed after them.
    engine::Engine engine;
    // Has to stand before the visual inventory, whose initialiser takes it; members are
    // initialised in order of declaration.
    std::shared_ptr<economy::InMemoryInventory> inventory = std::make_shared<economy::InMemoryInventory>();
    std::shared_ptr<rewards::VisualInventory> visual =
        std::make_shared<rewards::VisualInventory>(std::make_shared<rewards::RewardAreaModel>(), inventory, nullptr, nullptr);
    R::SagaRewardSpriteAnimatorFactory animators{nullptr};
    R::RewardsSorter sorter{{"Life", "Coin"}};
    StartAtZero resolver;
    // Null until the constructor body adds the component to the root object.
    R::SagaRewardView* view = nullptr;
};

void BM_Presentation(benchmark::State& state) {
    long frames = 0;
    long allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto presentation = std::make_unique<Presentation>();
        // In the manual bucket the fiber advances only through the Step calls below, which ties
        // one fiber step to one engine frame.
        Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
        // Run in series, so the rewards start towards the counters only after the whole entry
        // phase has ended.
        fiber.Start(Fibers::FiberHelper::RunSerial(presentation->view->AnimateRewardsIn(), presentation->view->AnimateGiveRewards()));
        state.ResumeTiming();
        // Read after the set-up, so building the presentation and starting the fiber are not
        // counted.
        const long before = bench::AllocationCount();
        // The fiber steps before the engine. The step that returns false ends the loop without an
        // engine step, so it adds no frame, though its allocations still count.
        while (fiber.Step()) {
            presentation->engine.Step(kFrame);
            ++frames;
        }
        allocations += bench::AllocationCount() - before;
        state.PauseTiming();
        // Destroyed only after the fiber has run to its end, since the routines it steps come from
        // this view, and with the clock stopped, so that teardown is not measured.
        presentation.reset();
        state.ResumeTiming();
    }
    // kIsRate divides by the timed seconds: 60 frames in 2 ms of timed work show as 30,000.
    state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    // Divided by frames rather than iterations, since one iteration plays many frames; the check
    // avoids dividing by zero when no frame ran.
    state.counters["allocs_per_frame"] = benchmark::Counter(frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0);
    state.counters["floor_fps"] = kFloorFramesPerSecond;
}
BENCHMARK(BM_Presentation)->Unit(benchmark::kMillisecond);

}  // namespace

