/*
 * Turns the launcher's arguments into a LaunchOptions in one pass from left to right, ending at
 * the first argument it can't use. An option's value is either joined to it with '=' or taken from
 * the next argument, and numbers count only when their whole text reads as one. A repeated option
 * overwrites its earlier value, while --set entries collect in the order given.
 */
#include "engine/core/LaunchOptions.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace engine {

namespace {

// Numbers as a user types them: an optional '+' and then the whole text.
std::string_view WithoutPlus(std::string_view text) {
    // std::from_chars accepts a leading '-' but not a '+', hence the strip; a lone "+" is kept and
    // then fails to parse.
    return text.size() > 1 && text.front() == '+' ? text.substr(1) : text;
}

template <typename Number>
bool ReadWhole(std::string_view text, Number& out) {
    text = WithoutPlus(text);
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // Both checks matter: "12abc" parses without an error but stops at 'a', and a number too large
    // for the type reports one.
    return ec == std::errc() && ptr == end;
}

}  // namespace

LaunchOptions::Value LaunchOptions::ReadValue(const std::string& text) {
    int asInt = 0;
    // Integer goes first, since "5" would also read as a float. "1e3" stops at the 'e' here and
    // becomes 1000.0f below, as does an integer too big for int.
    if (ReadWhole(text, asInt)) return asInt;
    float asFloat = 0.0f;
    // std::from_chars also reads "inf" and "nan"; the finite check leaves those as text.
    if (ReadWhole(text, asFloat) && std::isfinite(asFloat)) return asFloat;
    return text;
}

LaunchOptions LaunchOptions::Parse(int argc, const char* const* argv) {
    LaunchOptions options;
    // Returns a copy that still holds the options read before the failure, so check ok() before
    // using them.
    auto fail = [&options](std::string why) {
        options.error_ = std::move(why);
        return options;
    };
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        std::string_view inlineValue;
        bool hasInlineValue = false;
        if (arg.starts_with("--")) {
            // Splits at the first '=' only, so "--set=volume=3" leaves "volume=3" as the value.
            if (auto eq = arg.find('='); eq != std::string_view::npos) {
                inlineValue = arg.substr(eq + 1);
                arg = arg.substr(0, eq);
                hasInlineValue = true;
            }
        }
        auto takeValue = [&](std::string& out) {
            if (hasInlineValue) {
                out = std::string(inlineValue);
                return true;
            }
            if (i + 1 >= argc) return false;
            // Moving i on keeps the loop from reading the value as an option.
            out = argv[++i];
            return true;
        };
        auto refuseValue = [&] { return hasInlineValue; };

        std::string value;
        if (arg == "--help" || arg == "-h") {
            if (refuseValue()) return fail("--help takes no value");
            options.help_ = true;
        } else if (arg == "--version") {
            if (refuseValue()) return fail("--version takes no value");
            options.version_ = true;
        } else if (arg == "--headless") {
            if (refuseValue()) return fail("--headless takes no value");
            options.headless_ = true;
        } else if (arg == "--frames") {
            if (!takeValue(value)) return fail("--frames needs a number of frames");
            long long frames = 0;
            if (!ReadWhole(std::string_view(value), frames) || frames < 0) {
                return fail("--frames needs a whole number of frames, not '" + value + "'");
            }
            options.frames_ = frames;
        } else if (arg == "--prefs") {
            // The empty check catches "--prefs=", where a value is present but blank.
            if (!takeValue(value) || value.empty()) return fail("--prefs needs a file");
            options.prefsFile_ = value;
        } else if (arg == "--data") {
            if (!takeValue(value) || value.empty()) return fail("--data needs a folder");
            options.dataDir_ = value;
        } else if (arg == "--screenshot") {
            if (!takeValue(value) || value.empty()) return fail("--screenshot needs a file");
            options.screenshotFile_ = value;
        } else if (arg == "--set") {
            if (!takeValue(value)) return fail("--set needs KEY=VALUE");
            const auto eq = value.find('=');
            // An empty key is refused but an empty value is not: "name=" stores empty text.
            if (eq == std::string::npos || eq == 0) return fail("--set needs KEY=VALUE, not '" + value + "'");
            options.presets_.push_back({value.substr(0, eq), ReadValue(value.substr(eq + 1))});
        } else {
            // Quotes argv[i] rather than arg, which has lost any "=value" part.
            return fail("unknown option '" + std::string(argv[i]) + "'");
        }
    }
    return options;
}

std::string LaunchOptions::Usage(const std::string& program) {
    return "usage: " + program +
           " [options]\n"
           "  --headless         run without a window or audio device\n"
           "  --frames N         stop after N frames\n"
           "  --prefs FILE       preference store file\n"
           "  --data DIR         data folder\n"
           "  --screenshot FILE  write a PNG of the last frame (with --frames, frame N)\n"
           "  --set KEY=VALUE    write a preference before the start (repeatable;\n"
           "                     an integer or decimal number is stored as one)\n"
           "  --help             show this text\n"
           "  --version          show the version\n";
}

}  // namespace engine
