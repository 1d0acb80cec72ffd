// Text keys and the translations held in memory, with the two table forms that fill them: a
// per-language array beside a shared key list, and a keyed object per language.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/logging/ILogCategory.h"
#include "engine/containers/StringMap.h"
#include "services/localisation/LanguageCode.h"

namespace VantrelModules::Localization {

class SourceInfoKeyGenerator {
public:
    // The key of context followed directly by text (no separator): 32 upper-case hex digits of the
    // MD5 of their UTF-8 bytes. ("ab", "c") and ("a", "bc") share a key on purpose.
    static std::string GenerateKey(std::string_view text, std::string_view context);
    static std::string GetTextHash(std::string_view text);

    // The same into a buffer of 32 characters, without allocating: every lookup hashes its text.
    using KeyBuffer = std::array<char, 32>;
    static std::string_view GenerateKey(std::string_view text, std::string_view context, KeyBuffer& buffer);
};

class TranslationStore {
public:
    // Looked up by string_view too, so a key on the stack needs no copy.
    using Texts = engine::StringMap<std::string>;

    // Creates the language on first use; a second write of a key replaces its text.
    void SetTranslation(LanguageCode languageCode, const std::string& key, std::string translation);
    bool HasTranslationEntry(LanguageCode languageCode, const std::string& key) const;
    void RemoveTranslation(LanguageCode languageCode, const std::string& key);
    void RemoveAllTranslations(const std::string& key);
    // The stored text, or "" when the language or the key is missing.
    const std::string& GetTranslation(LanguageCode languageCode, const std::string& key) const;
    // An entry whose text is not empty once white space is trimmed from both ends ("0" counts).
    bool IsTranslated(LanguageCode languageCode, const std::string& key) const;
    // The stored text when it counts as translated, else nothing; one lookup for the runtime.
    const std::string* FindTranslated(LanguageCode languageCode, std::string_view key) const;
    // The languages present, in the order they were first written.
    std::vector<LanguageCode> GetAllLanguages() const;

    // (language, key-to-text) pairs in the order of GetAllLanguages.
    auto begin() const { return languages.begin(); }
    auto end() const { return languages.end(); }

private:
    const Texts* Find(LanguageCode languageCode) const;
    std::vector<std::pair<LanguageCode, Texts>> languages;
};

// Builds stores from table texts. Each input maps a language code's name to that language's JSON
// text; a name that is no code files its entries under N. Text that is not the expected JSON adds
// nothing for that language and is logged under "Localization".
class TranslationStoreDeserializer {
public:
    using SerializedLanguages = std::vector<std::pair<std::string, std::string>>;

    // Per-language arrays of strings over a key list (a JSON array of key strings): entry i is the
    // text of key i. Extra entries are ignored. A shorter array gives the entries it has and a null
    // or non-string entry is skipped; either is logged as a short table.
    static std::unique_ptr<TranslationStore> DeserializeTranslationsWithKeyMap(const SerializedLanguages& serializedLanguagesByCode,
                                                                               std::string_view serialisedKeyMap);
    // Keyed objects: each member maps a key to its text.
    static std::unique_ptr<TranslationStore> DeserializeTranslations(const SerializedLanguages& serializedLanguagesByCode);
    static void DeserializeTranslationsToExistingStore(const SerializedLanguages& serializedLanguagesByCode,
                                                       TranslationStore& translationStore);
};

const VantrelLogging::ILogCategory& LocalizationLogCategory();

}  // namespace VantrelModules::Localization
