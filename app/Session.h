#pragma once

#include <iosfwd>
#include <memory>
#include <string>

#include "app/Options.h"
#include "platform/core/Engine.h"
#include "platform/store/KeyValueStore.h"

namespace Pelotrix::App {

// The data folder's store file was damaged: it was kept aside and the message says where.
// The command line exits 2 with it; the game in a window offers a fresh start.
class DamagedStoreError : public UsageError {
public:
    using UsageError::UsageError;
};

// One run of the game: the game's data files read (a missing or broken one ends the start with
// a message naming it), the data folder's store bound as the game's store, the random source
// seeded, the engine with its clock and backend, and the game's scenes registered.
class Session {
public:
    enum class Mode { Play, Script };
    Session(const Options& options, Mode mode);
    ~Session();

    Engine& engine() { return *_engine; }
    KeyValueStore& store() { return *_store; }
    ManualClock* manualClock() { return _manualClock; }  // null in play
    bool hasWindow() const { return _hasWindow; }
    const std::string& dataDir() const { return _dataDir; }

private:
    std::string _dataDir;
    std::unique_ptr<KeyValueStore> _store;
    std::unique_ptr<Engine> _engine;
    ManualClock* _manualClock = nullptr;
    bool _hasWindow = false;
};

// `pelotrix run SCRIPT|-`. Returns the exit code.
int RunScriptCommand(const Options& options, std::ostream& out, std::ostream& err);
// `pelotrix [play]`. Returns the exit code.
int RunPlayCommand(const Options& options, std::ostream& err);

}  // namespace Pelotrix::App
