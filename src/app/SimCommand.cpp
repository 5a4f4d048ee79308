/*
 * Plays one stage over a range of seeds, each game in a forked child, and reports the results as
 * JSON lines and a summary. parse fills the options, then the loop in runSim keeps up to `jobs`
 * children going: startGame forks one with its standard output on a pipe, waitpid tells which has
 * ended, and readAll empties that one's pipe. Results and failures alike go through `finish`,
 * which holds lines back until they can be printed in seed order. Running children are also listed
 * with the scratch folder's signal handler, which ends them before it removes the folder. The data
 * folder is made before the first fork and removed after the loop.
 */
#include "app/SimCommand.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <thread>

#include "app/ReplayCommand.h"
#include "app/ScratchFolder.h"
#include "engine/base/Log.h"
#include "game/PlayPolicy.h"
#include "stage/StageData.h"

namespace {

constexpr int kExitBadCommand = 2;
// A mask with the lowest kGameTutorialPages bits set: 3 pages would give (1 << 3) - 1 = 7.
constexpr int kAllTutorialPages = (1 << kGameTutorialPages) - 1;
// At 60 frames a second, so it must change together with kFrameTime. The default 30 minutes are 30
// * 3600 = 108000 frames; the longest game allowed, 1440 minutes, is 5184000, well within an int.
constexpr int kFramesPerMinute = 60 * 60;
constexpr const char* kFrameTime = "0.0166667";
// A batch longer than this would run for days; such a range is a typing slip.
constexpr std::uint64_t kMostGames = 100000;

// `jobs` at 0 means not given, and runSim then takes the number of hardware threads. An empty
// `replayFolder` means that no replays are kept.
struct SimOptions {
    int stage = 0;
    std::uint32_t firstSeed = 1;  // seeds are those of --seed: unsigned 32-bit
    std::uint32_t lastSeed = 100;
    std::string policy = "greedy";
    int minutes = 30;
    int jobs = 0;
    std::string replayFolder;
};

// The whole word must be the number: "12x" stops at the x and is refused, as are an empty word, a
// leading space or plus, and a value too large for `Number`. A minus sign is refused as well when
// `Number` is unsigned.
template <class Number>
bool wholeNumber(const std::string& word, Number& out) {
    const char* end = word.data() + word.size();
    const auto [next, error] = std::from_chars(word.data(), end, out);
    return !word.empty() && error == std::errc{} && next == end;
}

// Reads the arguments as pairs of option and value and returns the first problem, or "" when there
// is none. After a problem `o` may be partly filled and must not be used.
std::string parse(const std::vector<std::string>& arguments, SimOptions& o) {
    bool hasStage = false;
    std::set<std::string> given;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        if (i + 1 >= arguments.size()) return "sim: " + engine::quotedForLog(option) + " needs a value";
        if (!given.insert(option).second) return "sim: " + engine::quotedForLog(option) + " is given twice";
        const std::string& value = arguments[++i];
        if (option == "--stage") {
            if (!wholeNumber(value, o.stage) || StageData::Param::find(o.stage).id == 0) {
                return "sim: there is no stage " + engine::quotedForLog(value);
            }
            hasStage = true;
        } else if (option == "--seeds") {
            const size_t dash = value.find('-');
            // The order of the tests matters: the subtraction is reached only with A <= B, so it
            // cannot go below zero. It is done in 64 bits because 0-4294967295 is 4294967296
            // games, which would wrap to 0 in 32. "5-5" is one game, "1-100000" just fits and
            // "0-100000" is one too many.
            if (dash == std::string::npos || !wholeNumber(value.substr(0, dash), o.firstSeed) ||
                !wholeNumber(value.substr(dash + 1), o.lastSeed) || o.lastSeed < o.firstSeed ||
                std::uint64_t{o.lastSeed} - o.firstSeed + 1 > kMostGames) {
                return "sim: --seeds takes A-B, whole numbers from 0 to 4294967295 with A <= B and at most " +
                       std::to_string(kMostGames) + " games";
            }
        } else if (option == "--policy") {
            // Parsed only to check the word; the word itself goes on the child's command line.
            PlayPolicy::Kind kind;
            if (!PlayPolicy::parse(value, kind)) return "sim: the policies are idle, even, greedy and strong";
            o.policy = value;
        } else if (option == "--minutes") {
            if (!wholeNumber(value, o.minutes) || o.minutes < 1 || o.minutes > 24 * 60) {
                return "sim: --minutes takes a whole number from 1 to 1440";
            }
        } else if (option == "--jobs") {
            // The upper limit equals the size of the process table in ScratchFolder.cpp.
            // addScratchUser drops a process when that table is full, so raising one means raising
            // the other.
            if (!wholeNumber(value, o.jobs) || o.jobs < 1 || o.jobs > 1024)
                return "sim: --jobs takes 1 to 1024";
        } else if (option == "--save-replays") {
            o.replayFolder = value;
        } else {
            return "sim: unknown option " + engine::quotedForLog(option);
        }
    }
    if (!hasStage) return "sim takes --stage ID";
    return "";
}

