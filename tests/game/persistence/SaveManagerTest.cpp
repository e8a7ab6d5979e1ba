/*
 * Checks how the player's record travels between memory and PlayerPrefs. SaveManger hands out one
 * shared TarvikSaveData, the tests change it, and Save writes it as compact JSON under a single
 * key. Discard drops the object in memory, so the next request parses the stored text again, which
 * is how the tests imitate a new run. While reading, `goalType` decides the class of each goal
 * entry, and entries that do not fit are left out. Text that cannot be read in full is copied to a
 * backup key before a new record can replace it.
 */
#include "persistence/SaveManger.h"

#include <gtest/gtest.h>

#include "engine/storage/PlayerPrefs.h"
#include "persistence/FlyAwayGoalSaveData.h"
#include "persistence/GoalSaveDataConverter.h"
#include "persistence/SimpleGoalSaveData.h"
#include "persistence/TakeControlGoalSaveData.h"
#include "persistence/TarvikSaveData.h"
#include "support/TempPrefs.h"

namespace tarvik {
namespace {

using engine::PlayerPrefs;

// SaveManger's record is static and outlives a test, so it is discarded on both sides. Discard
// must not save: LoadStored relies on the text it has just stored surviving the call.
class SaveManagerTest : public test::PrefsTest {
 protected:
  void SetUp() override { SaveManger::Discard(); }
  void TearDown() override { SaveManger::Discard(); }
  // Written out instead of taken from SaveManger, so that a changed key fails a test. Records
  // stored under the former key would no longer be found.
  const std::string key = "com.quenlow.tarvik:game-save";
  // Repeated calls give the same object until Discard, so a change made through one call is what
  // Save writes later.
  std::shared_ptr<TarvikSaveData> Record() { return SaveManger::GetSaveData<TarvikSaveData>(); }
  // Loads `text` as if it had been stored by an earlier run.
  std::shared_ptr<TarvikSaveData> LoadStored(const std::string& text) {
    // The order matters: the text is stored first, then the cached record is dropped, and only
    // then does the request parse. Without Discard the old object would come back and the text
    // would never be read.
    PlayerPrefs::SetString(key, text);
    SaveManger::Discard();
    return Record();
  }
};

TEST_F(SaveManagerTest, FirstStartHasNoGoalsAndSavesTheExactCompactForm) {
  EXPECT_EQ(SaveManger::GetSaveKey(), key);
  auto record = Record();
  // No value, as opposed to an empty list, means that goals were never saved. It is written as
  // null.
  EXPECT_FALSE(record->GetGoals().has_value());
  EXPECT_EQ(record->GetGoal(1), nullptr);
  EXPECT_FALSE(record->HasAlreadyPlayed());
  record->SetAlreadyPlayed(true);
  EXPECT_TRUE(SaveManger::Save());
  // Compared character by character, so member order and spacing are part of the check. An empty
  // list of unpaid goals is not written at all.
  EXPECT_EQ(PlayerPrefs::GetString(key), R"({"goals":null,"alreadyPlayed":true})");
}

TEST_F(SaveManagerTest, TheEndOfARunLeavesTheRecordInTheDatabaseFileItself) {
  Record()->SetAlreadyPlayed(true);
  ASSERT_TRUE(SaveManger::Save());
  // Brought to disk off the frame: once that sync is done, a copy of the file alone, as a backup
  // tool would take it while the game runs on.
  ASSERT_TRUE(PlayerPrefs::Store().WaitForSync(5000));
  const auto copy = data.path() / "copy.db";
  std::filesystem::copy_file(data.path() / PlayerPrefs::kFileName, copy);
  // A second store opened on the copy can only know what is in that file, so nothing held by the
  // running store can make the check pass.
  engine::KeyValueStore alone(copy);
  EXPECT_EQ(alone.GetString(key), R"({"goals":null,"alreadyPlayed":true})");
}

// Without a requested record there is nothing to write. Save reports false and leaves the key
// alone instead of storing a default record.
TEST_F(SaveManagerTest, SaveBeforeAnyRequestWritesNothing) {
  EXPECT_FALSE(SaveManger::Save());
  EXPECT_FALSE(PlayerPrefs::HasKey(key));
}

TEST_F(SaveManagerTest, EmptyStoredTextIsANewRecord) {
  auto record = LoadStored("");
  EXPECT_FALSE(record->GetGoals().has_value());
  EXPECT_FALSE(record->HasAlreadyPlayed());
  EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(SaveManagerTest, EntriesRoundTripInTheirOwnClassesAndForms) {
  auto record = Record();
  record->SaveGoal(std::make_shared<SimpleGoalSaveData>(9, GoalType::CollectToken, 3));
  record->SaveGoal(std::make_shared<FlyAwayGoalSaveData>(34, 812.57f, GoalType::FlyAway));
  record->SaveGoal(std::make_shared<TakeControlGoalSaveData>(1, 5, 2));
  record->SaveGoal(std::make_shared<FlyAwayGoalSaveData>(4, 300.0f, GoalType::FlyAway));
  SaveManger::Save();
  // Goals appear in the order they were saved, not by id, and each class writes its own members
  // before `id` and `goalType`. Floats use their short form, 812.57, and a whole value keeps its
  // ".0".
  EXPECT_EQ(PlayerPrefs::GetString(key),
            R"({"goals":[{"amount":3,"id":9,"goalType":2},{"currentDistance":812.57,"id":34,"goalType":3},)"
            R"({"turnLeftCount":5,"turnRightCount":2,"id":1,"goalType":1},{"currentDistance":300.0,"id":4,"goalType":3}],)"
            R"("alreadyPlayed":false})");

  // Forces the next request to rebuild everything from the stored text; otherwise the same objects
  // would be compared with themselves.
  SaveManger::Discard();
  auto again = Record();
  // GetGoal returns the base type, so these casts are what proves that each entry came back in its
  // own class.
  auto simple = std::dynamic_pointer_cast<SimpleGoalSaveData>(again->GetGoal(9));
  auto fly = std::dynamic_pointer_cast<FlyAwayGoalSaveData>(again->GetGoal(34));
  auto take = std::dynamic_pointer_cast<TakeControlGoalSaveData>(again->GetGoal(1));
  ASSERT_TRUE(simple && fly && take);
  EXPECT_EQ(simple->GetAmount(), 3);
  EXPECT_EQ(simple->GetGoalType(), GoalType::CollectToken);
  // Exact equality is intended: the short decimal form must read back as the very same float.
  EXPECT_EQ(fly->GetCurrentDistance(), 812.57f);
  EXPECT_EQ(take->GetTurnLeftCount(), 5);
  EXPECT_EQ(take->GetTurnRightCount(), 2);
  EXPECT_EQ(take->GetGoalType(), GoalType::TakeControl);
}

// An id occurs once in the list. Saving 2, 3 and then 2 again removes the first entry and appends
// the new one, giving 3, 2 with the later amount of 4.
TEST_F(SaveManagerTest, SavingAGoalAgainMovesItToTheEnd) {
  auto record = Record();
  record->SaveGoal(std::make_shared<SimpleGoalSaveData>(2, GoalType::CollectToken, 1));
  record->SaveGoal(std::make_shared<SimpleGoalSaveData>(3, GoalType::PlayGame, 1));
  record->SaveGoal(std::make_shared<SimpleGoalSaveData>(2, GoalType::CollectToken, 4));
  ASSERT_EQ(record->GetGoals()->size(), 2u);
  EXPECT_EQ(record->GetGoals()->at(0)->GetId(), 3);
  EXPECT_EQ(record->GetGoals()->at(1)->GetId(), 2);
  EXPECT_EQ(std::dynamic_pointer_cast<SimpleGoalSaveData>(record->GetGoal(2))->GetAmount(), 4);
}

TEST_F(SaveManagerTest, StoredEntriesOfEveryShape) {
  auto record = LoadStored(
      R"({"goals":[{"amount":12,"id":19,"goalType":2},{"id":20,"goalType":2},{"amount":1,"id":8,"goalType":8},)"
      R"({"amount":1,"id":50,"goalType":12},{"id":60},"text",{"amount":"many","id":61,"goalType":2},)"
      R"({"amount":4294967296,"id":62,"goalType":2},{"currentDistance":12.5,"id":34,"goalType":3,"extra":[1]}],)"
      R"("alreadyPlayed":true})");
  EXPECT_TRUE(record->HasAlreadyPlayed());
  EXPECT_EQ(std::dynamic_pointer_cast<SimpleGoalSaveData>(record->GetGoal(19))->GetAmount(), 12);
  // A missing amount is no error and reads as 0.
  EXPECT_EQ(std::dynamic_pointer_cast<SimpleGoalSaveData>(record->GetGoal(20))->GetAmount(), 0);
  EXPECT_NE(std::dynamic_pointer_cast<SimpleGoalSaveData>(record->GetGoal(8)), nullptr);
  EXPECT_EQ(std::dynamic_pointer_cast<FlyAwayGoalSaveData>(record->GetGoal(34))->GetCurrentDistance(), 12.5f);
  // Dropped in turn: 50 for its unsupported type 12, 60 for having no type, 61 for an amount that
  // is text, and 62 because 4294967296 does not fit a 32-bit int. The bare "text" entry goes too,
  // so four of the nine remain.
  for (int left : {50, 60, 61, 62}) EXPECT_EQ(record->GetGoal(left), nullptr) << left;
  EXPECT_EQ(record->GetGoals()->size(), 4u);
  EXPECT_TRUE(log.Contains("[GoalSaveDataConverter]: {Create} O tipo de Goal 12 NÃO é suportado."));
  // This line comes from entry 60: a missing `goalType` is reported as type 0.
  EXPECT_TRUE(log.Contains("[GoalSaveDataConverter]: {Create} O tipo de Goal 0 NÃO é suportado."));
}

TEST_F(SaveManagerTest, MissingOrNullGoalsReadAsNoSavedGoals) {
  for (const char* text : {R"({"alreadyPlayed":true})", R"({"goals":null,"alreadyPlayed":true})"}) {
    auto record = LoadStored(text);
    EXPECT_FALSE(record->GetGoals().has_value()) << text;
    EXPECT_TRUE(record->HasAlreadyPlayed()) << text;
  }
  EXPECT_FALSE(LoadStored("{}")->HasAlreadyPlayed());
  // Absent members are normal and not damage, so none of the three texts loaded above was backed
  // up.
  EXPECT_FALSE(PlayerPrefs::HasKey(SaveManger::GetBackupKey()));
}

TEST_F(SaveManagerTest, UnreadableRecordIsKeptUnderTheBackupKeyBeforeANewOneIsSaved) {
  // Besides broken syntax, valid JSON whose top level is an array, a string or a number counts as
  // unreadable, since a record must be an object.
  const char* cases[] = {"{not json", "[1,2,3]", "\"just text\"", "42",
                         R"({"goals":[{"a":[[[[[[[[[[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]]]]]]]]]}]})"};
  for (const char* text : cases) {
    // An existing backup is not overwritten by a different text, so it is removed to give each
    // case a free key.
    PlayerPrefs::DeleteKey(SaveManger::GetBackupKey());
    log.Clear();
    auto record = LoadStored(text);
    EXPECT_FALSE(record->GetGoals().has_value()) << text;
    // The copy exists as soon as the text has been read, before any Save could replace the
    // original.
    EXPECT_EQ(PlayerPrefs::GetString(SaveManger::GetBackupKey()), text);
    EXPECT_TRUE(log.Contains("Não foi possível ler o save guardado")) << text;
    record->SetAlreadyPlayed(true);
    SaveManger::Save();
    EXPECT_EQ(PlayerPrefs::GetString(SaveManger::GetBackupKey()), text);
  }
}

TEST_F(SaveManagerTest, PartlyReadableRecordKeepsWhatItCanAndBacksUpTheRest) {
  const std::string text = R"({"goals":"lots","alreadyPlayed":"yes"})";
  auto record = LoadStored(text);
  // Each member of the wrong type falls back to its default on its own, and the whole original
  // text is kept because part of it was lost.
  EXPECT_FALSE(record->GetGoals().has_value());
  EXPECT_FALSE(record->HasAlreadyPlayed());
  EXPECT_EQ(PlayerPrefs::GetString(SaveManger::GetBackupKey()), text);

  // A second, different unreadable text does not overwrite the first backup.
  LoadStored("{broken");
  EXPECT_EQ(PlayerPrefs::GetString(SaveManger::GetBackupKey()), text);
  // The second text goes under the backup key with a suffix after "-", and the log names that key.
  EXPECT_TRUE(log.Contains(SaveManger::GetBackupKey() + "-"));
}

// A value nested deep in a member the game ignores, anywhere, costs nothing else of the record.
TEST_F(SaveManagerTest, DeeplyNestedUnknownMembersAreSkippedAndTheGoalsStillRead) {
  // Valid JSON, 40 arrays deep. It is placed once inside a goal and once at the top level, each
  // time with wanted data after it, so reading has to resume at the right place.
  const std::string deep = std::string(40, '[') + "1" + std::string(40, ']');
  const std::string text = R"({"goals":[{"amount":12,"id":19,"goalType":2,"note":)" + deep +
                           R"(},{"amount":3,"id":9,"goalType":2}],"extra":{"more":)" + deep +
                           R"(},"alreadyPlayed":true,"unpaidGoals":[19]})";
  auto record = LoadStored(text);
  ASSERT_TRUE(record->GetGoals().has_value());
  EXPECT_EQ(record->GetGoals()->size(), 2u);
  EXPECT_EQ(std::dynamic_pointer_cast<SimpleGoalSaveData>(record->GetGoal(19))->GetAmount(), 12);
  EXPECT_EQ(std::dynamic_pointer_cast<SimpleGoalSaveData>(record->GetGoal(9))->GetAmount(), 3);
  EXPECT_TRUE(record->HasAlreadyPlayed());
  EXPECT_EQ(record->GetUnpaidGoals(), std::vector<int>{19});
  // What was left out is kept aside, as for any record not read in full.
  EXPECT_EQ(PlayerPrefs::GetString(SaveManger::GetBackupKey()), text);
  EXPECT_FALSE(log.Contains("Não foi possível ler o save guardado"));
}

TEST(GoalSaveDataConverterTest, ReadsOnlyObjectsOfSupportedTypes) {
  engine::LogCapture log;
  GoalSaveDataConverter converter;
  EXPECT_TRUE(converter.CanConvert(typeid(GoalSaveData)));
  // The converter answers for the base class only; the concrete class follows from `goalType`.
  EXPECT_FALSE(converter.CanConvert(typeid(SimpleGoalSaveData)));
  EXPECT_NE(converter.ReadJson(std::string_view(R"({"goalType":1,"id":1,"turnLeftCount":3})")), nullptr);
  EXPECT_EQ(converter.ReadJson(std::string_view(R"({"goalType":1,)")), nullptr);
  // A number in quotes is not accepted as a type, and the warning shows the value with its quotes.
  EXPECT_EQ(converter.ReadJson(std::string_view(R"({"goalType":"2","id":1})")), nullptr);
  EXPECT_TRUE(log.Contains(R"(O tipo de Goal "2" NÃO é suportado.)"));
  // 1e60 is beyond the largest float, about 3.4e38, so the entry is refused instead of becoming
  // infinity.
  EXPECT_EQ(converter.ReadJson(std::string_view(R"({"goalType":3,"currentDistance":1e60})")), nullptr);
}

}  // namespace
}  // namespace tarvik
