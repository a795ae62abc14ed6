/*
 * Pins the names under which progress is stored and checks that the save schema recognises them.
 * PinnedKeys is the one table behind both tests: the first compares each owner's spelling with
 * literal text, the second looks for a schema rule that accepts that spelling. A key added to the
 * game is covered by neither test until it gets a row in the table. Removing or renaming a
 * constant in C++ stops the build here, while changing its text fails the first test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "app/SaveSchema.h"
#include "foundation/AFKTimer.h"
#include "foundation/Counter.h"
#include "foundation/DataSaver.h"
#include "foundation/DataTransferManager.h"
#include "incubation/CrashIncubators.h"
#include "incubation/Incubator.h"
#include "laboratory/DNACalculator.h"
#include "laboratory/DNAChain.h"
#include "laboratory/DNACreator.h"
#include "laboratory/DNASaver.h"
#include "laboratory/LaboratoryBonusController.h"
#include "laboratory/TimeSO.h"
#include "monetization/CustomAnalytics.h"
#include "nursery/Card.h"
#include "nursery/CardObject.h"
#include "round/ClaimCoins.h"
#include "round/LevelFence.h"
#include "round/LevelManager.h"
#include "round/LoadSystem.h"
#include "round/MahjongTutor.h"
#include "round/MainMenuUI.h"
#include "round/TutorialBoardFinish.h"
#include "round/VictoryScreen.h"
#include "shell/SoundManager.h"
#include "shell/Tutorial.h"
#include "shell/VibrationManager.h"

namespace Pelotrix::App {
namespace {

using DNAMain::DataTransferManager;

// The key is an owned string because some rows are built at run time by key functions. The
// expected text is always a literal, so it cannot change along with the code it checks.
struct PinnedKey {
    std::string key;       // as the owner's constant or key function spells it
    const char* expected;  // the text stored saves hold
};

// Builds just enough of a card for the key functions: type and star make up the name, as in Owl
// and Two giving OwlTwo_card. Other fields keep their defaults.
Card CardOf(MobType type, Stars star) {
    Card card;
    card.Type = type;
    card.Star = star;
    return card;
}

// Every stored key, as its owner spells it, against the exact text saves already hold: a
// renamed constant loses the players' progress under the old key, so it must fail here.
std::vector<PinnedKey> PinnedKeys() {
    // Numbered keys are pinned at chosen indexes, which also fixes where counting starts and ends.
    // Card slots start at 0, and the last one giving 4_monsterCard holds kCardSlotCount at 5.
    // Incubators start at 1, and Incubator4_state holds kCount at 4. Strands 0 and 12 show that
    // the number is written without padding. Similar spellings such as "Coins", "coins_" and
    // "Total Coins" are separate keys and must not be merged.
    return {
        {DNAMain::Counter::kCoinsKey, "coins_"},
        {DataSaver::kAmountOfChosedCardsKey, "amountOfChosedCards"},
        {DataSaver::kAmountOfFilledIncubatorsKey, "amountOfFilledIncubators"},
        {DataSaver::kLibraryAvailableKey, "libraryAvailable"},
        {DataSaver::MonsterKey(MobType::Owl), "Owl_monster"},
        {DataSaver::CardKey(0), "0_monsterCard"},
        {DataSaver::CardKey(DataSaver::kCardSlotCount - 1), "4_monsterCard"},
        {CardObject::UnlockedKey(CardOf(MobType::Owl, Stars::Two)), "OwlTwo_card"},
        {CardObject::ChosenKey(CardOf(MobType::Owl, Stars::Three)), "OwlThree_cardChosed"},
        {DNAChain::kChainCountKey, "chainCount"},
        {DNACalculator::kFirstEggsCountKey, "firstEggsCount"},
        {TimeSO::kEggCountKey, "eggCount"},
        {LaboratoryBonusController::kSwitchKey, "switch"},
        {DNACreator::kCountWholeKey, "countWhole"},
        {DNACreator::kAtomCountKey, "atCount"},
        {DNACreator::kAgilityCountKey, "agilCount"},
        {DNACreator::kStrengthCountKey, "strCount"},
        {DNACreator::kLoveCountKey, "lvCount"},
        {DNASaver::kAmountFilledKey, "amountFilled"},
        {DNASaver::StrandKey(0), "DNA_0"},
        {DNASaver::StrandKey(12), "DNA_12"},
        {Ads::CustomAnalytics::kDnaLevelKey, "dnaLevel"},
        {Incubator::Incubator::EggKey(1), "Incubator1_egg"},
        {Incubator::Incubator::ObjectName(Incubator::Incubator::kCount) +
             Incubator::Incubator::kStateKeySuffix,
         "Incubator4_state"},
        {Incubator::Incubator::ObjectName(2) + Incubator::Incubator::kTimerKeySuffix, "Incubator2_timer"},
        {DataTransferManager::JudgedEggKey, "judgedEgg"},
        {DataTransferManager::JudgedEggUpgradedKey, "judgedEggUpgraded"},
        {DataTransferManager::SentEggKey, "sentEgg"},
        {DataTransferManager::SentMonsterKey, "sentMonster"},
        {DataTransferManager::kMonsterCollectionKey, "monsterSave"},
        {CrashIncubators::kAmountOfCrashedKey, "amountOfCrashed"},
        {CrashIncubators::kAmountOfCrashedIncubatorKey, "amountOfCrashedIncubator"},
        {CrashIncubators::kTimerKey, "timerSave"},
        {Managers::LevelManager::kLevelKey, "Level"},
        {Managers::LevelManager::kTotalLevelsKey, "TotalLevels"},
        {UI::ClaimCoins::kTotalCoinsKey, "Total Coins"},
        {UI::VictoryScreen::kCoinsKey, "Coins"},
        {UI::MainMenuUI::kVibrationKey, "ZRVibrationsActive"},
        {MahjongTutor::kKey, "tutorialMahjong"},
        {TutorialBoardFinish::kKey, "tutorialBoard"},
        {Tutorial::KeyOf(TutorialStage::TapTutorial), "tapTutor"},
        {Tutorial::KeyOf(TutorialStage::DNABuyTutorial), "dnaBuyTutor"},
        {Tutorial::KeyOf(TutorialStage::IncubatorTutorial), "incubatorTutor"},
        {Tutorial::KeyOf(TutorialStage::MergeTutorial), "mergeTutor"},
        {Tutorial::KeyOf(TutorialStage::LibraryTutorial), "libraryTutor"},
        {Tutorial::KeyOf(TutorialStage::MahjongTutorial), "mahjongTutor"},
        {Managers::SoundManager::kSoundKey, "Sound"},
        {Managers::SoundManager::kMusicKey, "Music"},
        {VibrationManager::kVibrationKey, "vibration"},
        {LoadSystem::kTempLvlKey, "tempLvl"},
        {LevelFence::kFenceKey, "LvlForFence"},
        {LevelFence::kLocationKey, "LocationNum"},
        {AFKTimer::kDateKey, "Date"},
    };
}

TEST(SaveKeys, EachOwnerSpellsItsKeyAsStoredSavesHoldIt) {
    // EXPECT lets the loop go on after a mismatch, so one run reports every key that has changed.
    for (const PinnedKey& pinned : PinnedKeys())
        EXPECT_EQ(pinned.key, pinned.expected);
}

// `save check` knows each of them: some rule of the schema takes every pinned key.
TEST(SaveKeys, TheSchemaHasARuleForEveryStoredKey) {
    // Fetched once and kept in a local, because the lambda below searches the same list for each
    // key.
    const std::vector<SaveSchema::KeyRule> rules = SaveSchema::Rules();
    for (const PinnedKey& pinned : PinnedKeys()) {
        // Names the key in a failure message, which would otherwise show only that `known` was
        // false.
        SCOPED_TRACE(pinned.expected);
        bool known = std::any_of(rules.begin(), rules.end(), [&](const SaveSchema::KeyRule& rule) {
            // A rule names its keys either by pattern or by list, and a pattern takes precedence
            // here. regex_match must cover the whole key, so a pattern that fits only the start of
            // DNA_12 would not count. Rules without a pattern, such as those for the incubators,
            // need an exact entry in their list.
            if (!rule.pattern.empty())
                return std::regex_match(pinned.key, std::regex(rule.pattern));
            return std::find(rule.keys.begin(), rule.keys.end(), pinned.key) != rule.keys.end();
        });
        // One accepting rule is enough. Whether several rules claim the same key is not checked
        // here.
        EXPECT_TRUE(known);
    }
}

}  // namespace
}  // namespace Pelotrix::App
