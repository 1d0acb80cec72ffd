// The inventory system's registry entries, as start-up composition finds them.
#include "game/screens/rewards/InventorySystemBuilder.h"

#include "tests/ui/toolkit/views/ToolkitCompositionTest.h"

#include "game/screens/flows/GlentsUISystemBuilder.h"

namespace toolkit_test {
namespace {

class InventorySystemRegistrationTest : public ToolkitCompositionTest {
protected:
    InventorySystemRegistrationTest()
        : ToolkitCompositionTest([](core::reflection::Registry& r) {
              screens::RegisterScreenFlowsTypes(r);
              rewards::RegisterGameRewardsTypes(r);
          }) {}
};

TEST_F(InventorySystemRegistrationTest, TheBuilderNamesItsSystem) {
    EXPECT_EQ(rewards::InventorySystemBuilder(nullptr, nullptr, nullptr).GetSystemType()->fullName, "Glents.InventorySystem");
}

}  // namespace
}  // namespace toolkit_test
