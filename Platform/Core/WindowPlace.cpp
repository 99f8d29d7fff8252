/*
 * Reads the window's position, size and full-screen flag from the settings store, writes them
 * back, and fits a place to the screens it is given. One key table drives both load and save, so
 * they agree on names and fields. Loading is all or nothing: one missing or bad value discards the
 * whole place.
 */
#include "Platform/Core/WindowPlace.h"

#include "Platform/Core/LogOutput.h"
#include "Platform/Files/SettingsStore.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace platform {

namespace {

struct Key {
    const char* name;
    int WindowPlace::*field;
    int min, max;
};

// Keeps loaded values small enough that sums such as x + width in fittedTo() stay far from int
// overflow.
constexpr int kFar = 1 << 15;
// Less than this much of the window on a screen is too little to take hold of it.
constexpr int kMinVisible = 64;

const Key kKeys[] = {
    {"windowX", &WindowPlace::x, -kFar, kFar},
    {"windowY", &WindowPlace::y, -kFar, kFar},
    {"windowWidth", &WindowPlace::width, 1, kFar},
    {"windowHeight", &WindowPlace::height, 1, kFar},
};
constexpr const char* kFullScreenKey = "windowFullScreen";

std::optional<int> readInt(const SettingsStore& store, const char* key, int min, int max) {
    const auto text = store.getString(key);
    if (!text) return std::nullopt;
    int value = 0;
    const char* end = text->data() + text->size();
    const auto [p, ec] = std::from_chars(text->data(), end, value);
    // The whole text must be the number: "12px" stops before the end and is rejected. A missing
    // key returns earlier without a log line.
    if (ec != std::errc() || p != end || text->empty() || value < min || value > max) {
        PLOG("stored %s '%s' is not a whole number from %d to %d: the window opens afresh", key,
             text->c_str(), min, max);
        return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<WindowPlace> WindowPlace::load(const SettingsStore& store) {
    WindowPlace place;
    for (const Key& k : kKeys) {
        const auto v = readInt(store, k.name, k.min, k.max);
        if (!v) return std::nullopt;
        place.*k.field = *v;
    }
    const auto full = readInt(store, kFullScreenKey, 0, 1);
    if (!full) return std::nullopt;
    place.fullScreen = *full == 1;
    return place;
}

void WindowPlace::save(SettingsStore& store) const {
    auto put = [&store](const char* key, int value) {
        const std::string text = std::to_string(value);
        // Unchanged values are not written again; an absent key compares unequal and so is stored.
        if (store.getString(key) != text) store.setString(key, text);
    };
    for (const Key& k : kKeys)
        put(k.name, this->*k.field);
    put(kFullScreenKey, fullScreen ? 1 : 0);
}

std::optional<WindowPlace> WindowPlace::fittedTo(const std::vector<Area>& screens) const {
    const Area* best = nullptr;
    long bestOverlap = 0;
    for (const Area& s : screens) {
        const int w = std::min(x + width, s.x + s.width) - std::max(x, s.x);
        const int h = std::min(y + height, s.y + s.height) - std::max(y, s.y);
        // The overlap is negative when window and screen are apart, so this also skips screens the
        // window does not touch.
        if (w < kMinVisible || h < kMinVisible) continue;
        if (long(w) * h > bestOverlap) {
            bestOverlap = long(w) * h;
            best = &s;
        }
    }
    if (!best) return std::nullopt;
    WindowPlace out = *this;
    // Shrinking comes first so that the clamp's upper bound cannot fall below its lower one. On a
    // 1920-wide screen at 0, a 720-wide window at x = 1800 moves to 1200.
    out.width = std::min(width, best->width);
    out.height = std::min(height, best->height);
    out.x = std::clamp(x, best->x, best->x + best->width - out.width);
    out.y = std::clamp(y, best->y, best->y + best->height - out.height);
    return out;
}

} // namespace platform
