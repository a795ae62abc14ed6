/*
 * Runs a text script against a session, one command per line. The constructor fills a table of
 * handlers by name, from its own core commands and from the Register functions of other modules.
 * Run cleans each line and passes it to Execute, which looks up the first word and calls its
 * handler with the split words and the raw remainder. Handlers report failure by throwing, and Run
 * turns UsageError into exit code 2 and StepError into 3, each with its line number. The `_ended`
 * flag stops the loop and records that the engine needs no further kill.
 */
#include "app/ScriptRunner.h"

#include <cctype>
#include <cmath>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/LayoutCommands.h"
#include "app/MahjongCommands.h"
#include "app/MonetizationCommands.h"
#include "app/Options.h"
#include "app/SaveCommands.h"
#include "app/Session.h"
#include "app/TutorialCommands.h"
#include "foundation/nrbf/Base64.h"
#include "foundation/nrbf/Nrbf.h"
#include "platform/core/Debug.h"
#include "platform/core/Scene.h"
#include "platform/store/FrameWrites.h"

namespace Pelotrix::App {

namespace {

using Json = nlohmann::ordered_json;

// Any run of whitespace separates words and quotes have no meaning, so a value with spaces has to
// come from RestAfterWords.
std::vector<std::string> SplitWords(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// Drops a comment: `#` at the start of the line or after whitespace (so NAME#K stays whole).
std::string StripComment(const std::string& line) {
    for (size_t i = 0; i < line.size(); ++i) {
        // The cast is needed because isspace is undefined for negative char values, which UTF-8
        // bytes can be. A string value is cut by this rule too: `set K string a #b` stores "a".
        if (line[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1]))))
            return line.substr(0, i);
    }
    return line;
}

std::string Trim(const std::string& text) {
    // Including \r lets scripts with Windows line ends run unchanged.
    size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos)
        return "";
    size_t end = text.find_last_not_of(" \t\r\n");
    return text.substr(begin, end - begin + 1);
}

// The rest of the line after the first `skip` words, as written (string values keep spaces).
std::string RestAfterWords(const std::string& line, size_t skip) {
    // Each round steps over leading blanks and then one word. With "K string a  b" and skip 2, the
    // result is "a  b", its double space kept; if the words run out, the result is empty.
    size_t pos = 0;
    for (size_t i = 0; i < skip; ++i) {
        pos = line.find_first_not_of(" \t", pos);
        if (pos == std::string::npos)
            return "";
        pos = line.find_first_of(" \t", pos);
        if (pos == std::string::npos)
            return "";
    }
    size_t begin = line.find_first_not_of(" \t", pos);
    return begin == std::string::npos ? "" : line.substr(begin);
}

void ExpectWords(const std::vector<std::string>& words, size_t count, const char* usage) {
    if (words.size() != count)
        throw UsageError(std::string("usage: ") + usage);
}

int32_t IntArgument(const std::string& text, const char* what) {
    auto value = ParseInt32(text);
    if (!value)
        throw UsageError(std::string(what) + " must be an integer, got \"" + text + "\"");
    return *value;
}

}  // namespace

ScriptRunner::ScriptRunner(Session& session, std::ostream& out, std::ostream& err)
    : _session(session), _out(out), _err(err) {
    RegisterCoreCommands();
    RegisterPresentationCommands(*this);
    RegisterMonetizationCommands(*this);
    RegisterMahjongCommands(*this);
    RegisterTutorialCommands(*this);
    RegisterLayoutCommands(*this);
}

void ScriptRunner::Register(const std::string& name, Handler handler) {
    // Registering a name again replaces the earlier handler, so the order of the calls in the
    // constructor decides which one wins.
    _handlers[name] = std::move(handler);
}

void ScriptRunner::PrintLine(const std::string& json) {
    _out << json << '\n';
    // Flushed line by line so that a program reading through a pipe gets each answer as soon as it
    // is printed.
    _out.flush();
}

void ScriptRunner::RunFrames(long long count) {
    Engine& engine = _session.engine();
    // Ends early if a frame stops the engine, so fewer than `count` frames may run.
    for (long long i = 0; i < count && engine.isRunning(); ++i)
        engine.RunFrame();
}

GameObject* ScriptRunner::FindNamed(const std::string& nameArgument) const {
    std::string name = nameArgument;
    int k = 0;
    // "Egg#2" means the name Egg with index 2. The last # is the one that counts, and "#2" or
    // "Egg#x" is taken whole as a name, because there is nothing before the # or no number of 0 or
    // more after it.
    if (auto hash = nameArgument.rfind('#'); hash != std::string::npos && hash > 0) {
        if (auto index = ParseInt32(nameArgument.substr(hash + 1)); index && *index >= 0) {
            name = nameArgument.substr(0, hash);
            k = *index;
        }
    }
    return _session.engine().scene().FindActiveByName(name, k);
}

