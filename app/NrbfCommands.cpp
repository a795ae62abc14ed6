/*
 * Converts between Base64 NRBF data and JSON for the command line. Decoding goes from Base64 to
 * bytes to a JSON dump, encoding the other way, and failures on either path leave as UsageError.
 */
#include "app/NrbfCommands.h"

#include <iostream>
#include <nlohmann/json.hpp>

#include "foundation/nrbf/Base64.h"
#include "foundation/nrbf/Nrbf.h"

namespace Pelotrix::App {

int RunNrbfCommand(const Options& options, std::ostream& out) {
    const auto& args = options.positional;
    if (args.size() != 3 || (args[1] != "decode" && args[1] != "encode"))
        throw UsageError("usage: pelotrix nrbf decode BASE64 | pelotrix nrbf encode JSON");
    if (args[1] == "decode") {
        try {
            std::vector<uint8_t> bytes = Base64::Decode(args[2]);
            // dump() stays inside the try because it throws on strings that are not valid UTF-8.
            out << Nrbf::Decode(bytes).dump() << '\n';
        } catch (const std::exception& e) {
            throw UsageError(std::string("cannot decode: ") + e.what());
        }
        return 0;
    }
    // With exceptions turned off, bad JSON comes back as a discarded value, tested next.
    nlohmann::ordered_json graph = nlohmann::ordered_json::parse(args[2], nullptr, false);
    if (graph.is_discarded())
        throw UsageError("cannot encode: the argument is not JSON");
    try {
        nlohmann::ordered_json answer;
        answer["base64"] = Base64::Encode(Nrbf::Encode(graph));
        out << answer.dump() << '\n';
    } catch (const std::exception& e) {
        throw UsageError(std::string("cannot encode: ") + e.what());
    }
    return 0;
}

}  // namespace Pelotrix::App
