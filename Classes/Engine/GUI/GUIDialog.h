#pragma once
// The message box (layer id 101), opened by LayerMgr::showDialogBox above everything of
// the screen. Question form: confirm and cancel, the caller gets 1 or 0. Notice form:
// one close button, no answer. A tap on the fog or the back key answers 0 (question) or
// just closes, as the cancel or close button does.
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
};
