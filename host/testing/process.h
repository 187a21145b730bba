#pragma once
// Starting programs from a test: the program under test as a child process, and the X
// tools that look at its windows.

#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace host::testing {

// The environment of this process with some variables set (a value) or removed (nullopt).
std::vector<std::string> environmentWith(const std::map<std::string, std::optional<std::string>>& changes);

struct Finished {
    bool exited = false;      // ended by exit(): code holds the status
    int code = -1;
    bool signalled = false;   // ended by a signal: signal holds it
    int signal = 0;
};

class ChildProcess {
public:
    // Starts argv[0] (a path) with env; its standard error goes to a pipe read by stderrText.
    ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env);
    ~ChildProcess();   // kills and reaps a child still running
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }
    // The exit status once the child has ended; nullopt while it runs.
    std::optional<Finished> poll();
    // Waits up to timeout for the child to end.
    std::optional<Finished> waitFor(std::chrono::milliseconds timeout);
    // Sends SIGTERM and waits (bounded); SIGKILL if it does not end in time.
    Finished terminate(std::chrono::milliseconds grace = std::chrono::seconds(10));
    // Everything the child wrote to standard error so far (call after it has ended).
    std::string stderrText();

private:
    pid_t pid_ = -1;
    int stderrFd_ = -1;
    std::optional<Finished> finished_;
    std::string stderr_;
};

struct Output {
    Finished status;
    std::string out;
};
// Runs a tool found on PATH to its end (bounded) and collects its standard output.
Output run(const std::vector<std::string>& argv, std::chrono::milliseconds timeout = std::chrono::seconds(20));

}  // namespace host::testing