int NamesakeIndex(const Scene& scene, const GameObject& object) {
    int index = 0;
    // The prefix search also returns longer names, hence the test for an equal name. Only active
    // namesakes that come before the object are counted, so the first one gets 0.
    for (const GameObject* same : scene.FindByPrefix(object.name)) {
        if (same == &object)
            break;
        if (same->name == object.name && same->activeInHierarchy())
            ++index;
    }
    return index;
}

std::string AddressOf(const Scene& scene, const GameObject& object) {
    int index = NamesakeIndex(scene, object);
    // Produces the form FindNamed reads: "Egg" for index 0 and "Egg#2" for index 2.
    return index == 0 ? object.name : object.name + "#" + std::to_string(index);
}

void ScriptRunner::RegisterCoreCommands() {
    Register("scene", [this](const auto& words, const auto&) {
        ExpectWords(words, 2, "scene N");
        int index = IntArgument(words[1], "the build index");
        // Tested before loading, so a missing scene is reported as a failed step (3) and not as
        // bad usage (2).
        if (!_session.engine().HasScene(index))
            throw StepError("scene " + words[1] + " is not in this build");
        _session.engine().LoadSceneNow(index);
        RunFrames(1);
    });
    Register("frames", [this](const auto& words, const auto&) {
        ExpectWords(words, 2, "frames N");
        int count = IntArgument(words[1], "the frame count");
        if (count < 0)
            throw UsageError("the frame count must not be negative");
        RunFrames(count);
    });
    Register("wait", [this](const auto& words, const auto&) {
        ExpectWords(words, 2, "wait SECONDS");
        auto seconds = ParseDouble(words[1]);
        // The upper limit keeps the frame count at 600 million or less. Below, 0.11 s is 6.6
        // frames and runs 7; the tiny amount taken off before rounding up keeps a product just
        // above a whole number from costing an extra frame.
        if (!seconds || *seconds < 0 || *seconds > 1e7)
            throw UsageError("wait needs seconds, got \"" + words[1] + "\"");
        // Frames until that much time has passed: whole frames of 1/60 s, rounding up.
        RunFrames(static_cast<long long>(std::ceil(*seconds * 60.0 - 1e-9)));
    });
    Register("set", [this](const auto& words, const auto& rest) {
        // This form stores a typed value as a Base64 stream, as the game's persistent values are
        // kept, whereas the form further down stores the raw int, float or string.
        if (words.size() >= 4 && words[2] == "value") {
            ExpectWords(words, 5, "set KEY value int|float|bool VALUE");
            Json graph;
            if (words[3] == "int") {
                graph = {{"$class", "System.Int32"}, {"m_value", IntArgument(words[4], "the value")}};
            } else if (words[3] == "float") {
                auto v = ParseFloat(words[4]);
                if (!v)
                    throw UsageError("\"" + words[4] + "\" is not a finite float");
                graph = {{"$class", "System.Single"}, {"m_value", *v}};
            } else if (words[3] == "bool") {
                if (words[4] != "true" && words[4] != "false")
                    throw UsageError("a bool is true or false");
                graph = {{"$class", "System.Boolean"}, {"m_value", words[4] == "true"}};
            } else {
                throw UsageError("set KEY value needs int, float or bool");
            }
            // The graph is encoded first and the bytes turned into Base64 second, the reverse of
            // the order used for reading a stream.
            _session.store().SetString(words[1], Base64::Encode(Nrbf::Encode(graph)));
            return;
        }
        if (words.size() < 4)
            throw UsageError("usage: set KEY int|float|string VALUE");
        // A string value is the rest of the line, spaces included.
        std::string value = words[2] == "string" ? RestAfterWords(rest, 2) : words[3];
        // An int or float must be exactly one word; only a string may run on to the end of the
        // line.
        if (words[2] != "string" && words.size() != 4)
            throw UsageError("usage: set KEY int|float|string VALUE");
        SetRawValue(_session.store(), words[1], words[2], value);
    });
    Register("print", [this](const auto& words, const auto&) {
        ExpectWords(words, 2, "print KEY");
        PrintLine(KeyLine(_session.store(), words[1]));
    });
    Register("dump", [this](const auto& words, const auto&) {
        if (words.size() != 2 || words[1] != "store")
            throw UsageError("usage: dump store");
        // The object is put together as text because KeyValueJson returns finished JSON. The key
        // still goes through Json, which quotes and escapes it.
        std::string line = "{\"store\":{";
        bool first = true;
        for (const std::string& key : _session.store().Keys()) {
            if (!first)
                line += ',';
            first = false;
            line += Json(key).dump() + ":" + KeyValueJson(_session.store(), key, true);
        }
        PrintLine(line + "}}");
    });
    Register("scene?", [this](const auto& words, const auto&) {
        ExpectWords(words, 1, "scene?");
        PrintLine(Json{{"scene", _session.engine().scene().buildIndex()}}.dump());
    });
    Register("log", [this](const auto& words, const auto&) {
        ExpectWords(words, 1, "log");
        PrintLine(Json{{"log", Debug::TakeLines()}}.dump());
    });
    Register("active", [this](const auto& words, const auto&) {
        ExpectWords(words, 2, "active NAME");
        // FindNamed looks among active objects only, so an inactive object and a missing one both
        // print false.
        GameObject* object = FindNamed(words[1]);
        PrintLine(Json{{"name", words[1]}, {"active", object != nullptr}}.dump());
    });
    Register("objects", [this](const auto& words, const auto&) {
        ExpectWords(words, 2, "objects PREFIX");
        Json list = Json::array();
        for (GameObject* object : _session.engine().scene().FindByPrefix(words[1]))
            list.push_back(Json{{"name", object->name}, {"active", object->activeInHierarchy()}});
        PrintLine(Json{{"objects", list}}.dump());
    });
    Register("focus", [this](const auto& words, const auto&) {
        if (words.size() != 2 || (words[1] != "on" && words[1] != "off"))
            throw UsageError("usage: focus off|on");
        _session.engine().Focus(words[1] == "on");
    });
    Register("quit", [this](const auto& words, const auto&) {
        ExpectWords(words, 1, "quit");
        _session.engine().Quit();
        // Tells Run to read no more lines and not to kill the engine again at the end.
        _ended = true;
    });
    Register("kill", [this](const auto& words, const auto&) {
        ExpectWords(words, 1, "kill");
        _session.engine().Kill();
        _ended = true;
    });
}

