// The named points of the map's flow at which features may show popups and offers, and the two
// enumerations that pick a placement's list and a runnable's view category.
#pragma once

#include <string>
#include <string_view>
#include <iterator>

namespace placements {

class BreakablePlacementIdentifier;
class NonBreakablePlacementIdentifier;

// Only the four placements below and the empty state's identifier exist; they are statics that
// live for the whole program, so holding a reference or pointer to one is always safe.
class PlacementIdentifier {
public:
    // Declaration order matters: the placement enumerator and the category look-up walk it.
    static const NonBreakablePlacementIdentifier PreAnimateAvatar;
    static const BreakablePlacementIdentifier PostAnimateAvatar;
    static const BreakablePlacementIdentifier SessionStart;
    static const BreakablePlacementIdentifier MapIdle;

    explicit PlacementIdentifier(std::string id) : id_(std::move(id)) {}
    virtual ~PlacementIdentifier() = default;
    PlacementIdentifier(const PlacementIdentifier&) = delete;
    PlacementIdentifier& operator=(const PlacementIdentifier&) = delete;

    const std::string& ID() const { return id_; }

private:
    std::string id_;
};

// Its runnables may break the flow: it goes only to the breakable runner.
class BreakablePlacementIdentifier final : public PlacementIdentifier {
public:
    using PlacementIdentifier::PlacementIdentifier;
};

// No runnable may break the flow: it goes only to the non-breakable runner.
class NonBreakablePlacementIdentifier final : public PlacementIdentifier {
public:
    using PlacementIdentifier::PlacementIdentifier;
};

enum class PlacementBehavior { Skippable = 0, Unskippable = 1 };

enum class PlacementCategory { Monetization = 0, Default = 1 };

// Every category in enumeration order: one view mediator is made for each.
inline constexpr PlacementCategory kAllPlacementCategories[] = {PlacementCategory::Monetization, PlacementCategory::Default};
static_assert(std::size(kAllPlacementCategories) == static_cast<std::size_t>(PlacementCategory::Default) + 1);

std::string_view PlacementCategoryName(PlacementCategory category);

}  // namespace placements
