/*
 * Turns a JSON text into a parsed tree plus an index of the line each value starts on, then hands
 * out typed values and gathers problems as text. A structural scan runs first, enforcing the
 * limits and filling the line index; then the parser builds the tree, and a text it rejects is
 * read again to find the line and column. Readers are light views that point into the file's tree
 * and append to its one error list, so the file must outlive them and stay in place. The scan and
 * the readers must spell paths alike, because lines are looked up by that text.
 */
#include "engine/DataFile.h"

#include <cfloat>
#include <cmath>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "engine/Resources.h"

namespace engine {
namespace {
const nlohmann::json kNull;

// Listens to a second, event-only pass over a text the parser refused, to learn where and why.
class SyntaxErrorFinder : public nlohmann::json_sax<nlohmann::json> {
 public:
  size_t position = 0;
  std::string reason;

  // The value events only answer true, which tells the parser to carry on until it meets the
  // error.
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t at, const std::string&, const nlohmann::detail::exception& e) override {
    position = at;
    // The library's text reads "[json.exception.parse_error.101] parse error at line 1, column 2:
    // syntax error while ..."; the position is ours, the reason after it is kept.
    reason = e.what();
    // Cutting after the first ": " that follows "column " drops the library's own position, which
    // would otherwise appear beside the one SyntaxError computes. A message without a column loses
    // just its bracketed prefix.
    if (size_t column = reason.find("column "); column != std::string::npos) {
      if (size_t colon = reason.find(": ", column); colon != std::string::npos) reason = reason.substr(colon + 2);
    } else if (reason.rfind("[json.exception.", 0) == 0 && reason.find("] ") != std::string::npos) {
      reason = reason.substr(reason.find("] ") + 2);
    }
    return false;
  }
};

std::string SyntaxError(const std::string& name, const std::string& text) {
  SyntaxErrorFinder finder;
  nlohmann::json::sax_parse(text, &finder);
  // The parser counts the byte it stopped at; lines and columns count from 1.
  size_t at = finder.position == 0 ? 0 : finder.position - 1;
  // An error at the end of the input can be placed past the last byte, and the loop below indexes
  // the text up to this offset.
  if (at > text.size()) at = text.size();
  size_t line = 1, lineStart = 0;
  for (size_t i = 0; i < at; ++i) {
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  }
  std::string out = name + ": line " + std::to_string(line) + ", column " + std::to_string(at - lineStart + 1) + ": not valid JSON";
  if (!finder.reason.empty()) out += " (" + finder.reason + ")";
  return out;
}

// Supplies the "not ..." half of type errors, so each text has to read on from "expected a number,
// not".
std::string Describe(const nlohmann::json& v) {
  switch (v.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::object: return "an object";
    case nlohmann::json::value_t::array: return "an array";
    case nlohmann::json::value_t::string: return "a string";
    case nlohmann::json::value_t::boolean: return "true or false";
    case nlohmann::json::value_t::number_float: return "a number with a fraction";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned: return "a whole number";
    default: return "something else";
  }
}

// Short and exact enough for a message: 0.1, 25, 1e+06.
std::string Format(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

// The range test matters as much as the finite one: 1e39 is a finite double but lies beyond
// FLT_MAX, and converting it to float would be undefined. Callers test this before they narrow.
bool FiniteFloat(double v) { return std::isfinite(v) && std::fabs(v) <= static_cast<double>(FLT_MAX); }

// One pass over the text before the parser sees it: the line each value starts on, by the path the
// readers name it with, and the counts the limits apply to. It only follows the structure; whatever
// it cannot follow is left for the parser to report as a syntax error.
class Outline {
 public:
  Outline(const std::string& text, std::map<std::string, int>& lines) : text_(text), lines_(lines) {}

  // Empty when within the limits, else the reason (with its line) the file is refused.
  std::string Scan() {
    SkipSpace();
    Value("");
    return problem_;
  }

 private:
  // Lines are counted here and in String(), the two places that step over newlines, so whitespace
  // must be skipped through this function to keep line_ right.
  void SkipSpace() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\r' || text_[at_] == '\n')) {
      if (text_[at_] == '\n') ++line_;
      ++at_;
    }
  }