struct Child {
    pid_t pid = 0;
    std::uint32_t seed = 0;
    int output = -1;  // read end of its standard output
};

// Starts one game in a fork of this process, its standard output into a pipe, its log dropped.
bool startGame(const SimOptions& o, const std::string& dataFolder, std::uint32_t seed, ProgramRunner runProgram,
               Child& child) {
    std::vector<std::string> words = {"--headless",
                                      "--seed",
                                      std::to_string(seed),
                                      "--fixed-dt",
                                      kFrameTime,
                                      "--frames",
                                      std::to_string(o.minutes * kFramesPerMinute),
                                      "--data-dir",
                                      dataFolder,
                                      "play",
                                      "--stage",
                                      std::to_string(o.stage),
                                      "--policy",
                                      o.policy,
                                      "--json"};
    // The seed and the policy are in the name, so the games of a batch never share a file: stage
    // 3, seed 7, greedy gives "stage3-seed7-greedy.replay".
    if (o.replayFolder.empty()) {
        words.push_back("--no-replay");
    } else {
        words.push_back("--replay-file");
        words.push_back(o.replayFolder + "/stage" + std::to_string(o.stage) + "-seed" + std::to_string(seed) +
                        "-" + o.policy + ".replay");
    }
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return false;
    // Nothing buffered here may be written twice, by the child as well.
    std::fflush(stdout);
    std::fflush(stderr);
    // The scratch folder's signal handlers are this process's: a signal must not reach one in the
    // child before the child has put them back to the defaults.
    sigset_t stopping, before;
    sigemptyset(&stopping);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&stopping, signal);
    ::sigprocmask(SIG_BLOCK, &stopping, &before);
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The inherited handler would kill the other games in the child's copy of the table and
        // remove the folder they all share. A signal that arrived while blocked is delivered once
        // the mask is restored, and by then it simply ends this child.
        for (const int signal : {SIGTERM, SIGINT, SIGHUP}) ::signal(signal, SIG_DFL);
        ::sigprocmask(SIG_SETMASK, &before, nullptr);
        const int quiet = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        // _exit leaves without running exit handlers or flushing streams copied from the parent.
        // The parent sees a non-zero status and reports this seed as failed.
        if (::dup2(pipeEnds[1], STDOUT_FILENO) < 0 || quiet < 0 || ::dup2(quiet, STDERR_FILENO) < 0) ::_exit(127);
        for (const int unused : {pipeEnds[0], pipeEnds[1], quiet}) ::close(unused);
        // The child must not return into runSim's loop, which is the parent's. std::exit also
        // flushes standard output, which pushes the result line into the pipe.
        std::exit(runProgram(words));
    }
    ::sigprocmask(SIG_SETMASK, &before, nullptr);
    ::close(pipeEnds[1]);
    if (pid < 0) {
        ::close(pipeEnds[0]);
        return false;
    }
    // From here until removeScratchUser the signal handler kills and waits for this child.
    addScratchUser(pid);
    child.pid = pid;
    child.seed = seed;
    child.output = pipeEnds[0];
    return true;
}

// Reads until end of file and closes `fd`, which it takes over. End of file comes only when no
// write end is open, which is why startGame closes the parent's copy right after the fork. After a
// read error other than an interruption the text so far is returned.
std::string readAll(int fd) {
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) != 0;) {
        if (got < 0) {
            if (errno == EINTR) continue;
            break;
        }
        text.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    return text;
}

// A plain text search, not a JSON parser: it takes the first `"key":` and the number after it, so
// `"score":120,` gives 120. A missing key gives 0.
double field(const std::string& json, const char* key) {
    const std::string head = std::string("\"") + key + "\":";
    const size_t at = json.find(head);
    return at == std::string::npos ? 0.0 : std::strtod(json.c_str() + at + head.size(), nullptr);
}

// Collects one value per successful game. The median is the middle value, or the mean of the
// middle two: 3, 1, 2 gives 2, and 1, 2, 3, 10 gives 2.5. With no values all four figures are 0,
// which avoids dividing by zero or reading an empty vector.
struct Stats {
    std::vector<double> values;
    std::string json() const {
        std::vector<double> sorted = values;
        std::sort(sorted.begin(), sorted.end());
        double sum = 0.0;
        for (double v : sorted) sum += v;
        const size_t n = sorted.size();
        const double median = n == 0  ? 0.0
                              : n % 2 ? sorted[n / 2]
                                      : (sorted[n / 2 - 1] + sorted[n / 2]) / 2.0;
        char text[160];
        std::snprintf(text, sizeof text, "{\"mean\":%.2f,\"median\":%.2f,\"min\":%.1f,\"max\":%.1f}",
                      n ? sum / static_cast<double>(n) : 0.0, median, n ? sorted.front() : 0.0,
                      n ? sorted.back() : 0.0);
        return text;
    }
};

}  // namespace

