// The job log's lines, its rotation at 1 MB keeping three files, and reading the last jobs.
#include <gtest/gtest.h>

#include <string>

#include "qz/joblog/job_log.h"
#include "qz_test/gba_image.h"
#include "qz_test/scratch_dir.h"

namespace qz::joblog {
namespace {

JobRecord Record(int n, std::string game = "GAME") {
  JobRecord record;
  record.time = 1767348672 + n;  // 2026-01-02T10:11:12Z and on
  record.writer = "virtual:/home/u/writer";
  record.command = "write";
  record.games = {std::move(game)};
  record.outcome = n % 2 ? "failed" : "done";
  record.seconds = n;
  return record;
}

TEST(JobLogTest, ALineReadsBackAsItWasWritten) {
  JobRecord record = Record(0, "TAB\tAND \"QUOTE\"");
  record.games.push_back("NEW\nLINE");
  record.hardwareSeconds = 245.126;
  record.seconds = 1.234;
  const std::string line = RecordLine(record);
  EXPECT_EQ(line.find('\n'), std::string::npos);  // one line whatever the titles hold
  EXPECT_EQ(line,
            "{\"time\":\"2026-01-02T10:11:12Z\",\"writer\":\"virtual:/home/u/writer\",\"command\":\"write\","
            "\"games\":[\"TAB\\tAND \\\"QUOTE\\\"\",\"NEW\\nLINE\"],\"outcome\":\"done\",\"seconds\":1.23,"
            "\"hardware_seconds\":245.13}");
  const std::optional<JobRecord> back = ParseRecordLine(line);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->time, record.time);
  EXPECT_EQ(back->games, record.games);
  EXPECT_EQ(back->outcome, "done");
  EXPECT_DOUBLE_EQ(back->seconds, 1.23);
  EXPECT_DOUBLE_EQ(*back->hardwareSeconds, 245.13);

  // A title in another encoding stays on a line that parses.
  EXPECT_TRUE(ParseRecordLine(RecordLine(Record(1, "\xB0\xA1\xFF"))));
  EXPECT_EQ(RecordLine(Record(1)).find("\"hardware_seconds\":null"), RecordLine(Record(1)).size() - 24);
  for (const char* damaged : {"", "not json", "[1,2]", "{\"time\":\"yesterday\",\"writer\":\"\",\"command\":\"\","
                              "\"games\":[],\"outcome\":\"\",\"seconds\":1,\"hardware_seconds\":null}",
                              "{\"time\":\"2026-01-02T10:11:12Z\"}"}) {
    EXPECT_FALSE(ParseRecordLine(damaged)) << damaged;
  }
}

TEST(JobLogTest, RotatesAtOneMegabyteKeepingThreeFiles) {
  qz_test::ScratchDir dir;
  JobLog log(dir / "state");
  // Lines of one length, about 10 KB: a file takes 103 before the next would pass 1 MB.
  const auto line = [](int n) {
    JobRecord record = Record(n, std::string(10000, 'x'));
    record.outcome = "done";
    record.seconds = 1;
    return record;
  };
  const std::size_t lineBytes = RecordLine(line(0)).size() + 1;
  const std::size_t perFile = kRotateBytes / lineBytes;
  int n = 0;
  for (; n < static_cast<int>(perFile); ++n) ASSERT_TRUE(log.Append(line(n)).ok());
  EXPECT_FALSE(std::filesystem::exists(dir / "state/jobs.log.1"));
  ASSERT_TRUE(log.Append(line(n++)).ok());
  EXPECT_EQ(std::filesystem::file_size(dir / "state/jobs.log.1"), perFile * lineBytes);
  EXPECT_EQ(std::filesystem::file_size(dir / "state/jobs.log"), lineBytes);

  // Four more files' worth: the oldest are dropped, three stay beside the current one.
  for (; n < static_cast<int>(5 * perFile + 1); ++n) ASSERT_TRUE(log.Append(line(n)).ok());
  for (const char* kept : {"jobs.log", "jobs.log.1", "jobs.log.2", "jobs.log.3"}) {
    EXPECT_LE(std::filesystem::file_size(dir / "state" / kept), kRotateBytes) << kept;
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "state/jobs.log.4"));
  const std::vector<JobRecord> all = log.Last(0);
  ASSERT_EQ(all.size(), 3 * perFile + 1);
  EXPECT_EQ(all.front().time, Record(n - static_cast<int>(all.size())).time);
  EXPECT_EQ(all.back().time, Record(n - 1).time);
}

TEST(JobLogTest, LastReadsAcrossTheKeptFilesAndPassesDamagedLinesOver) {
  qz_test::ScratchDir dir;
  JobLog log(dir.path());
  EXPECT_TRUE(log.Last(5).empty());  // no log yet
  qz_test::WriteText(dir / "jobs.log.1", RecordLine(Record(1)) + "\n" + RecordLine(Record(2)) + "\n");
  qz_test::WriteText(dir / "jobs.log", "garbage\n" + RecordLine(Record(3)) + "\n{\"cut off");
  // A line cut off (a crash while writing) does not take the next one with it.
  ASSERT_TRUE(log.Append(Record(4)).ok());
  const std::vector<JobRecord> last = log.Last(3);
  ASSERT_EQ(last.size(), 3u);
  EXPECT_EQ(last[0].time, Record(2).time);
  EXPECT_EQ(last[1].time, Record(3).time);
  EXPECT_EQ(last[2].time, Record(4).time);
  EXPECT_EQ(log.Last(0).size(), 4u);
}

TEST(JobLogTest, AFolderThatCannotBeMadeIsNamed) {
  qz_test::ScratchDir dir;
  qz_test::WriteText(dir / "state", "a file where the folder should be");
  const Status written = JobLog(dir / "state").Append(Record(0));
  ASSERT_FALSE(written.ok());
  EXPECT_NE(written.message().find((dir / "state" / "jobs.log").string()), std::string::npos) << written.message();
}

}  // namespace
}  // namespace qz::joblog
