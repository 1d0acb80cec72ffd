// Read-only lookup of built values, and calls of static methods with arguments taken from it.
#pragma once

#include <memory>
#include <string_view>

#include "core/di/producers/Products.h"
#include "core/reflection/Registry.h"

namespace VantrelModules::DI {

class IDIInstanceLocator {
public:
    virtual ~IDIInstanceLocator() = default;
    // The first cached product (in build order) holding a value of the type; throws
    // NullReferenceException when none does.
    virtual Value Get(TypeRef type) const = 0;
    template <class T> std::shared_ptr<T> Get() const { return Get(core::reflection::TypeOf<T>()).template As<std::shared_ptr<T>>(); }
    // Cached products, failed ones included.
    virtual std::size_t Count() const = 0;
};

class DIInstanceLocator : public IDIInstanceLocator {
public:
    explicit DIInstanceLocator(std::shared_ptr<IProductCache> productCache) : productCache(std::move(productCache)) {}
    using IDIInstanceLocator::Get;
    Value Get(TypeRef type) const override;
    std::size_t Count() const override;

private:
    std::shared_ptr<IProductCache> productCache;
};

namespace MethodInvoker {
// Calls the public static method of that name with one argument per parameter, each
// taken from the locator. Throws std::invalid_argument when the class has no public
// method of that name, or more than one.
Value ResolveStaticMethod(const IDIInstanceLocator& reader, TypeRef classType, std::string_view methodName);
template <class T> Value ResolveStaticMethod(const IDIInstanceLocator& reader, std::string_view methodName) {
    return ResolveStaticMethod(reader, core::reflection::TypeOf<T>(), methodName);
}
} // namespace MethodInvoker

} // namespace VantrelModules::DI
