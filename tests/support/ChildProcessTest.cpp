// The guarantees the window and application tests rest on: a program started by ChildProcess
// ends when asked, even one that ignores SIGTERM, and with the test process when that dies
// first; it sees the environment, descriptors and output it was given, and nothing else.

#include "ChildProcess.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace
{
    using namespace std::chrono_literals;

    // Each test writes its child's behaviour as a shell script run by sh found on PATH.
    ChildProcess::Options shell (const std::string& script)
    {
        ChildProcess::Options options;
        options.arguments = { "sh", "-c", script };
        return options;
    }

    std::string readFile (const std::string& path)
    {
        std::ifstream in (path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::string temporaryPath (const std::string& name)
    {
        // The process id in the name keeps concurrent runs of the test program from sharing files.
        return ::testing::TempDir() + name + "-" + std::to_string (::getpid());
    }

    // Gone, or a zombie that only its new parent can still reap.
    bool hasEnded (pid_t pid)
    {
        std::ifstream stat ("/proc/" + std::to_string (pid) + "/stat");
        std::string line;
        // No stat file means the process is gone entirely.
        if (! std::getline (stat, line))
            return true;
        // The command name in parentheses may itself contain ')' or spaces, so the state letter is
        // found after the last one: "1234 (sleep) Z ..." is a zombie.
        const auto afterName = line.rfind (')');
        return afterName != std::string::npos && line.compare (afterName, 3, ") Z") == 0;
    }
}

TEST (ChildProcess, ReportsTheExitCodeOrTheSignal)
{
    // kill -TERM $$ makes the shell signal itself, so the expected code follows reap's 128 +
    // signal mapping.
    const struct { const char* script; int code; } cases[] = {
        { "exit 0", 0 },
        { "exit 7", 7 },
        { "kill -TERM $$", 128 + SIGTERM },
    };
    for (const auto& c : cases)
    {
        ChildProcess program (shell (c.script));
        ASSERT_TRUE (program.started()) << program.error();
        const auto code = program.waitForExit (10s);
        ASSERT_TRUE (code.has_value()) << c.script;
        EXPECT_EQ (*code, c.code) << c.script;
        EXPECT_FALSE (program.isRunning());
    }
}

TEST (ChildProcess, StopEndsAProgramThatIgnoresTerm)
{
    const auto log = temporaryPath ("ignores-term");
    std::remove (log.c_str());
    auto options = shell ("trap '' TERM; echo ready; exec sleep 30");   // exec keeps TERM ignored
    options.logFile = log;
    ChildProcess program (options);
    ASSERT_TRUE (program.started()) << program.error();
    // Waits up to 500 x 10 ms for "ready", so stop() comes only after the trap is set; earlier,
    // SIGTERM would end the shell and SIGKILL would go untested.
    for (int i = 0; i < 500 && readFile (log).empty(); ++i)
        std::this_thread::sleep_for (10ms);
    ASSERT_EQ (readFile (log), "ready\n");

    const auto start = std::chrono::steady_clock::now();
    // A 200 ms grace keeps the test short; the 5 s bound checks that SIGKILL followed rather than
    // waiting out sleep 30.
    program.stop (200ms);
    EXPECT_LT (std::chrono::steady_clock::now() - start, 5s);
    EXPECT_FALSE (program.isRunning());
    // The exit code is cached after stop, so a zero wait returns it without polling.
    EXPECT_EQ (program.waitForExit (0ms), 128 + SIGKILL);
    EXPECT_TRUE (hasEnded (program.pid()));
    std::remove (log.c_str());
}

TEST (ChildProcess, GetsItsEnvironmentAndEmptyInputAndAppendsToItsLog)
{
    const auto log = temporaryPath ("environment");
    // The log already holds a line, so the expected text shows the child appends rather than
    // truncates.
    std::ofstream (log) << "earlier\n";
    ::setenv ("VASKIRIN_CHILD_TEST_UNSET", "inherited", 1);
    ::setenv ("VASKIRIN_CHILD_TEST_KEPT", "inherited", 1);

    auto options = shell ("echo \"$A ${VASKIRIN_CHILD_TEST_UNSET:-unset} $VASKIRIN_CHILD_TEST_KEPT\"; "
                          "if read line; then echo input; else echo no input; fi; echo error >&2");
    options.environment = { { "A", "given" } };
    options.unsetEnvironment = { "VASKIRIN_CHILD_TEST_UNSET" };
    options.logFile = log;
    ChildProcess program (options);
    ASSERT_EQ (program.waitForExit (10s), 0);
    // A comes from the options, the unset variable falls back to "unset", the kept one is
    // inherited, read fails on /dev/null, and stderr shares the log.
    EXPECT_EQ (readFile (log), "earlier\ngiven unset inherited\nno input\nerror\n");

    ::unsetenv ("VASKIRIN_CHILD_TEST_UNSET");
    ::unsetenv ("VASKIRIN_CHILD_TEST_KEPT");
    std::remove (log.c_str());
}

// The descriptor arrives as 3 wherever it was, also when it already is 3 (where dup2 would leave
// its close-on-exec flag set).
TEST (ChildProcess, PassesOneDescriptorAsThree)
{
    for (const bool alreadyThree : { false, true })
    {
        SCOPED_TRACE (alreadyThree ? "already 3" : "elsewhere");
        int ends[2];
        // Both ends close on exec, so the child can get the write end only through passDescriptor.
        ASSERT_EQ (::pipe2 (ends, O_CLOEXEC), 0);
        int pass = ends[1];
        int savedThree = -1;
        if (alreadyThree)
        {
            // Keeps any descriptor the test program already has at 3, copied to 10 or above, so it
            // can be put back afterwards.
            savedThree = ::fcntl (3, F_GETFD) != -1 ? ::fcntl (3, F_DUPFD_CLOEXEC, 10) : -1;
            // dup3 with O_CLOEXEC leaves the flag set on 3, the case ChildProcess clears with
            // fcntl.
            ASSERT_EQ (::dup3 (ends[1], 3, O_CLOEXEC), 3);
            ::close (ends[1]);
            pass = 3;
        }

        auto options = shell ("echo passed >&3");
        options.passDescriptor = pass;
        ChildProcess program (options);
        EXPECT_EQ (program.waitForExit (10s), 0);

        // The parent's write end must be gone before reading: read returns 0 only once no writer
        // remains, and the child has already exited.
        if (alreadyThree && savedThree >= 0)
            ::dup3 (savedThree, 3, O_CLOEXEC), ::close (savedThree);
        else
            ::close (pass);
        std::string received;
        char buffer[64];
        for (ssize_t got; (got = ::read (ends[0], buffer, sizeof (buffer))) > 0;)
            received.append (buffer, static_cast<size_t> (got));
        ::close (ends[0]);
        EXPECT_EQ (received, "passed\n");
    }
}

TEST (ChildProcess, AProgramNotOnThePathDoesNotStart)
{
    ChildProcess::Options options;
    options.arguments = { "vaskirin-no-such-program" };
    ChildProcess missing (options);
    EXPECT_FALSE (missing.started());
    EXPECT_FALSE (missing.isRunning());
    EXPECT_NE (missing.error().find ("vaskirin-no-such-program"), std::string::npos) << missing.error();
    // An empty name finds nothing.
    EXPECT_EQ (ChildProcess::findProgram (""), "");

    // A folder of that name on the path is no program.
    const auto folder = temporaryPath ("path");
    ASSERT_EQ (::mkdir (folder.c_str(), 0755), 0);
    ASSERT_EQ (::mkdir ((folder + "/vaskirin-folder").c_str(), 0755), 0);
    // Saved so PATH can be restored after pointing it at the test folder.
    const std::string path = std::getenv ("PATH") != nullptr ? std::getenv ("PATH") : "";
    ::setenv ("PATH", folder.c_str(), 1);
    // findProgram accepts only regular executable files, so a folder of that name does not match.
    EXPECT_EQ (ChildProcess::findProgram ("vaskirin-folder"), "");
    ::setenv ("PATH", path.c_str(), 1);
    ::rmdir ((folder + "/vaskirin-folder").c_str());
    ::rmdir (folder.c_str());
}

// A test program that crashes takes what it started with it.
TEST (ChildProcess, EndsWhenTheTestProcessDies)
{
    int ends[2];
    ASSERT_EQ (::pipe (ends), 0);
    // The forked process plays the test program, so it can die without ending the real test.
    const pid_t testProcess = ::fork();
    ASSERT_GE (testProcess, 0);
    if (testProcess == 0)
    {
        ::close (ends[0]);
        ChildProcess::Options options;
        options.arguments = { "sleep", "30" };
        ChildProcess sleeper (options);
        const pid_t pid = sleeper.pid();
        // Once it runs the program (before, it would end on its own check of its parent).
        for (int i = 0; i < 500 && readFile ("/proc/" + std::to_string (pid) + "/comm") != "sleep\n"; ++i)
            std::this_thread::sleep_for (10ms);
        // Sends the sleeper's pid, then dies by SIGKILL so no destructor calls stop(); only the
        // parent-death signal can end sleep.
        if (::write (ends[1], &pid, sizeof (pid)) != sizeof (pid))
            ::_exit (1);
        ::raise (SIGKILL);
    }
    ::close (ends[1]);
    pid_t sleeper = -1;
    const bool told = ::read (ends[0], &sleeper, sizeof (sleeper)) == sizeof (sleeper);
    ::close (ends[0]);
    int status = 0;
    ::waitpid (testProcess, &status, 0);
    ASSERT_TRUE (told);
    ASSERT_GT (sleeper, 0);

    bool ended = false;
    // hasEnded also accepts a zombie, since the sleeper now belongs to a new parent that reaps it.
    for (int i = 0; i < 500 && ! (ended = hasEnded (sleeper)); ++i)
        std::this_thread::sleep_for (10ms);
    EXPECT_TRUE (ended) << "process " << sleeper << " outlived the process that started it";
    // Cleans up so a failure does not leave sleep 30 running.
    if (! ended)
        ::kill (sleeper, SIGKILL);
}
