#include "game/boot/BootBaseBasic.h"

#include "core/fibers/FiberCtrl.h"
#include "core/logging/ConsoleLogTransport.h"
#include "core/logging/Log.h"
#include "engine/device/Application.h"
#include "engine/device/Input.h"
#include "engine/device/Screen.h"
#include "runtime/json/MiniJSON.h"

#include <clocale>
#include <locale>
#include <thread>

namespace VantrelModules::Foundation {

void BootBaseBasic::Awake() {
    InitializeCrashReporter();
    SetInvariantCulture();
    SetApplicationProperties();
    SetMainThreadIdForJson();
    ShouldEnableLogging();
    PreSetup();
}

void BootBaseBasic::SetApplicationProperties() {
    engine::Application::SetTargetFrameRate(60);
    engine::Screen::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
    engine::Input::SetMultiTouchEnabled(false);
}

// Both the C library's and the C++ library's global locale: stream and printf formatting of
// every module composed afterwards read "1.5", whatever locale the process started with.
void BootBaseBasic::SetInvariantCulture() {
    std::locale::global(std::locale::classic());
    std::setlocale(LC_ALL, "C");
}

void BootBaseBasic::SetMainThreadIdForJson() { JSON::MiniJSON::SetMainThreadId(std::this_thread::get_id()); }

bool BootBaseBasic::ShouldEnableLogging() {
    VantrelLogging::Log::TransportOfTypeExists<VantrelLogging::ConsoleLogTransport>();
    return false;
}

void BootBaseBasic::PreSetup() { Fibers::FiberCtrl::Pool().Run(InternalBoot(), false); }

Fibers::Coroutine BootBaseBasic::InternalBoot() {
    BootBaseBasic* self = this;
    co_yield self->Boot();
    self->BootCompleted();
}

}  // namespace VantrelModules::Foundation
