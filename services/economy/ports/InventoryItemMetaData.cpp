// The quantity text of an item's metadata.
#include "services/economy/ports/IInventoryManager.h"
#include "services/localisation/L.h"

namespace economy {

namespace {

// Through the localisation once it is set up; the source text before (tools, tests).
std::string Localized(const std::string& text) {
    using VantrelModules::Localization::L;
    return L::HasRuntime() ? L::Get(text) : text;
}

}  // namespace

std::string InventoryItemMetaData::FormattedQuantity(int amount) const {
    if (amount <= 0) return "";
    std::string text;
    auto append = [&text](const char* pattern, int value) {
        std::string piece = Localized(pattern);
        if (const std::size_t at = piece.find("{0}"); at != std::string::npos) piece.replace(at, 3, std::to_string(value));
        text += piece;
    };
    if (quantityFormat == QuantityFormat::Units) {
        append("x{0}", amount);
        return text;
    }
    if (amount >= 3600) append("{0}h", amount / 3600);
    const int rest = amount % 3600;
    if (rest > 59) append("{0}m", rest / 60);
    if (rest % 60 >= 1) append("{0}s", rest % 60);
    return text;
}

}  // namespace economy
