// Producers: what a producer constructs, the values it needs and the types it offers.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/di/container/Injection.h"
#include "core/di/producers/Products.h"

namespace VantrelModules::DI {

// One output of a producer: a declared type and its label (a member name, or a simple name).
struct ProducedType {
    TypeRef Type = nullptr;
    std::string Label;
};

class IProducer {
public:
    virtual ~IProducer() = default;
    virtual std::string Name() const = 0;
    virtual const std::vector<WantedInjection>& InjectionsNeeded() const = 0;
    virtual TypeRef ConstructingType() const = 0;
    virtual IProduct::Anatomy GetAnatomy() const = 0;
    // Builds from one value per needed injection, in order; failures pass to the caller.
    virtual std::shared_ptr<IProduct> Construct(std::span<const Value> injections) = 0;
    // The first output that can serve `wantedType`, or nullptr.
    virtual const ProducedType* FindMatchingOutput(TypeRef wantedType) const = 0;
};

class Producer : public IProducer {
public:
    explicit Producer(TypeRef constructingType) : constructingType(constructingType) {}
    virtual std::string ToString() const;
    // The constructing type's simple name.
    std::string Name() const override;
    const std::vector<WantedInjection>& InjectionsNeeded() const override { return injectionsNeeded; }
    TypeRef ConstructingType() const override { return constructingType; }
    const ProducedType* FindMatchingOutput(TypeRef wantedType) const override;
    const std::vector<ProducedType>& ProducingTypes() const { return producingTypes; }
    // The simple name of the producer's own kind, for messages.
    virtual std::string KindName() const = 0;

protected:
    // One output per public field, then per public property, static and instance alike.
    void AddFieldsAndPropertiesAsOutput(TypeRef type);

    std::vector<ProducedType> producingTypes;
    std::vector<WantedInjection> injectionsNeeded;
    TypeRef constructingType;
};

} // namespace VantrelModules::DI
