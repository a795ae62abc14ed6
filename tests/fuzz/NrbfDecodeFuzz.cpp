// Arbitrary bytes against the stream reader and the typed reads of every persistent value.
// Only the documented failures may come out: Nrbf::DecodeError from the reader and Base64,
// InvalidCastException from a typed read, Nrbf::EncodeError from the writer for a graph it
// has no form for. Anything else escapes and is reported as a crash, as are the sanitizers'
// findings. What is read must also survive being written and read again unchanged, and the
// direct reader and writer of the stored values must agree with the graph path.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "foundation/Egg.h"
#include "foundation/Exceptions.h"
#include "foundation/MonsterList.h"
#include "foundation/SavableValue.h"
#include "foundation/nrbf/Base64.h"
#include "foundation/nrbf/Nrbf.h"
#include "foundation/nrbf/NrbfReader.h"
#include "incubation/IncubatorStates.h"

namespace {

using Pelotrix::InvalidCastException;
using Pelotrix::Nrbf::DecodeError;
using Pelotrix::Nrbf::EncodeError;
using Pelotrix::Nrbf::NrbfReader;

[[noreturn]] void Broken(const char* what, const std::string& detail) {
    std::fprintf(stderr, "%s: %s\n", what, detail.c_str());
    std::abort();
}

// The graph form: whatever the writer accepts it must write as a stream that reads back
// as the same graph.
void GraphRoundTrip(std::span<const uint8_t> bytes) {
    nlohmann::ordered_json graph;
    try {
        graph = Pelotrix::Nrbf::Decode(bytes);
    } catch (const DecodeError&) {
        return;
    }
    // The reader bounds what a stream expands to by its size; the printed graph shows a breach
    // (at most a few escaped characters for each unit of the budget).
    const uint64_t budget = NrbfReader::kValueBudgetFloor + NrbfReader::kValueBudgetPerByte * bytes.size();
    const uint64_t printed = graph.dump().size();
    if (printed > 128 * budget)
        Broken("a stream expands beyond its budget",
               std::to_string(bytes.size()) + " bytes print as " + std::to_string(printed) + " characters");
    std::vector<uint8_t> written;
    try {
        written = Pelotrix::Nrbf::Encode(graph);
    } catch (const EncodeError&) {
        return;
    }
    nlohmann::ordered_json again;
    try {
        again = Pelotrix::Nrbf::Decode(written);
    } catch (const DecodeError& error) {
        Broken("the writer's stream of a decoded graph does not read back", error.what());
    }
    // Compared as printed: JSON equality calls 7 and 7.0 equal, the stream does not.
    if (again.dump() != graph.dump())
        Broken("a decoded graph changes when written and read again", graph.dump() + " -> " + again.dump());
}

// What a stored text reads as through one reader: the value (as its stored text) or the error.
template <typename T>
std::string Outcome(const std::string& text, Pelotrix::Utils::StoredReader reader) {
    using Pelotrix::Utils::DecodeStored;
    using Pelotrix::Utils::EncodeStored;
    try {
        return "value " + EncodeStored(DecodeStored<T>(text, "fuzz", reader));
    } catch (const DecodeError& error) {
        return std::string("DecodeError ") + error.what();
    } catch (const InvalidCastException& error) {
        return std::string("InvalidCastException ") + error.what();
    }
}

// The typed form: a value read from a text writes a text that reads back as the same value
// (the writer is deterministic, so equal values give equal texts). The direct reader and writer
// agree with the graph path: the same value or the same error from both readers, the same
// stream from both writers.
template <typename T>
void TypedRoundTrip(const std::string& text) {
    using Pelotrix::Utils::DecodeStored;
    using Pelotrix::Utils::EncodeStored;
    using Pelotrix::Utils::StoredReader;
    using Traits = Pelotrix::Utils::StreamTraits<T>;
    const std::string direct = Outcome<T>(text, StoredReader::Direct);
    const std::string graph = Outcome<T>(text, StoredReader::GraphOnly);
    if (direct != graph)
        Broken("the direct reader and the graph reader disagree", direct + " / " + graph);
    T value;
    try {
        value = DecodeStored<T>(text, "fuzz");
    } catch (const DecodeError&) {
        return;
    } catch (const InvalidCastException&) {
        return;
    }
    std::string written = EncodeStored(value);
    if constexpr (Traits::isReference) {
        if (!value) {
            if (!written.empty())
                Broken("a null value does not store the empty text", written);
            return;
        }
    }
    if (written != Pelotrix::Base64::Encode(Pelotrix::Nrbf::Encode(Traits::ToGraph(value))))
        Broken("the direct writer and the graph writer disagree", written);
    std::string again;
    try {
        again = EncodeStored(DecodeStored<T>(written, "fuzz"));
    } catch (const std::exception& error) {
        Broken("the text written for a read value does not read back", written + ": " + error.what());
    }
    if (again != written)
        Broken("a read value changes when written and read again", written + " -> " + again);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> bytes(data, size);
    GraphRoundTrip(bytes);

    // The input as stored text too, so the Base64 reader sees arbitrary characters.
    std::string_view asText(reinterpret_cast<const char*>(data), size);
    try {
        Pelotrix::Base64::Decode(asText);
    } catch (const DecodeError&) {
    }

    std::string text = Pelotrix::Base64::Encode(bytes);
    TypedRoundTrip<bool>(text);
    TypedRoundTrip<int32_t>(text);
    TypedRoundTrip<float>(text);
    TypedRoundTrip<Pelotrix::Incubator::IncubatorStates>(text);
    TypedRoundTrip<Pelotrix::DNAMain::MonsterPtr>(text);
    TypedRoundTrip<Pelotrix::DNAMain::EggPtr>(text);
    TypedRoundTrip<std::shared_ptr<Pelotrix::DNAMain::MonsterList>>(text);
    return 0;
}
