#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

namespace Pelotrix {
class GameObject;
class Scene;
}  // namespace Pelotrix

namespace Pelotrix::App {

class Session;

// Runs a session script: one command a line, `#` starts a comment (at the start of a line or
// after a blank), blank lines are ignored. Time advances in fixed frames of 1/60 s. Queries
// print one JSON line each and flush; actions print nothing. A malformed line ends the session
// with exit 2, a step that cannot be carried out with exit 3 (one line on the error stream).
class ScriptRunner {
public:
    ScriptRunner(Session& session, std::ostream& out, std::ostream& err);

    int Run(std::istream& in);

    // One command with its words (the command name first) and the raw rest of the line after
    // the command name. Throws UsageError (malformed) or StepError (cannot be carried out).
    using Handler = std::function<void(const std::vector<std::string>& words, const std::string& rest)>;
    void Register(const std::string& name, Handler handler);

    Session& session() { return _session; }
    std::ostream& out() { return _out; }

    // The object a NAME or NAME#K argument names: the K-th active object of that name in
    // creation order; null when there is none.
    GameObject* FindNamed(const std::string& nameArgument) const;
    void RunFrames(long long count);
    void PrintLine(const std::string& json);

private:
    void RegisterCoreCommands();
    void Execute(const std::string& line, bool first);

    Session& _session;
    std::ostream& _out;
    std::ostream& _err;
    std::map<std::string, Handler> _handlers;
    bool _ended = false;
};

// How many active objects of the same name come before this one in creation order: the K
// of the `NAME#K` argument that names it (the inverse of `ScriptRunner::FindNamed`).
int NamesakeIndex(const Scene& scene, const GameObject& object);
// The argument that names this object: NAME for the first active one, NAME#K for a later one.
std::string AddressOf(const Scene& scene, const GameObject& object);

// Adds the commands of the input, UI and presentation layers (tap, text, screenshot, ...).
// Implemented beside the platform modules that can carry them out.
void RegisterPresentationCommands(ScriptRunner& runner);

}  // namespace Pelotrix::App
