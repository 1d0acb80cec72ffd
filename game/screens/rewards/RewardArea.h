// The reward area: marks on views where items of one kind land (InventoryCollectTarget), the
// registry of those marks per item (RewardAreaModel), and the controller that registers the marks
// of every view the UI controller creates and drops them when the view is destroyed.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "services/economy/ports/IInventoryManager.h"

#include <map>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {
class ComponentRegistry;
}
namespace OmbrelUI {
class IUIView;
}
namespace screens {
class IUIController;
}

namespace rewards {

// Where sprites of TypeToCollect land, usually on a counter such as the coin or lives display.
class InventoryCollectTarget : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "InventoryCollectTarget";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    economy::InventoryItem TypeToCollect;
};

class IRewardAreaModel {
public:
    virtual ~IRewardAreaModel() = default;
    // The newest registered target of the item still alive; none without one.
    virtual InventoryCollectTarget* GetTargetPosition(const economy::InventoryItem& item) = 0;
    virtual void RegisterTarget(InventoryCollectTarget& target) = 0;
    virtual void UnregisterTarget(InventoryCollectTarget& target) = 0;
};

class RewardAreaModel : public IRewardAreaModel {
public:
    InventoryCollectTarget* GetTargetPosition(const economy::InventoryItem& item) override;
    // A target already registered is not added again.
    void RegisterTarget(InventoryCollectTarget& target) override;
    // Nothing for a target never registered.
    void UnregisterTarget(InventoryCollectTarget& target) override;

private:
    // A key is present only while its list holds a target; lists are in registration order.
    std::map<economy::InventoryItem, std::vector<engine::Ref<InventoryCollectTarget>>, std::less<>> targetStacks;
};

// Registers the targets on active objects of every view the controller creates (the view's object
// and its descendants) and unregisters them when the view is destroyed. The UI controller and the
// model must outlive it; it unsubscribes when destroyed.
class RewardAreaController {
public:
    RewardAreaController(screens::IUIController& uiController, std::shared_ptr<IRewardAreaModel> rewardAreaModel);

private:
    void OnViewCreated(OmbrelUI::IUIView* view);
    void OnViewDestroyed(OmbrelUI::IUIView* view);

    std::shared_ptr<IRewardAreaModel> rewardAreaModel;
    engine::Subscription created;
    engine::Subscription destroyed;
};

}  // namespace rewards
