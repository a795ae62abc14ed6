/*
 * Stands in for a browser page's storage with an in-memory map. Each FakeStorage merely shares
 * ownership of its data, so a test can open several stores on it and inspect or block it from
 * outside.
 */
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/store/BrowserStore.h"

// A page's storage that outlives the stores opened on it, and refuses writes on demand.
struct FakeStorageData {
    std::map<std::string, std::string> entries;
    bool refuseWrites = false;
    int writes = 0;
};

class FakeStorage final : public Pelotrix::StoreBacking {
public:
    explicit FakeStorage(std::shared_ptr<FakeStorageData> data) : _data(std::move(data)) {}

    std::vector<std::pair<std::string, std::string>> LoadAll() const override {
        return {_data->entries.begin(), _data->entries.end()};
    }
    bool Write(const std::string& name, const std::string& text) override {
        // A refusal changes neither the entries nor the count, so writes counts successful writes
        // only.
        if (_data->refuseWrites)
            return false;
        ++_data->writes;
        _data->entries[name] = text;
        return true;
    }
    void Remove(const std::string& name) override { _data->entries.erase(name); }

private:
    std::shared_ptr<FakeStorageData> _data;
};
