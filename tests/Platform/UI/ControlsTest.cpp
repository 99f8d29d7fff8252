/*
 * Exercises the UI controls on a test scene with small picture files: loading bar, slider, text
 * field, text, image and particle system. Most tests set a property or send touches and then read
 * the control's state or that of the sprite or label inside it. Controls that show a picture or
 * text take their size from it until ignoreContentAdaptWithSize(false) hands the size to the
 * caller. Text fields also share static state, the attached field and the keyboard handler, which
 * each test has to leave clear. Particle tests call update() themselves, so time advances by exact
 * steps.
 */
#include "Platform/Scene/Sprite.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/LoadingBar.h"
#include "Platform/UI/ParticleSystem.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/TextField.h"
#include "tests/Platform/UI/UITestScene.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace platform;

namespace {

class ControlsTest : public uitest::UITestScene {};

TEST_F(ControlsTest, ALoadingBarShowsItsPercentOfThePicture) {
    struct Case {
        float percent;
        LoadingBar::Direction direction;
        float expectedPercent;
        Rect frame; // of the 100 x 10 picture
    };
    using D = LoadingBar::Direction;
    // Percent is clamped to 0..100 and NAN counts as 0. A Left bar keeps the left part of the
    // picture, a Right bar the right part: 25 percent of 100 starts at x 75, and an empty one at x
    // 100.
    const Case cases[] = {
        {25, D::Left, 25, Rect(0, 0, 25, 10)},    {25, D::Right, 25, Rect(75, 0, 25, 10)},
        {100, D::Left, 100, Rect(0, 0, 100, 10)}, {150, D::Left, 100, Rect(0, 0, 100, 10)},
        {-5, D::Left, 0, Rect(0, 0, 0, 10)},      {NAN, D::Right, 0, Rect(100, 0, 0, 10)},
    };
    auto bar = LoadingBar::create("ui/bar.png");
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->getContentSize(), Size(100, 10));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        bar->setDirection(c.direction);
        bar->setPercent(c.percent);
        EXPECT_FLOAT_EQ(bar->getPercent(), c.expectedPercent);
        EXPECT_EQ(bar->getRenderer()->getTextureRect(), c.frame);
        // With nothing to show the renderer is hidden, not just given a rectangle of zero width.
        EXPECT_EQ(bar->getRenderer()->isVisible(), c.frame.size.width > 0);
    }
    EXPECT_EQ(LoadingBar::create("ui/none.png"), nullptr);
}

TEST_F(ControlsTest, ALoadingBarOfItsOwnSizeStretchesThePicture) {
    auto bar = LoadingBar::create("ui/bar.png", 50);
    ASSERT_TRUE(bar);
    bar->setContentSize({300, 30});
    EXPECT_EQ(bar->getContentSize(), Size(100, 10)) << "the picture decides until told otherwise";
    // From here on setContentSize() takes effect; the same call above was ignored.
    bar->ignoreContentAdaptWithSize(false);
    bar->setContentSize({300, 30});
    EXPECT_EQ(bar->getContentSize(), Size(300, 30));
    // The scale is the asked size over the full 100 x 10 picture, 300 / 100 and 30 / 10, whatever
    // part of it the bar shows.
    EXPECT_FLOAT_EQ(bar->getRenderer()->getScaleX(), 3.0f);
    EXPECT_FLOAT_EQ(bar->getRenderer()->getScaleY(), 3.0f);
}

