#pragma once

namespace Pelotrix {
class Engine;
}

namespace Pelotrix::App {

// The line across the top of the screen, named "SaveNotice" (its text "SaveNoticeText"), that
// tells the player progress cannot be saved and why, while the store's commits fail. Kept
// across scene loads; hidden again once a commit succeeds.
class SaveNotice {
public:
    static constexpr const char* kName = "SaveNotice";
    static constexpr const char* kTextName = "SaveNoticeText";
    static constexpr int kSortingOrder = 32500;  // above the ad overlay: it concerns every screen

    static void Attach(Engine& engine);
};

}  // namespace Pelotrix::App
