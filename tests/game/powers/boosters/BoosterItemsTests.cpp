// The booster table: the catalog made from it, and logic classes that must carry their own template names.
#include "game/powers/boosters/BoosterItems.h"

#include "game/powers/boosters/BoosterLogic.h"
#include "game/powers/boosters/SimpleBoosters.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace powers {
namespace {

TEST(BoosterItems, EveryRowBecomesMetadataWhoseTemplateMakesItsLogic) {
    BoosterCatalog catalog;
    RegisterBoosterTemplates(catalog);
    // An empty table would skip the loop and pass without checking a single row.
    ASSERT_FALSE(BoosterItems().empty());
    for (const BoosterItem& item : BoosterItems()) {
        SCOPED_TRACE(std::string(item.id));
        // Comparing addresses demands the row itself, not an equal copy, so two rows sharing an id
        // would fail here for one of them.
        EXPECT_EQ(FindBoosterItem(item.id), &item);
        const FWBoosterMetaData* meta = catalog.MetaData(std::string(item.id));
        ASSERT_NE(meta, nullptr);
        EXPECT_EQ(meta->logicPrefab, item.logicTemplate);
        EXPECT_EQ(meta->isThrownAsBall, item.isThrownAsBall);
        EXPECT_FALSE(meta->pregame);
        std::unique_ptr<BoosterLogic> logic = catalog.Instantiate(meta->logicPrefab);
        ASSERT_NE(logic, nullptr);
        EXPECT_TRUE(catalog.IsInstanceOf(*logic, meta->logicPrefab));
    }
    EXPECT_EQ(FindBoosterItem("Coin"), nullptr);
}

// Forgot its own template name: it would replace the shield's template.
class CopiedShieldLogic : public ShieldBoosterLogic {};

TEST(BoosterItems, ALogicClassThatInheritedItsTemplateNameIsRefused) {
    BoosterCatalog catalog;
    catalog.AddTemplate<ShieldBoosterLogic>();
    // The same class may register twice; the throw below comes only when a different class claims
    // a name already taken.
    EXPECT_NO_THROW(catalog.AddTemplate<ShieldBoosterLogic>());
    EXPECT_THROW(catalog.AddTemplate<CopiedShieldLogic>(), std::logic_error);
    std::unique_ptr<BoosterLogic> logic = catalog.Instantiate(std::string(ShieldBoosterLogic::TemplateName));
    ASSERT_NE(logic, nullptr);
    // The cast tells the classes apart: a CopiedShieldLogic is also a ShieldBoosterLogic, so a
    // non-null result alone would not show that the refused class stayed out.
    EXPECT_EQ(dynamic_cast<CopiedShieldLogic*>(logic.get()), nullptr);
}

}  // namespace
}  // namespace powers