// `line` must hold at least one word, since words[0] is read unchecked; Run skips blank lines and
// so ensures it.
void ScriptRunner::Execute(const std::string& line, bool first) {
    std::vector<std::string> words = SplitWords(line);
    const std::string& name = words[0];
    auto handler = _handlers.find(name);
    if (handler == _handlers.end())
        throw UsageError("unknown command \"" + name + "\"");
    // Comes after the lookup, so an unknown command fails without loading a scene. If the build
    // has no scene 0, the command runs with nothing loaded here.
    if (first && name != "scene") {
        // A session opens at the loading screen unless the script picks its scene first.
        if (_session.engine().HasScene(0)) {
            _session.engine().LoadSceneNow(0);
            RunFrames(1);
        }
    }
    handler->second(words, RestAfterWords(line, 1));
}

int ScriptRunner::Run(std::istream& in) {
    int lineNumber = 0;
    bool first = true;
    // `_ended` is tested before the read, so lines after `quit` or `kill` are left unread.
    for (std::string raw; !_ended && std::getline(in, raw);) {
        ++lineNumber;
        // Editors that save UTF-8 with a byte order mark put it before the first command.
        if (lineNumber == 1 && raw.starts_with("\xEF\xBB\xBF"))
            raw.erase(0, 3);
        std::string line = Trim(StripComment(raw));
        if (line.empty())
            continue;
        try {
            Execute(line, first);
            first = false;
            // The engine can also stop during a command such as `frames`; the script then ends as
            // it does after `quit`.
            if (!_session.engine().isRunning())
                _ended = true;
        } catch (const UsageError& e) {
            // Output is flushed before the message is written, so the two appear in order when
            // both streams go to the same place.
            _out.flush();
            _err << "line " << lineNumber << ": " << e.what() << '\n';
            _session.engine().Kill();
            return 2;
        } catch (const StepError& e) {
            _out.flush();
            _err << "line " << lineNumber << ": " << e.what() << '\n';
            _session.engine().Kill();
            return 3;
        }
    }
    // A script that ends without quit ends as a killed process does.
    if (!_ended)
        _session.engine().Kill();
    _out.flush();
    // Looked at once the session is over. A failed commit gives exit code 1 even if a later one
    // succeeded; an empty problem text is what tells the two cases apart in the message.
    if (FrameWrites::Failed()) {
        std::string now = FrameWrites::Problem();
        _err << "progress could not be saved during the session"
             << (now.empty() ? std::string(" (saved again since)") : ": " + now) << '\n';
        return 1;
    }
    return 0;
}

}  // namespace Pelotrix::App
