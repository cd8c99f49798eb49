#include "standard_output.h"

#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace pylo {
namespace {

int ProcessId()
{
#ifdef _WIN32
    return _getpid();
#else
    return ::getpid();
#endif
}

// A report file beside standard output, as a console tool keeps one: with m_nFileOutput 1 every
// report of the stream is copied into it; with any other value it only closes when it ends.
struct ReportFile {
    ReportFile(ReportStream& stream, const std::string& path, std::int32_t fileOutput)
        : file(path),
          m_nFileOutput(fileOutput)
    {
        if (m_nFileOutput == 1) stream.copy = &file;
    }

    std::ofstream file;
    std::int32_t m_nFileOutput;
};

class ReportStreamTest : public ::testing::Test {
protected:
    std::string ReadFile() const
    {
        std::ifstream in(m_path);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void TearDown() override { std::filesystem::remove(m_path); }

    // One file for each test and process: tests run side by side in processes of their own.
    const std::string m_path = ::testing::TempDir() + "report-stream-" +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
                               std::to_string(ProcessId()) + ".txt";
};

TEST_F(ReportStreamTest, MutedStreamWritesNothingAnywhere)
{
    std::string printed;
    {
        ReportStream stream;
        ReportFile copy(stream, m_path, 1);
        stream.m_bEnabled = false;
        ::testing::internal::CaptureStdout();
        ReportPrintf(stream, "status=%d %s\n", 200, "ok");
        ReportLineEnd(stream);
        printed = ::testing::internal::GetCapturedStdout();
    }
    EXPECT_EQ(printed, "");
    EXPECT_EQ(ReadFile(), "");
}

TEST_F(ReportStreamTest, FileOutputOneCopiesEveryReportIntoTheFile)
{
    ReportStream stream;
    ReportFile copy(stream, m_path, 1);
    ::testing::internal::CaptureStdout();
    ReportPrintf(stream, "status=%d ", 404);
    ReportLineEnd(stream);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "status=404 \n");
    EXPECT_EQ(ReadFile(), "status=404 \n");  // flushed at once, before the stream ends
}

TEST_F(ReportStreamTest, OtherFileOutputValuesOnlyCloseTheFileAtTheEnd)
{
    {
        ReportStream stream;
        ReportFile copy(stream, m_path, 2);
        copy.file << "kept";
        ::testing::internal::CaptureStdout();
        ReportPrintf(stream, "report");
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), "report");
        EXPECT_EQ(ReadFile(), "");  // neither copied nor flushed yet
    }
    EXPECT_EQ(ReadFile(), "kept");
}

TEST_F(ReportStreamTest, LongReportsAreCutAt255Characters)
{
    ReportStream stream;
    const std::string host(600, 'h');
    ::testing::internal::CaptureStdout();
    ReportPrintf(stream, "DNS: Could not find host - %s, aborting\n", host.c_str());
    const std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed.size(), 255u);
    EXPECT_EQ(printed.substr(0, 27), "DNS: Could not find host - ");
}

}  // namespace
}  // namespace pylo
