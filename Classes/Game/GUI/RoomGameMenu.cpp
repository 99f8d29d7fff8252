#include "Classes/Game/GUI/RoomGameMenu.h"

#include "BaseCode/Localization/LocalizedStrings.h"
#include "Classes/Game/GUI/SheetWidgets.h"
#include "Platform/UI/Button.h"

#include <tuple>

namespace {

constexpr float kTitleSize = 40.f;
constexpr float kChoiceTitleSize = 34.f;
// The choices, in a column left of the menu's button over the player's own panel (its
// portrait and name), the lower one level with the button: they cover no point of the
// board, nor the clock, the move list's button or the bar of buttons.
constexpr float kChoiceScale = 0.72f;
constexpr float kChoiceStep = 64.f;
constexpr float kChoiceLeft = 235.f;
constexpr int kZOrder = 30;

} // namespace

void RoomGameMenu::attach(platform::Node* parent, const platform::Vec2& at) {
    if (!parent) return;
    if (auto button = SheetWidgets::button(kMenuTag, "btnGameMenu", kTitleSize)) {
        button->setPosition(at.x, at.y);
        parent->addChild(button, kZOrder);
        button_ = button.get();
    }
    float y = at.y - kChoiceStep;
    for (auto [tag, name, field] :
         {std::tuple{kDrawTag, "btnOfferDraw", &draw_}, std::tuple{kResignTag, "btnResign", &resign_}}) {
        y += kChoiceStep;
        auto choice = SheetWidgets::button(tag, name, kChoiceTitleSize, kChoiceScale);
        if (!choice) continue;
        choice->setPosition(at.x - kChoiceLeft, y);
        choice->setVisible(false);
        parent->addChild(choice, kZOrder);
        *field = choice.get();
    }
    localization();
}

void RoomGameMenu::localization() {
    if (button_) button_->setTitleText(LocalizedStrings::getLocalization("GAME_MENU"));
    if (resign_) resign_->setTitleText(LocalizedStrings::getLocalization("RESIGN"));
    if (draw_) draw_->setTitleText(LocalizedStrings::getLocalization("OFFER_DRAW"));
}

void RoomGameMenu::toggle() {
    show(!isOpen());
}

void RoomGameMenu::close() {
    show(false);
}

void RoomGameMenu::show(bool open) {
    for (platform::Button* choice : {resign_, draw_})
        if (choice) choice->setVisible(open);
}

bool RoomGameMenu::isOpen() const {
    return resign_ && resign_->isVisible();
}
