/*
 * Draws a small disc with a number on it and hangs it on a button. attach paints the texture and
 * builds the nodes; the button's tree then holds them while the badge keeps bare pointers, so the
 * badge must not be used once the button is gone.
 */
#include "Classes/Game/GUI/HintBadge.h"

#include "Classes/Game/GUI/SheetWidgets.h"
#include "Platform/Scene/Image.h"
#include "Platform/Scene/Label.h"
#include "Platform/Scene/Sprite.h"
#include "Platform/Scene/Texture.h"
#include "Platform/UI/Button.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kDiameter = 38;
constexpr float kFontSize = 25.f;
// Walnut, with a gold-dark rim one pixel wide.
constexpr platform::Color4B kWalnut{96, 56, 30, 255};
constexpr platform::Color4B kRim{146, 100, 30, 255};

// A disc drawn in code, its edge smoothed over one pixel.
std::shared_ptr<platform::Texture> discTexture() {
    std::vector<uint8_t> rgba(kDiameter * kDiameter * 4, 0);
    const float r = kDiameter / 2.f;
    for (int y = 0; y < kDiameter; ++y)
        for (int x = 0; x < kDiameter; ++x) {
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
            // Full inside r - 1 and falling to 0 at r = 19: a pixel centre at distance 18.5 gets
            // 0.5, so an alpha of 127.
            const float cover = std::clamp(r - d, 0.f, 1.f);
            const platform::Color4B c = d > r - 2.f ? kRim : kWalnut;
            uint8_t* p = &rgba[(y * kDiameter + x) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = static_cast<uint8_t>(255.f * cover);
        }
    return platform::Texture::fromImage(platform::Image(kDiameter, kDiameter, std::move(rgba)));
}

} // namespace

void HintBadge::attach(platform::Button* button) {
    if (!button) return;
    auto disc = platform::Sprite::createWithTexture(discTexture());
    auto count = SheetWidgets::label(kFontSize);
    // Leaves both pointers unset, so show does nothing and text gives "".
    if (!disc || !count) return;
    disc->setName("hintBadge");
    const auto size = button->getContentSize();
    // 0.3 * 38 = 11.4 in from the button's right and top edges.
    disc->setPosition({size.width - kDiameter * 0.3f, size.height - kDiameter * 0.3f});
    count->setTextColor(SheetWidgets::kGold);
    count->setPosition({kDiameter / 2.f, kDiameter / 2.f});
    disc->addChild(count);
    button->addChild(disc);
    disc_ = disc.get();
    count_ = count.get();
}

void HintBadge::show(int left) {
    // A negative count is shown as 0.
    if (count_) count_->setString(std::to_string(std::max(left, 0)));
}

std::string HintBadge::text() const {
    return count_ ? count_->getString() : std::string();
}
