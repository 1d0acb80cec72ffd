// DependencyToInstanceMapper: resolves a composer's constructor parameters from the build results.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "core/bootstrap/ComposerEntitiesRepository.h"
#include "core/bootstrap/ConfigurationRepository.h"
#include "core/bootstrap/ParameterIndex.h"

namespace VantrelModules::Bootstrapping {

class IDependencyToInstanceMapper {
public:
    virtual ~IDependencyToInstanceMapper() = default;
    // The argument for each parameter, in parameter order; a null Value for a parameter
    // that cannot be supplied. Every parameter is resolved, so a failure raised for a
    // later parameter is raised even when an earlier one is missing.
    virtual std::vector<core::reflection::Value> GetDependencies(const core::reflection::ConstructorInfo& constructor,
                                                                 TypeRef composerType) const = 0;
    // The same into `arguments` (emptied first), so that a caller that attempts often can keep
    // one buffer.
    virtual void FillDependencies(const core::reflection::ConstructorInfo& constructor, TypeRef composerType,
                                  std::vector<core::reflection::Value>& arguments) const {
        arguments = GetDependencies(constructor, composerType);
    }

    // For a caller that resolves the same constructor again and again (composition does, until
    // what it needs is built): a note of what a resolution depended on. While Unchanged says so,
    // resolving again gives the same arguments. A mapper that cannot tell leaves the note empty
    // and never calls it unchanged.
    struct Reading {
        using Counter = std::pair<const std::size_t*, std::size_t>;  // a counter, and its count then
        bool valid = false;
        std::size_t configurations = 0;
        const BuildResultTable* table = nullptr;  // where the counters live, whose moves it records
        // Most constructors take few parameters: their counters sit here rather than on the heap,
        // so that asking whether anything changed reads no more than the note and the counters.
        static constexpr std::size_t kInline = 4;
        std::size_t size = 0;
        std::array<Counter, kInline> first{};
        std::vector<Counter> rest;

        void Clear() {
            size = 0;
            rest.clear();
        }
        void Add(const std::size_t* counter) {
            if (size < kInline)
                first[size] = {counter, *counter};
            else
                rest.emplace_back(counter, *counter);
            ++size;
        }
        template <class Visit> void ForEachCounter(Visit&& visit) const {
            const std::size_t inlined = size < kInline ? size : kInline;
            for (std::size_t i = 0; i < inlined; ++i) visit(first[i].first);
            for (const auto& counter : rest) visit(counter.first);
        }
        bool Moved() const {
            const std::size_t inlined = size < kInline ? size : kInline;
            for (std::size_t i = 0; i < inlined; ++i)
                if (*first[i].first != first[i].second) return true;
            for (const auto& [counter, seen] : rest)
                if (*counter != seen) return true;
            return false;
        }
    };
    virtual void Note(const core::reflection::ConstructorInfo& constructor, TypeRef composerType,
                      Reading& reading) const {
        (void)constructor;
        (void)composerType;
        reading.valid = false;
    }
    virtual bool Unchanged(const Reading& reading) const {
        (void)reading;
        return false;
    }
    // A count that moves whenever something besides a note's counters changes whether the note
    // still holds: a caller that watches the counters and this needs not ask Unchanged meanwhile.
    virtual std::size_t Revision() const { return 0; }
};

// Rules, tried in order: a configured value; a configured implementation (decides
// alone); the result under exactly the parameter type (decides alone); for an interface,
// the single result whose key type implements or extends it (two or more throw).
class DependencyToInstanceMapper : public IDependencyToInstanceMapper {
public:
    DependencyToInstanceMapper(std::shared_ptr<ComposerEntitiesRepository> entities,
                               std::shared_ptr<Configuration::IConfigurationRepository> configuration,
                               ParameterIndex parameterIndex = {});

    std::vector<core::reflection::Value> GetDependencies(const core::reflection::ConstructorInfo& constructor,
                                                         TypeRef composerType) const override;
    void FillDependencies(const core::reflection::ConstructorInfo& constructor, TypeRef composerType,
                          std::vector<core::reflection::Value>& arguments) const override;
    // Without configurations, a parameter's argument depends only on which results can stand
    // for its type, and the table counts those per type.
    void Note(const core::reflection::ConstructorInfo& constructor, TypeRef composerType,
              Reading& reading) const override;
    bool Unchanged(const Reading& reading) const override;
    // The configurations, which are only ever added.
    std::size_t Revision() const override;

private:
    core::reflection::Value GetInstanceForParameter(std::span<const TypeRef> parameterTypes, std::size_t position,
                                                    TypeRef composerType) const;
    core::reflection::Value GetConfiguredType(TypeRef implementation) const;
    core::reflection::Value GetImplementorFromAbstraction(TypeRef abstraction, TypeRef composerType) const;
    static core::reflection::Value SingleImplementor(const BuildResultTable::Standing& candidates,
                                                     TypeRef abstraction, TypeRef composerType);

    std::shared_ptr<ComposerEntitiesRepository> entities_;
    std::shared_ptr<Configuration::IConfigurationRepository> configuration_;
    ParameterIndex parameterIndex_;
};

} // namespace VantrelModules::Bootstrapping
