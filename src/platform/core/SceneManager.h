#pragma once

#include <functional>
#include <memory>

namespace Pelotrix {

class Scene;
class Engine;

using SceneBuilder = std::function<void(Scene&)>;

// A background scene load. Progress reaches 0.9 once the scene is ready and stays there while
// activation is held; the scene replaces the current one at the end of the first frame that
// finds allowSceneActivation set, and then isDone becomes true (progress 1).
class AsyncOperation {
public:
    bool allowSceneActivation = true;
    float progress() const { return _progress; }
    bool isDone() const { return _isDone; }
    int buildIndex() const { return _buildIndex; }

private:
    friend class Engine;
    explicit AsyncOperation(int buildIndex) : _buildIndex(buildIndex) {}
    int _buildIndex;
    float _progress = 0;
    bool _isDone = false;
};

// Scene loading for game code; forwards to the running engine. Scenes are registered by build
// index with Engine::RegisterScene.
class SceneManager {
public:
    // Takes effect at the end of the frame: every object not kept across loads is disabled and
    // destroyed, then the new scene is built. An unregistered index is logged and ignored.
    static void LoadScene(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    static Scene& GetActiveScene();
    static int GetActiveSceneBuildIndex();
    // Registered build indices are 0 .. count - 1 in a complete build.
    static int sceneCountInBuildSettings();
};

}  // namespace Pelotrix
