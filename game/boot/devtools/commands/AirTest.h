// The hook for an automated-test driver outside the program: its start data, the node kind it
// walks, its (empty) module, and the interfaces it calls. VantrelAirTestSystemBuilder is not in
// the composer list, so nothing of it runs in this build.
#pragma once

#include <memory>
#include <string_view>

#include "core/bootstrap/ISystemBuilder.h"
#include "core/reflection/fwd.h"
#include "engine/scene/Event.h"

namespace engine {
class GameObject;
}

namespace VantrelModules::AirTest {

struct AirTestInitializationData {
    static constexpr std::string_view QualifiedName = "VantrelModules.AirTest.AirTestInitializationData";
    AirTestInitializationData(engine::GameObject* bootBase, const core::reflection::TypeInfo* nodeType) : bootBase(bootBase), nodeType(nodeType) {}
    engine::GameObject* bootBase;
    const core::reflection::TypeInfo* nodeType;
};

class OmbrelUiNode {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.AirTest.OmbrelUiNode";
};

struct VantrelAirTestEmptySystem : Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.AirTest.VantrelAirTestSystemBuilder.EmptySystem";
};

class VantrelAirTestSystemBuilder : public Foundation::SystemBuilderFor<VantrelAirTestEmptySystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.AirTest.VantrelAirTestSystemBuilder";
    using EmptySystem = VantrelAirTestEmptySystem;
    std::shared_ptr<Foundation::ISystem> Build() override { return std::make_shared<EmptySystem>(); }
};

// The classes above in the type registry.
void DescribeAirTest(core::reflection::Registry& registry);

namespace Vantrel {
// Puts the game back to a known state between automated tests.
class IGameStateClearer {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.AirTest.Vantrel.IGameStateClearer";
    virtual ~IGameStateClearer() = default;
    virtual void ClearState() = 0;
};
}  // namespace Vantrel

namespace Vantrel::DumpNotification {
class IDumpNotifier {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.AirTest.Vantrel.DumpNotification.IDumpNotifier";
    virtual ~IDumpNotifier() = default;
    virtual engine::EventView<> OnWillDump() = 0;
};
}  // namespace Vantrel::DumpNotification

}  // namespace VantrelModules::AirTest
