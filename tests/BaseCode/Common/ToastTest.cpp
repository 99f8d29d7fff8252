// Toasts on the running scene: placement, life time, one at a time; and the avatar.
#include "BaseCode/Common/Toast.h"
#include "BaseCode/Common/Avatar.h"
#include "Platform/Files/FileUtils.h"
#include "Platform/Scene/Label.h"
#include "Platform/Scene/Scale9Sprite.h"
#include "Platform/Scene/Sprite.h"
#include "Platform/Scene/Texture.h"
#include "tests/support/DirectorFixture.h"
#include "tests/support/Fixtures.h"
#include "tests/support/GameResourcePaths.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

// Provides a running scene with a font and a panel picture, both of which a toast needs before it
// can be shown.
class ToastTest : public DirectorFixture {
protected:
    void SetUp() override {
        DirectorFixture::SetUp();
        // The game's font; a small picture stands in for the panel.
        resources.emplace(QUORLIN_RESOURCE_DIR, std::vector<std::string>{dir.path()});
        // Written under the path the panel is loaded from; the temporary directory is one of the
        // search paths.
        dir.write("res/Common/9patch.png", testsupport::fixture("ui/frame.png"));
    }
    // The resource paths are undone before the base fixture goes, in reverse order of the set-up.
    void TearDown() override {
        resources.reset();
        DirectorFixture::TearDown();
    }

    // Collects every toast on the scene, so one left behind by mistake is seen as well. The
    // pointers own nothing and are void once their toast is removed.
    std::vector<Toast*> toasts() const {
        std::vector<Toast*> found;
        for (const auto& child : scene_->getChildren())
            if (auto* t = dynamic_cast<Toast*>(child.get())) found.push_back(t);
        return found;
    }

    // Declared before `resources`, so the directory is removed only after the paths that refer to
    // it are gone.
    testsupport::TempDir dir;
    // Optional because it has to be built after the base set-up and destroyed before the base
    // tear-down.
    std::optional<testsupport::GameResourcePaths> resources;
};

TEST_F(ToastTest, AToastOfTwoSecondsAtTheBottomIsCentred100PointsUpAndGoneAfter2point6Seconds) {
    Toast::makeToast("Hello", 2.f, 1);
    ASSERT_EQ(toasts().size(), 1u);
    Toast* toast = toasts().front();
    EXPECT_EQ(toast->getTag(), Toast::kTag);
    EXPECT_EQ(toast->getLocalZOrder(), Toast::kZOrder);
    EXPECT_EQ(scene().getChildByTag(200), toast);
    // The centre is worked out from the box, so the check does not depend on the toast's anchor
    // point.
    const platform::Rect box = toast->getBoundingBox();
    EXPECT_FLOAT_EQ(box.origin.x + box.size.width / 2, 360.f);
    EXPECT_FLOAT_EQ(box.origin.y + box.size.height / 2, 100.f);
    EXPECT_EQ(toast->getOpacity(), 0) << "it fades in";

    frames(18); // 0.3 s
    EXPECT_EQ(toast->getOpacity(), 255);
    // The life time is 0.3 s fading in, 2 s shown and 0.3 s fading out, 156 frames at 60 a second.
    // With the 18 above this makes 153, so the toast is still there but already partly faded; six
    // more frames take it past the end.
    frames(2 * 60 + 18 - 3); // just before 2.6 s
    ASSERT_EQ(toasts().size(), 1u);
    EXPECT_LT(toast->getOpacity(), 255);
    frames(6);
    EXPECT_TRUE(toasts().empty());
}

TEST_F(ToastTest, PlacementsPutTheToastAtTheBottomTheTopOrTheMiddle) {
    const platform::Size win = director().getWinSize();
    struct Case {
        int placement;
        float y;
    };
    // 1 is the bottom and 2 the top, each 100 points from its edge; 0 and 3 both end up in the
    // middle.
    const Case cases[] = {{1, 100.f}, {2, win.height - 100.f}, {0, win.height / 2}, {3, win.height / 2}};
    for (const Case& c : cases) {
        Toast::makeToast("Xin chào", 1.f, c.placement);
        // Nothing removes the toast between cases: a count of one relies on each new toast
        // replacing the last.
        ASSERT_EQ(toasts().size(), 1u) << c.placement;
        EXPECT_FLOAT_EQ(toasts().front()->getPositionY(), c.y) << c.placement;
        EXPECT_FLOAT_EQ(toasts().front()->getPositionX(), win.width / 2) << c.placement;
    }
}

