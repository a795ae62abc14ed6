/*
 * Feeds short command scripts to a ScriptRunner and checks the exit code and the text on its
 * output and error streams. RunScript gives each script its own data folder, session and runner,
 * so nothing carries over from one script to the next. The query commands print one JSON line each
 * while taps, drags, frames and keys print nothing, so the expected output is the list of query
 * answers in script order. Scripts must load scene 0 before naming any of its objects.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/Options.h"
#include "app/ScriptRunner.h"
#include "app/Session.h"
#include "content/DevSceneUi.h"
#include "tests/platform/store/TempFolder.h"

namespace Pelotrix::App {
namespace {

struct Outcome {
    int exitCode;
    std::string out, err;
};

// Runs a script on a headless session whose scene 0 is the interface half of the dev scene.
Outcome RunScript(const std::string& script) {
    // Declared before the session so that it is destroyed after it: the data directory outlives
    // whatever the session does while closing.
    TempFolder folder;
    Options options;
    options.dataDir = folder.Path();
    options.seed = 1;
    Session session(options, Session::Mode::Script);
    session.engine().RegisterScene(0, [](Scene& scene) { Content::BuildDevSceneUi(scene); });
    std::ostringstream out, err;
    ScriptRunner runner(session, out, err);
    std::istringstream in(script);
    int code = runner.Run(in);
    return {code, out.str(), err.str()};
}

// The number after # counts matches from zero, so DevRowButton#2 answers with "Row 2 picked". Each
// tap or drag is followed by a text query because the step itself prints nothing.
TEST(PresentationCommands, TapsDragsAndQueriesOnTheDevSceneInterface) {
    Outcome o = RunScript(R"(scene 0
text DevStatus
tap DevButton
text DevStatus
interactable DevButton
interactable DevDisabledButton
tap DevDisabledButton
text DevStatus
tap DevRowButton#2
text DevStatus
# Dragging a row button up to the title scrolls the list and picks nothing.
drag DevRowButton#4 DevTitle
text DevStatus
frames 120
# Row 0 has left the viewport: a tap at its place reaches no row.
tap DevRowButton#0
text DevStatus
tap DevFadedButton
text DevStatus
drag DevSliderHandle DevSliderValue
text DevSliderValue
key Space
)");
    EXPECT_EQ(o.exitCode, 0) << o.err;
    // The whole output is compared, so an extra or missing line fails as well as a wrong one.
    EXPECT_EQ(o.out,
              "{\"name\":\"DevStatus\",\"text\":\"Ready\"}\n"
              "{\"name\":\"DevStatus\",\"text\":\"Clicked 1\"}\n"
              "{\"name\":\"DevButton\",\"interactable\":true}\n"
              "{\"name\":\"DevDisabledButton\",\"interactable\":false}\n"
              "{\"name\":\"DevStatus\",\"text\":\"Clicked 1\"}\n"
              "{\"name\":\"DevStatus\",\"text\":\"Row 2 picked\"}\n"
              "{\"name\":\"DevStatus\",\"text\":\"Row 2 picked\"}\n"
              "{\"name\":\"DevStatus\",\"text\":\"Row 2 picked\"}\n"
              "{\"name\":\"DevStatus\",\"text\":\"Faded clicked\"}\n"
              "{\"name\":\"DevSliderValue\",\"text\":\"10\"}\n");
}

TEST(PresentationCommands, TextOfAButtonIsItsLabel) {
    Outcome o = RunScript("scene 0\ntext DevButton\n");
    EXPECT_EQ(o.exitCode, 0) << o.err;
    EXPECT_EQ(o.out, "{\"name\":\"DevButton\",\"text\":\"Change\"}\n");
}

TEST(PresentationCommands, StepsThatCannotBeCarriedOutOrAreMalformedEndTheSession) {
    struct Case {
        const char* line;
        // 3 is for a well-formed step that the session cannot carry out, 2 for a line whose
        // arguments are malformed.
        int exitCode;
        const char* errorMentions;
    };
    const Case cases[] = {
        {"tap NoSuchObject", 3, "NoSuchObject"},
        {"text DevSliderHandle", 3, "DevSliderHandle"},
        {"interactable DevStatus", 3, "DevStatus"},
        {"screenshot /tmp/never.png", 3, "--window"},
        {"tap-at 10", 2, "tap-at X Y"},
        {"key NoSuchKey", 2, "NoSuchKey"},
        {"tap-at left 10", 2, "left"},
        {"drag DevButton", 2, "drag NAME TO"},
    };
    for (const Case& c : cases) {
        Outcome o = RunScript(std::string("scene 0\n") + c.line + "\n");
        EXPECT_EQ(o.exitCode, c.exitCode) << c.line;
        EXPECT_NE(o.err.find(c.errorMentions), std::string::npos) << c.line << ": " << o.err;
    }
}

// In canvas units the button's centre is 540 + 140 / 2 = 610 down, halved to 305. The second tap,
// at (5, 5), is canvas (10, 10), outside the button, so the count stays at 1.
TEST(PresentationCommands, TapAtReachesTheElementUnderThePoint) {
    // The default headless screen is 540x1170: canvas units are half pixels. The change button
    // is 600x140 at canvas y 540 from the top, centred: (270, 305) on screen.
    Outcome o = RunScript("scene 0\ntap-at 270 305\ntext DevStatus\ntap-at 5 5\ntext DevStatus\n");
    EXPECT_EQ(o.exitCode, 0) << o.err;
    EXPECT_EQ(o.out,
              "{\"name\":\"DevStatus\",\"text\":\"Clicked 1\"}\n"
              "{\"name\":\"DevStatus\",\"text\":\"Clicked 1\"}\n");
}

}  // namespace
}  // namespace Pelotrix::App
