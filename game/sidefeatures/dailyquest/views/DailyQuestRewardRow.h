// One reward of a quest as a row: its amount as a number beside its item's icon.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "services/economy/ports/IInventoryManager.h"

#include <string_view>

namespace OmbrelUI {
class UILabel;
class UISprite;
}  // namespace OmbrelUI
namespace widgets {
class IInventoryDisplayHelper;
}

namespace VantrelModules::DailyQuest {

// Parts a template leaves unset: "Label" and "Icon".
class DailyQuestRewardRow final : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "DailyQuestRewardRow";

    engine::Ref<OmbrelUI::UILabel> label;
    engine::Ref<OmbrelUI::UISprite> icon;

    // The plain amount (no unit or time format) and the icon of the item's metadata; an item
    // without metadata leaves the icon as it was.
    void SetByRewardEntry(const economy::ItemAmount& entry, widgets::IInventoryDisplayHelper& displayHelper);

protected:
    void Awake() override { FillInParts(); }

private:
    void FillInParts();
};

}  // namespace VantrelModules::DailyQuest
