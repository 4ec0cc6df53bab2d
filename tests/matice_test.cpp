// SPDX-License-Identifier: MIT
// Unit tests of the loader, the printer and the elimination.
// The functions are built here for a size of 3 and a bound of 9.

#include "matice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Inf = std::numeric_limits<double>::infinity();

using Block = std::vector<double>;

// Copying the bytes reads the representation without breaking the aliasing rules, which a pointer
// cast would.
std::uint64_t bits(double value)
{
    std::uint64_t result;
    std::memcpy(&result, &value, sizeof result);
    return result;
}

// Equal to the bit, so that -0.0 and +0.0 differ; any NaN equals any NaN.
bool same(double a, double b)
{
    return (std::isnan(a) && std::isnan(b)) || bits(a) == bits(b);
}

// %g shows six significant digits, so blocks that differ only further on print alike: 1 and
// 1.0000001 both give " 1". The sign of a zero does show, as "-0".
std::string describe(const Block& block)
{
    std::string text;
    char entry[64];
    for (double value : block) {
        std::snprintf(entry, sizeof entry, " %g", value);
        text += entry;
    }
    return text;
}

testing::AssertionResult SameBlock(const Block& expected, const Block& actual)
{
    // Blocks of different sizes are unequal before any entry is read, which keeps the index within
    // both vectors. The loop ends at the first entry that differs.
    bool equal = expected.size() == actual.size();
    for (std::size_t i = 0; equal && i < expected.size(); i++)
        equal = same(expected[i], actual[i]);
    if (equal)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "expected" << describe(expected) << "\n  actual" << describe(actual);
}

// The functions work on a holder from the C heap; the tests compare vectors.
Matice holder_of(const Block& block)
{
    // The memory must come from malloc because the holder gives it back with std::free.
    Matice holder(static_cast<double*>(std::malloc(block.size() * sizeof(double))), std::free);
    std::copy(block.begin(), block.end(), holder.get());
    return holder;
}

// Returns a copy, so a block taken before a step stays as it was while the step changes the
// holder.
Block block_in(const Matice& holder, std::size_t size)
{
    return Block(holder.get(), holder.get() + size);
}

// Every test that touches files runs in a directory of its own.
class ScratchDirectory : public testing::Test {
protected:
    // The loader and the printer open their files by relative name, so the test has to change
    // directory to keep them apart from other runs. The old directory is noted before the change,
    // since TearDown goes back to it.
    void SetUp() override
    {
        char name_template[] = "/tmp/matice_test.XXXXXX";
        ASSERT_NE(mkdtemp(name_template), nullptr);
        directory_ = name_template;
        ASSERT_NE(getcwd(previous_, sizeof previous_), nullptr);
        ASSERT_EQ(chdir(directory_.c_str()), 0);
    }

    void TearDown() override
    {
        // The deletions need this order: a directory can only be removed once it is empty, so the
        // two files go first. A file that the test never made just makes its remove fail, which is
        // ignored.
        ASSERT_EQ(chdir(previous_), 0);
        std::remove((directory_ + "/gaus.txt").c_str());
        std::remove((directory_ + "/gaused.txt").c_str());
        std::remove(directory_.c_str());
    }

    // ASSERT_ macros return from the function they stand in, which must therefore return void. A
    // failure here marks the test as failed but does not stop the caller.
    static void write_file(const char* name, const std::string& text)
    {
        std::FILE* file = std::fopen(name, "w");
        ASSERT_NE(file, nullptr);
        std::fputs(text.c_str(), file);
        ASSERT_EQ(std::fclose(file), 0);
    }

    static bool exists(const char* name) { return access(name, F_OK) == 0; }

    static std::string read_file(const char* name)
    {
        std::string text;
        std::FILE* file = std::fopen(name, "r");
        // A missing file gets a text of its own, so it cannot be mistaken for an empty one.
        if (file == nullptr)
            return "<missing>";
        // The character is kept as an int, so that a byte 0xff is not taken for EOF.
        for (int c; (c = std::fgetc(file)) != EOF;)
            text += static_cast<char>(c);
        std::fclose(file);
        return text;
    }

private:
    std::string directory_;
    char previous_[4096] = {};
};

// ---------------------------------------------------------------- elimination

