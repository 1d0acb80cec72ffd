/*
 * Maps an outcome word to the answer the billing script will give; a word not tested here, `ok`
 * and `kill` included, ends as Purchased.
 */
#include "apps/BillingSteering.h"

#include "platform/billing/BillingPlugin.h"

namespace apps {

void SteerBilling(platform::billing::BillingScript& script, const std::string& outcome) {
    using Outcome = platform::billing::BillingScript::Outcome;
    if (outcome == "cancel") {
        script.outcome = Outcome::Failed;
        script.purchaseError = "response: 1:User Canceled";
        script.responseCode = 1;
    } else if (outcome == "fail") {
        script.outcome = Outcome::Failed;
        script.purchaseError = "response: 6:Error";
        script.responseCode = 6;
    } else if (outcome == "pending") {
        // purchaseError and responseCode keep what they held, as only the two Failed outcomes set
        // them.
        script.outcome = Outcome::Pending;
    } else if (outcome == "silent") {
        script.outcome = Outcome::Silent;
    } else {
        script.outcome = Outcome::Purchased;
    }
}

}  // namespace apps
