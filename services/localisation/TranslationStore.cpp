// Text keys, the translation store and its deserializers.
#include "services/localisation/TranslationStore.h"

#include <algorithm>
#include <stdexcept>

#include <openssl/evp.h>

#include "core/logging/Log.h"
#include "runtime/json/MiniJSON.h"

namespace VantrelModules::Localization {

namespace {

using JSON::JsonValue;

// Walks the UTF-8 bytes one blank character at a time, and each step skips a whole sequence so
// that the next one starts on a character boundary. An empty text never enters the loop and
// returns true, which is how FindTranslated treats "" and "  " alike.
bool IsWhiteSpaceOnly(std::string_view text) {
    // ASCII white space and the common wide blanks (no-break, ideographic); anything else is text.
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == ' ' || (c >= '\t' && c <= '\r')) { ++i; continue; }
        const std::string_view rest = text.substr(i);
        if (rest.starts_with("\xC2\xA0") || rest.starts_with("\xC2\x85")) { i += 2; continue; }
        // The blanks of three bytes: U+3000, U+2028, U+2029, U+202F, U+205F and U+1680.
        if (rest.starts_with("\xE3\x80\x80") || rest.starts_with("\xE2\x80\xA8") || rest.starts_with("\xE2\x80\xA9") ||
            rest.starts_with("\xE2\x80\xAF") || rest.starts_with("\xE2\x81\x9F") || rest.starts_with("\xE1\x9A\x80")) {
            i += 3;
            continue;
        }
        // The size test comes first because rest[2] is read directly. The casts matter where char
        // is signed: 0x80 would otherwise compare as a negative number and the range would never
        // match.
        if (rest.size() >= 3 && rest.starts_with("\xE2\x80") && static_cast<unsigned char>(rest[2]) >= 0x80 &&
            static_cast<unsigned char>(rest[2]) <= 0x8A) {  // U+2000 to U+200A
            i += 3;
            continue;
        }
        return false;
    }
    return true;
}

// The array of a table text, or nothing (logged) when the text is not one.
const JSON::ArrayList* ParseArray(const JsonValue& value, std::string_view what) {
    // The pointer refers to an array held by the value and owns nothing, so the caller keeps its
    // JsonValue alive while it reads the array.
    if (value.kind() == JsonValue::Kind::ArrayList) return value.asArrayList().get();
    VantrelLogging::Log::Error(LocalizationLogCategory(), [&] { return std::string(what) + " is not a JSON array"; });
    return nullptr;
}

// The language is created by SetTranslation alone, so a text that is not an object, or an object
// without string members, leaves the store without an entry for that language.
void AddKeyedObject(const std::string& codeName, const std::string& text, TranslationStore& store) {
    const JsonValue value = JSON::MiniJSON::jsonDecode(text);
    if (value.kind() != JsonValue::Kind::Hashtable) {
        VantrelLogging::Log::Error(LocalizationLogCategory(), [&] { return "Translations of " + codeName + " are not a JSON object"; });
        return;
    }
    const LanguageCode code = LanguageCodeParser::ParseLanguageCodeString(codeName);
    // Members of another kind are passed over without a log line, unlike the skipped entries of
    // the key-list form.
    for (const auto& [key, member] : *value.asHashtable())
        if (member.kind() == JsonValue::Kind::String) store.SetTranslation(code, key, member.asString());
}

}  // namespace

const VantrelLogging::ILogCategory& LocalizationLogCategory() {
    static const VantrelLogging::NamedLogCategory category("Localization");
    return category;
}

// The inner call returns a view of the local buffer, so the characters are copied into a string
// before the buffer goes out of scope.
std::string SourceInfoKeyGenerator::GenerateKey(std::string_view text, std::string_view context) {
    KeyBuffer buffer;
    return std::string(GenerateKey(text, context, buffer));
}

