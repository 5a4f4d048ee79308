/*
 * Turns the command's words into a list of map files, runs the map checker over them and prints
 * its findings with a closing count. filesFromArguments either fills the list or settles the exit
 * status itself, in which case nothing is checked. Findings and the help text go to one stream and
 * command-line errors to the other, so a caller can keep them apart.
 */
#include "app/CheckMapCommand.h"

#include <charconv>
#include <filesystem>
#include <iostream>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "platform/SearchFolders.h"
#include "world/MapCheck.h"

namespace {

constexpr int kClean = 0;
constexpr int kFindings = 1;
constexpr int kUsage = 2;

const char* const kUsageText =
    "usage: ekimae check-map --stage ID\n"
    "       ekimae check-map FILE.tmx...\n"
    "Checks a station's floor maps (floor 0 first) and reports what would go wrong in play.\n"
    "With --stage the floors are the stage table's map files, looked up in the game's content\n"
    "($EKIMAE_ASSET_ROOT, else \"assets\" beside the program, else the install's data folder).\n"
    "Exit status: 0 clean, 1 findings, 2 wrong command line.\n";

int usageError(std::ostream& err, const std::string& problem) {
    err << "check-map: " << problem << "\n" << kUsageText;
    return kUsage;
}

// The files to check, or an exit status when the command line is wrong (or asks for help).
bool filesFromArguments(const std::vector<std::string>& args, std::vector<std::string>& files, int& status,
                        std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        status = usageError(err, "no stage and no map file given");
        return false;
    }
    // Help also returns false, but with status 0, so false means "stop here" and not "error". It
    // counts only as the first word; after a file name it is refused as an unknown option.
    if (args[0] == "--help" || args[0] == "-h") {
        out << kUsageText;
        status = kClean;
        return false;
    }
    if (args[0] == "--stage") {
        int id = 0;
        // With no word after --stage the text is empty, which from_chars rejects, so the test
        // below covers that case too.
        const std::string text = args.size() > 1 ? args[1] : "";
        // The end pointer must reach the end of the text: "12x" parses as 12 but stops at the x
        // and is refused.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
        if (args.size() != 2 || error != std::errc() || end != text.data() + text.size()) {
            status = usageError(err, "--stage takes one stage id, a number");
            return false;
        }
        addGameSearchFolders();  // stage maps are bare names, found like the game finds them
        files = getStageMapFiles(id);
        // Id 0 is refused even if the table gives files for it.
        if (files.empty() || id == 0) {
            status = usageError(err, "there is no stage " + text + " in the stage table");
            return false;
        }
        return true;
    }
    for (const std::string& arg : args) {
        // rfind from position 0 tests only the start of the word, so a dash inside a name is fine;
        // a file whose name begins with one can be given as ./-name.tmx.
        if (arg.rfind("-", 0) == 0) {
            status = usageError(err, "unknown option " + engine::quotedForLog(arg));
            return false;
        }
        // Paths from the command line are read as given, never searched for in the asset folders.
        std::error_code ignored;
        // On failure this overload gives an empty path instead of throwing, and the word is then
        // used unchanged.
        const std::filesystem::path absolute = std::filesystem::absolute(arg, ignored);
        files.push_back(absolute.empty() ? arg : absolute.lexically_normal().string());
    }
    return true;
}

}  // namespace

int runCheckMap(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::vector<std::string> files;
    int status = kClean;
    if (!filesFromArguments(args, files, status, out, err)) return status;

    const MapCheckResult result = checkMapFiles(files);
    engine::AutoreleasePool::current().clear();  // the maps, now that the check is done
    // A finding without a file concerns the station as a whole and is labelled so.
    for (const MapFinding& finding : result.findings) {
        out << (finding.file.empty() ? "station" : engine::quotedForLog(finding.file, engine::kLongestLoggedPath)) << ": "
            << finding.message << "\n";
    }
    if (result.isClean()) {
        out << "check-map: clean (" << result.floorCount << (result.floorCount == 1 ? " floor)\n" : " floors)\n");
        return kClean;
    }
    out << "check-map: " << result.findings.size() << (result.findings.size() == 1 ? " finding" : " findings")
        << " in " << result.floorCount << (result.floorCount == 1 ? " floor\n" : " floors\n");
    return kFindings;
}

int runCheckMap(const std::vector<std::string>& args) { return runCheckMap(args, std::cout, std::cerr); }