TEST_F(ToastTest, ASecondToastRemovesTheFirstAtOnce) {
    Toast::makeToast("first", 2.f, 40.f, 50.f);
    Toast* first = toasts().front();
    // A weak reference, since `first` dangles as soon as the second toast is made.
    std::weak_ptr<platform::Node> firstRef = first->weakRef();
    frames(5);
    Toast::makeToast("second", 2.f, 3);
    ASSERT_EQ(toasts().size(), 1u);
    EXPECT_TRUE(firstRef.expired()) << "removed with clean-up, not left fading";
    for (int i = 0; i < 30; ++i) {
        // Each toast would last at least half a second but only one frame passes, so without the
        // replacement they would pile up.
        Toast::makeToast("again " + std::to_string(i), 0.5f, i % 3);
        frames(1);
        EXPECT_EQ(toasts().size(), 1u);
    }
    Toast::removeToast();
    EXPECT_TRUE(toasts().empty());
    Toast::removeToast(); // none on screen: nothing happens
    EXPECT_TRUE(toasts().empty());
}

TEST_F(ToastTest, TheTextSitsOnAPanel10PointsLargerOnEachSide) {
    Toast::makeToast("Nước đi của bạn", 1.f, 1);
    Toast* toast = toasts().front();
    platform::Label* label = nullptr;
    platform::Scale9Sprite* panel = nullptr;
    // The parts are found by type, so the order in which the toast adds them does not matter.
    for (const auto& child : toast->getChildren()) {
        if (auto* l = dynamic_cast<platform::Label*>(child.get())) label = l;
        if (auto* p = dynamic_cast<platform::Scale9Sprite*>(child.get())) panel = p;
    }
    ASSERT_TRUE(label && panel);
    EXPECT_EQ(label->getString(), "Nước đi của bạn");
    EXPECT_EQ(label->getFontSize(), 24.f);
    EXPECT_EQ(label->getColor(), (platform::Color3B{246, 246, 246}));
    // 20 is the margin of 10 on the left and on the right together; the height works the same way.
    EXPECT_FLOAT_EQ(panel->getContentSize().width, label->getContentSize().width + 20);
    EXPECT_FLOAT_EQ(panel->getContentSize().height, label->getContentSize().height + 20);
    EXPECT_EQ(panel->getOpacity(), 200);
    EXPECT_EQ(panel->getPosition(), label->getPosition());
    // Both share one position, so the text is readable only if the panel is drawn first.
    EXPECT_LT(panel->getLocalZOrder(), label->getLocalZOrder());
}

