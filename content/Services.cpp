/*
 * Gives a scene its shared service objects, one named object per service, and resolves asset paths
 * through ProgramFiles. The level asset comes from the current GameAssets, and the same pointer is
 * handed to the DataSaver.
 */
#include "content/Services.h"

#include "content/GameAssets.h"

#include "foundation/DataSaver.h"
#include "foundation/DataTransferManager.h"
#include "incubation/CrashIncubators.h"
#include "mahjong/LevelEnvSO.h"
#include "monetization/AdsManager.h"
#include "monetization/CustomAnalytics.h"
#include "platform/core/GameObject.h"
#include "platform/core/ProgramFiles.h"
#include "platform/core/Scene.h"

namespace Pelotrix::Content {

namespace {
// Seconds of play, in any location, between two scheduled incubator crashes.
constexpr float kCrashInterval = 300;
}  // namespace

std::string AssetPath(const std::string& relative) {
    return ProgramFiles::AssetPath(relative);
}

std::shared_ptr<LevelEnvSO> SharedLevelEnv() {
    return GameAssets::Current().levelEnv;
}

void AddPersistentServices(Scene& scene) {
    scene.CreateObject("DataSaver").AddComponent<DataSaver>().levelEnvSo = SharedLevelEnv();
    scene.CreateObject("DataTransferManager").AddComponent<DNAMain::DataTransferManager>();
    scene.CreateObject("CrashIncubators").AddComponent<CrashIncubators>().timerMax = kCrashInterval;
    scene.CreateObject("AdsManager").AddComponent<Ads::AdsManager>();
    // The leading :: picks the global Ads namespace; without it, lookup from here would stop at
    // any nearer namespace of that name.
    scene.CreateObject("Analytics").AddComponent<::Ads::CustomAnalytics>();
}

}  // namespace Pelotrix::Content
