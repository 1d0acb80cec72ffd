// The remote configuration section "ViewTutorialsConfiguration": tutorials kept from showing.
#pragma once

#include "core/reflection/fwd.h"

#include <string>
#include <string_view>
#include <vector>

namespace VantrelModules::ViewTutorials {

struct ViewTutorialsConfiguration {
    static constexpr std::string_view QualifiedName = "VantrelModules.ViewTutorials.ViewTutorialsConfiguration";
    static constexpr std::string_view SectionName = "ViewTutorialsConfiguration";
    static constexpr std::string_view BlacklistedTutorialsDescription = "Name of the tutorials that will be prevented from showing.";
    static void Describe(core::reflection::Registry& registry);

    virtual ~ViewTutorialsConfiguration() = default;
    // "BlacklistedTutorials": tutorial names (the definitions' asset names), compared exactly.
    std::vector<std::string> BlacklistedTutorials;
};

}  // namespace VantrelModules::ViewTutorials
