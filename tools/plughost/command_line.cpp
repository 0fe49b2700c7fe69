/*
 * Turns plughost's argument list into one Command: a HelpRequest or one command's options.
 * parseCommandLine handles the help forms itself, then looks the command up in Commands and calls
 * its parse function. That function registers a WordParser handler per option, each writing into a
 * local options struct, and calls run. run walks the words once, fires handlers in the order given
 * and gathers positional words. Bad syntax throws UsageError with the usage of one command or all;
 * --help inside a command throws HelpWanted, which becomes a HelpRequest.
 */
#include "tools/plughost/command_line.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

namespace {

// 1 << 20 = 1048576 frames, the largest --block accepted.
constexpr std::int32_t MaxBlockSize = 1 << 20;
constexpr double MaxSeconds = 3600.0;

const char* const InfoUsage = "plughost info PLUGIN [--json]";
const char* const ProcessUsage = "plughost process PLUGIN IN.wav OUT.wav [--program N] [--param NAME|INDEX=VALUE]... "
                                 "[--tail SECONDS] [--block FRAMES] [--adding] [--quiet]";
const char* const PresetsUsage = "plughost presets PLUGIN IN.wav OUTDIR [--tail SECONDS] [--block FRAMES] [--quiet]";
const char* const BenchUsage = "plughost bench PLUGIN... [--block FRAMES] [--seconds S] [--runs N]";
const char* const EditorUsage =
    "plughost editor PLUGIN [--screenshot FILE.png] [--after MS] [--program N] [--param NAME|INDEX=VALUE]...";

std::string usageLine(const char* usage)
{
    return std::string("usage: ") + usage + "\n";
}

// True only if the whole non-empty text is one number of the type: "12x" and "" fail, and
// from_chars takes no leading '+' or spaces. For floating types it also reads "inf" and "nan",
// which seconds rejects with isfinite.
template <typename Number>
bool parseWhole(const std::string& text, Number& value)
{
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    return !text.empty() && result.ec == std::errc() && result.ptr == end;
}

bool isHelpWord(const std::string& word)
{
    return word == "--help" || word == "-h";
}

// Thrown by a command's parser on --help or -h: the command's usage.
struct HelpWanted {
    const char* usage;
};

// One command's words: options by name, the rest in order.
class WordParser {
public:
    // words is held by reference, so the argument list must outlive the parser; run skips
    // words[0], the command name.
    WordParser(const std::vector<std::string>& arguments, const char* usage) : words(arguments), usage(usage) {}

    UsageError error(const std::string& problem) const { return UsageError(problem, usageLine(usage)); }

    // An option taking a value, in "--name value" or "--name=value" form.
    void valued(const std::string& name, std::function<void(const std::string&)> take)
    {
        // Registering a name twice keeps the later handler.
        withValue[name] = std::move(take);
    }
    void flag(const std::string& name, std::function<void()> take) { flags[name] = std::move(take); }

    // min and max are inclusive: --runs takes 1 to 1000.
    std::int32_t count(const std::string& option, const std::string& text, std::int32_t min, std::int32_t max) const
    {
        std::int32_t value = 0;
        if (!parseWhole(text, value) || value < min || value > max)
            throw error(option + " needs a whole number from " + std::to_string(min) + " to " + std::to_string(max) +
                        ", not '" + text + "'");
        return value;
    }

    double seconds(const std::string& option, const std::string& text) const
    {
        double value = 0.0;
        if (!parseWhole(text, value) || !std::isfinite(value) || value < 0.0 || value > MaxSeconds)
            throw error(option + " needs seconds from 0 to 3600, not '" + text + "'");
        return value;
    }

