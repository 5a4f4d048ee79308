/*
 * Checks English ordinal endings against a table covering the plain last digits, the exceptions 11
 * to 13, their return above 100, and 0.
 */
#include "ui/Ordinal.h"

#include <gtest/gtest.h>

namespace {

TEST(OrdinalTest, TheTeensTakeThAndTheRestFollowTheirLastDigit) {
    const struct {
        int place;
        const char* text;
    } cases[] = {{1, "1st"},   {2, "2nd"},   {3, "3rd"},   {4, "4th"},     {10, "10th"},   {11, "11th"},
                 {12, "12th"}, {13, "13th"}, {21, "21st"}, {22, "22nd"},   {23, "23rd"},   {101, "101st"},
                 {111, "111th"}, {112, "112th"}, {0, "0th"}};
    for (const auto& c : cases) EXPECT_EQ(englishOrdinal(c.place), c.text) << c.place;
}

}  // namespace
