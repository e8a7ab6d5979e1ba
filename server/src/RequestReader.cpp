/*
 * Turns request targets and JSON bodies into checked values, or into reasons for refusing them.
 * The body readers start with ReadObject, which rejects empty, deeply nested or malformed text,
 * and then take fields through ReadInteger and ReadString; names and user ids also pass CheckText.
 * In the score and run bodies a bad field adds its reason and reading goes on, so a client can
 * learn of several mistakes from one reply. ReadTarget stops at its first error instead. No state
 * is shared between calls, and the caller's Errors list is only appended to.
 */
#include "server/src/RequestReader.h"

#include <charconv>
#include <limits>
#include <nlohmann/json.hpp>

#include "common/Base64.h"
#include "common/PercentEncoding.h"

namespace tarvik::server {

namespace {

using nlohmann::json;

constexpr int kMaxDepth = 8;
constexpr int64_t kMaxInt = std::numeric_limits<int32_t>::max();

// Nesting depth outside strings; the JSON reader itself is not recursive, but nothing we accept
// nests deeper than two levels and deep documents are costly to hold.
bool NestsTooDeep(std::string_view text) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        // Skips the escaped character, so that an escaped quote does not end the string.
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      // Eight levels open at once are accepted and the ninth is refused. Surplus closing brackets
      // can take the depth below zero, but such text is not well-formed JSON and the parser turns
      // it away.
      if (++depth > kMaxDepth) return true;
    } else if (c == '}' || c == ']') {
      --depth;
    }
  }
  return false;
}

std::optional<json> ReadObject(std::string_view body, Errors& errors) {
  if (body.empty()) {
    errors.push_back("the body is empty; a JSON object is expected");
    return std::nullopt;
  }
  if (NestsTooDeep(body)) {
    errors.push_back("the body nests too deeply");
    return std::nullopt;
  }
  // The last argument turns exceptions off: a syntax error gives a discarded value, which is
  // tested next.
  json j = json::parse(body, nullptr, false);
  if (j.is_discarded()) {
    errors.push_back("the body is not well-formed JSON");
    return std::nullopt;
  }
  if (!j.is_object()) {
    errors.push_back("the body must be a JSON object");
    return std::nullopt;
  }
  return j;
}

// Gives the whole number stored under a name, or nullopt after adding one reason. Both ends of the
// range are allowed, and max must not be negative because it is also compared as unsigned. A value
// written 5.0 is refused, since the parser holds it as floating point.
std::optional<int64_t> ReadInteger(const json& object, const char* name, int64_t min, int64_t max, Errors& errors) {
  const auto found = object.find(name);
  if (found == object.end()) {
    errors.push_back(std::string("\"") + name + "\" is missing");
    return std::nullopt;
  }
  std::optional<int64_t> value;
  // Tested first because is_number_integer is true for unsigned numbers too. Comparing before the
  // cast keeps a number above the int64_t range from turning negative; value then stays empty and
  // the range error below is given.
  if (found->is_number_unsigned()) {
    const auto u = found->get<uint64_t>();
    if (u <= static_cast<uint64_t>(max)) value = static_cast<int64_t>(u);
  } else if (found->is_number_integer()) {
    value = found->get<int64_t>();
  } else {
    errors.push_back(std::string("\"") + name + "\" must be a whole number");
    return std::nullopt;
  }
  if (!value || *value < min || *value > max) {
    errors.push_back(std::string("\"") + name + "\" must be from " + std::to_string(min) + " to " + std::to_string(max));
    return std::nullopt;
  }
  return value;
}

std::optional<std::string> ReadString(const json& object, const char* name, Errors& errors) {
  const auto found = object.find(name);
  if (found == object.end()) {
    errors.push_back(std::string("\"") + name + "\" is missing");
    return std::nullopt;
  }
  if (!found->is_string()) {
    errors.push_back(std::string("\"") + name + "\" must be a string");
    return std::nullopt;
  }
  return found->get<std::string>();
}

}  // namespace

bool IsKnownSocialPlatform(int64_t id) { return id == 1 || id == 2; }
// Mode 3, which runs and their boards accept, is not known here.
bool IsKnownGameMode(int64_t id) { return id == 1 || id == 2; }