    // Runs the handlers and answers the positional words, which must number
    // exactly wanted (at least wanted with orMore); missing is the problem
    // when there are fewer.
    std::vector<std::string> run(const char* missing, std::size_t wanted, bool orMore = false)
    {
        std::vector<std::string> positional;
        // A word is split at '=' only when it starts with "--", so "--quiet=1" matches no flag and
        // falls through to the unknown-option error.
        for (std::size_t i = 1; i < words.size(); ++i) {
            const std::string& word = words[i];
            const std::size_t equals = word.find('=');
            const bool split = word.compare(0, 2, "--") == 0 && equals != std::string::npos;
            const std::string name = split ? word.substr(0, equals) : word;
            const auto valuedOption = withValue.find(name);
            const auto flagOption = flags.find(name);
            if (valuedOption != withValue.end()) {
                if (split) {
                    valuedOption->second(word.substr(equals + 1));
                } else {
                    // In the spaced form the next word is the value whatever it looks like, so
                    // "--param -1=0" hands "-1=0" to the handler; a valued option as the last word
                    // is an error.
                    if (i + 1 >= words.size())
                        throw error(name + " needs a value");
                    valuedOption->second(words[++i]);
                }
            } else if (flagOption != flags.end() && !split) {
                flagOption->second();
            } else if (isHelpWord(word)) {
                throw HelpWanted{usage};
            } else if (word.size() > 1 && word[0] == '-') {
                throw error("unknown option '" + word + "'");
            } else {
                positional.push_back(word);
            }
        }
        if (positional.size() < wanted)
            throw error(missing);
        // Only the first extra word is named.
        if (positional.size() > wanted && !orMore)
            throw error("unexpected argument '" + positional[wanted] + "'");
        return positional;
    }

private:
    const std::vector<std::string>& words;
    const char* usage;
    std::map<std::string, std::function<void(const std::string&)>> withValue;
    std::map<std::string, std::function<void()>> flags;
};

const char* const ParamProblem = "--param needs NAME=VALUE or INDEX=VALUE (e.g. 0=0.5), not '";

ParamSetting paramArgument(const WordParser& parser, const std::string& text)
{
    // The last '=' splits, so a name may hold '=': "a=b=0.5" is name "a=b" with value 0.5. An
    // empty key such as "=0.5" is rejected.
    const std::size_t equals = text.rfind('=');
    ParamSetting setting{-1, 0.0f, {}};
    if (equals == std::string::npos || equals == 0 || !parseWhole(text.substr(equals + 1), setting.value))
        throw parser.error(ParamProblem + text + "'");
    const std::string key = text.substr(0, equals);
    // A key that reads as a whole number is an index: "3=0.25" sets index 3, "gain=0.5" sets the
    // name gain.
    if (parseWhole(key, setting.index)) {
        if (setting.index < 0)
            throw parser.error(ParamProblem + text + "'");
    } else {
        // from_chars may already have written a leading number into index, as for key "3db", so it
        // is put back to -1.
        setting.index = -1;
        setting.name = key;
    }
    return setting;
}

ProcessOptions parseProcess(const std::vector<std::string>& arguments)
{
    ProcessOptions options;
    WordParser parser(arguments, ProcessUsage);
    // The handlers capture options and parser by reference; they only run inside parser.run below,
    // while both still live.
    parser.valued("--program", [&](const std::string& v) {
        options.program = parser.count("--program", v, 0, INT32_MAX);
    });
    parser.valued("--param", [&](const std::string& v) { options.params.push_back(paramArgument(parser, v)); });
    parser.valued("--block", [&](const std::string& v) {
        options.blockSize = parser.count("--block", v, 1, MaxBlockSize);
    });
    parser.valued("--tail", [&](const std::string& v) { options.tailSeconds = parser.seconds("--tail", v); });
    parser.flag("--adding", [&] { options.adding = true; });
    parser.flag("--quiet", [&] { options.quiet = true; });
    const auto positional = parser.run("process needs PLUGIN, IN.wav and OUT.wav", 3);
    options.plugin = positional[0];
    options.input = positional[1];
    options.output = positional[2];
    return options;
}

PresetsOptions parsePresets(const std::vector<std::string>& arguments)
{
    PresetsOptions options;
    WordParser parser(arguments, PresetsUsage);
    parser.valued("--block", [&](const std::string& v) {
        options.blockSize = parser.count("--block", v, 1, MaxBlockSize);
    });
    parser.valued("--tail", [&](const std::string& v) { options.tailSeconds = parser.seconds("--tail", v); });
    parser.flag("--quiet", [&] { options.quiet = true; });
    const auto positional = parser.run("presets needs PLUGIN, IN.wav and OUTDIR", 3);
    options.plugin = positional[0];
    options.input = positional[1];
    options.outputFolder = positional[2];
    return options;
}

BenchOptions parseBench(const std::vector<std::string>& arguments)
{
    BenchOptions options;
    WordParser parser(arguments, BenchUsage);
    parser.valued("--block", [&](const std::string& v) {
        options.blockSize = parser.count("--block", v, 1, MaxBlockSize);
    });
    parser.valued("--seconds", [&](const std::string& v) {
        options.seconds = parser.seconds("--seconds", v);
        // Less than a millisecond is rejected: "0.0005" passes seconds but fails here.
        if (options.seconds * 1000.0 < 1.0)
            throw parser.error("--seconds needs at least 0.001, not '" + v + "'");
    });
    parser.valued("--runs", [&](const std::string& v) { options.runs = parser.count("--runs", v, 1, 1000); });
    // Every positional word is a plug-in, and orMore allows more than one.
    options.plugins = parser.run("bench needs PLUGIN", 1, true);
    return options;
}

EditorOptions parseEditor(const std::vector<std::string>& arguments)
{
    EditorOptions options;
    WordParser parser(arguments, EditorUsage);
    parser.valued("--screenshot", [&](const std::string& v) { options.screenshot = v; });
    parser.valued("--after", [&](const std::string& v) {
        // 0 to 600000 ms.
        options.afterMilliseconds = parser.count("--after", v, 0, 600000);
    });
    parser.valued("--program", [&](const std::string& v) {
        options.program = parser.count("--program", v, 0, INT32_MAX);
    });
    parser.valued("--param", [&](const std::string& v) { options.params.push_back(paramArgument(parser, v)); });
    options.plugin = parser.run("editor needs PLUGIN", 1)[0];
    return options;
}

InfoOptions parseInfo(const std::vector<std::string>& arguments)
{
    InfoOptions options;
    WordParser parser(arguments, InfoUsage);
    parser.flag("--json", [&] { options.json = true; });
    options.plugin = parser.run("info needs PLUGIN", 1)[0];
    return options;
}

struct CommandSyntax {
    const char* name;
    const char* usage;
    Command (*parse)(const std::vector<std::string>& arguments);
};

// Captureless lambdas convert to the plain function pointer; each wraps its options in the Command
// variant.
const CommandSyntax Commands[] = {
    {"info", InfoUsage, [](const std::vector<std::string>& a) -> Command { return parseInfo(a); }},
    {"process", ProcessUsage, [](const std::vector<std::string>& a) -> Command { return parseProcess(a); }},
    {"presets", PresetsUsage, [](const std::vector<std::string>& a) -> Command { return parsePresets(a); }},
    {"bench", BenchUsage, [](const std::vector<std::string>& a) -> Command { return parseBench(a); }},
    {"editor", EditorUsage, [](const std::vector<std::string>& a) -> Command { return parseEditor(a); }},
};

const CommandSyntax* findCommand(const std::string& name)
{
    for (const CommandSyntax& command : Commands)
        if (name == command.name)
            return &command;
    return nullptr;
}

} // namespace

