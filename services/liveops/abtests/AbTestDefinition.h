// The definition of a test type: its version, display name and metadata record type, and the type
// id made of them, which the service sends with each test as "definitionHash".
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/reflection/Registry.h"
#include "services/liveops/abtests/AbTestRecords.h"
#include "services/liveops/abtests/MetaDataDefinitionGenerator.h"

namespace VantrelModules::AbTesting {

class IAbTestDefinition {
public:
    virtual ~IAbTestDefinition() = default;
    // 64 lower-case hex digits. Throws MetaDataDefinitionException for a broken metadata record.
    virtual std::string GetTypeId() = 0;
    virtual std::int32_t GetVersion() = 0;
    virtual std::string GetDisplayName() = 0;
    virtual const core::reflection::TypeInfo* GetMetaDataType() = 0;
    // Put into the conversion event.
    virtual std::string GetConversionDescription() = 0;
};

// The SHA-256 of the version in decimal, the display name and the definition text, run together,
// as 64 lower-case hex digits.
std::string ComputeAbTestTypeId(std::int32_t version, std::string_view displayName, std::string_view definitionText);

// A concrete definition gives the version, display name and conversion description; T is its
// metadata record, registered with the type registry.
template <class T>
class AbTestDefinition : public IAbTestDefinition {
    static_assert(std::is_base_of_v<AbTestMetaData, T>, "a test type's metadata record derives from AbTestMetaData");

public:
    explicit AbTestDefinition(std::shared_ptr<IMetaDataDefinitionGenerator> definitionGenerator)
        : definitionGenerator(std::move(definitionGenerator)) {
        if (!this->definitionGenerator) throw std::invalid_argument("AbTestDefinition needs a metadata definition generator");
    }

    // Computed at the first call, then kept.
    std::string GetTypeId() override {
        if (typeId.empty()) typeId = ComputeAbTestTypeId(GetVersion(), GetDisplayName(), definitionGenerator->template GetDefinition<T>());
        return typeId;
    }
    const core::reflection::TypeInfo* GetMetaDataType() override { return core::reflection::TypeOf<T>(); }

protected:
    std::shared_ptr<IMetaDataDefinitionGenerator> definitionGenerator;

private:
    std::string typeId;
};

}  // namespace VantrelModules::AbTesting
