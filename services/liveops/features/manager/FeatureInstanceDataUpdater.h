// Brings a running instance's schedule data up to what the server lists now.
#pragma once

#include <cstdint>
#include <memory>

#include "services/liveops/features/data/FeatureData.h"

namespace VantrelModules::FeatureManager {

struct FeatureInstanceDataUpdater {
    // Copies the durations and the start, sets the end to the new corrected end as a 32-bit value
    // (an unset end stays unset: it is stored as -1), and takes the new metadata only when it has
    // an entry; the id, type and metadata version stay. Returns `instanceData`, changed in place.
    static FeatureInstanceActivationData& Update(FeatureInstanceActivationData& instanceData, const FeatureData& newData) {
        FeatureData& data = *instanceData.ActivatedFeatureData;
        data.MaxDuration = newData.MaxDuration;
        data.MinDuration = newData.MinDuration;
        data.StartUnixTime = newData.StartUnixTime;
        data.SetEndUnixTime(static_cast<std::int32_t>(newData.CorrectedEndUnixTime()));
        if (newData.MetaData && newData.MetaData->size() > 0) data.MetaData = newData.MetaData;
        return instanceData;
    }
};

}  // namespace VantrelModules::FeatureManager
