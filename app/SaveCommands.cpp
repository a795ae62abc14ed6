/*
 * Shows stored keys as single lines of JSON, writes raw values from text, and runs the save verbs.
 * RunSaveCommand checks the verb and its argument count before it looks at the disk, then opens
 * the store and either prints through KeyLine, writes through SetRawValue, or passes each key to
 * SaveSchema::Check. Bad usage and a store that will not open leave as UsageError for the caller
 * to report. The returned codes are 0 for success, 1 when the check found bad keys and 2 when the
 * wanted key is absent.
 */
#include "app/SaveCommands.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>

#include "app/SaveSchema.h"
#include "foundation/nrbf/Base64.h"
#include "foundation/nrbf/Nrbf.h"
#include "platform/store/OpenStore.h"

namespace Pelotrix::App {

namespace {

using Json = nlohmann::ordered_json;

// A float as the shortest decimal that reads back as the same float.
Json FloatJson(float value) {
    // The longest shortest-form float is about 15 characters, so 32 leaves ample room.
    char buffer[32];
#ifdef __EMSCRIPTEN__
    // The browser's standard library has no floating to_chars: nine digits read back exactly.
    int length = std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
    char* end = buffer + std::max(0, length);
#else
    // to_chars writes no terminating zero, so the text is bounded by `end` alone.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    (void)ec;
#endif
    // Parsing the text keeps the short form: storing the float directly would widen it to double,
    // and 0.1f would print as 0.10000000149011612. A whole value such as 5.0f becomes "5" and
    // prints without a decimal point.
    return Json::parse(std::string(buffer, end), nullptr, false);
}

// Gives nullopt both for text that does not look like a stream and for a stream that fails in
// either the Base64 or the graph stage, so callers can fall back to the raw string without
// handling errors.
std::optional<Json> DecodedStream(const std::string& text) {
    if (!Nrbf::LooksLikeStream(text))
        return std::nullopt;
    try {
        std::vector<uint8_t> bytes = Base64::Decode(text);
        return Nrbf::Decode(bytes);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// `type` must be what the store reports for this key, because it picks the getter.
Json RawValue(const KeyValueStore& store, const std::string& key, StoreValueType type) {
    switch (type) {
        case StoreValueType::Int:
            return store.GetInt(key);
        case StoreValueType::Float:
            return FloatJson(store.GetFloat(key));
        case StoreValueType::String:
            return store.GetString(key);
    }
    return nullptr;
}

}  // namespace

std::string KeyLine(const KeyValueStore& store, const std::string& key) {
    auto type = store.TypeOf(key);
    // The ordered JSON type keeps members in the order they are assigned, so the line starts with
    // the key.
    Json line;
    line["key"] = key;
    // An absent key still gives a valid line, {"key":"K","absent":true}; `save get` tests for the
    // key first and so does not print this form.
    if (!type) {
        line["absent"] = true;
        return line.dump();
    }
    line["type"] = StoreValueTypeName(*type);
    line["value"] = RawValue(store, key, *type);
    if (*type == StoreValueType::String) {
        if (auto decoded = DecodedStream(store.GetString(key)))
            line["decoded"] = *decoded;
    }
    return line.dump();
}

std::string KeyValueJson(const KeyValueStore& store, const std::string& key, bool decodeStreams) {
    auto type = store.TypeOf(key);
    // The text null, not an error, lets a caller put the result straight into a larger JSON
    // object.
    if (!type)
        return "null";
    if (decodeStreams && *type == StoreValueType::String) {
        if (auto decoded = DecodedStream(store.GetString(key)))
            return decoded->dump();
    }
    return RawValue(store, key, *type).dump();
}

void SetRawValue(KeyValueStore& store, const std::string& key, const std::string& type,
                 const std::string& value) {
    if (key.empty())
        throw UsageError("the key must not be empty");
    // Type and value are both parsed before the store is touched, so a refused value changes
    // nothing. As an int, 2147483647 is accepted and 2147483648 is refused.
    auto kind = ParseStoreValueType(type);
    if (!kind)
        throw UsageError("unknown value type \"" + type + "\" (int, float or string)");
    switch (*kind) {
        case StoreValueType::Int: {
            auto v = ParseInt32(value);
            if (!v)
                throw UsageError("\"" + value + "\" is not a 32-bit integer");
            store.SetInt(key, *v);
            break;
        }
        case StoreValueType::Float: {
            auto v = ParseFloat(value);
            if (!v)
                throw UsageError("\"" + value + "\" is not a finite float");
            store.SetFloat(key, *v);
            break;
        }
        case StoreValueType::String:
            store.SetString(key, value);
            break;
    }
}

int RunSaveCommand(const Options& options, std::ostream& out, std::ostream& err) {
    const auto& args = options.positional;  // "save", verb, ...
    if (args.size() < 2)
        throw UsageError("save needs dump, check, get or set");
    const std::string& verb = args[1];
    // The count includes the word "save" and the verb, so `save get KEY` is 3.
    auto expect = [&](size_t count, const char* usage) {
        if (args.size() != count)
            throw UsageError(std::string("usage: pelotrix ") + usage);
    };
    if (verb == "dump" || verb == "check") {
        expect(2, verb == "dump" ? "save dump [--data-dir DIR]" : "save check [--data-dir DIR]");
    } else if (verb == "get") {
        expect(3, "save get KEY [--data-dir DIR]");
    } else if (verb == "set") {
        expect(5, "save set KEY int|float|string VALUE [--data-dir DIR]");
    } else {
        throw UsageError("unknown save command \"" + verb + "\" (dump, check, get or set)");
    }

    // Reading a save never creates one: a missing folder is bad input, not an empty save.
    std::string dataDir = ResolveDataDir(options);
    std::error_code ec;
    // With an error code passed in, a failed query gives false instead of throwing, and ends in
    // the same message as a missing folder.
    if (!std::filesystem::is_directory(dataDir, ec))
        throw UsageError("data folder " + dataDir + " does not exist or is not a folder");

    // Only `save set` writes: the others open the store read-only and change no file.
    std::unique_ptr<KeyValueStore> store;
    try {
        store = verb == "set" ? OpenStore(dataDir) : OpenStoreReadOnly(dataDir);
    } catch (const StoreError& e) {
        throw UsageError(e.what());
    }

    if (verb == "dump") {
        for (const std::string& key : store->Keys())
            out << KeyLine(*store, key) << '\n';
        return 0;
    }
    if (verb == "get") {
        // The message goes to `err`, so `out` holds nothing but JSON lines.
        if (!store->HasKey(args[2])) {
            err << "no key \"" << args[2] << "\" in " << dataDir << '\n';
            return 2;
        }
        out << KeyLine(*store, args[2]) << '\n';
        return 0;
    }
    if (verb == "set") {
        SetRawValue(*store, args[2], args[3], args[4]);
        return 0;
    }
    int bad = 0;
    // The loop goes on past a bad key, so one run lists every problem. A key whose check throws is
    // counted as bad and does not stop the rest.
    for (const std::string& key : store->Keys()) {
        std::optional<std::string> problem;
        try {
            problem = SaveSchema::Check(*store, key);
        } catch (const std::exception& e) {
            problem = std::string("cannot be read: ") + e.what();
        }
        if (problem) {
            Json line;
            line["key"] = key;
            line["error"] = *problem;
            out << line.dump() << '\n';
            ++bad;
        }
    }
    return bad == 0 ? 0 : 1;
}

}  // namespace Pelotrix::App
