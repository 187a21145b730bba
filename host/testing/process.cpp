/*
 * Runs other programs through posix_spawn and gathers one of their output streams over a pipe. The
 * shared spawn step gives back the pid and a non-blocking read end, drain empties that end, and
 * decode turns a wait status into a Finished. ChildProcess keeps these between calls and makes
 * progress only when its methods are called, while run does everything in one call under a
 * deadline.
 */
#include "host/testing/process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace host::testing {

namespace {

// The result borrows the strings' storage, so the vector passed in must outlive it unchanged. The
// closing null marks the end of the list for exec.
std::vector<char*> pointers(const std::vector<std::string>& strings) {
    std::vector<char*> p;
    for (const auto& s : strings) p.push_back(const_cast<char*>(s.c_str()));
    p.push_back(nullptr);
    return p;
}

// A child killed by SIGKILL gives signalled with signal 9, and code stays -1.
Finished decode(int status) {
    Finished f;
    if (WIFEXITED(status)) {
        f.exited = true;
        f.code = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        f.signalled = true;
        f.signal = WTERMSIG(status);
    }
    return f;
}

// Reads what is available on fd without blocking; returns false at end of file.
bool drain(int fd, std::string& into) {
    char buffer[4096];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            into.append(buffer, size_t(n));
            continue;
        }
        if (n == 0) return false;
        if (errno == EINTR) continue;
        return true;   // EAGAIN: nothing more for now
    }
}

// outFd is the child's descriptor that the pipe replaces: 1 for standard output, 2 for standard
// error. A negative errFd leaves standard error as it is. readEnd is set only on success and then
// belongs to the caller.
pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, bool searchPath,
            int outFd, int errFd, int& readEnd) {
    int fds[2];
    // With O_CLOEXEC the child keeps only the copy made by dup2. The parent closes its own write
    // end below, as the pipe would otherwise never report end of file.
    if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fds[1], outFd);
    if (errFd >= 0) posix_spawn_file_actions_adddup2(&actions, errFd, 2);
    auto args = pointers(argv);
    auto envp = pointers(env);
    pid_t pid = -1;
    int rc = searchPath ? posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data())
                        : posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    // posix_spawn returns the error number instead of setting errno, so rc is what strerror gets.
    if (rc != 0) {
        ::close(fds[0]);
        throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(rc));
    }
    ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
    readEnd = fds[0];
    return pid;
}

}  // namespace

// Inherited entries named in changes are left out first, then those with a value are added, so a
// changed name never appears twice.
std::vector<std::string> environmentWith(const std::map<std::string, std::optional<std::string>>& changes) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        std::string name = entry.substr(0, entry.find('='));
        if (!changes.count(name)) env.push_back(entry);
    }
    for (const auto& [name, value] : changes)
        if (value) env.push_back(name + "=" + *value);
    return env;
}

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
    pid_ = spawn(argv, env, false, 2, -1, stderrFd_);
}

ChildProcess::~ChildProcess() {
    if (!finished_ && pid_ > 0) terminate(std::chrono::seconds(5));
    if (stderrFd_ >= 0) ::close(stderrFd_);
}

// Draining on each call keeps a talkative child from blocking on a full pipe while the test waits.
// Once the child is reaped the stored result answers, because its pid may by then belong to
// another process.
std::optional<Finished> ChildProcess::poll() {
    if (stderrFd_ >= 0) drain(stderrFd_, stderr_);
    if (finished_) return finished_;
    int status = 0;
    pid_t r = ::waitpid(pid_, &status, WNOHANG);
    if (r == pid_) finished_ = decode(status);
    return finished_;
}

std::optional<Finished> ChildProcess::waitFor(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // The poll comes before the deadline check, so a timeout of zero still looks once.
    while (!poll()) {
        if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return finished_;
}

Finished ChildProcess::terminate(std::chrono::milliseconds grace) {
    if (!poll()) {
        ::kill(pid_, SIGTERM);
        if (!waitFor(grace)) {
            ::kill(pid_, SIGKILL);
            // SIGKILL cannot be caught or ignored, so this wait has no time limit.
            int status = 0;
            ::waitpid(pid_, &status, 0);
            finished_ = decode(status);
        }
    }
    return *finished_;
}

std::string ChildProcess::stderrText() {
    if (stderrFd_ >= 0) {
        // In blocking mode drain returns only at end of file or on an error. The descriptor is
        // then closed and set to -1, and later calls return the stored text.
        if (finished_) {
            // The pipe may still hold the last words; read to its end.
            ::fcntl(stderrFd_, F_SETFL, 0);
            while (drain(stderrFd_, stderr_)) {
            }
            ::close(stderrFd_);
            stderrFd_ = -1;
        } else {
            drain(stderrFd_, stderr_);
        }
    }
    return stderr_;
}

Output run(const std::vector<std::string>& argv, std::chrono::milliseconds timeout) {
    int outFd = -1;
    pid_t pid = spawn(argv, environmentWith({}), true, 1, -1, outFd);
    Output result;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    bool open = true;
    while (open) {
        pollfd p{outFd, POLLIN, 0};
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // A negative timeout would make poll wait without limit, so the loop leaves first. open is
        // then still true, which marks the program for killing; the output read so far is kept.
        if (left.count() <= 0) break;
        ::poll(&p, 1, int(left.count()));
        open = drain(outFd, result.out);
    }
    ::close(outFd);
    int status = 0;
    if (open) ::kill(pid, SIGKILL);   // ran past its time
    ::waitpid(pid, &status, 0);
    result.status = decode(status);
    return result;
}

}  // namespace host::testing
