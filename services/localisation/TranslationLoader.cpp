// The translation loader over the built-in resources.
#include "services/localisation/TranslationLoader.h"

#include "engine/storage/Resources.h"

namespace VantrelModules::Localization {

std::string ResourceLoader::LoadTextAssetContents(const std::string& fileName) {
    auto asset = engine::Resources::LoadText(std::string(kFolder) + fileName);
    return asset ? std::move(asset->text) : std::string();
}

TranslationLoader::TranslationLoader(std::shared_ptr<IResourcesLoader> resourcesLoader)
    : resourcesLoader(std::move(resourcesLoader)) {}

std::unique_ptr<TranslationStore> TranslationLoader::TryLoadTranslations(LanguageCode languageCode) {
    const std::string name = LanguageCodeName(languageCode);
    std::string table = resourcesLoader->LoadTextAssetContents(name);
    if (table.empty()) return nullptr;
    const std::string keys = resourcesLoader->LoadTextAssetContents(FILENAME_KEYS);
    if (keys.empty()) return nullptr;
    auto store = TranslationStoreDeserializer::DeserializeTranslationsWithKeyMap({{name, std::move(table)}}, keys);
    // Text that is not a JSON array (logged by the deserializer) fills nothing: that language fails too.
    if (store->GetAllLanguages().empty()) return nullptr;
    return store;
}

}  // namespace VantrelModules::Localization
