// Composition cost in the move-to-back worst case, and the cost of the failure path.
//
// Every parameter is an interface offered only under an implementing class, so each
// resolution walks the whole build-result table (the single-implementor rule).
// A single reversed chain of 160 would need 12,880 attempts, beyond the 10,000 limit, so
// the 160 builders form two reversed chains of 80, interleaved (6,480 attempts); the
// deepest reversed chain the limit allows, 140 (9,870 attempts), is measured beside it.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/bootstrap/AutomaticBootstrapperFactory.h"
#include "core/bootstrap/ISystemBuilder.h"
#include "core/bootstrap/RegisterBootstrapTypes.h"

namespace {

using namespace VantrelModules::Bootstrapping;
using VantrelModules::Foundation::ISystem;
using VantrelModules::Foundation::RegisterSystemBuilder;
using VantrelModules::Foundation::SystemBuilderFor;
using core::reflection::TypeOf;

struct IRoot { virtual ~IRoot() = default; }; // offered by nothing: the failure path's root

template <int C, int N> struct IProduct { virtual ~IProduct() = default; };
template <int C, int N> struct Product : IProduct<C, N> {};
template <int C, int N> struct LinkSystem : ISystem {
    std::shared_ptr<Product<C, N>> product = std::make_shared<Product<C, N>>();
};
// Link N of chain C needs product N-1; link 0 of chain 9 needs the missing root.
template <int C, int N> struct LinkBuilder : SystemBuilderFor<LinkSystem<C, N>> {
    template <class P> explicit LinkBuilder(std::shared_ptr<P>) {}
    LinkBuilder() = default;
    std::shared_ptr<ISystem> Build() override { return std::make_shared<LinkSystem<C, N>>(); }
};

core::reflection::Registry& BenchRegistry() {
    static core::reflection::ScopedRegistry registry;
    static bool registered = [] {
        RegisterCoreBootstrapTypes(registry.Get());
        registry->Interface<IRoot>("Bench.IRoot");
        return true;
    }();
    (void)registered;
    return registry.Get();
}

template <int C, int N> void RegisterLink() {
    auto& r = BenchRegistry();
    const std::string suffix = std::to_string(C) + "_" + std::to_string(N);
    r.Interface<IProduct<C, N>>("Bench.IProduct" + suffix);
    r.Class<Product<C, N>>("Bench.Product" + suffix).template Implements<IProduct<C, N>>();
    r.Class<LinkSystem<C, N>>("Bench.LinkSystem" + suffix)
        .template Implements<ISystem>()
        .Field("product", &LinkSystem<C, N>::product);
    auto builder = RegisterSystemBuilder<LinkBuilder<C, N>>(r, "Bench.LinkBuilder" + suffix);
    if constexpr (N > 0) builder.template Constructor<std::shared_ptr<IProduct<C, N - 1>>>();
    else if constexpr (C == 9) builder.template Constructor<std::shared_ptr<IRoot>>();
    else builder.template Constructor<>();
}

// The chain's builders, last link first.
template <int C, int... N> std::vector<TypeRef> ReversedChain(std::integer_sequence<int, N...>) {
    (RegisterLink<C, N>(), ...);
    std::vector<TypeRef> types{TypeOf<LinkBuilder<C, N>>()...};
    return {types.rbegin(), types.rend()};
}

std::vector<TypeRef> Interleave(const std::vector<TypeRef>& a, const std::vector<TypeRef>& b) {
    std::vector<TypeRef> out;
    for (std::size_t i = 0; i < a.size(); ++i) {
        out.push_back(a[i]);
        out.push_back(b[i]);
    }
    return out;
}

void Compose(benchmark::State& state, const std::vector<TypeRef>& composers) {
    for (auto _ : state) {
        auto objects = AutomaticBootstrapperFactory::Create();
        objects.composerRepository->AddComposerTypes(composers);
        benchmark::DoNotOptimize(objects.automaticBootstrapper->Boot());
    }
}

void BM_Compose160BuildersInReverse(benchmark::State& state) {
    BenchRegistry();
    static const auto composers = Interleave(ReversedChain<0>(std::make_integer_sequence<int, 80>{}),
                                             ReversedChain<1>(std::make_integer_sequence<int, 80>{}));
    Compose(state, composers);
}
BENCHMARK(BM_Compose160BuildersInReverse)->Unit(benchmark::kMillisecond);

void BM_ComposeReversedChainOf140(benchmark::State& state) {
    BenchRegistry();
    static const auto composers = ReversedChain<2>(std::make_integer_sequence<int, 140>{});
    Compose(state, composers);
}
BENCHMARK(BM_ComposeReversedChainOf140)->Unit(benchmark::kMillisecond);

void BM_FailAfter10000Attempts(benchmark::State& state) {
    BenchRegistry();
    static const auto composers = ReversedChain<9>(std::make_integer_sequence<int, 160>{});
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
BENCHMARK(BM_FailAfter10000Attempts)->Unit(benchmark::kMillisecond);

} // namespace
