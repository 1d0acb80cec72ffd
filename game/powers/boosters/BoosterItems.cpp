// The booster table and the catalog filled from it.
#include "game/powers/boosters/BoosterItems.h"

#include "game/powers/boosters/BoosterLogic.h"
#include "game/powers/boosters/FreebieLogic.h"
#include "game/powers/boosters/PaintbrushBooster.h"
#include "game/powers/boosters/PindleJarBoosters.h"
#include "game/powers/boosters/SimpleBoosters.h"

#include <algorithm>
#include <array>
#include <string>

namespace powers {

namespace {

// The plain function pointer remembers which logic class a row belongs to while letting the table
// stay constexpr.
struct Row {
    BoosterItem item;
    void (*addTemplate)(BoosterCatalog&);
};

template <class Logic>
void AddTemplate(BoosterCatalog& catalog) {
    catalog.AddTemplate<Logic>();
}

// The template name is taken from Logic itself, so a row's logicTemplate and the name the catalog
// registers the class under come from one constant and cannot drift apart.
template <class Logic>
constexpr Row Booster(std::string_view id, BoosterGroup group, bool isThrownAsBall = false) {
    return {{id, Logic::TemplateName, group, isThrownAsBall}, &AddTemplate<Logic>};
}

constexpr bool kThrownAsBall = true;

constexpr Row kRows[] = {
    Booster<ExtraMovesLogic>(kBoosterExtraMoves, BoosterGroup::Other),
    Booster<VariableExtraMovesLogic>("VariableExtraMoves", BoosterGroup::Other),
    Booster<ShieldBoosterLogic>(kBoosterShield, BoosterGroup::Pregame),
    Booster<SuperAimBoosterLogic>(kBoosterSuperAim, BoosterGroup::Pregame),
    Booster<TripleQueueBoosterLogic>(kBoosterSuperQueue, BoosterGroup::Pregame),
    Booster<RainbowBoosterLogic>(kBoosterRainbow, BoosterGroup::InLevel, kThrownAsBall),
    Booster<FinalPowerBoosterLogic>(kBoosterFinalPower, BoosterGroup::InLevel, kThrownAsBall),
    Booster<PaintbrushBoosterLogic>(kBoosterPaintbrush, BoosterGroup::InLevel),
};

// The span handed out needs the items side by side, while kRows has a function pointer after each,
// so they are copied out at compile time. Static storage keeps spans and row pointers valid for
// the whole program.
constexpr auto kItems = [] {
    std::array<BoosterItem, std::size(kRows)> items{};
    for (std::size_t i = 0; i < items.size(); ++i) items[i] = kRows[i].item;
    return items;
}();

}  // namespace

std::span<const BoosterItem> BoosterItems() { return kItems; }

// A linear scan by exact id. The result points into kItems, so the caller never frees it and may
// keep it.
const BoosterItem* FindBoosterItem(std::string_view id) {
    const auto found = std::find_if(kItems.begin(), kItems.end(), [&](const BoosterItem& item) { return item.id == id; });
    return found == kItems.end() ? nullptr : &*found;
}

void RegisterBoosterTemplates(BoosterCatalog& catalog) {
    for (const Row& row : kRows) {
        row.addTemplate(catalog);
        FWBoosterMetaData meta;
        meta.logicPrefab = std::string(row.item.logicTemplate);
        meta.isThrownAsBall = row.item.isThrownAsBall;
        // The group does not travel into the metadata; it is read from the table through
        // BoosterItems or FindBoosterItem. An entry already stored for the same id is overwritten.
        catalog.AddMetaData(std::string(row.item.id), meta);
    }
    // Started by template name, never by an item.
    catalog.AddTemplate<FreebieExtraMovesLogic>();
    catalog.AddTemplate<PindleJarBoosterLogic>();
    catalog.AddTemplate<PindleJarFillUpBoosterLogic>();
    catalog.AddTemplate<TutorialFreeInstaFillBoosterLogic>();
    catalog.AddTemplate<FreebieFeedCatInstantlyLogic>();
}

}  // namespace powers