Command parseCommandLine(const std::vector<std::string>& arguments)
{
    if (arguments.empty())
        throw UsageError("no command given", usageText());
    const std::string& command = arguments[0];
    // help alone gives every usage line, help with one known command gives that command's line,
    // and anything else is an error.
    if (command == "help" || isHelpWord(command)) {
        if (arguments.size() == 1)
            return HelpRequest{usageText()};
        if (const CommandSyntax* about = findCommand(arguments[1]); about != nullptr && arguments.size() == 2)
            return HelpRequest{usageLine(about->usage)};
        throw UsageError("help takes at most one command, one of info, process, presets, bench and editor",
                         usageText());
    }
    const CommandSyntax* syntax = findCommand(command);
    if (syntax == nullptr)
        throw UsageError("unknown command '" + command + "'", usageText());
    try {
        // HelpWanted carries the usage of the command whose parser saw --help, so the answer holds
        // only that line; UsageError passes on to the caller.
        return syntax->parse(arguments);
    } catch (const HelpWanted& help) {
        return HelpRequest{usageLine(help.usage)};
    }
}

std::string usageText()
{
    std::string text;
    for (const char* usage : {InfoUsage, ProcessUsage, PresetsUsage, BenchUsage, EditorUsage})
        text += (text.empty() ? "usage: " : "       ") + std::string(usage) + "\n";
    return text;
}
