// The main() of every test program: a QApplication on the offscreen platform (or on the real
// X display for tests that need one), then GoogleTest.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "host/application.h"
#include "host/testing/input.h"
#include "host/testing/real_display.h"

namespace {
// Each test starts with the pointer nowhere known and nothing held, whatever the last one did.
class PointerReset : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { host::testing::forgetPointer(); }
};
}  // namespace

int main(int argc, char** argv) {
    // Before anything connects to the display.
    const std::string refusal =
        host::testing::realDisplayRefusal(std::filesystem::path(argc > 0 ? argv[0] : "test").filename().string());
    if (!refusal.empty()) {
        std::fprintf(stderr, "%s\n", refusal.c_str());
        return 1;
    }
    const char* real = std::getenv("ZK_REAL_DISPLAY");
    bool headless = !(real && *real == '1');
    host::Application app(argc, argv, headless);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new PointerReset);
    return RUN_ALL_TESTS();
}
