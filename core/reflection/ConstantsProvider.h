// The constants provider: build constants by field name, from every class marked as a constants class.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/reflection/AssembliesScanner.h"
#include "core/reflection/FoundationAttributes.h"

namespace VantrelModules::Foundation {

using core::reflection::TypeInfo;

class IConstantsProvider {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Foundation.IConstantsProvider";
    virtual ~IConstantsProvider() = default;
    // Throws std::runtime_error when nothing was added, or when the name is unknown.
    virtual std::string GetConstantValue(std::string_view name) const = 0;
    // Adds every public static field of the class; values must be text, names unique.
    virtual void AddConstantRepository(const TypeInfo* type) = 0;
    virtual void AddConstantRepositories(const std::vector<const TypeInfo*>& types) = 0;
};

class ConstantsProvider : public IConstantsProvider {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Foundation.ConstantsProvider";
    static void Describe(core::reflection::Registry& registry);

    std::string GetConstantValue(std::string_view name) const override;
    // A non-text value fails with core::reflection::BadValueCast, a repeated name with
    // std::invalid_argument; constants added before the failure stay.
    void AddConstantRepository(const TypeInfo* type) override;
    void AddConstantRepositories(const std::vector<const TypeInfo*>& types) override;

private:
    std::unordered_map<std::string, std::string> constantsDictionary;
};

// Finds the constants classes of the run-time code units.
class ConstantsTypeIterator {
public:
    ConstantsTypeIterator();
    std::vector<const TypeInfo*> GetConstantsTypes() const;

private:
    std::shared_ptr<ReflectionUtilities::IAssembliesScanner> assembliesScanner;
};

// A provider filled with every constants class the iterator finds, as start-up makes it.
std::shared_ptr<ConstantsProvider> CreateFilledConstantsProvider();

namespace Editor {
// A process-wide provider made and filled on first use.
class EditorConstantsProvider {
public:
    static std::string GetConstantValue(std::string_view name);
    // Forgets the provider, so the next use fills a new one (tests, a new run).
    static void Reset();

private:
    static void EnsureConstantsProvider();
    static std::shared_ptr<ConstantsProvider>& constantsProvider();
};
} // namespace Editor

} // namespace VantrelModules::Foundation