struct Elimination {
    const char* name;
    int n;
    // Row-major like the holder's block, n * n entries.
    Block loaded;
    std::vector<Block> after_column;  // one block for each column that succeeds
    int status;  // of the whole elimination
};

// googletest finds this overload by argument type and prints the case's name in its messages
// instead of the bytes of the struct.
void PrintTo(const Elimination& c, std::ostream* os)
{
    *os << c.name;
}

// In worked_example, column 0 divides row 0 by 2, giving 1 2 -1. Row 1 has factor 4: 9 - 4 * 2 = 1
// and -3 - 4 * -1 = 1. Row 2 has factor -2: -3 + 2 * 2 = 1 and 7 + 2 * -1 = 5. A case that stops
// early lists fewer blocks than it has columns. Zeros are written with their sign because the
// comparison is by bits: 0 / -2 is -0.0.
const Elimination eliminations[] = {
    {"worked_example", 3, {2, 4, -2, 4, 9, -3, -2, -3, 7},
        {{1, 2, -1, 0, 1, 1, 0, 1, 5}, {1, 2, -1, 0, 1, 1, 0, 0, 4}, {1, 2, -1, 0, 1, 1, 0, 0, 1}}, 0},
    {"first_nonzero_row_is_pivot_then_stop", 3, {0, 1, 2, 1, 2, 3, 3, 4, 5},
        {{1, 2, 3, 0, 1, 2, 0, -2, -4}, {1, 2, 3, 0, 1, 2, 0, 0, 0}}, -1},
    {"zero_pivot_in_last_column", 3, {1, 2, 3, 2, 5, 7, 1, 3, 4},
        {{1, 2, 3, 0, 1, 1, 0, 1, 1}, {1, 2, 3, 0, 1, 1, 0, 0, 0}}, -1},
    {"first_column_all_zero", 3, {0, 1, 2, -0.0, 3, 4, 0, 5, 6}, {}, -1},
    {"single_nonzero_entry", 1, {5}, {{1}}, 0},
    {"single_zero_entry", 1, {-0.0}, {}, -1},
    {"tiny_pivot_is_a_pivot", 2, {1e-300, 2e-300, 1, 1}, {{1, 2, 0, -1}, {1, 2, 0, 1}}, 0},
    {"nan_is_a_pivot", 2, {NaN, 1, 2, 3}, {{NaN, NaN, NaN, NaN}, {NaN, NaN, NaN, NaN}}, 0},
    {"negative_pivot_leaves_negative_zero", 3, {-2, 0, 4, 1, 1, 1, 0, 3, 1},
        {{1, -0.0, -2, 0, 1, 3, 0, 3, 1}, {1, -0.0, -2, 0, 1, 3, 0, 0, -8}, {1, -0.0, -2, 0, 1, 3, 0, 0, 1}}, 0},
    {"negative_factors_leave_positive_zeros", 3, {1, 1, 1, -3, -2, -1, -0.5, 1.5, 3.5},
        {{1, 1, 1, 0, 1, 2, 0, 2, 4}, {1, 1, 1, 0, 1, 2, 0, 0, 0}}, -1},
};

// The scratch directory is needed because gauss writes gaused.txt after each column that succeeds.
class EliminationTest : public ScratchDirectory, public testing::WithParamInterface<Elimination> { };

// Checks that row exchange and elimination in column k leave the finished part alone. With n = 3
// and k = 1, row 0 and column 0 must keep their five entries to the bit, while the other four may
// change.
testing::AssertionResult OnlyRowsAndColumnsFromKChanged(const Block& before, const Block& after, int n, int k)
{
    for (int r = 0; r < n; r++)
        for (int c = 0; c < n; c++)
            if ((r < k || c < k) && !same(before[r * n + c], after[r * n + c]))
                return testing::AssertionFailure() << "entry (" << r << ", " << c << ") changed in column " << k;
    return testing::AssertionSuccess();
}

