// The stand-ins a new platform runtime starts with: the Android platform's own classes that the
// game reaches, the maker's plug-in manager and its activity plug-in.
#pragma once

namespace platform::android {

class JavaRuntime;

void DefineAndroidStandIns(JavaRuntime& runtime);

}  // namespace platform::android
