// The crash procedure, its alert and the quit.
#include "services/diagnostics/crash/UnhandledExceptionController.h"

#include "core/logging/Log.h"
#include "engine/device/Application.h"
#include "services/device/alerts/PlatformAlertView.h"

namespace VantrelModules::CrashReporting {

// The translator is kept once on the heap, and the three getters and the lambdas that make them
// share it. Nothing is translated here: each call of a getter goes through the translator again
// with its own source text.
PlatformAlertViewText PlatformAlertViewText::Translated(std::function<std::string(const std::string&)> translate) {
    auto shared = std::make_shared<std::function<std::string(const std::string&)>>(std::move(translate));
    // Both captures are by value, because the getter runs long after this function and its
    // arguments are gone.
    auto getter = [shared](std::string source) -> Getter { return [shared, source] { return (*shared)(source); }; };
    return PlatformAlertViewText(getter("The game crashed"), getter("The game crashed and will now close"), getter("Ok"));
}

DisplayText PlatformAlertViewText::GetDisplayTexts() const {
    // The texts are built in a local, so a failure at the last getter also discards the title
    // already fetched, and the alert never mixes translated and fallback texts. An empty
    // std::function throws std::bad_function_call and ends up in the same handler.
    try {
        DisplayText texts;
        texts.Title = title();
        texts.Description = description();
        texts.Confirm = confirm();
        return texts;
    } catch (...) {
        return DisplayText{FallbackTitle, FallbackDescription, FallbackConfirm};
    }
}

Fibers::Coroutine EngineApplication::NotifyUserAndQuit() {
    // The pointer and the texts live in the coroutine's frame, so after this line the body no
    // longer reads the object it was called on.
    const std::shared_ptr<const PlatformAlertViewText> text = platformAlertViewText;
    const DisplayText texts = text->GetDisplayTexts();
    co_yield PlatformAlert::PlatformAlertView::Show(texts.Title, texts.Description, texts.Confirm);
    engine::Application::Quit();
}

UnhandledExceptionController::UnhandledExceptionController(std::shared_ptr<IScriptExceptionObserver> scriptExceptionObserver,
                                                           std::shared_ptr<Fibers::IFiber> applicationQuitFiber,
                                                           std::shared_ptr<IEngineApplication> application,
                                                           std::shared_ptr<ICrashAttachmentsService> crashAttachments)
    : scriptExceptionObserver(std::move(scriptExceptionObserver)),
      applicationQuitFiber(std::move(applicationQuitFiber)),
      application(std::move(application)),
      crashAttachments(std::move(crashAttachments)) {}

void UnhandledExceptionController::Initialize() {
    subscription = scriptExceptionObserver->ScriptException().Subscribe(
        [this](const std::string&, const std::string&, const std::string&) { HandleScriptException(); });
}

void UnhandledExceptionController::HandleScriptException() {
    VantrelLogging::Log::Debug(LogCategory(), [] { return std::string("Unhandled exception detected. Starting crash procedure."); });
    // Dropped before any other work, so a further failure raised while the attachments are
    // processed does not start the procedure a second time.
    subscription.Unsubscribe();
    try {
        // This comes before the alert is started, because closing the alert ends the process.
        crashAttachments->ProcessAndUploadAttachments();
    } catch (...) {
        // The player is told and the run ends whatever the attachments did.
    }
    // The first step runs at once, so the alert is up before this returns.
    applicationQuitFiber->Start(application->NotifyUserAndQuit());
}

}  // namespace VantrelModules::CrashReporting
