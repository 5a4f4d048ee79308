/*
 * Checks how the program picks its content folder: candidates are listed in order of preference
 * and the first that holds the marker file wins. Temporary folders play the build and install
 * places, and the marker is added to one after the other to watch the choice change. A root set
 * through the environment is taken without a search.
 */
#include "platform/ContentFolder.h"

#include <gtest/gtest.h>

#include "engine/platform/FileUtils.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

namespace {

// A program in <prefix>/bin with the places its content may be in.
struct ProgramTree {
    // The order of these three members matters, because program is built from prefix and
    // candidates from program.
    TempFolder prefix;
    std::string program = prefix / "bin";
    std::vector<std::string> candidates = contentFolderCandidates(program);
    std::string besideProgram() const { return candidates.at(0); }
    std::string installData() const { return candidates.at(1); }
    // write() takes a path relative to the prefix, so the prefix and its slash are cut off:
    // <prefix>/bin/assets becomes bin/assets.
    void fill(const std::string& folder) const { prefix.write(folder.substr(prefix.path().size() + 1) + "/" + kContentMarker, "x"); }
};

TEST(ContentFolderTest, TheBuildFolderComesFirstThenTheInstallBesideTheProgramThenTheConfiguredOne) {
    ProgramTree tree;
    ASSERT_EQ(tree.candidates.size(), 3u);
    EXPECT_EQ(tree.besideProgram(), tree.program + "/assets");
    EXPECT_EQ(tree.installData().rfind(tree.prefix.path() + "/", 0), 0u) << tree.installData();
    EXPECT_EQ(tree.installData().find(".."), std::string::npos) << "shown normalised: " << tree.installData();
    EXPECT_EQ(contentFolderCandidates("").size(), 1u) << "an unknown program folder leaves the configured one";

    // Folders without the content (a half-made build, an empty data folder) are passed over.
    EXPECT_EQ(searchContentFolder(tree.candidates).folder, "");
    TempFolder half;
    half.write("ui/dialog.png", "x");
    EXPECT_EQ(searchContentFolder({half.path(), tree.installData()}).folder, "");

    tree.fill(tree.installData());
    ContentSearch found = searchContentFolder(tree.candidates);
    EXPECT_EQ(found.folder, tree.installData());
    // The search stops at the first match, so tried ends with the folder found.
    EXPECT_EQ(found.tried.size(), 2u);
    tree.fill(tree.besideProgram());
    found = searchContentFolder(tree.candidates);
    EXPECT_EQ(found.folder, tree.besideProgram());
    EXPECT_EQ(found.tried.size(), 1u);
}

TEST(ContentFolderTest, TheConfiguredRootWinsWithoutBeingSearched) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // FileUtils is shared by the whole process, so the old root is put back at the end.
    const std::string saved = files->getAssetRoot();
    TempFolder elsewhere;
    {
        ScopedEnv root("EKIMAE_ASSET_ROOT", elsewhere.path().c_str());
        EXPECT_EQ(useContentFolder(), "");
        EXPECT_EQ(files->getAssetRoot(), elsewhere.path());
    }
    files->setAssetRoot(saved);
}

}  // namespace
