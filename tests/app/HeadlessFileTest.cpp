// The table's file goes through the framework's writer: every failure leaves the old file and
// no temporary one, and tells the system's reason with the path.
#include "HeadlessFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include <unistd.h>

#include "HeadlessTable.h"
#include "Sinelog1.h"
#include "TempDir.h"
#include "WriteFaults.h"

namespace fs = std::filesystem;

namespace {

// Each case arms one fault from kWriteFaults and expects the atomic write to report it.
class TableWriteFault : public ::testing::TestWithParam<WriteFault> {
protected:
    // Runs even after a failed expectation, so an armed fault cannot reach the next case.
    void TearDown() override { file_faults::Clear(); }
    // Declared before m_dir, which is initialised from it, as members are built in declaration
    // order.
    const TempDir m_temp;
    const fs::path m_dir = m_temp.Dir();
};

TEST_P(TableWriteFault, KeepsTheOldFileAndGivesTheSystemsReason)
{
    const std::string path = (m_dir / "table.csv").string();
    std::ofstream(path) << "old contents";
    CWaveform waveform;
    const std::string table = FormatSampleTable(waveform);
    // Armed after the old file is written and the table is formatted, so the fault meets the
    // atomic write and not the preparation.
    ArmWriteFault(GetParam());
    const FileResult result = WriteFileAtomically(path, table);
    EXPECT_EQ(result.Message(), "cannot write '" + path + "': " + GetParam().pszReason);
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old contents");
    // Comparing the folder's whole content shows a leftover temporary file under whatever name.
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(m_dir))
        names.insert(entry.path().filename().string());
    EXPECT_EQ(names, std::set<std::string>{"table.csv"});
}

INSTANTIATE_TEST_SUITE_P(EachFault, TableWriteFault, ::testing::ValuesIn(kWriteFaults));

}  // namespace
