/*
 * Queues touches for coming frames of a headless runner, plays those frames, and checks which
 * callbacks come out of touch sprites and of the objects built around them. Sprites report through
 * delegate methods to a shared recorder, whose log keeps the order of arrival, so a test compares
 * the whole log rather than asking about single calls. Later tests turn to the objects that own
 * such a sprite: the scale they give it while pressed, who deletes them, and how the object
 * manager places them on a layer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/UiTest.h"
#include "ui/TouchObject.h"
#include "ui/TouchSprite.h"
#include "ui/TouchStationObject.h"
#include "world/GameSpriteLayer.h"
#include "world/ObjectManager.h"

namespace {

// Records what reaches it, by the sprite's name.
class Recorder : public CallbackDelegate {
public:
    // The sender arrives as void*, so the cast holds only while these three methods are bound to a
    // TouchSprite.
    void began(void* s) { log.push_back("began " + static_cast<TouchSprite*>(s)->getName()); }
    void moved(void* s) { log.push_back("moved " + static_cast<TouchSprite*>(s)->getName()); }
    void ended(void* s) { log.push_back("ended " + static_cast<TouchSprite*>(s)->getName()); }
    // Here the sender is the station object and not its sprite. The pointer is kept for comparison
    // and is not owned.
    void station(void* s) { stations.push_back(static_cast<TouchStationObject*>(s)); }
    std::vector<std::string> log;
    std::vector<TouchStationObject*> stations;
};

class TouchObjectTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The size matters: the hit areas in the tests are worked out from 40 x 20 around a
        // sprite's position.
        addPicture("pin.png", 40, 20);
    }
    TouchSprite* sprite(const std::string& name, float x, float y) {
        TouchSprite* s = TouchSprite::create("pin.png", &recorder, delegateMethod(&Recorder::began),
                                             delegateMethod(&Recorder::moved), delegateMethod(&Recorder::ended));
        s->setName(name);
        s->setPosition(x, y);
        scene->addChild(s);
        return s;
    }
    // Plays one step per frame, starting with the next frame to run, with finger 0. Three steps
    // asked for after frame 1 land on frames 2, 3 and 4.
    void script(const std::vector<std::pair<char, engine::Vec2>>& steps) {
        int frame = runner.framesRun() + 1;
        for (const auto& [phase, point] : steps) {
            if (phase == 'b') runner.touchBegan(frame, 0, point);
            if (phase == 'm') runner.touchMoved(frame, 0, point);
            if (phase == 'e') runner.touchEnded(frame, 0, point);
            ++frame;
        }
        // The steps were only queued so far. One frame more than there are steps is run, so the
        // last touch has been handled before the caller looks at the log.
        runner.run(static_cast<int>(steps.size()) + 1);
    }

    Recorder recorder;
};

TEST_F(TouchObjectTest, OnlyATouchThatBeginsOnTheSpriteIsFollowedToItsEndWherever) {
    sprite("a", 100, 100);  // 40 x 20: x 80..120, y 90..110
    const struct {
        const char* what;
        std::vector<std::pair<char, engine::Vec2>> steps;
        std::vector<std::string> log;
    } cases[] = {
        {"begins outside, moves in", {{'b', {150, 100}}, {'m', {100, 100}}, {'e', {100, 100}}}, {}},
        {"begins inside, ends outside",
         {{'b', {100, 100}}, {'m', {101, 100}}, {'m', {300, 900}}, {'e', {-40, 2000}}},
         {"began a", "moved a", "moved a", "ended a"}},
        {"a tap on the corner", {{'b', {80, 90}}, {'e', {80, 90}}}, {"began a", "ended a"}},
    };
    for (const auto& c : cases) {
        // One sprite serves all the cases, so the log of the case before must go first.
        recorder.log.clear();
        script(c.steps);
        EXPECT_EQ(recorder.log, c.log) << c.what;
    }
}

TEST_F(TouchObjectTest, OverlappingSpritesBothGetTheTouchAndTheAnchorDoesNotMoveTheHitArea) {
    sprite("a", 100, 100);
    TouchSprite* b = sprite("b", 110, 100);
    b->setAnchorPoint({0, 0});  // drawn up and right of its position, still hit around it
    // The hit area of b stays x 90..130, y 90..110 around (110, 100), while its picture now covers
    // x 110..150, y 100..120. The first point is in the area but off the picture, the second on
    // the picture but outside the area.
    EXPECT_TRUE(b->isTapped({92, 92}));
    EXPECT_FALSE(b->isTapped({135, 105}));
    // x 105 lies in both areas, 80..120 and 90..130. Neither sprite swallows the touch, and within
    // each phase a is called before b, the order in which they were added.
    script({{'b', {105, 100}}, {'e', {105, 100}}});
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"began a", "began b", "ended a", "ended b"}));
}

TEST_F(TouchObjectTest, AHiddenSpriteOrOneThatLeftTheScreenTakesNoTouch) {
    TouchSprite* hidden = sprite("hidden", 100, 100);
    hidden->setVisible(false);
    TouchSprite* gone = sprite("gone", 100, 100);
    // Leaving the parent gives up the parent's reference, so this one keeps the sprite alive until
    // the scene takes it again.
    gone->retain();
    gone->removeFromParent();
    scene->addChild(gone);  // shown again, but it does not sign up again
    gone->release();
    script({{'b', {100, 100}}, {'e', {100, 100}}});
    EXPECT_EQ(recorder.log, std::vector<std::string>{});
}

TEST_F(TouchObjectTest, ThePressBouncesAndAMoveCancelsIt) {
    TouchObject* object = TouchObject::create("pin.png");
    ASSERT_NE(object, nullptr);
    // The rest scale is 2, so the press has to multiply it: the pressed scale is 2 * 1.4 = 2.8 and
    // not 1.4.
    object->setScale(2);
    object->getSprite()->setPosition(100, 100);
    scene->addChild(object->getSprite());
    runner.touchBegan(runner.framesRun() + 1, 0, {100, 100});
    runner.run(8);  // 0.08 s: at the top of the bounce, easing down to 1.4
    EXPECT_TRUE(object->isPressed());
    // The bounce overshoots, so halfway through the scale is above the 2.8 it settles on eight
    // frames later.
    EXPECT_GT(object->getSprite()->getScale(), 2 * 1.4f);
    runner.run(8);
    EXPECT_NEAR(object->getSprite()->getScale(), 2 * 1.4f, 1e-4f);
    runner.touchEnded(runner.framesRun() + 1, 0, {100, 100});
    runner.run(30);
    EXPECT_FALSE(object->isPressed());
    EXPECT_NEAR(object->getSprite()->getScale(), 2.0f, 1e-4f);  // back to rest after 0.21 s

    // A press that moves by only half a point is given up. The scale is then exactly 2 again at
    // most two frames later, so it is set back at once and not eased as after a release.
    runner.touchBegan(runner.framesRun() + 1, 0, {100, 100});
    runner.touchMoved(runner.framesRun() + 3, 0, {100.5f, 100});
    runner.run(4);
    EXPECT_FALSE(object->isPressed());
    EXPECT_EQ(object->getSprite()->getScale(), 2.0f);
    // The test owns what create returned and deletes it while the sprite is still a child of the
    // scene.
    delete object;
}

TEST_F(TouchObjectTest, AStationCallsBackOnATapButNotWhenItWobbled) {
    TouchStationObject* station =
        TouchStationObject::create("pin.png", &recorder, delegateMethod(&Recorder::station));
    ASSERT_NE(station, nullptr);
    station->getSprite()->setPosition(200, 200);
    scene->addChild(station->getSprite());
    // A move of a single point between press and release is enough to keep the callback from
    // coming.
    script({{'b', {200, 200}}, {'m', {201, 200}}, {'e', {201, 200}}});
    EXPECT_TRUE(recorder.stations.empty());
    script({{'b', {200, 200}}, {'e', {200, 200}}});
    // Exactly one entry: the steady tap adds the station once, and the wobbled one before it left
    // nothing behind.
    EXPECT_EQ(recorder.stations, std::vector<TouchStationObject*>{station});
    delete station;
}

TEST_F(TouchObjectTest, AnEmptyPictureNameMakesNoTouchObject) {
    // An empty name gives no object at all, unlike a name whose picture cannot be found, which
    // gives an object without a sprite.
    EXPECT_EQ(TouchObject::create(""), nullptr);
    EXPECT_EQ(TouchStationObject::create("", &recorder, delegateMethod(&Recorder::station)), nullptr);
    // A missing picture leaves an object without a sprite whose touch handlers do nothing.
    TouchObject* bare = TouchObject::create("nowhere.png");
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->getSprite(), nullptr);
    bare->touchBeganCallback(nullptr);
    bare->setAnchorPoint(Vector2(0, 0));
    EXPECT_FALSE(bare->isPressed());
    delete bare;
}

TEST_F(TouchObjectTest, ASpriteWhoseObjectWasDeletedCallsNobody) {
    TouchStationObject* station =
        TouchStationObject::create("pin.png", &recorder, delegateMethod(&Recorder::station));
    TouchSprite* pin = station->getSprite();
    pin->setPosition(200, 200);
    scene->addChild(pin);
    // The scene keeps the sprite after its object is gone, so the tap below still lands on it and
    // must not reach the deleted station.
    delete station;
    script({{'b', {200, 200}}, {'e', {200, 200}}});
    EXPECT_TRUE(recorder.stations.empty());
}

TEST_F(TouchObjectTest, TheObjectManagerKeepsTouchObjectsOnTheEffectBandOfTheirFloor) {
    GameSpriteLayer* layer = GameSpriteLayer::create();
    scene->addChild(layer);
    engine::Node* band = layer->getEffectBand(0);
    ObjectManager* manager = ObjectManager::getInstance();
    // The manager is a singleton, so it gets this test's layer before an object is added to it.
    manager->setLayer(layer);
    TouchObject* object = TouchObject::create("pin.png");
    object->setPosition(Vector3(2, 0, 3));
    manager->addTouchObject(object);
    EXPECT_EQ(manager->getTouchObjectCount(), 1);
    // The layer may have no effect band for floor 0, and then there is no parent to compare with.
    if (band) {
        EXPECT_EQ(object->getSprite()->getParent(), band);
    }
    Vector3 screen;
    // The expected place comes from the same quarter view projection: world position (2, 0, 3) in,
    // screen position out.
    QuarterViewManager::getInstance()->calc(screen, object->getPosition());
    EXPECT_EQ(object->getSprite()->getPosition(), engine::Vec2(screen.x, screen.y));

    manager->removeTouchObject(object);
    EXPECT_EQ(manager->getTouchObjectCount(), 0);
    // Removing takes the sprite off the layer but leaves the object alive, which is why it can be
    // added again below.
    EXPECT_EQ(object->getSprite()->getParent(), nullptr);
    manager->addTouchObject(object);  // owned from here: the manager deletes it
}

}  // namespace
