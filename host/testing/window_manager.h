#pragma once
// openbox on the real X display a test program is given (ZK_REAL_DISPLAY=1), for the whole
// program: window frames, stacking and keyboard focus as a desktop has them. Register it
// once per test program:
//   ::testing::AddGlobalTestEnvironment(new host::testing::WindowManager);

#include <gtest/gtest.h>
#include <sys/types.h>

namespace host::testing {

class WindowManager : public ::testing::Environment {
public:
    // Whether the program runs on the test command's X server (otherwise nothing is started).
    static bool wanted();
    // Whether openbox is the running manager: the root names a check window that exists now
    // (a manager that has gone leaves its stale property behind).
    static bool running();
    static pid_t pid() { return pid_; }

    void SetUp() override;
    void TearDown() override;

private:
    static inline pid_t pid_ = 0;
};

}  // namespace host::testing
