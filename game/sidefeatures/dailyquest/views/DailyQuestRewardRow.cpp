/*
 * Writes a reward's amount and item icon into the row's label and sprite, looking up these parts
 * first if needed.
 */
#include "game/sidefeatures/dailyquest/views/DailyQuestRewardRow.h"

#include "game/screens/widgets/frames/IInventoryDisplayHelper.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"

#include <string>

namespace VantrelModules::DailyQuest {

namespace parts = widgets::template_parts;

// Runs from Awake and again on every SetByRewardEntry, so it has to stay harmless when repeated.
void DailyQuestRewardRow::FillInParts() {
    parts::FillIn(label, parts::ChildComponent<OmbrelUI::UILabel>(*this, "Label"));
    parts::FillIn(icon, parts::ChildComponent<OmbrelUI::UISprite>(*this, "Icon"));
}

void DailyQuestRewardRow::SetByRewardEntry(const economy::ItemAmount& entry, widgets::IInventoryDisplayHelper& displayHelper) {
    // A row made inactive has not awoken yet.
    FillInParts();
    parts::SetText(label, std::to_string(entry.Amount));
    // A row without an icon part still shows its amount.
    if (OmbrelUI::UISprite* sprite = icon.Get()) displayHelper.SetSpriteForItem(*sprite, economy::InventoryItem(entry.ItemId));
}

}  // namespace VantrelModules::DailyQuest
