// The localisation runtime.
#include "services/localisation/LocalizationRuntime.h"

#include "core/logging/Log.h"

#include <array>
#include <string_view>

namespace VantrelModules::Localization {

namespace {

// Chooses the language of the run, holds its translation table and answers text lookups from it.
// Loading tries the detected language's priority list in order and keeps the first table found;
// SetCurrentLanguage then brings the culture and the formatter list into line with it. Get turns
// text and context into a key, looks it up in the table, falls back to the source text and runs
// the language's formatters over the result. A downloaded bundle is merged into the same table, so
// later lookups see it at once.
std::string JoinNames(const std::vector<LanguageCode>& codes) {
    std::string joined;
    for (const LanguageCode code : codes) {
        if (!joined.empty()) joined += ",";
        joined += LanguageCodeName(code);
    }
    return joined;
}

// Views translate the same few texts frame after frame, and a text's key is an MD5 of it: the
// last keys made on this thread are kept with the text and context they were made from. Long
// texts are hashed each time, as they are seldom asked for again and would only hold memory.
class RecentKeys {
public:
    // The returned view points into an entry or into scratch. It holds only until scratch ends or
    // the entry is refilled by a later call, so use it at once and do not store it.
    std::string_view Key(const std::string& text, const std::string& context, SourceInfoKeyGenerator::KeyBuffer& scratch) {
        // The limit is on both lengths together: 200 and 56 bytes are still kept, 200 and 57 are
        // not.
        if (text.size() + context.size() > kLongestKept) return SourceInfoKeyGenerator::GenerateKey(text, context, scratch);
        // The context is compared too, since the same text under another context has another key.
        for (const Entry& e : entries_)
            if (e.made && e.text == text && e.context == context) return {e.key.data(), e.key.size()};
        Entry& e = entries_[next_];
        // The entries are refilled in a ring, the oldest first: after index 31 comes 0. A hit does
        // not move an entry back in the line.
        next_ = (next_ + 1) % entries_.size();
        // Cleared before the refill, so that if making the key or copying a string throws, a
        // half-written entry is never matched.
        e.made = false;
        SourceInfoKeyGenerator::GenerateKey(text, context, e.key);
        e.text = text;
        e.context = context;
        e.made = true;
        return {e.key.data(), e.key.size()};
    }

private:
    static constexpr std::size_t kLongestKept = 256;
    struct Entry {
        bool made = false;
        std::string text, context;
        SourceInfoKeyGenerator::KeyBuffer key;
    };
    std::array<Entry, 32> entries_;
    std::size_t next_ = 0;
};

}  // namespace

// Only the string formatter may be null, and a default one then takes its place. The loader, the
// detector and the picker are called unchecked.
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
        // A null result means that this language has no usable table and the next is tried. If
        // none loads, the table and the language stay as they were.
        if (auto store = translationLoader->TryLoadTranslations(code)) {
            translationStore = std::move(store);
            SetCurrentLanguage(code);
            return;
        }
    }
}

void LocalizationRuntime::SetCurrentLanguage(LanguageCode code) {
    CurrentLanguageCode_ = code;
    // The cached list belongs to the former language; the next Get asks the picker again.
    currentLanguageFormatters.reset();
    StringFormatter_->SetCulture(code);
    VantrelLogging::Log::Info(LocalizationLogCategory(), [&] { return "Loaded language " + LanguageCodeName(code); });
}

std::string LocalizationRuntime::Get(const std::string& sourceText, const std::string& context) {
    const std::string* translation = nullptr;
    if (translationStore) {
        // One cache per thread is shared by all runtimes. That works because a key depends only on
        // text and context, so neither a change of language nor a new table makes it stale.
        thread_local RecentKeys recent;
        SourceInfoKeyGenerator::KeyBuffer scratch;
        translation = translationStore->FindTranslated(CurrentLanguageCode_, recent.Key(sourceText, context, scratch));
    }
    // The optional tells "not asked yet" from "none apply", so a language without formatters is
    // not looked up again at each call.
    if (!currentLanguageFormatters) currentLanguageFormatters = languageFormatterPicker->GetFormattersForLanguage(CurrentLanguageCode_);
    // A copy, so formatting never changes the stored translation. The source text used as a
    // fallback is formatted in the same way.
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
    // Both assets are needed, as the table is read by means of the key list. If either is empty,
    // the loaded table stays untouched.
    if (table.empty() || keys.empty()) return;
    VantrelLogging::Log::Info(LocalizationLogCategory(), [&] { return "Loaded language from asset bundle: " + name; });
    const auto update = TranslationStoreDeserializer::DeserializeTranslationsWithKeyMap({{name, std::move(table)}}, keys);
    // There is no table yet when no built-in language loaded.
    if (!translationStore) translationStore = std::make_unique<TranslationStore>();
    for (const auto& [code, texts] : *update)
        for (const auto& [key, text] : texts) translationStore->SetTranslation(code, key, text);
}

}  // namespace VantrelModules::Localization
