/*
 * Binds a visual component to its runner and visual entity, and forwards its routines, actions and
 * delays to that runner.
 */
#include "game/match3/visuals/VisualComponent.h"

#include <utility>

namespace Match3::Visuals {

void VisualComponentBase::Attach(EventRunner* eventRunner, std::shared_ptr<ECS::Entity> visualEntity, bool editorMode) {
    eventRunner_ = eventRunner;
    visualEntity_ = std::move(visualEntity);
    EditorMode = editorMode;
}

void VisualComponentBase::Initialize(EventRunner* eventRunner, ECS::Entity& entity, std::shared_ptr<ECS::Entity> visualEntity,
                                     bool editorMode) {
    // The runner must be stored before Create, which may already schedule.
    Attach(eventRunner, std::move(visualEntity), editorMode);
    Create(entity);
}

// Without a runner the call does nothing.
void VisualComponentBase::RunAhead(Fibers::Coroutine routine, float time) {
    if (eventRunner_) eventRunner_->Run(std::move(routine), time);
}

void VisualComponentBase::RunAhead(std::function<void()> action, float time) {
    if (eventRunner_) eventRunner_->Run(std::move(action), time);
}

// With the logic clock at 2.0, a delay of 0.5 makes the next plain Run carry stamp 2.5.
void VisualComponentBase::AddDelay(float time) {
    if (eventRunner_) eventRunner_->IncrementLogicTime(time);
}

} // namespace Match3::Visuals
