// The producer kinds: system builders, static builders, composers, plain classes and lists.
#pragma once

#include "core/di/producers/Producer.h"

namespace VantrelModules::DI {

// Constructs a builder, calls Build, and offers the system's public members.
class AutoSystemBuilderProducer : public Producer {
public:
    // Throws std::out_of_range for a builder without a public constructor or with a full
    // name shorter than "Builder"; std::invalid_argument when no system type can be found.
    explicit AutoSystemBuilderProducer(TypeRef builderType);
    IProduct::Anatomy GetAnatomy() const override { return IProduct::Anatomy::Composite; }
    std::shared_ptr<IProduct> Construct(std::span<const Value> injections) override;
    std::string KindName() const override { return "AutoSystemBuilderProducer"; }
    TypeRef SystemType() const { return systemType; }

private:
    const core::reflection::ConstructorInfo* constructorInfo;
    TypeRef systemType;
};

// Calls a static build method and offers the public members of what it returns.
class StaticSystemBuilderAsProducer : public Producer {
public:
    // Throws ReflectionGatheringException when the build method cannot be described.
    explicit StaticSystemBuilderAsProducer(TypeRef builderClass);
    IProduct::Anatomy GetAnatomy() const override { return IProduct::Anatomy::Composite; }
    std::shared_ptr<IProduct> Construct(std::span<const Value> injections) override;
    std::string KindName() const override { return "StaticSystemBuilderAsProducer"; }

private:
    const core::reflection::MethodInfo* buildMethod = nullptr;
};

// Constructs a composer, which wires its module itself, and offers its own public members.
class SystemComposerProducer : public Producer {
public:
    explicit SystemComposerProducer(TypeRef composerType); // std::out_of_range without a public constructor
    IProduct::Anatomy GetAnatomy() const override { return IProduct::Anatomy::Composite; }
    std::shared_ptr<IProduct> Construct(std::span<const Value> injections) override;
    std::string KindName() const override { return "SystemComposerProducer"; }

private:
    const core::reflection::ConstructorInfo* constructorInfo;
};

// Constructs a class through its first constructor, public or not, and offers the class.
class ClassProducer : public Producer {
public:
    // Throws std::invalid_argument "Cannot find constructor for X" for a class without one.
    explicit ClassProducer(TypeRef classType);
    IProduct::Anatomy GetAnatomy() const override { return IProduct::Anatomy::Single; }
    std::shared_ptr<IProduct> Construct(std::span<const Value> injections) override;
    std::string KindName() const override { return "ClassProducer"; }

private:
    const core::reflection::ConstructorInfo* constructorInfo = nullptr; // none for an open definition
};

// Builds a new list of the wanted list type from one resolved value per listed type.
class ListOfInstancesProducer : public Producer {
public:
    ListOfInstancesProducer(TypeRef typeOfList, const std::vector<TypeRef>& typesToInject);
    IProduct::Anatomy GetAnatomy() const override { return IProduct::Anatomy::Single; }
    std::shared_ptr<IProduct> Construct(std::span<const Value> injections) override;
    std::string KindName() const override { return "ListOfInstancesProducer"; }
};

// Producer categories: the order in which the registry lists its producers, highest first.
int CategoryValue(const IProducer* producer);

} // namespace VantrelModules::DI
