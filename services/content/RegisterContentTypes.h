// Registers the classes of services_content.
#pragma once

namespace core::reflection {
class Registry;
}

namespace VantrelModules::Content {

void RegisterContentTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::Content