TEST_P(EliminationTest, EachColumnStepLeavesTheExpectedBlock)
{
    const Elimination& c = GetParam();
    Matice holder = holder_of(c.loaded);
    for (int k = 0; k < c.n; k++) {
        const Block before = block_in(holder, c.loaded.size());
        const int status = gaussline(holder, c.n, k);
        const Block block = block_in(holder, c.loaded.size());
        // The number of listed blocks is also the index of the first column expected to fail. With
        // two blocks for n = 3, columns 0 and 1 must succeed and column 2 must return -1. Until
        // then k is a valid index into after_column.
        if (k == static_cast<int>(c.after_column.size())) {
            EXPECT_EQ(status, -1) << "column " << k;
            EXPECT_TRUE(SameBlock(before, block)) << "a failing column changed the block";
            return;
        }
        ASSERT_EQ(status, 0) << "column " << k;
        EXPECT_TRUE(SameBlock(c.after_column[k], block)) << "after column " << k;
        EXPECT_TRUE(OnlyRowsAndColumnsFromKChanged(before, block, c.n, k));
    }
    // Reached only when every column succeeded, so a case listing a block for each column must
    // also expect status 0.
    EXPECT_EQ(c.status, 0);
}

TEST_P(EliminationTest, GaussLeavesTheBlockOfTheLastSuccessfulColumn)
{
    const Elimination& c = GetParam();
    Matice holder = holder_of(c.loaded);
    EXPECT_EQ(gauss(holder, c.n), c.status);
    // A column without pivot is refused before anything is written, so the block stays as the last
    // good column left it, or as loaded when column 0 already fails.
    EXPECT_TRUE(
        SameBlock(c.after_column.empty() ? c.loaded : c.after_column.back(), block_in(holder, c.loaded.size())));
    // Shown after every successful column, so the file exists exactly when one succeeded.
    EXPECT_EQ(exists("gaused.txt"), !c.after_column.empty());
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Matrices, EliminationTest, testing::ValuesIn(eliminations),
    [](const testing::TestParamInfo<Elimination>& info) { return info.param.name; });

// --------------------------------------------------------------- row exchange

struct Exchange {
    const char* name;
    int n;
    // Both the column searched for a pivot and the first row looked at.
    int k;
    Block before;
    int status;
    Block after;
};

void PrintTo(const Exchange& c, std::ostream* os)
{
    *os << c.name;
}

// In only_columns_from_k_move, row 1 has 0 in column 1, so row 2 with its 2 is taken. The pairs 0
// 6 and 2 1 change places, while 5 and 4 in column 0 stay. They are nonzero here, unlike in a real
// elimination, so that a swap of whole rows would show. In first_nonzero_row_not_largest the 2 is
// taken although a 9 stands below it.
const Exchange exchanges[] = {
    {"first_nonzero_row_not_largest", 3, 0, {0, 1, 1, 2, 2, 2, 9, 3, 3}, 0, {2, 2, 2, 0, 1, 1, 9, 3, 3}},
    {"only_columns_from_k_move", 3, 1, {7, 8, 9, 5, 0, 6, 4, 2, 1}, 0, {7, 8, 9, 5, 2, 1, 4, 0, 6}},
    {"negative_zero_is_zero", 2, 0, {-0.0, 1, 3, 4}, 0, {3, 4, -0.0, 1}},
    {"nan_is_a_pivot", 2, 0, {NaN, 1, 3, 4}, 0, {NaN, 1, 3, 4}},
    {"infinity_is_a_pivot", 2, 1, {1, 0, 0, -Inf}, 0, {1, 0, 0, -Inf}},
    {"pivot_in_place_stays", 2, 0, {1e-300, 2, 5, 5}, 0, {1e-300, 2, 5, 5}},
    {"no_pivot_changes_nothing", 3, 1, {1, 2, 3, 4, 0, 5, 6, -0.0, 7}, -1, {1, 2, 3, 4, 0, 5, 6, -0.0, 7}},
    {"last_column_without_pivot", 2, 1, {0, 1, 0, 0}, -1, {0, 1, 0, 0}},
};

// No scratch directory: vymenarad touches no files.
class ExchangeTest : public testing::TestWithParam<Exchange> { };

TEST_P(ExchangeTest, TakesTheFirstNonzeroRowFromK)
{
    const Exchange& c = GetParam();
    Matice holder = holder_of(c.before);
    EXPECT_EQ(vymenarad(holder, c.n, c.k), c.status);
    EXPECT_TRUE(SameBlock(c.after, block_in(holder, c.before.size())));
}

INSTANTIATE_TEST_SUITE_P(Matrices, ExchangeTest, testing::ValuesIn(exchanges),
    [](const testing::TestParamInfo<Exchange>& info) { return info.param.name; });

