// The localisation runtime: the language of the run, its translation table, the lookups and the
// formatters, behind the static facade L.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/localisation/LanguageDetector.h"
#include "services/localisation/LanguageFormatters.h"
#include "services/localisation/StringFormatter.h"
#include "services/localisation/TranslationLoader.h"

namespace VantrelModules::Localization {

// The text assets of one downloaded bundle.
// Filled by AssetBundleReader (AssetBundleHandler.h) over a loaded bundle; tests also use
// tests/services/localisation/LocalizationFakes.h.
class IAssetBundleReader {
public:
    virtual ~IAssetBundleReader() = default;
    virtual bool Contains(const std::string& assetName) const = 0;
    virtual std::string GetTextAssetContents(const std::string& assetName) const = 0;
};

class ILocalizationRuntime {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Localization.ILocalizationRuntime";
    virtual ~ILocalizationRuntime() = default;
    virtual LanguageCode CurrentLanguageCode() const = 0;
    virtual StringFormatter& GetStringFormatter() = 0;
    virtual void UpdateTranslations(const IAssetBundleReader& assetBundle) = 0;
    virtual std::string Get(const std::string& sourceText, const std::string& context) = 0;
    virtual void LoadBestFittingTranslations() = 0;
    virtual void AddFormatter(std::shared_ptr<ILanguageFormatter> languageFormatter) = 0;
};

// Main thread only. Logs under "Localization".
class LocalizationRuntime : public ILocalizationRuntime {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Localization.LocalizationRuntime";
    LocalizationRuntime(std::shared_ptr<ITranslationLoader> translationLoader, std::shared_ptr<ILanguageDetector> languageDetector,
                        std::shared_ptr<ILanguageFormatterPicker> languageFormatterPicker,
                        std::unique_ptr<StringFormatter> stringFormatter);

    LanguageCode CurrentLanguageCode() const override { return CurrentLanguageCode_; }
    StringFormatter& GetStringFormatter() override { return *StringFormatter_; }
    // Merges the current language's table of a downloaded bundle ("<code>.json" over "Keys.json")
    // into the loaded one: new keys are added, present ones replaced, missing ones kept.
    void UpdateTranslations(const IAssetBundleReader& assetBundle) override;
    // The translation of (sourceText, context) in the current language, or the source text, passed
    // through the language's formatters.
    std::string Get(const std::string& sourceText, const std::string& context) override;
    // Detects the device language and loads the first table of its priority list that loads; with
    // none the language stays N and every lookup answers its source text.
    void LoadBestFittingTranslations() override;
    // Considered from the next lookup on.
    void AddFormatter(std::shared_ptr<ILanguageFormatter> languageFormatter) override;

    // The loaded table, or null before a language has loaded.
    const TranslationStore* translations() const { return translationStore.get(); }

private:
    void SetCurrentLanguage(LanguageCode code);

    std::shared_ptr<ITranslationLoader> translationLoader;
    std::shared_ptr<ILanguageDetector> languageDetector;
    std::shared_ptr<ILanguageFormatterPicker> languageFormatterPicker;
    std::unique_ptr<StringFormatter> StringFormatter_;
    std::unique_ptr<TranslationStore> translationStore;
    LanguageCode CurrentLanguageCode_ = LanguageCode::N;
    // Empty until computed for the current language.
    std::optional<std::vector<std::shared_ptr<ILanguageFormatter>>> currentLanguageFormatters;
};

}  // namespace VantrelModules::Localization
