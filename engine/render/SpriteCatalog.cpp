#include "engine/render/SpriteCatalog.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine::render {
namespace {

std::optional<SpriteCatalog>& MainSlot() {
  static std::optional<SpriteCatalog> slot;
  return slot;
}

uint32_t BigEndian32(const unsigned char* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

bool ReadNumberPair(const nlohmann::json& j, float& a, float& b) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
  a = j[0].get<float>();
  b = j[1].get<float>();
  return true;
}

}  // namespace

PngSize ReadPngSize(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char head[24];
  if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return {};
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  if (!std::equal(kSignature, kSignature + 8, head)) return {};
  if (head[12] != 'I' || head[13] != 'H' || head[14] != 'D' || head[15] != 'R') return {};
  uint32_t w = BigEndian32(head + 16), h = BigEndian32(head + 20);
  if (w == 0 || h == 0 || w > 16384 || h > 16384) return {};
  return {static_cast<int>(w), static_cast<int>(h)};
}

bool ParseHexColor(const std::string& text, Color& out) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  unsigned v[4] = {0, 0, 0, 255};
  for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
    unsigned byte = 0;
    for (size_t k = 0; k < 2; ++k) {
      char c = text[1 + i * 2 + k];
      unsigned d;
      if (c >= '0' && c <= '9') d = unsigned(c - '0');
      else if (c >= 'a' && c <= 'f') d = unsigned(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F') d = unsigned(c - 'A' + 10);
      else return false;
      byte = byte * 16 + d;
    }
    v[i] = byte;
  }
  out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
  return true;
}

SpriteCatalog& SpriteCatalog::Main() {
  auto& slot = MainSlot();
  if (!slot) {
    slot = LoadFile();
    for (const auto& e : slot->errors()) Log::Error(e);
  }
  return *slot;
}

namespace {
uint64_t g_generation = 1;
}

void SpriteCatalog::SetMain(SpriteCatalog catalog) {
  MainSlot() = std::move(catalog);
  ++g_generation;
}

uint64_t SpriteCatalog::MainGeneration() { return g_generation; }

SpriteCatalog SpriteCatalog::LoadFile(const std::string& sceneFile) {
  auto text = Resources::LoadText("scene/" + sceneFile);
  if (!text) {
    SpriteCatalog c;
    c.errors_.push_back(sceneFile + ": file not found under scene/");
    return c;
  }
  return FromText(sceneFile, *text);
}

