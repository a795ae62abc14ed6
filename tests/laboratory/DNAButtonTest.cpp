/*
 * Checks the buttons that sell DNA for coins. A button compares its cost with the balance whenever
 * the coin counter announces a change, and is clickable while the balance covers it; buying lowers
 * the balance, which makes the other buttons compare again. An action made on the main canvas
 * closes purchases for good, and a full set of incubators causes that at the start. Coins and the
 * incubator count must be in the store before BuildButtons, since the scene is built from them.
 */
#include "laboratory/DNAButton.h"

#include <string>
#include <vector>

#include "foundation/DataSaver.h"
#include "laboratory/LaboratoryFixture.h"
#include "platform/ui/UiImage.h"

namespace Pelotrix {
namespace {

class DNAButtonTest : public Testing::LaboratoryFixture {
protected:
    void SetUp() override {
        LaboratoryFixture::SetUp();
        bought.clear();
        // Both listeners are connected before a test builds its scene, because the canvas may
        // announce an action while starting.
        boughtListener.Connect(DNAButton::OnDNABought, [this](DNAType type) { bought.push_back(type); });
        actions = 0;
        actionListener.Connect(MainCanvas::OnActionMade, [this] { ++actions; });
    }

    struct Offer {
        DNAType type;
        int32_t cost;
    };

    // One button per offer, each with its price label as a child; optionally a save
    // registry that reports `filledIncubators` incubators holding an egg.
    void BuildButtons(const std::vector<Offer>& offers, int filledIncubators = -1) {
        // A negative count leaves out both the stored value and the DataSaver, so that a test can
        // run without a registry in the scene.
        if (filledIncubators >= 0)
            store.SetString("amountOfFilledIncubators", Utils::EncodeBoxed(int32_t{filledIncubators}));
        Build([&](Scene& scene) {
            if (filledIncubators >= 0)
                scene.CreateObject("DataSaver").AddComponent<DataSaver>();
            notice = &scene.CreateObject("IncubatorsFull", &screen->transform());
            // Starts hidden, so that finding it active later shows that the canvas opened it.
            notice->SetActive(false);
            mainCanvas->incubatorsFull = notice;
            for (const Offer& offer : offers) {
                GameObject& object = scene.CreateObject("DNAButton", &screen->transform());
                object.AddComponent<RectTransform>();
                object.AddComponent<UiImage>();
                object.AddComponent<Button>();
                auto& button = object.AddComponent<DNAButton>();
                button.type = offer.type;
                button.cost = offer.cost;
                scene.CreateObject("Price", &object.transform()).AddComponent<Text>();
                // Plain pointers to components the scene owns. They end with the scene's objects,
                // so a test that builds twice has to clear the list first.
                buttons.push_back(&button);
            }
        });
        // Drops the pulses played while building, so that a test sees those of its own purchases.
        Haptics::TakePlayed();
    }

    static Button& ButtonOf(DNAButton& dna) { return *dna.GetComponent<Button>(); }
    static Text& PriceOf(DNAButton& dna) { return *dna.GetComponentInChildren<Text>(); }

