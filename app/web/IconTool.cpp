// Draws the browser page's home-screen icons with the game's own picture code and writes the
// web app manifest that names them, in the loading screen's colours:
//   pelotrix_icons OUTPUT_DIR
// writes icons/icon-192.png, icons/icon-512.png, icons/icon-maskable-512.png and
// manifest.webmanifest there (folders are created). Exit codes: 0 written, 1 a file could not
// be written, 2 bad usage.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>

#include "content/art/AppIcon.h"

namespace {

// One table drives both outputs: main draws and writes a PNG for each entry, and Manifest lists
// the same entries, so an icon added here reaches the disk and the manifest together. Each name is
// a relative path, joined to the output folder for writing and used unchanged as the manifest's
// src. The icons go first, so a failed one ends the run before a manifest naming it is written.
struct IconFile {
    const char* name;
    int size;
    bool maskable;
};

constexpr IconFile kIcons[] = {
    {"icons/icon-192.png", 192, false},
    {"icons/icon-512.png", 512, false},
    {"icons/icon-maskable-512.png", 512, true},
};

// The buffer holds exactly '#', six digits and the terminator: bytes 18, 52 and 86 give "#123456".
std::string Hex(Pelotrix::Color c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", Pelotrix::Color::ToByte(c.r),
                  Pelotrix::Color::ToByte(c.g), Pelotrix::Color::ToByte(c.b));
    return text;
}

nlohmann::ordered_json Manifest() {
    using Json = nlohmann::ordered_json;
    std::string backdrop = Hex(Pelotrix::Content::Art::kLoadingBackdrop);
    Json icons = Json::array();
    for (const IconFile& icon : kIcons) {
        std::string size = std::to_string(icon.size);
        // An entry of size 192 is listed as "192x192". A maskable icon may be cropped to the
        // platform's own shape; "any" is shown as drawn.
        icons.push_back(Json{{"src", icon.name},
                             {"sizes", size + "x" + size},
                             {"type", "image/png"},
                             {"purpose", icon.maskable ? "maskable" : "any"}});
    }
    return Json{
        {"name", "Pelotrix"},
        {"short_name", "Pelotrix"},
        {"description", "Breed monsters in the laboratory, hatch them and send them into mahjong battles."},
        {"id", "pelotrix.html"},
        {"start_url", "pelotrix.html"},
        {"scope", "./"},
        {"display", "standalone"},
        {"orientation", "portrait"},
        {"background_color", backdrop},
        {"theme_color", backdrop},
        {"icons", icons}};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: pelotrix_icons OUTPUT_DIR\n");
        return 2;
    }
    std::filesystem::path dir = argv[1];
    std::error_code ec;
    // Creates the output folder too when it is missing; folders that already exist are no error.
    std::filesystem::create_directories(dir / "icons", ec);
    if (ec) {
        std::fprintf(stderr, "Cannot create %s: %s\n", (dir / "icons").string().c_str(),
                     ec.message().c_str());
        return 1;
    }
    for (const IconFile& icon : kIcons) {
        std::string path = (dir / icon.name).string();
        if (!Pelotrix::Content::Art::DrawAppIcon(icon.size, icon.maskable).WritePng(path))
            return 1;
    }
    std::filesystem::path manifest = dir / "manifest.webmanifest";
    std::ofstream out(manifest);
    out << Manifest().dump(2) << '\n';
    // A failed open or write leaves the stream in a failed state, and flushing first brings out
    // errors still hidden by buffering.
    if (!out.flush()) {
        std::fprintf(stderr, "Cannot write %s\n", manifest.string().c_str());
        return 1;
    }
    return 0;
}
