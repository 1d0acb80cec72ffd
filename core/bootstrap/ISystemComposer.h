// ISystemComposer: the marker of a composer that wires its module inside its own constructor.
#pragma once

namespace VantrelModules::SystemComposition {

// The bootstrapper harvests the composer's own registered instance fields and
// properties once it is constructed.
class ISystemComposer {
public:
    virtual ~ISystemComposer() = default;
};

} // namespace VantrelModules::SystemComposition
