// The localisation module for composition: builds the runtime, loads the device's language and
// sets L, then offers the runtime to other builders and the boot code.
#pragma once

#include <memory>
#include <string_view>

#include "core/bootstrap/ISystemBuilder.h"
#include "services/localisation/LocalizationRuntime.h"

namespace VantrelModules::Localization {

struct LocalizationSystem : Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.Localization.LocalizationSystem";
    std::shared_ptr<ILocalizationRuntime> runtime;
};

class LocalizationSystemBuilder : public Foundation::SystemBuilderFor<LocalizationSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Localization.LocalizationSystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    // The boot code supplies the options among the build results, with a space as the thousands
    // separator; null means no options.
    explicit LocalizationSystemBuilder(std::shared_ptr<StringFormattingOptions> formattingOptions);
    // The runtime over the built-in resources, the engine's system language and the device locale,
    // with the Chinese and Japanese formatters, its language loaded and set in L.
    std::shared_ptr<Foundation::ISystem> Build() override;

    // The same over other sources (tests, tools); sets L too.
    static std::shared_ptr<LocalizationRuntime> BuildRuntime(std::shared_ptr<IResourcesLoader> resources,
                                                             std::shared_ptr<ILanguageDetector> detector,
                                                             const StringFormattingOptions& options);

private:
    StringFormattingOptions formattingOptions;
};

}  // namespace VantrelModules::Localization
