// One program started by a test, owned like any resource: the destructor kills it by its
// process id and reaps it, also when a check failed half way. It is told to die with the
// test process too, so a test killed by its time limit leaves nothing behind.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace ovtest {

class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    /// Starts `argv` (the program looked up in PATH) in the working directory, with this
    /// process's environment, its standard output and error into `output` and, when
    /// `passFd` is not -1, that descriptor open in it as descriptor 3. False when it could
    /// not be started or one is already running.
    bool start(const std::vector<std::string>& argv, const std::string& output = "/dev/null",
               int passFd = -1);
    /// The process id, or -1 before start.
    pid_t pid() const { return m_pid; }
    /// True while it has been started and has not ended.
    bool running();
    /// Waits at most `seconds` for it to end: its exit code, or -1 when it is still running
    /// then or was ended by a signal.
    int waitForExit(double seconds);
    /// Sends `signal` to it; false when it is not running.
    bool sendSignal(int signal);
    /// Kills it (SIGKILL) and reaps it, if it runs.
    void stop();
    /// "exit code N" or "killed by signal N", for failure messages.
    std::string describeEnd() const;

private:
    bool reap(bool block);

    pid_t m_pid = -1;
    bool m_ended = false;
    int m_status = 0;
};

/// Runs `argv` to its end, at most `seconds`: its exit code, or -1 when it took longer (it
/// is killed then). What it prints goes to `output`.
int runTool(const std::vector<std::string>& argv, double seconds,
            const std::string& output = "/dev/null");

}  // namespace ovtest
