#pragma once
// Base fixture for tests that use the engine: every test starts with a fresh director, empty
// caches and the silent audio backend, and log lines are collected instead of printed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/cache/AnimationCache.h"
#include "engine/cache/SpriteFrameCache.h"
#include "engine/cache/TextureCache.h"
#include "engine/scene/Director.h"

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setLogSink([this](const std::string& line) { logLines.push_back(line); });
        engine::AudioEngine::setInstance(nullptr);
    }
    void TearDown() override {
        engine::Director::destroyInstance();
        // Objects a test created without running a frame are still in the pool; without this they
        // outlive the test and LeakSanitizer reports them.
        engine::AutoreleasePool::current().clear();
        engine::AnimationCache::destroyInstance();
        engine::SpriteFrameCache::destroyInstance();
        engine::TextureCache::destroyInstance();
        engine::setLogSink(nullptr);
    }
    engine::SilentAudio& audio() { return static_cast<engine::SilentAudio&>(*engine::AudioEngine::getInstance()); }

    std::vector<std::string> logLines;
};
