// A small registry of code units and classes for the scanner and wrapper tests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/reflection/ClassBuilder.h"

namespace scanner_fixture {

// Builds the one set of types and units that the scanner and wrapper tests query. Register names a
// unit with UseAssembly and then declares types, which belong to the unit named last. Declaration
// order matters, since the tests compare results as ordered lists. Names turns a result into plain
// strings for those comparisons.
struct Marker {};
struct SubMarker : Marker {};
struct Other {};

struct IService {
    virtual ~IService() = default;
};
struct IExtra : IService {};
struct Root {
    virtual ~Root() = default;
    void Run() {}
    static void Helper() {}
};
struct AbstractBase : Root {
    virtual void Go() = 0;
};
struct Concrete : AbstractBase, IExtra {
    void Go() override {}
};
struct MoreConcrete : Concrete {};
struct StaticHolder {
    static void Command() {}
    static void Hidden() {}
};
struct Outer {};
struct NestedStatic {};
struct Internal {};
struct EditorOnly {};
struct InTests {};
struct InUi {};
struct Platform {};

// Accepts registry pointers, which expose a name field, as well as wrappers with a Name() method;
// the branch is chosen at compile time. Walking a lazy query here is what runs it.
inline std::vector<std::string> Names(const auto& sequence) {
    std::vector<std::string> out;
    for (const auto& item : sequence) {
        if constexpr (requires { item->name; }) out.push_back(item->name);
        else out.push_back(item.Name());
    }
    return out;
}

// Units: the main unit, one package with its editor and tests units, a platform unit.
inline void Register(core::reflection::Registry& r) {
    using core::reflection::Visibility;
    // Thirteen types follow before the next unit, a count the tests check.
    r.UseAssembly("Bubbles, Version=1.2.0.0, Culture=neutral, PublicKeyToken=null");
    r.Class<Marker>("Game.Marker");
    r.Class<SubMarker>("Game.SubMarker").Base<Marker>();
    r.Class<Other>("Game.Other");
    r.Interface<IService>("Game.IService").Attribute(Marker{});
    r.Interface<IExtra>("Game.IExtra").Implements<IService>();
    r.Class<Root>("Game.Root").Method("Run", &Root::Run).StaticMethod("Helper", &Root::Helper);
    r.Class<AbstractBase>("Game.AbstractBase").Base<Root>().Attribute(Marker{});
    // The two equal attributes stay separate entries on the type.
    r.Class<Concrete>("Game.Concrete").Base<AbstractBase>().Implements<IExtra>().Attribute(Other{}).Attribute(Other{});
    r.Class<MoreConcrete>("Game.MoreConcrete").Base<Concrete>().Attribute(SubMarker{});
    r.Class<StaticHolder>("Game.StaticHolder")
        .Static()
        .Attribute(Marker{})
        .StaticMethod("Command", &StaticHolder::Command, Marker{})
        .StaticMethod("Hidden", &StaticHolder::Hidden, Visibility::Private, Marker{});
    r.Class<Outer>("Game.Outer");
    r.Class<NestedStatic>("NestedStatic").NestedIn<Outer>().Static().Attribute(Marker{});
    // Carries no Marker, so attribute queries miss it.
    r.Class<Internal>("Game.Internal").NonPublic().Static();
    r.UseAssembly("com.vantrel.ui");
    r.Class<InUi>("VantrelModules.UI.InUi").Attribute(Marker{});
    r.UseAssembly("com.vantrel.ui.editor");
    r.Class<EditorOnly>("VantrelModules.UI.EditorOnly").Attribute(Marker{});
    r.UseAssembly("com.vantrel.ui.tests");
    r.Class<InTests>("VantrelModules.UI.InTests").Attribute(Marker{});
    r.UseAssembly("System.Platform");
    // Marked, yet neither the main unit nor a package, so scans have to skip it even when the
    // filter is All.
    r.Class<Platform>("System.Platform").Attribute(Marker{});
}

} // namespace scanner_fixture
