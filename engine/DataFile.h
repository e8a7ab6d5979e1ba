#pragma once
// Scene data: JSON files under assets/scene/, read with checks that name the file and the field of
// anything missing or malformed. Readers collect every problem instead of stopping at the first.
#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

class DataReader;

class DataFile {
 public:
  // A scene file is hand-written and small; a file past these limits is refused before it is
  // parsed, so a runaway export cannot stall start-up.
  static constexpr size_t kMaxBytes = 1024 * 1024;
  static constexpr size_t kMaxArrayElements = 4096;
  static constexpr size_t kMaxValues = 100000;

  // Loads assets/scene/<name> (for example "missiles.json"). A missing or unparsable file is an error.
  static DataFile Load(const std::string& name);
  static DataFile FromText(const std::string& name, const std::string& text);

  bool ok() const { return errors_.empty(); }
  const std::vector<std::string>& errors() const { return errors_; }
  // All errors on one line each, or empty.
  std::string ErrorText() const;
  const std::string& name() const { return name_; }
  DataReader Root();

  // Problems found from now on read "<file>:<line>: <path>: <problem>", the line being where the
  // value (or, when it is missing, the nearest enclosing value) starts in the text.
  void ReportLines() { reportLines_ = true; }
  // The line of `path` ("worlds[0].missions[1].timeLimit") in the text; a missing member is placed
  // at the value that should hold it; 1 when it cannot be placed.
  int LineOf(const std::string& path) const;

 private:
  friend class DataReader;
  std::string name_;
  bool reportLines_ = false;
  std::map<std::string, int> lines_;  // path -> line where its value (a member: its key) starts
  nlohmann::json json_;
  std::vector<std::string> errors_;
};

// A view of one JSON object or array inside a DataFile. Getters return a neutral value on error and
// record "<file>: <path>: <problem> (line N)" (or, after ReportLines(), "<file>:<line>: <path>:
// <problem>"), N being where the value starts (for a missing member, the object that lacks it). A value of the wrong JSON type is a type error ("expected a
// number, not a string") and is never also reported as out of range. Numbers must be finite in
// single precision, and coordinates stay within kMaxCoordinate unless the caller allows more.
class DataReader {
 public:
  static constexpr float kMaxCoordinate = 10000.0f;

  DataReader(DataFile& file, const nlohmann::json* node, std::string path) : file_(&file), node_(node), path_(std::move(path)) {}

  bool Has(const std::string& key) const;
  float Float(const std::string& key);
  float Float(const std::string& key, float min, float max);
  int Int(const std::string& key);
  int Int(const std::string& key, int min, int max);
  bool Bool(const std::string& key);
  std::string String(const std::string& key);
  Vector2 Vec2(const std::string& key, float limit = kMaxCoordinate);  // [x, y], each within ±limit
  float FloatOr(const std::string& key, float fallback);
  int IntOr(const std::string& key, int fallback);
  bool BoolOr(const std::string& key, bool fallback);
  std::string StringOr(const std::string& key, const std::string& fallback);

  DataReader Object(const std::string& key);
  // The array under `key`; each element is read with At().
  size_t ArraySize(const std::string& key);
  DataReader At(const std::string& key, size_t index);
  std::vector<float> Floats(const std::string& key);
  std::vector<std::string> Strings(const std::string& key);
  // Member names of this object, sorted; none when it is not an object.
  std::vector<std::string> Keys() const;

  // Records a problem of the caller's own (a value out of its allowed set, say).
  void Error(const std::string& key, const std::string& problem);
  const std::string& path() const { return path_; }
  const nlohmann::json* node() const { return node_; }

 private:
  const nlohmann::json* Get(const std::string& key, bool required);
  // The number under `key` as a finite float; false (with the problem recorded) otherwise.
  bool Number(const std::string& key, float& out);
  void TypeError(const std::string& key, const char* expected, const nlohmann::json& found);
  std::string Path(const std::string& key) const { return path_.empty() ? key : path_ + "." + key; }

  DataFile* file_;
  const nlohmann::json* node_;
  std::string path_;
};

}  // namespace engine