// Decodes each sequence to its code point, because the lead byte alone cannot rule out every
// overlong form or surrogate. For example E2 82 AC starts as 2, becomes 0x82 with the second byte
// and 0x20AC with the third. Empty text is valid.
bool IsValidUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    size_t extra = 0;
    uint32_t cp = 0;
    if (c >= 0xC2 && c <= 0xDF) {
      extra = 1;
      cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      extra = 2;
      cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      extra = 3;
      cp = c & 0x07;
    } else {
      return false;  // a continuation byte first, an overlong lead (C0, C1) or past U+10FFFF (F5..FF)
    }
    // i + extra is the index of the last byte needed, so this keeps the loop below inside the
    // text.
    if (i + extra >= text.size()) return false;  // cut short
    for (size_t k = 1; k <= extra; ++k) {
      const auto d = static_cast<unsigned char>(text[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (d & 0x3F);
    }
    // Catches what the lead byte let through: E0 80 80 decodes to 0, below 0x800; ED A0 80 to the
    // surrogate 0xD800; F4 90 80 80 to 0x110000.
    if ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF)) {
      return false;
    }
    i += extra + 1;
  }
  return true;
}

// Adds at most one reason, for the first rule broken. The limit counts bytes, not characters, so a
// letter encoded in two bytes uses up two.
bool CheckText(std::string_view what, std::string_view text, size_t maxBytes, bool mayBeEmpty, Errors& errors) {
  if (text.empty() && !mayBeEmpty) {
    errors.push_back(std::string(what) + " is empty");
    return false;
  }
  if (text.size() > maxBytes) {
    errors.push_back(std::string(what) + " is longer than " + std::to_string(maxBytes) + " bytes");
    return false;
  }
  if (!IsValidUtf8(text)) {
    errors.push_back(std::string(what) + " is not valid UTF-8");
    return false;
  }
  for (char c : text) {
    // Looking at single bytes is enough: in valid UTF-8 the bytes of a longer sequence are all
    // 0x80 or above.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
      errors.push_back(std::string(what) + " holds control characters");
      return false;
    }
  }
  return true;
}

std::optional<int64_t> ReadDecimal(std::string_view text) {
  const bool negative = !text.empty() && text[0] == '-';
  const std::string_view digits = negative ? text.substr(1) : text;
  // Refuses an empty text, a lone "-" and spellings such as "007", so that a number cannot be
  // padded with zeros into a second form.
  if (digits.empty() || (digits.size() > 1 && digits[0] == '0')) return std::nullopt;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  int64_t value = 0;
  // The spelling is settled by now, so what can still fail is the range: 9223372036854775808 is
  // one past the largest int64_t and gives nullopt.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<Target> ReadTarget(std::string_view target, Errors& errors) {
  if (target.empty() || target[0] != '/') {
    errors.push_back("the request target must be a path");
    return std::nullopt;
  }
  Target out;
  const auto question = target.find('?');
  // The target is split before it is decoded, so an encoded %3F, %26 or %3D stays part of its
  // path, name or value.
  const auto path = common::PercentDecode(target.substr(0, question));
  if (!path || !IsValidUtf8(*path)) {
    errors.push_back(path ? "the path is not valid UTF-8" : "the path holds a broken percent-encoding");
    return std::nullopt;
  }
  out.path = *path;
  if (question == std::string_view::npos) return out;
  std::string_view rest = target.substr(question + 1);
  while (!rest.empty()) {
    const auto amp = rest.find('&');
    const std::string_view pair = rest.substr(0, amp);
    rest = amp == std::string_view::npos ? std::string_view() : rest.substr(amp + 1);
    if (pair.empty()) continue;
    // Only the first "=" divides: a=b=c gives the name a and the value b=c, and a pair without "="
    // gets an empty value.
    const auto eq = pair.find('=');
    const auto name = common::PercentDecode(pair.substr(0, eq));
    const auto value = common::PercentDecode(eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1));
    if (!name || !value) {
      errors.push_back("the query holds a broken percent-encoding");
      return std::nullopt;
    }
    // Every name and value is text: bytes that are not UTF-8 would reach the store as a key no
    // score can match (SQLite) or as an encoding error reported as an outage (PostgreSQL).
    if (!IsValidUtf8(*name) || !IsValidUtf8(*value)) {
      errors.push_back("the query parameter \"" + (IsValidUtf8(*name) ? *name : std::string("?")) + "\" is not valid UTF-8");
      return std::nullopt;
    }
    // emplace does not overwrite, so a repeated name is noticed here. Names are compared after
    // decoding: a=1&%61=2 counts as the same name twice.
    if (!out.query.emplace(*name, *value).second) {
      errors.push_back("the query parameter \"" + *name + "\" is given twice");
      return std::nullopt;
    }
  }
  return out;
}