TEST_F(ControlsTest, ASliderFollowsTheTouchAndReportsChanges) {
    auto slider = Slider::create();
    ASSERT_TRUE(slider->loadBarTexture("ui/bar.png"));
    ASSERT_TRUE(slider->loadProgressBarTexture("ui/bar.png"));
    ASSERT_TRUE(slider->loadSlidBallTextures("ui/ball.png"));
    slider->setAnchorPoint({0, 0});
    slider->setPosition(100, 100); // covers x 100..200, y 100..110
    scene->addChild(slider);
    std::vector<int> reported;
    slider->addEventListener([&](Slider*, int p) { reported.push_back(p); });
    // The bar is 100 points wide and starts at x 100, so the percent is the touch's x minus 100:
    // 130 gives 30 and 175 gives 75.
    touch(TouchPhase::Began, 130, 105);
    touch(TouchPhase::Moved, 130, 105); // no change: not reported again
    touch(TouchPhase::Moved, 175, 108);
    // The slider claimed the touch when it began, so it keeps following outside its own area and
    // clamps the result.
    touch(TouchPhase::Moved, 400, 108); // past the end: 100
    touch(TouchPhase::Moved, 20, 108);  // before the start: 0
    touch(TouchPhase::Ended, 20, 108);
    EXPECT_EQ(reported, (std::vector<int>{30, 75, 100, 0}));
    EXPECT_EQ(slider->getPercent(), 0);
    slider->setPercent(60);
    // The ball sits at the percent of the bar's width in the slider's own coordinates: 60 of 100.
    EXPECT_FLOAT_EQ(slider->getBallRenderer()->getPositionX(), 60.0f);
    slider->setPercent(1000);
    EXPECT_EQ(slider->getPercent(), 100);
}

class TextFieldTest : public uitest::UITestScene {
protected:
    std::shared_ptr<TextField> makeField(float x, std::vector<std::string>& log, const char* name) {
        auto field = TextField::create("name");
        EXPECT_TRUE(field);
        field->ignoreContentAdaptWithSize(false);
        field->setContentSize({80, 40});
        field->setPosition(x, 100);
        // The listener keeps a reference to the log, so the caller's vector has to exist for as
        // long as the field can send events.
        field->addEventListener([&log, name](TextField*, TextField::Event e) {
            // Indexed by the event's numeric value, so the order must match the enum; a new or
            // moved event needs the same change here.
            static const char* names[] = {"attach", "detach", "insert", "delete"};
            log.push_back(std::string(name) + " " + names[static_cast<int>(e)]);
        });
        scene->addChild(field);
        return field;
    }
};

TEST_F(TextFieldTest, ATapAttachesTheFieldAndDetachesTheOtherOne) {
    std::vector<std::string> log;
    auto a = makeField(100, log, "a");
    auto b = makeField(300, log, "b");
    std::vector<bool> keyboard;
    // The handler is static and refers to a local vector, so it must be cleared before the test
    // returns.
    TextField::setKeyboardHandler([&](bool open) { keyboard.push_back(open); });
    touch(TouchPhase::Began, 100, 100);
    touch(TouchPhase::Ended, 100, 100);
    EXPECT_TRUE(a->isAttached());
    touch(TouchPhase::Began, 300, 100);
    touch(TouchPhase::Ended, 300, 100);
    EXPECT_FALSE(a->isAttached());
    EXPECT_EQ(TextField::attached(), b.get());
    // The test still holds b, so it is leaving the scene that detaches it and not its destruction.
    b->removeFromParent(); // leaving the scene lets the keyboard go
    EXPECT_EQ(TextField::attached(), nullptr);
    TextField::setKeyboardHandler(nullptr);
    // The old field lets go before the new one is attached.
    EXPECT_EQ(log, (std::vector<std::string>{"a attach", "a detach", "b attach", "b detach"}));
    // Moving from one field to the other closes the keyboard and opens it again, in step with the
    // detach and attach in the log.
    EXPECT_EQ(keyboard, (std::vector<bool>{true, false, true, false}));
}

TEST_F(TextFieldTest, TypedTextKeepsWholeCharactersWithinTheLimit) {
    std::vector<std::string> log;
    auto field = makeField(100, log, "f");
    // The limit counts characters, not bytes: "Việt" is four characters in six bytes, so one more
    // still fits and "Nam" is cut to "N".
    field->setMaxLength(5);
    field->insertText("x");
    EXPECT_EQ(field->getString(), "") << "a field that is not attached takes no text";
    field->attachWithIME();
    field->insertText("Việt");
    field->insertText("Nam"); // only one more character fits
    EXPECT_EQ(field->getString(), "ViệtN");
    // These two remove "N" and "t". The next removes all three bytes of "ệ"; taking just one would
    // leave broken UTF-8.
    field->deleteBackward();
    field->deleteBackward();
    EXPECT_EQ(field->getString(), "Việ"); // "ệ" is three bytes, removed whole next
    EXPECT_EQ(log.back(), "f delete");
    field->deleteBackward();
    EXPECT_EQ(field->getString(), "Vi");
    EXPECT_EQ(field->getContentSize(), Size(80, 40)) << "a size of its own stays";
    field->setPasswordEnabled(true);
    // One star per character. The string itself is unchanged; only what the label shows is masked.
    EXPECT_EQ(field->getVirtualRenderer()->getString(), "**");
    field->setString("");
    // An empty field shows its placeholder, and in plain letters even though password mode is
    // still on.
    EXPECT_EQ(field->getVirtualRenderer()->getString(), "name");
    // The attached field is static, so it is released here and not left for the next test.
    field->detachWithIME();
}

