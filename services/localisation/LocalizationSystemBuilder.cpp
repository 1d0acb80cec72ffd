// The localisation module builder.
#include "services/localisation/LocalizationSystemBuilder.h"

#include "core/reflection/ClassBuilder.h"
#include "services/localisation/L.h"

namespace VantrelModules::Localization {

// Puts the localisation module together: loader, formatters, string formatter and runtime, with
// the language loaded before the runtime is handed to L. Build supplies the device's sources and
// wraps the result as a system, while BuildRuntime does the work for any sources. The options are
// copied here, so a later change to the caller's object has no effect.
LocalizationSystemBuilder::LocalizationSystemBuilder(std::shared_ptr<StringFormattingOptions> formattingOptions)
    : formattingOptions(formattingOptions ? *formattingOptions : StringFormattingOptions{}) {}

std::shared_ptr<LocalizationRuntime> LocalizationSystemBuilder::BuildRuntime(std::shared_ptr<IResourcesLoader> resources,
                                                                             std::shared_ptr<ILanguageDetector> detector,
                                                                             const StringFormattingOptions& options) {
    auto loader = std::make_shared<TranslationLoader>(std::move(resources));
    auto picker = std::make_shared<LanguageFormatterPicker>();
    picker->AddFormatter(std::make_shared<ChineseWordWrappingFormatter>());
    picker->AddFormatter(std::make_shared<JapaneseWordWrappingFormatter>());
    auto formatter = std::make_unique<StringFormatter>();
    // The options go in before the language loads. Loading sets a new culture, and the formatter
    // puts its held options on that one too; if no table loads, they already stand on the starting
    // culture.
    formatter->ApplyFormatOptions(options);
    auto runtime = std::make_shared<LocalizationRuntime>(std::move(loader), std::move(detector), std::move(picker), std::move(formatter));
    // Loaded before L is set, so L receives a runtime whose language is already chosen.
    runtime->LoadBestFittingTranslations();
    L::SetRuntime(runtime);
    return runtime;
}

std::shared_ptr<Foundation::ISystem> LocalizationSystemBuilder::Build() {
    auto detector = std::make_shared<LanguageDetector>(std::make_shared<ApplicationQuery>(), std::make_shared<SystemInfoQuery>());
    auto system = std::make_shared<LocalizationSystem>();
    system->runtime = BuildRuntime(std::make_shared<ResourceLoader>(), std::move(detector), formattingOptions);
    return system;
}

void LocalizationSystemBuilder::Describe(core::reflection::Registry& registry) {
    registry.Interface<ILocalizationRuntime>();
    registry.Class<LocalizationRuntime>().Implements<ILocalizationRuntime>();
    registry.Class<LocalizationSystem>().Implements<Foundation::ISystem>().Field("runtime", &LocalizationSystem::runtime);
    // The constructor's parameter type is named here and has to match the constructor above.
    Foundation::RegisterSystemBuilder<LocalizationSystemBuilder>(registry).Constructor<std::shared_ptr<StringFormattingOptions>>();
}

}  // namespace VantrelModules::Localization
