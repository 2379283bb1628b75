#include <gtest/gtest.h>
TEST(FiveToneWindow, Placeholder) {}
