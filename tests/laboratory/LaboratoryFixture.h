/*
 * Gives laboratory tests a small scene around a fake store, with raw pointers to the objects the
 * tests inspect. Whatever the scene should find in the store is written first, for example with
 * StoreCoins. Build then creates the objects and runs one frame, and the pointers stay null until
 * it has been called.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/Counter.h"
#include "foundation/FakeStore.h"
#include "foundation/SavableValue.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/haptics/Haptics.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/MainCanvas.h"
#include "shell/VibrationManager.h"

namespace Pelotrix::Testing {

// A bare laboratory screen: the vibration facade, the location screen and a coin counter.
// Tests add what they exercise inside Build's creation step; Build then runs one frame.
class LaboratoryFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::TakeLines();
        store.SetInt(VibrationManager::kVibrationKey, 1);
    }

    template <typename F>
    void Build(F&& addMore) {
        Scene& scene = engine.scene();
        {
            // The inner block destroys the step before RunFrame, so creation, including what
            // addMore adds, is over when the frame starts.
            Scene::CreationStep step(scene);
            scene.CreateObject("VibrationManager").AddComponent<VibrationManager>();
            screen = &scene.CreateObject("MainCanvas");
            mainCanvas = &screen->AddComponent<MainCanvas>();
            GameObject& coins = scene.CreateObject("Coins", &screen->transform());
            counter = &coins.AddComponent<DNAMain::Counter>();
            coinsText = &scene.CreateObject("CoinsText", &coins.transform()).AddComponent<Text>();
            addMore(scene);
        }
        engine.RunFrame();
    }

    // Writes the encoded form that StoredCoins decodes under the same key, so a test can check the
    // saved amount apart from the counter's own.
    void StoreCoins(int32_t coins) {
        store.SetString(DNAMain::Counter::kCoinsKey, Utils::EncodeBoxed(coins));
    }
    int32_t StoredCoins() const {
        return Utils::DecodeStored<int32_t>(store.GetString(DNAMain::Counter::kCoinsKey),
                                            DNAMain::Counter::kCoinsKey);
    }

    // Declared before the engine, so it is built first and destroyed last, outliving the scene.
    FakeStore store;
    Engine engine;
    GameObject* screen = nullptr;
    MainCanvas* mainCanvas = nullptr;
    DNAMain::Counter* counter = nullptr;
    Text* coinsText = nullptr;
};

}  // namespace Pelotrix::Testing
