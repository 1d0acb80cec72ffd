// The billing stand-in's types, declared once.
#pragma once

#include <cstdint>

namespace platform::billing {
enum class PurchaseState : std::int32_t;
struct BillingPurchase;
struct BillingProduct;
struct BillingScript;
struct Timing;
class BillingPlugin;
}  // namespace platform::billing
