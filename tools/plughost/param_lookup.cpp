/*
 * Turns --param names into parameter indexes by comparing them with the plug-in's parameter
 * titles. findParamByTitle reads every title and trims spaces and tabs. It matches the trimmed
 * name first exactly, then ignoring ASCII case, each time against both the raw Windows-1252 title
 * and its UTF-8 form. Exactly one match gives the index; otherwise HostError names the matches or
 * the titles. paramIndexes takes each setting's numeric index or looks up its name, checks it
 * against the parameter count, and returns the indexes in the settings' order.
 */
#include "tools/plughost/param_lookup.h"

#include "tools/plughost/host_error.h"
#include "tools/plughost/windows_1252.h"

#include <vector>

namespace {

std::string lowered(std::string text)
{
    // Only ASCII letters change, so accented bytes in either encoding stay as they are.
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::vector<std::int32_t> matches(const std::vector<std::string>& titles, const std::string& name, bool anyCase)
{
    const std::string wanted = anyCase ? lowered(name) : name;
    std::vector<std::int32_t> found;
    for (std::size_t i = 0; i < titles.size(); ++i) {
        const std::string& raw = titles[i];
        const std::string utf8 = utf8FromWindows1252(raw);
        // Trying both forms lets a name typed in UTF-8 or in raw Windows-1252 match an accented
        // title.
        if ((anyCase ? lowered(raw) : raw) == wanted || (anyCase ? lowered(utf8) : utf8) == wanted)
            found.push_back(static_cast<std::int32_t>(i));
    }
    return found;
}

} // namespace

std::string trimmedTitle(const std::string& title)
{
    const char* const blanks = " \t";
    // " pan1 \t" gives "pan1"; a title made only of blanks gives an empty string.
    const std::size_t first = title.find_first_not_of(blanks);
    if (first == std::string::npos)
        return "";
    return title.substr(first, title.find_last_not_of(blanks) - first + 1);
}

std::int32_t findParamByTitle(HostedEffect& effect, const std::string& name, const std::string& pluginText)
{
    std::vector<std::string> titles;
    std::string listed;
    for (std::int32_t i = 0; i < effect.record().paramCount; ++i) {
        titles.push_back(trimmedTitle(effect.text(OpGetParamTitle, i).text));
        if (!titles.back().empty())
            listed += (listed.empty() ? "" : ", ") + utf8FromWindows1252(titles.back());
    }
    const std::string wanted = trimmedTitle(name);
    // A blank name matches nothing, so it can never pair with the untitled parameters, whose
    // trimmed titles are empty.
    std::vector<std::int32_t> found = wanted.empty() ? std::vector<std::int32_t>() : matches(titles, wanted, false);
    // Case is ignored only when no exact match exists, so "Gain" and "gain" on two parameters
    // still resolve exactly.
    if (found.empty() && !wanted.empty())
        found = matches(titles, wanted, true);
    if (found.size() == 1)
        return found[0];
    if (found.size() > 1)
        throw HostError("parameter name '" + name + "' is ambiguous: parameters " + std::to_string(found[0]) +
                        " and " + std::to_string(found[1]) + " have that title");
    if (listed.empty())
        throw HostError("no parameter named '" + name + "': " + pluginText +
                        " gives its parameters no titles; use INDEX=VALUE");
    throw HostError("no parameter named '" + name + "': " + pluginText + " has " + listed);
}

std::vector<std::int32_t> paramIndexes(HostedEffect& effect, const std::vector<ParamSetting>& settings,
                                       const std::string& pluginText)
{
    const std::int32_t count = effect.record().paramCount;
    std::vector<std::int32_t> indexes;
    for (const ParamSetting& setting : settings) {
        // An empty name means the setting was given as INDEX=VALUE.
        const std::int32_t index =
            setting.name.empty() ? setting.index : findParamByTitle(effect, setting.name, pluginText);
        // An index equal to the count is out of range: with 4 parameters, valid indexes are 0 to
        // 3.
        if (index >= count)
            throw HostError("no parameter " + std::to_string(index) + ": " + pluginText + " has " +
                            std::to_string(count) + " parameter" + (count == 1 ? "" : "s"));
        indexes.push_back(index);
    }
    return indexes;
}
