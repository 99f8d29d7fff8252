/*
 * One message box that serves as question, notice or choice, depending on which show method fills
 * it. Two members carry the form: onResult_ is empty for a notice, and choiceTitle_ is non-empty
 * for a choice. Button, back key and fog all lead to answer(), which marks the box as closing,
 * passes the value to onResult_ if there is one, and then closes through the base class. The
 * widgets are looked up in initGUI(), which must run before a message can be set.
 */
#include "Classes/Engine/GUI/GUIDialog.h"

#include "BaseCode/BaseGUI/ButtonTitle.h"
#include "BaseCode/BaseGUI/ModalLayer.h"
#include "BaseCode/Localization/LocalizedStrings.h"
#include "BaseCode/Utils/Log.h"
#include "Platform/Actions/CallFunc.h"
#include "Platform/Actions/Sequence.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/LayoutPass.h"
#include "Platform/UI/Text.h"

namespace {

// The box's height in the layout, and the height a message has there between the title
// and the buttons.
constexpr float kBoxHeight = 460;
constexpr float kMessageSpace = 210;
// The room a title has on either side of a button's face.
constexpr float kTitleMargin = 18;

} // namespace

std::shared_ptr<GUIDialog> GUIDialog::create(int32_t id, const std::string& layoutFile) {
    auto dialog = BaseLayer::createLayer<GUIDialog>(id, layoutFile);
    if (!dialog) QLOG("delete gui dialog");
    return dialog;
}

// The form is filled in only after create() has succeeded, because setMessage() does nothing while
// txtMessage_ is null.
std::shared_ptr<BaseLayer> GUIDialog::createFor(int32_t id, const std::string& layoutFile,
                                                const std::string& text, std::function<void(int)> onResult) {
    auto dialog = create(id, layoutFile);
    if (!dialog) return nullptr;
    if (onResult)
        dialog->showDialog(text, std::move(onResult));
    else
        dialog->showDialogClose(text);
    return dialog;
}

