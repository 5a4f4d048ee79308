// A writer killed at a random moment must leave a store file that is one whole earlier version.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "engine/platform/UserDefault.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

using engine::UserDefault;

constexpr int kKeys = 64;

std::string keyName(int index) {
    return "result" + std::to_string(index);
}

// Saves version 1, 2, 3 … of the whole store (every key = the version) until killed; writes one
// byte to `readyFd` once the first version is on disk.
[[noreturn]] void writeVersionsForever(int readyFd) {
    UserDefault::destroyInstance();
    UserDefault* store = UserDefault::getInstance();
    for (int version = 1;; ++version) {
        for (int key = 0; key < kKeys; ++key) store->setIntegerForKey(keyName(key), version);
        if (store->flush() && readyFd >= 0) {
            const char ready = 1;
            if (::write(readyFd, &ready, 1) != 1) ::_exit(2);
            ::close(readyFd);
            readyFd = -1;
        }
    }
}

TEST(UserDefaultCrash, AKilledWriterLeavesOneWholeVersion) {
    TempFolder tmp;
    UserDefault::setDirectory(tmp.path());
    UserDefault::destroyInstance();
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> pauseMicroseconds(0, 20000);

    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t writer = ::fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            ::close(ready[0]);
            writeVersionsForever(ready[1]);
        }
        ::close(ready[1]);
        char byte = 0;
        const ssize_t got = ::read(ready[0], &byte, 1);
        ::close(ready[0]);
        ::usleep(static_cast<useconds_t>(pauseMicroseconds(random)));
        ::kill(writer, SIGKILL);
        int status = 0;
        ::waitpid(writer, &status, 0);
        ASSERT_EQ(got, 1) << "the writer never saved a first version";
        EXPECT_TRUE(WIFSIGNALED(status));

        LogCapture logs;
        UserDefault::destroyInstance();
        UserDefault* store = UserDefault::getInstance();
        // At most the note that the killed writer's temporary file was removed.
        for (const std::string& line : logs.lines) EXPECT_NE(line.find("removed 1 temporary file"), std::string::npos) << line;
        for (const auto& entry : std::filesystem::directory_iterator(tmp.path())) {
            EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
        }
        const int version = store->getIntegerForKey(keyName(0));
        EXPECT_GE(version, 1);
        for (int key = 1; key < kKeys; ++key)
            ASSERT_EQ(store->getIntegerForKey(keyName(key)), version) << key;
    }
    UserDefault::destroyInstance();
    UserDefault::setDirectory("");
}

}  // namespace
