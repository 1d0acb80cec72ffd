// Relative date texts.
#include "runtime/util/time/PrettyDate.h"

namespace VantrelModules::RuntimeTools {

std::optional<std::string> PrettyDate::GetPrettyDate(const runtime::util::DateTime& d) {
    const runtime::util::TimeSpan span = runtime::util::DateTime::Now() - d;
    const int days = static_cast<int>(span.TotalDays());
    if (days < 0 || days > 30) return std::nullopt;
    // Only read once days is known to be small, so the seconds fit an int.
    const int seconds = static_cast<int>(span.TotalSeconds());
    if (days == 0) {
        if (seconds < 60) return "just now";
        if (seconds < 120) return "1 minute ago";
        if (seconds < 3600) return std::to_string(seconds / 60) + " minutes ago";
        if (seconds < 7200) return "1 hour ago";
        return std::to_string(seconds / 3600) + " hours ago";
    }
    if (days == 1) return "yesterday";
    if (days < 7) return std::to_string(days) + " days ago";
    return std::to_string((days + 6) / 7) + " weeks ago";
}

}  // namespace VantrelModules::RuntimeTools
