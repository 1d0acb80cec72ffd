/*
 * Builds the systems behind the time-travel debugging tools and registers their types. The client
 * builder assembles a working set of parts: a date-time source, an on-screen view and the offset
 * for the time warning. The other builder receives such parts from outside and stores them, but
 * its Build() returns an empty system and reads none of them. The registration function describes
 * both builders with their constructors, along with the systems and parts they deal in.
 */
#include "game/boot/devtools/timetravel/DebuggingToolsSystemBuilders.h"

#include "core/reflection/Registry.h"
#include "engine/device/Screen.h"
#include "runtime/util/tools/RuntimeTools.h"
#include "services/web/request/response/ResponseHandling.h"

namespace VantrelModules::DebuggingTools {

// Each call makes a new system with its own date-time object and view; the builder keeps nothing,
// so two built systems share no state.
std::shared_ptr<Foundation::ISystem> DebuggingToolsClientSystemBuilder::Build() {
    auto system = std::make_shared<DebuggingToolsClientSystem>();
    system->vantrelDateTime = std::make_shared<RuntimeTools::VantrelDateTime>();
    SimpleTimeTravelViewInitializationData viewData;
    // Places the view two thirds of the way across the screen and 25 down: a width of 1200 gives x
    // = 800. The width is read once, here, so a later change of screen size does not alter this
    // value.
    viewData.DrawPosition = engine::Vector2(static_cast<float>(engine::Screen::width()) / 1.5f, 25.0f);
    system->timeTravelView = std::make_shared<SimpleTimeTravelView>(viewData);
    system->timeCheckingInitializationData.OffsetInMillisecondsToShowWarning = kOffsetInMillisecondsToShowWarning;
    return system;
}

// The pointers are taken by value and moved into the members, so the builder shares ownership of
// those parts for as long as it lives.
DebuggingToolsSystemBuilder::DebuggingToolsSystemBuilder(
    TimeCheckingInitializationData timeCheckingInitializationData_,
    std::shared_ptr<VantrelCloud::RequestManagement::ICloudResponseEvents> cloudResponseEvents_,
    std::shared_ptr<RuntimeTools::IVantrelDateTime> vantrelDateTime_, std::shared_ptr<ITimeTravelView> timeTravelView_)
    : timeCheckingInitializationData(timeCheckingInitializationData_),
      cloudResponseEvents(std::move(cloudResponseEvents_)),
      vantrelDateTime(std::move(vantrelDateTime_)),
      timeTravelView(std::move(timeTravelView_)) {}

// A developer build would make a TimeChecker and a TimeTravelViewController here and Register it.
std::shared_ptr<Foundation::ISystem> DebuggingToolsSystemBuilder::Build() { return std::make_shared<EmptySystem>(); }

// Types given a text are registered under exactly that text, so it has to stay the same when the
// C++ type is renamed or moved.
void RegisterTimeTravelTypes(core::reflection::Registry& registry) {
    using Foundation::ISystem;
    using RequestEvents = VantrelCloud::RequestManagement::ICloudResponseEvents;
    registry.Interface<RuntimeTools::IVantrelDateTime>("VantrelModules.RuntimeTools.IVantrelDateTime");
    registry.Class<RuntimeTools::VantrelDateTime>("VantrelModules.RuntimeTools.VantrelDateTime").Implements<RuntimeTools::IVantrelDateTime>();
    registry.Interface<ITimeTravelView>();
    registry.Class<SimpleTimeTravelView>("VantrelModules.DebuggingTools.SimpleTimeTravelView").Implements<ITimeTravelView>();
    registry.Class<TimeCheckingInitializationData>().Field(
        "OffsetInMillisecondsToShowWarning", &TimeCheckingInitializationData::OffsetInMillisecondsToShowWarning);
    // Field names are plain texts paired with member pointers. The compiler checks the pointer but
    // not the text, so renaming a member means updating its text by hand.
    registry.Class<DebuggingToolsClientSystem>()
        .Implements<ISystem>()
        .Field("vantrelDateTime", &DebuggingToolsClientSystem::vantrelDateTime)
        .Field("timeTravelView", &DebuggingToolsClientSystem::timeTravelView)
        .Field("timeCheckingInitializationData", &DebuggingToolsClientSystem::timeCheckingInitializationData);
    // Registered with an empty constructor because this builder makes all its parts itself and
    // needs nothing supplied.
    Foundation::RegisterSystemBuilder<DebuggingToolsClientSystemBuilder>(registry).Constructor<>();
    // Registered as an ISystem too, since this is the type the second builder's Build() returns.
    registry.Class<DebuggingToolsSystemBuilder::EmptySystem>().Implements<ISystem>();
    // These types must match the builder's constructor in number and order; a parameter added
    // there has to be added here as well.
    Foundation::RegisterSystemBuilder<DebuggingToolsSystemBuilder>(registry)
        .Constructor<TimeCheckingInitializationData, std::shared_ptr<RequestEvents>, std::shared_ptr<RuntimeTools::IVantrelDateTime>,
                     std::shared_ptr<ITimeTravelView>>();
}

}  // namespace VantrelModules::DebuggingTools
