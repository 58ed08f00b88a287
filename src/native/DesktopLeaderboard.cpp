/*
 * Stores the best scores per board in a JSON file. Report reads the whole file, adds one score,
 * sorts and trims that board, and saves everything again; nothing is cached between calls. Read
 * separates three cases: a missing file counts as empty, a damaged one is renamed and then counts
 * as empty, and one that can be neither read nor renamed is a failure. That failure makes Report
 * refuse to save, while Load just returns no boards.
 */
#include "src/native/DesktopLeaderboard.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"
#include "src/native/DesktopServiceLog.h"

namespace {
// Finds a free name so that earlier damaged copies are not overwritten: leaderboard.json.damaged,
// then leaderboard.json.damaged-2, then -3 and so on.
std::filesystem::path AsidePath(const std::filesystem::path& file) {
    std::error_code ec;
    for (int n = 1;; ++n) {
        std::string suffix = ".damaged";
        if (n > 1) suffix.append("-").append(std::to_string(n));
        std::filesystem::path candidate = file;
        candidate += suffix;
        if (!std::filesystem::exists(candidate, ec)) return candidate;
    }
}

// One bad board or entry rejects the whole text, with the reason in `why`. By then `out` may hold
// the boards read so far, so the caller has to clear it on failure.
bool ParseBoards(const std::string& text, DesktopLeaderboard::Boards& out, std::string& why) {
    // The last argument turns parse exceptions off; bad text gives a discarded value instead.
    const auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        why = "not a JSON object";
        return false;
    }
    const auto boards = j.find("boards");
    if (boards == j.end() || !boards->is_object()) {
        why = "no \"boards\" object";
        return false;
    }
    for (auto it = boards->begin(); it != boards->end(); ++it) {
        int board = 0;
        try {
            size_t used = 0;
            board = std::stoi(it.key(), &used);
            // stoi stops at the first character it cannot use, so "12a" would pass as 12 without
            // this check. The throw shares the handler with stoi's own errors for text without a
            // number or out of range.
            if (used != it.key().size()) throw std::invalid_argument("board");
        } catch (const std::exception&) {
            why = "the board name '" + it.key() + "' is not a number";
            return false;
        }
        if (!it.value().is_array()) {
            why = "board " + it.key() + " is not a list";
            return false;
        }
        // Keys that parse to the same number, such as "1" and "01", add to the same list.
        auto& entries = out[board];
        for (const auto& e : it.value()) {
            const auto score = e.find("score");
            if (!e.is_object() || score == e.end() || !score->is_number_integer()) {
                why = "an entry of board " + it.key() + " has no whole score";
                return false;
            }
            const auto value = score->get<long long>();
            // Checked before narrowing to int: 3000000000 is refused here instead of turning into
            // another score.
            if (value < INT32_MIN || value > INT32_MAX) {
                why = "a score of board " + it.key() + " is out of range";
                return false;
            }
            DesktopLeaderboard::Entry entry;
            entry.score = static_cast<int>(value);
            // The time is optional; an entry without a text there keeps an empty one.
            if (auto t = e.find("time"); t != e.end() && t->is_string()) entry.time = t->get<std::string>();
            entries.push_back(std::move(entry));
        }
    }
    return true;
}
} // namespace

DesktopLeaderboard::Boards DesktopLeaderboard::Load() const {
    Boards boards;
    if (!Read(boards)) boards.clear();
    return boards;
}

bool DesktopLeaderboard::Read(Boards& boards) const {
    const auto path = FilePath();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return true;
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in.is_open() || in.bad()) {
        engine::Log::Error("cannot read the leaderboard '" + path.string() + "'");
        return false;
    }
    std::string why;
    if (ParseBoards(text.str(), boards, why)) return true;
    // Drops whatever was parsed before the damage was found.
    boards.clear();
    const auto aside = AsidePath(path);
    std::filesystem::rename(path, aside, ec);
    if (ec) {
        engine::Log::Error("the leaderboard '" + path.string() + "' is damaged (" + why +
                           ") and cannot be moved aside: " + ec.message());
        return false;
    }
    engine::Log::Error("the leaderboard '" + path.string() + "' is damaged (" + why + "); kept as '" + aside.string() +
                       "', starting empty");
    return true;
}

bool DesktopLeaderboard::Report(int board, int score) {
    Boards boards;
    // Never write over a file that could not be read or set aside: its scores would be lost.
    if (!Read(boards)) {
        engine::Log::Error("the score " + std::to_string(score) + " of leaderboard " + std::to_string(board) +
                           " is not kept");
        return false;
    }
    auto& entries = boards[board];
    entries.push_back({score, DesktopServiceLog::UtcNow()});
    // The new entry was appended last and the sort is stable, so it lands behind equal scores. On
    // a full board whose lowest score is 50, another 50 comes eleventh and is cut below, and
    // Report still returns true if the save succeeds.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.score > b.score; });
    if (entries.size() > KEPT_SCORES) entries.resize(KEPT_SCORES);
    return Save(boards);
}

bool DesktopLeaderboard::Save(const Boards& boards) const {
    nlohmann::json j = {{"boards", nlohmann::json::object()}};
    for (const auto& [board, entries] : boards) {
        auto& list = j["boards"][std::to_string(board)];
        list = nlohmann::json::array();
        for (const auto& e : entries) list.push_back({{"score", e.score}, {"time", e.time}});
    }
    std::error_code ec;
    // The error is not checked here; if the folder is missing, opening the temporary file fails
    // and is reported below.
    std::filesystem::create_directories(_folder, ec);
    const auto path = FilePath();
    // The temporary file sits beside the real one, so the rename stays within one folder and the
    // old scores remain in place until the new text is complete.
    auto temp = path;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << j.dump(2) << '\n';
        // Flushing before the check brings out write errors that buffering would otherwise hide
        // until the stream closes.
        out.flush();
        if (!out) {
            engine::Log::Error("cannot write the leaderboard '" + temp.string() + "'; the score is not kept");
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    // The stream's scope has ended, so the file is closed before it is renamed.
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        engine::Log::Error("cannot replace the leaderboard '" + path.string() + "': " + ec.message());
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}