// With an empty context the digest covers the text alone, so GetTextHash("abc") equals the key of
// text "c" in context "ab".
std::string SourceInfoKeyGenerator::GetTextHash(std::string_view text) { return GenerateKey(text, {}); }

// The returned view points into the caller's buffer: it lasts as long as the buffer does, and a
// second call with the same buffer changes what it shows.
std::string_view SourceInfoKeyGenerator::GenerateKey(std::string_view text, std::string_view context, KeyBuffer& buffer) {
    // One digest context per thread, with the algorithm fetched once: a fresh context and fetch
    // per text would cost more than the rest of the lookup.
    struct Digest {
        Digest() : md(EVP_MD_fetch(nullptr, "MD5", nullptr)), context(EVP_MD_CTX_new()) {
            if (!md || !context) throw std::runtime_error("MD5 is not available");
        }
        ~Digest() {
            EVP_MD_CTX_free(context);
            EVP_MD_free(md);
        }
        EVP_MD* md;
        EVP_MD_CTX* context;
    };
    // Being per thread, the digest needs no lock. If its constructor throws, the variable stays
    // uninitialised and the next call on this thread tries again.
    thread_local Digest digest;
    unsigned char bytes[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    // The init call resets the reused context, so nothing of the previous text remains. Context
    // goes in before text; swapping the two updates would change the keys and miss the stored
    // entries. The size check guards the loop below, which reads exactly 16 bytes.
    if (EVP_DigestInit_ex2(digest.context, digest.md, nullptr) != 1 ||
        EVP_DigestUpdate(digest.context, context.data(), context.size()) != 1 ||
        EVP_DigestUpdate(digest.context, text.data(), text.size()) != 1 ||
        EVP_DigestFinal_ex(digest.context, bytes, &size) != 1 || size != 16)
        throw std::runtime_error("MD5 failed");
    constexpr char kHex[] = "0123456789ABCDEF";
    // Each byte gives two digits, high half first: 0x3F becomes '3' at 2 * i and 'F' at 2 * i + 1.
    // Sixteen bytes fill the 32 characters exactly, with no terminating zero.
    for (unsigned int i = 0; i < 16; ++i) {
        buffer[2 * i] = kHex[bytes[i] >> 4];
        buffer[2 * i + 1] = kHex[bytes[i] & 0x0F];
    }
    return std::string_view(buffer.data(), buffer.size());
}

// A linear search over the languages. The pointer leads into the vector, so it must not be kept
// across a SetTranslation that adds a language, which may move the elements.
const TranslationStore::Texts* TranslationStore::Find(LanguageCode languageCode) const {
    for (const auto& [code, texts] : languages)
        if (code == languageCode) return &texts;
    return nullptr;
}

void TranslationStore::SetTranslation(LanguageCode languageCode, const std::string& key, std::string translation) {
    auto it = std::find_if(languages.begin(), languages.end(), [&](const auto& entry) { return entry.first == languageCode; });
    // Appending keeps the order of first writing that GetAllLanguages reports, and taking the
    // iterator insert returns keeps it valid if the vector has grown.
    if (it == languages.end()) it = languages.insert(languages.end(), {languageCode, Texts{}});
    it->second.insert_or_assign(key, std::move(translation));
}

bool TranslationStore::HasTranslationEntry(LanguageCode languageCode, const std::string& key) const {
    const Texts* texts = Find(languageCode);
    return texts && texts->contains(key);
}

// Erases the text but not the language: one that loses its last key is still listed by
// GetAllLanguages.
void TranslationStore::RemoveTranslation(LanguageCode languageCode, const std::string& key) {
    for (auto& [code, texts] : languages)
        if (code == languageCode) texts.erase(key);
}

void TranslationStore::RemoveAllTranslations(const std::string& key) {
    for (auto& entry : languages) entry.second.erase(key);
}

const std::string& TranslationStore::GetTranslation(LanguageCode languageCode, const std::string& key) const {
    // A static string, so that a miss can also return a reference that outlives the call.
    static const std::string empty;
    const Texts* texts = Find(languageCode);
    if (!texts) return empty;
    const auto it = texts->find(key);
    return it == texts->end() ? empty : it->second;
}

bool TranslationStore::IsTranslated(LanguageCode languageCode, const std::string& key) const {
    return FindTranslated(languageCode, key) != nullptr;
}

// Stricter than HasTranslationEntry and GetTranslation: an entry of "  " exists and can be read
// through them, but gives null here.
const std::string* TranslationStore::FindTranslated(LanguageCode languageCode, std::string_view key) const {
    const Texts* texts = Find(languageCode);
    if (!texts) return nullptr;
    const auto it = texts->find(key);
    if (it == texts->end() || IsWhiteSpaceOnly(it->second)) return nullptr;
    return &it->second;
}

std::vector<LanguageCode> TranslationStore::GetAllLanguages() const {
    std::vector<LanguageCode> codes;
    codes.reserve(languages.size());
    for (const auto& entry : languages) codes.push_back(entry.first);
    return codes;
}

std::unique_ptr<TranslationStore> TranslationStoreDeserializer::DeserializeTranslationsWithKeyMap(
    const SerializedLanguages& serializedLanguagesByCode, std::string_view serialisedKeyMap) {
    auto store = std::make_unique<TranslationStore>();
    const JsonValue keyValue = JSON::MiniJSON::jsonDecode(serialisedKeyMap);
    const JSON::ArrayList* keys = ParseArray(keyValue, "The key list");
    // Without a key list no table can be matched, so the store goes back empty, and
    // TranslationLoader takes that as a failed load.
    if (!keys) return store;
    for (const auto& [codeName, text] : serializedLanguagesByCode) {
        const JsonValue tableValue = JSON::MiniJSON::jsonDecode(text);
        const JSON::ArrayList* texts = ParseArray(tableValue, "The table of " + codeName);
        if (!texts) continue;
        const LanguageCode code = LanguageCodeParser::ParseLanguageCodeString(codeName);
        const std::size_t count = std::min(keys->size(), texts->size());
        std::size_t skipped = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const JsonValue& key = (*keys)[i];
            const JsonValue& entry = (*texts)[i];
            // Skipping moves both lists on together, so a null at index 2 costs key 2 its text and
            // key 3 still gets entry 3.
            if (key.kind() != JsonValue::Kind::String || entry.kind() != JsonValue::Kind::String) {
                ++skipped;
                continue;
            }
            store->SetTranslation(code, key.asString(), entry.asString());
        }
        // With 5 keys and 4 entries of which one is null, count is 4 and skipped is 1, so the log
        // says 3 of 5. Extra entries alone give no warning.
        if (texts->size() < keys->size() || skipped > 0)
            VantrelLogging::Log::Warning(LocalizationLogCategory(), [&] {
                return "The table of " + codeName + " is short: " + std::to_string(count - skipped) + " of " +
                       std::to_string(keys->size()) + " keys have a text";
            });
    }
    return store;
}

std::unique_ptr<TranslationStore> TranslationStoreDeserializer::DeserializeTranslations(const SerializedLanguages& serializedLanguagesByCode) {
    auto store = std::make_unique<TranslationStore>();
    DeserializeTranslationsToExistingStore(serializedLanguagesByCode, *store);
    return store;
}

// Merges into what the store already holds: keys absent from the new text keep their old
// translation, and a language whose text fails does not stop the ones after it.
void TranslationStoreDeserializer::DeserializeTranslationsToExistingStore(const SerializedLanguages& serializedLanguagesByCode,
                                                                         TranslationStore& translationStore) {
    for (const auto& [codeName, text] : serializedLanguagesByCode) AddKeyedObject(codeName, text, translationStore);
}

}  // namespace VantrelModules::Localization
