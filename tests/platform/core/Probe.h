#pragma once

#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"

namespace Pelotrix::Testing {

// The calls seen by probes, as "label.Hook" lines in the order they happened.
using Journal = std::vector<std::string>;

// A component that writes each lifecycle hook it receives to a journal, can run an action in any
// hook and can be told to throw from chosen hooks. Update and LateUpdate are written only when
// recordFrames is set, so frame-by-frame tests stay readable.
class Probe : public Component {
public:
    std::string label;
    Journal* journal = nullptr;
    bool recordFrames = false;
    std::set<std::string> throwIn;
    std::map<std::string, std::function<void(Probe&)>> actions;
    int updates = 0;
    int lateUpdates = 0;
    std::vector<bool> focusSeen;

    Probe() = default;
    Probe(std::string label_, Journal* journal_) : label(std::move(label_)), journal(journal_) {}

protected:
    void Awake() override { Hook("Awake"); }
    void OnEnable() override { Hook("OnEnable"); }
    void Start() override { Hook("Start"); }
    void Update() override {
        ++updates;
        Hook("Update", recordFrames);
    }
    void LateUpdate() override {
        ++lateUpdates;
        Hook("LateUpdate", recordFrames);
    }
    void OnDisable() override { Hook("OnDisable"); }
    void OnDestroy() override { Hook("OnDestroy"); }
    void OnApplicationFocus(bool hasFocus) override {
        focusSeen.push_back(hasFocus);
        Hook("OnApplicationFocus");
    }
    void OnApplicationQuit() override { Hook("OnApplicationQuit"); }

private:
    void Hook(const std::string& hook, bool record = true) {
        if (record && journal != nullptr)
            journal->push_back(label + "." + hook);
        if (auto it = actions.find(hook); it != actions.end())
            it->second(*this);
        if (throwIn.count(hook) != 0)
            throw std::runtime_error(label + " failed in " + hook);
    }
};

// Outside a creation step the probe is awoken inside this call, so it gets its label first.
inline Probe& AddProbe(GameObject& object, std::string label, Journal* journal) {
    return object.AddComponent<Probe>(std::move(label), journal);
}

// The lines that contain `text`, taken from the debug log (the log is drained).
inline std::vector<std::string> LogLinesWith(std::string_view text) {
    std::vector<std::string> found;
    for (std::string& line : Debug::TakeLines())
        if (line.find(text) != std::string::npos)
            found.push_back(std::move(line));
    return found;
}

}  // namespace Pelotrix::Testing
