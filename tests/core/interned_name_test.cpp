/*
 * Interning is checked by address: equal text must yield the same pointer however the string was
 * built, and that copy must survive the caller's buffer being changed and destroyed.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/InternedName.h"

namespace {

TEST(InternedNameTest, EqualNamesShareOneCopyThatOutlivesTheCallersString) {
    const std::string* walk = nullptr;
    {
        std::string asked = "walk";
        walk = &internName(asked);
        asked = "changed";
    }
    EXPECT_EQ(*walk, "walk");
    EXPECT_EQ(&internName("walk"), walk);
    EXPECT_EQ(&internName(std::string("wa") + "lk"), walk);
    EXPECT_NE(&internName("walks"), walk);
    EXPECT_EQ(internName(""), "");
}

}  // namespace
