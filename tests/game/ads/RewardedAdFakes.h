// A rewards section set from JSON by the test.
#pragma once

#include <memory>
#include <string>

#include "game/ads/RewardedAdConfig.h"
#include "runtime/json/JsonSerializer.h"

namespace ads_test {

class FixedRewardedConfig final : public Fablewick::Ads::RewardedAdConfigGetter {
public:
    std::shared_ptr<Fablewick::Ads::RewardedAdConfig> Get() override { return section; }
    void Set(const std::string& json) { section = JsonSerializer::Decode<std::shared_ptr<Fablewick::Ads::RewardedAdConfig>>(json); }
    std::shared_ptr<Fablewick::Ads::RewardedAdConfig> section;
};

}  // namespace ads_test
