/*
 * Sorts the words after a command into operands, options and a wish for help, in one pass from
 * left to right. A refusal is kept as text in the result, not thrown, so the caller looks at help
 * first and then at error.
 */
#include "cli/CliArguments.h"

#include <algorithm>

// An option given without a value yields an empty string here, not the fallback.
std::string CliArguments::Value(std::string_view name, std::string fallback) const {
    const auto given = options.find(name);
    return given == options.end() ? std::move(fallback) : given->second;
}

CliArguments QKParseCliArguments(std::string_view command, const std::vector<std::string>& arguments,
                                 const std::vector<CliOption>& options, int standardInput) {
    CliArguments parsed;
    // The first fault is told, unless --help comes anywhere: a learner adds it to a line that went wrong.
    const auto refuse = [&parsed](std::string message) {
        if (parsed.error.empty())
            parsed.error = std::move(message);
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            parsed.help = true;
            continue;
        }
        // With standardInput 1, "SET.wrd -" passes and "- SET.wrd" is refused, because no operand
        // stands before the "-". The default of -1 never equals a count of operands.
        const bool standardInputHere = argument == "-" && std::ssize(parsed.operands) == standardInput;
        if (argument.empty() || argument[0] != '-' || standardInputHere) {
            parsed.operands.push_back(argument);
            continue;
        }
        const auto option = std::find_if(options.begin(), options.end(),
                                         [&](const CliOption& known) { return known.name == argument; });
        if (option == options.end()) {
            refuse("'" + argument + "' is not an option of " + std::string(command) +
                   "; a path that begins with '-' is written ./" + argument + " (see " +
                   std::string(command) + " --help)");
        } else if (option->value.empty()) {
            parsed.options[argument];
        } else if (i + 1 == arguments.size()) {
            refuse(argument + " needs " + std::string(option->value));
        } else {
            // The next word is the value even when it begins with "-", so "--limit -5" gives "-5".
            // The last of a repeated option wins.
            parsed.options[argument] = arguments[++i];
        }
    }
    return parsed;
}
