// A runnable registry that keeps what is registered, so a test can run the placement a builder made.
#pragma once

#include <memory>
#include <vector>

#include "game/screens/placements/RunnableRegistry.h"

namespace placements_test {

class KeepingRunnableRegistry final : public placements::IPlacementRunnableRegistry {
public:
    using IPlacementRunnableRegistry::RegisterRunnable;
    void RegisterRunnable(std::shared_ptr<placements::IPlacementRunnable> runnable) override { runnables.push_back(std::move(runnable)); }
    std::vector<std::shared_ptr<placements::IPlacementRunnable>> GetRunnables(const placements::PlacementIdentifier&,
                                                                             placements::PlacementBehavior) override {
        return runnables;
    }
    std::vector<std::shared_ptr<placements::IPlacementRunnable>> runnables;
};

}  // namespace placements_test
