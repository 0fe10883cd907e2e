#pragma once

#include <string>
#include <vector>

// This computer among those that keep a set in a synced folder. What a computer writes as it goes (its
// history, its journal, its lock) carries the computer's name beside the set's name, so that no
// synchroniser ever has two versions of such a file to choose between: "english.laptop-3fa2c1d9.log".
//
// The name is the host name, made safe for a file name, and eight hex digits drawn from the machine id, so
// that two computers that share a host name still write files of their own. The machine id itself is never
// written: it is meant to stay on its machine.
class QKComputer final {
public:
    // The host name as the system gives it.
    static std::string HostName();
    // This computer's part of a file name; read once per process.
    static const std::string& Name();
    // Whether a part of a file name has the form of a computer's name.
    static bool IsName(const std::string& part);
    // The name for a host and machine id, for tests and for Name() itself.
    static std::string NameFor(const std::string& host, const std::string& machineId);

    // The set's file of this computer with that extension ("log", "jnl", "lock"), beside the record file
    // that a symbolic link at its path names.
    static std::string OwnFile(const std::string& recordFile, const std::string& extension);
    // Every computer's file of the set with that extension, this computer's among them if it is there,
    // and the set's shared one ("NAME.log", as older versions wrote it) first if it is there.
    static std::vector<std::string> AllFiles(const std::string& recordFile, const std::string& extension);
};
