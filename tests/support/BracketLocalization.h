// A localisation runtime that hands every text back in brackets, so that a test sees which texts
// went through the translation and which were shown as they are.
#pragma once

#include <memory>
#include <string>

#include "services/localisation/L.h"
#include "services/localisation/StringFormatter.h"

namespace test_support {

class BracketLocalization final : public VantrelModules::Localization::ILocalizationRuntime {
public:
    VantrelModules::Localization::LanguageCode CurrentLanguageCode() const override { return VantrelModules::Localization::LanguageCode::EN; }
    VantrelModules::Localization::StringFormatter& GetStringFormatter() override { return formatter; }
    void UpdateTranslations(const VantrelModules::Localization::IAssetBundleReader&) override {}
    std::string Get(const std::string& sourceText, const std::string&) override { return "[" + sourceText + "]"; }
    void LoadBestFittingTranslations() override {}
    void AddFormatter(std::shared_ptr<VantrelModules::Localization::ILanguageFormatter>) override {}

private:
    VantrelModules::Localization::StringFormatter formatter;
};

}  // namespace test_support
