/*
 * Checks the component lifecycle in two ways. A transition table drives the phase functions
 * directly, one call for each phase and step, with no engine involved. Then a probe component on a
 * scene object goes through real activation, frames and destruction, noting its phase from inside
 * its hooks, and the collected list is compared as a whole. Both halves describe the same moves,
 * so a changed rule may need both the table and the expected lists updated.
 */
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/Scene.h"

namespace Pelotrix {
namespace {

using P = LifecyclePhase;
using S = LifecycleStep;

// This order is the column key of Table: cell i of a row is checked against AllSteps[i], so a step
// moved here needs its column moved too.
constexpr std::array AllSteps{S::Awake,        S::Enable,  S::Start,  S::Disable,
                              S::BeginDestroy, S::Destroy, S::Release};
constexpr std::optional<P> No = std::nullopt;

// Every phase against every step, in the order of AllSteps; No is a refused step.
struct Row {
    P from;
    // A row with too few cells still compiles and the missing ones become empty optionals, which
    // read as refusals, so a new step needs its column filled in.
    std::array<std::optional<P>, AllSteps.size()> next;
};
// clang-format off
constexpr std::array Table{
    //             Awake      Enable      Start       Disable      BeginDestroy   Destroy       Release
    Row{P::Created,    {P::Awoken, No,         No,         No,          No,            No,           P::Dead}},
    Row{P::Awoken,     {No,        P::Enabled, No,         No,          P::Destroying, P::Destroyed, P::Dead}},
    Row{P::Enabled,    {No,        No,         P::Started, P::Awoken,   P::Destroying, No,           P::Dead}},
    Row{P::Started,    {No,        No,         No,         P::Disabled, P::Destroying, No,           P::Dead}},
    Row{P::Disabled,   {No,        P::Started, No,         No,          P::Destroying, P::Destroyed, P::Dead}},
    Row{P::Destroying, {No,        No,         No,         No,          No,            P::Destroyed, P::Dead}},
    Row{P::Destroyed,  {No,        No,         No,         No,          No,            No,           P::Dead}},
    Row{P::Dead,       {No,        No,         No,         No,          No,            No,           No}},
};
// clang-format on

TEST(LifecyclePhaseTest, EachStepIsAllowedOrRefusedAsTheTableSays) {
    for (const Row& row : Table) {
        for (size_t i = 0; i < AllSteps.size(); ++i) {
            SCOPED_TRACE("from phase " + std::to_string(static_cast<int>(row.from)) + ", step " +
                         std::to_string(i));
            // Disable shows why the exact phase matters: from Enabled it gives Awoken, from
            // Started it gives Disabled, and that difference records whether Start has run.
            EXPECT_EQ(NextLifecyclePhase(row.from, AllSteps[i]), row.next[i]);
        }
    }
}

TEST(LifecyclePhaseTest, OnlyTheEnabledPhasesAreActiveAndOnlyCreatedAndDeadAreNotAwoken) {
    for (const Row& row : Table) {
        SCOPED_TRACE(static_cast<int>(row.from));
        EXPECT_EQ(IsActiveAndEnabled(row.from), row.from == P::Enabled || row.from == P::Started);
        EXPECT_EQ(IsAwoken(row.from), row.from != P::Created && row.from != P::Dead);
    }
}

// Writes the phase its component is in as each hook runs, to a list that outlives it.
class PhaseProbe : public Component {
public:
    // Must be set before the first hook runs, since Note writes through it unchecked.
    std::vector<std::string>* seen = nullptr;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) { seen->push_back(std::string(hook) + ":" + Name(lifecyclePhase())); }
    static std::string Name(P phase) {
        // Indexed by the numeric value of the phase, so the names must keep the enum's order.
        constexpr std::array names{"Created",  "Awoken",     "Enabled",   "Started",
                                   "Disabled", "Destroying", "Destroyed", "Dead"};
        return names[static_cast<size_t>(phase)];
    }
};

class LifecyclePhaseSceneTest : public ::testing::Test {
protected:
    PhaseProbe& AddProbe(GameObject& object) {
        // The list is attached only after AddComponent returns, so callers deactivate the object
        // first to keep Awake from running inside this call.
        auto& probe = object.AddComponent<PhaseProbe>();
        probe.seen = &seen;
        return probe;
    }
    Engine engine;
    std::vector<std::string> seen;
};

TEST_F(LifecyclePhaseSceneTest, HooksRunInThePhaseTheirStepLeadsTo) {
    GameObject& object = engine.scene().CreateObject("probe");
    object.SetActive(false);  // so the probe is attached before Awake and sees every hook
    auto& probe = AddProbe(object);
    EXPECT_EQ(probe.lifecyclePhase(), P::Created);
    // Activation runs Awake and OnEnable before it returns, while Start waits for a frame.
    object.SetActive(true);
    EXPECT_EQ(probe.lifecyclePhase(), P::Enabled);
    probe.SetEnabled(false);  // before Start: back to Awoken, Start still to come
    EXPECT_EQ(probe.lifecyclePhase(), P::Awoken);
    probe.SetEnabled(true);
    engine.RunFrame();
    EXPECT_EQ(probe.lifecyclePhase(), P::Started);
    // Disabling now leads to Disabled, and enabling returns straight to Started, so the second
    // OnEnable reports Started where the earlier ones reported Enabled.
    object.SetActive(false);
    object.SetActive(true);  // after Start: no second Start
    engine.RunFrame();
    EXPECT_EQ(probe.lifecyclePhase(), P::Started);
    // Destroying the component while it is active makes OnDisable report Destroying.
    Object::DestroyImmediate(&probe);
    EXPECT_EQ(seen,
              (std::vector<std::string>{"Awake:Awoken", "OnEnable:Enabled", "OnDisable:Awoken",
                                        "OnEnable:Enabled", "Start:Started", "OnDisable:Disabled",
                                        "OnEnable:Started", "OnDisable:Destroying", "OnDestroy:Destroyed"}));
}

TEST_F(LifecyclePhaseSceneTest, AComponentDestroyedWithItsObjectIsDisabledBeforeOnDestroy) {
    GameObject& object = engine.scene().CreateObject("probe");
    object.SetActive(false);
    AddProbe(object);
    object.SetActive(true);
    engine.RunFrame();
    // Destroying the whole object instead makes OnDisable report Disabled, as an ordinary
    // deactivation would, and no hook sees Destroying.
    Object::DestroyImmediate(&object);
    EXPECT_EQ(seen, (std::vector<std::string>{"Awake:Awoken", "OnEnable:Enabled", "Start:Started",
                                              "OnDisable:Disabled", "OnDestroy:Destroyed"}));
}

}  // namespace
}  // namespace Pelotrix