  // True once a limit was broken, the structure was lost or the text ran out. Code that reads
  // text_[at_] checks this or the size first.
  bool Stop() const { return !problem_.empty() || broken_ || at_ >= text_.size(); }

  // Keeps only the first refusal, with the line the cursor is on at that moment.
  void Refuse(const std::string& why) {
    if (problem_.empty()) problem_ = "line " + std::to_string(line_) + ": " + why;
  }

  // A string's content, escapes decoded enough for member names; the cursor ends after it.
  std::string String() {
    std::string out;
    // Steps over the opening quote; the caller has already checked that the cursor is on one.
    ++at_;
    while (at_ < text_.size() && text_[at_] != '"') {
      char c = text_[at_++];
      if (c == '\n') ++line_;
      // A plain character is copied as it is. A backslash as the very last byte also lands here,
      // as there is nothing after it to decode.
      if (c != '\\' || at_ >= text_.size()) {
        out += c;
        continue;
      }
      char e = text_[at_++];
      switch (e) {
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'u': {
          unsigned code = 0;
          for (int i = 0; i < 4 && at_ < text_.size(); ++i) {
            // Adds one hex digit: '7' gives 7 and 'e' gives 'e' - 'a' + 10 = 14. The mask keeps a
            // character that is no hex digit within four bits; the parser is left to reject such
            // text.
            code = code * 16 + static_cast<unsigned>(std::isdigit(static_cast<unsigned char>(text_[at_])) ? text_[at_] - '0'
                                                                                                      : (std::tolower(text_[at_]) - 'a' + 10) & 15);
            ++at_;
          }
          if (code < 0x80) {
            out += static_cast<char>(code);
          } else if (code < 0x800) {
            out += static_cast<char>(0xc0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3f));
          } else {
            out += static_cast<char>(0xe0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
            out += static_cast<char>(0x80 | (code & 0x3f));
          }
          break;
        }
        // Covers the quote, the backslash and the slash, which stand for themselves.
        default: out += e; break;
      }
    }
    // The text ended before a closing quote. The step below may then leave the cursor one past the
    // end, which is why Stop() compares with >= and not ==.
    if (at_ >= text_.size()) broken_ = true;
    ++at_;
    return out;
  }

  // Records and steps over one value, calling itself for members and elements. The cursor must be
  // on the value's first character and ends just after the value. Paths grow as in
  // "worlds[0].missions[1]", the form DataReader builds.
  void Value(const std::string& path) {
    if (Stop()) return;
    // Objects and arrays count as values along with what they hold. Exactly kMaxValues are
    // accepted; the next one is refused.
    if (++values_ > DataFile::kMaxValues) {
      Refuse("more than " + std::to_string(DataFile::kMaxValues) + " values in one file");
      return;
    }
    // Sets the line for the root and for array elements. A member already has an entry at its
    // key's line, and emplace leaves an existing entry alone; for the same reason a repeated key
    // keeps its first line.
    lines_.emplace(path, line_);
    const char c = text_[at_];
    if (c == '{') {
      // Objects and arrays share this count, so 64 levels pass and the 65th is refused. It also
      // bounds the recursion of this function.
      if (++depth_ > 64) return Refuse("nested too deeply");
      ++at_;
      SkipSpace();
      if (at_ < text_.size() && text_[at_] == '}') {
        ++at_;
      } else {
        while (!Stop()) {
          SkipSpace();
          // After a comma another key is required, so a trailing comma ends the scan here and the
          // parser reports it.
          if (Stop() || text_[at_] != '"') {
            broken_ = true;
            break;
          }
          // A member is placed at its key, which may sit a line above its value.
          const int keyLine = line_;
          const std::string key = String();
          const std::string member = path.empty() ? key : path + "." + key;
          lines_.emplace(member, keyLine);
          SkipSpace();
          if (Stop() || text_[at_] != ':') {
            broken_ = true;
            break;
          }
          ++at_;
          SkipSpace();
          Value(member);
          SkipSpace();
          if (Stop()) break;
          if (text_[at_] == ',') {
            ++at_;
            continue;
          }
          if (text_[at_] == '}') ++at_;
          else broken_ = true;
          break;
        }
      }
      --depth_;
    } else if (c == '[') {
      if (++depth_ > 64) return Refuse("nested too deeply");
      ++at_;
      SkipSpace();
      size_t count = 0;
      if (at_ < text_.size() && text_[at_] == ']') {
        ++at_;
      } else {
        const int startLine = line_;
        while (!Stop()) {
          // Tested before an element is read, so a list of exactly kMaxArrayElements passes and
          // the comma leading to one more is what gets it refused. The line is put back first so
          // that the message points to the start of the list's content and not to the element that
          // went over.
          if (count == DataFile::kMaxArrayElements) {
            line_ = startLine;
            Refuse("a list of more than " + std::to_string(DataFile::kMaxArrayElements) + " elements (" +
                   (path.empty() ? std::string("the top level") : path) + ")");
            return;
          }
          SkipSpace();
          Value(path + "[" + std::to_string(count++) + "]");
          SkipSpace();
          if (Stop()) break;
          if (text_[at_] == ',') {
            ++at_;
            continue;
          }
          if (text_[at_] == ']') ++at_;
          else broken_ = true;
          break;
        }
      }
      --depth_;
    } else if (c == '"') {
      String();
    } else {
      // A number or a literal: up to the next delimiter.
      while (at_ < text_.size() && std::strchr(",]}: \t\r\n", text_[at_]) == nullptr) ++at_;
    }
  }

