// Producer creators: each decides whether a scanned type becomes a producer of its kind.
#pragma once

#include <memory>
#include <vector>

#include "core/di/fwd.h"

namespace VantrelModules::DI {

class IProducerCreator {
public:
    virtual ~IProducerCreator() = default;
    // A producer for the type, or nullptr when this creator does not take it.
    virtual std::shared_ptr<IProducer> MakeProducerFromScannedType(TypeRef type) = 0;
};

// Non-interface types assignable to ISystemBuilder.
class CreatorOfAutoSystemBuilders : public IProducerCreator {
public:
    std::shared_ptr<IProducer> MakeProducerFromScannedType(TypeRef type) override;
};

// Classes named "...SystemBuilder" with public static methods and no public constructor
// taking parameters.
class CreatorOfStaticSystemBuilders : public IProducerCreator {
public:
    std::shared_ptr<IProducer> MakeProducerFromScannedType(TypeRef type) override;
    static bool HasConstructorWithParameters(TypeRef type);
    static bool HasStaticMethods(TypeRef type);
};

// Non-interface types assignable to ISystemComposer.
class CreatorOfSystemComposers : public IProducerCreator {
public:
    std::shared_ptr<IProducer> MakeProducerFromScannedType(TypeRef type) override;
};

// Concrete classes with a constructor (open generic definitions need none).
class CreatorOfNormalClasses : public IProducerCreator {
public:
    std::shared_ptr<IProducer> MakeProducerFromScannedType(TypeRef type) override;
    static bool CanTypeBeProduced(TypeRef type);
};

// Auto system builders, static system builders, composers, normal classes: first wins.
std::vector<std::shared_ptr<IProducerCreator>> DefaultProducerCreators();

} // namespace VantrelModules::DI
