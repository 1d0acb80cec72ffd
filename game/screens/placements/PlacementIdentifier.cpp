// The four placements, created once in declaration order.
#include "game/screens/placements/PlacementIdentifier.h"

namespace placements {

// Defines the four shared placements, of which only PreAnimateAvatar has the non-breakable type,
// and the text name of each category.
const NonBreakablePlacementIdentifier PlacementIdentifier::PreAnimateAvatar{"PreAnimateAvatar"};
const BreakablePlacementIdentifier PlacementIdentifier::PostAnimateAvatar{"PostAnimateAvatar"};
const BreakablePlacementIdentifier PlacementIdentifier::SessionStart{"SessionStart"};
const BreakablePlacementIdentifier PlacementIdentifier::MapIdle{"MapIdle"};

std::string_view PlacementCategoryName(PlacementCategory category) {
    switch (category) {
        case PlacementCategory::Monetization: return "Monetization";
        case PlacementCategory::Default: return "Default";
    }
    // Reached only by a value outside the enumeration, such as 2 cast to it.
    return "Monetization";
}

}  // namespace placements
