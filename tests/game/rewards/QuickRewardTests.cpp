// Quick rewards: where and when each widget appears, when the flow ends, and the amount texts.
#include "tests/game/rewards/RewardFlowsFixture.h"

#include "engine/device/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/rewards/RewardsComponents.h"
#include "game/rewards/quick/QuickRewardFlow.h"
#include "engine/scene/TemplateAssets.h"
#include "game/presentation/effects/EffectPool.h"
#include "game/presentation/effects/RegisterEffectComponents.h"
#include "ui/toolkit/ToolkitRegistration.h"
#include "ui/toolkit/text/labels/UILabel.h"

#include <typeinfo>

namespace rewardflows_test {
namespace {

// Gives a bare widget for each spawn and notes where and when.
class SpawningPool final : public effects::IEffectPool {
public:
    // One entry per successful SpawnEffect call, in call order, so index i belongs to the i-th
    // item of the flow. The time is the engine's fake time at the spawn, and the widget pointer is
    // borrowed from the scene object.
    struct Spawn {
        std::string name;
        engine::Vector3 position;
        float time;
        R::QuickRewardWidget* widget;
    };
    engine::GameObject* PoolObject() const override { return nullptr; }
    bool AnyEffectsPlaying() const override { return false; }
    // Builds the widget by hand instead of loading a template, so these tests need no shipped
    // data. The priority number and the effect parameters are ignored. When `empty` is set it
    // returns null and records nothing, which stands for a pool that does not know the name.
    effects::SpawnedEffect* SpawnEffect(std::string_view templateName, engine::Vector3 worldPos, int, effects::EffectParameters) override {
        if (empty) return nullptr;
        engine::GameObject* go = engine::GameObject::Create(std::string(templateName));
        go->transform()->SetPosition(worldPos);
        // No code here assigns the widget's `amount`, yet a test below reads "+2" from it, so the
        // widget has to find this child label itself. Without the label that check would have
        // nothing to read.
        engine::GameObject* label = engine::GameObject::Create("Amount");
        label->transform()->SetParent(go->transform());
        label->AddComponent<OmbrelUI::UILabel>();
        auto* widget = go->AddComponent<R::QuickRewardWidget>();
        spawns.push_back({std::string(templateName), worldPos, engine::Time::time(), widget});
        return widget;
    }
    void ValidateEffectForDestruction(effects::SpawnedEffect&) override {}
    void DespawnEffect(engine::Transform*) override {}
    Fibers::Coroutine WaitForNoEffectWithNamePlaying(std::string) override { return {}; }
    void TerminateAllRunningEffects() override {}

    // Set by a test before the flow runs, to make the spawn fail.
    bool empty = false;
    std::vector<Spawn> spawns;
};

// Leaves the sprite alone and writes quantities as bare numbers, so a text such as "+2" or
// "+1h30m" owes its sign and units to the widget and not to this helper.
class NoIcons final : public widgets::IInventoryDisplayHelper {
public:
    void SetSpriteForItem(OmbrelUI::UISprite&, const economy::InventoryItem&) override {}
    std::string GetFormattedQuantity(const economy::ItemAmount& itemAmount) override { return std::to_string(itemAmount.Amount); }
};

class QuickRewardTest : public RewardFlowsTest {
protected:
    // Ten milliseconds of fake time. The timing checks below give their tolerances as multiples of
    // it, so changing it loosens or tightens them accordingly.
    static constexpr float kFrame = 0.01f;

    // Runs a flow over the items; the time it took.
    float RunFlow(const std::vector<economy::ItemAmount>& items, engine::Vector3 at = {100, 200, 0}) {
        auto transaction = std::make_shared<rewards::VisualTransaction>();
        transaction->Add(items, "");
        auto record = std::make_shared<R::QuickRewardData>();
        record->transaction = transaction;
        record->WorldPos = at;
        std::shared_ptr<R::IRewardFlow> flow = factory.CreateRewardFlow(record);
        // The clock is not reset between runs, so the duration is a difference. RunToEnd stops
        // after 500 frames, which at this step caps a flow at about five seconds.
        const float start = engine::Time::time();
        RunToEnd(flow->Run(), kFrame);
        return engine::Time::time() - start;
    }
    std::vector<float> Xs() const {
        std::vector<float> xs;
        for (const auto& spawn : pool->spawns) xs.push_back(spawn.position.x);
        return xs;
    }

