#pragma once
// The message box (layer id 101), opened by LayerMgr::showDialogBox above everything of
// the screen. Question form: confirm and cancel, the caller gets 1 or 0. Notice form:
// one close button, no answer. A tap on the fog or the back key answers 0 (question) or
// just closes, as the cancel or close button does. Choice form (the same layout as a
// dialog of its own id, e.g. the "Solved" notice): a title, the text, and two buttons
// titled by the caller in the confirm and cancel places, answering 1 and 2; the back key
// or a tap on the fog answers 0, closed without a choice.
#include "BaseCode/BaseGUI/BaseLayer.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {
class ImageView;
class Text;
} // namespace platform

class GUIDialog : public BaseLayer {
public:
    static constexpr int kTagConfirm = 1;
    static constexpr int kTagClose = 2;
    static constexpr int kTagCancel = 3;
    // A question shows at most this many bytes of its text.
    static constexpr size_t kQuestionBytes = 305;

    static std::shared_ptr<GUIDialog> create(int32_t id, const std::string& layoutFile);
    // The layer manager's maker of message boxes: the notice form of `text` when
    // `onResult` is empty, else the question form answering it.
    static std::shared_ptr<BaseLayer> createFor(int32_t id, const std::string& layoutFile,
                                                const std::string& text, std::function<void(int)> onResult);

    void showDialog(const std::string& text, std::function<void(int)> onResult);
    void showDialogClose(const std::string& text);
    // The choice form: `first` on the confirm button (answer 1), `second` on the cancel
    // button (answer 2).
    static constexpr int kFirstChoice = 1;
    static constexpr int kSecondChoice = 2;
    void showChoice(const std::string& title, const std::string& text, const std::string& first,
                    const std::string& second, std::function<void(int)> onResult);

    void initGUI() override;
    void afterShowGUI() override;
    // Once the box has begun to close, further taps on it or its fog are ignored, so a
    // caller gets one answer.
    void hideGUI() override;
    void onButtonRelease(platform::Widget* sender, int tag) override;
    void onBackKeyPress() override;
    void localization() override;
    void customButton(platform::Button* button) override;

    // The first bytes of `text`, at most `limit`, never ending inside a UTF-8 character.
    static std::string cutText(const std::string& text, size_t limit);

private:
    void setMessage(const std::string& text);
    // The choice form's titles on the title line and the two buttons, at one size.
    void showChoiceTitles();

    // Answers the caller (when there is one) and closes, unless already closing; a
    // button's answer on the next action step, the fog's at once.
    void answer(int value, bool onNextStep);

    std::function<void(int)> onResult_;
    platform::ImageView* imgDialog_ = nullptr;
    platform::Text* txtMessage_ = nullptr;
    platform::Text* txtTitle_ = nullptr;
    platform::Button* btnConfirm_ = nullptr;
    platform::Button* btnCancel_ = nullptr;
    platform::Button* btnClose_ = nullptr;
    // The choice form's title and its buttons' titles (empty in the other forms).
    std::string choiceTitle_;
    std::string firstTitle_;
    std::string secondTitle_;
};
