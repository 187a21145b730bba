// zkdemo started where there is no window system: one line saying so, and a failure status.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "host/testing/process.h"

namespace {

TEST(DemoWithoutDisplay, SaysSoInOneLineAndFails) {
    host::testing::ChildProcess demo({ZKDEMO_PATH}, host::testing::environmentWith({{"DISPLAY", std::nullopt},
                                                                            {"WAYLAND_DISPLAY", std::nullopt},
                                                                            {"QT_QPA_PLATFORM", std::nullopt}}));
    const auto ended = demo.waitFor(std::chrono::seconds(60));
    ASSERT_TRUE(ended) << "zkdemo kept running without a display";
    EXPECT_TRUE(ended->exited) << "ended by signal " << ended->signal;
    EXPECT_NE(ended->code, 0);
    EXPECT_EQ(demo.stderrText(), "zkdemo: no display found (DISPLAY is not set); run it from a desktop session\n");
}

}  // namespace
