#include "runview/Compare.h"

#include <gtest/gtest.h>

using namespace runview;

namespace {

RunReport Tallied(std::map<std::string, Counts> tallies)
{
    RunReport report;
    report.name = "run";
    report.tallied = true;
    report.tallies = std::move(tallies);
    for (const auto& entry : report.tallies)
        for (std::size_t r = 0; r < kResources; ++r)
            report.totals[r] += entry.second[r];
    return report;
}

Counts Mul(std::int64_t count)
{
    Counts counts{};
    counts[1] = count;
    return counts;
}

}  // namespace

TEST(CompareTest, ParseTolerances) {
    const struct { const char* resource; const char* amount; bool ok; bool percent; double value; } cases[] = {
        {"MUL", "5%", true, true, 5},
        {"*", "0", true, false, 0},
        {"DFF", "0.5%", true, true, 0.5},
        {"ADD", "12", true, false, 12},
        {"FOO", "1", false, false, 0},   // no column of that name
        {"*", "-1", false, false, 0},    // negative
        {"MUL", "5%%", false, false, 0},
        {"MUL", "%", false, false, 0},
        {"MUL", "1.", false, false, 0},  // a point needs digits after it
        {"MUL", ".5", false, false, 0},  // and before
        {"MUL", "1e3", false, false, 0}, // no exponents
        {"MUL", "", false, false, 0},
        {"mult", "1", false, false, 0},  // a tally key, not a written name
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.resource) + "=" + c.amount);
        Tolerances tolerances;
        std::string error;
        ASSERT_EQ(c.ok, ParseTolerances({{c.resource, c.amount}}, tolerances, error)) << error;
        if (!c.ok) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_EQ(c.percent, tolerances.at(c.resource).percent);
        EXPECT_DOUBLE_EQ(c.value, tolerances.at(c.resource).amount);
    }
}

TEST(CompareTest, Exceeds) {
    const Tolerance fivePercent{true, 5}, two{false, 2}, zero{false, 0}, zeroPercent{true, 0};
    const struct { std::int64_t baseline, current; Tolerance tolerance; bool exceeds; } cases[] = {
        {100, 104, fivePercent, false},
        {100, 105, fivePercent, false},  // exactly at the tolerance passes
        {100, 106, fivePercent, true},
        {100, 50, zero, false},          // a decrease never exceeds
        {100, 102, two, false},
        {100, 103, two, true},
        {0, 1, fivePercent, true},       // growth of nothing beyond every percentage
        {0, 1, two, false},
        {7, 7, zeroPercent, false},
        {-10, -9, fivePercent, true},    // +1 on a magnitude of 10 is 10 %
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.baseline) + " -> " + std::to_string(c.current));
        EXPECT_EQ(c.exceeds, Exceeds({c.baseline, c.current}, c.tolerance));
    }
}

TEST(CompareTest, ExceedsAsWritten) {
    // Tolerances as the user writes them, reached exactly: no double
    // rounding may turn a reached tolerance into an exceeded one.
    const struct { const char* amount; std::int64_t baseline, current; bool exceeds; } cases[] = {
        {"0.57%", 10000, 10057, false},
        {"0.57%", 10000, 10058, true},
        {"0.29%", 100000, 100290, false},
        {"0.29%", 100000, 100291, true},
        {"5.000%", 100, 105, false},
        {"05%", 100, 106, true},
        {"2.5", 10, 12, false},
        {"2.5", 10, 13, true},
        {"0%", 0, 1, true},
        {"0.0", 3, 4, true},
        {"0.1%", -1000, -999, false},            // a magnitude of 1000
        {"100%", 9223372036854775807 / 2, 9223372036854775807, true},
        {"1234567890123456789012%", 1, 2, false}, // too many digits: the double decides
        {"0.00000000000000000001%", 1000, 1001, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.amount) + ": " + std::to_string(c.baseline) + " -> "
                     + std::to_string(c.current));
        Tolerances tolerances;
        std::string error;
        ASSERT_TRUE(ParseTolerances({{"MUL", c.amount}}, tolerances, error)) << error;
        EXPECT_EQ(c.exceeds, Exceeds({c.baseline, c.current}, tolerances.at("MUL")));
    }
}

TEST(CompareTest, NamedToleranceBeforeAny) {
    Tolerances tolerances;
    std::string error;
    ASSERT_TRUE(ParseTolerances({{"*", "2%"}, {"MUL", "5%"}}, tolerances, error));
    EXPECT_DOUBLE_EQ(5, FindTolerance(tolerances, ResourceIndex("MUL"))->amount);
    EXPECT_DOUBLE_EQ(2, FindTolerance(tolerances, ResourceIndex("DFF"))->amount);
    ASSERT_TRUE(ParseTolerances({{"MUL", "5%"}}, tolerances, error));
    EXPECT_EQ(nullptr, FindTolerance(tolerances, ResourceIndex("DFF")));
}

TEST(CompareTest, OneCountApartIsOneChange) {
    const RunReport a = Tallied({{"fir", Mul(100)}, {"add", Counts{}}});
    const RunReport b = Tallied({{"fir", Mul(106)}, {"add", Counts{}}});
    Tolerances tolerances;
    std::string error;
    ASSERT_TRUE(ParseTolerances({{"MUL", "5%"}}, tolerances, error));
    const Comparison c = Compare(a, b, tolerances);
    ASSERT_EQ(1u, c.tallies.size());
    EXPECT_EQ("fir", c.tallies[0].entity);
    ASSERT_EQ(1u, c.tallies[0].changes.size());
    EXPECT_EQ(1u, c.tallies[0].changes[0].resource);
    EXPECT_EQ(6, c.tallies[0].changes[0].change.Delta());
    ASSERT_EQ(1u, c.exceeded.size());
    EXPECT_FALSE(c.Same());
    EXPECT_TRUE(Compare(a, a, tolerances).Same());
}

TEST(CompareTest, RunInformationIsNotCompared) {
    RunReport a, b;
    for (RunReport* report : {&a, &b}) {
        Section section{"S", {}};
        Entry info;
        info.isTable = true;
        info.name = "GeneralInfo";
        info.rows.push_back({"ElapsedTime", {{"TIME", report == &a ? "1" : "2"}}});
        Entry tally;
        tally.isTable = true;
        tally.isTallyTable = true;
        tally.name = "R";
        tally.rows.push_back({"TOTALS", {{"NAME", "TOTAL"}, {"DFF", report == &a ? "1" : "2"}}});
        tally.rows.push_back({"note", {{"k", report == &a ? "x" : "y"}}});
        section.entries = {info, tally};
        report->sections.push_back(section);
    }
    const Comparison c = Compare(a, b, {});
    ASSERT_EQ(1u, c.rows.size());
    EXPECT_EQ((std::vector<std::string>{"S", "R", "note", "1", "k"}), c.rows[0].key);
}
