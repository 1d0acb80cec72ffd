// ReviewRunMarker: runs the review prompt once per run of the app, at the first main-map visit
// that has settled (its map popups shown). Later visits of the same run pass.
#pragma once

#include "core/fibers/Coroutine.h"

#include <memory>

namespace core::reflection {
class Registry;
}

namespace VantrelModules::Review {

class ReviewManagerBase;

class ReviewRunMarker {
public:
    // std::invalid_argument without a manager.
    explicit ReviewRunMarker(std::shared_ptr<ReviewManagerBase> manager);

    // The prompt's routine at the first call, nothing afterwards; the routine keeps the manager.
    [[nodiscard]] Fibers::Coroutine OnMapSettled();
    bool Marked() const { return marked; }

private:
    std::shared_ptr<ReviewManagerBase> manager;
    bool marked = false;
};

// The section and the manager, for the configuration and the manager repository.
void RegisterReviewTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::Review
