// Products: member snapshots, type lookups and the product cache.
#include "core/di/producers/Products.h"

#include <stdexcept>

#include "core/di/producers/Producer.h"
#include "core/reflection/Registry.h"

namespace VantrelModules::DI {

namespace BF = core::reflection::BindingFlags;

bool IsInstanceOf(const Value& value, TypeRef type) { return type && !value.IsNull() && value.RawAs(type) != nullptr; }

std::string SimpleClassName(const Value& value, const std::string& whenNull) {
    return value.IsNull() || !value.Type() ? whenNull : value.Type()->name;
}

Product::Product(Value wrappedValue, Anatomy anatomy) : wrapped(std::move(wrappedValue)) {
    if (anatomy != Anatomy::Composite || wrapped.IsNull() || !wrapped.Type()) return;
    TypeRef type = wrapped.Type();
    for (const auto* field : type->GetFields(BF::Public | BF::Instance | BF::Static)) instances.push_back(field->GetValue(wrapped));
    for (const auto* property : type->GetProperties(BF::Public | BF::Instance | BF::Static)) {
        if (property->CanRead()) instances.push_back(property->GetValue(wrapped));
    }
}

Value Product::GetInstance(TypeRef type) {
    if (auto found = lookupCache.find(type); found != lookupCache.end()) return found->second;
    Value answer;
    if (IsInstanceOf(wrapped, type)) {
        answer = wrapped;
    } else {
        for (const Value& instance : instances) {
            if (IsInstanceOf(instance, type)) {
                answer = instance;
                break;
            }
        }
    }
    lookupCache.emplace(type, answer);
    return answer;
}

std::string Product::ToString() const {
    return SimpleClassName(wrapped, "Null") + " (Wrapped)";
}

class CustomInstance::CustomInstanceProducer : public IProducer {
public:
    std::string Name() const override { return std::string(); }
    const std::vector<WantedInjection>& InjectionsNeeded() const override {
        static const std::vector<WantedInjection> none;
        return none;
    }
    TypeRef ConstructingType() const override { return nullptr; }
    IProduct::Anatomy GetAnatomy() const override { return IProduct::Anatomy::Single; }
    std::shared_ptr<IProduct> Construct(std::span<const Value>) override {
        throw std::logic_error("The method or operation is not implemented.");
    }
    const ProducedType* FindMatchingOutput(TypeRef) const override {
        throw std::logic_error("The method or operation is not implemented.");
    }
};

CustomInstance::CustomInstance(Value instance) : Product(std::move(instance), Anatomy::Single) {
    producer = std::make_shared<CustomInstanceProducer>();
}

bool CustomInstance::IsCustomInstanceProducer(const IProducer* producer) {
    return dynamic_cast<const CustomInstanceProducer*>(producer) != nullptr;
}

std::string CustomInstance::GetTypeName() const { return SimpleClassName(wrapped, "null"); }

std::shared_ptr<IProduct> ProductCache::TryGetValue(const IProducer* producer) const {
    auto found = index_.find(producer);
    return found == index_.end() ? nullptr : entries_[found->second].second;
}

std::vector<std::shared_ptr<IProduct>> ProductCache::GetProducts() const {
    std::vector<std::shared_ptr<IProduct>> out;
    out.reserve(entries_.size());
    for (const auto& entry : entries_) out.push_back(entry.second);
    return out;
}

void ProductCache::Add(std::shared_ptr<IProducer> producer, std::shared_ptr<IProduct> result) {
    auto [found, inserted] = index_.emplace(producer.get(), entries_.size());
    if (!inserted) throw std::invalid_argument("An item with the same key has already been added. Key: " + producer->Name());
    entries_.emplace_back(std::move(producer), std::move(result));
}

} // namespace VantrelModules::DI
