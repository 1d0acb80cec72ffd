// Composition cost in the move-to-back worst case, beside its floor (the same objects made
// directly), and the cost of the failure path.
//
// Every parameter is an interface offered only under an implementing class, so each
// resolution walks the whole build-result table (the single-implementor rule).
// A single reversed chain of 160 would need 12,880 attempts, beyond the 10,000 limit, so
// the 160 builders form two reversed chains of 80, interleaved (6,480 attempts). The
// failure path drops the first link of one chain, so that chain waits until the limit.
//
// Builders and products are registry entries described by hand around one C++ builder
// class, which keeps this program quick to compile; systems need a C++ class each, since
// a built system is harvested through its run-time class.
#include "bench/support/Goals.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/bootstrap/AutomaticBootstrapperFactory.h"
#include "core/bootstrap/ISystemBuilder.h"
#include "core/bootstrap/RegisterBootstrapTypes.h"
#include "core/reflection/RegisterCoreReflectionTypes.h"

namespace {

using namespace VantrelModules::Bootstrapping;
using VantrelModules::Foundation::ISystem;
using VantrelModules::Foundation::ISystemBuilder;
using VantrelModules::Foundation::SystemTypeAttribute;
using core::reflection::TypeInfo;
using core::reflection::TypeOf;
using core::reflection::Value;

constexpr int kChainLength = 80;
constexpr int kLinks = 2 * kChainLength;

struct Product {};

// Only the system class differs per link; everything else is shared.
struct LinkSystemBase : ISystem {
    Value product;
};
template <int K> struct LinkSystem : LinkSystemBase {};
template <int K> std::shared_ptr<LinkSystemBase> MakeSystem() { return std::make_shared<LinkSystem<K>>(); }

struct LinkBuilder : ISystemBuilder {
    std::shared_ptr<LinkSystemBase> (*make)() = nullptr;
    const TypeInfo* systemType = nullptr;
    const TypeInfo* productType = nullptr;
    std::shared_ptr<ISystem> Build() override {
        auto system = make();
        system->product = Value(productType, std::make_shared<Product>());
        return system;
    }
    const TypeInfo* GetSystemType() const override { return systemType; }
};

TypeInfo& Writable(const TypeInfo* entry) { return const_cast<TypeInfo&>(*entry); }

core::reflection::Registry& BenchRegistry() {
    static core::reflection::ScopedRegistry registry;
    return registry.Get();
}

// Link k needs the product of link k-1, except the first link of each chain.
TypeRef DescribeLink(int k, TypeRef previousProduct, TypeRef system, std::shared_ptr<LinkSystemBase> (*make)()) {
    auto& r = BenchRegistry();
    const std::string suffix = std::to_string(k);
    const TypeInfo* iface = r.Describe("Bench.IProduct" + suffix);
    Writable(iface).kind = core::reflection::TypeKind::Interface;
    Writable(iface).isAbstract = true;
    const TypeInfo* product = r.Describe("Bench.Product" + suffix).ImplementsEntry(iface);

    core::reflection::FieldInfo field;
    field.name = "product";
    field.declaringType = system;
    field.fieldType = product;
    field.getter = [](const Value& target) {
        return static_cast<const LinkSystemBase*>(target.TryGet<ISystem>())->product;
    };
    Writable(system).fields.push_back(std::move(field));

    const TypeInfo* builder = r.Describe("Bench.LinkBuilder" + suffix);
    TypeInfo& b = Writable(builder);
    b.interfaces.push_back(TypeOf<ISystemBuilder>());
    b.bases.push_back({TypeOf<ISystemBuilder>(), [](void* p) -> void* {
                           return static_cast<ISystemBuilder*>(static_cast<LinkBuilder*>(p));
                       }});
    b.attributes.push_back(Value::From(SystemTypeAttribute{system}));
    core::reflection::ConstructorInfo constructor;
    constructor.declaringType = builder;
    if (previousProduct) constructor.parameterTypes = {previousProduct};
    constructor.factory = [builder, system, product, make](std::span<const Value>) {
        auto instance = std::make_shared<LinkBuilder>();
        instance->make = make;
        instance->systemType = system;
        instance->productType = product;
        return Value(builder, instance);
    };
    b.constructors.push_back(std::move(constructor));
    return iface;
}

template <int... K> std::vector<TypeRef> RegisterLinks(std::integer_sequence<int, K...>) {
    auto& r = BenchRegistry();
    core::reflection::RegisterCoreReflectionTypes(r);
    RegisterCoreBootstrapTypes(r);
    const TypeRef systems[] = {
        r.Class<LinkSystem<K>>("Bench.LinkSystem" + std::to_string(K)).template Implements<ISystem>().Entry()...};
    std::shared_ptr<LinkSystemBase> (*const makers[])() = {&MakeSystem<K>...};
    std::vector<TypeRef> builders;
    TypeRef previous = nullptr;
    for (int k = 0; k < kLinks; ++k) {
        previous = DescribeLink(k, k % kChainLength == 0 ? nullptr : previous, systems[k], makers[k]);
        builders.push_back(r.FindByFullName("Bench.LinkBuilder" + std::to_string(k)));
    }
    return builders;
}

// Two chains, each listed last link first, interleaved: chain 0's links are even positions.
const std::vector<TypeRef>& OneHundredSixtyBuilders() {
    static const std::vector<TypeRef> composers = [] {
        BenchRegistry();
        auto links = RegisterLinks(std::make_integer_sequence<int, kLinks>{});
        std::vector<TypeRef> out;
        for (int n = kChainLength - 1; n >= 0; --n) {
            out.push_back(links[n]);
            out.push_back(links[kChainLength + n]);
        }
        return out;
    }();
    return composers;
}

void BM_Compose160BuildersInReverse(benchmark::State& state) {
    const auto& composers = OneHundredSixtyBuilders();
    for (auto _ : state) {
        auto objects = AutomaticBootstrapperFactory::Create();
        objects.composerRepository->AddComposerTypes(composers);
        benchmark::DoNotOptimize(objects.automaticBootstrapper->Boot());
    }
}
BENCHMARK(BM_Compose160BuildersInReverse)->Unit(benchmark::kMicrosecond);

// The floor: the same builders, systems and products made directly, in dependency order, and
// kept as long.
void BM_FloorConstruct160Directly(benchmark::State& state) {
    const auto& composers = OneHundredSixtyBuilders();
    struct Link {
        std::shared_ptr<LinkSystemBase> (*make)();
        const TypeInfo* system;
        const TypeInfo* product;
    };
    std::vector<Link> links;
    for (int k = 0; k < kLinks; ++k) {  // what each builder's factory captured, read once
        const TypeInfo* builder = BenchRegistry().FindByFullName("Bench.LinkBuilder" + std::to_string(k));
        auto made = builder->constructors.front().factory(std::span<const Value>{});
        const auto* instance = static_cast<const LinkBuilder*>(made.Instance().get());
        links.push_back({instance->make, instance->systemType, instance->productType});
    }
    benchmark::DoNotOptimize(composers);
    for (auto _ : state) {
        std::vector<std::shared_ptr<LinkBuilder>> builders;
        std::vector<std::shared_ptr<ISystem>> systems;
        builders.reserve(kLinks);
        systems.reserve(kLinks);
        for (const Link& link : links) {
            auto builder = std::make_shared<LinkBuilder>();
            builder->make = link.make;
            builder->systemType = link.system;
            builder->productType = link.product;
            systems.push_back(builder->Build());
            builders.push_back(std::move(builder));
        }
        benchmark::DoNotOptimize(systems.data());
    }
}
BENCHMARK(BM_FloorConstruct160Directly)->Unit(benchmark::kMicrosecond);

void BM_FailAfter10000Attempts(benchmark::State& state) {
    // Without the first link of chain 0 (listed second to last), the rest of it never builds.
    std::vector<TypeRef> composers = OneHundredSixtyBuilders();
    composers.erase(composers.end() - 2);
    for (auto _ : state) {
        auto objects = AutomaticBootstrapperFactory::Create();
        objects.composerRepository->AddComposerTypes(composers);
        try {
            objects.automaticBootstrapper->Boot();
        } catch (const BootstrapException& e) {
            benchmark::DoNotOptimize(e.what());
        }
    }
}
BENCHMARK(BM_FailAfter10000Attempts)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return bench::RunWithGoals(argc, argv, {bench::Goal::Ratio("composition of 160 builders over direct construction",
                                                               "BM_Compose160BuildersInReverse", "BM_FloorConstruct160Directly", 5.0)});
}
