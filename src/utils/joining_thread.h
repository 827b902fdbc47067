#pragma once
// JoiningThread: a thread that is always joined. A scope left by an exception while the thread runs
// asks its work to stop and waits for it, where a joinable std::thread would end the program. What
// the work throws is kept and handed over by Join, never lost on the thread.

#include <exception>
#include <functional>
#include <thread>
#include <utility>

class JoiningThread {
public:
    // Starts body on a thread of its own. stop asks the work to end soon; it is called only when
    // the thread is destroyed unjoined, and must let the work end without the caller's help.
    JoiningThread(std::function<void()> body, std::function<void()> stop)
        : m_stop(std::move(stop)), m_thread([this, body = std::move(body)] {
              try {
                  body();
              } catch (...) {
                  m_error = std::current_exception();
              }
          }) {}
    ~JoiningThread() {
        if (!m_thread.joinable()) return;
        if (m_stop) m_stop();
        m_thread.join();
    }
    JoiningThread(const JoiningThread&) = delete;
    JoiningThread& operator=(const JoiningThread&) = delete;

    // Waits for the work to end; what it threw, if anything. Once only.
    std::exception_ptr Join() {
        m_thread.join();
        return std::move(m_error);
    }

private:
    std::function<void()> m_stop;
    std::exception_ptr m_error;  // written by the thread, read after the join
    std::thread m_thread;        // last: starts once the members above are made
};
