// The reward area: targets registered per item as views come and go.
#include "tests/game/screens/rewards/RewardsTestSupport.h"

#include "game/screens/rewards/RewardArea.h"
#include "ui/toolkit/views/UIView.h"

namespace rewards_test {
namespace {

using rewards::InventoryCollectTarget;
using rewards::RewardAreaController;
using rewards::RewardAreaModel;

class RewardAreaTest : public RewardsTest {
protected:
    RewardAreaTest() : controller(uiController, model) {}

    // A view whose counter (a child object) carries a target of the item.
    OmbrelUI::UIView* ViewWithTarget(const std::string& name, const economy::InventoryItem& item,
                                     InventoryCollectTarget** target = nullptr, bool activeCounter = true) {
        engine::GameObject* root = Make(name);
        auto* view = root->AddComponent<OmbrelUI::UIView>();
        engine::GameObject* counter = Make(name + "Counter", root);
        auto* made = counter->AddComponent<InventoryCollectTarget>();
        made->TypeToCollect = item;
        counter->SetActive(activeCounter);
        if (target) *target = made;
        return view;
    }

    EventsOnlyUIController uiController;
    std::shared_ptr<RewardAreaModel> model = std::make_shared<RewardAreaModel>();
    RewardAreaController controller;
};

TEST_F(RewardAreaTest, CoinsFlyToTheNewestViewThenTheOlderThenNowhere) {
    InventoryCollectTarget *older = nullptr, *newer = nullptr;
    OmbrelUI::UIView* first = ViewWithTarget("Map", "Coin", &older);
    OmbrelUI::UIView* second = ViewWithTarget("Shop", "Coin", &newer);
    uiController.created.Invoke(first);
    uiController.created.Invoke(second);
    EXPECT_EQ(model->GetTargetPosition("Coin"), newer);
    EXPECT_EQ(model->GetTargetPosition("Life"), nullptr);
    uiController.destroyed.Invoke(second);
    EXPECT_EQ(model->GetTargetPosition("Coin"), older);
    uiController.destroyed.Invoke(first);
    EXPECT_EQ(model->GetTargetPosition("Coin"), nullptr);
}

TEST_F(RewardAreaTest, TargetsOnInactiveObjectsAreSkipped) {
    OmbrelUI::UIView* view = ViewWithTarget("Map", "Coin", nullptr, false);
    uiController.created.Invoke(view);
    EXPECT_EQ(model->GetTargetPosition("Coin"), nullptr);
}

TEST_F(RewardAreaTest, RegisteringTwiceKeepsOneAndUnregisteringAnUnknownTargetDoesNothing) {
    InventoryCollectTarget *a = nullptr, *b = nullptr, *stranger = nullptr;
    ViewWithTarget("A", "Coin", &a);
    ViewWithTarget("B", "Coin", &b);
    ViewWithTarget("C", "Coin", &stranger);
    model->RegisterTarget(*a);
    model->RegisterTarget(*b);
    model->RegisterTarget(*a);
    EXPECT_EQ(model->GetTargetPosition("Coin"), b) << "a second registration does not move a target to the top";
    model->UnregisterTarget(*stranger);
    EXPECT_EQ(model->GetTargetPosition("Coin"), b);
    model->UnregisterTarget(*b);
    EXPECT_EQ(model->GetTargetPosition("Coin"), a);
    model->UnregisterTarget(*a);
    EXPECT_EQ(model->GetTargetPosition("Coin"), nullptr);
    model->UnregisterTarget(*a);
    EXPECT_EQ(model->GetTargetPosition("Coin"), nullptr);
}

TEST_F(RewardAreaTest, ADestroyedTargetCountsAsNone) {
    InventoryCollectTarget* target = nullptr;
    ViewWithTarget("A", "Coin", &target);
    model->RegisterTarget(*target);
    engine.DestroyImmediate(target->gameObject());
    EXPECT_EQ(model->GetTargetPosition("Coin"), nullptr);
}

}  // namespace
}  // namespace rewards_test
