/*
 * Takes a fixed table of picture paths through an AsyncImageLoader and shows how far it has come.
 * initGUI finds the widgets and sets the countdown, onEnter queues startLoading, and startLoading
 * builds the loader and starts it. From there on the loader's two callbacks drive the screen: one,
 * for a picture, moves the bar and the particle, the other, for the end of the run, asks the layer
 * manager for the lobby. The countdown in imagesLeft_ has to be set before the first callback, as
 * updateProgress does nothing while it is below 1.
 */
#include "Classes/Engine/GUI/GUILoading.h"

#include "BaseCode/BaseGUI/LayerMgr.h"
#include "BaseCode/Sound/GameSound.h"
#include "BaseCode/Utils/Log.h"
#include "Classes/Engine/GUI/AsyncImageLoader.h"
#include "Classes/GlobalHandles.h"
#include "Platform/Actions/CallFunc.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/LoadingBar.h"
#include "Platform/UI/ParticleSystem.h"

#include <string>
#include <vector>

// The length is part of the type and is repeated in the header's extern declaration, so a picture
// added or removed means changing 101 in both places. A surplus entry does not compile; a missing
// one leaves a null pointer at the end, which prepareImageList would pass to std::string.
const std::array<const char*, 101> res = {
    "res/Common/9patch.png",
    "res/Common/btnCancel.png",
    "res/Common/btnClose.png",
    "res/Common/btnOK.png",
    "res/Common/dialog.png",
    "res/Common/greyBG.png",
    "res/Common/logo.png",
    "res/Common/Chess/backside.png",
    "res/Common/Chess/backside_up.png",
    "res/Common/Chess/Black0.png",
    "res/Common/Chess/Black1.png",
    "res/Common/Chess/Black2.png",
    "res/Common/Chess/Black3.png",
    "res/Common/Chess/Black4.png",
    "res/Common/Chess/Black5.png",
    "res/Common/Chess/Black6.png",
    "res/Common/Chess/blueJustMove.png",
    "res/Common/Chess/bluePrevPoint.png",
    "res/Common/Chess/Bong.png",
    "res/Common/Chess/effectChieuTuong.png",
    "res/Common/Chess/effectSelect.png",
    "res/Common/Chess/Red0.png",
    "res/Common/Chess/Red1.png",
    "res/Common/Chess/Red2.png",
    "res/Common/Chess/Red3.png",
    "res/Common/Chess/Red4.png",
    "res/Common/Chess/Red5.png",
    "res/Common/Chess/Red6.png",
    "res/Common/Chess/redJustMove.png",
    "res/Common/Chess/redPrevPoint.png",
    "res/Common/Chess/signX.png",
    "res/Common/Chess/suggestMove.png",
    "res/Common/Player/avatar.png",
    "res/Common/Player/avatar1.png",
    "res/Common/Player/avatar2.png",
    "res/Common/Player/avatar3.png",
    "res/Common/Player/avatar4.png",
    "res/Common/Player/avatar5.png",
    "res/Common/Player/avatar6.png",
    "res/Common/Player/avatarBlack.png",
    "res/Common/Player/avatarRed.png",
    "res/Common/Player/bgAvatar.png",
    "res/Common/Player/level.png",
    "res/Common/Player/star.png",
    "res/Common/Player/time.png",
    "res/Common/Player/time2.png",
    "res/Default/Button_Disable.png",
    "res/Default/Button_Normal.png",
    "res/Default/Button_Press.png",
    "res/Default/ImageFile.png",
    "res/Default/Sprite.png",
    "res/Game/GUIBossLevel/bosslevel.png",
    "res/Game/GUIBossLevel/bosslevelbar.png",
    "res/Game/GUIBossLevel/flyerBoss.png",
    "res/Game/GUIBossLevel/flyerTwoPlayers.png",
    "res/Game/GUIBossLevel/imgCurBoss.png",
    "res/Game/GUIBossLevel/imgSelectBoss.png",
    "res/Game/GUIRoom/bgBoard.png",
    "res/Game/GUIRoom/bgInfo.png",
    "res/Game/GUIRoom/bgTime.png",
    "res/Game/GUIRoom/Board.png",
    "res/Game/GUIRoom/bottomBar.png",
    "res/Game/GUIRoom/btnBoss.png",
    "res/Game/GUIRoom/btnPlay.png",
    "res/Game/GUIRoom/btnPlay2.png",
    "res/Game/GUIRoom/btnQuit.png",
    "res/Game/GUIRoom/btnQuit2.png",
    "res/Game/GUIRoom/btnRestart.png",
    "res/Game/GUIRoom/btnRestart2.png",
    "res/Game/GUIRoom/btnSetting.png",
    "res/Game/GUIRoom/btnSetting2.png",
    "res/Game/GUIRoom/btnStart.png",
    "res/Game/GUIRoom/btnTurn.png",
    "res/Game/GUIRoom/btnUndo.png",
    "res/Game/GUIRoom/btnUndo2.png",
    "res/Game/GUIRoom/iconGold.png",
    "res/Game/GUIRoom/iconTime.png",
    "res/Game/GUISetting/bgSetting.png",
    "res/Game/GUISetting/btnClose.png",
    "res/Game/GUISetting/btnOK.png",
    "res/Game/GUISetting/imgBar.png",
    "res/Game/GUISetting/imgCheck.png",
    "res/Game/GUISetting/imgRadio.png",
    "res/Game/GUISetting/imgRadio1.png",
    "res/Lobby/GUILoading/Angle.png",
    "res/Lobby/GUILoading/bgLoading.png",
    "res/Lobby/GUILoading/effect.png",
    "res/Lobby/GUILoading/effect1.png",
    "res/Lobby/GUILoading/General.png",
    "res/Lobby/GUILoading/imgBG.png",
    "res/Lobby/GUILoading/loading.png",
    "res/Lobby/GUILoading/logo.png",
    "res/Lobby/GUILobby/bg.png",
    "res/Lobby/GUILobby/btnCoThe.png",
    "res/Lobby/GUILobby/btnCoTuong.png",
    "res/Lobby/GUILobby/btnCoUp.png",
    "res/Lobby/GUILobby/imgBgSetting.png",
    "res/Lobby/GUILobby/txtCoThe.png",
    "res/Lobby/GUILobby/txtCoTuong.png",
    "res/Lobby/GUILobby/txtCoUp.png",
    "res/Lobby/GUILobby/txtStart.png",
};

