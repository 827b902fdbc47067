#pragma once
// ChildProcess: a program of the build run out of process, as a user or the session runs it, that a
// test can signal, hold still (SIGSTOP, waited for until the process is stopped, so that what the
// test then sees on disk cannot change under it), let go on, and wait for.

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class ChildProcess {
public:
    // Starts `executable` with `arguments` after its name, `folder` as its current folder and
    // `environment` ("NAME=VALUE" each) as its whole environment.
    ChildProcess(const std::string& executable, const std::vector<std::string>& arguments,
                 const std::filesystem::path& folder, const std::vector<std::string>& environment);
    // Kills the process when it still runs.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t Pid() const { return m_pid; }
    // True once the process has ended (looked at without waiting).
    bool Ended();
    // Sends `signal` while the process runs.
    void Signal(int signal);
    // Stops the process and waits until it is stopped; false when it ended first.
    bool Hold();
    // Lets a held process go on.
    void Release();
    // The exit code; nullopt when the process does not end within `timeoutSeconds` or ends by a signal.
    std::optional<int> WaitForExit(int timeoutSeconds = 60);
    // The signal that ended the process; nullopt while it runs or when it exited.
    std::optional<int> EndingSignal();

private:
    // Records the process's end when `status` tells of it.
    void Note(int status);

    pid_t m_pid = -1;
    std::optional<int> m_status;  // of the ended process
};
