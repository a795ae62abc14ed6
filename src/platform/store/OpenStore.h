#pragma once

#include <memory>
#include <string>

#include "platform/store/KeyValueStore.h"

namespace Pelotrix {

// The persistent store of a data folder, so the program never sees the database behind it.
// Creates the folder and the store on first use. Throws StoreError when the store cannot be
// opened (not a database, in use by another running game, folder not usable).
std::unique_ptr<KeyValueStore> OpenStore(const std::string& dataDir);

// The same store for inspection: nothing is created, every setter throws StoreError. Fails
// like OpenStore, and also when the folder holds no store yet.
std::unique_ptr<KeyValueStore> OpenStoreReadOnly(const std::string& dataDir);

}  // namespace Pelotrix