  // Both references belong to the caller. Lines are written straight into its map, so a scan that
  // ends in a refusal leaves a partly filled map behind.
  const std::string& text_;
  std::map<std::string, int>& lines_;
  size_t at_ = 0;
  int line_ = 1;
  size_t values_ = 0;
  int depth_ = 0;
  // Set when the structure cannot be followed. It ends the scan without a message, so Scan()
  // returns empty and the parser gets to explain the error.
  bool broken_ = false;
  std::string problem_;
};

}  // namespace

// A file that cannot be loaded still yields a DataFile, with one error and a null tree, so callers
// check ok() and need not catch anything.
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

// The checks run from cheap to costly: size, then structure, then the real parse. A failure at any
// of them adds one error and leaves the tree null, so reading on from Root() reports missing
// members instead of touching a half-built tree.
DataFile DataFile::FromText(const std::string& name, const std::string& text) {
  DataFile f;
  f.name_ = name;
  if (text.size() > kMaxBytes) {
    f.errors_.push_back(name + ": the file is " + std::to_string(text.size()) + " bytes; a scene file may hold at most " +
                        std::to_string(kMaxBytes));
    return f;
  }
  if (std::string refused = Outline(text, f.lines_).Scan(); !refused.empty()) {
    f.errors_.push_back(name + ": " + refused + "; the file was not read");
    // The scan stopped part way, so its index is dropped; LineOf() then answers 1 for every path.
    f.lines_.clear();
    return f;
  }
  // Deeply nested input is refused instead of recursing without bound.
  int depth = 0;
  bool tooDeep = false;
  // The final false turns exceptions off, so invalid text comes back as a discarded value, tested
  // below.
  f.json_ = nlohmann::json::parse(
      text,
      [&](int d, nlohmann::json::parse_event_t, nlohmann::json&) {
        depth = d;
        if (depth > 64) tooDeep = true;
        return !tooDeep;
      },
      false);
  // A callback that answers false drops values without making the parse fail, so the flag needs
  // its own test.
  if (tooDeep) {
    f.errors_.push_back(name + ": nested too deeply");
    f.json_ = nullptr;
  } else if (f.json_.is_discarded()) {
    f.errors_.push_back(SyntaxError(name, text));
    f.json_ = nullptr;
  }
  return f;
}

std::string DataFile::ErrorText() const {
  std::string out;
  for (const auto& e : errors_) out += e + "\n";
  return out;
}

// The reader keeps pointers to this object and its tree. Moving or destroying the DataFile while
// readers are in use leaves them dangling.
DataReader DataFile::Root() { return DataReader(*this, &json_, ""); }

// Looks the path up and, while it is unknown, cuts off its last part. If
// "worlds[0].missions[1].timeLimit" is absent, "worlds[0].missions[1]" is tried, then
// "worlds[0].missions", and so on until only the root entry is left.
int DataFile::LineOf(const std::string& path) const {
  // A missing member is placed at the value that should have held it.
  std::string p = path;
  while (true) {
    auto it = lines_.find(p);
    if (it != lines_.end()) return it->second;
    const size_t cut = p.find_last_of(".[");
    if (cut == std::string::npos || cut == 0) break;
    p.resize(cut);
  }
  auto top = lines_.find("");
  return top == lines_.end() ? 1 : top->second;
}

