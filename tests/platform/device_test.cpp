/*
 * Checks that Lib::Device passes on the frame time given to onUpdate(), limited to 0.1 s; the
 * singleton is deleted before and after so that no time carries over.
 */
#include "platform/Device.h"

#include <gtest/gtest.h>

namespace {

TEST(DeviceTest, FrameTimeIsCappedAtATenthOfASecondAndZeroBeforeTheFirstFrame) {
    Lib::Device::deleteInstance();
    Lib::Device* device = Lib::Device::getInstance();
    EXPECT_EQ(device->getDeltaTime(), 0.0f);
    const struct {
        float frame;
        float seen;
    } cases[] = {{0.35f, 0.1f}, {0.016f, 0.016f}, {0.1f, 0.1f}, {0.1001f, 0.1f}};
    for (const auto& c : cases) {
        device->onUpdate(c.frame);
        EXPECT_FLOAT_EQ(device->getDeltaTime(), c.seen) << c.frame;
    }
    Lib::Device::deleteInstance();
}

}  // namespace
