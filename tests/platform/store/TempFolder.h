/*
 * Gives a test its own directory for the lifetime of one object.
 */
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

// A fresh folder under the system temp folder, removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pelotrix-store-XXXXXX").string();
        // Replaces the X's in place, so pattern holds the real path afterwards.
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot create a temp folder");
        _path = pattern;
    }
    ~TempFolder() {
        // With an error code, a failed removal is ignored instead of throwing from the destructor.
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    // A copy would delete the folder while the other still uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return _path; }
    std::string operator/(const std::string& name) const {
        return (std::filesystem::path(_path) / name).string();
    }

private:
    std::string _path;
};
