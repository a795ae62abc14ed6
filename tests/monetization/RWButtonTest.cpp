/*
 * Checks what RWButton::GetReward does for each reward kind. It announces the kind through
 * OnRWPressed, where the matching owner grants the reward, and then CustomAnalytics reports an
 * Ad_watched event and a design event. The tests fix that order, the texts for each kind, the
 * refusal of an unknown kind and the haptic that depends on the vibration setting.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "foundation/Exceptions.h"
#include "tests/monetization/MonetizationFixture.h"

namespace Pelotrix::Testing {
namespace {

class RWButtonTest : public MonetizationTest {
protected:
    // Adds no Button component, so the tests call GetReward directly instead of clicking. The kind
    // is set after the component is added, before the first call.
    RWButton& MakeButton(RWType kind) {
        auto& button = engine.scene().CreateObject("Reward").AddComponent<RWButton>();
        button.type = kind;
        return button;
    }
};

TEST_F(RWButtonTest, EachKindIsGrantedByItsOwnerAloneThenReportedWithItsTexts) {
    const struct {
        RWType kind;
        const char* adType;
        const char* designEvent;
    } cases[] = {
        {RWType::SubtractTime, "reduce_time_bonus", "reduce_time_bonus_earned"},
        {RWType::EggBonus, "egg_bonus_reward", "egg_bonus_earned"},
        {RWType::TapIncomeBonus, "multiply_bonus_reward", "multiply_bonus_earned"},
        {RWType::MahjongMultiply, "mahjong_multiply_bonus", "multiply_mahjong_bonus_earned"},
        {RWType::FixIncubator, "incubator_fix_bonus", "fix_incubator_bonus_earned"},
        {RWType::EggUpgrade, "egg_upgrade", "egg_upgrade_bonus_earned"},
    };
    MakeAnalytics();
    clock().SetNow(*ParseLocalDateTime("2026-03-05 14:07:09"));
    std::vector<RewardOwner*> owners;
    // Creates the owners of all six kinds before any reward is given, in table order, so that
    // owners[i] belongs to cases[i].
    for (const auto& c : cases)
        owners.push_back(&MakeOwner(c.kind));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(ToString(c.kind));
        MakeButton(c.kind).GetReward();
        // Looks at every owner, not just the expected one. With i = 1, the EggBonus owner must
        // have granted once and the other five not at all.
        for (size_t k = 0; k < owners.size(); ++k)
            EXPECT_EQ(owners[k]->granted, k == i ? 1 : 0) << "owner of " << ToString(cases[k].kind);
        // Clears the one count that changed, since the owners stay alive and listening for the
        // remaining kinds.
        owners[i]->granted = 0;
        EXPECT_EQ(TakeEvents(), (std::vector<std::string>{
                                    "attribution Ad_watched dna_level=0 ad_type=" + std::string(c.adType) +
                                        " currency_balance=0 event_time=05.03.2026 14:07:09",
                                    "analytics " + std::string(c.designEvent)}));
    }
}

// Notes each event's name in the same list the owner notes its grant in.
class OrderSink : public EventSink {
public:
    // Borrows the list and does not own it; the test hands the same list to a RewardOwner.
    explicit OrderSink(std::vector<std::string>* order) : _order(order) {}
    void Send(const AnalyticsEvent& event) override { _order->push_back("sent " + event.name); }

private:
    std::vector<std::string>* _order;
};

// The owner and the sink write to one list, so the grant and the two events appear in their true
// sequence. Reporting before granting would put a "sent" entry first.
TEST_F(RWButtonTest, TheRewardIsGrantedBeforeItIsReported) {
    std::vector<std::string> order;
    AnalyticsService::Use<OrderSink>(&order);
    MakeAnalytics();
    MakeOwner(RWType::EggBonus, &order);
    MakeButton(RWType::EggBonus).GetReward();
    EXPECT_EQ(order, (std::vector<std::string>{"granted", "sent Ad_watched", "sent egg_bonus_earned"}));
}

TEST_F(RWButtonTest, AKindWithoutAnOwnerHereIsOnlyReported) {
    MakeAnalytics();
    // An owner of another kind is listening, which shows that it ignores the announcement and that
    // reporting does not depend on a grant.
    RewardOwner& other = MakeOwner(RWType::FixIncubator);
    MakeButton(RWType::SubtractTime).GetReward();
    EXPECT_EQ(other.granted, 0);
    EXPECT_EQ(TakeEvents().size(), 2u);
}

TEST_F(RWButtonTest, AValueOutsideTheKindsIsAnnouncedThenRefusedByName) {
    MakeAnalytics();
    std::vector<RWType> heard;
    Subscription pressed(RWButton::OnRWPressed, [&](RWType type) { heard.push_back(type); });
    // The cast makes a value that matches none of the kinds.
    RWButton& button = MakeButton(static_cast<RWType>(6));
    try {
        button.GetReward();
        // Reached when GetReward returns normally, which would mean that the value was accepted.
        FAIL() << "no error";
    } catch (const ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), "type");
    }
    // The subscriber has heard the value although the call threw, so the announcement comes before
    // the check. Nothing was reported, so the check comes before the events.
    EXPECT_EQ(heard, std::vector<RWType>{static_cast<RWType>(6)});
    EXPECT_TRUE(TakeEvents().empty());
}

// Exactly 1 counts as on. An absent key, 0 and even 2 leave the button silent, so the setting is
// not treated as "anything but zero".
TEST_F(RWButtonTest, PlaysTheSoftImpactOnlyWhileVibrationIsOn) {
    const struct {
        const char* label;
        std::optional<int> setting;
        bool plays;
    } cases[] = {{"absent", std::nullopt, false}, {"off", 0, false}, {"on", 1, true}, {"other", 2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The store is shared by all passes, so the key is removed first; otherwise a value from
        // an earlier pass could remain.
        store.DeleteKey("vibration");
        if (c.setting)
            store.SetInt("vibration", *c.setting);
        // Discards haptics played earlier, so the comparison below covers this press alone.
        Haptics::TakePlayed();
        MakeButton(RWType::EggBonus).GetReward();
        std::vector<HapticPattern> expected;
        if (c.plays)
            expected.push_back(HapticPattern::SoftImpact);
        EXPECT_EQ(Haptics::TakePlayed(), expected);
    }
}

}  // namespace
}  // namespace Pelotrix::Testing
