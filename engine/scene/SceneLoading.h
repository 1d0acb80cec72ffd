// Scene loading from the data folder: a scene is a named template under "Scenes/".
#pragma once

#include <string>

namespace engine {

class Engine;
class GameObject;

// LoadScene, then the scene's own objects: the template "Scenes/<name>" of the data folder,
// instantiated as a root. Null, with an error logged, when the scene has no such template.
GameObject* OpenScene(Engine& engine, const std::string& name);

}  // namespace engine
