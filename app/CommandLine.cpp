/*
 * Turns the program's arguments into a CommandLine and builds the help text, both from one table
 * of flags. Each table row carries its own name, value placeholder, help line and a function that
 * checks the value and stores it. Parsing goes through the arguments left to right, finds the row,
 * settles where the value comes from and calls that function, where an empty string means success;
 * the first error ends the parse. A flag given twice therefore keeps its last value. Nothing here
 * checks that flags go together: a help line's "with --simulate" is advice to the reader, not a
 * rule the parser applies.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cstdio>
#include <functional>
#include <limits>

#include "engine/platform/ServiceSettings.h"
#include "online/WebAPISettings.h"
#include "ui/DailyGallery.h"
#include "ui/LeaderboardGallery.h"
#include "ui/ScreenGallery.h"
#include "ui/TarvikScreens.h"

namespace tarvik::app {
namespace {

// One row of the flag table. `value` does two jobs: Usage() prints it as the placeholder after the
// name, and ParseCommandLine() takes its being non-null to mean that the flag must have a value.
// For a flag without one, `apply` is still called, with an empty string.
struct Flag {
  const char* name;
  const char* value;  // null for a flag without a value
  const char* help;
  std::function<std::string(CommandLine&, const std::string&)> apply;  // returns an error or ""
};

// Parses the whole of `text` as a decimal number within min..max, both ends included. Returns ""
// on success or a message that starts with `flag`; `out` is written only on success, so callers
// test the returned string before they use the number.
std::string WholeNumber(const std::string& flag, const std::string& text, long long min, long long max, long long& out) {
  long long v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // from_chars stops at the first character it can't use, so the end pointer has to be compared as
  // well: "12x" parses as 12 but leaves the x. Empty text, a leading space or a leading + also end
  // here, as does a number too big for long long, which gets this message and not the range one.
  if (ec != std::errc() || end != text.data() + text.size()) return flag + " wants a whole number, got '" + text + "'";
  if (v < min || v > max) return flag + " must be from " + std::to_string(min) + " to " + std::to_string(max) + ", got " + text;
  out = v;
  return "";
}

// Looks at the last four characters only, so "shot.PNG" passes and a name shorter than the
// extension is refused before substr could be given a start beyond the string.
bool EndsWithPng(const std::string& name) {
  if (name.size() < 4) return false;
  std::string tail = name.substr(name.size() - 4);
  // Folds A-Z by hand, which keeps the result independent of the C locale.
  for (char& ch : tail) ch = static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
  return tail == ".png";
}

// The table is built on the first call and stays unchanged for the life of the program, so
// ParseCommandLine() can hold a pointer to a row. Row order is the order of the help text. A new
// flag needs only a row here, as long as CommandLine has somewhere to store it.
const std::vector<Flag>& Flags() {
  static const std::vector<Flag> flags = {
      {"--headless", nullptr, "no window: step the game on the manual clock and print what happened",
       [](CommandLine& c, const std::string&) { c.headless = true; return std::string(); }},
      {"--frames", "N", "frames of 1/60 s to run headless (default 600); a window closes, an autopilot session ends after N frames",
       [](CommandLine& c, const std::string& v) {
         long long n = 0;
         // The upper bound is int's own maximum, so the narrowing cast below can't change the
         // number. Zero frames is accepted.
         std::string e = WholeNumber("--frames", v, 0, std::numeric_limits<int>::max(), n);
         if (e.empty()) {
           c.frames = static_cast<int>(n);
           // Records that the number came from the user, which the value of `frames` alone can't
           // show when someone asks for the default count.
           c.framesGiven = true;
         }
         return e;
       }},
      {"--seed", "N", "seed of the random source; the same seed replays the same runs",
       [](CommandLine& c, const std::string& v) {
         long long n = 0;
         // Bounded by the 32-bit range, 0 to 4294967295, so a larger seed is refused instead of
         // being wrapped into a different one by the cast.
         std::string e = WholeNumber("--seed", v, 0, std::numeric_limits<uint32_t>::max(), n);
         if (e.empty()) c.seed = static_cast<uint32_t>(n);
         return e;
       }},
      {"--record", "FILE", "write the record (seed, start, inputs) of every run played, in any run form: run 1 to FILE, run N to FILE.N",
       [](CommandLine& c, const std::string& v) {
         // The literal is wrapped in std::string because a lambda without a declared return type
         // needs the same type from all its returns. An empty value can get this far as
         // `--record=`, which counts as a value given.
         if (v.empty()) return std::string("--record needs a file");
         c.recordFile = v;
         return std::string();
       }},
      {"--replay", "FILE", "with --headless: play the run recorded in FILE again; exit 0 only when it reaches the recorded score",
       [](CommandLine& c, const std::string& v) {
         if (v.empty()) return std::string("--replay needs a file");
         c.replayFile = v;
         return std::string();
       }},
      {"--daily", nullptr, "with --autopilot: fly today's daily challenge (the UTC day's sky, no stocked power-ups) instead of survival",
       [](CommandLine& c, const std::string&) { c.daily = true; return std::string(); }},
      {"--verify-worker", nullptr, "the service's verifier: replay records read from stdin (RUN <id> <nbytes>, then the bytes), a verdict a line",
       [](CommandLine& c, const std::string&) { c.verifyWorker = true; return std::string(); }},
      {"--data-dir", "DIR", "keep the player's data in DIR",
       [](CommandLine& c, const std::string& v) {
         if (v.empty()) return std::string("--data-dir needs a folder");
         c.dataDir = v;
         return std::string();
       }},
      {"--language", "NAME", "play in one of the 13 languages below instead of the desktop's",
       [](CommandLine& c, const std::string& v) {
         if (v.empty()) return std::string("--language needs a language name");
         // Kept as typed: the name isn't compared with LanguageNames() at this point.
         c.language = v;
         return std::string();
       }},
      {"--screenshot", "FILE.png", "render the frame after --frames N frames to a PNG, without a display",
       [](CommandLine& c, const std::string& v) {
         if (v.empty()) return std::string("--screenshot needs a file name");
         if (!EndsWithPng(v)) return "--screenshot writes PNG images: name the file .png, got '" + v + "'";
         c.screenshot = v;
         return std::string();
       }},
      {"--screen", "NAME", "with --screenshot: show the named screen (the screens are listed below)",
       [](CommandLine& c, const std::string& v) {
         if (v.empty()) return std::string("--screen needs a screen name");
         c.screen = v;
         return std::string();
       }},
      {"--autopilot", nullptr, "let the autopilot fly (headless: one line per run)",
       [](CommandLine& c, const std::string&) { c.autopilot = true; return std::string(); }},
      {"--runs", "K", "autopilot runs to play (default 1; with --frames N, until the frames end)",
       [](CommandLine& c, const std::string& v) {
         long long n = 0;
         std::string e = WholeNumber("--runs", v, 1, 100000, n);
         if (e.empty()) c.runs = static_cast<int>(n);
         return e;
       }},
      {"--soak", "SECONDS", "with --headless --autopilot: play for SECONDS of game time, then report memory, objects, runs and warnings",
       [](CommandLine& c, const std::string& v) {
         long long n = 0;
         std::string e = WholeNumber("--soak", v, 1, 10'000'000, n);
         if (e.empty()) c.soakSeconds = static_cast<double>(n);
         return e;
       }},
      {"--simulate", "N", "the balance simulator: N autopilot runs at each fixed level and N following the score, on every core",
       [](CommandLine& c, const std::string& v) {
         long long n = 0;
         std::string e = WholeNumber("--simulate", v, 1, 100000, n);
         if (e.empty()) c.simulateRuns = static_cast<int>(n);
         return e;
       }},
      {"--levels", "A-B", "with --simulate: the fixed levels to play (default 1-25)",
       [](CommandLine& c, const std::string& v) {
         int a = 0, b = 0;
         char extra = 0;
         // The %c is there to catch trailing text: "3-7" fills two fields and passes, "3-7x" fills
         // three and "3" only one, so both are refused. The range tests then need 1 <= A <= B <=
         // 25; A equal to B plays a single level.
         if (std::sscanf(v.c_str(), "%d-%d%c", &a, &b, &extra) != 2 || a < 1 || b < a || b > 25) {
           return "--levels wants A-B with 1 <= A <= B <= 25, got '" + v + "'";
         }
         c.simulateFirstLevel = a;
         c.simulateLastLevel = b;
         return std::string();
       }},
      {"--out", "FILE", "with --simulate: write the runs as CSV to FILE and the chart beside it as SVG",
       [](CommandLine& c, const std::string& v) {
         // Stored without a check, so an empty value leaves the field empty.
         c.simulateOut = v;
         return std::string();
       }},
      {"--continue", "take|decline", "the autopilot takes the continue a run offers, or declines it (default take)",
       [](CommandLine& c, const std::string& v) {
         if (v == "take") {
           c.takeContinue = true;
         } else if (v == "decline") {
           c.takeContinue = false;
         } else {
           // Only the two exact lower-case words are accepted, and on anything else takeContinue
           // keeps the value it had.
           return "--continue wants take or decline, got '" + v + "'";
         }
         return std::string();
       }},
      {"--counters", nullptr, "headless: also print the engine's counters (frames, fixed steps, objects, events)",
       [](CommandLine& c, const std::string&) { c.counters = true; return std::string(); }},
      {"--development", nullptr, "the development object: arrow keys raise missile alerts around the aircraft",
       [](CommandLine& c, const std::string&) { c.development = true; return std::string(); }},
      {"--mission", "W-M", "with --autopilot: fly mission M of world W (from 1, e.g. 2-5) and print its stars and time",
       [](CommandLine& c, const std::string& v) {
         const size_t dash = v.find('-');
         long long w = 0, m = 0;
         // The missing dash is tested first so that the substr calls run only with a real
         // position. The split is at the first dash: "2-5" gives world 2 and mission 5, while
         // "2-5-1" leaves "5-1" for the mission and is refused. WholeNumber's own messages are
         // dropped in favour of one that shows the expected form.
         if (dash == std::string::npos || !WholeNumber("--mission", v.substr(0, dash), 1, 1000, w).empty() ||
             !WholeNumber("--mission", v.substr(dash + 1), 1, 1000, m).empty()) {
           return "--mission wants WORLD-MISSION, such as 1-3, got '" + v + "'";
         }
         // Both numbers stay counted from 1, as the user typed them.
         c.mission = std::make_pair(static_cast<int>(w), static_cast<int>(m));
         return std::string();
       }},
      {"--level", "L", "fix the difficulty at level L instead of following the score",
       [](CommandLine& c, const std::string& v) {
         long long n = 0;
         std::string e = WholeNumber("--level", v, 1, 1000, n);
         if (e.empty()) c.level = static_cast<int>(n);
         return e;
       }},
      {"--services", "K=V,...", "how the stand-in device services behave (keys below; also services.json in the data folder)",
       [](CommandLine& c, const std::string& v) {
         // Checked here, applied by main once the data folder's settings file is read.
         const engine::platform::ServiceSettings before = engine::platform::ServiceSettings::Current();
         std::string error;
         engine::platform::ServiceSettings::ApplyFlag(v, error);
         // Put back whether or not the text was accepted, so the trial run leaves the settings in
         // force as they were. Only the text itself is kept, and only when it had no error.
         engine::platform::ServiceSettings::Current() = before;
         if (error.empty()) c.services = v;
         return error.empty() ? std::string() : "--services: " + error;
       }},
      {"--server", "URL", "the leaderboard service's address (default: the settings file's, else http://127.0.0.1:8080/)",
       [](CommandLine& c, const std::string& v) {
         // The normalised form serves only as a test here; the address is stored as it was typed.
         if (!tarvik::WebAPISettings::NormaliseBaseUri(v)) return "--server wants an http or https URL, got '" + v + "'";
         c.server = v;
         return std::string();
       }},
      {"--server-config", "FILE", "the leaderboard service's settings file (its api_key, api_secret, hash_k1..hash_k5)",
       [](CommandLine& c, const std::string& v) {
         if (v.empty()) return std::string("--server-config needs a file");
         c.serverConfig = v;
         return std::string();
       }},
      {"--frame-stats", nullptr, "at exit print frames, fps, frame time p50/p99/max, the longest frame's phases and peak RSS",
       [](CommandLine& c, const std::string&) { c.frameStats = true; return std::string(); }},
      {"--window-size", "WxH", "open the window (or make the --screenshot) at W x H (default: 9:16 fitted to the display; screenshots 540x960)",
       [](CommandLine& c, const std::string& v) {
         // Splits at the first lower-case x, so "540x960" gives 540 and 960 while "540X960" is
         // refused for having no separator.
         const auto x = v.find('x');
         long long w = 0, h = 0;
         if (x == std::string::npos) return "--window-size wants WIDTHxHEIGHT, got '" + v + "'";
         std::string e = WholeNumber("--window-size width", v.substr(0, x), 120, 16384, w);
         // The height is read only if the width was good, so the message names the first side that
         // is wrong. Each side must be from 120 to 16384.
         if (e.empty()) e = WholeNumber("--window-size height", v.substr(x + 1), 120, 16384, h);
         // Width and height are stored together or not at all.
         if (e.empty()) {
           c.windowWidth = int(w);
           c.windowHeight = int(h);
         }
         return e;
       }},
      {"--renderer", "software|gpu", "the window's renderer (default: the GPU one, unless its GL is drawn by the processor)",
       [](CommandLine& c, const std::string& v) {
         if (v != "software" && v != "gpu") return "--renderer wants software or gpu, got '" + v + "'";
         c.renderer = v;
         return std::string();
       }},
      {"--help", nullptr, "this list", [](CommandLine& c, const std::string&) { c.help = true; return std::string(); }},
  };
  return flags;
}

}  // namespace

// Applies the arguments in order and stops at the first error. The result then still holds the
// fields set by the flags before it, so a caller has to look at `error` before using commandLine.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult result;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    std::string value;
    bool inlineValue = false;
    // Only arguments that start with -- are split, and at the first = sign, so `--services=a=b`
    // passes "a=b" on as the value.
    if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      inlineValue = true;
    }
    const Flag* flag = nullptr;
    for (const Flag& f : Flags()) {
      // The full name has to match; shortened flags aren't recognised.
      if (arg == f.name) flag = &f;
    }
    if (!flag) {
      // Quotes the argument as it was given, since `arg` may have lost its =value part by now.
      result.error = "unknown flag '" + args[i] + "' (--help lists the flags)";
      return result;
    }
    // `--runs 5` and `--runs=5` come to the same thing. Without the = form the next argument is
    // consumed as the value, even if it begins with dashes itself.
    if (flag->value && !inlineValue) {
      if (i + 1 >= args.size()) {
        result.error = std::string(flag->name) + " needs a value: " + flag->name + " " + flag->value;
        return result;
      }
      // Moving `i` on keeps the loop from reading the value again as a flag.
      value = args[++i];
    } else if (!flag->value && inlineValue) {
      result.error = std::string(flag->name) + " takes no value";
      return result;
    }
    if (std::string e = flag->apply(result.commandLine, value); !e.empty()) {
      result.error = e;
      return result;
    }
  }
  return result;
}

ParseResult ParseCommandLine(int argc, char** argv) {
  std::vector<std::string> args;
  // Starts at 1 because argv[0] is the program's name.
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return ParseCommandLine(args);
}

// The names that Usage() lists. The --language help line states their number, 13, in its text, so
// the two have to change together.
const std::vector<std::string>& LanguageNames() {
  static const std::vector<std::string> names = {"Arabic", "Chinese", "English", "French", "German", "Italian", "Japanese",
                                                 "Korean", "Portuguese", "Russian", "Spanish", "Thai", "Vietnamese"};
  return names;
}

// Builds the whole help text as one string: the flag table first, then the languages, the names
// --screen can take and the service settings. The screen names are asked from the galleries that
// own them, so a name added there shows up without a change here.
std::string Usage() {
  std::string text = "Usage: tarvik [flags]\n\nFlags:\n";
  for (const Flag& f : Flags()) {
    std::string left = std::string("  ") + f.name + (f.value ? std::string(" ") + f.value : "");
    // Pads the flag column to 26 characters so that the help texts line up: "  --frames N" has 12
    // and gets 14 spaces. A longer entry isn't cut; its help just begins further right.
    if (left.size() < 26) left.resize(26, ' ');
    text += left + " " + f.help + "\n";
  }
  text += "\nLanguages:\n ";
  for (const std::string& name : LanguageNames()) text += " " + name;
  text += "\n";
  text += "\nScreens (--screen NAME):\n ";
  // Shared by the lists below: each Names call overwrites it, so a loop has to run before the next
  // call is made.
  int count = 0;
  const char* const* screens = tarvik::TarvikScreens::Names(&count);
  for (int i = 0; i < count; ++i) text += std::string(" ") + screens[i];
  text += std::string("\n  and the goal views: ") + tarvik::ScreenGallery::GOALS_PANEL + " " +
          tarvik::ScreenGallery::GOAL_COMPLETE + " " + tarvik::ScreenGallery::GAME_OVER_GOALS;
  text += "\n  the leaderboard's states and the rival card:";
  const char* const* views = tarvik::LeaderboardGallery::Names(&count);
  // Starts at 1, unlike the other loops here, so the first name in this gallery's list isn't
  // printed.
  for (int i = 1; i < count; ++i) text += std::string(" ") + views[i];
  text += "\n  the daily challenge's entry and game over:";
  views = tarvik::DailyGallery::Names(&count);
  for (int i = 0; i < count; ++i) text += std::string(" ") + views[i];
  text += "\n";
  text += std::string("  and a campaign mission in flight or just won: ") + tarvik::ScreenGallery::CAMPAIGN_IN_GAME + " " +
          tarvik::ScreenGallery::MISSION_COMPLETED + "\n";
  text += "\nFirst-run tutorial steps over a run (--screen NAME):\n ";
  screens = tarvik::ScreenGallery::TutorialNames(&count);
  for (int i = 0; i < count; ++i) text += std::string(" ") + screens[i];
  text += "\n";
  text += "\nDevice service settings (--services key=value,...):\n" + engine::platform::ServiceSettings::Describe();
  return text;
}

}  // namespace tarvik::app
