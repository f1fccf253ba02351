#include "ui/screen_log.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "memory_text_device.hpp"

namespace kesta {
namespace {

// A run's layout: the message line is the last row, the run's text above it from row 2.
struct LogFixture {
  explicit LogFixture(int rows = 25) {
    auto owned = std::make_unique<MemoryTextDevice>(rows);
    device = owned.get();
    screen = std::make_unique<TerminalScreen>(std::move(owned));
    screen->DetectVideo();
    screen->ScreenSetUp(false, 0, true);
    log = std::make_unique<ScreenLog>(*screen);
    out.rdbuf(log.get());
  }
  std::string Row(int row) const {
    std::string text = device->Row(row);
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
  MemoryTextDevice* device;
  std::unique_ptr<TerminalScreen> screen;
  std::unique_ptr<ScreenLog> log;
  std::ostream out{nullptr};
};

TEST(ScreenLog, LinesEndedInOneWriteAreAllShown) {
  LogFixture f;
  f.out << "Checking prog.asm for symbols...\nAssembling...\n" << std::flush;
  EXPECT_EQ(f.Row(2), "Checking prog.asm for symbols...");
  EXPECT_EQ(f.Row(3), "Assembling...");
  EXPECT_GT(f.device->refreshes, 0);
}

TEST(ScreenLog, CarriageReturnRewritesTheLineAndLongLinesWrap) {
  LogFixture f;
  f.out << "prog.asm     1\rprog.asm    12\n" << std::string(85, 'x') << "\n";
  EXPECT_EQ(f.Row(2), "prog.asm    12");
  EXPECT_EQ(f.Row(3), std::string(80, 'x'));
  EXPECT_EQ(f.Row(4), "xxxxx");
}

TEST(ScreenLog, LinesScrollUpAboveTheMessageLine) {
  LogFixture f;
  for (int i = 1; i <= 30; ++i) f.out << "line " << i << "\n";
  // Rows 2 to 24 hold the last 23 rows written, the last of them still empty.
  EXPECT_EQ(f.Row(2), "line 9");
  EXPECT_EQ(f.Row(23), "line 30");
  EXPECT_EQ(f.Row(24), "");
  EXPECT_TRUE(f.Row(1).starts_with("KESTA"));
}

}  // namespace
}  // namespace kesta
