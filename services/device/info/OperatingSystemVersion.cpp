// The operating-system version from the engine's text.
#include "services/device/info/OperatingSystemVersion.h"

#include <charconv>
#include <optional>
#include <regex>
#include <vector>

#include "engine/device/Application.h"

namespace VantrelModules::SystemInfoHelperModule {

namespace {

// A non-empty run of digits that fits a 32-bit number.
std::optional<std::int32_t> ParsePart(const std::string& text) {
    if (text.empty()) return std::nullopt;
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

}  // namespace

const OperatingSystemVersionValue& OperatingSystemVersionValue::Default() {
    static const OperatingSystemVersionValue value{0, 0, 1};
    return value;
}

std::string EngineSystemInfo::OperatingSystem() const { return engine::Application::operatingSystem(); }

OperatingSystemVersion::OperatingSystemVersion(std::shared_ptr<IPlatform> platform, std::shared_ptr<IEngineSystemInfo> engineSystemInfo)
    : platform(std::move(platform)), engineSystemInfo(std::move(engineSystemInfo)) {
    patterns[IPlatform::Type::IOS] = R"(.*OS ([0-9\.]+))";
    patterns[IPlatform::Type::Android] = R"(.*OS ([0-9\.]+).* \/.*)";
    patterns[IPlatform::Type::OSX] = R"(.*OS X ([0-9\.]+))";
    patterns[IPlatform::Type::Windows] = R"(^Windows ([0-9\.]+))";
}

OperatingSystemVersionValue OperatingSystemVersion::Get() const {
    try {
        const auto pattern = patterns.find(platform->GetPlatform());
        if (pattern == patterns.end()) return OperatingSystemVersionValue::Default();
        const std::string text = engineSystemInfo->OperatingSystem();
        std::smatch match;
        const std::regex expression(pattern->second, std::regex::ECMAScript);
        if (!std::regex_search(text, match, expression)) return OperatingSystemVersionValue::Default();
        std::vector<std::string> parts;
        const std::string captured = match[1].str();
        std::size_t start = 0;
        while (true) {
            const std::size_t dot = captured.find('.', start);
            parts.push_back(captured.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
            if (dot == std::string::npos) break;
            start = dot + 1;
        }
        while (parts.size() < 3) parts.emplace_back("0");
        const auto major = ParsePart(parts[0]);
        const auto minor = ParsePart(parts[1]);
        const auto build = ParsePart(parts[2]);
        if (!major || !minor || !build) return OperatingSystemVersionValue::Default();
        return OperatingSystemVersionValue{*major, *minor, *build};
    } catch (const std::exception&) {
        return OperatingSystemVersionValue::Default();
    }
}

}  // namespace VantrelModules::SystemInfoHelperModule
