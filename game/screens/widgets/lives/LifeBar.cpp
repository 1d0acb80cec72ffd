// The lives bar's template fields.
#include "game/screens/widgets/lives/LifeBar.h"

#include "engine/scene/ComponentRegistry.h"

namespace widgets {

void LifeBar::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "LivesType", &LifeBar::LivesType);
}

}  // namespace widgets