// --------------------------------------------------------------------- loader

struct Input {
    const char* name;
    const char* text;
    // Nine entries, for the size of 3 these tests are built with.
    Block loaded;
};

void PrintTo(const Input& c, std::ostream* os)
{
    *os << c.name;
}

// What a failed conversion consumes decides what follows. In "1 - 5 6" the minus is read before
// the conversion fails, so entry 1 stays 0 and the next conversion starts at 5. In "1 2 dva" the d
// is put back, so every later conversion meets it again and fails too.
const Input inputs[] = {
    {"one_row_per_line", "2 4 -2\n4 9 -3\n-2 -3 7\n", {2, 4, -2, 4, 9, -3, -2, -3, 7}},
    {"any_mix_of_blanks_and_lines", "\n  2\t4\n\n-2 4 9 -3 -2\r\n-3\v7", {2, 4, -2, 4, 9, -3, -2, -3, 7}},
    {"numbers_after_the_ninth_ignored", "1 2 3 4 5 6 7 8 9 10 11 x", {1, 2, 3, 4, 5, 6, 7, 8, 9}},
    {"decimal_comma_stops_every_later_entry", "1,5 2 3 4 5 6 7 8 9", {1, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"word_stops_every_later_entry", "1 2 dva 4 5 6 7 8 9", {1, 2, 0, 0, 0, 0, 0, 0, 0}},
    {"failed_conversion_does_not_stop_later_ones", "1 - 5 6 7 8 9 1 2", {1, 0, 5, 6, 7, 8, 9, 1, 2}},
    {"file_ending_early_leaves_zeros", "2 4 -2 4 9", {2, 4, -2, 4, 9, 0, 0, 0, 0}},
    {"empty_file_gives_zeros", "", {0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"every_number_form_of_the_conversion", "+1.5 -.25 3e2 0x1p-2 -0 INF -infinity 1e-320 1e400",
        {1.5, -0.25, 300, 0.25, -0.0, Inf, -Inf, 1e-320, Inf}},
    // A byte whose value as a char would be EOF must still stop the conversions.
    {"first_byte_0xff_stops_every_entry", "\xff 1 2 3 4 5 6 7 8 9", {0, 0, 0, 0, 0, 0, 0, 0, 0}},
};

class LoaderTest : public ScratchDirectory, public testing::WithParamInterface<Input> { };

TEST_P(LoaderTest, FillsTheBlockRowByRow)
{
    write_file("gaus.txt", GetParam().text);
    // An earlier matrix in the holder must not show through where the file
    // supplies no number: those entries are 0.
    Matice holder = holder_of(Block(9, 42.0));
    ASSERT_EQ(nacteni_matice(holder), 3);
    EXPECT_TRUE(SameBlock(GetParam().loaded, block_in(holder, 9)));
}

INSTANTIATE_TEST_SUITE_P(Files, LoaderTest, testing::ValuesIn(inputs),
    [](const testing::TestParamInfo<Input>& info) { return info.param.name; });

using Loader = ScratchDirectory;

TEST_F(Loader, WithoutInputFileLeavesHolderUntouched)
{
    Matice holder = holder_of({42.0});
    // The loader swaps its new block in only on success, so an unchanged address together with the
    // 42 shows that the holder was left alone.
    const double* const before = holder.get();
    EXPECT_EQ(nacteni_matice(holder), 0);
    EXPECT_TRUE(holder.get() == before && holder[0] == 42.0);
}

TEST_F(Loader, InputThatOpensButCannotBeReadIsNoMatrix)
{
    // Both names can be opened for reading, but the first read fails: a directory has no bytes to
    // read, and address 0 of the process's own memory is not mapped.
    for (const char* make : {"mkdir gaus.txt", "ln -s /proc/self/mem gaus.txt"}) {
        ASSERT_EQ(std::system(make), 0);
        Matice holder = holder_of({42.0});
        const double* const before = holder.get();
        EXPECT_EQ(nacteni_matice(holder), 0) << make;
        EXPECT_TRUE(holder.get() == before && holder[0] == 42.0) << make;
        // Clears the name for the next round, and for TearDown, whose plain remove could not
        // delete a directory with anything left in it.
        ASSERT_EQ(std::system("rm -r gaus.txt"), 0);
    }
}

TEST_F(Loader, ReadErrorAfterSomeNumbersLeavesHolderUntouched)
{
    // gaus.txt is a FIFO holding three numbers, whose writer (this test)
    // stays open; the loader's read for the fourth waits until a signal
    // without SA_RESTART makes it fail, as an I/O error would.
    ASSERT_EQ(mkfifo("gaus.txt", 0600), 0);
    // Opened for reading and writing, a FIFO on Linux does not wait for the other end. The
    // descriptor also counts as a writer, so the loader's open does not block, and its read waits
    // instead of reporting end of file.
    const int writer = open("gaus.txt", O_RDWR);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(write(writer, "1 2 3 ", 6), 6);
    struct sigaction interrupt = {};
    struct sigaction previous = {};
    // The handler does nothing but must exist, since SIGALRM would otherwise end the process.
    interrupt.sa_handler = [](int) { };
    ASSERT_EQ(sigaction(SIGALRM, &interrupt, &previous), 0);
    // The timer repeats because one alarm could arrive before the loader is waiting in its read
    // and be lost; the next then interrupts it.
    const itimerval every_50_ms = {{0, 50000}, {0, 50000}};
    ASSERT_EQ(setitimer(ITIMER_REAL, &every_50_ms, nullptr), 0);

    Matice holder = holder_of({42.0});
    const double* const before = holder.get();
    const int n = nacteni_matice(holder);

    const itimerval stopped = {};
    // The timer is stopped before the old handler returns; an alarm in between would otherwise
    // meet the default action and end the test program.
    setitimer(ITIMER_REAL, &stopped, nullptr);
    sigaction(SIGALRM, &previous, nullptr);
    close(writer);
    EXPECT_EQ(n, 0);
    EXPECT_TRUE(holder.get() == before && holder[0] == 42.0);
}

// A separate test, because the comparison used for the table of inputs takes any two NaNs as equal
// and would not see a wrong sign.
TEST_F(Loader, ReadsTheSignOfNaN)
{
    write_file("gaus.txt", "nan -nan 0 0 0 0 0 0 0");
    Matice holder(nullptr, std::free);
    ASSERT_EQ(nacteni_matice(holder), 3);
    EXPECT_TRUE(std::isnan(holder[0]) && !std::signbit(holder[0]));
    EXPECT_TRUE(std::isnan(holder[1]) && std::signbit(holder[1]));
}

// -------------------------------------------------------------------- printer

using Printer = ScratchDirectory;

TEST_F(Printer, WritesOneSixDecimalLinePerEntryRowMajor)
{
    // Two rows of three, so that mixing up rows and columns would show. -1e-7 rounds to zero but
    // keeps its sign. The double nearest to 0.0000005 lies just below it, so it rounds down to
    // 0.000000.
    const Block block = {1, -0.0, 2.5, -1e-7, 1e15, 0.0000005};
    tiskmatice(block.data(), 2, 3);
    EXPECT_EQ(read_file("gaused.txt"), "1.000000\n-0.000000\n2.500000\n-0.000000\n1000000000000000.000000\n0.000000\n");
}

TEST_F(Printer, ReplacesTheWholeFileEachTime)
{
    const Block wide = {1e300, 1e300, 1e300, 1e300};
    tiskmatice(wide.data(), 2, 2);
    const std::string text = read_file("gaused.txt");
    // 1e300 has 301 digits before the point; the point, six decimals and the newline add 8. Four
    // such lines make 1236 bytes.
    EXPECT_EQ(text.size(), 4u * (301 + 8));
    // 1e300 has no exact double, and %f prints the digits of the value really stored, hence the
    // 525 after the zeros.
    EXPECT_EQ(text.substr(0, 20), "10000000000000000525");

    // The second text is only 10 bytes long, so anything left of the first would show behind it.
    const Block small = {-3};
    tiskmatice(small.data(), 1, 1);
    EXPECT_EQ(read_file("gaused.txt"), "-3.000000\n");
}

TEST_F(Printer, NeverChangesTheBlock)
{
    const Block original = {NaN, -0.0, 1e300, -Inf};
    Block block = original;
    tiskmatice(block.data(), 2, 2);
    EXPECT_TRUE(SameBlock(original, block));
}

}  // namespace
