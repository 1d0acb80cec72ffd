// IRewardTarget: where rewarded items fly to and whose amount label counts them; DefaultRewardTarget,
// the simplest such target.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "services/economy/ports/IInventoryManager.h"

#include <string_view>

namespace engine {
class Transform;
}
namespace OmbrelUI {
class UILabel;
}

namespace widgets {

class IRewardTarget {
public:
    virtual ~IRewardTarget() = default;
    virtual void Initialize() = 0;
    // False, with the out value untouched, when the target has nothing for the item.
    virtual bool TryGetTransformTarget(const economy::InventoryItem& item, engine::Transform*& target) = 0;
    virtual bool TryGetAmountLabel(const economy::InventoryItem& item, OmbrelUI::UILabel*& label) = 0;
    virtual void DisableInventoryListeners() = 0;
    virtual void ReEnableInventoryListeners() = 0;
};

// Answers its one target and label for every item (false only while one is not set). Initialize
// takes what a template could not name: its own transform as the target and its first label.
class DefaultRewardTarget : public engine::Behaviour, public IRewardTarget {
public:
    static constexpr std::string_view ClassName = "DefaultRewardTarget";

    engine::Ref<engine::Transform> target;
    engine::Ref<OmbrelUI::UILabel> amount;

    void Initialize() override;
    bool TryGetTransformTarget(const economy::InventoryItem& item, engine::Transform*& found) override;
    bool TryGetAmountLabel(const economy::InventoryItem& item, OmbrelUI::UILabel*& label) override;
    void DisableInventoryListeners() override {}
    void ReEnableInventoryListeners() override {}
};

}  // namespace widgets
