// The shared logger's checks and transport set.
#include "core/logging/Logger.h"

#include <algorithm>

namespace VantrelModules::VantrelLogging {

void Logger::AddTransport(std::shared_ptr<ITransport> transport) {
    if (!transport || std::find(transports_.begin(), transports_.end(), transport) != transports_.end()) return;
    transports_.push_back(std::move(transport));
}

void Logger::RemoveTransport(const std::shared_ptr<ITransport>& transport) { std::erase(transports_, transport); }

void Logger::EnableCategory(std::string_view category) {
    auto it = disabledCategories_.find(category);
    if (it != disabledCategories_.end()) disabledCategories_.erase(it);
}

void Logger::DisableCategory(std::string_view category) { disabledCategories_.emplace(category); }

void Logger::SetDisabledCategories(const std::vector<std::string>& categories) {
    disabledCategories_ = std::set<std::string, std::less<>>(categories.begin(), categories.end());
}

bool Logger::ShouldLog(Level level, std::string_view category) const {
    return !transports_.empty() && level >= logLevel_ && !disabledCategories_.contains(category);
}

void Logger::LogToTransports(Level level, std::string_view category, MessageFunction message, LogContext context) {
    if (!ShouldLog(level, category)) return;
    const std::string text = message();
    // A transport may detach itself (or another) while it logs.
    const auto transports = transports_;
    for (const auto& transport : transports) transport->Log(level, category, text, context);
}

void Logger::Reset() {
    transports_.clear();
    disabledCategories_.clear();
    logLevel_ = Level::Trace;
}

} // namespace VantrelModules::VantrelLogging