std::optional<ScoreBody> ReadScoreBody(std::string_view body, const Limits& limits, Errors& errors) {
  const auto object = ReadObject(body, errors);
  if (!object) return std::nullopt;
  // The caller's list may already hold reasons, so success is judged by whether it grew during
  // this call.
  const size_t before = errors.size();
  ScoreBody out;
  if (auto v = ReadString(*object, "playerName", errors)) {
    // A platform may give a player no display name; their score still counts.
    if (CheckText("\"playerName\"", *v, limits.maxNameBytes, true, errors)) out.playerName = std::move(*v);
  }
  if (auto v = ReadString(*object, "socialPlatformUserId", errors)) {
    if (CheckText("\"socialPlatformUserId\"", *v, limits.maxUserIdBytes, false, errors)) out.socialPlatformUserId = std::move(*v);
  }
  if (auto v = ReadInteger(*object, "socialPlatformId", 1, 2, errors)) out.socialPlatformId = *v;
  if (auto v = ReadInteger(*object, "gameModeId", 1, 2, errors)) out.gameModeId = *v;
  if (auto v = ReadInteger(*object, "score", 0, kMaxInt, errors)) out.score = *v;
  if (auto v = ReadString(*object, "hash", errors)) {
    bool hex = v->size() == 40;
    for (char c : *v) hex = hex && ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'));
    if (hex) {
      out.hash = std::move(*v);
    } else {
      errors.push_back("\"hash\" must be 40 lower-case hexadecimal digits");
    }
  }
  if (errors.size() != before) return std::nullopt;
  return out;
}

std::optional<RunBody> ReadRunBody(std::string_view body, const Limits& limits, Errors& errors) {
  const auto object = ReadObject(body, errors);
  if (!object) return std::nullopt;
  const size_t before = errors.size();
  RunBody out;
  if (auto v = ReadString(*object, "playerName", errors)) {
    if (CheckText("\"playerName\"", *v, limits.maxNameBytes, true, errors)) out.playerName = std::move(*v);
  }
  if (auto v = ReadString(*object, "socialPlatformUserId", errors)) {
    if (CheckText("\"socialPlatformUserId\"", *v, limits.maxUserIdBytes, false, errors)) out.socialPlatformUserId = std::move(*v);
  }
  if (auto v = ReadInteger(*object, "socialPlatformId", 1, 2, errors)) out.socialPlatformId = *v;
  if (auto v = ReadInteger(*object, "gameModeId", 1, 3, errors)) {
    // The range check admits 1 to 3, so the mode in the middle needs a refusal of its own.
    if (*v == 2) {
      errors.push_back("\"gameModeId\" must be 1 (survival) or 3 (daily): campaign runs are not replayed");
    } else {
      out.gameModeId = *v;
    }
  }
  if (auto v = ReadInteger(*object, "score", 0, kMaxInt, errors)) out.score = *v;
  if (auto v = ReadInteger(*object, "survivalMillis", 0, kMaxInt, errors)) out.survivalMillis = *v;
  if (auto v = ReadInteger(*object, "dailyDay", 0, 99991231, errors)) out.dailyDay = *v;
  if (auto v = ReadString(*object, "record", errors)) {
    // The length of the text is tested before decoding, so that one which cannot fit is not
    // decoded at all. The limit of 65536 bytes becomes 65538 / 3 * 4 = 87384 characters.
    if (v->empty()) {
      errors.push_back("\"record\" is empty");
    } else if (v->size() > (kMaxRunRecordBytes + 2) / 3 * 4) {
      errors.push_back("\"record\" is larger than " + std::to_string(kMaxRunRecordBytes) + " bytes");
    } else if (auto bytes = common::Base64Decode(*v)) {
      // Needed as well, because the limit on the text is rounded up to whole groups of four: 87384
      // characters without padding decode to 65538 bytes, two too many.
      if (bytes->size() > kMaxRunRecordBytes) {
        errors.push_back("\"record\" is larger than " + std::to_string(kMaxRunRecordBytes) + " bytes");
      } else {
        out.record = std::move(*bytes);
      }
    } else {
      errors.push_back("\"record\" must be standard padded Base64 without spaces or line breaks");
    }
  }
  if (errors.size() != before) return std::nullopt;
  return out;
}

std::optional<int64_t> ReadAircraftBody(std::string_view body, Errors& errors) {
  const auto object = ReadObject(body, errors);
  if (!object) return std::nullopt;
  return ReadInteger(*object, "aircraftId", 1, kMaxInt, errors);
}

std::string IntegrityText(const std::vector<std::string>& keys, const ScoreBody& body) {
  return keys.at(0) + body.socialPlatformUserId + keys.at(1) + std::to_string(body.socialPlatformId) + keys.at(2) +
         std::to_string(body.score) + keys.at(3) + std::to_string(body.gameModeId) + keys.at(4);
}

}  // namespace tarvik::server
