// quorlin-tool widgets-demo [--window] [--screenshot out.png] [--frames N]: a dialog made
// from a layout file (panel, texts, buttons, a slider, a loading bar, a text field and a
// particle emitter) over two of the game's bone-animation effects. In a window the
// controls answer the mouse: the slider drives the loading bar, the buttons play the
// effect again and toggle the slider.
#include "tools/quorlin-tool/DemoRunner.h"
#include "tools/quorlin-tool/ToolCommand.h"

#include "Platform/Armature/ArmatureDisplay.h"
#include "Platform/Armature/ArmatureFactory.h"
#include "Platform/Core/Director.h"
#include "Platform/Files/FileUtils.h"
#include "Platform/Scene/Image.h"
#include "Platform/Scene/Scene.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/LayoutLoader.h"
#include "Platform/UI/LayoutPass.h"
#include "Platform/UI/LoadingBar.h"
#include "Platform/UI/Slider.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <unistd.h>

using namespace platform;

namespace {

// Writes a layout, a particle description and freshly drawn pictures into a folder of its own,
// then loads them back like ordinary resources and runs the dialog with two armature effects. The
// order matters: the window opens first, the files are written, the search paths are added, and
// only then is the layout loaded by its bare name. runWidgetsDemo finds the controls by the names
// in this text, so renaming one here without changing the lookup leaves that control without its
// listener.
const char* kLayout = R"({"root": {"kind": "panel", "name": "root", "size": [720, 1280],
  "backgroundColor": [24, 44, 36], "children": [
  {"kind": "image", "name": "imgDialog", "picture": "frame.png", "scale9": true, "capInsets": [12, 12, 8, 8],
   "sizePercent": [0.8, 0.45], "positionPercent": [0.5, 0.38], "color": [245, 230, 200], "children": [
    {"kind": "text", "name": "txtTitle", "text": "Cài đặt - Settings", "fontSize": 36, "textColor": [90, 40, 10],
     "positionPercent": [0.5, 0.88]},
    {"kind": "text", "name": "txtMusic", "text": "Âm lượng", "fontSize": 26, "textColor": [60, 30, 10],
     "anchor": [0, 0.5], "positionPercent": [0.08, 0.7]},
    {"kind": "slider", "name": "sldVolume", "bar": "bar.png", "progress": "barFill.png", "ball": "ball.png",
     "percent": 65, "positionPercent": [0.62, 0.7]},
    {"kind": "loadingBar", "name": "loadingBar", "picture": "barFill.png", "percent": 65,
     "positionPercent": [0.5, 0.52]},
    {"kind": "textField", "name": "tfName", "placeholder": "Tên người chơi", "fontSize": 26, "size": [360, 44],
     "positionPercent": [0.5, 0.36], "textColor": [40, 40, 40]},
    {"kind": "button", "name": "btnOK", "tag": 1, "normal": "button.png", "pressed": "buttonPressed.png",
     "disabled": "buttonDisabled.png", "pressedAction": true, "positionPercent": [0.3, 0.14],
     "title": {"text": "OK", "fontSize": 28}},
    {"kind": "button", "name": "btnLock", "tag": 2, "normal": "button.png", "pressed": "buttonPressed.png",
     "disabled": "buttonDisabled.png", "pressedAction": true, "positionPercent": [0.7, 0.14],
     "title": {"text": "Khóa", "fontSize": 28}},
    {"kind": "particle", "name": "particle", "particle": "spark.json", "positionPercent": [0.5, 0.52]}
  ]}
]}})";

// At 40 particles a second living 0.8 seconds, about 32 are alive at once, below the limit of 60.
// The end colour has alpha 0, so each spark fades out instead of vanishing abruptly.
const char* kSpark =
    R"({"maxParticles": 60, "emissionRate": 40, "life": 0.8, "angle": 90, "angleVariance": 40,
  "speed": 90, "speedVariance": 30, "gravity": [0, -120], "startSize": 7, "endSize": 1,
  "startColor": [255, 230, 140, 255], "endColor": [255, 90, 0, 0]})";

// A rounded rectangle with a darker rim, or a disc, in one colour.
Image picture(int w, int h, uint8_t r, uint8_t g, uint8_t b, bool disc) {
    std::vector<uint8_t> px(size_t(w) * h * 4);
    // A disc takes half the width as its radius, so it is meant for square sizes, as in the 34 by
    // 34 ball; other shapes get corners of radius 10.
    const float radius = disc ? w * 0.5f : 10.f;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float cx = std::clamp(x + 0.5f, radius, w - radius),
                        cy = std::clamp(y + 0.5f, radius, h - radius);
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            // Opacity fades over the last pixel before the radius. In the 32 by 32 frame, the
            // corner pixel (0, 0) is about 13.4 from its corner centre (10, 10) and turns
            // transparent, while (0, 16) is 9.5 from the nearest inner point and gets alpha 127.
            const float a = std::clamp(radius - d, 0.f, 1.f);
            const float shade = d > radius - 3 ? 0.6f : 1.f;
            uint8_t* p = &px[(size_t(y) * w + x) * 4];
            // Only the rim shade scales the colour, not the opacity: PNG stores straight alpha,
            // unlike the premultiplied pixels a texture may be given directly.
            p[0] = uint8_t(r * shade);
            p[1] = uint8_t(g * shade);
            p[2] = uint8_t(b * shade);
            p[3] = uint8_t(255 * a);
        }
    return Image(w, h, std::move(px));
}

