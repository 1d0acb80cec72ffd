/*
 * Looks up and sums the rewards of a purchase, writes them as text, and turns the type key of a
 * purchase into the dotted class name that the registries put in their error messages.
 */
#include "game/store/purchasing/Purchase.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace VantrelModules::Purchasing {

int Purchase::Amount(std::string_view identifier) const {
    for (const GameItem& reward : rewards_)
        if (reward.ItemId == identifier) return reward.Amount;
    return 0;
}

std::string KindFullName(std::type_index kind) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so the pointer releases it with std::free.
    // When demangling fails, the raw type name is used instead.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(kind.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : kind.name();
    // KindShortName relies on these dots: it cuts after the last one.
    for (std::size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at + 1)) name.replace(at, 2, ".");
    return name;
}

std::string KindShortName(std::type_index kind) {
    const std::string full = KindFullName(kind);
    const std::size_t dot = full.rfind('.');
    return dot == std::string::npos ? full : full.substr(dot + 1);
}

std::string RewardText(const std::vector<GameItem>& rewards) {
    std::string text;
    for (const GameItem& reward : rewards) {
        if (!text.empty()) text += ',';
        text += reward.ItemId + "x" + std::to_string(reward.Amount);
    }
    return text;
}

long long RewardAmountSum(const std::vector<GameItem>& rewards) {
    // Summed as long long, so several large int amounts don't overflow.
    long long sum = 0;
    for (const GameItem& reward : rewards) sum += reward.Amount;
    return sum;
}

}  // namespace VantrelModules::Purchasing
