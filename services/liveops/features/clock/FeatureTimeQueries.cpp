/*
 * Answers how long until a feature starts, ends, closes for activation or uses up its duration,
 * and how long ago it was activated. The handler forms look up the feature or running instance and
 * pass it to the data forms, which do the arithmetic on a clock reading. The server-clock and
 * stabilized-clock halves mirror each other and share one duration rule, so a change to one half
 * usually concerns the other. Nothing is stored here; each call reads its clock anew.
 */
#include "services/liveops/features/clock/FeatureTimeQueries.h"

#include <algorithm>

#include "services/liveops/features/clock/FeatureTimeArithmetic.h"

namespace VantrelModules::FeatureManager {

using namespace TimeArithmetic;

namespace {

// A negative minimum counts as 0; otherwise the activation window would close after the feature's
// end.
std::int32_t MinDurationOf(const FeatureData& data) { return std::max(data.MinDuration, 0); }

// Without feature data the result is 0, which the duration rule takes as no limit.
std::int32_t MaxDurationOf(const ActivatedFeatureInstanceData& instance) {
    const std::shared_ptr<FeatureData>& data = instance.FeatureData();
    return data ? data->MaxDuration : 0;
}

// Without activation data the result is 0, so the time passed becomes the whole clock reading, and
// a duration limit shorter than that reads as used up.
std::int32_t ActivationTimeOf(const ActivatedFeatureInstanceData& instance) {
    return instance.FeatureInstanceActivationData ? instance.FeatureInstanceActivationData->ActivationServerTimeStamp : 0;
}

// A record read without its activation data still has an empty FeatureData; this is only for
// instances made by hand without one.
const FeatureData& DataOf(const ActivatedFeatureInstanceData& instance) {
    // Static because the function returns a reference, which must stay valid after the call.
    static const FeatureData none;
    const std::shared_ptr<FeatureData>& data = instance.FeatureData();
    return data ? *data : none;
}

}  // namespace

// The check comes first, so a handler that allows several instances throws instead of getting an
// answer for one of them.
std::shared_ptr<FeatureData> FeatureTimeQueries::FeatureOf(IFeatureTypeHandler& handler) {
    lookup_.VerifySingleInstanceFeature(handler);
    return lookup_.GetFeature(handler);
}

std::shared_ptr<ActivatedFeatureInstanceData> FeatureTimeQueries::InstanceOf(IFeatureTypeHandler& handler) {
    lookup_.VerifySingleInstanceFeature(handler);
    return lookup_.GetActivatedFeature(handler);
}

// With maxDuration 3600, 1000 seconds passed and 5000 left to the end, 2600 remain and 2600 is
// returned; with only 900 left to the end, the result is 900. With maxDuration 0 the allowance is
// 2147483647, so in practice the end decides.
std::int32_t FeatureTimeQueries::DurationLeft(std::int32_t maxDuration, std::int64_t timePassed, std::int64_t timeLeftToEnd) {
    const std::int64_t allowed = maxDuration >= 1 ? maxDuration : kInt32Max;
    const std::int64_t remaining = allowed - timePassed;
    if (remaining < 0) return 0;
    // An end already past gives 0 here, not a negative duration.
    const std::int64_t leftToEnd = std::max<std::int64_t>(timeLeftToEnd, 0);
    // The third bound keeps the cast in range: a negative time passed makes the remainder larger
    // than the allowance, as when no limit and -5 passed give 2147483652.
    return static_cast<std::int32_t>(std::min({leftToEnd, remaining, kInt32Max}));
}

// ---- the server clock --------------------------------------------------------------------------

std::int32_t FeatureTimeQueries::GetTimeLeftToFeatureStart(const FeatureData& featureData) {
    // Negative once the feature has started: start 1000 and now 1200 give -200.
    return Sub32(static_cast<std::int32_t>(featureData.StartUnixTime), serverClock_.ServerTime());
}

std::int32_t FeatureTimeQueries::GetTimeLeftToFeatureStart(IFeatureTypeHandler& handler) {
    std::shared_ptr<FeatureData> data = FeatureOf(handler);
    return data ? GetTimeLeftToFeatureStart(*data) : NoFeature;
}

std::int64_t FeatureTimeQueries::GetTimeLeftToFeatureEnd(const FeatureData& featureData) {
    // Goes negative after the end. The subtraction stops at the 64-bit bounds, so a far end minus
    // a negative clock value does not overflow.
    return SaturatingSub64(featureData.CorrectedEndUnixTime(), serverClock_.ServerTime());
}

std::int64_t FeatureTimeQueries::GetTimeLeftToFeatureEnd(IFeatureTypeHandler& handler) {
    std::shared_ptr<FeatureData> data = FeatureOf(handler);
    return data ? GetTimeLeftToFeatureEnd(*data) : NoFeature;
}

std::int32_t FeatureTimeQueries::GetTimeLeftToFeatureActivationWindowClose(const FeatureData& featureData) {
    // The sum is made in 64 bits so that it cannot overflow before the subtraction wraps. End
    // 5000, now 4000 and minimum 300 leave 700; at now 4800 the result is -100, and the window has
    // closed.
    return Sub32(featureData.CorrectedEndUnixTime(), static_cast<std::int64_t>(serverClock_.ServerTime()) + MinDurationOf(featureData));
}

std::int32_t FeatureTimeQueries::GetTimeLeftToFeatureActivationWindowClose(IFeatureTypeHandler& handler) {
    std::shared_ptr<FeatureData> data = FeatureOf(handler);
    return data ? GetTimeLeftToFeatureActivationWindowClose(*data) : NoFeature;
}

std::int32_t FeatureTimeQueries::GetTimePassedSinceFeatureActivation(const ActivatedFeatureInstanceData& instance) {
    return Sub32(serverClock_.ServerTime(), ActivationTimeOf(instance));
}

std::int32_t FeatureTimeQueries::GetTimePassedSinceFeatureActivation(IFeatureTypeHandler& handler) {
    // Looks for a running instance, not just a feature, so a feature that exists but is not
    // activated gives NoFeature.
    std::shared_ptr<ActivatedFeatureInstanceData> instance = InstanceOf(handler);
    return instance ? GetTimePassedSinceFeatureActivation(*instance) : NoFeature;
}

// The handler is neither used nor checked here, so this form also works for an instance of a
// handler that allows several.
std::int32_t FeatureTimeQueries::GetTimeLeftToFeatureDurationEnd(IFeatureTypeHandler&, const ActivatedFeatureInstanceData& instance) {
    return DurationLeft(MaxDurationOf(instance), GetTimePassedSinceFeatureActivation(instance), GetTimeLeftToFeatureEnd(DataOf(instance)));
}

std::int32_t FeatureTimeQueries::GetTimeLeftToFeatureDurationEnd(IFeatureTypeHandler& handler) {
    std::shared_ptr<ActivatedFeatureInstanceData> instance = InstanceOf(handler);
    return instance ? GetTimeLeftToFeatureDurationEnd(handler, *instance) : NoFeature;
}

// ---- the stabilized clock ----------------------------------------------------------------------

std::int64_t FeatureTimeQueries::GetStabilizedTimeLeftToFeatureEnd(const FeatureData& featureData) {
    // Only the upper side is capped; after the end the result is negative, as on the server clock.
    return std::min(SaturatingSub64(featureData.CorrectedEndUnixTime(), stabilizedTime_.ServerTime()), kInt32Max);
}

std::int64_t FeatureTimeQueries::GetStabilizedTimeLeftToFeatureEnd(IFeatureTypeHandler& handler) {
    std::shared_ptr<FeatureData> data = FeatureOf(handler);
    return data ? GetStabilizedTimeLeftToFeatureEnd(*data) : NoFeature;
}

std::int32_t FeatureTimeQueries::GetStabilizedTimeLeftToFeatureActivationWindowClose(const FeatureData& featureData) {
    return Sub32(featureData.CorrectedEndUnixTime(),
                 static_cast<std::int64_t>(stabilizedTime_.ServerTime()) + MinDurationOf(featureData));
}

std::int32_t FeatureTimeQueries::GetStabilizedTimeLeftToFeatureActivationWindowClose(IFeatureTypeHandler& handler) {
    std::shared_ptr<FeatureData> data = FeatureOf(handler);
    return data ? GetStabilizedTimeLeftToFeatureActivationWindowClose(*data) : NoFeature;
}

std::int32_t FeatureTimeQueries::GetStabilizedTimePassedSinceFeatureActivation(const ActivatedFeatureInstanceData& instance) {
    // The activation stamp is subtracted from the stabilized time, so the result is negative if
    // that clock is behind the stamp. The duration rule then adds the difference: limit 100 with
    // -5 passed leaves 105, if the end is no nearer.
    return Sub32(stabilizedTime_.ServerTime(), ActivationTimeOf(instance));
}

std::int32_t FeatureTimeQueries::GetStabilizedTimePassedSinceFeatureActivation(IFeatureTypeHandler& handler) {
    std::shared_ptr<ActivatedFeatureInstanceData> instance = InstanceOf(handler);
    return instance ? GetStabilizedTimePassedSinceFeatureActivation(*instance) : NoFeature;
}

std::int32_t FeatureTimeQueries::GetStabilizedTimeLeftToFeatureDurationEnd(const ActivatedFeatureInstanceData& instance) {
    // Both inputs come from the stabilized clock; mixing in a server-clock value would let the
    // result jump when the two clocks differ.
    return DurationLeft(MaxDurationOf(instance), GetStabilizedTimePassedSinceFeatureActivation(instance),
                        GetStabilizedTimeLeftToFeatureEnd(DataOf(instance)));
}

std::int32_t FeatureTimeQueries::GetStabilizedTimeLeftToFeatureDurationEnd(IFeatureTypeHandler&, const ActivatedFeatureInstanceData& instance) {
    return GetStabilizedTimeLeftToFeatureDurationEnd(instance);
}

std::int32_t FeatureTimeQueries::GetStabilizedTimeLeftToFeatureDurationEnd(IFeatureTypeHandler& handler) {
    // The single-instance check happens in this lookup, so the forms that take an instance
    // directly do not throw for it.
    std::shared_ptr<ActivatedFeatureInstanceData> instance = InstanceOf(handler);
    return instance ? GetStabilizedTimeLeftToFeatureDurationEnd(*instance) : NoFeature;
}

}  // namespace VantrelModules::FeatureManager