    std::vector<DNAButton*> buttons;
    GameObject* notice = nullptr;
    std::vector<DNAType> bought;
    int actions = 0;
    // Declared after the list and the counter that the handlers write to, so both subscriptions
    // are destroyed before them.
    Subscription boughtListener;
    Subscription actionListener;
};

TEST_F(DNAButtonTest, PriceLabelShowsTheCost) {
    BuildButtons({{DNAType::Atom, 25}, {DNAType::Love, 1500}});
    EXPECT_EQ(PriceOf(*buttons[0]).text, "25");
    EXPECT_EQ(PriceOf(*buttons[1]).text, "1500");
}

TEST_F(DNAButtonTest, ClickableExactlyWhileTheBalanceCoversTheCost) {
    struct Case {
        int32_t coins;
        bool clickable;
    };
    StoreCoins(0);
    BuildButtons({{DNAType::Strength, 40}});
    Button& button = ButtonOf(*buttons[0]);
    EXPECT_FALSE(button.interactable);  // from the counter's first announcement
    for (const Case& c : std::vector<Case>{{39, false}, {40, true}, {41, true}, {39, false}, {-1, false}}) {
        SCOPED_TRACE(c.coins);
        // Adds the difference to reach the wanted balance: from 0 the steps are +39, +1, +1, -2
        // and -40. They cross the price of 40 in both directions and end below zero.
        counter->Add(c.coins - counter->Coins());
        EXPECT_EQ(button.interactable, c.clickable);
    }
}

TEST_F(DNAButtonTest, BuyingSpendsTheCostAnnouncesTheKindAndReevaluatesEveryButton) {
    StoreCoins(100);
    BuildButtons({{DNAType::Agility, 60}, {DNAType::Love, 50}});
    ASSERT_TRUE(ButtonOf(*buttons[1]).interactable);
    buttons[0]->BuyDNA();
    // 100 - 60 = 40, which covers neither 60 nor 50. The second button therefore goes off too,
    // although it was not the one pressed.
    EXPECT_EQ(counter->Coins(), 40);
    EXPECT_EQ(StoredCoins(), 40);
    EXPECT_EQ(bought, std::vector<DNAType>{DNAType::Agility});
    EXPECT_EQ(Haptics::TakePlayed(), std::vector<HapticPattern>{HapticPattern::SoftImpact});
    EXPECT_FALSE(ButtonOf(*buttons[0]).interactable);
    EXPECT_FALSE(ButtonOf(*buttons[1]).interactable);
}

TEST_F(DNAButtonTest, TheButtonsClickBuys) {
    StoreCoins(30);
    BuildButtons({{DNAType::Atom, 10}});
    // Goes through the Button's click event and not BuyDNA, which proves the two are connected.
    // The 20 coins left after the first purchase still cover the second.
    ButtonOf(*buttons[0]).onClick.Invoke();
    ButtonOf(*buttons[0]).onClick.Invoke();
    EXPECT_EQ(counter->Coins(), 10);
    EXPECT_EQ(bought, (std::vector<DNAType>{DNAType::Atom, DNAType::Atom}));
}

TEST_F(DNAButtonTest, ClosedPurchasesStayClosedAfterLaterCoinChanges) {
    StoreCoins(500);
    BuildButtons({{DNAType::Atom, 10}, {DNAType::Love, 20}});
    MainCanvas::OnActionMade.Raise();
    // The 1500 coins would cover both prices many times over, so it is canBeActive that keeps the
    // buttons off.
    counter->Add(1000);
    for (DNAButton* button : buttons) {
        EXPECT_FALSE(button->canBeActive);
        EXPECT_FALSE(ButtonOf(*button).interactable);
    }
}

TEST_F(DNAButtonTest, DisabledButtonIgnoresCoinChanges) {
    StoreCoins(0);
    BuildButtons({{DNAType::Atom, 10}});
    buttons[0]->SetEnabled(false);
    // 50 coins cover the price of 10, but a disabled button does not hear of it and keeps its old
    // state.
    counter->Add(50);
    EXPECT_FALSE(ButtonOf(*buttons[0]).interactable);
    buttons[0]->SetEnabled(true);
    // Adding nothing still announces the balance, which lets the enabled button compare its price
    // with the 50 coins.
    counter->Add(0);
    EXPECT_TRUE(ButtonOf(*buttons[0]).interactable);
}

TEST_F(DNAButtonTest, AllIncubatorsFullClosesPurchasesAtStartWithTheNotice) {
    struct Case {
        int filled;
        bool full;
    };
    // Four is the full set and three is one short of it, so the pair marks the exact limit.
    for (const Case& c : std::vector<Case>{{4, true}, {3, false}}) {
        SCOPED_TRACE(c.filled);
        actions = 0;
        buttons.clear();
        StoreCoins(1000);
        BuildButtons({{DNAType::Atom, 10}}, c.filled);
        EXPECT_EQ(actions, c.full ? 1 : 0);
        EXPECT_EQ(notice->activeSelf(), c.full);
        EXPECT_EQ(ButtonOf(*buttons[0]).interactable, !c.full);
        EXPECT_EQ(buttons[0]->canBeActive, !c.full);
        // Clears the scene for the next pass; a canvas left over from this one would answer the
        // next start as well.
        for (GameObject* root : engine.scene().RootObjects())
            Object::DestroyImmediate(root);
    }
}

TEST_F(DNAButtonTest, OutsideTheLaboratoryAFullSetOfIncubatorsClosesNothing) {
    store.SetString("amountOfFilledIncubators", Utils::EncodeBoxed(int32_t{4}));
    Build([&](Scene& scene) {
        scene.CreateObject("DataSaver").AddComponent<DataSaver>();
        // The stored count is the same full set of four, so the location is what keeps the canvas
        // from closing purchases and showing the notice.
        mainCanvas->location = Location::Incubator;
        notice = &scene.CreateObject("IncubatorsFull", &screen->transform());
        notice->SetActive(false);
        mainCanvas->incubatorsFull = notice;
    });
    EXPECT_EQ(actions, 0);
    EXPECT_FALSE(notice->activeSelf());
}

}  // namespace
}  // namespace Pelotrix
