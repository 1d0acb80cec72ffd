// The localisation module as composition builds it: the builder waits for the boot's formatting
// options, loads the device's language from the built-in tables and sets L.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/bootstrap/AutomaticBootstrapperFactory.h"
#include "core/bootstrap/BootstrapException.h"
#include "core/bootstrap/RegisterBootstrapTypes.h"
#include "core/reflection/RegisterCoreReflectionTypes.h"
#include "engine/scene/Engine.h"
#include "platform/android/ActivityPlugin.h"
#include "services/localisation/L.h"
#include "services/localisation/LocalizationSystemBuilder.h"
#include "services/localisation/RegisterLocalisationTypes.h"
#include "tests/services/localisation/LocalizationFakes.h"

namespace {

using namespace VantrelModules::Localization;
using core::reflection::TypeOf;
using ::testing::Contains;
using ::testing::HasSubstr;

class LocalisationComposition : public localisation_test::LocalisationTest {
protected:
    LocalisationComposition() {
        auto& r = scope.Get();
        core::reflection::RegisterCoreReflectionTypes(r);
        VantrelModules::Bootstrapping::RegisterCoreBootstrapTypes(r);
        RegisterLocalisationTypes(r);
        objects = VantrelModules::Bootstrapping::AutomaticBootstrapperFactory::Create();
        const std::vector<const core::reflection::TypeInfo*> composers{TypeOf<LocalizationSystemBuilder>()};
        objects.composerRepository->AddComposerTypes(composers);
    }

    // Boots with the options the boot code supplies, and returns the runtime offered to others.
    std::shared_ptr<ILocalizationRuntime> BootWithSpaceSeparator() {
        auto options = std::make_shared<StringFormattingOptions>();
        options->ThousandSeparatorOverride = U' ';
        objects.automaticBootstrapper->AddBuildResult(options);
        auto results = objects.automaticBootstrapper->Boot();
        const auto* entry = results->Find(TypeOf<ILocalizationRuntime>());
        if (!entry) return nullptr;
        return entry->As<std::shared_ptr<ILocalizationRuntime>>();
    }

    core::reflection::ScopedRegistry scope;
    engine::Engine engine;
    VantrelModules::Bootstrapping::BootstrapperObjects objects;
};

TEST_F(LocalisationComposition, AnEnglishDeviceLoadsTheShippedEnglishTable) {
    engine.application().dataPath = BUBBLES_DATA_DIR;
    platform::android::ActivityPlugin::Current().Answer("getLocaleCountryCode", std::string("US"));

    auto runtime = BootWithSpaceSeparator();
    ASSERT_NE(runtime, nullptr);
    ASSERT_TRUE(L::HasRuntime());
    EXPECT_EQ(L::CurrentLanguageCode(), LanguageCode::EN);
    EXPECT_EQ(runtime->CurrentLanguageCode(), LanguageCode::EN);
    EXPECT_THAT(log->Messages("Localization"), Contains("Language priorities EN_US,EN"));
    EXPECT_EQ(L::Get("Your cats got fed!"), "Your cats got fed!");
    EXPECT_EQ(L::FormatNumber(1234567), "1 234 567");
    EXPECT_EQ(L::FormatSecondsAsColumnSeparated(200000, "", true), "2 days");
}

TEST_F(LocalisationComposition, AGermanDeviceGetsGermanTextsFromItsTable) {
    engine.application().dataPath = BUBBLES_FIXTURES_DIR "/services/localisation";
    engine.application().systemLanguage = engine::SystemLanguage::German;
    platform::android::ActivityPlugin::Current().Answer("getLocaleCountryCode", std::string("AT"));

    auto runtime = BootWithSpaceSeparator();
    ASSERT_NE(runtime, nullptr);
    EXPECT_EQ(L::CurrentLanguageCode(), LanguageCode::DE);
    EXPECT_EQ(L::Get("Play"), "Spielen");
    EXPECT_EQ(L::Get("Coins"), "Münzen");
    EXPECT_EQ(L::Get("Only spaces"), "Only spaces");
    EXPECT_EQ(L::FormatSecondsAsColumnSeparated(90000, "", TimeFormatOptions::DetailedDaysFormatting), "1T 1Std.");
    EXPECT_EQ(L::FormatDateTimeAsShortData(runtime::util::DateTime(2024, 12, 24)), "24.12.2024");
    EXPECT_EQ(L::FormatNumber(std::int64_t{-1234567}), "-1 234 567");
}

TEST_F(LocalisationComposition, WithoutTheBootsOptionsTheModuleIsNotBuilt) {
    try {
        objects.automaticBootstrapper->Boot();
        FAIL() << "expected the composition to fail";
    } catch (const VantrelModules::Bootstrapping::BootstrapException& e) {
        EXPECT_THAT(e.what(), HasSubstr("StringFormattingOptions"));
    }
    EXPECT_FALSE(L::HasRuntime());
}

TEST_F(LocalisationComposition, TheBuilderNamesItsSystem) {
    EXPECT_EQ(LocalizationSystemBuilder(nullptr).GetSystemType()->fullName, "VantrelModules.Localization.LocalizationSystem");
    const auto& fields = TypeOf<LocalizationSystem>()->fields;
    ASSERT_EQ(fields.size(), 1u);
    EXPECT_EQ(fields[0].name, "runtime");
    EXPECT_EQ(fields[0].fieldType, TypeOf<ILocalizationRuntime>());
}

}  // namespace
