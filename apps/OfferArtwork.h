// The pictures the run's own content host serves for the first-start special offer, as live-ops
// would upload them: the offer screen's backdrop and its side button on the map. Drawn here, so
// that the play folder needs no image files; each call draws the same pixels.
#pragma once

#include <memory>

#include "engine/rendering/Material.h"

namespace apps {

// 300 x 410, half the offer screen's artwork quad: a violet card with a gold rim, a band under
// the timer, a red badge behind the discount and a few bubbles along its sides.
std::shared_ptr<engine::Texture2D> DrawOfferArtwork();

// 64 x 64: a red badge with a gold rim, for the offer's side button.
std::shared_ptr<engine::Texture2D> DrawOfferButtonArtwork();

}  // namespace apps
