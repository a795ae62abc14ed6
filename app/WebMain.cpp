// The browser's entry: the play session with the defaults of the command line, one frame per
// animation frame of the page. The page's scripts can look at the running game through
// `pelotrix_probe` (read-only queries, for the scripted browser check and its figures).
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/LayoutCommands.h"
#include "app/MahjongCommands.h"
#include "app/MonetizationCommands.h"
#include "app/Options.h"
#include "app/Session.h"
#include "foundation/EnumTraits.h"
#include "mahjong/Tile.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerDispatch.h"
#include "platform/ui/Text.h"

namespace {

using Json = nlohmann::ordered_json;

// How long the game's own work took per frame, and when the first frames of the page ran
// (milliseconds since the page started loading).
struct FrameRecord {
    std::vector<double> workMs;
    double firstFrameAt = -1;
    double firstInteractiveAt = -1;
};

Pelotrix::App::Session* gSession = nullptr;
FrameRecord gFrames;

// The player can act once a location's navigation bar is on screen.
bool Interactive(const Pelotrix::Scene& scene) {
    return scene.FindActiveByName("LaboratoryButton") != nullptr;
}

void RunFrame(void* session) {
    auto& engine = static_cast<Pelotrix::App::Session*>(session)->engine();
    if (!engine.isRunning()) {
        emscripten_cancel_main_loop();
        return;
    }
    double start = emscripten_get_now();
    engine.RunFrame();
    double end = emscripten_get_now();
    // Bounded: a tab left open for hours keeps the last stretch only.
    if (gFrames.workMs.size() >= 100000)
        gFrames.workMs.clear();
    gFrames.workMs.push_back(end - start);
    if (gFrames.firstFrameAt < 0)
        gFrames.firstFrameAt = end;
    if (gFrames.firstInteractiveAt < 0 && Interactive(engine.scene()))
        gFrames.firstInteractiveAt = end;
}

// NAME or NAME#K: the K-th active object of that name, as the script commands read it.
Pelotrix::GameObject* FindNamed(const Pelotrix::Scene& scene, const std::string& argument) {
    std::string name = argument;
    int k = 0;
    if (auto hash = argument.rfind('#'); hash != std::string::npos && hash > 0) {
        if (auto index = Pelotrix::App::ParseInt32(argument.substr(hash + 1)); index && *index >= 0) {
            name = argument.substr(0, hash);
            k = *index;
        }
    }
    return scene.FindActiveByName(name, k);
}

Json FrameFigures() {
    std::vector<double> sorted = gFrames.workMs;
    std::sort(sorted.begin(), sorted.end());
    Json figures{{"frames", sorted.size()},
                 {"firstFrameMs", gFrames.firstFrameAt},
                 {"firstInteractiveMs", gFrames.firstInteractiveAt}};
    if (!sorted.empty()) {
        double sum = 0;
        for (double ms : sorted)
            sum += ms;
        figures["meanMs"] = sum / static_cast<double>(sorted.size());
        figures["medianMs"] = sorted[sorted.size() / 2];
        figures["p95Ms"] = sorted[std::min(sorted.size() - 1, sorted.size() * 95 / 100)];
        figures["maxMs"] = sorted.back();
    }
    return figures;
}

Json Probe(const std::string& line) {
    std::istringstream words(line);
    std::string command, argument;
    words >> command >> argument;
    if (gSession == nullptr)
        return Json{{"error", "the game has not started"}};
    const Pelotrix::Scene& scene = gSession->engine().scene();
    if (command == "scene?")
        return Json{{"scene", scene.buildIndex()}};
    if (command == "frames")
        return FrameFigures();
    if (command == "frames-reset") {
        gFrames.workMs.clear();
        return Json{{"frames", 0}};
    }
    if (command == "tiles")
        return Pelotrix::App::TilesQuery(scene);
    if (command == "layout")
        return Pelotrix::App::LayoutQuery(scene);
    if (command == "objects") {
        Json list = Json::array();
        for (Pelotrix::GameObject* object : scene.FindByPrefix(argument))
            list.push_back(Json{{"name", object->name}, {"active", object->activeInHierarchy()}});
        return Json{{"objects", list}};
    }
    if (argument.empty())
        return Json{{"error", "unknown query \"" + line + "\""}};
    Pelotrix::GameObject* object = FindNamed(scene, argument);
    if (command == "active")
        return Json{{"name", argument}, {"active", object != nullptr}};
    if (object == nullptr)
        return Json{{"error", "no active object named \"" + argument + "\""}};
    if (command == "point") {
        // In the drawing buffer's pixels, origin top left, as touches arrive.
        auto point = Pelotrix::PointerDispatch::ScreenPoint(*object);
        if (!point)
            return Json{{"error", "\"" + argument + "\" has no place on screen"}};
        return Json{{"name", argument}, {"x", point->x}, {"y", point->y}};
    }
    if (command == "text") {
        if (const auto* text = object->GetComponentInChildren<Pelotrix::Text>())
            return Json{{"name", argument}, {"text", text->text}};
        if (const auto* mesh = object->GetComponentInChildren<Pelotrix::TextMesh>())
            return Json{{"name", argument}, {"text", mesh->text}};
        return Json{{"error", "\"" + argument + "\" shows no text"}};
    }
    if (command == "interactable") {
        const auto* button = object->GetComponent<Pelotrix::Button>();
        if (button == nullptr)
            return Json{{"error", "\"" + argument + "\" is not a button"}};
        return Json{{"name", argument}, {"interactable", button->IsInteractable()}};
    }
    return Json{{"error", "unknown query \"" + line + "\""}};
}

// clang-format off
// Leaving the page ends the game as closing its window does, so what the game writes when it
// quits (the strands waiting in the chain among it) is in the page's storage before the next
// visit. A page brought back from the browser's history cache starts afresh.
EM_JS(void, pelotrix_listen_page_hide, (), {
    window.addEventListener('pagehide', function() { _pelotrix_page_hide(); });
    window.addEventListener('pageshow', function(event) { if (event.persisted) location.reload(); });
});
// clang-format on

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void pelotrix_page_hide() {
    if (gSession != nullptr)
        gSession->engine().Quit();
}

// One query a call, one JSON object back; the text stays valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* pelotrix_probe(const char* line) {
    static std::string answer;
    try {
        answer = Probe(line ? line : "").dump();
    } catch (const std::exception& e) {
        answer = Json{{"error", e.what()}}.dump();
    }
    return answer.c_str();
}

int main() {
    using namespace Pelotrix::App;
    try {
        Options options;
        options.dataDir = "/home/web_user/pelotrix";
        // The page lives as long as the tab: the session is never destroyed.
        auto* session = new Session(options, Session::Mode::Play);
        gSession = session;
        Pelotrix::Debug::SetEcho(true);
        InstallPlayMonetization(*session);
        session->engine().LoadSceneNow(0);
        pelotrix_listen_page_hide();
        emscripten_set_main_loop_arg(RunFrame, session, 0, true);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
