/*
 * Runs another program as a child process, with its output and errors appended to a file, and
 * follows it to its end. Polling, waiting, signalling and killing all go through one reaping step,
 * which stores the wait status once. Destroying the object kills a child that still runs.
 */
#include "tests/e2e/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/e2e/Wait.h"
#include "tests/support/TiedChild.h"

namespace ovtest {

ChildProcess::~ChildProcess() {
    stop();
}

bool ChildProcess::start(const std::vector<std::string>& argv, const std::string& output,
                         int passFd) {
    if (argv.empty() || (m_pid > 0 && !m_ended)) {
        return false;
    }
    // Built before the fork, so the child need not do it between fork and exec.
    std::vector<char*> args = execArguments(argv);
    const pid_t child = forkTiedChild(SIGKILL);
    if (child < 0) {
        return false;
    }
    if (child == 0) {
        const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (out < 0 || dup2(out, STDOUT_FILENO) < 0 || dup2(out, STDERR_FILENO) < 0) {
            _exit(126);
        }
        // dup2 clears close-on-exec on the copy; a descriptor that already is 3 keeps it.
        if (passFd >= 0 && (passFd == 3 ? fcntl(3, F_SETFD, 0) : dup2(passFd, 3)) < 0) {
            _exit(126);
        }
        // A failed exec shows only as exit code 127: start() still returns true in the parent.
        execvp(args[0], args.data());
        _exit(127);
    }
    m_pid = child;
    m_ended = false;
    m_status = 0;
    return true;
}

bool ChildProcess::reap(bool block) {
    // Once reaped, the pid may be reused by the system, so it must not be waited for or signalled
    // again.
    if (m_pid <= 0 || m_ended) {
        return m_ended;
    }
    int status = 0;
    if (waitpid(m_pid, &status, block ? 0 : WNOHANG) == m_pid) {
        m_ended = true;
        m_status = status;
    }
    return m_ended;
}

bool ChildProcess::running() {
    return m_pid > 0 && !reap(false);
}

// Gives -1 on a timeout, which leaves the child running, and also when a signal ended it.
int ChildProcess::waitForExit(double seconds) {
    if (m_pid <= 0 || !waitUntil([this] { return reap(false); }, seconds, 0.02)) {
        return -1;
    }
    return WIFEXITED(m_status) ? WEXITSTATUS(m_status) : -1;
}

bool ChildProcess::sendSignal(int signal) {
    return running() && kill(m_pid, signal) == 0;
}

void ChildProcess::stop() {
    if (running()) {
        kill(m_pid, SIGKILL);
        reap(true);
    }
}

// Reads only the stored status, so a child that ended but was not yet reaped counts as running.
std::string ChildProcess::describeEnd() const {
    if (m_pid <= 0) {
        return "not started";
    }
    if (!m_ended) {
        return "still running";
    }
    if (WIFSIGNALED(m_status)) {
        return "killed by signal " + std::to_string(WTERMSIG(m_status));
    }
    return "exit code " + std::to_string(WEXITSTATUS(m_status));
}

// A tool that outlasts the time gives -1 and is killed by the destructor.
int runTool(const std::vector<std::string>& argv, double seconds, const std::string& output) {
    ChildProcess tool;
    if (!tool.start(argv, output)) {
        return -1;
    }
    return tool.waitForExit(seconds);
}

}  // namespace ovtest
