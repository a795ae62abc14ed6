#pragma once

#include <string>

#include "platform/ads/ServiceSettings.h"

namespace Pelotrix::App {

class ScriptRunner;
class Session;

// The service settings of this run: services.json beside the program, then the one in the
// data folder over it, then the environment over both.
ServiceSettings LoadServiceSettings(const std::string& dataDir);

// Scripted sessions: the scripted ad network (no fill at the start) and a recording event
// sink for this session, and the commands `ads fill|nofill|reward|close` and `events`.
void RegisterMonetizationCommands(ScriptRunner& runner);

// The play build: house ads and the local outbox in the data folder.
void InstallPlayMonetization(Session& session);

}  // namespace Pelotrix::App
