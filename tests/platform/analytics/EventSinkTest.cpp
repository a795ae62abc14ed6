/*
 * Follows events from the analytics and attribution services into the one sink they share. Most
 * tests install a sink that appends JSON lines to a file in a temporary folder, send events
 * through the static services and read the file back; the last one takes the events from memory
 * instead. The sink and Debug's lines are global, so the fixture resets the sink after each test,
 * and a test that counts log lines drains them first.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/analytics/AnalyticsService.h"
#include "platform/core/Debug.h"
#include "tests/platform/store/TempFolder.h"

namespace Pelotrix {
namespace {

// A file that cannot be opened gives an empty list. A raw line break inside an event would show up
// here as an extra line.
std::vector<std::string> Lines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

class EventSinkTest : public ::testing::Test {
protected:
    // Runs before the members are destroyed, so the folder still exists when the sink that writes
    // into it is replaced.
    void TearDown() override { AnalyticsService::SetSink(nullptr); }
    TempFolder folder;
};

TEST_F(EventSinkTest, TheOutboxGetsOneJsonLinePerEventInSendingOrderAcrossBothServices) {
    std::string path = folder / OutboxEventSink::kFileName;
    AnalyticsService::Use<OutboxEventSink>(path);
    // The attribution service needs a key of letters and digits, then Start, before its events are
    // delivered.
    AttributionService::Initialize("DevKey123");
    AttributionService::Start();
    AnalyticsService::Initialize();
    AnalyticsService::NewDesignEvent("rv_start_Coins");
    // The empty network name is still written as a parameter with an empty value.
    AnalyticsService::NewAdEvent(AdEventAction::RewardReceived, AdEventType::RewardedVideo, "", "Coins");
    // The quote and the line break in the value have to be escaped, or this event would spread
    // over two lines.
    AttributionService::SendEvent("Ad_watched", {{"dna_level", "0"}, {"ad_type", "say \"hi\"\n"}});
    // In these raw strings \n is a backslash and an n, just as in the file. The sink is still
    // installed while the file is read, so events must reach it as they are sent.
    EXPECT_EQ(Lines(path), (std::vector<std::string>{
                               R"({"service":"analytics","name":"rv_start_Coins","params":[]})",
                               R"({"service":"analytics","name":"ad","params":[["action","reward_received"],)"
                               R"(["ad_type","rewarded"],["network",""],["placement","Coins"]]})",
                               R"({"service":"attribution","name":"Ad_watched","params":[["dna_level","0"],)"
                               R"(["ad_type","say \"hi\"\n"]]})",
                           }));
    // Each line reads back as the event it was.
    auto json = nlohmann::json::parse(Lines(path)[2]);
    EXPECT_EQ(json["params"][1][1], "say \"hi\"\n");
}

TEST_F(EventSinkTest, TheOutboxIsAppendedToAcrossRuns) {
    std::string path = folder / OutboxEventSink::kFileName;
    // Each pass installs a new sink on the same path, as a new run would. Opening the file without
    // appending would lose "first_run".
    for (const char* name : {"first_run", "second_run"}) {
        AnalyticsService::Use<OutboxEventSink>(path);
        AnalyticsService::NewDesignEvent(name);
    }
    AnalyticsService::SetSink(nullptr);
    EXPECT_EQ(Lines(path),
              (std::vector<std::string>{R"({"service":"analytics","name":"first_run","params":[]})",
                                        R"({"service":"analytics","name":"second_run","params":[]})"}));
}

TEST_F(EventSinkTest, AttributionEventsNeedAWellFormedDeveloperKey) {
    const struct {
        const char* label;
        std::string key;
        bool delivered;
    } cases[] = {{"well formed", "AbC123", true}, {"empty", "", false}, {"with spaces", "Ab C123", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The outbox is appended to, so each case needs its own file for the line counts to hold.
        std::string path = folder / (std::string(c.label) + ".jsonl");
        AnalyticsService::Use<OutboxEventSink>(path);
        Debug::TakeLines();
        AttributionService::Initialize(c.key);
        AttributionService::Start();
        AttributionService::SendEvent("Fight_result", {{"result", "Victory"}});
        // Sent last and independent of the key, so it is the final line in each case and the sole
        // one when the attribution event is refused.
        AnalyticsService::NewDesignEvent("inter_start");
        auto lines = Lines(path);
        ASSERT_EQ(lines.size(), c.delivered ? 2u : 1u);
        EXPECT_NE(lines.back().find("inter_start"), std::string::npos);
        auto log = Debug::TakeLines();
        EXPECT_EQ(log.size(), c.delivered ? 0u : 1u);
        for (const std::string& line : log) {
            EXPECT_NE(line.find("developer key"), std::string::npos);
            // Searching for an empty key would match at position 0 of any line, so that case is
            // left out.
            if (!c.key.empty()) {
                EXPECT_EQ(line.find(c.key), std::string::npos);
            }
        }
        for (const std::string& line : lines)
            EXPECT_TRUE(c.key.empty() || line.find(c.key) == std::string::npos) << line;
    }
}

TEST_F(EventSinkTest, AnOutboxThatCannotBeOpenedIsReportedOnceAndEventsAreDropped) {
    std::string path = folder / "missing-folder/outbox.jsonl";
    AnalyticsService::Use<OutboxEventSink>(path);
    // Drained after the sink is installed, so the single report must come from sending the events,
    // and the second event must not repeat it.
    Debug::TakeLines();
    AnalyticsService::NewDesignEvent("one");
    AnalyticsService::NewDesignEvent("two");
    auto log = Debug::TakeLines();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("missing-folder"), std::string::npos);
}

TEST_F(EventSinkTest, TheRecordingSinkHandsOverWhatWasSentSinceTheLastTake) {
    AnalyticsService::SetSink(nullptr);
    AnalyticsService::NewDesignEvent("a");
    // Sent without Initialize or Start in this test; the recording is expected to hold it all the
    // same.
    AttributionService::SendEvent("b", {{"k", "v"}});
    EXPECT_EQ(AnalyticsService::TakeRecorded(),
              (std::vector<AnalyticsEvent>{{"analytics", "a", {}}, {"attribution", "b", {{"k", "v"}}}}));
    EXPECT_TRUE(AnalyticsService::TakeRecorded().empty());
}

}  // namespace
}  // namespace Pelotrix
