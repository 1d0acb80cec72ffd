/*
 * Holds the one shared RewardServices, built at the first call of Current.
 */
#include "game/screens/rewards/RewardServices.h"

namespace rewards {

RewardServices& RewardServices::Current() {
    static RewardServices services;
    return services;
}

}  // namespace rewards
