// Loading one language's table from the built-in resources.
#pragma once

#include <memory>
#include <string>

#include "services/localisation/TranslationStore.h"

namespace VantrelModules::Localization {

// The built-in text assets of the translation tables, by name ("Keys", "EN", "PT_BR").
class IResourcesLoader {
public:
    virtual ~IResourcesLoader() = default;
    // The asset's text, or "" when there is no such asset.
    virtual std::string LoadTextAssetContents(const std::string& fileName) = 0;
};

// Reads the assets from the engine's resources, in the folder the tables ship in.
class ResourceLoader : public IResourcesLoader {
public:
    static constexpr const char* kFolder = "Localization/";
    std::string LoadTextAssetContents(const std::string& fileName) override;
};

class ITranslationLoader {
public:
    virtual ~ITranslationLoader() = default;
    // A store holding the language's table over the key list, or nothing when the table or the key
    // list is missing or empty, or when they hold no text for any key (the caller then tries another
    // language).
    virtual std::unique_ptr<TranslationStore> TryLoadTranslations(LanguageCode languageCode) = 0;
};

class TranslationLoader : public ITranslationLoader {
public:
    static constexpr const char* FILENAME_KEYS = "Keys";

    explicit TranslationLoader(std::shared_ptr<IResourcesLoader> resourcesLoader);
    std::unique_ptr<TranslationStore> TryLoadTranslations(LanguageCode languageCode) override;

private:
    std::shared_ptr<IResourcesLoader> resourcesLoader;
};

}  // namespace VantrelModules::Localization
