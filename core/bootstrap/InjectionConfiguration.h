// InjectionConfiguration: the fluent way to give one composer a value or an implementation.
//
//   configuration.ForComposer<LevelBuilder>().GivenAbstraction<IScoring>().UseImplementor<FastScoring>();
//   configuration.ForComposer<LevelBuilder>().GivenType<int>().UseValue(3, 4);
//
// Nothing is stored until UseImplementor or UseValue runs.
#pragma once

#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "core/bootstrap/ConfigurationRepository.h"

namespace VantrelModules::Bootstrapping::Configuration {

class Implementor {
public:
    Implementor(std::shared_ptr<IConfigurationRepository> repository, ImplementationConfiguration configuration)
        : repository_(std::move(repository)), configuration_(configuration) {}
    // Throws std::invalid_argument when `implementation` is abstract; it is not tested
    // against the abstraction.
    void UseImplementor(TypeRef implementation);
    template <class M> void UseImplementor() { UseImplementor(core::reflection::TypeOf<M>()); }

private:
    std::shared_ptr<IConfigurationRepository> repository_;
    ImplementationConfiguration configuration_;
};

class Value {
public:
    Value(std::shared_ptr<IConfigurationRepository> repository, ValueConfiguration configuration)
        : repository_(std::move(repository)), configuration_(std::move(configuration)) {}
    // One configuration per value, in the given order.
    void UseValue(std::span<const core::reflection::Value> values);
    template <class... V> void UseValue(V&&... values) {
        const core::reflection::Value boxed[] = {core::reflection::Value::From(std::forward<V>(values))...};
        UseValue(std::span<const core::reflection::Value>(boxed));
    }

private:
    std::shared_ptr<IConfigurationRepository> repository_;
    ValueConfiguration configuration_;
};

class ComposerResolverConfiguration {
public:
    ComposerResolverConfiguration(std::shared_ptr<IConfigurationRepository> repository, TypeRef composerType)
        : repository_(std::move(repository)), composerType_(composerType) {}
    // Throws std::invalid_argument when `abstraction` is neither an interface nor abstract.
    Implementor GivenAbstraction(TypeRef abstraction);
    template <class A> Implementor GivenAbstraction() { return GivenAbstraction(core::reflection::TypeOf<A>()); }
    Value GivenType(TypeRef type);
    template <class T> Value GivenType() { return GivenType(core::reflection::TypeOf<T>()); }

private:
    std::shared_ptr<IConfigurationRepository> repository_;
    TypeRef composerType_;
};

class IInjectionConfiguration {
public:
    virtual ~IInjectionConfiguration() = default;
    virtual ComposerResolverConfiguration ForComposer(TypeRef composerType) = 0;
    template <class C> ComposerResolverConfiguration ForComposer() { return ForComposer(core::reflection::TypeOf<C>()); }
};

class InjectionConfiguration : public IInjectionConfiguration {
public:
    explicit InjectionConfiguration(std::shared_ptr<IConfigurationRepository> repository)
        : repository_(std::move(repository)) {}
    using IInjectionConfiguration::ForComposer;
    ComposerResolverConfiguration ForComposer(TypeRef composerType) override {
        return ComposerResolverConfiguration(repository_, composerType);
    }

private:
    std::shared_ptr<IConfigurationRepository> repository_;
};

} // namespace VantrelModules::Bootstrapping::Configuration
