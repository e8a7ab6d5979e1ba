/*
 * Checks the log capture and the JSON reader, largely through the exact messages they leave. A
 * getter that meets a bad field adds an error and returns a zero or empty value, so a caller can
 * read on and find several faults in one pass, listed in the order of the reads. Text that is
 * malformed or too large is refused as a whole, with a single error.
 */
#include <gtest/gtest.h>

#include "engine/DataFile.h"
#include "engine/Log.h"

using namespace engine;

TEST(Log, CaptureSeesExactLinesAndLevels) {
  // Must exist before the messages are written, since it records from here on.
  LogCapture cap;
  Log::Warning("[WalletManager]: {Add} x");
  Log::Info("hello");
  EXPECT_EQ(cap.Count("[WalletManager]: {Add} x"), 1u);
  EXPECT_EQ(cap.CountLevel(LogLevel::Warning), 1u);
  ASSERT_EQ(cap.Lines().size(), 2u);
  EXPECT_EQ(cap.Lines()[1].text, "hello");
}

TEST(DataFile, ErrorsNameTheFileTheFieldAndTheLine) {
  auto f = DataFile::FromText("missiles.json", "{\"kinds\": [\n  {\"speed\":\n   \"fast\"},\n  {\"speed\": 15}],\n \"count\": 2.5}");
  auto root = f.Root();
  EXPECT_EQ(root.ArraySize("kinds"), 2u);
  EXPECT_EQ(root.At("kinds", 1).Float("speed"), 15.0f);
  root.At("kinds", 0).Float("speed");
  root.Int("count");
  // Reading on from an object that isn't there is allowed; the error names the object.
  root.Object("camera").Float("size");
  ASSERT_FALSE(f.ok());
  EXPECT_EQ(f.errors()[0], "missiles.json: kinds[0].speed: expected a number, not a string (line 2)");
  EXPECT_EQ(f.errors()[1], "missiles.json: count: expected a whole number, not a number with a fraction (line 5)");
  // A member is placed at its key; a missing one at the object that lacks it.
  EXPECT_EQ(f.errors()[2], "missiles.json: camera: missing (line 1)");
}

TEST(DataFile, OversizedFilesAndListsAreRefusedBeforeParsing) {
  auto list = [](size_t n) {
    std::string text = "{\"a\": 1,\n \"spawnPoints\": [";
    for (size_t i = 0; i < n; ++i) text += i == 0 ? "[0,0]" : ",[0,0]";
    return text + "]}";
  };
  struct Case {
    const char* name;
    std::string text;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"a list over the limit", list(DataFile::kMaxArrayElements + 1),
       "w.json: line 2: a list of more than 4096 elements (spawnPoints); the file was not read"},
      {"two million elements", [] {
         // "[0" and "]" are 3 bytes and 1,999,999 times ",0" adds 3,999,998, which gives the
         // 4000001 in the message.
         std::string s = "[0";
         for (int i = 1; i < 2'000'000; ++i) s += ",0";
         return s + "]";
       }(),
       "w.json: the file is 4000001 bytes; a scene file may hold at most 1048576"},
      {"many values in small lists", [] {
         std::string s = "[";
         // 4000 lists of 26 make 104000 values, while the outer list stays under 4096 elements and
         // the text under the byte limit, so only the total can refuse it.
         for (int i = 0; i < 4000; ++i) s += i == 0 ? "[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26]" : ",[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26]";
         return s + "]";
       }(),
       "w.json: line 1: more than 100000 values in one file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto f = DataFile::FromText("w.json", c.text);
    ASSERT_EQ(f.errors().size(), 1u);
    // rfind with position 0 matches at the start only, so this compares a prefix.
    EXPECT_EQ(f.errors()[0].rfind(c.expected, 0), 0u) << f.errors()[0];
  }
  // At the limit it is read as usual.
  auto atLimit = DataFile::FromText("w.json", list(DataFile::kMaxArrayElements));
  EXPECT_TRUE(atLimit.ok());
  EXPECT_EQ(atLimit.Root().ArraySize("spawnPoints"), DataFile::kMaxArrayElements);
}

