/*
 * Checks how a layout file becomes a tree of widgets. The fixture loads one sample layout before
 * the test body runs, and the tests look controls up by name below its root. Some compare kinds,
 * properties and settings straight after loading; one first resizes the root and runs the layout
 * pass, where relative sizes are worked out. The last two feed bad JSON text to loadFromString and
 * expect a null result.
 */
#include "Platform/UI/LayoutLoader.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/LayoutPass.h"
#include "Platform/UI/LoadingBar.h"
#include "Platform/UI/Panel.h"
#include "Platform/UI/ParticleSystem.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/TextField.h"
#include "tests/Platform/UI/UITestScene.h"

#include <gtest/gtest.h>

#include <typeinfo>

using namespace platform;

namespace {

class LayoutLoaderTest : public uitest::UITestScene {
protected:
    // The base SetUp has to run first, since it adds the fixture directory to the search path that
    // the relative layout name needs. A failed ASSERT here makes googletest skip the test body, so
    // the tests use root without checking it.
    void SetUp() override {
        UITestScene::SetUp();
        root = LayoutLoader::load("layout/GUITest.csb");
        ASSERT_TRUE(root);
    }
    Widget* find(const std::string& name) { return Widget::seekByName(root.get(), name); }
    std::shared_ptr<Widget> root;
};

TEST_F(LayoutLoaderTest, ControlsKeepTheirKindNameAndTag) {
    struct Case {
        const char* name;
        int tag;
        // A reference, because std::type_info cannot be copied; the objects typeid refers to live
        // until the program ends.
        const std::type_info& kind;
    };
    const Case cases[] = {
        {"root", Node::kInvalidTag, typeid(Panel)},
        {"imgBG", 7, typeid(ImageView)},
        {"pBoard", 20, typeid(Panel)},
        {"btnBack", 1, typeid(Button)},
        {"txtLevel", 2, typeid(Text)},
        {"loadingBar", Node::kInvalidTag, typeid(LoadingBar)},
        {"btnHidden", 3, typeid(Button)},
        {"particle", Node::kInvalidTag, typeid(ParticleSystem)},
        {"sldVolume", Node::kInvalidTag, typeid(Slider)},
        {"tfName", Node::kInvalidTag, typeid(TextField)},
        {"imgMissing", Node::kInvalidTag, typeid(ImageView)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Widget* w = find(c.name);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->getTag(), c.tag);
        // typeid on the dereferenced pointer gives the dynamic type and the match is exact, so a
        // class derived from the expected one would fail here.
        EXPECT_EQ(typeid(*w), c.kind);
    }
    // Child order follows z-order: the button with z-order -5 comes first.
    EXPECT_EQ(root->getChildren().front()->getName(), "btnHidden");
}

TEST_F(LayoutLoaderTest, CustomPropertiesAreKeptAsWritten) {
    struct Case {
        const char* name;
        // Tells an absent property (nullopt, as for btnBack) from one that is present but empty
        // (as for root).
        std::optional<std::string> property;
    };
    const Case cases[] = {
        {"root", std::string("")},          {"imgBG", std::string("scale")},
        {"pBoard", std::string("scaleX")},  {"txtLevel", std::string("scaleY")},
        {"btnHidden", std::string("keep")}, {"btnBack", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(find(c.name), nullptr);
        EXPECT_EQ(find(c.name)->getCustomProperty(), c.property);
    }
}

TEST_F(LayoutLoaderTest, TheLayoutPassAppliesRelativeSizesAndPositionsToTheParentSize) {
    root->setContentSize({720, 1600}); // as tall as the visible area of a long phone
    // Runs after the root gets its new size, so fractions are worked out against 720 x 1600.
    // Children depend on their parent's result: pBoard becomes 360 x 400, and btnBack at (180,
    // 200) is then in the middle of that box, not of the screen.
    LayoutPass::run(root.get());
    struct Case {
        const char* name;
        Size size;
        Vec2 position;
    };
    const Case cases[] = {
        {"imgBG", {720, 1600}, {360, 800}},
        {"pBoard", {360, 400}, {180, 800}},
        {"btnBack", {40, 20}, {180, 200}},    // picture size; position relative to pBoard
        {"loadingBar", {360, 40}, {180, 20}}, // nested fraction of pBoard's new size
        {"txtLevel", find("txtLevel")->getContentSize(), {10, 10}}, // absolute position kept
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Widget* w = find(c.name);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->getContentSize(), c.size);
        EXPECT_EQ(w->getPosition(), c.position);
    }
    // The stretched picture covers the new size.
    auto* bg = static_cast<ImageView*>(find("imgBG"));
    ASSERT_NE(bg->getRenderer(), nullptr);
    // The two axes are scaled on their own: 720 / 30 is 24 and 1600 / 30 is about 53.3, so the
    // picture fills the box without keeping its proportions.
    EXPECT_FLOAT_EQ(bg->getRenderer()->getScaleX(), 720.0f / 30.0f);
    EXPECT_FLOAT_EQ(bg->getRenderer()->getScaleY(), 1600.0f / 30.0f);
}

TEST_F(LayoutLoaderTest, ControlSettingsComeFromTheFile) {
    // The unchecked static_casts in this test rely on the kinds that
    // ControlsKeepTheirKindNameAndTag lists for the same names, so the two must change together.
    auto* back = static_cast<Button*>(find("btnBack"));
    EXPECT_EQ(back->getTitleText(), "Back");
    // The extra parentheses keep the preprocessor from splitting the braced colour into several
    // macro arguments at its commas.
    EXPECT_EQ(back->getTitleRenderer()->getColor(), (Color3B{255, 255, 0}));
    auto* hidden = static_cast<Button*>(find("btnHidden"));
    EXPECT_FALSE(hidden->isVisible());
    EXPECT_FALSE(hidden->isEnabled());
    auto* level = static_cast<Text*>(find("txtLevel"));
    EXPECT_EQ(level->getString(), "Cấp độ");
    EXPECT_EQ(level->getOpacity(), 128);
    EXPECT_EQ(level->getColor(), (Color3B{0, 255, 0}));
    EXPECT_FLOAT_EQ(static_cast<LoadingBar*>(find("loadingBar"))->getPercent(), 40.0f);
    EXPECT_EQ(static_cast<Slider*>(find("sldVolume"))->getPercent(), 30);
    auto* field = static_cast<TextField*>(find("tfName"));
    EXPECT_EQ(field->getPlaceHolder(), "Tên");
    EXPECT_EQ(field->getMaxLength(), 8u);
    EXPECT_EQ(field->getContentSize(), Size(200, 40));
    EXPECT_EQ(static_cast<ParticleSystem*>(find("particle"))->getConfig().maxParticles, 20);
    // A missing picture leaves the control in place, without a picture.
    auto* missing = static_cast<ImageView*>(find("imgMissing"));
    EXPECT_EQ(missing->getRenderer(), nullptr);
    EXPECT_EQ(missing->getPosition(), Vec2(1, 2));
}

TEST_F(LayoutLoaderTest, BrokenLayoutsAreRefusedWithAReason) {
    struct Case {
        const char* name;
        const char* json;
        const char* reason;
    };
    // After the first row the texts are valid JSON, so they are refused for what they say. Opacity
    // 256 is one past what 8 bits hold, and 1e300 fits a double but not a float. The broken child
    // row expects the error to name the place, by index 0 and name p.
    const Case cases[] = {
        {"not json", "{\"root\": ", "not JSON"},
        {"no root", "{}", "\"root\""},
        {"root not an object", R"({"root": 3})", "must be an object"},
        {"no kind", R"({"root": {"name": "a"}})", "\"kind\" is missing"},
        {"unknown kind", R"({"root": {"kind": "video"}})", "unknown kind"},
        {"tag not an integer", R"({"root": {"kind": "panel", "tag": "1"}})", "\"tag\""},
        {"position of one number", R"({"root": {"kind": "panel", "position": [1]}})", "\"position\""},
        {"size and fraction", R"({"root": {"kind": "panel", "size": [1, 1], "sizePercent": [1, 1]}})",
         "exclude"},
        {"negative size", R"({"root": {"kind": "panel", "size": [-1, 1]}})", "negative"},
        {"opacity too high", R"({"root": {"kind": "panel", "opacity": 256}})", "\"opacity\""},
        {"colour with alpha", R"({"root": {"kind": "panel", "color": [1, 2, 3, 4]}})", "\"color\""},
        {"huge coordinate", R"({"root": {"kind": "panel", "position": [1e300, 0]}})", "finite number"},
        {"custom property not text", R"({"root": {"kind": "panel", "customProperty": 1}})", "customProperty"},
        {"children not an array", R"({"root": {"kind": "panel", "children": {}}})", "\"children\""},
        {"broken child",
         R"({"root": {"kind": "panel", "children": [{"kind": "panel", "name": "p", "visible": 1}]}})",
         "child 0 \"p\""},
        {"bad alignment", R"({"root": {"kind": "text", "hAlign": "middle"}})", "hAlign"},
        {"bad direction", R"({"root": {"kind": "loadingBar", "direction": "up"}})", "direction"},
        {"zero font size", R"({"root": {"kind": "text", "fontSize": 0}})", "fontSize"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_EQ(LayoutLoader::loadFromString(c.json, error), nullptr);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    EXPECT_EQ(LayoutLoader::load("layout/none.csb"), nullptr);
}

TEST_F(LayoutLoaderTest, DeepNestingIsRefusedWithoutExhaustingTheStack) {
    std::string deep;
    // Each pass opens one panel and its children array; with the innermost panel that makes 101
    // nested panels.
    for (int i = 0; i < 100; ++i)
        deep += R"({"kind": "panel", "children": [)";
    deep += R"({"kind": "panel"})";
    // Closes as many levels as were opened, so the text is valid JSON and its depth is the reason
    // to refuse it.
    for (int i = 0; i < 100; ++i)
        deep += "]}";
    std::string error;
    EXPECT_EQ(LayoutLoader::loadFromString(R"({"root": )" + deep + "}", error), nullptr);
    EXPECT_NE(error.find("too deep"), std::string::npos) << error;
    // Raw nesting far beyond any layout: the JSON reader itself must not recurse.
    const std::string arrays = R"({"root": )" + std::string(200000, '[') + std::string(200000, ']') + "}";
    // Coming back at all is the point: a reader using one stack frame per bracket would go 200,000
    // frames deep.
    EXPECT_EQ(LayoutLoader::loadFromString(arrays, error), nullptr);
}

} // namespace
