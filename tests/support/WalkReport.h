// The report of a walk over a whole class (every preset, every channel): each fault found, with how many
// rows showed it and the first and last of them.
#pragma once

#include <map>
#include <sstream>
#include <string>
#include <vector>

// What went wrong: the rows it went wrong for, in walk order.
using tWalkFailures = std::map<std::string, std::vector<std::string>>;

// One line per fault; `rows` names what a row is ("presets").
inline std::string WalkReport(const tWalkFailures& failures, const char* rows)
{
    std::ostringstream report;
    for (const auto& [what, where] : failures) {
        report << "\n  " << what << ": " << where.size() << " " << rows << ", e.g. " << where.front();
        if (where.size() > 1)
            report << ", " << where.back();
    }
    return report.str();
}
