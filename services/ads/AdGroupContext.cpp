/*
 * Builds the list of known placement names as a fresh vector on each call, copying explicitly
 * because std::string has no implicit conversion from std::string_view.
 */
#include "services/ads/AdGroupContext.h"

namespace VantrelModules::Ads::Analytics {

std::vector<std::string> AdGroupContext::GetIdentifiers() {
    return {std::string(POPUP),      std::string(MAIN_MAP_BUTTON), std::string(VANTREL_HUB), std::string(OUT_OF_LIVES),
            std::string(SHOP_VIEW),  std::string(LEVEL_OBJECTIVE), std::string(LEVEL_START), std::string(IN_LEVEL),
            std::string(OUT_OF_MOVES), std::string(AFTERMATH),     std::string(DEFAULT),     std::string(DEBUG)};
}

}  // namespace VantrelModules::Ads::Analytics
