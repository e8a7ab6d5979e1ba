#pragma once
// The flight's scene values: the aircraft template (contact area), the aircraft catalogue and the
// camera, read from assets/scene/flight.json, aircraft.json and camera.json. Every problem is
// reported with its file and field; nothing partial is handed out.
#include <string>
#include <vector>

#include "engine/DataFile.h"
#include "engine/Math.h"
#include "engine/Template.h"
#include "flight/Aircraft.h"

namespace tarvik {

class Player;

struct AircraftData {
  int id = 0;
  std::string name;         // the same in every language
  std::string description;  // localisation key
  int price = 0;
  std::string forwardSprite, turnLeftSprite, turnRightSprite, ghostSprite;
};

struct CameraData {
  engine::Vector2 positionOffset;
  // Viewport fractions: left in x, top in y, right in width, bottom in height.
  float boundsX = 0.0f, boundsY = 1.0f, boundsWidth = 1.0f, boundsHeight = 0.0f;
  float orthographicSize = 15.0f;
};

struct FlightSceneData {
  float contactRadius = 0.0f;
  float spriteScale = 1.0f;
  std::string shieldSprite;
  std::string highSpeedSprite;
  int sortingOrder = 0;
  std::vector<AircraftData> aircraft;
  CameraData camera;

  // Reads the three files from assets/scene/; false (with every problem in `errors`) when any is
  // missing or malformed.
  static bool Load(FlightSceneData& out, std::vector<std::string>& errors);
  // The same from texts already read (tests).
  static bool Parse(const std::string& flightJson, const std::string& aircraftJson, const std::string& cameraJson,
                    FlightSceneData& out, std::vector<std::string>& errors);
  static bool Read(engine::DataFile& flight, engine::DataFile& aircraft, engine::DataFile& camera, FlightSceneData& out,
                   std::vector<std::string>& errors);

  engine::Template<Player> MakePlayerTemplate() const;
  std::vector<Aircraft> MakeCatalogue() const;
};

}  // namespace tarvik
