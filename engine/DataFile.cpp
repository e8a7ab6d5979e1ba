#include "engine/DataFile.h"

#include "engine/Resources.h"

namespace engine {
namespace {
const nlohmann::json kNull;
}

DataFile DataFile::Load(const std::string& name) {
  auto text = Resources::LoadText("scene/" + name);
  if (!text) {
    DataFile f;
    f.name_ = name;
    f.errors_.push_back(name + ": file not found under assets/scene/");
    return f;
  }
  return FromText(name, *text);
}

DataFile DataFile::FromText(const std::string& name, const std::string& text) {
  DataFile f;
  f.name_ = name;
  // Deeply nested input is refused instead of recursing without bound.
  int depth = 0;
  bool tooDeep = false;
  f.json_ = nlohmann::json::parse(
      text,
      [&](int d, nlohmann::json::parse_event_t, nlohmann::json&) {
        depth = d;
        if (depth > 64) tooDeep = true;
        return !tooDeep;
      },
      false);
  if (tooDeep) {
    f.errors_.push_back(name + ": nested too deeply");
    f.json_ = nullptr;
  } else if (f.json_.is_discarded()) {
    f.errors_.push_back(name + ": not valid JSON");
    f.json_ = nullptr;
  }
  return f;
}

std::string DataFile::ErrorText() const {
  std::string out;
  for (const auto& e : errors_) out += e + "\n";
  return out;
}

DataReader DataFile::Root() { return DataReader(*this, &json_, ""); }

const nlohmann::json* DataReader::Get(const std::string& key, bool required) {
  if (!node_ || !node_->is_object()) {
    if (required) Error(key, "missing (the enclosing value is not an object)");
    return nullptr;
  }
  auto it = node_->find(key);
  if (it == node_->end()) {
    if (required) Error(key, "missing");
    return nullptr;
  }
  return &*it;
}

bool DataReader::Has(const std::string& key) const { return node_ && node_->is_object() && node_->contains(key); }

void DataReader::Error(const std::string& key, const std::string& problem) {
  file_->errors_.push_back(file_->name_ + ": " + Path(key) + ": " + problem);
}

float DataReader::Float(const std::string& key) {
  const auto* v = Get(key, true);
  if (!v) return 0.0f;
  if (!v->is_number()) {
    Error(key, "expected a number");
    return 0.0f;
  }
  return v->get<float>();
}

float DataReader::Float(const std::string& key, float min, float max) {
  float f = Float(key);
  if (Has(key) && (f < min || f > max)) {
    Error(key, "must be between " + std::to_string(min) + " and " + std::to_string(max));
  }
  return f;
}

int DataReader::Int(const std::string& key) {
  const auto* v = Get(key, true);
  if (!v) return 0;
  if (!v->is_number_integer()) {
    Error(key, "expected an integer");
    return 0;
  }
  auto n = v->get<int64_t>();
  if (n < INT32_MIN || n > INT32_MAX) {
    Error(key, "out of range");
    return 0;
  }
  return static_cast<int>(n);
}

int DataReader::Int(const std::string& key, int min, int max) {
  int n = Int(key);
  if (Has(key) && (n < min || n > max)) {
    Error(key, "must be between " + std::to_string(min) + " and " + std::to_string(max));
  }
  return n;
}

bool DataReader::Bool(const std::string& key) {
  const auto* v = Get(key, true);
  if (!v) return false;
  if (!v->is_boolean()) {
    Error(key, "expected true or false");
    return false;
  }
  return v->get<bool>();
}

std::string DataReader::String(const std::string& key) {
  const auto* v = Get(key, true);
  if (!v) return {};
  if (!v->is_string()) {
    Error(key, "expected a string");
    return {};
  }
  return v->get<std::string>();
}

Vector2 DataReader::Vec2(const std::string& key) {
  const auto* v = Get(key, true);
  if (!v) return {};
  if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number()) {
    Error(key, "expected [x, y]");
    return {};
  }
  return {(*v)[0].get<float>(), (*v)[1].get<float>()};
}

float DataReader::FloatOr(const std::string& key, float fallback) { return Has(key) ? Float(key) : fallback; }
int DataReader::IntOr(const std::string& key, int fallback) { return Has(key) ? Int(key) : fallback; }
bool DataReader::BoolOr(const std::string& key, bool fallback) { return Has(key) ? Bool(key) : fallback; }
std::string DataReader::StringOr(const std::string& key, const std::string& fallback) {
  return Has(key) ? String(key) : fallback;
}

DataReader DataReader::Object(const std::string& key) {
  const auto* v = Get(key, true);
  if (v && !v->is_object()) {
    Error(key, "expected an object");
    v = nullptr;
  }
  return DataReader(*file_, v ? v : &kNull, Path(key));
}

size_t DataReader::ArraySize(const std::string& key) {
  const auto* v = Get(key, true);
  if (!v) return 0;
  if (!v->is_array()) {
    Error(key, "expected an array");
    return 0;
  }
  return v->size();
}

DataReader DataReader::At(const std::string& key, size_t index) {
  const auto* v = Get(key, false);
  const nlohmann::json* e = (v && v->is_array() && index < v->size()) ? &(*v)[index] : &kNull;
  return DataReader(*file_, e, Path(key) + "[" + std::to_string(index) + "]");
}

std::vector<float> DataReader::Floats(const std::string& key) {
  std::vector<float> out;
  const auto* v = Get(key, true);
  if (!v) return out;
  if (!v->is_array()) {
    Error(key, "expected an array of numbers");
    return out;
  }
  for (const auto& e : *v) {
    if (!e.is_number()) {
      Error(key, "expected an array of numbers");
      return {};
    }
    out.push_back(e.get<float>());
  }
  return out;
}

}  // namespace engine
