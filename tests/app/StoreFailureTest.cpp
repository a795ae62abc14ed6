// A store that cannot be written (a full disk, a read-only file system): the game plays on from
// memory, tells the player progress cannot be saved and why, a scripted session says so in its
// log and ends with exit 1, and the file keeps the good save whole: no action half-written.
// The disk is a small tmpfs, which only a process allowed to mount can make; elsewhere the test
// is skipped.

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/Options.h"
#include "app/ScriptRunner.h"
#include "app/Session.h"
#include "platform/core/Debug.h"
#include "platform/store/OpenStore.h"

namespace Pelotrix::App {
namespace {

namespace fs = std::filesystem;

struct Answers {
    int exitCode = -1;
    std::string out;
    std::string err;
    std::string escaped;
};

Answers RunSession(const fs::path& data, const std::string& script) {
    Options options;
    options.positional = {"run", "-"};
    options.dataDir = data.string();
    options.seed = 3;
    options.now = "2026-03-02 10:00:00";
    (void)Debug::TakeLines();
    Answers answers;
    std::ostringstream out, err;
    try {
        Session session(options, Session::Mode::Script);
        ScriptRunner runner(session, out, err);
        std::istringstream in(script);
        answers.exitCode = runner.Run(in);
    } catch (const std::exception& e) {
        answers.escaped = e.what();
    }
    answers.out = out.str();
    answers.err = err.str();
    return answers;
}

// The coins and strands the folder's store holds, read as the save tools read them.
std::string Progress(const fs::path& data) {
    auto store = OpenStoreReadOnly(data.string());
    std::string progress;
    for (const std::string& key : store->Keys())
        if (key == "coins_" || key == "amountFilled" || key.rfind("DNA_", 0) == 0)
            progress += key + "=" + store->GetString(key) + ";";
    return progress;
}

constexpr const char* kBuyTwoStrands = R"(scene 1
frames 3
tap DNAButton_Atom
tap DNAButton_Love
frames 2
text SaveNoticeText
active SaveNotice
log
kill
)";

class StoreFailureTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "pelotrix-disk-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _mount = pattern;
        if (mount("tmpfs", _mount.c_str(), "tmpfs", 0, "size=512k") != 0) {
            fs::remove(_mount);
            _mount.clear();
            GTEST_SKIP() << "cannot mount a small tmpfs here: " << std::strerror(errno);
        }
        data = fs::path(_mount) / "data";
        // The good save: coins to spend, bought nothing yet.
        Answers first = RunSession(data, "set coins_ value int 1000\nscene 1\nframes 3\nquit\n");
        ASSERT_EQ(first.exitCode, 0) << first.err << first.escaped;
        good = Progress(data);
        ASSERT_NE(good.find("coins_="), std::string::npos);
    }
    void TearDown() override {
        if (_mount.empty())
            return;
        umount2(_mount.c_str(), MNT_DETACH);
        fs::remove_all(_mount);
    }

    // The session's notice and log must give the reason in plain words.
    static void ExpectTold(const Answers& answers, const std::string& reason) {
        EXPECT_EQ(answers.escaped, "");
        EXPECT_EQ(answers.exitCode, 1) << answers.err;
        EXPECT_NE(answers.err.find("progress could not be saved"), std::string::npos) << answers.err;
        EXPECT_NE(answers.out.find(R"({"name":"SaveNotice","active":true})"), std::string::npos)
            << answers.out;
        bool shown = false, logged = false;
        for (std::istringstream lines(answers.out); !lines.eof();) {
            std::string line;
            std::getline(lines, line);
            auto json = nlohmann::json::parse(line, nullptr, false);
            if (json.contains("text"))
                shown = json["text"].get<std::string>().find("Progress cannot be saved: " + reason) == 0;
            if (json.contains("log"))
                for (const auto& entry : json["log"])
                    logged = logged || entry.get<std::string>().find(reason) != std::string::npos;
        }
        EXPECT_TRUE(shown) << answers.out;
        EXPECT_TRUE(logged) << answers.out;
        EXPECT_EQ(answers.out.find("disk I/O error"), std::string::npos) << answers.out;
    }

    fs::path data;
    std::string good;

private:
    std::string _mount;
};

TEST_F(StoreFailureTest, FullDiskIsToldAndTheGoodSaveStaysWholeUntilThereIsRoom) {
    // Every free block taken by another file.
    const fs::path filler = data.parent_path() / "filler";
    {
        std::ofstream out(filler, std::ios::binary);
        std::string block(4096, 'x');
        while (out.write(block.data(), block.size()))
            ;
    }
    Answers full = RunSession(data, kBuyTwoStrands);
    ExpectTold(full, "the disk is full");
    EXPECT_EQ(Progress(data), good) << "part of an action reached the file";

    // Room again: the same purchases are saved whole and the notice goes.
    fs::remove(filler);
    Answers room = RunSession(data,
                              "scene 1\nframes 3\ntap DNAButton_Atom\ntap DNAButton_Love\nframes 2\n"
                              "active SaveNotice\nkill\n");
    EXPECT_EQ(room.exitCode, 0) << room.err << room.escaped;
    EXPECT_NE(room.out.find(R"({"name":"SaveNotice","active":false})"), std::string::npos) << room.out;
    std::string saved = Progress(data);
    EXPECT_NE(saved, good);
    EXPECT_NE(saved.find("DNA_1="), std::string::npos) << saved;
    EXPECT_NE(saved.find("amountFilled="), std::string::npos) << saved;
}

TEST_F(StoreFailureTest, ReadOnlyStoreIsToldInPlainWordsAndLeftAsItWas) {
    ASSERT_EQ(mount(nullptr, data.parent_path().c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0)
        << std::strerror(errno);
    Answers readOnly = RunSession(data, kBuyTwoStrands);
    ExpectTold(readOnly, "store file " + (data / "pelotrix.db").string() + " is read-only");
    EXPECT_EQ(Progress(data), good);
}

}  // namespace
}  // namespace Pelotrix::App
