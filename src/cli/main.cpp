/*
 * Passes the arguments after the program name and the standard streams to QKRunCli.
 */
#include "cli/CliCommands.h"

#include <clocale>
#include <iostream>

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return QKRunCli(arguments, std::cin, std::cout, std::cerr);
}
