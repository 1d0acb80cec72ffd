// ISystemComposer: the marker of a composer that wires its module inside its own constructor.
#pragma once

#include <string_view>

namespace VantrelModules::SystemComposition {

// The bootstrapper harvests the composer's own registered instance fields and
// properties once it is constructed.
class ISystemComposer {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.SystemComposition.ISystemComposer";
    virtual ~ISystemComposer() = default;
};

} // namespace VantrelModules::SystemComposition
