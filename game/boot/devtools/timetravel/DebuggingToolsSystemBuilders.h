// The two builders of the time-travel tools. The client builder makes the clock, the label and the
// threshold during composition; the second takes them with the response events but, as shipped,
// makes neither the checker nor the controller, so the label never switches on.
#pragma once

#include "core/bootstrap/ISystemBuilder.h"
#include "game/boot/devtools/timetravel/TimeTravel.h"

#include <memory>
#include <string_view>

namespace core::reflection {
class Registry;
}

namespace VantrelModules::DebuggingTools {

struct DebuggingToolsClientSystem : Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.DebuggingTools.DebuggingToolsClientSystem";
    std::shared_ptr<RuntimeTools::IVantrelDateTime> vantrelDateTime;
    std::shared_ptr<ITimeTravelView> timeTravelView;
    TimeCheckingInitializationData timeCheckingInitializationData;
};

class DebuggingToolsClientSystemBuilder final : public Foundation::SystemBuilderFor<DebuggingToolsClientSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.DebuggingTools.DebuggingToolsClientSystemBuilder";
    static constexpr std::int32_t kOffsetInMillisecondsToShowWarning = 60000;

    // The label's centre is (screen width / 1.5, 25); needs a current engine.
    std::shared_ptr<Foundation::ISystem> Build() override;
};

class DebuggingToolsSystemBuilder final
    : public Foundation::SystemBuilderFor<struct DebuggingToolsSystemBuilderEmptySystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.DebuggingTools.DebuggingToolsSystemBuilder";
    using EmptySystem = DebuggingToolsSystemBuilderEmptySystem;

    DebuggingToolsSystemBuilder(TimeCheckingInitializationData timeCheckingInitializationData,
                                std::shared_ptr<VantrelCloud::RequestManagement::ICloudResponseEvents> cloudResponseEvents,
                                std::shared_ptr<RuntimeTools::IVantrelDateTime> vantrelDateTime,
                                std::shared_ptr<ITimeTravelView> timeTravelView);

    std::shared_ptr<Foundation::ISystem> Build() override;

private:
    TimeCheckingInitializationData timeCheckingInitializationData;
    std::shared_ptr<VantrelCloud::RequestManagement::ICloudResponseEvents> cloudResponseEvents;
    std::shared_ptr<RuntimeTools::IVantrelDateTime> vantrelDateTime;
    std::shared_ptr<ITimeTravelView> timeTravelView;
};

struct DebuggingToolsSystemBuilderEmptySystem : Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.DebuggingTools.DebuggingToolsSystemBuilder+EmptySystem";
};

// The classes the composition finds: the interfaces, the data, both systems and both builders.
void RegisterTimeTravelTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::DebuggingTools
