// The billing service's stand-in as a command steers it: the owned purchases kept in the play
// folder, and the answer the run's real-money purchases get.
#pragma once

#include <string>

namespace platform::billing {
struct BillingScript;
}

namespace apps {

// Beside the stored preferences, so a payment taken just before the process died is still owned
// at the next start over the folder.
inline constexpr const char* kBillingOwnedFile = "billing-owned.txt";

// `ok`, `cancel`, `fail` and `pending`; the buy command also knows `silent`. `kill` answers as `ok`
// (the caller ends the process once the payment is taken).
void SteerBilling(platform::billing::BillingScript& script, const std::string& outcome);

}  // namespace apps
