#pragma once
// What the stage checker found, stage by stage and player by player: the clear rate, the median
// time to a clear and the misses by cause; printed as a table, written as CSV.
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "tools/stagecheck/StageRun.h"

struct PlayerStats {
    int runs = 0;
    int clears = 0;
    std::vector<double> clearSeconds;
    std::map<std::string, int> causes;  // by StageRun::Causes(), clears included

    void Add(const RunOutcome& outcome);
    double ClearRate() const { return runs > 0 ? static_cast<double>(clears) / runs : 0.0; }
    /// Median seconds to a clear; negative when nothing was cleared.
    double MedianClearSeconds() const;
};

struct StageStats {
    int stage = 1;
    std::string scene;
    bool built = false;
    std::map<std::string, PlayerStats> players;
};

class StageReport {
public:
    StageReport(std::vector<int> stages, std::vector<std::string> players);

    /// The stage is listed but has no scene yet: shown as not built.
    void MarkBuilt(int stage, bool built);
    void Add(const RunSpec& spec, const RunOutcome& outcome);

    const std::vector<std::string>& Players() const { return _players; }
    const std::vector<StageStats>& Stages() const { return _stages; }
    const StageStats* Find(int stage) const;

    void PrintTable(std::ostream& out) const;
    void WriteCsv(std::ostream& out) const;

private:
    std::vector<std::string> _players;
    std::vector<StageStats> _stages;
};
