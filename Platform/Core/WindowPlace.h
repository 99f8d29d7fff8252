#pragma once
// Where the game's window stands on the desktop, remembered between runs in the
// stored-settings store under five keys of their own ("windowX", "windowY",
// "windowWidth", "windowHeight", "windowFullScreen", decimal integers; docs/settings-format.md),
// so the user record keeps its meaning. Position and size are the window's inside, in
// the desktop's coordinates (points); full screen is the state on top of that place.
#include <optional>
#include <vector>

namespace platform {

class SettingsStore;

struct WindowPlace {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool fullScreen = false;

    constexpr bool operator==(const WindowPlace& o) const = default;

    // A usable area of one screen, in the same coordinates.
    struct Area {
        int x = 0, y = 0, width = 0, height = 0;
    };

    // The remembered place; nothing when it was never stored, or a value is missing or
    // out of range (a log line says which).
    static std::optional<WindowPlace> load(const SettingsStore& store);
    // Stores the place; keys that already hold their value are not written again.
    void save(SettingsStore& store) const;
    // The place on the screens of now: on the screen it overlaps most, shrunk to fit and
    // moved inside it; nothing when it shows less than a corner of itself on every screen
    // (the screen it stood on is gone), so a fresh window is opened instead.
    std::optional<WindowPlace> fittedTo(const std::vector<Area>& screens) const;
};

} // namespace platform
