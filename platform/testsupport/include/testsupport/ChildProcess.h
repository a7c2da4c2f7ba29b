#pragma once
// A second process for a test of what one process sees of another's doing
// (a folder held by one, refused to the other). The child is forked from the
// test, so it must be started while the test runs no other thread: it runs
// one task, sends the parent the byte the task returns and then waits,
// holding whatever the task took, until the parent ends it or goes away.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

class CChildProcess {
 public:
  CChildProcess() = default;
  // Kills the child when it still runs.
  ~CChildProcess() { Kill(); }
  CChildProcess(const CChildProcess&) = delete;
  CChildProcess& operator=(const CChildProcess&) = delete;

  // Forks a child that runs `task` and sends its byte; returns that byte, or
  // 0 when no child could be made or it ended without sending one. The
  // child leaves through _exit, so nothing of the test runs in it after
  // the task.
  char Run(const std::function<char()>& task) {
    int answer[2], hold[2];
    if (::pipe(answer) != 0) return 0;
    if (::pipe(hold) != 0) {
      CloseBoth(answer);
      return 0;
    }
    m_pid = ::fork();
    if (m_pid == 0) {
      ::close(answer[0]);
      ::close(hold[1]);
      const char byte = task();
      const bool bSent = ::write(answer[1], &byte, 1) == 1;
      // Waits until the parent closes its end (or ends): no byte ever comes.
      char none = 0;
      while (::read(hold[0], &none, 1) > 0) {
      }
      ::_exit(bSent ? 0 : 1);
    }
    ::close(answer[1]);
    ::close(hold[0]);
    m_fdHold = hold[1];
    char byte = 0;
    if (m_pid < 0 || ::read(answer[0], &byte, 1) != 1) byte = 0;
    ::close(answer[0]);
    return byte;
  }

  // Kills the child (SIGKILL, so it ends as a killed program does) and
  // waits for its end.
  void Kill() {
    if (m_pid > 0) {
      ::kill(m_pid, SIGKILL);
      ::waitpid(m_pid, nullptr, 0);
    }
    m_pid = -1;
    if (m_fdHold >= 0) ::close(m_fdHold);
    m_fdHold = -1;
  }

 private:
  static void CloseBoth(int fds[2]) {
    ::close(fds[0]);
    ::close(fds[1]);
  }
  pid_t m_pid = -1;
  int m_fdHold = -1;  // the parent's end of the pipe the child waits on
};
