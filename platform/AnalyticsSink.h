// An analytics SDK's event sink, and a stand-in that records what it was sent.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct AnalyticsEvent {
    std::string name;
    std::map<std::string, std::string> parameters;
    std::optional<double> value;
};

class IAnalyticsSink {
public:
    virtual ~IAnalyticsSink() = default;
    virtual void Track(const std::string& name, const std::map<std::string, std::string>& parameters = {},
                       std::optional<double> value = std::nullopt) = 0;
};

class RecordingAnalyticsSink final : public IAnalyticsSink {
public:
    void Track(const std::string& name, const std::map<std::string, std::string>& parameters = {},
               std::optional<double> value = std::nullopt) override {
        events_.push_back({name, parameters, value});
    }
    const std::vector<AnalyticsEvent>& events() const { return events_; }
    std::size_t Count(const std::string& name) const {
        std::size_t n = 0;
        for (auto& e : events_) n += e.name == name;
        return n;
    }
    void Clear() { events_.clear(); }

private:
    std::vector<AnalyticsEvent> events_;
};

}  // namespace platform