SpriteCatalog SpriteCatalog::FromText(const std::string& fileName, const std::string& json) {
  SpriteCatalog c;
  auto err = [&](const std::string& where, const std::string& what) { c.errors_.push_back(fileName + ": " + where + ": " + what); };
  nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    c.errors_.push_back(fileName + ": not a JSON object");
    return c;
  }
  if (root.contains("pixelsPerUnit")) {
    const auto& p = root["pixelsPerUnit"];
    if (p.is_number() && p.get<float>() > 0.0f) c.pixelsPerUnit_ = p.get<float>();
    else err("pixelsPerUnit", "must be a positive number");
  }
  if (root.contains("skyColor")) {
    const auto& s = root["skyColor"];
    if (!s.is_string() || !ParseHexColor(s.get<std::string>(), c.skyColor_)) err("skyColor", "must be \"#RRGGBB\"");
  }
  if (!root.contains("sprites") || !root["sprites"].is_object()) {
    err("sprites", "missing or not an object");
  } else {
    for (const auto& [id, s] : root["sprites"].items()) {
      std::string where = "sprites." + id;
      if (!s.is_object() || !s.contains("file") || !s["file"].is_string()) {
        err(where + ".file", "missing or not a string");
        continue;
      }
      SpriteInfo info;
      info.id = id;
      info.file = s["file"].get<std::string>();
      if (s.contains("pivot") && !ReadNumberPair(s["pivot"], info.pivot.x, info.pivot.y)) err(where + ".pivot", "must be [x, y]");
      if (s.contains("border")) {
        const auto& b = s["border"];
        if (b.is_array() && b.size() == 4 && std::all_of(b.begin(), b.end(), [](const auto& v) { return v.is_number() && v.template get<float>() >= 0.0f; })) {
          info.borderLeft = b[0].get<float>();
          info.borderBottom = b[1].get<float>();
          info.borderRight = b[2].get<float>();
          info.borderTop = b[3].get<float>();
        } else {
          err(where + ".border", "must be [left, bottom, right, top] of non-negative pixels");
        }
      }
      if (s.contains("pixelsPerUnit")) {
        const auto& p = s["pixelsPerUnit"];
        if (p.is_number() && p.get<float>() > 0.0f) info.pixelsPerUnit = p.get<float>();
        else err(where + ".pixelsPerUnit", "must be a positive number");
      }
      auto path = Resources::Find(info.file);
      PngSize size = path.empty() ? PngSize{} : ReadPngSize(path.string());
      if (size.width == 0) {
        err(where + ".file", path.empty() ? "\"" + info.file + "\" not found" : "\"" + info.file + "\" is not a readable PNG");
        continue;
      }
      if (size.width > kMaxImageSide || size.height > kMaxImageSide) {
        err(where + ".file", "\"" + info.file + "\" is " + std::to_string(size.width) + " x " + std::to_string(size.height) +
                                 " px, above the " + std::to_string(kMaxImageSide) + " px that phone GPUs take");
        continue;
      }
      info.width = size.width;
      info.height = size.height;
      c.sprites_[id] = std::move(info);
    }
  }
  if (root.contains("animations")) {
    if (!root["animations"].is_object()) {
      err("animations", "not an object");
    } else {
      for (const auto& [id, a] : root["animations"].items()) {
        std::string where = "animations." + id;
        AnimationInfo anim;
        anim.id = id;
        if (!a.is_object() || !a.contains("frames") || !a["frames"].is_array() || a["frames"].empty()) {
          err(where + ".frames", "missing or empty");
          continue;
        }
        if (!a.contains("length") || !a["length"].is_number() || a["length"].get<float>() <= 0.0f) {
          err(where + ".length", "must be a positive number of seconds");
          continue;
        }
        anim.length = a["length"].get<float>();
        bool good = true;
        for (const auto& f : a["frames"]) {
          if (!f.is_string()) {
            err(where + ".frames", "every frame must be a sprite id");
            good = false;
            break;
          }
          anim.frames.push_back(f.get<std::string>());
        }
        if (good) c.animations_[id] = std::move(anim);
      }
      // Frames must name sprites of this manifest.
      for (auto it = c.animations_.begin(); it != c.animations_.end();) {
        bool known = std::all_of(it->second.frames.begin(), it->second.frames.end(), [&](const std::string& f) { return c.sprites_.count(f) > 0; });
        if (!known) {
          err("animations." + it->first + ".frames", "names a sprite that is not in sprites");
          it = c.animations_.erase(it);
        } else {
          ++it;
        }
      }
    }
  }
  return c;
}

const SpriteInfo* SpriteCatalog::Find(const std::string& id) const {
  auto it = sprites_.find(id);
  return it == sprites_.end() ? nullptr : &it->second;
}

const AnimationInfo* SpriteCatalog::FindAnimation(const std::string& id) const {
  auto it = animations_.find(id);
  return it == animations_.end() ? nullptr : &it->second;
}

std::vector<std::string> SpriteCatalog::SpriteIds() const {
  std::vector<std::string> ids;
  ids.reserve(sprites_.size());
  for (const auto& [id, s] : sprites_) ids.push_back(id);
  std::sort(ids.begin(), ids.end());
  return ids;
}

void SpriteCatalog::Add(SpriteInfo sprite) {
  std::string id = sprite.id;
  sprites_[id] = std::move(sprite);
}

}  // namespace engine::render
