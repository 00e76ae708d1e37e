/*
 * Passes as soon as the test program compiles, links with GoogleTest and runs.
 */
#include <gtest/gtest.h>
TEST(Build, Links) { EXPECT_EQ(1 + 1, 2); }
