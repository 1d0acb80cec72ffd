// Registry look-ups of a class's constructor and members, and calls through them.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "core/reflection/ClassBuilder.h"

namespace {

// Times look-ups in a reflection registry and calls through what they return. Each benchmark
// starts by building a Fixture, which registers five empty interfaces, a Service that implements
// them all and a Builder that takes one shared pointer of each. The Fixture is the first local of
// each benchmark, so it outlives the type pointers and values taken after it.
struct IA { virtual ~IA() = default; };
struct IB { virtual ~IB() = default; };
struct IC { virtual ~IC() = default; };
struct ID { virtual ~ID() = default; };
struct IE { virtual ~IE() = default; };
// Five polymorphic bases sit at different offsets in one object, so turning a Service pointer into
// an interface pointer can change its address.
struct Service : IA, IB, IC, ID, IE {};

struct Builder {
    // Inside each initialiser's brackets the name means the parameter, not the field. The pointers
    // come in by value and are moved on, so storing them adds no second reference count change.
    Builder(std::shared_ptr<IA> a, std::shared_ptr<IB> b, std::shared_ptr<IC> c, std::shared_ptr<ID> d, std::shared_ptr<IE> e)
        : a(std::move(a)), b(std::move(b)), c(std::move(c)), d(std::move(d)), e(std::move(e)) {}
    std::shared_ptr<IA> a;
    std::shared_ptr<IB> b;
    std::shared_ptr<IC> c;
    std::shared_ptr<ID> d;
    std::shared_ptr<IE> e;
    int count = 0;
    std::string name = "builder";
    std::string Name() const { return name; }
    // Returns the running total, not the amount added: from 0, Add(2) gives 2 and then Add(3)
    // gives 5.
    int Add(int x) { return count += x; }
};

struct Fixture {
    core::reflection::ScopedRegistry scope;
    Fixture() {
        auto& r = scope.Get();
        r.UseAssembly("Bubbles");
        r.Interface<IA>("B.IA");
        r.Interface<IB>("B.IB");
        r.Interface<IC>("B.IC");
        r.Interface<ID>("B.ID");
        r.Interface<IE>("B.IE");
        r.Class<Service>("B.Service").Implements<IA, IB, IC, ID, IE>();
        // The constructor's types must follow the C++ parameter order. The field count is public
        // in the struct but registered as Private, so its visibility in the registry is decided
        // here.
        r.Class<Builder>("B.Builder")
            .Constructor<std::shared_ptr<IA>, std::shared_ptr<IB>, std::shared_ptr<IC>, std::shared_ptr<ID>, std::shared_ptr<IE>>()
            .Field("a", &Builder::a).Field("b", &Builder::b).Field("c", &Builder::c).Field("d", &Builder::d).Field("e", &Builder::e)
            .Field("count", &Builder::count, core::reflection::Visibility::Private)
            .Property("Name", &Builder::Name)
            .Method("Add", &Builder::Add);
    }
};

void ConstructorLookup(benchmark::State& state) {
    Fixture fixture;
    for (auto _ : state) benchmark::DoNotOptimize(core::reflection::TypeOf<Builder>()->PublicConstructors());
}
BENCHMARK(ConstructorLookup);

void ConstructWithFiveInterfaces(benchmark::State& state) {
    Fixture fixture;
    auto service = core::reflection::Value::From(std::make_shared<Service>());
    // One value fills all five slots, since a Service can stand in for each interface.
    std::vector<core::reflection::Value> arguments(5, service);
    // The Fixture registers a single constructor, so front() is the five-pointer one. It is found
    // before the loop, which leaves only Invoke in the timing.
    const auto* constructor = core::reflection::TypeOf<Builder>()->PublicConstructors().front();
    for (auto _ : state) benchmark::DoNotOptimize(constructor->Invoke(arguments));
}
BENCHMARK(ConstructWithFiveInterfaces);

void MemberLookupByName(benchmark::State& state) {
    Fixture fixture;
    const auto* type = core::reflection::TypeOf<Builder>();
    // The type is already at hand, so one iteration is three look-ups by name, and the reported
    // time is their sum.
    for (auto _ : state) {
        benchmark::DoNotOptimize(type->GetField("count"));
        benchmark::DoNotOptimize(type->GetProperty("Name"));
        benchmark::DoNotOptimize(type->GetMethod("Add"));
    }
}
BENCHMARK(MemberLookupByName);

void ListInstanceMembers(benchmark::State& state) {
    Fixture fixture;
    const auto* type = core::reflection::TypeOf<Builder>();
    for (auto _ : state) {
        benchmark::DoNotOptimize(type->GetFields(core::reflection::BindingFlags::Instance | 48));
        benchmark::DoNotOptimize(type->GetProperties(core::reflection::BindingFlags::Instance | 48));
    }
}
BENCHMARK(ListInstanceMembers);

void ReadFieldsAsDeclaredTypes(benchmark::State& state) {
    Fixture fixture;
    auto service = core::reflection::Value::From(std::make_shared<Service>());
    std::vector<core::reflection::Value> arguments(5, service);
    auto builder = core::reflection::TypeOf<Builder>()->PublicConstructors().front()->Invoke(arguments);
    // The list is taken once, so an iteration costs one read for each listed field and not the
    // listing.
    const auto fields = core::reflection::TypeOf<Builder>()->GetFields();
    for (auto _ : state) {
        // Each value is asked for as its field's own declared type, so the loop needs no code per
        // type.
        for (const auto* field : fields) benchmark::DoNotOptimize(field->GetValue(builder).RawAs(field->fieldType));
    }
}
BENCHMARK(ReadFieldsAsDeclaredTypes);

void TypeOfLookup(benchmark::State& state) {
    Fixture fixture;
    // The Fixture's Interface call names IC itself; this looks up the pointer type used by
    // Builder's constructor and its field c.
    for (auto _ : state) benchmark::DoNotOptimize(core::reflection::TypeOf<std::shared_ptr<IC>>());
}
BENCHMARK(TypeOfLookup);

} // namespace
