// A small class graph registered for the container tests: clocks, scores, builders, composers and misfits.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/bootstrap/ISystemBuilder.h"
#include "core/bootstrap/ISystemComposer.h"
#include "core/bootstrap/RegisterBootstrapTypes.h"
#include "core/di/container/DIContainer.h"
#include "core/di/types/GenericTypes.h"
#include "core/reflection/Registry.h"

namespace GameGraph {

using core::reflection::TypeOf;
using core::reflection::Value;
using VantrelModules::DI::ParameterNames;
using VantrelModules::DI::TypeRef;
using VantrelModules::Foundation::ISystem;
using VantrelModules::Foundation::RegisterSystemBuilder;
using VantrelModules::Foundation::SystemBuilderFor;
using VantrelModules::SystemComposition::ISystemComposer;

// Gives container tests a ready-made set of types covering the shapes a container has to deal
// with: plain classes, builders, composers, lists, cycles, missing needs, failing constructors, a
// long chain and generics. Register describes them to a registry and returns the two open generic
// definitions. ContainerOf then makes a container over just the types a caller picks, so the same
// graph serves many small setups. Builders and composers offer products through the fields of
// their systems or of themselves, and Register decides which fields are visible.
struct IClock {
    virtual ~IClock() = default;
};
struct FixedClock : IClock {};
// A second implementation, so a type list holding both clocks has two candidates for IClock.
struct SlowClock : IClock {};

struct IScores {
    virtual ~IScores() = default;
};
// Keeps the clock it was given, so the instance that arrived can be read back; null is accepted,
// and the rival system below passes it.
struct Scores : IScores {
    explicit Scores(std::shared_ptr<IClock> clock) : clock(std::move(clock)) {}
    std::shared_ptr<IClock> clock;
};

struct ScoreSystem : ISystem {
    std::shared_ptr<IScores> scores;
};
struct ScoreSystemBuilder : SystemBuilderFor<ScoreSystem> {
    // Counts constructions of the builder, not calls of Build.
    explicit ScoreSystemBuilder(std::shared_ptr<IClock> clock) : clock(std::move(clock)) { ++built; }
    // Each call makes a new system and a new Scores, but hands on the one clock the builder holds.
    std::shared_ptr<ISystem> Build() override {
        auto system = std::make_shared<ScoreSystem>();
        system->scores = std::make_shared<Scores>(clock);
        return system;
    }
    std::shared_ptr<IClock> clock;
    // One counter for the whole program. Nothing in this header sets it back, so it runs on from
    // test to test within a process.
    static inline int built = 0;
};

// A second source of IScores that needs nothing. Its Scores carries a null clock, which tells it
// apart from one built by ScoreSystemBuilder with a real clock.
struct RivalScoreSystem : ISystem {
    std::shared_ptr<IScores> scores = std::make_shared<Scores>(nullptr);
};
struct RivalScoreSystemBuilder : SystemBuilderFor<RivalScoreSystem> {
    std::shared_ptr<ISystem> Build() override { return std::make_shared<RivalScoreSystem>(); }
};

struct IHud {
    virtual ~IHud() = default;
};
struct Hud : IHud {};
// Both consumes and offers: the IScores comes in through the constructor and the IHud goes out
// through a field. Both are fields, but Register marks scores as private, so only hud is public.
struct HudComposer : ISystemComposer {
    explicit HudComposer(std::shared_ptr<IScores> scores) : scores(std::move(scores)) {}
    std::shared_ptr<IScores> scores;
    std::shared_ptr<IHud> hud = std::make_shared<Hud>();
};

// Offers an IScores of its own, like a builder does.
struct ScoreBoardComposer : ISystemComposer {
    std::shared_ptr<IScores> board = std::make_shared<Scores>(nullptr);
};

// Built by a static method rather than an instance builder.
struct ITuning {
    virtual ~ITuning() = default;
};
struct Tuning : ITuning {};
// Not an ISystem, unlike the other systems here; only its builder's static Build leads to it.
struct TuningSystem {
    virtual ~TuningSystem() = default;
    std::shared_ptr<ITuning> tuning = std::make_shared<Tuning>();
};
struct TuningSystemBuilder {
    // The need is a parameter of the method, not of a constructor, and the clock is dropped once
    // it has been asked for.
    static std::shared_ptr<TuningSystem> Build(std::shared_ptr<IClock>) { return std::make_shared<TuningSystem>(); }
};

// Needs what nobody produces.
struct IMissing {
    virtual ~IMissing() = default;
};
struct INeedy {
    virtual ~INeedy() = default;
};
struct Needy : INeedy {};
// Offers INeedy through a public field, while the field for the unmet need is registered as
// private.
struct NeedySystem : ISystem {
    std::shared_ptr<INeedy> needy = std::make_shared<Needy>();
    std::shared_ptr<IMissing> missing;
};
struct NeedySystemBuilder : SystemBuilderFor<NeedySystem> {
    explicit NeedySystemBuilder(std::shared_ptr<IMissing> missing) : missing(std::move(missing)) {}
    std::shared_ptr<ISystem> Build() override {
        auto system = std::make_shared<NeedySystem>();
        system->missing = missing;
        return system;
    }
    std::shared_ptr<IMissing> missing;
};

// Two builders that need each other's systems.
struct IAlpha {
    virtual ~IAlpha() = default;
};
struct IBeta {
    virtual ~IBeta() = default;
};
// Neither Alpha nor Beta is registered, so the two systems are the only registered way to an
// IAlpha or an IBeta.
struct Alpha : IAlpha {};
struct Beta : IBeta {};
struct AlphaSystem : ISystem {
    std::shared_ptr<IAlpha> alpha = std::make_shared<Alpha>();
};
struct BetaSystem : ISystem {
    std::shared_ptr<IBeta> beta = std::make_shared<Beta>();
};
// Needs an IBeta, which comes from BetaSystem, whose builder needs the IAlpha from this one's
// system; neither can go first.
struct AlphaSystemBuilder : SystemBuilderFor<AlphaSystem> {
    explicit AlphaSystemBuilder(std::shared_ptr<IBeta>) {}
    std::shared_ptr<ISystem> Build() override { return std::make_shared<AlphaSystem>(); }
};
struct BetaSystemBuilder : SystemBuilderFor<BetaSystem> {
    explicit BetaSystemBuilder(std::shared_ptr<IAlpha>) {}
    std::shared_ptr<ISystem> Build() override { return std::make_shared<BetaSystem>(); }
};

// Plain values and lists.
struct Board {
    Board(int width, int height) : width(width), height(height) {}
    virtual ~Board() = default;
    int width, height;
};
struct IPlugin {
    virtual ~IPlugin() = default;
};
struct SoundPlugin : IPlugin {};
struct MusicPlugin : IPlugin {};
using PluginList = std::vector<std::shared_ptr<IPlugin>>;
struct PluginHost {
    // The whole list is a single constructor parameter, not one parameter for each plugin.
    explicit PluginHost(PluginList plugins) : plugins(std::move(plugins)) {}
    virtual ~PluginHost() = default;
    PluginList plugins;
};

struct Exploding {
    // Throws before the object exists, so creating this class cannot succeed.
    Exploding() { throw std::runtime_error("boom"); }
    virtual ~Exploding() = default;
};
struct WrappedExploding {
    WrappedExploding() {
        try {
            throw std::invalid_argument("inner");
        } catch (...) {
            // Has to run inside the handler, since it captures the exception being handled. What
            // leaves the constructor is the runtime_error "wrapper" with the invalid_argument
            // "inner" nested in it.
            std::throw_with_nested(std::runtime_error("wrapper"));
        }
    }
    virtual ~WrappedExploding() = default;
};

// A chain of classes, each needing the next; the last needs nothing.
inline constexpr int ChainEnd = 101;
// The requires clauses leave each link one constructor of its own: Link<0> to Link<100> take the
// next link and Link<101> takes nothing, 102 links in all.
template <int N> struct Link {
    Link() requires(N == ChainEnd) {}
    explicit Link(std::shared_ptr<Link<N + 1>> next) requires(N < ChainEnd) : next(std::move(next)) {}
    virtual ~Link() = default;
    // Link<101> has this member as well; there it points to Link<102> and stays null.
    std::shared_ptr<Link<N + 1>> next;
};
// Link<102> is only named as the type behind the last link's pointer. This empty form replaces the
// general one for it, and C++ requires it to be declared before any use that would instantiate
// Link<102>.
template <> struct Link<ChainEnd + 1> {};

// A generic repository: the open definition and two registered closed forms.
struct IRepoOfInt {
    virtual ~IRepoOfInt() = default;
};
struct RepoOfInt : IRepoOfInt {};
struct RepoOfText {
    virtual ~RepoOfText() = default;
};

template <int N> void RegisterLink(core::reflection::Registry& r) {
    auto builder = r.Class<Link<N>>("Game.Chain.Link" + std::to_string(N));
    // The branch not taken is discarded at compile time, so the last link never asks for a
    // constructor that its requires clause rules out.
    if constexpr (N == ChainEnd) builder.template Constructor<>();
    else builder.template Constructor<std::shared_ptr<Link<N + 1>>>();
}
template <int... N> void RegisterLinks(core::reflection::Registry& r, std::integer_sequence<int, N...>) { (RegisterLink<N>(r), ...); }
template <int... N> std::vector<TypeRef> LinkTypes(int from, std::integer_sequence<int, N...>) {
    std::vector<TypeRef> all{TypeOf<Link<N>>()...};
    // Drops the first links: from = 100 leaves Link<100> and Link<101>. Valid values are 0 to 102,
    // and 102 gives an empty list.
    return std::vector<TypeRef>(all.begin() + from, all.end());
}
// The sequence stops one short of its argument, so ChainEnd + 1 is what brings in Link<101>.
inline std::vector<TypeRef> ChainFrom(int from) { return LinkTypes(from, std::make_integer_sequence<int, ChainEnd + 1>{}); }

// The open definitions have no C++ type behind them, so TypeOf cannot name them; callers reach
// them through these references.
struct Generics {
    TypeRef repoDefinition = nullptr;
    TypeRef repoInterfaceDefinition = nullptr;
};

inline Generics Register(core::reflection::Registry& r) {
    VantrelModules::Bootstrapping::RegisterCoreBootstrapTypes(r);
    r.UseAssembly("Bubbles");
    r.Interface<IClock>("Game.IClock");
    r.Class<FixedClock>("Game.FixedClock").Implements<IClock>().Constructor<>();
    r.Class<SlowClock>("Game.SlowClock").Implements<IClock>().Constructor<>();
    r.Interface<IScores>("Game.IScores");
    r.Class<Scores>("Game.Scores").Implements<IScores>().Constructor<std::shared_ptr<IClock>>(ParameterNames{"clock"});
    r.Class<ScoreSystem>("Game.ScoreSystem").Implements<ISystem>().Field("scores", &ScoreSystem::scores);
    RegisterSystemBuilder<ScoreSystemBuilder>(r, "Game.ScoreSystemBuilder").Constructor<std::shared_ptr<IClock>>(ParameterNames{"clock"});
    r.Class<RivalScoreSystem>("Game.RivalScoreSystem").Implements<ISystem>().Field("scores", &RivalScoreSystem::scores);
    RegisterSystemBuilder<RivalScoreSystemBuilder>(r, "Game.RivalScoreSystemBuilder").Constructor<>();
    r.Interface<IHud>("Game.IHud");
    r.Class<Hud>("Game.Hud").Implements<IHud>().Constructor<>();
    r.Class<HudComposer>("Game.HudComposer")
        .Implements<ISystemComposer>()
        .Constructor<std::shared_ptr<IScores>>(ParameterNames{"scores"})
        .Field("scores", &HudComposer::scores, core::reflection::Visibility::Private)
        .Field("hud", &HudComposer::hud);
    r.Class<ScoreBoardComposer>("Game.ScoreBoardComposer").Implements<ISystemComposer>().Constructor<>().Field("board", &ScoreBoardComposer::board);
    r.Interface<ITuning>("Game.ITuning");
    r.Class<Tuning>("Game.Tuning").Implements<ITuning>().Constructor<>();
    r.Class<TuningSystem>("Game.TuningSystem").Field("tuning", &TuningSystem::tuning);
    r.Class<TuningSystemBuilder>("Game.TuningSystemBuilder").Static().StaticMethod("Build", &TuningSystemBuilder::Build);
    r.Interface<IMissing>("Game.IMissing");
    r.Interface<INeedy>("Game.INeedy");
    // Registered without a constructor, so the class itself gives nothing to call; an INeedy comes
    // from NeedySystem.
    r.Class<Needy>("Game.Needy").Implements<INeedy>();
    r.Class<NeedySystem>("Game.NeedySystem").Implements<ISystem>().Field("needy", &NeedySystem::needy).Field("missing", &NeedySystem::missing, core::reflection::Visibility::Private);
    RegisterSystemBuilder<NeedySystemBuilder>(r, "Game.NeedySystemBuilder").Constructor<std::shared_ptr<IMissing>>(ParameterNames{"missing"});
    r.Interface<IAlpha>("Game.IAlpha");
    r.Interface<IBeta>("Game.IBeta");
    r.Class<AlphaSystem>("Game.AlphaSystem").Implements<ISystem>().Field("alpha", &AlphaSystem::alpha);
    r.Class<BetaSystem>("Game.BetaSystem").Implements<ISystem>().Field("beta", &BetaSystem::beta);
    RegisterSystemBuilder<AlphaSystemBuilder>(r, "Game.AlphaSystemBuilder").Constructor<std::shared_ptr<IBeta>>();
    RegisterSystemBuilder<BetaSystemBuilder>(r, "Game.BetaSystemBuilder").Constructor<std::shared_ptr<IAlpha>>();
    // Both parameters are int, so only their names tell width from height.
    r.Class<Board>("Game.Board").Constructor<int, int>(ParameterNames{"width", "height"});
    r.Interface<IPlugin>("Game.IPlugin");
    r.Class<SoundPlugin>("Game.SoundPlugin").Implements<IPlugin>().Constructor<>();
    r.Class<MusicPlugin>("Game.MusicPlugin").Implements<IPlugin>().Constructor<>();
    r.Class<PluginHost>("Game.PluginHost").Constructor<PluginList>(ParameterNames{"plugins"});
    r.Class<Exploding>("Game.Exploding").Constructor<>();
    r.Class<WrappedExploding>("Game.WrappedExploding").Constructor<>();
    RegisterLinks(r, std::make_integer_sequence<int, ChainEnd + 1>{});

    Generics generics;
    // Described before the repository definition, which refers to it in the next statement.
    generics.repoInterfaceDefinition = r.Describe("Game.IRepo<T>").OpenGeneric({"T"}).Abstract();
    generics.repoDefinition = r.Describe("Game.Repo<T>").OpenGeneric({"T"}).ImplementsEntry(generics.repoInterfaceDefinition);
    TypeRef intArgument = TypeOf<int>();
    // The C++ types are no templates; the attribute is what ties each closed form to its open
    // definition and its type arguments.
    r.Interface<IRepoOfInt>("Game.IRepo<int32>")
        .Attribute(VantrelModules::DI::GenericInstance{generics.repoInterfaceDefinition, {intArgument}});
    r.Class<RepoOfInt>("Game.Repo<int32>")
        .Implements<IRepoOfInt>()
        .Constructor<>()
        .Attribute(VantrelModules::DI::GenericInstance{generics.repoDefinition, {intArgument}});
    // Implements no interface, and no IRepo<T> closed over a string is registered, so of the two
    // closed repositories only the int one has an interface.
    r.Class<RepoOfText>("Game.Repo<string>")
        .Constructor<>()
        .Attribute(VantrelModules::DI::GenericInstance{generics.repoDefinition, {TypeOf<std::string>()}});
    return generics;
}

// A container over exactly the given types.
inline std::unique_ptr<VantrelModules::DI::DIContainer> ContainerOf(std::vector<TypeRef> types) {
    // The container sees only the types listed here, even though the registry knows the whole
    // graph.
    return std::make_unique<VantrelModules::DI::DIContainer>(std::make_shared<VantrelModules::DI::TypeList>(std::move(types)));
}

} // namespace GameGraph