// The file names have to match those in the layout text, which refers to the pictures and the
// spark file by bare name. A folder that already exists is no error, and the chain of pictures
// stops at the first one that fails to save.
bool writeResources(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // The file holds the JSON text above in spite of its extension; runWidgetsDemo loads it under
    // this same name.
    std::ofstream((dir / "demo.csb").string()) << kLayout;
    std::ofstream((dir / "spark.json").string()) << kSpark;
    return !ec && picture(32, 32, 255, 255, 255, false).savePng((dir / "frame.png").string()) &&
           picture(300, 18, 120, 100, 80, false).savePng((dir / "bar.png").string()) &&
           picture(300, 18, 80, 190, 90, false).savePng((dir / "barFill.png").string()) &&
           picture(34, 34, 250, 240, 220, true).savePng((dir / "ball.png").string()) &&
           picture(180, 64, 200, 60, 40, false).savePng((dir / "button.png").string()) &&
           picture(180, 64, 230, 120, 50, false).savePng((dir / "buttonPressed.png").string()) &&
           picture(180, 64, 120, 120, 120, false).savePng((dir / "buttonDisabled.png").string());
}

// Loads the skeleton and then its atlas before building a display from the first armature in the
// file. If a load or the build fails the result is null, which the callers check, so the demo goes
// on without that effect.
std::shared_ptr<ArmatureDisplay> effect(const char* folder, const char* file, const char* animation,
                                        int times) {
    auto& factory = ArmatureFactory::instance();
    const std::string base = std::string("Quorlin/armature/") + folder + "/" + file;
    auto skeleton = factory.loadSkeletonData(base + "_ske.json");
    if (!skeleton || !factory.loadTextureAtlas(base + "_tex.json")) return nullptr;
    auto display = factory.buildArmatureDisplay(skeleton->armatures.front().name);
    if (display) display->getAnimation().play(animation, times);
    return display;
}

int runWidgetsDemo(tool::DemoOptions options) {
    if (!tool::openDemoWindow(options)) return 1;
    Director& d = Director::instance();

    // Its own pictures, in a folder of this process, removed when the demo ends.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("quorlin-widgets-demo-" + std::to_string(getpid()));
    // Set up before anything is written, so every later return, a failed write included, removes
    // the folder. The error_code overload keeps a failed removal from throwing out of the
    // destructor.
    struct RemoveDir {
        std::filesystem::path path;
        ~RemoveDir() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    } removeDir{dir};
    if (!writeResources(dir)) {
        std::fprintf(stderr, "quorlin-tool: widgets-demo: cannot write its pictures under %s\n", dir.c_str());
        return 1;
    }
    // The demo's own folder supplies the layout and its pictures; the resource folder added next
    // is for the armature files under Quorlin/armature.
    FileUtils::instance().addSearchPath(dir.string());
    FileUtils::instance().addSearchPath(QUORLIN_DEFAULT_RESOURCE_DIR);
    auto root = LayoutLoader::load("demo.csb");
    if (!root) return 1;
    // The layout gives sizes and positions as fractions of the parent, so the root needs its real
    // size before the pass runs. At 720 by 1280 the dialog, 0.8 by 0.45, comes to 576 by 576.
    root->setContentSize(d.getVisibleSize());
    LayoutPass::run(root.get());

    auto scene = Scene::create();
    scene->addChild(root);
    if (auto logo = effect("Logo", "logo", "logo", -1)) {
        logo->setPosition(d.getVisibleSize().width * 0.5f, d.getVisibleSize().height * 0.82f);
        scene->addChild(logo);
    }
    // Declared outside the condition, unlike the logo, because the OK button's listener needs it
    // too.
    std::shared_ptr<ArmatureDisplay> check = effect("Chieutuong", "Chieutuong1", "chieutuong", 1);
    if (check) {
        check->setPosition(d.getVisibleSize().width * 0.5f, d.getVisibleSize().height * 0.65f);
        scene->addChild(check);
    }
    // The cast yields null both for a missing name and for a widget of another kind. The listeners
    // below keep these raw pointers, which the widget tree owns and the scene holds for the whole
    // run.
    auto* slider = dynamic_cast<Slider*>(Widget::seekByName(root.get(), "sldVolume"));
    auto* bar = dynamic_cast<LoadingBar*>(Widget::seekByName(root.get(), "loadingBar"));
    // Both start at 65 percent in the layout, so they agree before the slider is first moved.
    if (slider && bar)
        slider->addEventListener([bar](Slider*, int percent) { bar->setPercent(float(percent)); });
    if (auto* ok = dynamic_cast<Button*>(Widget::seekByName(root.get(), "btnOK")))
        ok->addTouchEventListener([check](Widget*, TouchPhase phase) {
            if (phase == TouchPhase::Ended && check) check->getAnimation().play("chieutuong_e", 1);
        });
    if (auto* lock = dynamic_cast<Button*>(Widget::seekByName(root.get(), "btnLock")))
        lock->addTouchEventListener([slider](Widget*, TouchPhase phase) {
            // Each completed press inverts the current state, so the same button both locks and
            // unlocks the slider.
            if (phase == TouchPhase::Ended && slider) slider->setEnabled(!slider->isEnabled());
        });
    return tool::runDemoScene(scene, options, 12);
}

// Parsing fills the shared options after this returns; the closure copies them into the run only
// when the command is started.
tool::Run setupWidgetsDemo(CLI::App& command) {
    auto options = tool::addDemoOptions(command);
    return [options] { return runWidgetsDemo(*options); };
}

} // namespace

QUORLIN_TOOL_COMMAND("widgets-demo", "show the widgets", setupWidgetsDemo)
