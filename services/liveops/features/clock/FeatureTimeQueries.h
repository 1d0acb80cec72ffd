// Every time-left and time-passed query of the feature manager, on the server clock and on the
// stabilized clock, in whole seconds.
#pragma once

#include <cstdint>
#include <memory>

#include "services/liveops/features/clock/FeatureClock.h"
#include "services/liveops/features/clock/StabilizedTime.h"
#include "services/liveops/features/data/ActivatedFeatureInstanceData.h"
#include "services/liveops/features/data/FeatureData.h"
#include "services/liveops/features/handlers/IFeatureTypeHandler.h"

namespace VantrelModules::FeatureManager {

// The handler's feature and running instance, as the manager's queries find them.
// Port: filled by FeatureManager (services/liveops/features/manager/FeatureManager.h); stand-in: tests/services/liveops/features/FeatureFakes.h (FakeFeatureLookup).
class IFeatureLookup {
public:
    virtual ~IFeatureLookup() = default;
    // Throws the manager's invalid-operation error for a handler that allows several instances.
    virtual void VerifySingleInstanceFeature(IFeatureTypeHandler& handler) = 0;
    // Null when the handler's type has none.
    virtual std::shared_ptr<FeatureData> GetFeature(IFeatureTypeHandler& handler) = 0;
    virtual std::shared_ptr<ActivatedFeatureInstanceData> GetActivatedFeature(IFeatureTypeHandler& handler) = 0;
};

// Results marked 32-bit wrap in 32-bit signed arithmetic, as the stored times are 32-bit; ends
// are 64-bit (an end that is not set is FeatureData::NoEnd). Each handler form first checks that
// the handler is single-instance, then works on the handler's feature or instance; without one it
// answers NoFeature.
class FeatureTimeQueries {
public:
    static constexpr std::int32_t NoFeature = -1;

    // All three outlive this object.
    FeatureTimeQueries(FeatureClock& serverClock, StabilizedTime& stabilizedTime, IFeatureLookup& lookup)
        : serverClock_(serverClock), stabilizedTime_(stabilizedTime), lookup_(lookup) {}

    // start − now, 32-bit.
    std::int32_t GetTimeLeftToFeatureStart(const FeatureData& featureData);
    std::int32_t GetTimeLeftToFeatureStart(IFeatureTypeHandler& handler);
    // corrected end − now, 64-bit.
    std::int64_t GetTimeLeftToFeatureEnd(const FeatureData& featureData);
    std::int64_t GetTimeLeftToFeatureEnd(IFeatureTypeHandler& handler);
    // corrected end − now − max(MinDuration, 0), 32-bit (no useful meaning without an end).
    std::int32_t GetTimeLeftToFeatureActivationWindowClose(const FeatureData& featureData);
    std::int32_t GetTimeLeftToFeatureActivationWindowClose(IFeatureTypeHandler& handler);
    // now − the server time at activation, 32-bit.
    std::int32_t GetTimePassedSinceFeatureActivation(const ActivatedFeatureInstanceData& instance);
    std::int32_t GetTimePassedSinceFeatureActivation(IFeatureTypeHandler& handler);
    // The duration rule on the server clock.
    std::int32_t GetTimeLeftToFeatureDurationEnd(IFeatureTypeHandler& handler, const ActivatedFeatureInstanceData& instance);
    std::int32_t GetTimeLeftToFeatureDurationEnd(IFeatureTypeHandler& handler);

    // min(corrected end − stable now, 2147483647), 64-bit: 2147483647 for an end that is not set.
    std::int64_t GetStabilizedTimeLeftToFeatureEnd(const FeatureData& featureData);
    std::int64_t GetStabilizedTimeLeftToFeatureEnd(IFeatureTypeHandler& handler);
    std::int32_t GetStabilizedTimeLeftToFeatureActivationWindowClose(const FeatureData& featureData);
    std::int32_t GetStabilizedTimeLeftToFeatureActivationWindowClose(IFeatureTypeHandler& handler);
    std::int32_t GetStabilizedTimePassedSinceFeatureActivation(const ActivatedFeatureInstanceData& instance);
    std::int32_t GetStabilizedTimePassedSinceFeatureActivation(IFeatureTypeHandler& handler);
    // The duration rule on the stabilized clock.
    std::int32_t GetStabilizedTimeLeftToFeatureDurationEnd(const ActivatedFeatureInstanceData& instance);
    // The same; the handler is not used.
    std::int32_t GetStabilizedTimeLeftToFeatureDurationEnd(IFeatureTypeHandler& handler, const ActivatedFeatureInstanceData& instance);
    std::int32_t GetStabilizedTimeLeftToFeatureDurationEnd(IFeatureTypeHandler& handler);

    // The duration rule: the allowed duration (MaxDuration when 1 or more, else 2147483647)
    // minus the time passed since activation; 0 when that is negative, else the smaller of it
    // and the time left to the end (raised to 0). In 64-bit integers on both clocks.
    static std::int32_t DurationLeft(std::int32_t maxDuration, std::int64_t timePassed, std::int64_t timeLeftToEnd);

private:
    std::shared_ptr<FeatureData> FeatureOf(IFeatureTypeHandler& handler);
    std::shared_ptr<ActivatedFeatureInstanceData> InstanceOf(IFeatureTypeHandler& handler);

    FeatureClock& serverClock_;
    StabilizedTime& stabilizedTime_;
    IFeatureLookup& lookup_;
};

}  // namespace VantrelModules::FeatureManager
