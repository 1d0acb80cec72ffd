// InventoryLabel: a label that shows the visual amount of one item and follows the visual
// inventory's change event.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "services/economy/ports/IInventoryManager.h"

#include <functional>
#include <string_view>

namespace engine {
class ComponentRegistry;
}
namespace OmbrelUI {
class UILabel;
}

namespace rewards {

class IVisualInventory;

class InventoryLabel : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "InventoryLabel";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    engine::Ref<OmbrelUI::UILabel> label;
    economy::InventoryItem inventoryType;

    // The visual inventory must outlive the listening (StopListen, or the label's destruction).
    void StartListen(IVisualInventory& visualInventory);
    void StopListen();
    void UpdateLabel();
    // Shows amount − BaseValue by L.FormatNumber (plain decimal while no localisation runtime is
    // set); a label without its UILabel only calls AmountChanged.
    void SetAmount(int amount);
    // Counts from 0 what arrives from now on. Nothing before StartListen.
    void SetBaseValueToCurrent();

    int BaseValue() const { return baseValue; }
    void SetBaseValue(int value) { baseValue = value; }
    std::function<void()> AmountChanged;

private:
    IVisualInventory* visualInventory = nullptr;
    engine::Subscription changed;
    int baseValue = 0;
};

}  // namespace rewards
