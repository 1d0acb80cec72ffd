// Screen and Application facades over the current engine.
#include "engine/scene/Engine.h"

namespace engine {

namespace {
// Forwards the static Screen and Application calls to the state of whichever engine is current.
// CurrentScreen and CurrentApp look the engine up anew on each call and return references, so
// nothing is cached here and a change of current engine takes effect at the next call. The setters
// that assign a field store the value unchecked, while orientation changes and quit requests go
// through a method of the object that owns them.
ScreenState& CurrentScreen() { return Engine::Current().screen(); }
ApplicationState& CurrentApp() { return Engine::Current().application(); }
}  // namespace

int Screen::width() { return CurrentScreen().width; }
int Screen::height() { return CurrentScreen().height; }
float Screen::dpi() { return CurrentScreen().dpi; }
Rect Screen::safeArea() { return CurrentScreen().safeArea(); }
ScreenOrientation Screen::orientation() { return CurrentScreen().orientation; }
void Screen::SetOrientation(ScreenOrientation orientation) { CurrentScreen().SetOrientation(orientation); }
int Screen::sleepTimeout() { return CurrentScreen().sleepTimeout; }
void Screen::SetSleepTimeout(int timeout) { CurrentScreen().sleepTimeout = timeout; }

RuntimePlatform Application::platform() { return CurrentApp().platform; }
bool Application::isEditor() { return CurrentApp().isEditor; }
bool Application::isPlaying() { return CurrentApp().isPlaying; }
bool Application::isMobilePlatform() {
    // Decided by the platform value alone: isEditor is not consulted, so with platform Android the
    // answer is true even when the editor flag is set.
    auto p = CurrentApp().platform;
    return p == RuntimePlatform::Android || p == RuntimePlatform::IPhonePlayer;
}
bool Application::isFocused() { return CurrentApp().isFocused; }
std::string Application::version() { return CurrentApp().version; }
int Application::versionCode() { return CurrentApp().versionCode; }
std::string Application::identifier() { return CurrentApp().identifier; }
std::string Application::engineVersion() { return CurrentApp().engineVersion; }
std::string Application::persistentDataPath() { return CurrentApp().persistentDataPath; }
std::string Application::dataPath() { return CurrentApp().dataPath; }
std::string Application::temporaryCachePath() { return CurrentApp().temporaryCachePath; }
std::string Application::streamingAssetsPath() { return CurrentApp().streamingAssetsPath; }
SystemLanguage Application::systemLanguage() { return CurrentApp().systemLanguage; }
void Application::SetSystemLanguage(SystemLanguage language) { CurrentApp().systemLanguage = language; }
std::string Application::operatingSystem() { return CurrentApp().operatingSystem; }
std::string Application::deviceModel() { return CurrentApp().deviceModel; }
NetworkReachability Application::internetReachability() { return CurrentApp().internetReachability; }
int Application::targetFrameRate() { return CurrentApp().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { CurrentApp().targetFrameRate = fps; }
// Handed to the engine rather than written into the application state here.
void Application::Quit(int exitCode) { Engine::Current().RequestQuit(exitCode); }
// Only appends to a list: the same address passed twice leaves two entries, in call order.
void Application::OpenURL(const std::string& url) { CurrentApp().openedUrls.push_back(url); }

}  // namespace engine
