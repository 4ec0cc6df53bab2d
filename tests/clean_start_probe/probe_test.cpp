// SPDX-License-Identifier: MIT
// A unit test made to fail, whose failure no variable of the caller's may
// hide, and one that passes.
#include <gtest/gtest.h>

TEST(Probe, Fails)
{
    ADD_FAILURE() << "made to fail";
}

TEST(Probe, Passes)
{
    SUCCEED();
}
