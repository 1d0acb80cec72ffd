// Products: constructed values and the types they answer for; the container's product cache.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/di/fwd.h"
#include "core/reflection/Value.h"

namespace VantrelModules::DI {

using core::reflection::Value;

class IProduct {
public:
    enum class Anatomy { Single = 0, Composite = 1 }; // Composite also offers its public members' values
    virtual ~IProduct() = default;
    virtual std::shared_ptr<IProducer> GetProducer() const = 0;
    virtual void SetProducer(std::shared_ptr<IProducer> producer) = 0;
    // A value usable as `type`, or a null Value when the product holds none.
    virtual Value GetInstance(TypeRef type) = 0;
    virtual Value WrappedInstance() const = 0;
    virtual bool CanBeNull() const = 0;
};

class Product : public IProduct {
public:
    // A Composite product snapshots its public fields, then public properties, now.
    Product(Value wrapped, Anatomy anatomy);
    std::shared_ptr<IProducer> GetProducer() const override { return producer; }
    void SetProducer(std::shared_ptr<IProducer> p) override { producer = std::move(p); }
    // The wrapped value first, then the first member value of the type; answers are cached.
    Value GetInstance(TypeRef type) override;
    Value WrappedInstance() const override { return wrapped; }
    bool CanBeNull() const override { return false; }
    std::string ToString() const;

protected:
    std::unordered_map<TypeRef, Value> lookupCache;
    std::vector<Value> instances;
    std::shared_ptr<IProducer> producer;
    Value wrapped;
};

// A configured object, injected unchanged.
class CustomInstance : public Product {
public:
    explicit CustomInstance(Value instance);
    bool CanBeNull() const override { return true; }
    std::string GetTypeName() const;

    // Stands in as the producer of a configured object; it cannot construct anything.
    class CustomInstanceProducer;
    static bool IsCustomInstanceProducer(const IProducer* producer);
};

// A list built for a type-list override; it has no producer of its own.
class ListOfInstancesResult : public Product {
public:
    explicit ListOfInstancesResult(const IProduct& list) : Product(list.WrappedInstance(), Anatomy::Single) {}
};

// The result of a failed resolution: answers nothing.
class BadProduct : public IProduct {
public:
    std::shared_ptr<IProducer> GetProducer() const override { return producer; }
    void SetProducer(std::shared_ptr<IProducer> p) override { producer = std::move(p); }
    Value GetInstance(TypeRef) override { return Value(); }
    Value WrappedInstance() const override { return Value(); }
    bool CanBeNull() const override { return true; }

private:
    std::shared_ptr<IProducer> producer;
};

// Whether `value` holds an object (or plain value) usable as `type`.
bool IsInstanceOf(const Value& value, TypeRef type);
// The simple name of the value's class, or `whenNull` when it holds nothing.
std::string SimpleClassName(const Value& value, const std::string& whenNull);

class IProductCache {
public:
    virtual ~IProductCache() = default;
    virtual std::shared_ptr<IProduct> TryGetValue(const IProducer* producer) const = 0;
    virtual std::vector<std::shared_ptr<IProduct>> GetProducts() const = 0;
    virtual void Add(std::shared_ptr<IProducer> producer, std::shared_ptr<IProduct> result) = 0;
};

// Producer -> product, one per constructed producer, listed in insertion order.
class ProductCache : public IProductCache {
public:
    std::shared_ptr<IProduct> TryGetValue(const IProducer* producer) const override;
    std::vector<std::shared_ptr<IProduct>> GetProducts() const override;
    void Add(std::shared_ptr<IProducer> producer, std::shared_ptr<IProduct> result) override;
    std::size_t Count() const { return entries_.size(); }

private:
    std::vector<std::pair<std::shared_ptr<IProducer>, std::shared_ptr<IProduct>>> entries_;
    std::unordered_map<const IProducer*, std::size_t> index_;
};

} // namespace VantrelModules::DI