TEST_F(TextFieldTest, AFieldWithoutASizeOfItsOwnGrowsWithItsText) {
    auto field = TextField::create("");
    ASSERT_TRUE(field);
    scene->addChild(field);
    field->attachWithIME();
    field->insertText("ab");
    const float two = field->getContentSize().width;
    field->insertText("cdef");
    EXPECT_GT(field->getContentSize().width, two);
    field->setContentSize({500, 80});
    EXPECT_NE(field->getContentSize(), Size(500, 80)) << "ignored while the size follows the text";
    field->ignoreContentAdaptWithSize(false);
    field->setContentSize({500, 80});
    // Typing must not resize the field any more, now that the size belongs to the caller.
    field->insertText("g");
    EXPECT_EQ(field->getContentSize(), Size(500, 80));
    field->detachWithIME();
}

TEST_F(ControlsTest, ATextIsAsLargeAsItsTextUnlessGivenAnArea) {
    auto text = Text::create("Hello", "", 24);
    ASSERT_TRUE(text);
    const Size one = text->getContentSize();
    EXPECT_GT(one.width, 0);
    EXPECT_GT(one.height, 0);
    text->setString("Hello Hello");
    EXPECT_GT(text->getContentSize().width, one.width);
    text->setTextAreaSize({480, 0});
    // With an area given, its width replaces the measured width of the text.
    EXPECT_FLOAT_EQ(text->getContentSize().width, 480.0f);
    EXPECT_EQ(Text::create("x", "res/Font/none.ttf", 24), nullptr);
}

TEST_F(ControlsTest, AnImageFollowsItsPictureUntilGivenASize) {
    auto image = ImageView::create("ui/btnNormal.png");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->getContentSize(), Size(40, 20));
    image->ignoreContentAdaptWithSize(false);
    image->setContentSize({80, 80});
    EXPECT_FLOAT_EQ(image->getRenderer()->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(image->getRenderer()->getScaleY(), 4.0f);
    // A failed load reports false and keeps the earlier picture's path.
    EXPECT_FALSE(image->loadTexture("ui/none.png"));
    EXPECT_EQ(image->getTexturePath(), "ui/btnNormal.png");
    ASSERT_TRUE(image->loadTexture("ui/frame.png"));
    EXPECT_EQ(image->getContentSize(), Size(80, 80));
    // The control keeps its 80 x 80 size, so the scale has to be worked out again for the new
    // picture, which is 30 wide: 80 / 30.
    EXPECT_FLOAT_EQ(image->getRenderer()->getScaleX(), 80.0f / 30.0f);
}

TEST_F(ControlsTest, ParticlesAreBornAtTheRateAndDieAtTheEndOfTheirLife) {
    ParticleConfig config;
    config.emissionRate = 10;
    config.life = 1;
    config.maxParticles = 100;
    config.speed = 10;
    config.angle = 90;
    config.gravity = {0, 0};
    auto particles = ParticleSystem::create(config);
    // At 10 a second, each 0.1 s step is due one birth.
    for (int i = 0; i < 5; ++i)
        particles->update(0.1f); // 0.5 s: five born, none old enough to die
    EXPECT_EQ(particles->getParticleCount(), 5u);
    for (int i = 0; i < 20; ++i)
        particles->update(0.1f); // steady state: a second's worth alive
    // Births and deaths balance at rate times life, 10 * 1 = 10. Summing 0.1 in floating point can
    // shift a birth or death by a step, hence the tolerance of 1.
    EXPECT_NEAR(static_cast<double>(particles->getParticleCount()), 10.0, 1.0);
    // Flying straight up at 10 points a second.
    for (const ParticleSystem::Particle& p : particles->getParticles()) {
        EXPECT_NEAR(p.position.x, 0.0f, 1e-3);
        EXPECT_NEAR(p.position.y, 10.0f * p.age, 1e-3);
    }
    // Stopping ends births but lets living particles run out. Eleven steps make 1.1 s, just past
    // the life of 1 s.
    particles->stopSystem();
    for (int i = 0; i < 11; ++i)
        particles->update(0.1f);
    EXPECT_EQ(particles->getParticleCount(), 0u);
    // Starts emission again after a stop; one step then bears one particle.
    particles->resetSystem();
    particles->update(0.1f);
    EXPECT_EQ(particles->getParticleCount(), 1u);
}

