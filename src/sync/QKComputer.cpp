/*
 * Names the files that each computer keeps for a record set and finds those of all computers. A
 * computer's name is its cleaned host name, a dash and eight hex digits of a hash; OwnFile puts it
 * between the set's stem and the extension, and AllFiles recognises it there through IsName.
 * NameFor and IsName must therefore agree on the form.
 */
#include "sync/QKComputer.h"

#include "store/QKFileIO.h"
#include "store/QKFileNames.h"

#include <QCryptographicHash>
#include <algorithm>
#include <cctype>
#include <climits>
#include <unistd.h>

namespace {

constexpr std::size_t kDigits = 8;
constexpr std::size_t kLongestHost = 40;

std::string trimmed(std::string text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())) != 0)
        text.pop_back();
    return text;
}

// The second path counts when the first is unreadable or blank. With neither, the id is empty and
// the computer's name depends on the host alone.
std::string machineId() {
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        const QKFileBytes file = QKReadFile(path, 256);
        if (file.status == QKReadStatus::Ok && !trimmed(file.bytes).empty())
            return trimmed(file.bytes);
    }
    return {};
}

// The set's name without the record file's extension, with its folder: "dir/english".
// A set reached through a symbolic link is the set beside its target: one lock, one journal and one
// history whichever path it was opened by.
std::string stemOf(const std::string& recordFile) {
    return QKDerivedFileName(QKResolvedTarget(recordFile), "");
}

} // namespace

// Host "My_PC.local" becomes "my-pc" plus a dash and the digits. The hash takes the host uncut, so
// computers whose cleaned names coincide still get different digits, short of a hash collision.
std::string QKComputer::NameFor(const std::string& host, const std::string& machineId) {
    std::string safe;
    for (const char c : host) {
        if (c == '.') // a domain adds nothing a person would recognise
            break;
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) != 0)
            safe += static_cast<char>(std::tolower(byte));
        else if (!safe.empty() && safe.back() != '-')
            safe += '-';
        if (safe.size() == kLongestHost)
            break;
    }
    // A host ending in punctuation, or cut at the length limit, can leave a dash here.
    while (!safe.empty() && safe.back() == '-')
        safe.pop_back();
    if (safe.empty())
        safe = "computer";
    // Hashed with the program's own name, as the machine id is not to be shown to others as it is.
    const QByteArray digest = QCryptographicHash::hash(
        QByteArray::fromStdString("QKLexorad:" + machineId + ":" + host), QCryptographicHash::Sha256);
    return safe + "-" + digest.toHex().left(kDigits).toStdString();
}

std::string QKComputer::HostName() {
    // Zero-filled and offered one byte short, so the name ends in a NUL even if the call cuts it.
    char name[HOST_NAME_MAX + 1] = {};
    if (::gethostname(name, sizeof name - 1) != 0)
        return {};
    return name;
}

// Worked out once per run, so a host renamed meanwhile keeps its old file names until the next
// start.
const std::string& QKComputer::Name() {
    static const std::string name = NameFor(HostName(), machineId());
    return name;
}

bool QKComputer::IsName(const std::string& part) {
    // The last dash counts, as the host part may hold dashes itself: in "my-pc-0123abcd" it is at
    // 5, leaving 14 - 5 - 1 = 8 digits.
    const auto dash = part.rfind('-');
    if (dash == std::string::npos || dash == 0 || part.size() - dash - 1 != kDigits)
        return false;
    const auto hex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); };
    const auto host = [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || c == '-'; };
    return std::all_of(part.begin() + static_cast<std::ptrdiff_t>(dash) + 1, part.end(), hex) &&
           std::all_of(part.begin(), part.begin() + static_cast<std::ptrdiff_t>(dash), host);
}

std::string QKComputer::OwnFile(const std::string& recordFile, const std::string& extension) {
    return stemOf(recordFile) + "." + Name() + "." + extension;
}

std::vector<std::string> QKComputer::AllFiles(const std::string& recordFile, const std::string& extension) {
    std::vector<std::string> files;
    const std::string shared = stemOf(recordFile) + "." + extension;
    if (QKFileExists(shared))
        files.push_back(shared);
    const std::string folder = QKFolderOf(recordFile);
    const std::string stem = stemOf(recordFile).substr(folder.size()) + ".";
    const std::string suffix = "." + extension;
    std::vector<std::string> computers;
    for (const std::string& name : QKFolderEntries(folder)) {
        // With stem "english." and suffix ".log", "english.log" matches both through its single
        // dot; its 11 characters against 8 + 4 rule it out, and the length taken below cannot
        // wrap.
        if (name.size() <= stem.size() + suffix.size() || !name.starts_with(stem) || !name.ends_with(suffix))
            continue;
        if (IsName(name.substr(stem.size(), name.size() - stem.size() - suffix.size())) &&
            !QKFolderExists(folder + name))
            computers.push_back(folder + name);
    }
    files.insert(files.end(), computers.begin(), computers.end());
    return files;
}
