#pragma once
// The desktop leaderboard: the best scores of each leaderboard number, kept in one JSON file of
// the data folder and read afresh on every use (another run may have added scores).
#include <filesystem>
#include <map>
#include <string>
#include <vector>

class DesktopLeaderboard {
public:
    static constexpr const char* FILE_NAME = "leaderboard.json";
    static constexpr size_t KEPT_SCORES = 10;

    struct Entry {
        int score = 0;
        std::string time;
    };
    using Boards = std::map<int, std::vector<Entry>>;

    explicit DesktopLeaderboard(std::filesystem::path folder) : _folder(std::move(folder)) {}

    /// Adds a score; each board keeps its KEPT_SCORES best, highest first, earlier first among
    /// equals. The file is replaced atomically. False, logged, when it cannot be written.
    bool Report(int board, int score);
    /// Every board. A damaged file is reported, moved aside (so its bytes are kept) and read as
    /// empty.
    Boards Load() const;

    std::filesystem::path FilePath() const { return _folder / FILE_NAME; }

private:
    /// False when the file exists but could be neither read nor moved aside.
    bool Read(Boards& boards) const;
    bool Save(const Boards& boards) const;

    std::filesystem::path _folder;
};
