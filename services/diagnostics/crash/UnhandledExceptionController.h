// The crash procedure: on the first unhandled failure, the attachments are gathered, stored and
// sent, a native alert tells the player that the game crashed, and the run ends when it closes.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/fibers/Coroutine.h"
#include "core/fibers/Fiber.h"
#include "engine/scene/Event.h"
#include "services/diagnostics/crash/CrashAttachmentsUploading.h"
#include "services/diagnostics/crash/ScriptExceptionObserver.h"

namespace VantrelModules::CrashReporting {

// The texts of one alert.
struct DisplayText {
    std::string Title;
    std::string Description;
    std::string Confirm;
};

// Three getters, called only when the alert is shown, so the texts are in the language of that
// moment.
class PlatformAlertViewText {
public:
    using Getter = std::function<std::string()>;
    static constexpr const char* FallbackTitle = "Unexpected Error";
    static constexpr const char* FallbackDescription =
        "Unfortunately an unexpected error occurred. The developers have been notified of the error. The game will now quit.";
    static constexpr const char* FallbackConfirm = "OK";

    PlatformAlertViewText(Getter title, Getter description, Getter confirm)
        : title(std::move(title)), description(std::move(description)), confirm(std::move(confirm)) {}
    // The getters of "The game crashed", "The game crashed and will now close" and "Ok" through
    // `translate` (the boot passes the localisation facade's L::Get).
    static PlatformAlertViewText Translated(std::function<std::string(const std::string&)> translate);

    // Title, description, confirm, in that order; if any getter throws (or is missing), the three
    // fixed English texts together.
    DisplayText GetDisplayTexts() const;

private:
    Getter title;
    Getter description;
    Getter confirm;
};

class IEngineApplication {
public:
    virtual ~IEngineApplication() = default;
    // Shows the alert and quits once it closed, by its button or by being cancelled.
    [[nodiscard]] virtual Fibers::Coroutine NotifyUserAndQuit() = 0;
};

class EngineApplication final : public IEngineApplication {
public:
    explicit EngineApplication(PlatformAlertViewText platformAlertViewText)
        : platformAlertViewText(std::make_shared<const PlatformAlertViewText>(std::move(platformAlertViewText))) {}
    // The coroutine keeps its own share of the texts.
    Fibers::Coroutine NotifyUserAndQuit() override;

private:
    std::shared_ptr<const PlatformAlertViewText> platformAlertViewText;
};

class UnhandledExceptionController {
public:
    // All must outlive the controller (the module's slots keep them).
    UnhandledExceptionController(std::shared_ptr<IScriptExceptionObserver> scriptExceptionObserver,
                                 std::shared_ptr<Fibers::IFiber> applicationQuitFiber, std::shared_ptr<IEngineApplication> application,
                                 std::shared_ptr<ICrashAttachmentsService> crashAttachments);
    void Initialize();

private:
    void HandleScriptException();

    std::shared_ptr<IScriptExceptionObserver> scriptExceptionObserver;
    std::shared_ptr<Fibers::IFiber> applicationQuitFiber;
    std::shared_ptr<IEngineApplication> application;
    std::shared_ptr<ICrashAttachmentsService> crashAttachments;
    engine::Subscription subscription;
};

}  // namespace VantrelModules::CrashReporting
