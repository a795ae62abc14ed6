#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Exceptions.h"
#include "foundation/StreamTraits.h"
#include "foundation/nrbf/Base64.h"
#include "foundation/nrbf/Nrbf.h"
#include "platform/core/Debug.h"
#include "platform/core/Event.h"
#include "platform/store/Prefs.h"

namespace Pelotrix::Utils {

// The text a persistent value stores for `value`: the Base64 form of its boxed stream, or
// the empty string for a null reference (an empty stream). The stream is written straight
// from the value; it is the graph writer's stream of StreamTraits<T>::ToGraph(value).
template <typename T>
std::string EncodeStored(const T& value) {
    if constexpr (StreamTraits<T>::isReference) {
        if (!value)
            return {};
    }
    return Base64::Encode(StreamTraits<T>::WriteStream(value));
}

// Which reader DecodeStored uses: the direct one with the graph for anything it does not take,
// or the graph alone (the path every stream took before; kept to compare the two).
enum class StoredReader { Direct, GraphOnly };

// Reads a non-empty stored text back as T. Errors keep their kind (Nrbf::DecodeError for
// text that is not Base64 or not a stream, InvalidCastException for another type) and name
// the key. The stream the game writes is read straight into the value; any other stream
// (another writer's spelling, another type, damage) is read through the graph, which decides,
// so both readers give the same value or the same error.
template <typename T>
T DecodeStored(const std::string& text, const std::string& key, StoredReader reader = StoredReader::Direct) {
    Graph graph;
    try {
        std::vector<uint8_t> bytes = Base64::Decode(text);
        if (reader == StoredReader::Direct) {
            if (std::optional<T> value = StreamTraits<T>::ReadStream(bytes))
                return std::move(*value);
        }
        graph = Nrbf::Decode(bytes);
    } catch (const Nrbf::DecodeError& e) {
        throw Nrbf::DecodeError("stored value of key \"" + key + "\" cannot be decoded: " + e.what());
    }
    try {
        return StreamTraits<T>::FromGraph(graph);
    } catch (const InvalidCastException& e) {
        throw InvalidCastException("stored value of key \"" + key + "\": " + e.what());
    }
}

// The stored text of a boxed bool, int or float, as a persistent value of that type writes it.
std::string EncodeBoxed(bool value);
std::string EncodeBoxed(int32_t value);
std::string EncodeBoxed(float value);

// Asks a persistent value to start from its default, with one warning naming the key, when the
// stored value cannot be read, instead of failing. For owners that have no use of their own for
// the failure: the damaged text stays in the store until the owner assigns a value.
struct DefaultWhenUnreadable {};
inline constexpr DefaultWhenUnreadable kDefaultWhenUnreadable{};

// A typed value bound to one key of the key-value store: read when constructed, written on
// every assignment, announced through `OnChanged` after every assignment. T is bool,
// int32_t, float, a named enumeration, DNAMain::EggPtr, DNAMain::MonsterPtr or std::shared_ptr<MonsterList>;
// reference values are shared with the caller, not copied.
template <typename T>
class SavableValue {
public:
    using Traits = StreamTraits<T>;

    // Starts with one do-nothing handler shared by every holder of this T, so raising never
    // needs an emptiness test.
    Event<> OnChanged;

    // Throws std::runtime_error "Empty playerPrefsPath in SavableValue" for an empty key;
    // ArgumentNullException("defaultValue") for a null reference default without allowNull;
    // the decoder's or the cast's error when the stored text is unreadable (the text is not
    // touched then).
    SavableValue(std::string playerPrefsPath, T defaultValue, bool allowNull) {
        Bind(std::move(playerPrefsPath), std::move(defaultValue), allowNull);
        LoadFromPrefs();
    }

    // The same, except that an unreadable stored value (text that is not a stream, a stream of
    // another type, a number where a stream belongs) leaves the default with one warning.
    SavableValue(std::string playerPrefsPath, T defaultValue, bool allowNull, DefaultWhenUnreadable) {
        Bind(std::move(playerPrefsPath), std::move(defaultValue), allowNull);
        try {
            if (auto type = Prefs::Get().TypeOf(this->playerPrefsPath);
                type && *type != StoreValueType::String) {
                Debug::LogWarning("stored value of key \"" + this->playerPrefsPath + "\" holds " +
                                  StoreValueTypeName(*type) + " where a stream belongs; the default stays");
                return;
            }
            LoadFromPrefs();
        } catch (const std::exception& e) {
            // DecodeStored names the key in both of its errors (decoder and cast); a store that
            // cannot read the key names it too.
            Debug::LogWarning(std::string(e.what()) + "; the default stays");
        }
    }

    SavableValue(const SavableValue&) = delete;
    SavableValue& operator=(const SavableValue&) = delete;

    const T& Value() const { return value; }

    // No comparison with the held value: every assignment saves and raises.
    void SetValue(T newValue) {
        _prevValue = std::move(value);
        value = std::move(newValue);
        SaveToPrefs();
        OnChanged.Raise();
    }

    const T& PrevValue() const { return _prevValue; }
    const std::string& Key() const { return playerPrefsPath; }

private:
    static void EmptyHandler() {}

    void Bind(std::string key, T defaultValue, bool allowNull) {
        OnChanged.Add(&EmptyHandler);
        if (key.empty())
            throw std::runtime_error("Empty playerPrefsPath in SavableValue");
        playerPrefsPath = std::move(key);
        if constexpr (Traits::isReference) {
            if (!allowNull && !defaultValue)
                throw ArgumentNullException("defaultValue");
        } else {
            (void)allowNull;
        }
        value = defaultValue;
        _prevValue = std::move(defaultValue);
    }

    void LoadFromPrefs() {
        KeyValueStore& store = Prefs::Get();
        if (!store.HasKey(playerPrefsPath)) {
            SaveToPrefs();
            return;
        }
        std::string text = store.GetString(playerPrefsPath, "");
        if (text.empty()) {
            value = Traits::Zero();
            _prevValue = Traits::Zero();
            return;
        }
        // The default stays in PrevValue; loading is not an assignment and raises nothing.
        value = DecodeStored<T>(text, playerPrefsPath);
    }

    void SaveToPrefs() { Prefs::Get().SetString(playerPrefsPath, EncodeStored(value)); }

    std::string playerPrefsPath;
    T value{};
    T _prevValue{};
};

}  // namespace Pelotrix::Utils
