/*
 * Binds both factory functions to SQLite; callers see only KeyValueStore, and a failed open
 * reaches them as a StoreError.
 */
#include "platform/store/OpenStore.h"

#include "platform/sqlite/SqliteStore.h"

namespace Pelotrix {

std::unique_ptr<KeyValueStore> OpenStore(const std::string& dataDir) {
    return std::make_unique<SqliteStore>(dataDir);
}

std::unique_ptr<KeyValueStore> OpenStoreReadOnly(const std::string& dataDir) {
    return std::make_unique<SqliteStore>(dataDir, SqliteStore::Access::ReadOnly);
}

}  // namespace Pelotrix