TEST(DataFile, MalformedAndDeepInputIsAnErrorNotACrash) {
  EXPECT_FALSE(DataFile::FromText("a.json", "{\"x\": [1, 2").ok());
  // The brackets balance, so the depth of 5000 is the only reason to refuse it.
  EXPECT_FALSE(DataFile::FromText("b.json", std::string(5000, '[') + std::string(5000, ']')).ok());
  EXPECT_FALSE(DataFile::Load("no-such-file.json").ok());
}

TEST(DataFile, SyntaxErrorsGiveLineAndColumn) {
  struct Case {
    const char* text;
    // A prefix of the error. Columns count from 1, and text that breaks off is placed one past its
    // end: 11 characters give column 12.
    const char* expected;
  } cases[] = {
      {"{\n  \"a\": 1,\n  \"b\": }\n", "c.json: line 3, column 8: not valid JSON (syntax error while parsing value"},
      {"{\"x\": [1, 2", "c.json: line 1, column 12: not valid JSON"},
      {"", "c.json: line 1, column 1: not valid JSON"},
      {"{\"a\": 1}\n\n  x", "c.json: line 3, column 3: not valid JSON"},
      {"{\"a\":\n 1e400}", "c.json: line 2, column 6: not valid JSON (number overflow parsing '1e400')"},
  };
  for (const auto& c : cases) {
    auto f = DataFile::FromText("c.json", c.text);
    ASSERT_EQ(f.errors().size(), 1u) << c.text;
    EXPECT_EQ(f.errors()[0].rfind(c.expected, 0), 0u) << f.errors()[0];
  }
}

TEST(DataFile, NumbersAndVectorsMustBeFiniteAndSane) {
  auto f = DataFile::FromText("d.json", R"({"huge": 1e39, "offset": [1e308, -1e308], "far": [20001, 0],
    "near": [-3.5, 9999], "speed": "fast", "count": 40, "size": 5000000000, "list": [1, "2"]})");
  auto root = f.Root();
  // 1e39 fits a double but not a float, whose largest value is about 3.4e38.
  EXPECT_EQ(root.Float("huge"), 0.0f);
  EXPECT_EQ(root.Vec2("offset"), Vector2());
  EXPECT_EQ(root.Vec2("far"), Vector2());
  EXPECT_EQ(root.Vec2("near"), Vector2(-3.5f, 9999.0f));
  // The same field passed with the default bound of 10000; with 100 the 9999 is refused and the
  // whole vector becomes zero.
  EXPECT_EQ(root.Vec2("near", 100.0f), Vector2());
  root.Float("speed", 0.0f, 10.0f);  // a type error, not also a range error
  root.Int("count", 1, 25);
  // 5000000000 is above 2147483647, the largest 32-bit int.
  root.Int("size");
  // One bad element empties the whole list; the valid 1 isn't kept.
  EXPECT_TRUE(root.Floats("list").empty());
  // Comparing the whole list also proves that no read added a second error.
  EXPECT_EQ(f.errors(), (std::vector<std::string>{
                            "d.json: huge: must be a finite number, got 1e+39 (line 1)",
                            "d.json: offset: each coordinate must be between -10000 and 10000, got [1e+308, -1e+308] (line 1)",
                            "d.json: far: each coordinate must be between -10000 and 10000, got [20001, 0] (line 1)",
                            "d.json: near: each coordinate must be between -100 and 100, got [-3.5, 9999] (line 2)",
                            "d.json: speed: expected a number, not a string (line 2)",
                            "d.json: count: must be between 1 and 25, got 40 (line 2)",
                            "d.json: size: out of range (line 2)",
                            "d.json: list[1]: expected a number, not a string (line 2)",
                        }));
}
