#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "foundation/Egg.h"
#include "foundation/MonsterList.h"

// The streams of the values the game stores, written and read straight from the values, without
// the JSON graph: the writers give byte for byte what the graph writer gives for the value's
// graph (Nrbf::Encode of StreamTraits<T>::ToGraph), ids and record order included.
//
// A reader accepts exactly the streams its writer produces: it reads the value, writes it again
// and compares. Anything else, another writer's spelling of the same value or a damaged stream,
// reads as nothing, and the caller goes through the graph reader, which decides and reports
// errors. So a stream reads as the same value (or fails the same way) whichever path took it.
namespace Pelotrix::Utils::DirectStream {

std::vector<uint8_t> Write(bool value);
std::vector<uint8_t> Write(int32_t value);
std::vector<uint8_t> Write(float value);
// A boxed enumeration of the game library (its class name not starting with "System.").
std::vector<uint8_t> WriteEnumeration(std::string_view className, int32_t value);
std::vector<uint8_t> Write(const DNAMain::Monster& monster);
std::vector<uint8_t> Write(const DNAMain::Egg& egg);
std::vector<uint8_t> Write(const DNAMain::MonsterList& list);

std::optional<bool> ReadBool(std::span<const uint8_t> bytes);
std::optional<int32_t> ReadInt32(std::span<const uint8_t> bytes);
std::optional<float> ReadSingle(std::span<const uint8_t> bytes);
std::optional<int32_t> ReadEnumeration(std::span<const uint8_t> bytes, std::string_view className);
std::optional<DNAMain::MonsterPtr> ReadMonster(std::span<const uint8_t> bytes);
std::optional<DNAMain::EggPtr> ReadEgg(std::span<const uint8_t> bytes);
std::optional<std::shared_ptr<DNAMain::MonsterList>> ReadList(std::span<const uint8_t> bytes);

}  // namespace Pelotrix::Utils::DirectStream
