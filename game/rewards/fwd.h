// The reward flows' types, declared once for headers that only name them.
#pragma once

namespace VantrelModules::Rewards {

// Lets a header name these types in pointers, references and function declarations without
// including their definitions. The types stay incomplete here, so code that creates one, derives
// from it or calls its members must include the defining header. Keep class or struct the same as
// in the definition.
class IInventoryTransactionFactory;
class InventoryTransaction;
class VisualInventoryDeltaValuesTransaction;
class InventoryTransactionFactory;
class VisualInventoryDeltaValuesTransactionFactory;

class IRewardFlow;
class IRewardFlowFactory;
struct QuickRewardData;
class ICoinCounter;
class IRewardsSorter;
class RewardsSorter;
class SagaRewardFlowsManager;
class ManagerGifts;
struct SagaRewardFlowsSystem;
class SagaRewardFlowsSystemBuilder;

struct InventoryChangeDTO;
class ITransactionResolver;
class ITransactionResolverFactory;
class IRewardSpriteAnimator;
class IRewardSpriteAnimatorFactory;
class ISagaRewardView;
class IViewFactory;
class RecordingSagaRewardView;
class RecordingViewFactory;
class ISagaRewardControllerFactory;
class SagaRewardControllerFactory;
class SagaRewardController;

class QuickRewardWidget;
class QuickRewardFlow;
class QuickRewardFlowFactory;

}  // namespace VantrelModules::Rewards