int runSim(const std::vector<std::string>& arguments, ProgramRunner runProgram) {
    // Looked for before parsing, so that help is given even among arguments that parse would
    // refuse.
    if (std::find_if(arguments.begin(), arguments.end(),
                     [](const std::string& word) { return word == "--help" || word == "-h"; }) != arguments.end()) {
        // The + 2 skips the two spaces that indent the line in the program's own help.
        std::printf("Usage: ekimae %s", kSimHelpLine + 2);
        return 0;
    }
    SimOptions o;
    if (const std::string problem = parse(arguments, o); !problem.empty()) {
        std::fprintf(stderr, "ekimae: %s (see ekimae --help)\n", problem.c_str());
        return kExitBadCommand;
    }
    // hardware_concurrency may return 0 when the number is unknown; with no jobs the loop would
    // start nothing.
    if (o.jobs == 0) o.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::error_code error;
    // create_directories also returns false when the folder already exists, so only a false
    // together with an error is a failure.
    if (!o.replayFolder.empty() && !std::filesystem::create_directories(o.replayFolder, error) && error) {
        std::fprintf(stderr, "ekimae: sim: cannot make %s: %s\n", o.replayFolder.c_str(),
                     error.message().c_str());
        return 1;
    }
    std::string problem;
    const std::string dataFolder = makeScratchDataFolder(kAllTutorialPages, problem);
    if (dataFolder.empty()) {
        std::fprintf(stderr, "ekimae: sim: %s\n", problem.c_str());
        return 1;
    }

    // 64-bit counters: the last seed may be the largest 32-bit one.
    const std::uint64_t games = std::uint64_t{o.lastSeed} - o.firstSeed + 1;
    // Keyed by process id, because that is what waitpid gives back.
    std::map<pid_t, Child> running;
    std::map<std::uint64_t, std::string> lines;  // by seed, until every earlier one is printed
    std::uint64_t nextSeed = o.firstSeed;
    std::uint64_t nextPrinted = o.firstSeed;
    std::uint64_t done = 0;
    bool allRan = true;
    Stats scores, seconds;
    const auto finish = [&](std::uint64_t seed, const std::string& line) {
        lines[seed] = line;
        ++done;
        // Prints the unbroken run of lines that starts at nextPrinted. If seed 3 ends first it
        // waits; seed 1 is then printed at once, and seed 2 releases both 2 and 3. A seed that
        // never came through here would hold back all later ones, so failures must come too.
        for (auto it = lines.find(nextPrinted); it != lines.end(); it = lines.find(nextPrinted)) {
            std::printf("%s\n", it->second.c_str());
            lines.erase(it);
            ++nextPrinted;
        }
        std::fflush(stdout);
        std::fprintf(stderr, "\rsim: stage %d, %s: %llu of %llu games", o.stage, o.policy.c_str(),
                     static_cast<unsigned long long>(done), static_cast<unsigned long long>(games));
    };
    // `why` is put into the JSON unescaped, so it must contain no quotes or backslashes.
    const auto failure = [&](std::uint64_t seed, const std::string& why) {
        allRan = false;
        return "{\"stage\":" + std::to_string(o.stage) + ",\"seed\":" + std::to_string(seed) +
               ",\"error\":\"" + why + "\"}";
    };
    while (done < games) {
        while (static_cast<int>(running.size()) < o.jobs && nextSeed <= o.lastSeed) {
            Child child;
            if (startGame(o, dataFolder, static_cast<std::uint32_t>(nextSeed), runProgram, child)) {
                running[child.pid] = child;
            } else {
                // Counts as done like any other game, so the loop can still reach its end.
                finish(nextSeed, failure(nextSeed, "the game could not be started"));
            }
            ++nextSeed;
        }
        // With at least one job allowed, an empty map here means that all seeds were handed out
        // and finished, and there is no child to wait for.
        if (running.empty()) break;
        int status = 0;
        const pid_t pid = ::waitpid(-1, &status, 0);
        if (pid < 0) {
            if (errno == EINTR) continue;
            break;
        }
        const auto it = running.find(pid);
        if (it == running.end()) continue;
        const Child child = it->second;
        running.erase(it);
        // Once waited for, the process id may be given to an unrelated process, which the signal
        // handler must not kill.
        removeScratchUser(pid);
        // A game writes one short line, well within a pipe's buffer, so it is read once it ends.
        std::string line = readAll(child.output);
        while (!line.empty() && line.back() == '\n') line.pop_back();
        // The status in the message is waitpid's raw value, not the exit code: on Linux an exit
        // code of 2 shows as 512.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || line.empty() || line.front() != '{') {
            finish(child.seed, failure(child.seed, "the game ended with status " + std::to_string(status)));
            continue;
        }
        // Only games that succeeded are counted, so "games" in the summary can be smaller than the
        // range of seeds.
        scores.values.push_back(field(line, "score"));
        seconds.values.push_back(field(line, "seconds"));
        finish(child.seed, line);
    }
    std::fprintf(stderr, "\n");
    std::printf("{\"summary\":{\"stage\":%d,\"policy\":\"%s\",\"games\":%zu,\"score\":%s,\"seconds\":%s}}\n",
                o.stage, o.policy.c_str(), scores.values.size(), scores.json().c_str(),
                seconds.json().c_str());
    std::filesystem::remove_all(dataFolder, error);
    return allRan ? 0 : 1;
}
