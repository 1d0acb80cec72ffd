// A diagnostic listener of the mediation SDK: every SDK event it hears goes to the debug log of the
// mediation's category, framed so that one event reads as one block. Development builds make one;
// the device build makes none, and the log is silent unless an output is attached.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Event.h"

namespace platform::ads {
struct AdInfo;
struct ImpressionData;
}  // namespace platform::ads

namespace VantrelModules::IronsourceMediation::Logging {

class IronsourceAdEventsLogger {
public:
    // Subscribes to the run's SDK for as long as it lives.
    IronsourceAdEventsLogger();

    // The blocks as they are logged.
    static std::string Titled(const std::string& title, const std::string& message);
    static std::string WithAdInfo(const std::string& title, const std::string& message, const platform::ads::AdInfo& info);
    static std::string Impression(const platform::ads::ImpressionData& data);

private:
    std::vector<engine::Subscription> subscriptions_;
};

}  // namespace VantrelModules::IronsourceMediation::Logging
