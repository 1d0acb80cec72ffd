// The automated-test hook's classes in the type registry.
#include "game/boot/devtools/commands/AirTest.h"

#include "core/reflection/Registry.h"

namespace VantrelModules::AirTest {

// The empty system is entered first but nested last, because NestedIn needs the builder's entry,
// which exists only after the builder is registered.
void DescribeAirTest(core::reflection::Registry& registry) {
    // Entered without a constructor: the type has no default one, as it needs its boot object and
    // node type.
    registry.Class<AirTestInitializationData>();
    registry.Class<OmbrelUiNode>().Constructor<>();
    auto system = registry.Class<VantrelAirTestEmptySystem>();
    system.Implements<Foundation::ISystem>().Sealed();
    auto builder = Foundation::RegisterSystemBuilder<VantrelAirTestSystemBuilder>(registry);
    builder.Constructor<>();
    system.NestedIn(builder.Entry());
    registry.Interface<Vantrel::IGameStateClearer>();
    registry.Interface<Vantrel::DumpNotification::IDumpNotifier>();
}

}  // namespace VantrelModules::AirTest
