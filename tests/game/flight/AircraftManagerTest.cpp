/*
 * Checks how the current aircraft is chosen from the catalogue and the stored id, and how the
 * three JSON documents behind the flight scene are validated. The fixture loads the scene data
 * once per test, and Launch() builds a manager from it, so a test can imitate several program
 * starts by destroying one manager and launching another. What carries over between such launches
 * is the record in PrefsManager. The parser tests need no scene and pass JSON text straight to
 * FlightSceneData::Parse.
 */
#include <gtest/gtest.h>

#include "flight/AircraftManager.h"
#include "flight/FlightSceneData.h"
#include "persistence/PrefsManager.h"
#include "support/TestWorld.h"

namespace tarvik {
namespace {

class AircraftManagerTest : public test::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    std::vector<std::string> errors;
    ASSERT_TRUE(FlightSceneData::Load(data, errors)) << errors.front();
  }
  // The catalogue is passed while the component is being added, so the manager can already pick
  // its current aircraft by the time this returns. Tests seed PrefsManager before calling it.
  AircraftManager* Launch() { return Create("AircraftManager")->AddComponent<AircraftManager>(data.MakeCatalogue()); }
  FlightSceneData data;
};

TEST_F(AircraftManagerTest, FirstLaunchOwnsTheDefaultAndLaterLaunchesRestoreTheChoice) {
  AircraftManager* m = Launch();
  ASSERT_NE(m->GetCurrentAircraft(), nullptr);
  EXPECT_EQ(m->GetCurrentAircraft()->GetId(), 1);
  EXPECT_EQ(PrefsManager::GetCurrentAircraftId(), 1);
  // Launching also records the default aircraft as purchased, so the player owns something to fly
  // without buying it.
  EXPECT_TRUE(PrefsManager::IsNonConsumableAlreadyPurchased(1, m->GetCurrentAircraft()->GetName()));

  m->SetCurrentAircraft(*m->GetAircraftById(3));
  EXPECT_EQ(PrefsManager::GetCurrentAircraftId(), 3);
  // The first manager is destroyed and a frame runs before the second launch, so the id 3 found
  // afterwards has to come from the stored record.
  engine::Destroy(m->gameObject());
  Frame();

  AircraftManager* again = Launch();
  EXPECT_EQ(again->GetCurrentAircraft()->GetId(), 3);
  EXPECT_EQ(AircraftManager::GetInstance(), again);
}

TEST_F(AircraftManagerTest, StoredIdMissingFromTheCatalogueFallsBackToTheFirstAircraft) {
  PrefsManager::SetCurrentAircraftId(42);
  AircraftManager* m = Launch();
  ASSERT_NE(m->GetCurrentAircraft(), nullptr);
  EXPECT_EQ(m->GetCurrentAircraft()->GetId(), 1);
  // The fallback is reported with exactly one warning.
  EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 1u);
  EXPECT_TRUE(log.Contains("[AircraftManager]: {Awake}"));
  EXPECT_EQ(PrefsManager::GetCurrentAircraftId(), 42);  // the player's record is left alone
}

TEST_F(AircraftManagerTest, CatalogueLookupsAndAnEmptyCatalogue) {
  AircraftManager* m = Launch();
  EXPECT_EQ(m->GetAircrafts().size(), 4u);
  for (int id = 1; id <= 4; ++id) EXPECT_EQ(m->GetAircraftById(id)->GetId(), id);
  // An unknown id yields null, so callers must check the result before using it.
  EXPECT_EQ(m->GetAircraftById(5), nullptr);
  EXPECT_EQ(m->GetAircraftById(1)->GetPrice(), 0.0);

  engine::Destroy(m->gameObject());
  Frame();
  // Added without a catalogue, the manager has nothing to fall back on and its current aircraft is
  // null.
  AircraftManager* empty = Create()->AddComponent<AircraftManager>();
  EXPECT_EQ(empty->GetCurrentAircraft(), nullptr);
}

