// The marker that makes a class a configuration section, decoded from the member of that name.
#pragma once

#include <string>

namespace Vantrel {

// Attach to a section class's registration: .Attribute(Vantrel::ConfigProviderAttribute{"LivesConfig"}).
// A class may carry several, one per name it is read under.
struct ConfigProviderAttribute {
    std::string Name;
};

}  // namespace Vantrel
