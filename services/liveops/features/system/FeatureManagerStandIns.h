// What the feature manager's composition uses until the feature-manager analytics and the merge
// of the stored feature state are built: they keep what they are told, in memory only.
#pragma once

#include <cstddef>
#include <deque>
#include <string>

#include "services/liveops/features/manager/FeatureManagerPorts.h"

namespace VantrelModules::FeatureManager {

// Stand-in of the feature-manager analytics: each report as one line "<event> <id or type>",
// the newest MaxLines kept.
class RecordingFeatureManagerAnalyticsStandIn final : public IFeatureManagerAnalytics {
public:
    // Upper bound on the lines held, so a long run with many reports cannot make the list grow
    // without end.
    static constexpr std::size_t MaxLines = 256;

    // Only the handler's type is recorded. The two state pointers and the exception are not read,
    // so null is fine for them, and the cause of the failure does not show in the line.
    void LogMergeMultipleFailed(IFeatureTypeHandler& h, const FeatureTypeData*, const FeatureTypeData*, std::exception_ptr) override {
        Add("mergeMultipleFailed", h.FeatureType());
    }
    // Names the type, not an instance: both instance pointers go unread and may be null.
    void LogMergeSingleFailed(IFeatureTypeHandler& h, const ActivatedFeatureInstanceData*, const ActivatedFeatureInstanceData*,
                              std::exception_ptr) override {
        Add("mergeSingleFailed", h.FeatureType());
    }
    // Here the instance arrives by reference, so its id can be recorded without a null check;
    // handler, exception and number are dropped.
    void LogFailedUpgradingMetaData(std::exception_ptr, IFeatureTypeHandler&, const ActivatedFeatureInstanceData& instance,
                                    std::int32_t) override {
        Add("failedUpgradingMetaData", instance.Id());
    }
    // The three instance pointers are not looked at, so the line tells which type was cleaned but
    // not which instance.
    void LogCleanedInvalidFeatureState(const Fibers::StackTrace&, IFeatureTypeHandler& h, const ActivatedFeatureInstanceData*,
                                       const ActivatedFeatureInstanceData*, const ActivatedFeatureInstanceData*) override {
        Add("cleanedInvalidFeatureState", h.FeatureType());
    }
    void LogEndingNullFeatureInstance(const Fibers::StackTrace&, IFeatureTypeHandler& h, const FeatureTypeData*) override {
        Add("endingNullFeatureInstance", h.FeatureType());
    }
    void LogNullActivatedFeatures(const Fibers::StackTrace&, IFeatureTypeHandler& h) override { Add("nullActivatedFeatures", h.FeatureType()); }
    // The recorded event name is shorter than the method's name, and the two strings are not kept.
    void LogMergingMultipleActiveInstancesOfSingleFeature(const Fibers::StackTrace&, IFeatureTypeHandler& h, const std::string&,
                                                          const std::string&) override {
        Add("mergingMultipleActiveInstances", h.FeatureType());
    }
    // The event text says started where the method says activated: a feature with id abc gives
    // "featureStarted abc".
    void LogFeatureActivatedEvent(const FeatureData& d) override { Add("featureStarted", d.Id); }
    // A separate event name keeps activations caused by a merge apart from ordinary ones.
    void LogFeatureActivatedFromMergeEvent(const FeatureData& d) override { Add("featureStartedFromMerge", d.Id); }
    void LogFeatureDeactivatedEvent(const FeatureData& d) override { Add("featureEnded", d.Id); }
    void LogFeatureDeactivatedFromMergeEvent(const FeatureData& d) override { Add("featureEndedFromMerge", d.Id); }
    void LogFeatureReceivedEvent(const FeatureData& d) override { Add("featureReceived", d.Id); }
    void LogFeatureAvailableEvent(const FeatureData& d) override { Add("featureAvailable", d.Id); }
    // The string argument is not recorded; only the feature's id is.
    void LogFeatureUnAvailableEvent(const FeatureData& d, const std::string&) override { Add("featureUnavailable", d.Id); }
    // Records the expected type alone; the type data and the other string are dropped.
    void LogFixedIncompatibleFeatureDataTypes(const FeatureTypeData&, const std::string&, const std::string& expectedType) override {
        Add("fixedIncompatibleFeatureDataTypes", expectedType);
    }
    // Adds one line per call, however many features the list holds, and none of their ids.
    void LogFeatureDisappearedEvent(const std::vector<std::shared_ptr<FeatureData>>&) override { Add("featureDisappeared", ""); }
    // The name is optional in the event; value_or lets an error without one still leave a line
    // instead of throwing.
    void LogClientErrorEvent(Analytics::ClientErrorEvent& e) override { Add("clientError", e.errorName.GetValue().value_or("")); }
    void LogFeatureRemovedFromDashboardEvent(const FeatureData& d) override { Add("featureRemovedFromDashboard", d.Id); }

    // Oldest line first. This is a reference to the live list, so a later report changes it and
    // may drop its front; copy it to keep a snapshot.
    const std::deque<std::string>& Lines() const { return lines_; }

private:
    // Drops the oldest line before adding, so with 256 lines held the 257th report removes the
    // first and the size stays 256. Testing for equality is enough because this is the only place
    // that adds, one line at a time.
    void Add(const char* event, const std::string& what) {
        if (lines_.size() == MaxLines) lines_.pop_front();
        lines_.push_back(std::string(event) + " " + what);
    }
    std::deque<std::string> lines_;
};

}  // namespace VantrelModules::FeatureManager
