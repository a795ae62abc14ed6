/*
 * Decides which set of services the static facades reach: the current engine's, or a staged one
 * made on first use. Enter hands the staged set over to the engine and keeps only a raw pointer to
 * it. Leave clears that pointer, so the next access stages a fresh set.
 */
#include "platform/core/Services.h"

#include <stdexcept>

#include "platform/ads/AdMediation.h"
#include "platform/ads/ScriptedAdNetwork.h"
#include "platform/core/Engine.h"
#include "platform/haptics/Haptics.h"
#include "platform/render/Font.h"
#include "platform/render/PictureFactory.h"

namespace Pelotrix::Platform {

namespace {

// The only process-wide state of the services: which engine is current and the set staged
// for the next one.
struct Slot {
    Engine* engine = nullptr;
    Services* current = nullptr;
    std::unique_ptr<Services> staged;
};

// Built on first use, so it is ready even for calls made during static initialization.
Slot& TheSlot() {
    static Slot slot;
    return slot;
}

}  // namespace

Services::Services()
    : haptics(std::make_unique<RecordingHapticsBackend>()),
      adNetwork(std::make_unique<ScriptedAdNetwork>()) {}

Services::~Services() = default;

Services& Services::Current() {
    Slot& slot = TheSlot();
    if (slot.current != nullptr)
        return *slot.current;
    if (!slot.staged)
        slot.staged = std::make_unique<Services>();
    return *slot.staged;
}

Engine* Services::CurrentEngine() {
    return TheSlot().engine;
}

std::unique_ptr<Services> Services::Enter(Engine& engine) {
    Slot& slot = TheSlot();
    if (slot.engine != nullptr)
        throw std::logic_error("Only one Engine may exist at a time");
    // The move empties the staged slot, so a later engine can't inherit this set.
    std::unique_ptr<Services> taken = slot.staged ? std::move(slot.staged) : std::make_unique<Services>();
    slot.engine = &engine;
    slot.current = taken.get();
    return taken;
}

void Services::Leave(Engine& engine) {
    Slot& slot = TheSlot();
    // A call from an engine that isn't current changes nothing, so it can't unhook the one that
    // is.
    if (slot.engine != &engine)
        return;
    slot.engine = nullptr;
    slot.current = nullptr;
}

}  // namespace Pelotrix::Platform
