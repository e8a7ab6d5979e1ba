#pragma once
// A record kept as JSON text in the store. Subclasses say which fields are persisted.
#include <memory>
#include <string>

namespace tarvik {

// How much of a stored text a record could take in.
enum class SaveReadResult {
  Complete,    // every part read
  Partial,     // readable, but some parts of the wrong shape were left out
  Unreadable,  // not a record at all: nothing was taken
};

class SaveData {
 public:
  virtual ~SaveData() = default;

  virtual std::string ToJSON() const = 0;
  // Fills this object from the text. Never throws.
  virtual SaveReadResult FromJSON(const std::string& json) = 0;

  // A new T (default constructed) filled from the text; `result` says how well it was read.
  template <typename T>
  static std::shared_ptr<T> FromJSON(const std::string& json, SaveReadResult* result = nullptr) {
    auto data = std::make_shared<T>();
    SaveReadResult r = static_cast<SaveData&>(*data).FromJSON(json);
    if (result != nullptr) *result = r;
    return data;
  }
};

}  // namespace tarvik
