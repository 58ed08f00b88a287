/*
 * Collects the outcomes of single games into counts per stage and player, and prints them as a
 * text table or as CSV. The constructor fixes the stages, the players and their order; MarkBuilt
 * and Add then fill in the numbers, and both writers read them. Clear rate and median are worked
 * out at output time from the stored counts and times. The cause columns come from
 * StageRun::Causes, so both outputs list them in the same order. There is no locking here, so
 * callers on several threads must serialise their calls to Add.
 */
#include "tools/stagecheck/StageReport.h"

#include <algorithm>
#include <cstdio>

#include "src/core/ValueData.h"

void PlayerStats::Add(const RunOutcome& outcome) {
    ++runs;
    if (outcome.cleared) {
        ++clears;
        clearSeconds.push_back(outcome.seconds);
    }
    ++causes[outcome.cause];
}

// Sorts a copy, as the method is const. An odd count takes the middle value, an even one the mean
// of the middle two: 4, 6, 9, 10 gives 7.5. The negative result for no clears lets the writers
// leave the figure out.
double PlayerStats::MedianClearSeconds() const {
    if (clearSeconds.empty()) return -1.0;
    std::vector<double> sorted = clearSeconds;
    std::sort(sorted.begin(), sorted.end());
    const size_t n = sorted.size();
    return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2.0;
}

StageReport::StageReport(std::vector<int> stages, std::vector<std::string> players) : _players(std::move(players)) {
    for (int stage : stages) {
        StageStats s;
        s.stage = stage;
        s.scene = ValueData::GetStageName(stage);
        // Indexing creates an empty entry for each player, which the writers rely on: they look
        // players up with at(), which throws on a missing key. The loop reads _players because the
        // parameter has been moved from.
        for (const auto& p : _players) s.players[p];
        _stages.push_back(std::move(s));
    }
}

const StageStats* StageReport::Find(int stage) const {
    for (const auto& s : _stages) {
        if (s.stage == stage) return &s;
    }
    return nullptr;
}

void StageReport::MarkBuilt(int stage, bool built) {
    for (auto& s : _stages) {
        if (s.stage == stage) s.built = built;
    }
}

// An outcome for a stage that is not in the report is dropped silently.
void StageReport::Add(const RunSpec& spec, const RunOutcome& outcome) {
    for (auto& s : _stages) {
        if (s.stage == spec.stage) s.players[spec.player].Add(outcome);
    }
}

namespace {
// The miss columns: every cause but the clear itself.
std::vector<std::string> MissCauses() {
    std::vector<std::string> causes = StageRun::Causes();
    // Relies on the clear being the first entry of StageRun::Causes. Working on a copy leaves the
    // shared list intact.
    causes.erase(causes.begin());
    return causes;
}
} // namespace

void StageReport::PrintTable(std::ostream& out) const {
    const std::vector<std::string> misses = MissCauses();
    char line[512];
    for (const auto& s : _stages) {
        std::snprintf(line, sizeof line, "Stage %d (%s)", s.stage, s.scene.c_str());
        out << line;
        if (!s.built) {
            out << ": not built\n\n";
            continue;
        }
        out << "\n";
        std::snprintf(line, sizeof line, "  %-9s %5s %6s %9s", "player", "runs", "clear", "median s");
        out << line;
        for (const auto& c : misses) out << "  " << c;
        out << "\n";
        for (const auto& name : _players) {
            const PlayerStats& p = s.players.at(name);
            const double median = p.MedianClearSeconds();
            // The dash stays when there was no clear to take a median from.
            char medianText[16] = "-";
            if (median >= 0) std::snprintf(medianText, sizeof medianText, "%.1f", median);
            std::snprintf(line, sizeof line, "  %-9s %5d %5.0f%% %9s", name.c_str(), p.runs, 100.0 * p.ClearRate(),
                          medianText);
            out << line;
            for (const auto& c : misses) {
                const auto it = p.causes.find(c);
                // The count is right-aligned to the width of its heading, so "bottom line" gets 11
                // characters. A cause that did not occur has no map entry and prints as 0.
                std::snprintf(line, sizeof line, "  %*d", static_cast<int>(c.size()), it == p.causes.end() ? 0 : it->second);
                out << line;
            }
            out << "\n";
        }
        out << "\n";
    }
}

void StageReport::WriteCsv(std::ostream& out) const {
    const std::vector<std::string> misses = MissCauses();
    out << "stage,scene,built,player,runs,clears,clear_rate,median_clear_seconds";
    for (const auto& c : misses) {
        std::string column = c;
        // Spaces in a cause become underscores in the header, as in bottom_line.
        std::replace(column.begin(), column.end(), ' ', '_');
        out << "," << column;
    }
    out << "\n";
    for (const auto& s : _stages) {
        // Stages that are not built get rows as well, with "no" and zero counts, so every stage
        // has one row per player.
        for (const auto& name : _players) {
            const PlayerStats& p = s.players.at(name);
            char numbers[64];
            // The comma is part of this text, so a missing median still leaves its empty field and
            // the later columns stay in place: "0.000,,0".
            std::snprintf(numbers, sizeof numbers, "%.3f,", p.ClearRate());
            out << s.stage << "," << s.scene << "," << (s.built ? "yes" : "no") << "," << name << "," << p.runs << ","
                << p.clears << "," << numbers;
            const double median = p.MedianClearSeconds();
            if (median >= 0) {
                std::snprintf(numbers, sizeof numbers, "%.2f", median);
                out << numbers;
            }
            for (const auto& c : misses) {
                const auto it = p.causes.find(c);
                out << "," << (it == p.causes.end() ? 0 : it->second);
            }
            out << "\n";
        }
    }
}
