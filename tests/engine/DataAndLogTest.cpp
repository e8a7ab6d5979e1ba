#include <gtest/gtest.h>

#include "engine/DataFile.h"
#include "engine/Log.h"

using namespace engine;

TEST(Log, CaptureSeesExactLinesAndLevels) {
  LogCapture cap;
  Log::Warning("[WalletManager]: {Add} x");
  Log::Info("hello");
  EXPECT_EQ(cap.Count("[WalletManager]: {Add} x"), 1u);
  EXPECT_EQ(cap.CountLevel(LogLevel::Warning), 1u);
  ASSERT_EQ(cap.Lines().size(), 2u);
  EXPECT_EQ(cap.Lines()[1].text, "hello");
}

TEST(DataFile, ErrorsNameTheFileAndTheField) {
  auto f = DataFile::FromText("missiles.json", R"({"kinds":[{"speed":"fast"},{"speed":15}],"count":2.5})");
  auto root = f.Root();
  EXPECT_EQ(root.ArraySize("kinds"), 2u);
  EXPECT_EQ(root.At("kinds", 1).Float("speed"), 15.0f);
  root.At("kinds", 0).Float("speed");
  root.Int("count");
  root.Object("camera").Float("size");
  ASSERT_FALSE(f.ok());
  EXPECT_EQ(f.errors()[0], "missiles.json: kinds[0].speed: expected a number");
  EXPECT_EQ(f.errors()[1], "missiles.json: count: expected an integer");
  EXPECT_EQ(f.errors()[2], "missiles.json: camera: missing");
}

TEST(DataFile, MalformedAndDeepInputIsAnErrorNotACrash) {
  EXPECT_FALSE(DataFile::FromText("a.json", "{\"x\": [1, 2").ok());
  EXPECT_FALSE(DataFile::FromText("b.json", std::string(5000, '[') + std::string(5000, ']')).ok());
  EXPECT_FALSE(DataFile::Load("no-such-file.json").ok());
}
