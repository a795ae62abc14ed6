#pragma once

#include <iosfwd>
#include <string>

#include "app/Options.h"
#include "platform/store/KeyValueStore.h"

namespace Pelotrix::App {

// One stored key as the JSON line of `save get` / `save dump`:
// {"key":K,"type":"int"|"float"|"string","value":V} plus "decoded" for a Base64 stream.
std::string KeyLine(const KeyValueStore& store, const std::string& key);
// The value of a key as JSON: the decoded graph for a stream, else the raw value.
std::string KeyValueJson(const KeyValueStore& store, const std::string& key, bool decodeStreams);

// Writes one raw value from its command-line form; throws UsageError on a malformed value.
void SetRawValue(KeyValueStore& store, const std::string& key, const std::string& type,
                 const std::string& value);

// `pelotrix save ...`. Returns the exit code.
int RunSaveCommand(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace Pelotrix::App