    std::shared_ptr<SpawningPool> pool = std::make_shared<SpawningPool>();
    // Built from `pool`, so it has to stay declared after it: members are initialised in
    // declaration order.
    R::QuickRewardFlowFactory factory{pool, nullptr, std::make_shared<NoIcons>()};
};

// With the point at x = 100, a lone item stays on it, while two items stand 25 to either side, at
// 75 and 125.
TEST_F(QuickRewardTest, OneItemAppearsAtThePointAndMoreAlternateLeftAndRightOfIt) {
    RunFlow({{"Coin", 5}});
    EXPECT_EQ(Xs(), std::vector<float>{100.0f});
    EXPECT_EQ(pool->spawns[0].position.y, 200.0f);
    EXPECT_EQ(pool->spawns[0].name, "QuickRewardWidget");

    // Drops the first run's spawn, so that Xs() gives the second run's positions alone.
    pool->spawns.clear();
    RunFlow({{"Coin", 5}, {"Life", 1}});
    EXPECT_EQ(Xs(), (std::vector<float>{75.0f, 125.0f}));
}

// The third item goes back to the left side, at 75. Two gaps of 0.3 s lie between the first and
// third spawn, and the flow lasts three such waits, 0.9 s.
TEST_F(QuickRewardTest, ThreeItemsAppearThreeTenthsApartAndTheFlowEndsWithoutWaitingForTheLast) {
    const float took = RunFlow({{"Coin", 5}, {"Life", 1}, {"BoosterShield", 2}});
    ASSERT_EQ(pool->spawns.size(), 3u);
    EXPECT_EQ(Xs(), (std::vector<float>{75.0f, 125.0f, 75.0f}));
    // Each wait ends on the first frame at or past its time: within a frame per wait.
    EXPECT_NEAR(pool->spawns[2].time - pool->spawns[0].time, 0.6f, 2.5f * kFrame);
    // Three waits may each overshoot by up to a frame, hence 3.5 frames, or 0.035 s. The spawn
    // check above spans two waits and allows 2.5.
    EXPECT_NEAR(took, 0.9f, 3.5f * kFrame);
    EXPECT_EQ(pool->spawns[2].widget->amount->Text(), "+2");
}

// The amount of an unlimited item is in seconds: 5400 is 1 h 30 min and reads "+1h30m". A part
// that is zero is left out, so 7200 reads "+2h" and 900 reads "+15m".
TEST(QuickRewardWidgetTest, UnlimitedItemsReadAsTimeAndOthersAsAmounts) {
    const struct {
        economy::ItemAmount item;
        const char* text;
    } cases[] = {
        {{"UnlimitedLives", 1800}, "+30m"}, {{"UnlimitedLives", 7200}, "+2h"}, {{"UnlimitedLives", 5400}, "+1h30m"},
        {{"UnlimitedLives", 900}, "+15m"},  {{"UnlimitedLives", 3600}, "+1h"}, {{"Coin", 5}, "+5"},
    };
    for (const auto& c : cases) EXPECT_EQ(R::QuickRewardWidget::GetRewardAmountText(c.item), c.text) << c.item.Amount;
}

TEST_F(QuickRewardTest, OnlyAQuickRewardRecordIsAcceptedAndAPoolWithoutTheWidgetFails) {
    EXPECT_THROW(factory.CreateRewardFlow(std::make_shared<rewards::SagaRewardData>()), std::bad_cast);
    // The factory still accepts the record here. The error comes once the flow runs and the pool
    // hands back null.
    pool->empty = true;
    EXPECT_THROW(RunFlow({{"Coin", 5}}), std::logic_error);
}

TEST_F(QuickRewardTest, TheShippedWidgetShowsItsAmountGrowsDriftsUpAndFades) {
    // The registrations and the data path come before the first template is loaded, because
    // shipped templates name their component classes and are read from that folder.
    OmbrelUI::RegisterUIToolkitComponents(engine.registry());
    effects::RegisterEffectComponents(engine.registry());
    R::RegisterRewardsComponents(engine.registry());
    engine.application().dataPath = BUBBLES_DATA_DIR;
    // The effect pool pools it from its folder under its name.
    auto shipped = effects::EffectPool::CreateInstance(true);
    EXPECT_NE(dynamic_cast<R::QuickRewardWidget*>(shipped->SpawnEffect(effects::EffectPool::QuickRewardWidget, {}, 0)), nullptr);
    // The instance is static, so its reference is dropped here rather than left for later tests.
    effects::EffectPool::Instance.reset();
    engine::GameObject* asset = engine::LoadTemplateAsset("Effects/QuickRewardWidget");
    ASSERT_NE(asset, nullptr);
    engine::GameObject* made = engine::Clone(*asset);
    auto* widget = made->GetComponent<R::QuickRewardWidget>();
    ASSERT_NE(widget, nullptr);
    // Initialize adds the offset to the position the object already has: 100 + 5 and 200 + 7, with
    // z kept at -1. That is why the position is set first.
    widget->Offset = {5, 7};
    made->transform()->SetPosition({100, 200, -1});
    NoIcons icons;
    widget->Initialize(icons, {"UnlimitedLives", 5400});
    EXPECT_EQ(made->transform()->position(), (engine::Vector3{105, 207, -1}));
    ASSERT_TRUE(widget->amount);
    EXPECT_EQ(widget->amount->Text(), "+1h30m");

    // Played to its end, so the checks below see the final pose: full scale, 60 units up and alpha
    // 0.
    RunToEnd(widget->AnimationLogic({}), kFrame);
    ASSERT_TRUE(widget->pivot);
    EXPECT_NEAR(widget->pivot->localScale().x, 1.0f, 1e-3f);
    EXPECT_NEAR(widget->pivot->localPosition().y, 60.0f, 1e-3f) << "drifted up";
    EXPECT_NEAR(widget->amount->Alpha(), 0.0f, 1e-3f) << "faded";
}

}  // namespace
}  // namespace rewardflows_test
