// Tests of the operating-system version read from the engine's text.
#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/Engine.h"
#include "services/device/info/OperatingSystemVersion.h"
#include "services/device/info/SystemInfo.h"

using namespace VantrelModules::SystemInfoHelperModule;

namespace {

class FixedPlatform : public IPlatform {
public:
    explicit FixedPlatform(Type type) : type(type) {}
    Type GetPlatform() const override { return type; }
    Type type;
};

class FixedText : public IEngineSystemInfo {
public:
    explicit FixedText(std::string text) : text(std::move(text)) {}
    std::string OperatingSystem() const override { return text; }
    std::string text;
};

std::string VersionOf(IPlatform::Type platform, const std::string& text) {
    return OperatingSystemVersion(std::make_shared<FixedPlatform>(platform), std::make_shared<FixedText>(text)).Get().ToString();
}

TEST(OperatingSystemVersion, ReadsTheNumberByThePlatformsPattern) {
    using Type = IPlatform::Type;
    struct Case {
        Type platform;
        const char* text;
        const char* version;
    };
    for (Case c : {
             Case{Type::Android, "Android OS 13 / API-33 (TQ3A.230805.001/10316531)", "13.0.0"},
             Case{Type::Android, "Android OS 4.4.2 / API-19 (KOT49H/G900FXXU1ANG2)", "4.4.2"},
             Case{Type::Android, "Android OS 10.1.2.3 / API-29 (x)", "10.1.2"},
             Case{Type::Android, "Android OS 13 API-33", "0.0.1"},
             Case{Type::Android, "Android OS 13. / API-33 (x)", "0.0.1"},
             Case{Type::Android, "Android OS 99999999999 / API-33", "0.0.1"},
             Case{Type::Android, "", "0.0.1"},
             Case{Type::IOS, "iPhone OS 17.2", "17.2.0"},
             Case{Type::OSX, "Mac OS X 14.1.1", "14.1.1"},
             Case{Type::Windows, "Windows 10.0.19045 64bit", "10.0.19045"},
             Case{Type::Windows, "Microsoft Windows 10", "0.0.1"},
             Case{Type::Editor, "Android OS 13 / API-33", "0.0.1"},
         }) {
        EXPECT_EQ(VersionOf(c.platform, c.text), c.version) << c.text;
    }
}

TEST(OperatingSystemVersion, SystemInfoReadsTheEnginesText) {
    engine::Engine engine;
    engine.application().operatingSystem = "Android OS 12.1 / API-32 (SQ3A)";
    EXPECT_EQ(SystemInfo().GetOperatingSystemVersion(), (OperatingSystemVersionValue{12, 1, 0}));
    EXPECT_EQ(OperatingSystemVersionValue::Default().ToString(), "0.0.1");
}

}  // namespace
