// The localisation runtime.
#include "services/localisation/LocalizationRuntime.h"

#include "core/logging/Log.h"

namespace VantrelModules::Localization {

namespace {

std::string JoinNames(const std::vector<LanguageCode>& codes) {
    std::string joined;
    for (const LanguageCode code : codes) {
        if (!joined.empty()) joined += ",";
        joined += LanguageCodeName(code);
    }
    return joined;
}

}  // namespace

LocalizationRuntime::LocalizationRuntime(std::shared_ptr<ITranslationLoader> translationLoader,
                                         std::shared_ptr<ILanguageDetector> languageDetector,
                                         std::shared_ptr<ILanguageFormatterPicker> languageFormatterPicker,
                                         std::unique_ptr<StringFormatter> stringFormatter)
    : translationLoader(std::move(translationLoader)),
      languageDetector(std::move(languageDetector)),
      languageFormatterPicker(std::move(languageFormatterPicker)),
      StringFormatter_(stringFormatter ? std::move(stringFormatter) : std::make_unique<StringFormatter>()) {}

void LocalizationRuntime::LoadBestFittingTranslations() {
    const LanguageCode detected = languageDetector->DetectLanguage();
    VantrelLogging::Log::Info(LocalizationLogCategory(), [&] { return "System LanguageCode " + LanguageCodeName(detected); });
    const std::vector<LanguageCode> priorities = LanguagePrioritiser().CreatePriorityList(detected);
    VantrelLogging::Log::Info(LocalizationLogCategory(), [&] { return "Language priorities " + JoinNames(priorities); });
    for (const LanguageCode code : priorities) {
        if (auto store = translationLoader->TryLoadTranslations(code)) {
            translationStore = std::move(store);
            SetCurrentLanguage(code);
            return;
        }
    }
}

void LocalizationRuntime::SetCurrentLanguage(LanguageCode code) {
    CurrentLanguageCode_ = code;
    currentLanguageFormatters.reset();
    StringFormatter_->SetCulture(code);
    VantrelLogging::Log::Info(LocalizationLogCategory(), [&] { return "Loaded language " + LanguageCodeName(code); });
}

std::string LocalizationRuntime::Get(const std::string& sourceText, const std::string& context) {
    const std::string* translation = nullptr;
    if (translationStore) {
        SourceInfoKeyGenerator::KeyBuffer key;
        translation = translationStore->FindTranslated(CurrentLanguageCode_, SourceInfoKeyGenerator::GenerateKey(sourceText, context, key));
    }
    if (!currentLanguageFormatters) currentLanguageFormatters = languageFormatterPicker->GetFormattersForLanguage(CurrentLanguageCode_);
    std::string text = translation ? *translation : sourceText;
    for (const auto& formatter : *currentLanguageFormatters) text = formatter->ApplyFormatting(text);
    return text;
}

void LocalizationRuntime::AddFormatter(std::shared_ptr<ILanguageFormatter> languageFormatter) {
    currentLanguageFormatters.reset();
    languageFormatterPicker->AddFormatter(std::move(languageFormatter));
}

void LocalizationRuntime::UpdateTranslations(const IAssetBundleReader& assetBundle) {
    VantrelLogging::Log::Info(LocalizationLogCategory(), [] { return std::string("Received asset bundle"); });
    const std::string name = LanguageCodeName(CurrentLanguageCode_);
    const std::string assetName = name + ".json";
    if (!assetBundle.Contains(assetName)) return;
    std::string table = assetBundle.GetTextAssetContents(assetName);
    const std::string keys = assetBundle.GetTextAssetContents("Keys.json");
    if (table.empty() || keys.empty()) return;
    VantrelLogging::Log::Info(LocalizationLogCategory(), [&] { return "Loaded language from asset bundle: " + name; });
    const auto update = TranslationStoreDeserializer::DeserializeTranslationsWithKeyMap({{name, std::move(table)}}, keys);
    if (!translationStore) translationStore = std::make_unique<TranslationStore>();
    for (const auto& [code, texts] : *update)
        for (const auto& [key, text] : texts) translationStore->SetTranslation(code, key, text);
}

}  // namespace VantrelModules::Localization
