// The engine of the content tests: the fixture map's data folder, the toolkit's and the map's
// components, and two test components whose properties the element data sets.
#pragma once

#include "engine/scene/TemplateAssets.h"
#include "engine/skeleton/SkeletonData.h"
#include "game/map/streaming/dots/MapProgressionEnabler.h"
#include "ui/toolkit/elements/templates/InstantiatorBase.h"
#include "game/map/streaming/RegisterMapStreamingTypes.h"
#include "runtime/util/time/DateTime.h"
#include "tests/game/map/streaming/MapStreamingFakes.h"
#include "ui/toolkit/ToolkitRegistration.h"
#include "ui/toolkit/elements/MethodReference.h"
#include "ui/toolkit/elements/templates/OverrideProperties.h"
#include "ui/toolkit/elements/UIToolkitContext.h"

namespace map_streaming_test {

// Sets up an engine for the map content tests and supplies two components that make hidden effects
// visible. The fixture clears the shared services, points the engine at the fixture data and
// registers the components, in that order, so a derived fixture can load templates in its own
// constructor. One component stores whatever value a property setter receives, the other notes a
// loader flag at the moment its object is made.
enum class DecorationKind { Small = 0, Big = 1 };

// One override property of each text-settable kind, and one that is not.
class TestDecoration : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "TestDecoration";
    static void DescribeProperties(OmbrelUI::OverridePropertyTable& t) {
        t.Property<TestDecoration, std::int32_t>("Count", nullptr, [](TestDecoration& d, std::int32_t v) { d.count = v; });
        t.Property<TestDecoration, std::int64_t>("Big", nullptr, [](TestDecoration& d, std::int64_t v) { d.big = v; });
        t.Property<TestDecoration, std::uint32_t>("Unsigned", nullptr, [](TestDecoration& d, std::uint32_t v) { d.unsignedValue = v; });
        t.Property<TestDecoration, float>("Scale", nullptr, [](TestDecoration& d, float v) { d.scale = v; });
        t.Property<TestDecoration, double>("Weight", nullptr, [](TestDecoration& d, double v) { d.weight = v; });
        t.Property<TestDecoration, std::string>("Title", nullptr, [](TestDecoration& d, const std::string& v) { d.title = v; });
        t.Property<TestDecoration, bool>("Shiny", nullptr, [](TestDecoration& d, bool v) { d.shiny = v; });
        t.Property<TestDecoration, engine::Color>("Tint", nullptr, [](TestDecoration& d, engine::Color v) { d.tint = v; });
        t.Property<TestDecoration, runtime::util::DateTime>("Planted", nullptr, [](TestDecoration& d, runtime::util::DateTime v) { d.planted = v; });
        t.EnumProperty<TestDecoration, DecorationKind>("Kind", nullptr, [](TestDecoration& d, DecorationKind v) { d.kind = v; },
                                                       {{"Small", DecorationKind::Small}, {"Big", DecorationKind::Big}});
        // A method reference cannot be set from text; counting the calls lets a test prove that
        // the setter was never reached.
        t.Property<TestDecoration, OmbrelUI::MethodReference>("OnTap", nullptr, [](TestDecoration& d, OmbrelUI::MethodReference) { ++d.taps; });
    }
    // Count, scale, title and tint start at values other than zero or empty, so a test can tell a
    // value that was kept from one that was reset.
    std::int32_t count = 3;
    std::int64_t big = 0;
    std::uint32_t unsignedValue = 0;
    float scale = 1.5f;
    double weight = 0.0;
    std::string title = "template";
    bool shiny = false;
    engine::Color tint{0.5f, 0.5f, 0.5f, 0.5f};
    // Empty until the setter runs, so a date that could not be read leaves no value at all.
    std::optional<runtime::util::DateTime> planted;
    DecorationKind kind = DecorationKind::Small;
    int taps = 0;
};

// Records whether the skeleton loader's caching flag was up while the object was made.
class SkeletonFlagProbe : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "SkeletonFlagProbe";
    bool flagWhenMade = false;

protected:
    // Awake runs while the object is being made, which is the only time the flag is expected to be
    // up; reading it later would find it lowered.
    void Awake() override { flagWhenMade = engine::SkeletonData::LoadSkeletonDataUsingCaching; }
};

class MapContentTest : public ::testing::Test {
protected:
    MapContentTest() {
        OmbrelUI::UIToolkitContext::Reset();
        engine.application().dataPath = FixturePath("data");
        OmbrelUI::RegisterUIToolkitComponents(engine.registry());
        RegisterMapStreamingComponents(engine.registry());
        engine.registry().Describe<TestDecoration>();
        engine.registry().Describe<SkeletonFlagProbe>();
        // The registry knows how to make the component, while this table knows its settable
        // properties; without this entry the element data would find nothing to set.
        OmbrelUI::OverridePropertyTable::Of(engine.registry()).Describe<TestDecoration>();
    }
    ~MapContentTest() override {
        // The services and the toolkit context are shared by the whole process, so they are
        // cleared before the next test. This runs while the engine member still exists.
        MapDotServices::Reset();
        OmbrelUI::UIToolkitContext::Reset();
    }

    engine::Engine engine;
};

}  // namespace map_streaming_test
