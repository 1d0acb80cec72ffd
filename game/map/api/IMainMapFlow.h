// IMainMapFlow: marks the main map's flow among the owners of the full screen; the map music, the
// cloud synchronisation and the level release tell it from other owners by this type (a cast from
// the owner they are handed).
#pragma once

namespace map {

class IMainMapFlow {
public:
    virtual ~IMainMapFlow() = default;
};

}  // namespace map
