/*
 * Drives the program frame by frame: mainLoop advances schedules and actions, moves a fade on,
 * swaps in a requested scene, draws, serves a capture and then drains the autorelease pool. A
 * scene passes through three pointers, from pending_ to running_ and, with a fade, to outgoing_,
 * and its reference travels with it. A replacement asked for in a callback is just noted, so the
 * swap happens at one fixed point between updating and drawing.
 */
#include "engine/scene/Director.h"

#include <algorithm>

#include "engine/actions/ActionManager.h"
#include "engine/cache/TextureCache.h"
#include "engine/input/DesktopInput.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

namespace engine {

Director* Director::createInstance() {
    s_director = new Director();
    return s_director;
}

void Director::destroyInstance() {
    if (!s_director) return;
    // Runs while s_director is still set: Node's exit and cleanup code calls getInstance, which
    // would otherwise create a second director.
    s_director->end();
    // Cleared first: nodes freed while the director's parts are torn down must not call back.
    Director* director = s_director;
    s_director = nullptr;
    delete director;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      touchDispatcher_(std::make_unique<TouchDispatcher>()),
      desktopInput_(std::make_unique<DesktopInputDispatcher>()),
      nullRenderer_(std::make_unique<NullRenderer>()),
      renderer_(nullRenderer_.get()) {
    // Actions advance inside the scheduler's update, so skipping that update while paused stops
    // both.
    scheduler_->setSystemCallback([this](float dt) { actionManager_->update(dt); });
}

Director::~Director() = default;

// Falling back to the null renderer means renderer_ can be dereferenced unchecked. A renderer
// passed in is not owned and must outlive its use here.
void Director::setRenderer(Renderer* renderer) { renderer_ = renderer ? renderer : nullRenderer_.get(); }

void Director::runWithScene(Scene* scene) { replaceScene(scene, 0.0f); }

void Director::replaceScene(Scene* scene, float fadeSeconds) {
    if (!scene) return;
    assignRetained(pending_, scene);
    pendingFade_ = fadeSeconds;
}

void Director::mainLoop(float dt) {
    deltaTime_ = dt;
    elapsedTime_ += dt;
    actionManager_->setPicturesUnseen(renderer_->discardsPictures());
    if (!paused_) scheduler_->update(dt);
    // Comes before startPendingScene, so a fade begun in this frame is first drawn at elapsed 0,
    // with the old scene undimmed.
    if (outgoing_ && !paused_) advanceTransition(dt);
    if (pending_) startPendingScene();
    drawScene();
    serveCapture();
    AutoreleasePool::current().clear();
    // The pictures only a scene that is gone used would otherwise stay for the program's life.
    if (sceneLetGo_) {
        sceneLetGo_ = false;
        TextureCache::getInstance()->removeUnusedTextures();
    }
    ++totalFrames_;
}

void Director::startPendingScene() {
    if (outgoing_) finishTransition();  // a new replacement cuts a running fade short
    Scene* incoming = pending_;
    pending_ = nullptr;  // its reference moves to running_

    // With no running scene there is nothing to fade from, so the first scene enters at once
    // whatever fade was asked for.
    if (running_ && pendingFade_ > 0.0f) {
        outgoing_ = running_;
        fadeDuration_ = pendingFade_;
        fadeElapsed_ = 0.0;
        touchDispatcher_->setEnabled(false);
    } else if (running_) {
        running_->onExit();
        running_->cleanup();
        running_->release();
        sceneLetGo_ = true;
    }
    running_ = incoming;
    running_->onEnter();
}

void Director::advanceTransition(float dt) {
    fadeElapsed_ += dt;
    if (fadeElapsed_ >= fadeDuration_) finishTransition();
}

void Director::finishTransition() {
    Scene* old = outgoing_;
    // Cleared before the exit hook, so code run from it already sees isInTransition() as false.
    outgoing_ = nullptr;
    touchDispatcher_->setEnabled(true);
    old->onExit();
    old->cleanup();
    old->release();
    sceneLetGo_ = true;
}

void Director::captureNextFrame(const std::string& path, std::function<void(bool)> done) {
    capturePath_ = path;
    captureDone_ = std::move(done);
}

void Director::serveCapture() {
    if (capturePath_.empty()) return;
    // Path and callback are taken out of the members before the callback runs, so it can ask for
    // another capture without that request being wiped.
    const std::string path = std::move(capturePath_);
    capturePath_.clear();
    std::function<void(bool)> done = std::move(captureDone_);
    captureDone_ = nullptr;
    const bool written = renderer_->savePng(path);
    if (done) done(written);
}

void Director::drawScene() {
    Renderer& renderer = *renderer_;
    renderer.beginFrame(clearColor_);
    if (outgoing_) {
        // Fade to black over the first half with the old scene, back from black with the new one.
        const double half = fadeDuration_ / 2.0;
        // For a fade of 1 s, half is 0.5: at 0.25 s the old scene shows under black of alpha 127,
        // and at 0.75 s the new scene shows under the same alpha.
        const bool firstHalf = fadeElapsed_ < half;
        Scene* shown = firstHalf ? outgoing_ : running_;
        shown->visit(renderer, Affine::identity(), 255);
        const double t = firstHalf ? fadeElapsed_ / half : 1.0 - (fadeElapsed_ - half) / half;
        const auto alpha = static_cast<std::uint8_t>(std::clamp(t, 0.0, 1.0) * 255.0);
        renderer.drawRect(Affine::identity(), designSize_, {0, 0, 0, alpha});
    } else if (running_) {
        running_->visit(renderer, Affine::identity(), 255);
    }
    renderer.endFrame();
}

void Director::end() {
    if (outgoing_) finishTransition();
    // A scene still pending is just released: its enter hook would have run in startPendingScene,
    // so there is nothing to exit.
    if (pending_) {
        pending_->release();
        pending_ = nullptr;
    }
    if (running_) {
        running_->onExit();
        running_->cleanup();
        running_->release();
        running_ = nullptr;
    }
    actionManager_->removeAllActions();
    scheduler_->unscheduleAll();
    touchDispatcher_->removeAllHandlers();
    AutoreleasePool::current().clear();
    paused_ = false;
}

void Director::setFullScreenSwitch(std::function<bool()> isFull, std::function<void(bool)> setFull) {
    isFullScreen_ = std::move(isFull);
    setFullScreen_ = std::move(setFull);
}

void Director::setFullScreen(bool full) {
    if (setFullScreen_) setFullScreen_(full);
}

}  // namespace engine
