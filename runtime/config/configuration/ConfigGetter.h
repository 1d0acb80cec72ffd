// Typed section getters that ask the repository on every call, so a getter held since start-up sees updates.
#pragma once

#include <memory>
#include <string_view>

#include "runtime/config/configuration/IConfigurationRepository.h"

namespace VantrelModules::PuzzleGames::Configuration {

template <class T>
class IConfigGetter {
public:
    virtual ~IConfigGetter() = default;
    // The current section object; nullptr for a class that is not a section.
    virtual std::shared_ptr<T> Get() = 0;
};

template <class T>
class ConfigGetter : public IConfigGetter<T> {
public:
    explicit ConfigGetter(std::shared_ptr<VantrelModules::Configuration::IConfigurationRepositoryGetter> repositoryGetter)
        : repositoryGetter(std::move(repositoryGetter)) {}
    std::shared_ptr<T> Get() override { return repositoryGetter->template GetConfig<T>(); }

private:
    std::shared_ptr<VantrelModules::Configuration::IConfigurationRepositoryGetter> repositoryGetter;
};

}  // namespace VantrelModules::PuzzleGames::Configuration

namespace VantrelModules::Configuration {

// Not virtual per section type: the one implementation hands out getters over its repository.
class IConfigurationGetterFactory {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Configuration.IConfigurationGetterFactory";
    virtual ~IConfigurationGetterFactory() = default;
    virtual std::shared_ptr<IConfigurationRepositoryGetter> RepositoryGetter() = 0;

    template <class T> std::shared_ptr<PuzzleGames::Configuration::IConfigGetter<T>> GetConfiguration() {
        return std::make_shared<PuzzleGames::Configuration::ConfigGetter<T>>(RepositoryGetter());
    }
};

class ConfigurationGetterFactory : public IConfigurationGetterFactory {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Configuration.ConfigurationGetterFactory";
    static void Describe(core::reflection::Registry& registry) {
        registry.Class<ConfigurationGetterFactory>().Implements<IConfigurationGetterFactory>();
    }

    explicit ConfigurationGetterFactory(std::shared_ptr<IConfigurationRepositoryGetter> repositoryGetter)
        : repositoryGetter(std::move(repositoryGetter)) {}
    std::shared_ptr<IConfigurationRepositoryGetter> RepositoryGetter() override { return repositoryGetter; }

private:
    std::shared_ptr<IConfigurationRepositoryGetter> repositoryGetter;
};

}  // namespace VantrelModules::Configuration
