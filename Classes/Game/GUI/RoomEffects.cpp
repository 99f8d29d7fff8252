/*
 * Turns an effect number into an armature, an animation name and a sound, and plays them centred
 * over the board. play looks the number up in effectInfo, hangs the armature on the board and
 * hands `onEnd` to its completion callback, or to a timeout when no animation started. Both ways
 * first check through a weak reference that the board still exists.
 */
#include "Classes/Game/GUI/RoomEffects.h"

#include "BaseCode/Animation/AnimationMgr.h"
#include "BaseCode/Animation/BaseAnimation.h"
#include "BaseCode/BaseMessage/HandlerMessage.h"
#include "BaseCode/Sound/GameSound.h"
#include "BaseCode/Utils/Log.h"
#include "Classes/Engine/User/UserInfo.h"
#include "Classes/GlobalHandles.h"
#include "Platform/Device/Device.h"

namespace {

// `key` names the armature to build, `vi` and `en` the animation within it for each language, and
// a null `sound` means a silent effect.
struct EffectInfo {
    const char* key;
    const char* vi;
    const char* en;
    const char* sound;
};

// The three wins share one armature and sound and differ in the animation. A number without an
// entry, such as 1, gives null, and play then returns without calling `onEnd`.
const EffectInfo* effectInfo(int kind) {
    static const EffectInfo kStart{"efxStart", "batdau", "batdau_e", nullptr};
    static const EffectInfo kCheck{"efxCheck", "chieutuong", "chieutuong_e", GameSound::kGeneralChecked};
    static const EffectInfo kWin{"efxWin", "Thang", "Thang_e", GameSound::kWin};
    static const EffectInfo kLose{"efxLose", "thua", "thua_e", GameSound::kLose};
    static const EffectInfo kDraw{"efxDraw", "hoa", "hoa_e", GameSound::kDraw};
    static const EffectInfo kRedWins{"efxWin", "DoThang", "DoThang_e", GameSound::kWin};
    static const EffectInfo kBlackWins{"efxWin", "DenThang", "DenThang_e", GameSound::kWin};
    switch (kind) {
    case RoomEffects::START:
        return &kStart;
    case RoomEffects::CHECK:
        return &kCheck;
    case RoomEffects::WIN:
        return &kWin;
    case RoomEffects::LOSE:
        return &kLose;
    case RoomEffects::DRAW:
        return &kDraw;
    case RoomEffects::RED_WINS:
        return &kRedWins;
    case RoomEffects::BLACK_WINS:
        return &kBlackWins;
    default:
        return nullptr;
    }
}

} // namespace

void RoomEffects::play(int kind, std::function<void()> onEnd) {
    const EffectInfo* info = effectInfo(kind);
    if (!info || !board_ || !g_animationMgr) return;
    // Without user info the `vi` animation is chosen.
    const bool english = g_userInfo && g_userInfo->languageGame != 0;
    auto efx = g_animationMgr->buildArmatureNode(info->key);
    const auto& size = board_->getContentSize();
    efx->setPosition(size.width * 0.5f, size.height * 0.5f);
    board_->addChild(efx, 100);
    efx->showFog();
    // Held weakly so that a waiting callback does not keep the board alive.
    std::weak_ptr<platform::Node> board = board_->weakRef();
    efx->setCallBack([board, onEnd] {
        if (board.lock() && onEnd) onEnd();
    });
    efx->play(english ? info->en : info->vi, 1);
    if (kind == CHECK && g_userInfo && g_userInfo->enableVibrate == 1) platform::Device::vibrate(0.5f);
    // Played before the animation is checked, so the sound is heard even when the animation is
    // missing.
    if (info->sound && g_gameSound) g_gameSound->playEffectSound(info->sound);
    // An effect whose animation is missing never completes: the game goes on without it
    // instead of waiting for ever.
    if (!efx->isPlaying()) {
        QLOG("effect %s has no animation %s", info->key, english ? info->en : info->vi);
        // The callback is emptied first, so that `onEnd` can come from the timeout alone and not
        // twice.
        efx->setCallBack({});
        efx->removeFromParent();
        if (g_handlerMsg)
            g_handlerMsg->setTimeout(
                [board, onEnd] {
                    if (board.lock() && onEnd) onEnd();
                },
                0.0);
    }
}