TEST_F(ControlsTest, ParticlesNeverExceedTheirMaximumAndAFiniteEmitterStops) {
    ParticleConfig config;
    config.emissionRate = 1000;
    config.life = 10;
    config.maxParticles = 7;
    config.duration = 0.5f;
    auto particles = ParticleSystem::create(config);
    // 1000 * 0.25 would be 250 births; the maximum cuts them to 7. With a life of 10 s none die
    // during this test.
    particles->update(0.25f);
    EXPECT_EQ(particles->getParticleCount(), 7u);
    EXPECT_TRUE(particles->isActive());
    // The second quarter second reaches the duration of 0.5 s. The emitter turns inactive while
    // its particles live on.
    particles->update(0.25f);
    EXPECT_FALSE(particles->isActive());
    // A time step that is not a number or is negative changes nothing; the count must survive
    // both.
    particles->update(NAN);
    particles->update(-1);
    EXPECT_EQ(particles->getParticleCount(), 7u);
}

TEST_F(ControlsTest, AHugeRateOrALongFrameBearsOnlyWhatTheMaximumLeavesRoomFor) {
    ParticleConfig config;
    config.emissionRate = 1e8f; // past 2^24 a float carry no longer counts down by one
    config.life = 0.5f;
    config.maxParticles = 40;
    auto particles = ParticleSystem::create(config);
    // The frame is four times as long as a particle's life, yet it must end with a full set: those
    // born in it are not lost to its whole length.
    particles->update(2.0f);
    EXPECT_EQ(particles->getParticleCount(), 40u);
    particles->update(0.25f); // all still alive: no room, no births, no backlog kept
    EXPECT_EQ(particles->getParticleCount(), 40u);
    // 0.25 + 0.3 = 0.55 s is past the life of 0.5 s, so every earlier particle is gone. The age
    // check below proves it, since a survivor would be older than 0.3.
    particles->update(0.3f); // all died; a full set is born again at once
    EXPECT_EQ(particles->getParticleCount(), 40u);
    for (const ParticleSystem::Particle& p : particles->getParticles())
        EXPECT_LT(p.age, 0.3f);
}

TEST_F(ControlsTest, ParticleFilesAreChecked) {
    struct Case {
        const char* json;
        bool ok;
    };
    // Keys may be left out, but one that is present must have the right type, range and number of
    // elements, and the root must be an object. Colour channels stop at 255, counts must be whole
    // numbers, and a life of 0 is refused.
    const Case cases[] = {
        {R"({})", true},
        {R"({"maxParticles": 20, "startColor": [1, 2, 3], "gravity": [0, -9]})", true},
        {R"({"maxParticles": 0})", false},
        {R"({"maxParticles": 10001})", false},
        {R"({"maxParticles": 2.5})", false},
        {R"({"life": 0})", false},
        {R"({"emissionRate": -1})", false},
        {R"({"startColor": [256, 0, 0]})", false},
        {R"({"gravity": [0]})", false},
        {R"({"texture": 3})", false},
        {R"([])", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        ParticleConfig config;
        std::string error;
        EXPECT_EQ(ParticleSystem::parse(c.json, config, error), c.ok) << error;
    }
    EXPECT_EQ(ParticleSystem::create(std::string("layout/none.json")), nullptr);
    EXPECT_TRUE(ParticleSystem::create(std::string("layout/spark.json")));
}

} // namespace
