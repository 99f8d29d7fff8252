/*
 * Makes labels and buttons in one shared look, returned without a parent for the caller to place.
 */
#include "Classes/Game/GUI/SheetWidgets.h"

#include "Platform/Scene/Label.h"
#include "Platform/UI/Button.h"

namespace SheetWidgets {

std::shared_ptr<platform::Label> label(float fontSize) {
    auto made = platform::Label::create("", kFont, fontSize);
    // If the shared font cannot be loaded, the label is made without naming one, so the text still
    // shows.
    if (!made) made = platform::Label::create("", fontSize);
    return made;
}

std::shared_ptr<platform::Button> button(int tag, const char* name, float titleSize, float scale) {
    auto made = platform::Button::create("res/Common/btnCancel.png");
    if (!made) return nullptr;
    made->setScale(scale);
    made->setTitleFontName(kFont);
    made->setTitleFontSize(titleSize);
    made->setTitleColor({246, 233, 209});
    made->setTag(tag);
    made->setName(name);
    return made;
}

} // namespace SheetWidgets