namespace {
// Taken from the table, so the countdown and the fraction follow its length; signed, like
// imagesLeft_, to keep that arithmetic in one type.
constexpr int32_t kImageCount = static_cast<int32_t>(res.size());
}

std::shared_ptr<GUILoading> GUILoading::create(int32_t id, const std::string& layoutFile) {
    return BaseLayer::createLayer<GUILoading>(id, layoutFile);
}

// Must run before loading starts: imagesLeft_ is -1 until it is set here. The bar pointer is null
// when the layout's "loadingBar" is of another type, which is why each use of it is guarded.
void GUILoading::initGUI() {
    QLOG("initGUI Loading");
    imgBG_ = getImage("imgBG");
    getImage("imgBar");
    loadingBar_ = dynamic_cast<platform::LoadingBar*>(getControl("loadingBar"));
    particle_ = getParticle("particle");
    imagesLeft_ = kImageCount;
    if (loadingBar_) loadingBar_->setPercent(0);
    if (g_gameSound) g_gameSound->loadGameSound();
}

// The base class enters first, then the start is handed to runAction as an action instead of being
// called directly.
void GUILoading::onEnter() {
    QLOG("onEnter loading");
    BaseLayer::onEnter();
    runAction(platform::CallFunc::create([this] { startLoading(); }));
}

// prepareImageList has to come first, since loader_ is null until that call has filled it.
void GUILoading::startLoading() {
    QLOG("start loading");
    prepareImageList();
    if (!loader_->isStarted()) loader_->start();
}

// Copies the table into strings the loader can take over. Both callbacks hold a plain pointer to
// this screen. Calling this again replaces loader_ and drops the screen's hold on the earlier
// loader.
void GUILoading::prepareImageList() {
    QLOG("prepare image list");
    std::vector<std::string> files;
    files.reserve(res.size());
    for (const char* file : res) {
        QLOG("file name %s", file);
        files.emplace_back(file);
    }
    // The loader lives with this screen: it reports only while both exist.
    loader_ = std::make_shared<AsyncImageLoader>(
        std::move(files), [this](int32_t index) { onImageLoaded(index); },
        [this](bool ok) { onImageLoadingFinished(ok); });
}

// The index is not needed: progress counts reports, so the order in which pictures arrive makes no
// difference to the bar.
void GUILoading::onImageLoaded(int32_t /*index*/) {
    updateProgress();
}

// Counts one picture down and shows the share done. With 101 pictures the first call leaves 100,
// so the fraction is 1/101 and the bar stands at about 0.99; the last leaves 0 and gives 101/101,
// or 100. Further calls return at once, so the bar cannot pass 100.
void GUILoading::updateProgress() {
    if (imagesLeft_ < 1) return;
    --imagesLeft_;
    // Converted to float before dividing, as whole-number division would give 0 until the last
    // picture.
    const float fraction = static_cast<float>(kImageCount - imagesLeft_) / static_cast<float>(kImageCount);
    if (loadingBar_) {
        loadingBar_->setPercent(fraction * 100.f);
        // Scaled by the bar's own width, hence inside the bar's check: at half the pictures and a
        // width of 400, x is 200.
        if (particle_) particle_->setPositionX(fraction * loadingBar_->getContentSize().width);
    }
}

// The result only decides whether a line is logged; both outcomes lead on to endLoading.
void GUILoading::onImageLoadingFinished(bool ok) {
    if (!ok) QLOG("some pictures could not be loaded; going on without them");
    endLoading();
}

// Does nothing when the main layer already has id 4. g_layerMgr must be set by the time loading
// ends.
void GUILoading::endLoading() {
    if (g_layerMgr->getMainLayerId() == 4) return;
    g_layerMgr->showLobby();
}
