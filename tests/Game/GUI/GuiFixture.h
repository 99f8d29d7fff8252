#pragma once
// A scene on the null back end with the game's managers the dialogs and panels use: the
// user record (in a temporary store), the controller, the message queue (game actions are
// recorded instead of reaching the controller), the layer manager with the game's screens
// registered, a stand-in game screen as the main layer, the effects, and the shipped
// resources on the search paths. Texts come from a small table, in English.
#include "tests/support/DirectorFixture.h"
#include "tests/support/GameResourcePaths.h"
#include "tests/support/TempDir.h"

#include "BaseCode/Animation/AnimationMgr.h"
#include "BaseCode/BaseGUI/BaseLayer.h"
#include "BaseCode/BaseGUI/LayerMgr.h"
#include "BaseCode/BaseMessage/GameMessage.h"
#include "BaseCode/BaseMessage/HandlerMessage.h"
#include "BaseCode/Localization/LocalizedStrings.h"
#include "BaseCode/Platforms/PlatformUtils.h"
#include "Classes/Engine/User/UserInfo.h"
#include "Classes/Game/Logic/LogicGame.h"
#include "Classes/GlobalHandles.h"
#include "Classes/ScreenRegistry.h"
#include "Platform/Files/SettingsStore.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

class GuiFixture : public DirectorFixture {
protected:
    struct Sent {
        int32_t action;
        Payload data;
    };

    void SetUp() override {
        DirectorFixture::SetUp();
        resources_.emplace(QUORLIN_RESOURCE_DIR);
        LocalizedStrings::reset();
        LocalizedStrings::loadText(kTexts);
        LocalizedStrings::setLanguageSource([] { return g_userInfo && g_userInfo->languageGame == 0; });
        store_ = std::make_unique<platform::SettingsStore>(dir_.file("settings.json"));
        g_userInfo = std::make_unique<UserInfo>(*store_);
        g_userInfo->languageGame = 1;
        g_logic = LogicGame::create();
        g_handlerMsg =
            HandlerMessage::create(GameMessage::create([this](int32_t action, const Payload& data) {
                sent.push_back({action, data});
            }));
        g_layerMgr = LayerMgr::create();
        ScreenRegistry::registerAll(*g_layerMgr);
        g_animationMgr = AnimationMgr::create();
        g_animationMgr->preLoadAnimations(AnimationMgr::resource);
        screen_ = std::make_shared<BaseLayer>(LayerMgr::kRoom);
        scene().addChild(screen_);
        g_layerMgr->setMainLayer(screen_.get());
        // The store page is recorded, never opened.
        PlatformUtils::setUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }

    void TearDown() override {
        PlatformUtils::setUrlOpener({});
        screen_.reset();
        g_animationMgr.reset();
        g_layerMgr.reset();
        g_handlerMsg.reset();
        g_logic.reset();
        g_userInfo.reset();
        LocalizedStrings::setLanguageSource({});
        LocalizedStrings::reset();
        resources_.reset();
        DirectorFixture::TearDown();
    }

    // Frames covering `seconds`, delivering the due messages after each.
    void run(float seconds) {
        const int n = static_cast<int>(seconds * 60.0f) + 2;
        for (int i = 0; i < n; ++i) {
            frames(1);
            g_handlerMsg->update(1.0f / 60.0f);
        }
    }
    // A tap (press and release) at the centre of a node.
    void tap(const platform::Node* node) {
        const auto& size = node->getContentSize();
        tapAt(node->convertToWorldSpace({size.width * 0.5f, size.height * 0.5f}));
    }
    void tapAt(platform::Vec2 world) {
        director().dispatchTouch(platform::TouchPhase::Began, world);
        director().dispatchTouch(platform::TouchPhase::Ended, world);
    }
    // The dialog with that layer id among the stand-in screen's children, or null.
    template <class T> T* dialog(int32_t id) const {
        for (const auto& child : screen_->getChildren())
            if (auto* layer = dynamic_cast<T*>(child.get()); layer && layer->getLayerId() == id) return layer;
        return nullptr;
    }

    static constexpr const char* kTexts = R"("EN_ME" = "Me";
"VI_ME" = "Bạn";
"EN_LEVEL_0" = "Boss zero";
"EN_LEVEL_1" = "Boss one, the long-named";
"EN_LEVEL_2" = "Boss two";
"EN_LEVEL_3" = "Boss three";
"EN_LEVEL_4" = "Boss four";
"EN_LEVEL_5" = "Boss five";
"EN_TITLE_CHON_BOSS" = "Choose";
"EN_BTN_CONTINUE" = "Go on";
"EN_BTN_SELECT_BOSS" = "Choose another opponent";
"EN_BTN_VOTE" = "Rate";
"EN_TITLE_RATE" = "Rate us";
"EN_RATE" = "Do you like it?";
"EN_BTN_OK" = "OK";
)";

    platform::SettingsStore& store() { return *store_; }

    std::vector<Sent> sent;
    // The links the store was asked to open.
    std::vector<std::string> opened;
    std::shared_ptr<BaseLayer> screen_;

private:
    testsupport::TempDir dir_;
    std::unique_ptr<platform::SettingsStore> store_;
    std::optional<testsupport::GameResourcePaths> resources_;
};
