// Boxes grown to their contents: which way each grows, and how a row of boxes makes room for a grown one.

#include "widgets/QKTextFit.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

// Each box is its rectangle, the width its content needs and the side it grows to; fitted lists
// the expected rectangles in the same order.
struct FitCase {
    // Also the last part of the test's name, so it must be unique and free of spaces.
    const char* name;
    std::vector<QKFitBox> boxes;
    std::vector<QRect> fitted;
};

// GoogleTest finds this by its argument's type, so it must stay in the same namespace as FitCase.
void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.name;
}

class TextFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(TextFitTest, BoxesGrowToTheirContentAndTheirRowMakesRoom) {
    const FitCase& c = GetParam();
    EXPECT_EQ(QKFitBoxes(c.boxes), c.fitted);
}

constexpr auto R = QKGrowth::Right;
constexpr auto L = QKGrowth::Left;
constexpr auto B = QKGrowth::Both;

// In the centred case the box needs 11 more: 5 go to the left, 20 - 5 = 15, and the odd one to the
// right. In the stage editor's row the boxes grow by 5, 4 and 2, so the later ones move by 5, 9
// and 11, and the last keeps its width of 20 though it needs only 9. Boxes at y 0 and y 20, each
// 20 high, only touch and count as different rows.
INSTANTIATE_TEST_SUITE_P(
    Rows, TextFitTest,
    ::testing::Values(
        FitCase{"FittingContentKeepsThePlace",
                {{{10, 0, 50, 20}, 50, R}, {{70, 0, 5, 20}, 0, L}},
                {{10, 0, 50, 20}, {70, 0, 5, 20}}},
        FitCase{"LeftAlignedGrowsRight", {{{10, 0, 50, 20}, 70, R}}, {{10, 0, 70, 20}}},
        FitCase{"RightAlignedGrowsLeft", {{{30, 0, 50, 20}, 70, L}}, {{10, 0, 70, 20}}},
        FitCase{"NoFurtherLeftThanTheWindow",
                {{{5, 0, 50, 20}, 70, L}, {{8, 30, 40, 20}, 60, B}},
                {{0, 0, 70, 20}, {0, 30, 60, 20}}},
        FitCase{"CentredGrowsBothWays", {{{20, 0, 50, 20}, 61, B}}, {{15, 0, 61, 20}}},
        // The stage editor's buttons in Chinese: each pushes the next, which keeps its distance.
        FitCase{"ARowMovesAlongKeepingItsDistances",
                {{{0, 210, 33, 30}, 38, R},
                 {{33, 210, 33, 30}, 37, R},
                 {{67, 210, 37, 30}, 39, R},
                 {{104, 210, 20, 30}, 9, R}},
                {{0, 210, 38, 30}, {38, 210, 37, 30}, {76, 210, 39, 30}, {115, 210, 20, 30}}},
        FitCase{"TheOrderOfTheBoxesDoesNotMatter",
                {{{40, 0, 20, 20}, 0, R}, {{0, 0, 30, 20}, 45, R}},
                {{55, 0, 20, 20}, {0, 0, 45, 20}}},
        FitCase{"OtherRowsStay",
                {{{0, 0, 30, 20}, 50, R}, {{10, 20, 30, 20}, 0, R}, {{40, 25, 30, 20}, 0, R}},
                {{0, 0, 50, 20}, {10, 20, 30, 20}, {40, 25, 30, 20}}},
        FitCase{"BoxesThatOverlappedStayAsTheyWere",
                {{{0, 0, 40, 20}, 60, R}, {{30, 5, 40, 20}, 0, R}},
                {{0, 0, 60, 20}, {30, 5, 40, 20}}},
        FitCase{"ABoxGrownLeftMovesNothing",
                {{{20, 0, 30, 20}, 45, L}, {{55, 0, 30, 20}, 0, R}},
                {{5, 0, 45, 20}, {55, 0, 30, 20}}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
