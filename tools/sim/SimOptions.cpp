/*
 * Turns the words of the command line into a SimOptions, working from left to right and stopping
 * at the first bad one with a message in error. The small parsers for counts, sizes and
 * screenshots write their results only after the checks on them pass. Options read before a bad
 * word stay applied in out, so a caller should not use it after a false return. A repeated option
 * overwrites its earlier value, except --screenshot, which adds to a list.
 */
#include "SimOptions.h"

#include <cerrno>
#include <cstdlib>

const char* const SimUsage =
    "usage: talve-sim [--content DIR] [--level PATH] [--frames N] [--input FILE] [--saves DIR]\n"
    "                 [--screen WxH] [--dump FILE|-] [--trace FILE|-] [--render]\n"
    "                 [--screenshot F:FILE]... [--realtime] [--frame-times]\n";

namespace {

// An empty text is refused here because strtoll would read it as 0 with nothing left over.
bool ParseCount(const std::string& text, long long& out) {
    if (text.empty() || text[0] == '-' || text[0] == '+')
        return false;
    // strtoll sets errno on overflow but does not clear it on success, so an old value would look
    // like a failure.
    errno = 0;
    char* end = nullptr;
    long long value = std::strtoll(text.c_str(), &end, 10);
    // Text left after the digits fails the whole word: "12x" stops at 'x'.
    if (errno != 0 || *end != '\0')
        return false;
    out = value;
    return true;
}

// Splits at the first 'x', so "800x600" gives 800 and 600, while "800x600x2" fails because "600x2"
// is no count.
bool ParseScreen(const std::string& text, int& w, int& h) {
    size_t x = text.find('x');
    long long width = 0, height = 0;
    if (x == std::string::npos || !ParseCount(text.substr(0, x), width) ||
        !ParseCount(text.substr(x + 1), height))
        return false;
    // The limits also make the casts to int below lossless.
    if (width < 1 || height < 1 || width > 65536 || height > 65536)
        return false;
    w = static_cast<int>(width);
    h = static_cast<int>(height);
    return true;
}

// Only the first colon separates, so "10:a:b.png" means frame 10 and file "a:b.png"; an empty file
// name is refused.
bool ParseScreenshot(const std::string& text, std::pair<long long, std::string>& out) {
    size_t colon = text.find(':');
    if (colon == std::string::npos || colon + 1 >= text.size())
        return false;
    if (!ParseCount(text.substr(0, colon), out.first))
        return false;
    out.second = text.substr(colon + 1);
    return true;
}

} // namespace

bool ParseSimOptions(const std::vector<std::string>& args, SimOptions& out, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        // Takes the word after the option and moves i onto it, so the loop's own ++i then steps
        // past both.
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) {
                error = "option " + option + " needs a value";
                return false;
            }
            into = args[++i];
            return true;
        };
        std::string text;
        if (option == "--render") {
            out.render = true;
        } else if (option == "--realtime") {
            out.realtime = true;
        } else if (option == "--frame-times") {
            out.frameTimes = true;
        } else if (option == "--content") {
            if (!value(out.content))
                return false;
        } else if (option == "--level") {
            if (!value(out.level))
                return false;
        } else if (option == "--input") {
            if (!value(out.inputFile))
                return false;
        } else if (option == "--saves") {
            if (!value(out.saves))
                return false;
        } else if (option == "--dump") {
            if (!value(out.dumpFile))
                return false;
        } else if (option == "--trace") {
            if (!value(out.traceFile))
                return false;
        } else if (option == "--frames") {
            if (!value(text))
                return false;
            if (!ParseCount(text, out.frames)) {
                error = "bad frame count: " + text;
                return false;
            }
        } else if (option == "--screen") {
            if (!value(text))
                return false;
            if (!ParseScreen(text, out.screenWidth, out.screenHeight)) {
                error = "bad screen size (WxH): " + text;
                return false;
            }
        } else if (option == "--screenshot") {
            if (!value(text))
                return false;
            std::pair<long long, std::string> shot;
            if (!ParseScreenshot(text, shot)) {
                error = "bad screenshot (F:FILE): " + text;
                return false;
            }
            out.screenshots.push_back(shot);
            // A screenshot needs a drawing backend, which SimRunner::Run picks only when render is
            // set.
            out.render = true;
        } else {
            error = "unknown option: " + option;
            return false;
        }
    }
    return true;
}
