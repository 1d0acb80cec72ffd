/*
 * Gives the human number stored in the stub at the proxy's last path element, or -1 when that lies
 * outside the group.
 */
#include "game/levels/LevelGroupAsset.h"

#include "game/levels/LevelProxy.h"

namespace levels {

int LevelGroupAsset::GetHumanNumber(const LevelProxy& proxy) const {
    const int index = proxy.Index();
    return ValidateLevelIndex(index) ? levelStubs[index].humanNumber : -1;
}

}  // namespace levels
