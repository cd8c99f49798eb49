/*
 * Reads process facts from /proc and works out family trees from them. Descendants() first takes
 * the parent of every process it can read, then searches that one table, so a process that ends
 * during the scan is simply left out.
 */
#include "process_tree.h"

#include <dirent.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace pylo::test {

std::optional<ProcessStat> ReadProcessStat(pid_t pid)
{
    // "pid (comm) state ppid ...", where comm may itself hold spaces and brackets.
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(file, line)) return std::nullopt;
    const auto open = line.find('(');
    // The last bracket ends the name: "(a) b)" gives "a) b".
    const auto close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open) return std::nullopt;
    ProcessStat stat;
    stat.comm = line.substr(open + 1, close - open - 1);
    std::istringstream fields(line.substr(close + 1));
    for (std::string field; fields >> field;) stat.rest.push_back(field);
    // rest[0] is the state and rest[1] the parent id; callers may rely on indexes up to 12.
    if (stat.rest.size() < 13) return std::nullopt;
    stat.ppid = static_cast<pid_t>(std::stol(stat.rest[1]));
    return stat;
}

std::vector<pid_t> Descendants(pid_t root)
{
    std::map<pid_t, pid_t> parents;
    if (DIR* proc = ::opendir("/proc")) {
        while (const dirent* entry = ::readdir(proc)) {
            char* end = nullptr;
            const long pid = std::strtol(entry->d_name, &end, 10);
            // Skips names that are not wholly a number, such as "self" and "..".
            if (*end != '\0' || pid <= 0) continue;
            if (const auto stat = ReadProcessStat(static_cast<pid_t>(pid))) parents.emplace(pid, stat->ppid);
        }
        ::closedir(proc);
    }
    std::vector<pid_t> found{root};
    // The list grows while it is walked, which reaches children, then grandchildren. Indexes stay
    // valid when push_back moves the storage.
    for (std::size_t i = 0; i < found.size(); ++i)
        for (const auto& [pid, parent] : parents)
            if (parent == found[i]) found.push_back(pid);
    found.erase(found.begin());
    return found;
}

}  // namespace pylo::test
