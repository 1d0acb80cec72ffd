// The real-money module's types, declared once.
#pragma once

namespace VantrelModules::Purchasing {
// Naming these types through pointers, references or function declarations needs no more than
// this; creating one or reaching its members takes the full definition.
struct SerializablePurchase;
struct SerializablePurchases;
class IPersistedPendingIapPurchases;
class ICompletedDeferredPurchases;
class PersistedPendingDeferredIapPurchases;
class PersistedCompletedDeferredPurchases;
class IAPPurchaseHandler;
class DeferredIapPurchases;
class IAPPurchasePriceFormatterSource;
struct IAPPurchasingSystem;
class IAPPurchasingSystemBuilder;
}  // namespace VantrelModules::Purchasing