// Finds a member and, when it is required, records its absence. A member whose value is null
// counts as found, so the getters report it as a type error and not as missing. The pointer leads
// into the file's tree.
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
  // A member that is there names its own line; a missing one, the value that should hold it.
  const std::string line = std::to_string(file_->LineOf(Path(key)));
  if (file_->reportLines_) {
    file_->errors_.push_back(file_->name_ + ":" + line + ": " + Path(key) + ": " + problem);
    return;
  }
  file_->errors_.push_back(file_->name_ + ": " + Path(key) + ": " + problem + " (line " + line + ")");
}

void DataReader::TypeError(const std::string& key, const char* expected, const nlohmann::json& found) {
  Error(key, std::string("expected ") + expected + ", not " + Describe(found));
}

bool DataReader::Number(const std::string& key, float& out) {
  // Cleared first, so every failing path leaves the caller with 0.
  out = 0.0f;
  const auto* v = Get(key, true);
  if (!v) return false;
  if (!v->is_number()) {
    TypeError(key, "a number", *v);
    return false;
  }
  const double d = v->get<double>();
  if (!FiniteFloat(d)) {
    Error(key, "must be a finite number, got " + Format(d));
    return false;
  }
  out = static_cast<float>(d);
  return true;
}

float DataReader::Float(const std::string& key) {
  float f = 0.0f;
  Number(key, f);
  return f;
}

float DataReader::Float(const std::string& key, float min, float max) {
  float f = 0.0f;
  // Number() comes first so that a missing or mistyped value, read as 0, is not reported a second
  // time as out of range. Comparing after the narrowing lets a JSON 0.1 meet a minimum of 0.1f. A
  // value outside the range is recorded but still returned unclamped.
  if (Number(key, f) && (f < min || f > max)) {
    Error(key, "must be between " + Format(min) + " and " + Format(max) + ", got " + Format(f));
  }
  return f;
}

int DataReader::Int(const std::string& key) {
  const auto* v = Get(key, true);
  if (!v) return 0;
  // Decided by how the number is written: 3 is accepted, while 3.0 is stored as a float and
  // refused.
  if (!v->is_number_integer()) {
    TypeError(key, "a whole number", *v);
    return 0;
  }
  // Unsigned values are compared as uint64_t, because one above INT64_MAX would turn negative as
  // int64_t and slip under the upper bound.
  const bool tooBig = v->is_number_unsigned() ? v->get<uint64_t>() > uint64_t(INT32_MAX) : v->get<int64_t>() > INT32_MAX;
  if (tooBig || (!v->is_number_unsigned() && v->get<int64_t>() < INT32_MIN)) {
    Error(key, "out of range");
    return 0;
  }
  return static_cast<int>(v->get<int64_t>());
}

int DataReader::Int(const std::string& key, int min, int max) {
  // Int() returns 0 on failure, which is also a valid reading, so a grown error list is what tells
  // the two apart. Without this, a missing key with a minimum of 1 would be reported twice.
  const size_t before = file_->errors_.size();
  int n = Int(key);
  if (file_->errors_.size() == before && (n < min || n > max)) {
    Error(key, "must be between " + std::to_string(min) + " and " + std::to_string(max) + ", got " + std::to_string(n));
  }
  return n;
}

bool DataReader::Bool(const std::string& key) {
  const auto* v = Get(key, true);
  if (!v) return false;
  if (!v->is_boolean()) {
    TypeError(key, "true or false", *v);
    return false;
  }
  return v->get<bool>();
}

std::string DataReader::String(const std::string& key) {
  const auto* v = Get(key, true);
  if (!v) return {};
  if (!v->is_string()) {
    TypeError(key, "a string", *v);
    return {};
  }
  return v->get<std::string>();
}