// Relative luminance of an sRGB colour (0 black to 1 white).
double luminance(double r, double g, double b) {
    // Turns an sRGB channel of 0 to 255 into linear light; the weights below add up to 1, so white
    // gives 1 and black 0.
    auto lin = [](double c) {
        c /= 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}

TEST_F(ToastTest, TheShippedPanelKeepsTheLightTextLegibleOverTheLightestScreen) {
    // The game's own panel, not the stand-in.
    platform::FileUtils::instance().setSearchPaths({"Quorlin", "Quorlin/res"});
    Toast::makeToast("Lượt của bạn", 1.f, 0);
    ASSERT_EQ(toasts().size(), 1u);
    const platform::Label* label = nullptr;
    const platform::Scale9Sprite* panel = nullptr;
    for (const auto& child : toasts().front()->getChildren()) {
        if (auto* l = dynamic_cast<const platform::Label*>(child.get())) label = l;
        if (auto* p = dynamic_cast<const platform::Scale9Sprite*>(child.get())) panel = p;
    }
    ASSERT_TRUE(label && panel && panel->getTexture());
    // The middle of the panel, where the text sits, drawn at the panel's opacity over
    // paper (246, 233, 209), the lightest face of the screens (dialogs, board).
    const platform::Texture& t = *panel->getTexture();
    // Finds the middle texel at four bytes each: in a picture of 40 by 20 it is row 10, column 20,
    // at byte (10 * 40 + 20) * 4 = 1680.
    const uint8_t* mid = t.pixels() + (size_t(t.height() / 2) * t.width() + t.width() / 2) * 4;
    const double a = panel->getOpacity() / 255.0;
    const double paper[3] = {246, 233, 209};
    double shown[3];
    // The texel's colour already contains its own alpha, so it is scaled by the opacity alone,
    // while the paper keeps what both leave uncovered. An opaque black texel at opacity 200 would
    // let 246 through as 246 * 55 / 255, about 53.
    for (int k = 0; k < 3; ++k)
        shown[k] = mid[k] * a + paper[k] * (1.0 - a * mid[3] / 255.0); // premultiplied texel
    const platform::Color3B text = label->getColor();
    const double lt = luminance(text.r, text.g, text.b);
    const double lp = luminance(shown[0], shown[1], shown[2]);
    // The lighter value is divided by the darker, so it does not matter which one is the text. The
    // result runs from 1 for equal colours to 21 for black against white.
    const double contrast = (std::max(lt, lp) + 0.05) / (std::min(lt, lp) + 0.05);
    EXPECT_GE(contrast, 4.5) << "panel shows as " << shown[0] << ", " << shown[1] << ", " << shown[2];
}

TEST_F(ToastTest, AToastWhoseTextCannotBeDrawnIsNotShownButStillRemovesThePreviousOne) {
    Toast::makeToast("first", 2.f, 1);
    ASSERT_EQ(toasts().size(), 1u);
    // The panel picture is still found in this directory, so only the missing font stops the
    // toast.
    platform::FileUtils::instance().setSearchPaths({dir.path()}); // no font any more
    Toast::makeToast("second", 2.f, 1);
    // The old toast is gone although no new one took its place, so its removal does not depend on
    // the new one being made.
    EXPECT_TRUE(toasts().empty());
    EXPECT_EQ(Toast::create("third", 1.f), nullptr);
}

TEST_F(ToastTest, AnAvatarShowsItsPictureAndSwapsIt) {
    dir.write("a.png", testsupport::fixture("ui/ball.png"));
    dir.write("b.png", testsupport::fixture("ui/bar.png"));
    auto avatar = Avatar::create("a.png");
    ASSERT_TRUE(avatar);
    ASSERT_NE(avatar->getSprite(), nullptr);
    EXPECT_EQ(avatar->getPicturePath(), "a.png");
    // Kept only to compare addresses after the swap.
    auto* first = avatar->getSprite()->getTexture().get();
    avatar->setImage("b.png");
    EXPECT_NE(avatar->getSprite()->getTexture().get(), first);
    // The picture comes from the director's texture cache under the same path, so both sides are
    // one shared texture.
    EXPECT_EQ(avatar->getSprite()->getTexture(), director().getTextureCache().getTexture("b.png"));
    avatar->setImage("missing.png"); // a picture that does not load keeps the one shown
    EXPECT_EQ(avatar->getSprite()->getTexture(), director().getTextureCache().getTexture("b.png"));
    avatar->setOpacity(90);
    // The opacity is handed on to the picture; the avatar node keeps its own at 255.
    EXPECT_EQ(avatar->getSprite()->getOpacity(), 90);
    EXPECT_EQ(avatar->getOpacity(), 255);
    // A texture made in memory is used as given, with no file or cache entry behind it.
    auto texture = solidTexture(4, 4, {255, 0, 0, 255});
    avatar->setTexture(texture);
    EXPECT_EQ(avatar->getSprite()->getTexture(), texture);

    // A picture that cannot be loaded still gives an avatar, but one without a sprite. The setters
    // then do nothing, and even a good picture given later does not create the sprite.
    auto empty = Avatar::create("missing.png");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->getSprite(), nullptr);
    EXPECT_EQ(empty->getChildrenCount(), 0u);
    empty->setImage("a.png");
    empty->setOpacity(10);
    empty->setTexture(texture);
    EXPECT_EQ(empty->getChildrenCount(), 0u);
}

} // namespace
