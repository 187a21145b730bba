// The main() of every test program: a QApplication on the offscreen platform (or on the real
// X display for tests that need one), then GoogleTest.
#include <gtest/gtest.h>

#include <cstdlib>

#include "host/application.h"

int main(int argc, char** argv) {
    const char* real = std::getenv("ZK_REAL_DISPLAY");
    bool headless = !(real && *real == '1');
    host::Application app(argc, argv, headless);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