TEST(FlightSceneDataTest, MalformedFilesNameTheFileAndField) {
  // These three texts form a smallest valid set. A case swaps one of them for a broken version, so
  // the expected message can be tied to that document.
  const std::string flight = R"({"player": {"contactRadius": 0.4, "spriteScale": 1, "sortingOrder": 1, "shieldSprite": "s", "highSpeedSprite": "h"}})";
  const std::string camera = R"({"orthographicSize": 15, "positionOffset": [0, 0], "viewportBounds": {"left": 0.1, "right": 0.9, "bottom": 0.1, "top": 0.9}})";
  const std::string aircraft =
      R"({"aircraft": [{"id": 1, "name": "n", "description": "d", "price": 0, "sprites": {"forward": "f", "left": "l", "right": "r", "ghost": "g"}}]})";
  struct Case {
    std::string flight, aircraft, camera, expected;
  };
  // The fourth case strips the outer braces of the aircraft text and wraps the rest in brackets,
  // and asks for no more than the file name in the error. In "{not json" column 3 is the o of
  // "not". The value 1e308 is a valid finite double but far beyond the largest float, about
  // 3.4e38, so the range check has to come before any narrowing.
  const std::vector<Case> cases = {
      {R"({"player": {"spriteScale": 1}})", aircraft, camera, "flight.json: player.contactRadius: missing"},
      {flight, R"({"aircraft": []})", camera, "aircraft.json: aircraft: the catalogue needs at least one aircraft"},
      {flight, R"({"aircraft": [{"id": "one"}]})", camera, "aircraft.json: aircraft[0].id: expected a whole number, not a string"},
      {flight, "[" + aircraft.substr(1, aircraft.size() - 2) + "]", camera, "aircraft.json"},
      {flight, aircraft, R"({"orthographicSize": 15, "positionOffset": [0], "viewportBounds": {}})", "camera.json: positionOffset"},
      {flight, aircraft, R"({"orthographicSize": 15, "positionOffset": [0, 0], "viewportBounds": {"left": 0.9, "right": 0.1, "bottom": 0.1, "top": 0.9}})",
       "camera.json: viewportBounds.right: must be greater than left"},
      {"{not json", aircraft, camera, "flight.json: line 1, column 3: not valid JSON"},
      {flight, aircraft, R"({"orthographicSize": 15, "positionOffset": [1e308, -1e308], "viewportBounds": {"left": 0.1, "right": 0.9, "bottom": 0.1, "top": 0.9}})",
       "camera.json: positionOffset: each coordinate must be between -100 and 100"},
  };
  for (const Case& c : cases) {
    FlightSceneData out;
    std::vector<std::string> errors;
    EXPECT_FALSE(FlightSceneData::Parse(c.flight, c.aircraft, c.camera, out, errors)) << c.expected;
    bool found = false;
    // All errors are searched, because one broken document can report several fields; the entry
    // with the id "one", for example, lacks its other fields too.
    for (const auto& e : errors) found = found || e.find(c.expected) != std::string::npos;
    EXPECT_TRUE(found) << c.expected << " not in: " << (errors.empty() ? "" : errors.front());
  }
  FlightSceneData good;
  std::vector<std::string> none;
  // The unmodified texts must parse, otherwise the failures above could come from the shared base
  // rather than from the broken part.
  EXPECT_TRUE(FlightSceneData::Parse(flight, aircraft, camera, good, none));
  EXPECT_EQ(good.aircraft.size(), 1u);
}

TEST(FlightSceneDataTest, DuplicateAircraftIdsAreRejected) {
  FlightSceneData out;
  std::vector<std::string> errors;
  const std::string one = R"({"id": 2, "name": "n", "description": "d", "price": 0, "sprites": {"forward": "f", "left": "l", "right": "r", "ghost": "g"}})";
  EXPECT_FALSE(FlightSceneData::Parse(
      R"({"player": {"contactRadius": 0.4, "spriteScale": 1, "sortingOrder": 1, "shieldSprite": "s", "highSpeedSprite": "h"}})",
      "{\"aircraft\": [" + one + ", " + one + "]}",
      R"({"orthographicSize": 15, "positionOffset": [0, 0], "viewportBounds": {"left": 0.1, "right": 0.9, "bottom": 0.1, "top": 0.9}})", out,
      errors));
  ASSERT_FALSE(errors.empty());
  // Indices in messages count from zero, so aircraft[1] is the second entry, the one that repeats
  // the id.
  EXPECT_NE(errors.front().find("aircraft[1].id: repeats the id 2"), std::string::npos) << errors.front();
}

}  // namespace
}  // namespace tarvik
