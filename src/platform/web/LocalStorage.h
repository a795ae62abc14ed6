#pragma once

#include "platform/store/BrowserStore.h"

namespace Pelotrix {

// The page's local storage (window.localStorage): synchronous, kept by the browser across
// visits for the page's origin.
class LocalStorage final : public StoreBacking {
public:
    std::vector<std::pair<std::string, std::string>> LoadAll() const override;
    bool Write(const std::string& name, const std::string& text) override;
    void Remove(const std::string& name) override;
};

}  // namespace Pelotrix