std::string GUIDialog::cutText(const std::string& text, size_t limit) {
    if (text.size() <= limit) return text;
    // text[end] is the first byte left out. If a two-byte character occupies bytes 304 and 305 and
    // the limit is 305, end moves back to 304 and the character is dropped whole.
    size_t end = limit;
    // Step back over continuation bytes so the last character stays whole.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

void GUIDialog::initGUI() {
    imgDialog_ = getImage("imgDialog");
    if (imgDialog_) imgDialog_->setTouchEnabled(true);
    txtTitle_ = getLabel("txtTitle");
    txtMessage_ = getLabel("txtMessage");
    if (txtMessage_) {
        txtMessage_->setTextHorizontalAlignment(platform::TextHAlignment::Center);
        txtMessage_->setTextVerticalAlignment(platform::TextVAlignment::Center);
        // The width is fixed and the height left at 0, so the text's own height can be measured in
        // setMessage().
        txtMessage_->setTextAreaSize({480, 0});
    }
    btnConfirm_ = getButton(kTagConfirm);
    btnClose_ = getButton(kTagClose);
    btnCancel_ = getButton(kTagCancel);
    ButtonTitle::outline(btnConfirm_, ButtonTitle::kOnLacquer);
    ButtonTitle::outline(btnClose_, ButtonTitle::kOnWalnut);
    ButtonTitle::outline(btnCancel_, ButtonTitle::kOnWalnut);
    // The fog starts with an empty callback; afterShowGUI() gives it the one that answers 0.
    enableFog(true, 150, {});
    showGUI();
}

void GUIDialog::localization() {
    if (txtTitle_) txtTitle_->setString(LocalizedStrings::getLocalization("TITLE_MSG"));
    if (btnConfirm_) btnConfirm_->setTitleText(LocalizedStrings::getLocalization("BTN_OK"));
    if (btnCancel_) btnCancel_->setTitleText(LocalizedStrings::getLocalization("BTN_CANCEL"));
    if (btnClose_) btnClose_->setTitleText(LocalizedStrings::getLocalization("BTN_EXIT"));
    // Last, so that a choice's own titles replace the standard ones set above whenever the texts
    // are localized again.
    showChoiceTitles();
}

void GUIDialog::showChoiceTitles() {
    // An empty title means the box is not a choice, so showChoice() needs a non-empty one;
    // onButtonRelease() makes the same test to pick the answer values.
    if (choiceTitle_.empty()) return;
    if (txtTitle_) txtTitle_->setString(choiceTitle_);
    if (!btnConfirm_ || !btnCancel_) return;
    btnConfirm_->setTitleText(firstTitle_);
    btnCancel_->setTitleText(secondTitle_);
    // Both titles are fitted to the confirm button's width less a margin on each side: a width of
    // 240 leaves 240 - 36 = 204.
    ButtonTitle::shrinkTogether({btnConfirm_->getTitleRenderer(), btnCancel_->getTitleRenderer()},
                                btnConfirm_->getContentSize().width - 2.0f * kTitleMargin);
}

void GUIDialog::customButton(platform::Button* button) {
    ButtonTitle::standard(button);
}

void GUIDialog::setMessage(const std::string& text) {
    if (!txtMessage_) return;
    txtMessage_->setString(text);
    // A message taller than the space between the title and the buttons makes the box
    // taller. Its controls keep their places relative to it, so that space grows by
    // two thirds of the growth (title at 0.85, buttons at 0.18 of the height).
    if (!imgDialog_) return;
    const float extra = txtMessage_->getContentSize().height - kMessageSpace;
    if (extra <= 0) return;
    const auto& size = imgDialog_->getContentSize();
    // A message 310 high exceeds the space by 100, so the box becomes 460 + 150 = 610 high, and
    // two thirds of those 150 provide the missing 100. The layout pass then places the controls
    // for the new size.
    imgDialog_->setContentSize({size.width, kBoxHeight + extra * 1.5f});
    platform::LayoutPass::run(imgDialog_);
}

void GUIDialog::showDialog(const std::string& text, std::function<void(int)> onResult) {
    // Only the question form cuts its text; notices and choices show theirs in full.
    setMessage(cutText(text, kQuestionBytes));
    onResult_ = std::move(onResult);
    if (btnClose_) btnClose_->setVisible(false);
}

void GUIDialog::showDialogClose(const std::string& text) {
    setMessage(text);
    if (btnConfirm_) btnConfirm_->setVisible(false);
    if (btnCancel_) btnCancel_->setVisible(false);
    onResult_ = nullptr;
}

void GUIDialog::showChoice(const std::string& title, const std::string& text, const std::string& first,
                           const std::string& second, std::function<void(int)> onResult) {
    choiceTitle_ = title;
    firstTitle_ = first;
    secondTitle_ = second;
    setMessage(text);
    // The empty function stands in for a missing callback, so a choice always has an onResult_ and
    // answer() takes the same path as for a real one.
    onResult_ = onResult ? std::move(onResult) : [](int) {};
    if (btnClose_) btnClose_->setVisible(false);
    if (btnConfirm_) btnConfirm_->setVisible(true);
    if (btnCancel_) btnCancel_->setVisible(true);
    showChoiceTitles();
}

void GUIDialog::afterShowGUI() {
    if (getFog()) getFog()->setCallback([this] { answer(0, false); });
}

// Tags map to 1, 2 and 0 in a choice, but to 1 for confirm and 0 for the rest otherwise.
void GUIDialog::onButtonRelease(platform::Widget*, int tag) {
    if (!choiceTitle_.empty())
        answer(tag == kTagConfirm ? kFirstChoice : tag == kTagCancel ? kSecondChoice : 0, true);
    else
        answer(tag == kTagConfirm ? 1 : 0, true);
}

void GUIDialog::answer(int value, bool onNextStep) {
    if (isClosing()) return;
    // Marked before the callback runs, so a second tap, or a callback that tries to close this
    // box, cannot produce another answer or a second close.
    beginClosing();
    if (!onResult_) {
        BaseLayer::hideGUI();
        return;
    }
    if (!onNextStep) {
        onResult_(value);
        BaseLayer::hideGUI();
        return;
    }
    // A button's answer reaches the caller on the next action step, just before the box
    // starts to close.
    runAction(platform::Sequence::create({
        platform::CallFunc::create([this, value] { onResult_(value); }),
        platform::CallFunc::create([this] { BaseLayer::hideGUI(); }),
    }));
}

// answer() calls the base version directly, because this one returns early once closing has begun.
void GUIDialog::hideGUI() {
    if (isClosing()) return;
    BaseLayer::hideGUI();
}

void GUIDialog::onBackKeyPress() {
    // As the cancel (question) or close (notice) button.
    answer(0, true);
}