Vector2 DataReader::Vec2(const std::string& key, float limit) {
  const auto* v = Get(key, true);
  if (!v) return {};
  if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number()) {
    // An array of the wrong length or content gets a message about its shape, since "not an array"
    // would be untrue of it.
    if (v->is_array()) Error(key, "expected [x, y], two numbers");
    else TypeError(key, "[x, y]", *v);
    return {};
  }
  const double x = (*v)[0].get<double>(), y = (*v)[1].get<double>();
  // The limit itself is allowed. If either coordinate fails, both are dropped.
  if (!FiniteFloat(x) || !FiniteFloat(y) || std::fabs(x) > limit || std::fabs(y) > limit) {
    Error(key, "each coordinate must be between " + Format(-limit) + " and " + Format(limit) + ", got [" + Format(x) + ", " +
                   Format(y) + "]");
    return {};
  }
  return {static_cast<float>(x), static_cast<float>(y)};
}

// The fallback applies only when the key is absent. A member that is present with a wrong type,
// null included, is an error and gives the getter's neutral value, not the fallback.
float DataReader::FloatOr(const std::string& key, float fallback) { return Has(key) ? Float(key) : fallback; }
int DataReader::IntOr(const std::string& key, int fallback) { return Has(key) ? Int(key) : fallback; }
bool DataReader::BoolOr(const std::string& key, bool fallback) { return Has(key) ? Bool(key) : fallback; }
std::string DataReader::StringOr(const std::string& key, const std::string& fallback) {
  return Has(key) ? String(key) : fallback;
}

// Always returns a usable reader. When the member is missing or no object, the reader stands on
// the shared null with the full path, so each required read through it records its own error and
// the optional ones give their fallback.
DataReader DataReader::Object(const std::string& key) {
  const auto* v = Get(key, true);
  if (v && !v->is_object()) {
    TypeError(key, "an object", *v);
    v = nullptr;
  }
  return DataReader(*file_, v ? v : &kNull, Path(key));
}

// Gives 0 on error, so a loop over the elements simply does not run.
size_t DataReader::ArraySize(const std::string& key) {
  const auto* v = Get(key, true);
  if (!v) return 0;
  if (!v->is_array()) {
    TypeError(key, "an array", *v);
    return 0;
  }
  return v->size();
}

// Records nothing itself: ArraySize() has already reported a bad array, and an index past the end
// gives a reader on the shared null whose required reads then fail.
DataReader DataReader::At(const std::string& key, size_t index) {
  const auto* v = Get(key, false);
  const nlohmann::json* e = (v && v->is_array() && index < v->size()) ? &(*v)[index] : &kNull;
  return DataReader(*file_, e, Path(key) + "[" + std::to_string(index) + "]");
}

// All or nothing: the first bad element ends the read and gives an empty list, so a caller never
// sees a shortened one. The index goes into the error's key, as in "speeds[3]", which lets
// LineOf() find that element's own line.
std::vector<float> DataReader::Floats(const std::string& key) {
  std::vector<float> out;
  const auto* v = Get(key, true);
  if (!v) return out;
  if (!v->is_array()) {
    TypeError(key, "an array of numbers", *v);
    return out;
  }
  for (size_t i = 0; i < v->size(); ++i) {
    const auto& e = (*v)[i];
    if (!e.is_number()) {
      Error(key + "[" + std::to_string(i) + "]", "expected a number, not " + Describe(e));
      return {};
    }
    if (!FiniteFloat(e.get<double>())) {
      Error(key + "[" + std::to_string(i) + "]", "must be a finite number, got " + Format(e.get<double>()));
      return {};
    }
    out.push_back(static_cast<float>(e.get<double>()));
  }
  return out;
}

// Follows the same rule as Floats(): one element that is no string empties the whole result.
std::vector<std::string> DataReader::Strings(const std::string& key) {
  std::vector<std::string> out;
  const auto* v = Get(key, true);
  if (!v) return out;
  if (!v->is_array()) {
    TypeError(key, "an array of strings", *v);
    return out;
  }
  for (size_t i = 0; i < v->size(); ++i) {
    const auto& e = (*v)[i];
    if (!e.is_string()) {
      Error(key + "[" + std::to_string(i) + "]", "expected a string, not " + Describe(e));
      return {};
    }
    out.push_back(e.get<std::string>());
  }
  return out;
}

std::vector<std::string> DataReader::Keys() const {
  std::vector<std::string> out;
  if (!node_ || !node_->is_object()) return out;
  for (const auto& [k, v] : node_->items()) out.push_back(k);
  return out;
}

}  // namespace engine
