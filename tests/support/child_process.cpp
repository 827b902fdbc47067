// ChildProcess: fork and execve, waitpid for the stop and the end.
#include "support/child_process.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

ChildProcess::ChildProcess(const std::string& executable, const std::vector<std::string>& arguments,
                           const std::filesystem::path& folder, const std::vector<std::string>& environment) {
    std::vector<std::string> argText{executable};
    argText.insert(argText.end(), arguments.begin(), arguments.end());
    std::vector<std::string> envText = environment;
    std::vector<char*> argv, envp;
    for (std::string& a : argText) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (std::string& e : envText) envp.push_back(e.data());
    envp.push_back(nullptr);
    const std::string folderText = folder.string();
    m_pid = fork();
    if (m_pid == 0) {
        if (chdir(folderText.c_str()) == 0) execve(executable.c_str(), argv.data(), envp.data());
        _exit(127);
    }
}

ChildProcess::~ChildProcess() {
    if (m_pid > 0 && !m_status) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
}

void ChildProcess::Note(int status) {
    if (WIFEXITED(status) || WIFSIGNALED(status)) m_status = status;
}

bool ChildProcess::Ended() {
    int status = 0;
    if (!m_status && waitpid(m_pid, &status, WNOHANG) == m_pid) Note(status);
    return m_status.has_value();
}

void ChildProcess::Signal(int signal) {
    if (m_pid > 0 && !Ended()) kill(m_pid, signal);
}

bool ChildProcess::Hold() {
    if (m_pid <= 0 || Ended()) return false;
    kill(m_pid, SIGSTOP);
    int status = 0;
    while (waitpid(m_pid, &status, WUNTRACED) == m_pid) {
        if (WIFSTOPPED(status)) return true;
        Note(status);
        if (m_status) return false;
    }
    return false;
}

void ChildProcess::Release() { Signal(SIGCONT); }

std::optional<int> ChildProcess::WaitForExit(int timeoutSeconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    while (!Ended() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!m_status || !WIFEXITED(*m_status)) return std::nullopt;
    return WEXITSTATUS(*m_status);
}

std::optional<int> ChildProcess::EndingSignal() {
    if (!Ended() || !WIFSIGNALED(*m_status)) return std::nullopt;
    return WTERMSIG(*m_status);
}
