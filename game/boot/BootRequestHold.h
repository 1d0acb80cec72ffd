// The play level's request hold over the boot's request block.
#pragma once

#include "game/boot/Boot.h"
#include "game/flow/api/IRequestHold.h"

namespace Fablewick {

// Hold is `IsRequestsBlocked + true`, Release `+ false`: a level's hold blocks requests while
// nothing else has released them.
class BootRequestHold final : public VantrelModules::PuzzleCore::LevelPlaying::IRequestHold {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.BootRequestHold";
    void Hold() override { Boot::IsRequestsBlocked = Boot::IsRequestsBlocked + true; }
    void Release() override { Boot::IsRequestsBlocked = Boot::IsRequestsBlocked + false; }
};

}  // namespace Fablewick
