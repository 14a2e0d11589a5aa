// log_test.cpp -- the diagnostic log and the timing probe's report.
#include "support.h"

#include "shell/clock.h"
#include "shell/log.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

TEST(Log, WritesEachLineAndFlushesAtOnce)
{
    ScratchFolder folder;
    OpenLog();
    LogLine("LoadOpt();");
    LogLine("LoadAudio();\n");
    LogLine("konec");
    // Read while the log is still open: every line is already on disk.
    EXPECT_EQ(folder.Read("zapis.txt"), "LoadOpt();\nLoadAudio();\n\nkonec\n");
    OpenLog();   // a new run starts an empty log
    EXPECT_EQ(folder.Read("zapis.txt"), "");
}

TEST(Log, ALogThatCannotBeCreatedIsSkipped)
{
    ScratchFolder folder;
    remove((folder.path() + "/zapis.txt").c_str());          // the log the test started with
    mkdir((folder.path() + "/zapis.txt").c_str(), 0755);   // a folder in its way
    testing::internal::CaptureStdout();
    OpenLog();
    LogLine("nothing to write to");
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "Log zapis.txt nelze vytvorit\n");
}

TEST(TimingProbe, ReportsEveryThousandCalls)
{
    ScratchFolder folder;
    OpenLog();
    ResetTimingProbe();
    // The first period starts at tick 0, not at the first measured call.
    Uint32 now = 5000;
    for (int i = 0; i < 1000; ++i) {
        SetFakeTicks(now);
        TimingStart();
        now += 2;
        SetFakeTicks(now);
        TimingStop();
        now += 3;
        if (i == 998) {
            EXPECT_EQ(folder.Read("zapis.txt"), "");
        }
    }
    EXPECT_EQ(folder.Read("zapis.txt"), "2000 z 9997\n\n");
    // The next period counts from the report; a start without a stop adds nothing.
    TimingStart();
    SetFakeTicks(now + 500);
    for (int i = 0; i < 1000; ++i) {
        TimingStart();
        TimingStop();
    }
    EXPECT_EQ(folder.Read("zapis.txt"), "2000 z 9997\n\n0 z 503\n\n");
    UseRealClocks();
    UseFakeDelay(true);
}

}  // namespace
