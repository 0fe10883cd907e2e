#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// One option of a command: its name and, for one that takes a value, what that value is ("a number"), as
// the message for a missing value says it.
struct CliOption {
    std::string_view name;
    std::string_view value; // empty: the option takes no value
};

// The arguments of one command, told apart by the options that command has.
struct CliArguments {
    bool help = false;                 // --help or -h: the command's usage is wanted, nothing else
    std::string error;                 // why the arguments are refused; empty when they are not
    std::vector<std::string> operands; // the paths and names, in order
    std::map<std::string, std::string, std::less<>> options; // those given, with their values

    bool Has(std::string_view name) const { return options.find(name) != options.end(); }
    // The value of an option, or fallback when it was not given.
    std::string Value(std::string_view name, std::string fallback = {}) const;
};

// An argument that begins with "-" and is none of the options is refused, naming it, so that a mistyped
// option never becomes the name of a file; "-" alone is taken only as the operand numbered standardInput
// (from 0), where the command reads standard input.
CliArguments QKParseCliArguments(std::string_view command, const std::vector<std::string>& arguments,
                                 const std::vector<CliOption>& options, int standardInput = -1);
