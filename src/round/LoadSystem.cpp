/*
 * Loads the scene a stored counter names: enabling reads the counter, Start or the load event uses
 * it, and the change event only raises and stores it, so the new level appears with the next load.
 */
#include "round/LoadSystem.h"

#include "platform/core/Debug.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/store/Prefs.h"

using namespace Pelotrix;

void LoadSystem::OnEnable() {
    _loadLevel.Connect(LoadLevelEvent, [this] { LoadLevel(); });
    _levelChange.Connect(OnLevelChangeEvent, [this] { OnLevelChange(); });
    KeyValueStore& store = Prefs::Get();
    bool stored = store.HasKey(kTempLvlKey);
    _tempLvl = store.GetInt(kTempLvlKey, 1);
    // 0 is the loading scene itself, and no level lies below it. A first run creates the key.
    if (!stored || _tempLvl < 1) {
        _tempLvl = 1;
        store.SetInt(kTempLvlKey, _tempLvl);
    }
}

void LoadSystem::OnDisable() {
    _loadLevel.Reset();
    _levelChange.Reset();
}

void LoadSystem::Start() {
    if (SceneManager::GetActiveSceneBuildIndex() == 0)
        LoadLevel();
}

void LoadSystem::LoadLevel() {
    int count = SceneManager::sceneCountInBuildSettings();
    // With five scenes, counters 1 to 4 load directly; from 5 on the pick is 2 or 3.
    if (_tempLvl < count) {
        SceneManager::LoadScene(_tempLvl);
        return;
    }
    // Random picks need four scenes or more; with three, nothing loads and the active scene stays.
    if (count - 2 < 2) {
        Debug::LogWarning("LoadSystem: no scene from 2 to " + std::to_string(count - 2) + " to pick");
        return;
    }
    SceneManager::LoadScene(Random::Range(2, count - 1));
}

void LoadSystem::OnLevelChange() {
    ++_tempLvl;
    Prefs::Get().SetInt(kTempLvlKey, _tempLvl);
}
