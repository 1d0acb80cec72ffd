// BrindleSystemBuilder: the console module of this build, which offers the null console.
#pragma once

#include <memory>
#include <string_view>

#include "core/bootstrap/ISystemBuilder.h"
#include "runtime/console/ICameraFade.h"
#include "runtime/console/IRuntimeConsole.h"

namespace VantrelModules::Brindle {

struct BrindleSystem : Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.Brindle.BrindleSystem";
    std::shared_ptr<RuntimeConsole::IRuntimeConsole> runtimeConsole;
};

class BrindleSystemBuilder : public Foundation::SystemBuilderFor<BrindleSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Brindle.BrindleSystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    // Composition builds this module only once a camera fade is among the build results; the
    // null console has no use for it.
    explicit BrindleSystemBuilder(std::shared_ptr<ICameraFade> cameraFade) { (void)cameraFade; }
    // A system offering a new NullRuntimeConsole as IRuntimeConsole.
    std::shared_ptr<Foundation::ISystem> Build() override;
};

}  // namespace VantrelModules::Brindle
